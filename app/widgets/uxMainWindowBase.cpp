/*
 * Builds the frameless window and looks after its frame, title, mask, flags, link colour and
 * geometry. The constructor makes the background and the connections; the frame comes later, in
 * postCreateDerivedMainWindow(), and until then the mask and title bar calls have nothing to work
 * on. Saved geometry passes through one settings entry, and a restored window is fitted to the
 * current screens before use. Virtual hooks that return false leave the default behaviour in
 * place. The static geometry functions take any widget, so windows outside this class can share
 * them.
 */
#include "uxMainWindowBase.h"

#include "StandardMenus.h"
#include "uxBackgroundWidget.h"
#include "uxClient.h"
#include "uxDialogBase.h"
#include "uxMacTitleBar.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

// Loading and saving both use this entry, also for windows passed to the static functions, so the
// last window saved decides what the next load finds.
const char* const uxMainWindowBase::kGeometryKey = "Application/geometry";

namespace {
constexpr Qt::WindowFlags kDefaultWindowFlags = Qt::Window | Qt::FramelessWindowHint |
                                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kAddedWindowFlags = Qt::Window | Qt::FramelessWindowHint;

// Zero means the caller chose nothing and gets the full default set. Qt::WindowStaysOnTopHint
// alone becomes that hint plus Qt::Window and the frameless hint, without the default button
// hints.
Qt::WindowFlags effectiveWindowFlags(Qt::WindowFlags flags)
{
    return flags ? flags | kAddedWindowFlags : kDefaultWindowFlags;
}
} // namespace

// The title is left to postCreateDerivedMainWindow(): updateWindowTitle() calls a virtual hook,
// and during construction a derived override would not be reached.
uxMainWindowBase::uxMainWindowBase(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, effectiveWindowFlags(flags))
{
    setObjectName(QStringLiteral("uxMainWindowBase"));
    m_pBackground = new uxBackgroundWidget(this);
    // Holds the flags after the additions, not the argument as passed; setWindowFlags() keeps the
    // same property up to date.
    setProperty("windowFlags", int(effectiveWindowFlags(flags)));
    uxSrcMgr* resources = uxSrcMgr::instance();
    // With this window as receiver, Qt drops the connections when it is destroyed, so a later skin
    // or language change does not reach a deleted window.
    connect(resources, &uxSrcMgr::skinChanged, this, &uxMainWindowBase::on_skinChanged);
    connect(resources, &uxSrcMgr::languageChanged, this, &uxMainWindowBase::on_languageChanged);
    connect(uxClient::instance(), &uxClient::versionNeedUpdate, this, &uxMainWindowBase::on_uxClientVersion);
}

uxMainWindowBase::~uxMainWindowBase() = default;

bool uxMainWindowBase::postCreateDerivedMainWindow(bool showTitle, bool resizable, QMenuBar* menuBar)
{
    // The frame is built once. A further call just refreshes title and mask, and its showTitle,
    // resizable and menuBar arguments have no effect.
    if (!m_pFrame) {
        m_pFrame = new uxWidgetFrame(this);
        m_pFrame->setTopWindow(this, resizable, menuBar);
        uxMacTitleBar* bar = m_pFrame->titleBar();
        // The bar is hidden when no title is wanted, in which case placing it is not even tried,
        // and also when it could not be placed.
        if (!showTitle || !uxDialogBase::placeTitleBar(this, QStringLiteral("uxMainWindowClient"), bar))
            bar->hide();
    }
    updateWindowTitle();
    updateWindowMask();
    return true;
}

// QWidget's function of this name is not virtual, so a call through a QWidget pointer skips the
// frameless hint, the property and the signal. Changing the flags can hide a visible window; the
// caller then has to show it again.
void uxMainWindowBase::setWindowFlags(Qt::WindowFlags flags)
{
    const Qt::WindowFlags applied = flags | Qt::FramelessWindowHint;
    QWidget::setWindowFlags(applied);
    setProperty("windowFlags", int(applied));
    emit windowFlagsChanged(int(applied));
}

int uxMainWindowBase::windowFlagsEx()
{
    // A property that was not set yet gives an invalid QVariant, which toInt() turns into 0.
    return property("windowFlagsEx").toInt();
}

void uxMainWindowBase::setWindowFlagsEx(int flags)
{
    setProperty("windowFlagsEx", flags);
    emit windowFlagsExChanged(flags);
}

void uxMainWindowBase::updateWindowMask()
{
    if (m_pFrame)
        m_pFrame->updateTopWindowMask();
}

void uxMainWindowBase::updateWindowTitle()
{
    QString title;
    // When the hook returns true its title is used as it stands, even an empty one; on false
    // whatever it wrote is replaced by the product name.
    if (!derivedProcGenerateWindowTitle(title))
        title = uxProductInfo::instance()->productName();
    setWindowTitle(title);
}

