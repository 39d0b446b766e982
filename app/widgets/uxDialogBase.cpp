/*
 * Gives dialogs a frameless window with its own title bar, places them over their owner, and helps
 * with closing when there are unsaved changes. A derived dialog builds its widgets first and then
 * calls postCreateDerivedDialog(), which adds the frame and title bar; resizes and skin changes
 * then renew the window mask. The first showing places the dialog through showEvent(). A dialog
 * may also be shown ahead with adjuestDlgSizeAndShow() and run afterwards with exec(), and two
 * flags carry over the case where it was closed in between.
 */
#include "uxDialogBase.h"

#include "ServerGeometry.h"
#include "uxBackgroundWidget.h"
#include "uxMacTitleBar.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <QtDebug>

// Number of exec() calls now running in the process; nested dialogs raise it above 1.
int uxDialogBase::g_nPopupDialogCount = 0;

namespace {
constexpr Qt::WindowFlags kDefaultFlags = Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kAddedFlags = Qt::Dialog | Qt::FramelessWindowHint;

Qt::WindowFlags effectiveFlags(Qt::WindowFlags flags)
{
    // Zero flags mean the defaults, which include the close button hint. Other flags gain the
    // dialog and frameless bits but no close button hint.
    return flags ? flags | kAddedFlags : kDefaultFlags;
}
} // namespace

uxDialogBase::uxDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, effectiveFlags(flags)), m_pBackground(new uxBackgroundWidget(this))
{
    setProperty("windowFlags", int(effectiveFlags(flags)));
    uxSrcMgr* resources = uxSrcMgr::instance();
    connect(resources, &uxSrcMgr::skinChanged, this, &uxDialogBase::on_skinChanged);
    connect(resources, &uxSrcMgr::languageChanged, this, &uxDialogBase::on_languageChanged);
}

uxDialogBase::~uxDialogBase() = default;

// Puts the title bar first in the vertical layout of the named client frame, or in the window's
// own layout if there is no such frame or layout. Returns false, with the bar left unplaced, if
// neither is a vertical box layout.
bool uxDialogBase::placeTitleBar(QWidget* window, const QString& clientName, QWidget* titleBar)
{
    QVBoxLayout* layout = nullptr;
    if (auto* client = window->findChild<QFrame*>(clientName))
        layout = qobject_cast<QVBoxLayout*>(client->layout());
    if (!layout) {
        qWarning() << window->objectName() << "has no client frame" << clientName
                   << "with a vertical layout; the title bar goes on the window's own layout";
        layout = qobject_cast<QVBoxLayout*>(window->layout());
    }
    if (!layout)
        return false;
    layout->insertWidget(0, titleBar, 0);
    return true;
}

void uxDialogBase::postCreateDerivedDialog(bool showTitle, bool resizable, QMenuBar* menuBar)
{
    // The frame is built once; later calls change nothing, even with other arguments.
    if (m_pFrame)
        return;
    m_pFrame = new uxWidgetFrame(this);
    m_pFrame->setTopWindow(this, resizable, menuBar);
    uxMacTitleBar* bar = m_pFrame->titleBar();
    // The client frame is looked up by name, so it and its layout must exist by now. Without a
    // title, placement is skipped and the bar is just hidden.
    if (!showTitle || !placeTitleBar(this, QStringLiteral("uxDialogExClient"), bar))
        bar->hide();
    updateWindowMask();
}

void uxDialogBase::setWindowFlags(Qt::WindowFlags flags)
{
    const Qt::WindowFlags applied = flags | kAddedFlags;
    // Qt hides a visible window when its flags change, so a dialog already on the screen must be
    // shown again afterwards.
    QDialog::setWindowFlags(applied);
    setProperty("windowFlags", int(applied));
    emit windowFlagsChanged(int(applied));
}

int uxDialogBase::windowFlagsEx()
{
    return property("windowFlagsEx").toInt();
}

void uxDialogBase::setWindowFlagsEx(int flags)
{
    setProperty("windowFlagsEx", flags);
    emit windowFlagsExChanged(flags);
}

