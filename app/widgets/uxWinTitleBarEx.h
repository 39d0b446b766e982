/*
 * Declares the composite title widget, which owns a form with the title bar and menu strip, plus
 * two overlay frames of which at most one is meant to be seen at a time. The mode selects the
 * overlay or the bar's own icon, and separate setters supply the contents.
 */
#pragma once

#include <QFrame>
#include <QSize>

namespace Ui {
class uxWinTitleBarEx;
}
class QLabel;
class QMenuBar;
class uxWinTitleBar;

// A two-row title area: the Windows-style title bar over a menu-bar strip,
// with an optional large icon or caller's logo covering the left end of both.
class uxWinTitleBarEx : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(LogoShowMode logoShowMode READ logoShowMode WRITE setLogoShowMode)
    Q_PROPERTY(QSize largeIconSize READ largeIconSize WRITE setLargeIconSize)
public:
    enum LogoShowMode
    {
        LogoMode_StandardIcon = 0,
        LogoMode_LargeIcon = 1,
        LogoMode_UserDefined = 2
    };
    Q_ENUM(LogoShowMode)

    explicit uxWinTitleBarEx(QWidget* parent = nullptr);
    // Defined in the source file, where the generated form class is complete and can be deleted
    // properly.
    ~uxWinTitleBarEx() override;

    QWidget* topWindow() const;
    bool setTopWindow(QWidget* window);
    void setMenuBar(QMenuBar* bar);
    void setUserMenuWidget(QWidget* widget);

    LogoShowMode logoShowMode() const { return m_logoShowMode; }
    void setLogoShowMode(LogoShowMode mode);
    QSize largeIconSize() const { return m_largeIconSize; }
    void setLargeIconSize(const QSize& size);
    void setLargeIcon(const QString& path);
    void setUserLogoWnd(QWidget* widget);

    uxWinTitleBar* titleBar() const;
    QFrame* largeIconFrame() const { return m_pLargeIconFrame; }
    QLabel* largeIconLabel() const { return m_pLargeIcon; }
    QFrame* userLogoFrame() const { return m_pUserLogoFrame; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showLargeIcon();

    Ui::uxWinTitleBarEx* m_pUi;
    LogoShowMode m_logoShowMode = LogoMode_StandardIcon;
    QFrame* m_pLargeIconFrame = nullptr;
    QLabel* m_pLargeIcon = nullptr;
    QString m_strLargeIconPath;
    // The constructor stores a size already scaled for DPI, but setLargeIconSize() takes its
    // argument as it is, so a caller who wants scaling applies it first.
    QSize m_largeIconSize;
    QFrame* m_pUserLogoFrame = nullptr;
    // Null until setUserLogoWnd() accepts a widget; once set, it blocks any replacement.
    QWidget* m_pUserLogo = nullptr;
};