bool uxMainWindowBase::derivedProcGenerateWindowTitle(QString& title)
{
    Q_UNUSED(title)
    return false;
}

// Returning true tells on_about() that the derived window has shown its own dialog, so the
// standard one is left out.
bool uxMainWindowBase::derivedProcShowAboutDialog()
{
    return false;
}

// Returning true makes on_changeLang() leave the language as it is, so an override can hold back
// the switch.
bool uxMainWindowBase::doSomethingBeforeLanguageChanged(const QString& code)
{
    Q_UNUSED(code)
    return false;
}

// Called with false while the Help menu is built, where the answer helps decide whether a support
// entry appears, and with true when that entry is to open the feedback dialog.
bool uxMainWindowBase::popFeedbackDlg(bool show)
{
    Q_UNUSED(show)
    return false;
}

// QRect::right() is left + width - 1. For an 800 x 600 window on a 1920 x 1080 screen at 0,0 the
// left edge is 1919 / 2 - 400 = 559 and the top 1079 / 2 - 300 = 239. A negative size becomes 0.
QRect uxMainWindowBase::centredGeometry(const QRect& screen, const QSize& size)
{
    const int width = qMax(0, qMin(screen.width(), size.width()));
    const int height = qMax(0, qMin(screen.height(), size.height()));
    // A window as large as the screen would otherwise start one pixel off it.
    const int left = qMax(screen.left(), (screen.left() + screen.right()) / 2 - width / 2);
    const int top = qMax(screen.top(), (screen.top() + screen.bottom()) / 2 - height / 2);
    return QRect(left, top, width, height);
}