int uxDialogBase::exec()
{
    // Both flags are cleared before anything else, so one early closing answers one exec() call.
    // If the dialog was closed while shown ahead, its result is returned at once and it does not
    // open again.
    const bool closedAhead = m_bClosedAhead;
    m_bShownAhead = m_bClosedAhead = false;
    if (closedAhead)
        return result();
    // The destructor lowers the count however this function is left, by return or by exception.
    struct Count
    {
        Count() { ++g_nPopupDialogCount; }
        ~Count() { --g_nPopupDialogCount; }
    } count;
    return QDialog::exec();
}

int uxDialogBase::getPopupDialogCount()
{
    return g_nPopupDialogCount;
}

void uxDialogBase::updateWindowMask()
{
    // Resizes and skin changes can come before postCreateDerivedDialog() has made the frame.
    if (m_pFrame)
        m_pFrame->updateTopWindowMask();
}

void uxDialogBase::on_skinChanged(QString strSkinName)
{
    Q_UNUSED(strSkinName)
    updateWindowMask();
}

void uxDialogBase::on_languageChanged(QString strLangName)
{
    Q_UNUSED(strLangName)
}

void uxDialogBase::resizeEvent(QResizeEvent* event)
{
    updateWindowMask();
    QDialog::resizeEvent(event);
}

// Without changes the user is not asked and the answer is No. The answer is meant for
// rejectAfterAsking() or closeAfterAsking(), where Yes accepts, No discards and anything else
// keeps the dialog open.
int uxDialogBase::askSavingChanges(bool changed, const QString& title, const QString& text)
{
    if (!changed)
        return QDialogButtonBox::No;
    return uxMessageBox::question(this, title, text,
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}

void uxDialogBase::rejectAfterAsking(int answer)
{
    switch (answer) {
    case QDialogButtonBox::Yes:
        accept();
        break;
    case QDialogButtonBox::No:
        // Named with its class so that a derived reject() can call this method without being
        // entered again.
        QDialog::reject();
        break;
    default:
        break;
    }
}

void uxDialogBase::closeAfterAsking(QCloseEvent* event, int answer)
{
    switch (answer) {
    case QDialogButtonBox::Yes:
        // accept() closes the dialog itself, so the close event is refused first.
        event->ignore();
        accept();
        break;
    case QDialogButtonBox::No:
        // Here the accepted event does the closing, so just the result has to be set.
        setResult(QDialog::Rejected);
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

// Centres the dialog over the reference, then moves it into the available area. With a reference
// at y 900 and 600 high, a dialog 300 high starts at 900 + 150 = 1050; on an area whose bottom()
// is 1079 it moves up to 779. The top and left limits are applied last, so a dialog larger than
// the area keeps its top-left corner in view.
QPoint uxDialogBase::centredPosition(const QRect& reference, const QSize& dialog, const QRect& available)
{
    int top = reference.y() + (reference.height() - dialog.height()) / 2;
    if (top + dialog.height() > available.bottom())
        top = available.bottom() - dialog.height();
    if (top < available.top())
        top = available.top();
    int left = reference.x() + (reference.width() - dialog.width()) / 2;
    if (left + dialog.width() > available.right())
        left = available.right() - dialog.width();
    if (left < available.left())
        left = available.left();
    return QPoint(left, top);
}

// Picks the owner's rectangle first, then the active window's, then the screen; an empty rectangle
// means that choice is not available.
QRect uxDialogBase::placementReference(const QRect& shownOwner, const QRect& activeWindow,
                                       const QRect& screen)
{
    if (!shownOwner.isEmpty())
        return shownOwner;
    if (!activeWindow.isEmpty())
        return activeWindow;
    return screen;
}

namespace {
// A reparenting window manager (openbox) may leave Qt believing a new window
// stands at the screen's corner, or put it there itself: Qt then centres the
// next box over the wrong place, and input aimed by Qt's geometry misses. Once
// the window is on the screen, its place is asked for again; the manager's
// answer tells Qt where the window is.
class PlaceKeeper : public QObject
{
public:
    PlaceKeeper(QWidget* dialog, const QPoint& place) : QObject(dialog), m_dialog(dialog), m_place(place)
    {
        // The dialog must already have a native window, which placeOverOwner() checks before
        // creating this object.
        dialog->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched == m_dialog->windowHandle() &&
            m_dialog->windowHandle()->isExposed()) {
            // Acts on the first expose and then removes itself, so later moves by the user are
            // left alone. As a child of the dialog it also goes away if the dialog is destroyed
            // earlier.
            watched->removeEventFilter(this);
            if (m_dialog->pos() != m_place)
                m_dialog->move(m_place);
            deleteLater();
        }
        // The event is watched, not consumed, so the window still gets its expose.
        return false;
    }

private:
    QWidget* m_dialog;
    QPoint m_place;
};
} // namespace

// Every dialog is given its place here, at the size it shows with (Qt places
// it before its layout has given it its real size). Left to a window manager,
// a frameless dialog goes where the manager puts ordinary windows, the
// screen's top-left corner with openbox; an explicit place is kept. Later
// showings keep where the user put it.
void uxDialogBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and must not move the dialog. One embedded in another widget is left to its
    // parent's layout.
    if (event->spontaneous() || m_bPlaced || !isWindow())
        return;
    m_bPlaced = true;
    placeOverOwner();
}

void uxDialogBase::placeOverOwner()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QWidget* active = QApplication::activeWindow();
    const QRect ownerRect = ServerGeometry::frameOf(owner);
    // The dialog may itself be the active window by now, and centring it over itself would be
    // pointless.
    const QRect activeRect = active == this ? QRect() : ServerGeometry::frameOf(active);
    QScreen* screen = nullptr;
    // The screen is the one under the centre of the chosen window. If there is no such window or
    // its centre is off every screen, the owner's screen is used, then the primary one.
    if (!ownerRect.isEmpty() || !activeRect.isEmpty())
        screen = QGuiApplication::screenAt(ownerRect.isEmpty() ? activeRect.center() : ownerRect.center());
    if (!screen)
        screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect reference = placementReference(ownerRect, activeRect, available);
    // The frame size is used because move() sets the position of the frame. Without a usable
    // screen area the reference also serves as the limit.
    const QPoint place =
        centredPosition(reference, frameGeometry().size(), available.isEmpty() ? reference : available);
    move(place);
    if (windowHandle())
        new PlaceKeeper(this, place);
}

