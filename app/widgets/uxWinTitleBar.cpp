/*
 * Draws a window's title, icon and system buttons and keeps them in step with that window.
 * Requests go out as signals, which setTopWindow() connects to the window's own show and close
 * slots. State comes back in two ways: flag changes through signals looked up by name, and title,
 * icon, size and window state through an event filter. Which buttons show depends on the window's
 * "windowFlags" property, not on its real Qt flags.
 */
#include "uxWinTitleBar.h"

#include "Framework.h"
#include "SpacerAlignment.h"
#include "ui_uxWinTitleBar.h"
#include "uxSrcMgr.h"

#include <QEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTimer>

namespace {
// Kept as int because the flags arrive as int from the property and the signal.
constexpr int kWinMinimizeHint = Qt::WindowMinimizeButtonHint;
constexpr int kWinMaximizeHint = Qt::WindowMaximizeButtonHint;
constexpr int kWinCloseHint = Qt::WindowCloseButtonHint;
constexpr int kWinCloseDisabledEx = 0x1;
constexpr int kIconClickMs = 500;
constexpr int kIconSide = 16;

// Connects at run time, so the sender's class need not be known here. The signatures must be
// written in Qt's normalized form; if either side lacks the method, nothing is connected and no
// warning appears.
void connectByName(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    const int signalIndex = sender->metaObject()->indexOfSignal(signal);
    const int slotIndex = receiver->metaObject()->indexOfSlot(slot);
    if (signalIndex >= 0 && slotIndex >= 0)
        QObject::connect(sender, sender->metaObject()->method(signalIndex), receiver,
                         receiver->metaObject()->method(slotIndex));
}
} // namespace

uxWinTitleBar::uxWinTitleBar(QWidget* parent) : QFrame(parent), m_pUi(new Ui::uxWinTitleBar)
{
    m_pUi->setupUi(this);
    retranslateUi();
    if (!Framework::isAboutIcnShow())
        m_pUi->lblAppIcon->hide();
    setTitleAlign(TitleAlign_Left);
    setSysBtnAlign(SysBtnAlign_Middle);
    m_pUi->btnMenu->hide();
    m_pUi->lblAppIcon->installEventFilter(this);
}

uxWinTitleBar::~uxWinTitleBar()
{
    // A layout deletes just the items it still holds, so a spacer taken out for an alignment has
    // to be deleted here. This must happen before m_pUi goes, as the pointers live in it.
    for (QSpacerItem* spacer : {m_pUi->spacerTitleLeft, m_pUi->spacerTitleRight})
        SpacerAlignment::deleteIfTakenOut(m_pUi->titleHLayout, spacer);
    for (QSpacerItem* spacer : {m_pUi->spacerBtnTop, m_pUi->spacerBtnBottom})
        SpacerAlignment::deleteIfTakenOut(m_pUi->sysBtnVLayout, spacer);
    delete m_pUi;
}

bool uxWinTitleBar::setTopWindow(QWidget* window)
{
    if (m_pTopWindow || !window)
        return false;
    m_pTopWindow = window;
    connect(this, &uxWinTitleBar::sig_windowMinimize, window, &QWidget::showMinimized);
    connect(this, &uxWinTitleBar::sig_windowRestore, window, &QWidget::showNormal);
    connect(this, &uxWinTitleBar::sig_windowMaximize, window, &QWidget::showMaximized);
    connect(this, &uxWinTitleBar::sig_windowClose, window, &QWidget::close);
    // The window bases each declare these signals; any window that has them is followed.
    connectByName(window, "windowFlagsChanged(int)", this, "onTopWindowFlagsChanged(int)");
    connectByName(window, "windowFlagsExChanged(int)", this, "onTopWindowFlagsExChanged(int)");
    // The signals report later changes only, so the current flags, title and icon are read once
    // here.
    onTopWindowFlagsChanged(topWindowFlags());
    onTopWindowFlagsExChanged(window->property("windowFlagsEx").toInt());
    window->installEventFilter(this);
    setTitle(window->windowTitle());
    setIcon(window->windowIcon());
    return true;
}