QRect uxMainWindowBase::boundedGeometry(const QRect& wanted, const QVector<QRect>& areas,
                                        const QSize& minimum)
{
    if (areas.isEmpty())
        return wanted;
    QRect area = areas.first();
    qint64 bestOverlap = 0;
    for (const QRect& a : areas) {
        const QRect common = a.intersected(wanted);
        // Widened before multiplying so that a large area cannot overflow an int. Areas that do
        // not meet give 0, and the strict comparison below then keeps the first area, as it does
        // the earlier one on a tie.
        const qint64 overlap = qint64(common.width()) * common.height();
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            area = a;
        }
    }
    // The area wins over the minimum, which also keeps the lower bound from passing the upper one,
    // as qBound() requires. In an area 1920 wide with a minimum of 160, a wanted 3000 gives 1920
    // and a wanted 50 gives 160; a minimum of 2000 gives 1920.
    const auto side = [](int want, int least, int most) {
        return qBound(qMin(least, most), qMax(want, least), most);
    };
    const int width = side(wanted.width(), minimum.width(), area.width());
    const int height = side(wanted.height(), minimum.height(), area.height());
    // The size is settled first, so the upper limit cannot fall below the area's left edge. A
    // window 800 wide wanted at 1500 in an area from 0 to 1920 moves to 1120.
    const int left = qBound(area.left(), wanted.left(), area.left() + area.width() - width);
    const int top = qBound(area.top(), wanted.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

void uxMainWindowBase::keepOnScreen(QWidget* window)
{
    QVector<QRect> areas;
    // The primary screen goes in first because boundedGeometry() falls back to the first area when
    // the window overlaps none.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    // A damaged saved size must not leave a window too small to grab.
    const QSize minimum =
        window->minimumSize().expandedTo(window->minimumSizeHint()).expandedTo(QSize(160, 120));
    const Qt::WindowStates state = window->windowState();
    const Qt::WindowStates filling = Qt::WindowMaximized | Qt::WindowFullScreen;
    const QRect normal = (state & filling) ? window->normalGeometry() : window->geometry();
    const QRect bounded = boundedGeometry(normal, areas, minimum);
    if (bounded == normal)
        return;
    if (state & filling) {
        // The normal geometry is what un-maximising returns to.
        window->setWindowState(state & ~filling);
        // The rectangle is set while the window is neither maximised nor full screen, so that it
        // counts as the normal geometry; the state is put back in full afterwards.
        window->setGeometry(bounded);
        window->setWindowState(state);
    } else {
        window->setGeometry(bounded);
    }
}

void uxMainWindowBase::widenBy(QWidget* window, int more)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (more <= 0 || !screen || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect area = screen->availableGeometry();
    const int frame = window->frameGeometry().width() - window->width();
    // The frame's width counts against the screen too: a window 1000 wide asked for 300 more, with
    // 1200 available and a frame of 16, gets 1184. If that passes the screen's edge,
    // boundedGeometry() moves the window left.
    const int wanted = qMin(window->width() + more, area.width() - frame);
    if (wanted <= window->width())
        return;
    const QRect wider(window->geometry().topLeft(), QSize(wanted, window->height()));
    window->setGeometry(boundedGeometry(wider, {area}, window->minimumSize()));
}

bool uxMainWindowBase::loadDefaultWindowPos(int minWidth, int minHeight, bool skipSaved)
{
    return loadWindowPos(this, minWidth, minHeight, skipSaved);
}

bool uxMainWindowBase::loadWindowPos(QWidget* window, int minWidth, int minHeight, bool skipSaved)
{
    // Set before restoring, because keepOnScreen() reads the minimum size. A zero in either
    // argument, or skipSaved, leaves the minimum untouched. The scaled values are cut to whole
    // pixels: 801 at a zoom of 1.25 gives 1001.
    if (minWidth != 0 && minHeight != 0 && !skipSaved) {
        const double zoom = uxSrcMgr::getZoomDPI();
        window->setMinimumSize(int(minWidth * zoom), int(minHeight * zoom));
    }
    if (!skipSaved) {
        const QByteArray saved =
            uxSettings::instance()->applicationParam(QLatin1String(kGeometryKey), QByteArray()).toByteArray();
        // An absent entry or data Qt cannot restore falls through to the default size and a
        // centred position.
        if (!saved.isEmpty() && window->restoreGeometry(saved)) {
            keepOnScreen(window);
            return true;
        }
    }
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    window->adjustSize();
    if (screen) {
        // Qt keeps a first size within two thirds of the screen, which cut
        // the tool bar's texts; the screen's room is the bound.
        const int wanted = qMin(window->sizeHint().width(), screen->availableGeometry().width());
        // Can widen but not narrow: a window adjusted to 1280 whose hint is 1500 becomes 1500 wide
        // if the screen has that room. The height stays as adjustSize() left it.
        window->resize(qMax(window->width(), wanted), window->height());
        window->setGeometry(centredGeometry(screen->geometry(), window->size()));
    }
    return true;
}

bool uxMainWindowBase::saveWindowPos()
{
    return saveWindowPos(this);
}

bool uxMainWindowBase::saveWindowPos(const QWidget* window)
{
    // Stored without checking it against the screens; that happens on loading, when the screens
    // may have changed.
    uxSettings::instance()->setApplicationParam(QLatin1String(kGeometryKey), window->saveGeometry());
    return true;
}

void uxMainWindowBase::setMainWindowInteractionEnabled(bool enabled)
{
    if (enabled == m_bInteractionEnabled)
        return;
    m_bInteractionEnabled = enabled;
    StandardMenus::setEnabled({m_pActExit, m_pActCheckUpdate, m_pActAbout}, enabled);
}

bool uxMainWindowBase::isUseLocalHelp()
{
    const uxProductInfo* info = uxProductInfo::instance();
    const int state = info->helpLocalControlState();
    // State 0 turns local help off, 2 leaves the choice to isLocaleManual(), and other values turn
    // it on. isUseOnlineHelp() applies the same rule to its own state.
    return state != 0 && (state != 2 || info->isLocaleManual());
}

bool uxMainWindowBase::isUseOnlineHelp()
{
    const uxProductInfo* info = uxProductInfo::instance();
    const int state = info->helpOnlineControlState();
    return state != 0 && (state != 2 || info->isOnlineManual());
}

void uxMainWindowBase::setLinkDefaultColor(const QColor& color)
{
    m_linkDefaultColor = color;
    // The palette belongs to the application, so the last window to set a colour decides it for
    // the others as well.
    setApplicationLinkColor(color);
}

void uxMainWindowBase::setApplicationLinkColor(const QColor& color)
{
    QPalette palette = QApplication::palette();
    // Works on a copy of the palette and changes the link role alone, so the other colours survive
    // when it is set back.
    palette.setBrush(QPalette::All, QPalette::Link, QBrush(color, Qt::SolidPattern));
    QApplication::setPalette(palette);
}

void uxMainWindowBase::setLargeIcon(const QString& path)
{
    Q_UNUSED(path)
}

void uxMainWindowBase::setUserMenuWidget(QWidget* widget)
{
    if (m_pFrame && m_pFrame->titleBar())
        m_pFrame->titleBar()->setUserWidget(widget);
    else if (widget)
        widget->hide(); // with no title bar it would float over the window's corner
}

void uxMainWindowBase::resizeEvent(QResizeEvent* event)
{
    updateWindowMask();
    QWidget::resizeEvent(event);
}

void uxMainWindowBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this after a translator is installed or removed. Texts already set do not follow by
    // themselves, so they are fetched again, and the title too, since a derived hook may translate
    // it.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        updateWindowTitle();
    }
}
