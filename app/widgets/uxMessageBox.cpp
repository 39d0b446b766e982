/*
 * Shows modal message boxes with a picture, a fitted text and a row of buttons, and returns the
 * chosen button as an int. The static forms build a box, give it a picture and hand it to run,
 * which fills in the rest, calls the run hook and then blocks in exec. A click ends exec through
 * buttonClicked, so the result is a StandardButton value. The hook is shared by the boxes, while
 * each box keeps its own icon per kind. The icon size has to be set before the picture, because it
 * is read at the moment the picture is made.
 */
#include "uxMessageBox.h"

#include "TextFitting.h"
#include "ui_uxMessageBox.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace {
// A plain pointer without a lock, shared by all boxes that go through run; null means that run
// calls nothing.
uxMessageBox::RunHook g_runHook = nullptr;
} // namespace

uxMessageBox::uxMessageBox(QWidget* parent)
    : uxDialogBase(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_pUi(new Ui::uxMessageBox)
{
    m_pUi->setupUi(this);
    // The text sits on the box's own background, not on a scroll area's.
    m_pUi->scrollInfo->viewport()->setAutoFillBackground(false);
    m_pUi->labelinfo->setAutoFillBackground(false);
    connect(m_pUi->buttonBox, &QDialogButtonBox::clicked, this, &uxMessageBox::buttonClicked);
    // QLabel emits linkActivated only while it does not open external links itself, so a clicked
    // link goes through uxUrlOpener.
    connect(m_pUi->labelinfo, &QLabel::linkActivated, this,
            [](const QString& link) { uxUrlOpener::openWebOrMailUrl(link); });
    postCreateDerivedDialog(true, false, nullptr);
}

uxMessageBox::~uxMessageBox()
{
    // Frees only the struct of pointers that setupUi filled; the widgets are children of the
    // dialog and go with it.
    delete m_pUi;
}

void uxMessageBox::setRunHook(RunHook hook)
{
    g_runHook = hook;
}

// The box stays the caller's and must outlive the call, which returns only when exec does. The
// hook runs after all setters, so whatever it changes in the box is what the user sees.
int uxMessageBox::run(uxMessageBox& box, const QString& title, const QString& text,
                      QDialogButtonBox::StandardButtons buttons,
                      QDialogButtonBox::StandardButton defaultButton,
                      QDialogButtonBox::StandardButton escapeButton)
{
    box.setMsgTitle(title);
    box.setLabelInfo(text);
    // Setting them again would undo a caller's renamed buttons.
    if (box.m_pUi->buttonBox->standardButtons() != buttons)
        box.setButtons(buttons);
    // Comes after the buttons are in place, since the default is looked up among them and a
    // missing one is ignored.
    box.setDefaultButton(defaultButton);
    box.adjustSize();
    if (g_runHook)
        g_runHook(&box);
    const int result = box.exec();
    // Only -1 is turned into escapeButton. Any other value passes through unchanged: a click on Ok
    // gives 1024 (0x400), and 0 comes back as 0, which equals NoButton.
    return result == -1 ? int(escapeButton) : result;
}

int uxMessageBox::message(QWidget* parent, const QString& title, const QString& text, uxMessageBox::Icon icon,
                          QDialogButtonBox::StandardButtons buttons,
                          QDialogButtonBox::StandardButton defaultButton,
                          QDialogButtonBox::StandardButton escapeButton)
{
    uxMessageBox box(parent);
    // The kind is set before run, so a box that reaches the hook already has its picture.
    box.setIcon(icon);
    return run(box, title, text, buttons, defaultButton, escapeButton);
}

int uxMessageBox::message(QWidget* parent, const QString& title, const QString& text, const QIcon& icon,
                          QDialogButtonBox::StandardButtons buttons,
                          QDialogButtonBox::StandardButton defaultButton,
                          QDialogButtonBox::StandardButton escapeButton)
{
    uxMessageBox box(parent);
    box.setIcon(icon);
    return run(box, title, text, buttons, defaultButton, escapeButton);
}

int uxMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                              QDialogButtonBox::StandardButtons buttons,
                              QDialogButtonBox::StandardButton defaultButton,
                              QDialogButtonBox::StandardButton escapeButton)
{
    return message(parent, title, text, Information, buttons, defaultButton, escapeButton);
}

int uxMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                          QDialogButtonBox::StandardButtons buttons,
                          QDialogButtonBox::StandardButton defaultButton,
                          QDialogButtonBox::StandardButton escapeButton)
{
    return message(parent, title, text, Warning, buttons, defaultButton, escapeButton);
}

int uxMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                           QDialogButtonBox::StandardButtons buttons,
                           QDialogButtonBox::StandardButton defaultButton,
                           QDialogButtonBox::StandardButton escapeButton)
{
    return message(parent, title, text, Critical, buttons, defaultButton, escapeButton);
}

int uxMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                           QDialogButtonBox::StandardButtons buttons,
                           QDialogButtonBox::StandardButton defaultButton,
                           QDialogButtonBox::StandardButton escapeButton)
{
    return message(parent, title, text, Question, buttons, defaultButton, escapeButton);
}

void uxMessageBox::setMsgTitle(const QString& title)
{
    setWindowTitle(title);
}

void uxMessageBox::setLabelInfo(const QString& text)
{
    // Kept apart from the label, so labelInfo returns exactly what was passed in, whatever the
    // fitting does to the shown text.
    m_text = text;
    TextFitting::setText(m_pUi->scrollInfo, m_pUi->labelinfo, text);
}

QString uxMessageBox::labelInfo() const
{
    return m_text;
}

void uxMessageBox::setLabelTextFormat(Qt::TextFormat format)
{
    m_pUi->labelinfo->setTextFormat(format);
}