// Without a window, or with one that never set the property, this is 0, which hides the minimize,
// maximize, restore and close buttons.
int uxWinTitleBar::topWindowFlags() const
{
    return m_pTopWindow ? m_pTopWindow->property("windowFlags").toInt() : 0;
}

QString uxWinTitleBar::title() const
{
    return m_pUi->lblAppTitle->text();
}

void uxWinTitleBar::setTitle(const QString& title)
{
    m_pUi->lblAppTitle->setText(title);
}

void uxWinTitleBar::setIconPath(const QString& path)
{
    m_strIconPath = path;
    m_pUi->lblAppIcon->setPixmap(QPixmap(path));
}

void uxWinTitleBar::setIcon(const QIcon& icon)
{
    m_icon = icon;
    // The side grows with the zoom and is cut to whole pixels: a factor of 1.5 gives 24.
    const int side = int(kIconSide * uxSrcMgr::getZoomDPI());
    m_pUi->lblAppIcon->setPixmap(icon.pixmap(QSize(side, side)));
}

bool uxWinTitleBar::showIcon() const
{
    // isHidden() reports the icon's own setting, whereas isVisible() would also be false while the
    // window is not yet shown.
    return !m_pUi->lblAppIcon->isHidden();
}

void uxWinTitleBar::setShowIcon(bool show)
{
    m_pUi->lblAppIcon->setVisible(show);
}

void uxWinTitleBar::popupSysMenu(const QPoint& pos)
{
    Q_UNUSED(pos)
}

void uxWinTitleBar::setTitleAlign(TitleAlign align)
{
    m_titleAlign = align;
    // The last two arguments say which spacers are wanted: left alignment asks for the right one,
    // right alignment for the left one, and centring for both.
    SpacerAlignment::apply(m_pUi->titleHLayout, m_pUi->spacerTitleLeft, 0, m_pUi->spacerTitleRight, 3,
                           align == TitleAlign_Right || align == TitleAlign_Center,
                           align != TitleAlign_Right);
}

void uxWinTitleBar::setSysBtnAlign(SysBtnAlign align)
{
    if (align == m_sysBtnAlign)
        return;
    m_sysBtnAlign = align;
    // The same scheme upright: top asks for the lower spacer, bottom for the upper one, middle for
    // both.
    SpacerAlignment::apply(m_pUi->sysBtnVLayout, m_pUi->spacerBtnTop, 0, m_pUi->spacerBtnBottom, 2,
                           align != SysBtnAlign_Top, align != SysBtnAlign_Bottom);
    m_pUi->titleHLayout->update();
}

void uxWinTitleBar::onTopWindowFlagsChanged(int flag)
{
    const bool minimize = flag & kWinMinimizeHint;
    const bool maximize = flag & kWinMaximizeHint;
    m_pUi->btnMinimize->setVisible(minimize);
    // Restore and maximize share one flag and exclude each other: with the flag set, the window's
    // state picks the one that shows.
    const bool maximized = m_pTopWindow && m_pTopWindow->isMaximized();
    m_pUi->btnRestore->setVisible(maximize && maximized);
    m_pUi->btnMaximize->setVisible(maximize && !maximized);
    m_pUi->btnClose->setVisible(flag & kWinCloseHint);
    m_pUi->btnClose->setProperty("singleButton", !minimize && !maximize ? QStringLiteral("1") : QString());
}

void uxWinTitleBar::onTopWindowFlagsExChanged(int flag)
{
    m_pUi->btnClose->setEnabled(!(flag & kWinCloseDisabledEx));
}

