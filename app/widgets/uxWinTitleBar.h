/*
 * Declares the title bar widget that acts for a separate top window, held as a plain pointer which
 * starts out null, so topWindow() can return null before setTopWindow() has supplied a window.
 * User actions come in through the button slots and mouse handlers, window state comes in through
 * the two flag slots, and four signals without arguments are declared for the window operations.
 * The alignments, the icon and its path have fields here, while title and showIcon have none.
 */
#pragma once

#include <QFrame>
#include <QIcon>

namespace Ui {
class uxWinTitleBar;
}

// A Windows-style title bar: icon and caption at the left, minimise, restore,
// maximise and close at the right, following its window's "windowFlags" and
// "windowFlagsEx" properties and their signals.
class uxWinTitleBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(TitleAlign titleAlign READ titleAlign WRITE setTitleAlign DESIGNABLE true)
    Q_PROPERTY(SysBtnAlign sysBtnAlign READ sysBtnAlign WRITE setSysBtnAlign DESIGNABLE true)
    Q_PROPERTY(QString title READ title WRITE setTitle DESIGNABLE true)
    Q_PROPERTY(QString iconPath READ iconPath WRITE setIconPath DESIGNABLE true)
    Q_PROPERTY(bool showIcon READ showIcon WRITE setShowIcon DESIGNABLE true)
public:
    enum TitleAlign
    {
        TitleAlign_Undef = 0,
        TitleAlign_Left = 1,
        TitleAlign_Center = 2,
        TitleAlign_Right = 3
    };
    // Registers the key names with Qt's meta-object system, so the titleAlign property can be
    // written by name, such as TitleAlign_Left; renaming a key breaks any text that uses it.
    Q_ENUM(TitleAlign)

    enum SysBtnAlign
    {
        SysBtnAlign_Undef = 0,
        SysBtnAlign_Top = 1,
        SysBtnAlign_Middle = 2,
        SysBtnAlign_Bottom = 3
    };
    Q_ENUM(SysBtnAlign)

    explicit uxWinTitleBar(QWidget* parent = nullptr);
    ~uxWinTitleBar() override;

    bool setTopWindow(QWidget* window);
    QWidget* topWindow() const { return m_pTopWindow; }

    QString title() const;
    void setTitle(const QString& title);
    QString iconPath() const { return m_strIconPath; }
    void setIconPath(const QString& path);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    bool showIcon() const;
    void setShowIcon(bool show);
    void popupSysMenu(const QPoint& pos);

    TitleAlign titleAlign() const { return m_titleAlign; }
    void setTitleAlign(TitleAlign align);
    SysBtnAlign sysBtnAlign() const { return m_sysBtnAlign; }
    void setSysBtnAlign(SysBtnAlign align);

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void sig_windowMinimize();
    void sig_windowRestore();
    void sig_windowMaximize();
    void sig_windowClose();

public slots:
    void updateButtonsState();
    void onAppIconClicked();
    // These names follow the on_object_signal pattern that a form's generated setupUi() connects
    // by itself. Renaming a button or its slot loses the connection without a compile error, and
    // an explicit connect() besides it would run the slot twice per click.
    void on_btnMinimize_clicked();
    void on_btnRestore_clicked();
    void on_btnMaximize_clicked();
    void on_btnClose_clicked();
    void onTopWindowFlagsChanged(int flag);
    void onTopWindowFlagsExChanged(int flag);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int topWindowFlags() const;
    bool iconEvent(QEvent* event);
    void retranslateUi();

    Ui::uxWinTitleBar* m_pUi;
    QWidget* m_pTopWindow = nullptr;
    TitleAlign m_titleAlign = TitleAlign_Undef;
    SysBtnAlign m_sysBtnAlign = SysBtnAlign_Undef;
    QString m_strIconPath;
    QIcon m_icon;
    bool m_bIconDoubleClicked = false;
};