Qt::TextFormat uxMessageBox::labelTextFormat() const
{
    return m_pUi->labelinfo->textFormat();
}

// A size counts as set when neither side is negative, and then only its width matters: 24x16 gives
// 24, and 0x0 gives 0. The initial -1x-1 falls back to 32 pixels times the zoom, cut to an int:
// 1.5 gives 48, 1.33 gives 42.
int uxMessageBox::pictureSide(const QSize& iconSize, double zoom)
{
    if (iconSize.width() >= 0 && iconSize.height() >= 0)
        return iconSize.width();
    return int(zoom * 32);
}

// Leaves m_icon as it was. If a kind was chosen earlier, a later change of that kind's icon
// through setKindIcon therefore replaces the picture set here.
void uxMessageBox::setIcon(const QIcon& icon)
{
    const int side = pictureSide(m_iconSize, uxSrcMgr::getZoomDPI());
    m_pUi->labelicon->setPixmap(icon.pixmap(QSize(side, side), QIcon::Normal, QIcon::Off));
}

void uxMessageBox::setIcon(uxMessageBox::Icon icon)
{
    // Remembered so that setKindIcon can redraw the picture when the icon for this kind arrives
    // after the box was set up.
    m_icon = icon;
    setIcon(messageBoxIcon(icon));
}

QPixmap uxMessageBox::shownPicture() const
{
    return m_pUi->labelicon->pixmap(Qt::ReturnByValue);
}

// The box's own icon for the kind wins; the four kinds with a standard counterpart fall back to
// the style's icon. NoIcon gives a null icon, which leaves the picture empty.
QIcon uxMessageBox::messageBoxIcon(uxMessageBox::Icon icon) const
{
    QStyle::StandardPixmap fallback;
    switch (icon) {
    case Information:
        fallback = QStyle::SP_MessageBoxInformation;
        break;
    case Warning:
        fallback = QStyle::SP_MessageBoxWarning;
        break;
    case Critical:
        fallback = QStyle::SP_MessageBoxCritical;
        break;
    case Question:
        fallback = QStyle::SP_MessageBoxQuestion;
        break;
    case OK:
    case Wrong:
        // These two have no fallback here, so the result is a null icon until their property has
        // been set.
        return m_icons[icon];
    default:
        return QIcon();
    }
    return m_icons[icon].isNull() ? style()->standardIcon(fallback, nullptr, this) : m_icons[icon];
}

// The kind is used directly as an array index, so it has to lie within 0 to Wrong. The picture is
// redrawn only if this kind is the one on show.
void uxMessageBox::setKindIcon(Icon kind, const QIcon& icon)
{
    m_icons[kind] = icon;
    if (m_icon == kind)
        setIcon(kind);
}

void uxMessageBox::setButtons(QDialogButtonBox::StandardButtons buttons)
{
    m_pUi->buttonBox->setStandardButtons(buttons);
}

QPushButton* uxMessageBox::addButton(QDialogButtonBox::StandardButton which)
{
    return m_pUi->buttonBox->addButton(which);
}

// Only the caption changes. The button keeps its standard identity, so a click on it still returns
// the value of which, and button(which) still finds it.
QPushButton* uxMessageBox::addButton(const QString& text, QDialogButtonBox::StandardButton which)
{
    QPushButton* added = addButton(which);
    if (added)
        added->setText(text);
    return added;
}

QPushButton* uxMessageBox::button(QDialogButtonBox::StandardButton which) const
{
    return m_pUi->buttonBox->button(which);
}

QPushButton* uxMessageBox::defaultButton() const
{
    for (QAbstractButton* b : m_pUi->buttonBox->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault())
            return push;
    return nullptr;
}

// Null and buttons from outside this box are ignored, which lets the other overload pass on a
// failed lookup unchecked. The focus moves along with the default.
void uxMessageBox::setDefaultButton(QPushButton* candidate)
{
    if (!candidate || !m_pUi->buttonBox->buttons().contains(candidate))
        return;
    candidate->setDefault(true);
    candidate->setFocus(Qt::OtherFocusReason);
}

void uxMessageBox::setDefaultButton(QDialogButtonBox::StandardButton which)
{
    if (which != QDialogButtonBox::NoButton) {
        setDefaultButton(button(which));
        return;
    }
    // Standard buttons are single bits, so doubling walks through them from Ok (0x400) upwards and
    // the first one present with the accept role wins. With Save (0x800) and Open (0x2000) that is
    // Save. Yes has a role of its own, so a Yes and No box gets no default from this loop.
    for (uint value = QDialogButtonBox::Ok; value <= QDialogButtonBox::RestoreDefaults; value <<= 1) {
        QPushButton* candidate = button(QDialogButtonBox::StandardButton(value));
        if (candidate && m_pUi->buttonBox->buttonRole(candidate) == QDialogButtonBox::AcceptRole) {
            setDefaultButton(candidate);
            return;
        }
    }
}

// The button's value becomes the dialog's result code. A button that is not a standard one maps to
// NoButton and so ends the box with 0.
void uxMessageBox::buttonClicked(QAbstractButton* clicked)
{
    done(int(m_pUi->buttonBox->standardButton(clicked)));
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window; they skip the fitting, so the size is left alone then.
void uxMessageBox::showEvent(QShowEvent* event)
{
    // Before the base places the box, so it centres the final size.
    if (!event->spontaneous())
        TextFitting::fitWindow(this, m_pUi->scrollInfo, m_pUi->labelinfo);
    uxDialogBase::showEvent(event);
}

void uxMessageBox::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
}

QRect uxMessageBox::centreReference(const QRect& parentWindow, const QRect& activeWindow, const QRect& screen)
{
    return placementReference(parentWindow, activeWindow, screen);
}