void uxWinTitleBar::updateButtonsState()
{
    if (!m_pTopWindow || !(topWindowFlags() & kWinMaximizeHint))
        return;
    const bool maximized = m_pTopWindow->isMaximized();
    m_pUi->btnRestore->setVisible(maximized);
    m_pUi->btnMaximize->setVisible(!maximized);
}

// The on_object_signal names of these four slots are what setupUi() looks for when it connects the
// buttons, so renaming one would cut its button off.
void uxWinTitleBar::on_btnMinimize_clicked()
{
    emit sig_windowMinimize();
    // The emit runs the window's slot directly, so isMaximized() already gives the new state when
    // the buttons are updated.
    updateButtonsState();
}

void uxWinTitleBar::on_btnRestore_clicked()
{
    emit sig_windowRestore();
    updateButtonsState();
}

void uxWinTitleBar::on_btnMaximize_clicked()
{
    emit sig_windowMaximize();
    updateButtonsState();
}

void uxWinTitleBar::on_btnClose_clicked()
{
    emit sig_windowClose();
    updateButtonsState();
}

void uxWinTitleBar::onAppIconClicked()
{
    m_bIconDoubleClicked = false;
}

// Returns true when the event is used up. It is also accepted, since Qt would otherwise offer a
// mouse event to the parent widgets, and a press on the icon could start a window drag.
bool uxWinTitleBar::iconEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QTimer::singleShot(kIconClickMs, this, &uxWinTitleBar::onAppIconClicked);
        event->accept();
        return true;
    }
    // Without the close flag a double click is not used here and goes on to the icon label.
    if (event->type() == QEvent::MouseButtonDblClick && (topWindowFlags() & kWinCloseHint)) {
        m_bIconDoubleClicked = true;
        event->accept();
        emit sig_windowClose();
        return true;
    }
    return false;
}

bool uxWinTitleBar::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_pUi->lblAppIcon && iconEvent(event))
        return true;
    // The window's events are just observed: they continue to the base filter, which does not stop
    // them.
    if (m_pTopWindow && object == m_pTopWindow) {
        if (event->type() == QEvent::WindowTitleChange)
            setTitle(m_pTopWindow->windowTitle());
        else if (event->type() == QEvent::WindowIconChange)
            setIcon(m_pTopWindow->windowIcon());
        else if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
            updateButtonsState();
    }
    return QFrame::eventFilter(object, event);
}

void uxWinTitleBar::mousePressEvent(QMouseEvent* event)
{
    // QWidget ignores a press by default, so it travels up to the window, where a filter like the
    // one in uxWidgetFrame can start a move.
    QFrame::mousePressEvent(event);
}

void uxWinTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Accepted so that a right button release ends here and does not reach the parent.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void uxWinTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double clicking switches between maximized and normal, but just for a window that offers the
    // maximize button; for others the event takes its default course.
    if (m_pTopWindow && (topWindowFlags() & kWinMaximizeHint)) {
        if (m_pTopWindow->isMaximized())
            emit sig_windowRestore();
        else
            emit sig_windowMaximize();
        updateButtonsState();
        event->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void uxWinTitleBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // Qt sends this event when a translator is installed or removed, and tr() then returns the new
    // words.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void uxWinTitleBar::retranslateUi()
{
    // The tool tips are set before the loop because the accessible names are copied from them.
    m_pUi->btnMenu->setToolTip(tr("Menu"));
    m_pUi->btnMinimize->setToolTip(tr("Minimize"));
    m_pUi->btnRestore->setToolTip(tr("Restore"));
    m_pUi->btnMaximize->setToolTip(tr("Maximize"));
    m_pUi->btnClose->setToolTip(tr("Close"));
    // The buttons draw pictures only; screen readers read the tool tip's words.
    for (QToolButton* button :
         {m_pUi->btnMenu, m_pUi->btnMinimize, m_pUi->btnRestore, m_pUi->btnMaximize, m_pUi->btnClose}) {
        button->setText(QString());
        button->setAccessibleName(button->toolTip());
    }
}
