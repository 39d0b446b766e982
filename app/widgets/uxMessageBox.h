#pragma once

#include "uxDialogBase.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QSize>

class QAbstractButton;
class QPushButton;
namespace Ui {
class uxMessageBox;
}

// The skinned message box. Its icons come from the skin through the icon
// properties, with the style's standard message icons as fallback.
class uxMessageBox : public uxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QIcon iconInformation READ iconInformation WRITE setIconInformation)
    Q_PROPERTY(QIcon iconWarning READ iconWarning WRITE setIconWarning)
    Q_PROPERTY(QIcon iconCritical READ iconCritical WRITE setIconCritical)
    Q_PROPERTY(QIcon iconQuestion READ iconQuestion WRITE setIconQuestion)
    Q_PROPERTY(QIcon iconOK READ iconOK WRITE setIconOK)
    Q_PROPERTY(QIcon iconWrong READ iconWrong WRITE setIconWrong)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
public:
    enum Icon
    {
        NoIcon = 0,
        Information = 1,
        Warning = 2,
        Critical = 3,
        Question = 4,
        OK = 5,
        Wrong = 6
    };

    explicit uxMessageBox(QWidget* parent = nullptr);
    ~uxMessageBox() override;

    static int message(QWidget* parent, const QString& title, const QString& text, uxMessageBox::Icon icon,
                       QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                       QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                       QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);
    static int message(QWidget* parent, const QString& title, const QString& text, const QIcon& icon,
                       QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                       QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                       QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);
    static int information(QWidget* parent, const QString& title, const QString& text,
                           QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                           QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                           QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);
    static int warning(QWidget* parent, const QString& title, const QString& text,
                       QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                       QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                       QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);
    static int critical(QWidget* parent, const QString& title, const QString& text,
                        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                        QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                        QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);
    static int question(QWidget* parent, const QString& title, const QString& text,
                        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Yes |
                                                                    QDialogButtonBox::No,
                        QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                        QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);

    // Lets tests and callers see every box before it runs (for example to
    // answer it); called with the box filled and sized. Null to stop.
    using RunHook = void (*)(uxMessageBox* box);
    static void setRunHook(RunHook hook);

    void setMsgTitle(const QString& title);
    void setLabelInfo(const QString& text);
    QString labelInfo() const;
    // The text shows as written, so that names of files and folders in it
    // cannot turn into markup; a caller whose own text carries links asks
    // for rich text and escapes whatever it puts in from outside.
    void setLabelTextFormat(Qt::TextFormat format);
    Qt::TextFormat labelTextFormat() const;
    void setIcon(const QIcon& icon);
    void setIcon(uxMessageBox::Icon icon);
    QIcon messageBoxIcon(uxMessageBox::Icon icon) const;
    QPixmap shownPicture() const;

    QIcon iconInformation() const { return m_icons[Information]; }
    QIcon iconWarning() const { return m_icons[Warning]; }
    QIcon iconCritical() const { return m_icons[Critical]; }
    QIcon iconQuestion() const { return m_icons[Question]; }
    QIcon iconOK() const { return m_icons[OK]; }
    QIcon iconWrong() const { return m_icons[Wrong]; }
    void setIconInformation(const QIcon& icon) { setKindIcon(Information, icon); }
    void setIconWarning(const QIcon& icon) { setKindIcon(Warning, icon); }
    void setIconCritical(const QIcon& icon) { setKindIcon(Critical, icon); }
    void setIconQuestion(const QIcon& icon) { setKindIcon(Question, icon); }
    void setIconOK(const QIcon& icon) { setKindIcon(OK, icon); }
    void setIconWrong(const QIcon& icon) { setKindIcon(Wrong, icon); }
    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize& size) { m_iconSize = size; }

    void setButtons(QDialogButtonBox::StandardButtons buttons);
    QPushButton* addButton(QDialogButtonBox::StandardButton button);
    QPushButton* addButton(const QString& text, QDialogButtonBox::StandardButton button);
    QPushButton* button(QDialogButtonBox::StandardButton which) const;
    QPushButton* defaultButton() const;
    void setDefaultButton(QPushButton* button);
    void setDefaultButton(QDialogButtonBox::StandardButton button);

    // The side of the shown picture for an icon size and zoom factor.
    static int pictureSide(const QSize& iconSize, double zoom);

    // What a box centres on: its parent's window when that is shown, else
    // the active window, else the screen. An empty rectangle is a window
    // that is not there or not shown.
    static QRect centreReference(const QRect& parentWindow, const QRect& activeWindow, const QRect& screen);

    // Runs a box built by the caller (buttons renamed, say) as the static
    // forms run theirs, run hook included.
    static int run(uxMessageBox& box, const QString& title, const QString& text,
                   QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton,
                   QDialogButtonBox::StandardButton escapeButton);

public slots:
    void buttonClicked(QAbstractButton* button);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setKindIcon(Icon kind, const QIcon& icon);

    Ui::uxMessageBox* m_pUi;
    QString m_text;
    int m_icon = NoIcon;
    QIcon m_icons[Wrong + 1];
    QSize m_iconSize{-1, -1};
};