void uxDialogBase::hideEvent(QHideEvent* event)
{
    // Counts just the hides made by the program between showing ahead and exec(). Spontaneous
    // hides, such as minimising, do not mean that the dialog was closed.
    if (m_bShownAhead && !event->spontaneous())
        m_bClosedAhead = true;
    QDialog::hideEvent(event);
}

void uxDialogBase::adjuestDlgSizeAndShow(QWidget* reference)
{
    // The events processed here may already close the dialog.
    m_bShownAhead = true;
    // Forgets a closing from an earlier showing, which would otherwise make the next exec() return
    // without opening.
    m_bClosedAhead = false;
    // With one screen the reference is not used, and showEvent() places the dialog when it is
    // first shown.
    if (QGuiApplication::screens().size() <= 1) {
        setModal(true);
        adjustSize();
        show();
        QCoreApplication::processEvents();
        return;
    }
    QWidget* ref = reference ? reference : parentWidget();
    move(-10000, -10000);
    setModal(true);
    adjustSize();
    show();
    QCoreApplication::processEvents();

    QScreen* screen =
        reference && reference->screen() ? reference->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect refRect = ref ? QRect(ref->mapToGlobal(QPoint(0, 0)), ref->size()) : available;
    // Worked out after the events have run, so size() is the size the dialog really got from its
    // layout.
    setGeometry(QRect(centredPosition(refRect, size(), available), size()));
}
