/*
 * Builds the two-row title area: window and menu calls are forwarded to the form's frmTitleBar and
 * frmMenuBar, and two square overlay frames are laid over the left end. setLogoShowMode() only
 * switches what is visible, while the icon and logo setters only fill the overlays, so they can be
 * called in either order. resizeEvent() keeps both overlays as wide as the widget is high.
 */
#include "uxWinTitleBarEx.h"

#include "ui_uxWinTitleBarEx.h"
#include "uxSrcMgr.h"
#include "uxWinMenuBarEx.h"
#include "uxWinTitleBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

namespace {
constexpr int kLargeIconSide = 48;

// An overlay frame at the left end, its one widget centred in it.
QFrame* overlayFrame(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    frame->raise();
    frame->hide();
    return frame;
}

// The spacers in the outer cells expand equally on opposite sides of cell 1,1, which keeps the
// widget in the middle. The grid becomes the frame's layout, so this may run only once per frame.
void centreIn(QFrame* frame, QWidget* widget)
{
    auto* grid = new QGridLayout(frame);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addWidget(widget, 1, 1);
    grid->activate();
}
} // namespace

uxWinTitleBarEx::uxWinTitleBarEx(QWidget* parent) : QFrame(parent), m_pUi(new Ui::uxWinTitleBarEx)
{
    // The default side is scaled by the DPI zoom and truncated: a zoom of 1.25 gives 60.
    const double zoom = uxSrcMgr::getZoomDPI();
    m_largeIconSize = QSize(int(kLargeIconSide * zoom), int(kLargeIconSide * zoom));
    m_pUi->setupUi(this);

    // Made after setupUi(), so the overlays stack above the form's own children.
    m_pLargeIconFrame = overlayFrame(this, QStringLiteral("uxWinTitleBarExLargeIcon"));
    m_pLargeIcon = new QLabel(m_pLargeIconFrame);
    m_pLargeIcon->setGeometry(QRect(QPoint(0, 0), m_largeIconSize));
    centreIn(m_pLargeIconFrame, m_pLargeIcon);
    m_pUserLogoFrame = overlayFrame(this, QStringLiteral("uxWinTitleBarExUserLogo"));
}

uxWinTitleBarEx::~uxWinTitleBarEx()
{
    // Frees only the form's struct of pointers; the widgets are children of this frame and go with
    // it.
    delete m_pUi;
}

uxWinTitleBar* uxWinTitleBarEx::titleBar() const
{
    return m_pUi->frmTitleBar;
}

QWidget* uxWinTitleBarEx::topWindow() const
{
    return m_pUi->frmTitleBar->topWindow();
}

bool uxWinTitleBarEx::setTopWindow(QWidget* window)
{
    return m_pUi->frmTitleBar->setTopWindow(window);
}

void uxWinTitleBarEx::setMenuBar(QMenuBar* bar)
{
    m_pUi->frmMenuBar->setMenuBar(bar);
}

void uxWinTitleBarEx::setUserMenuWidget(QWidget* widget)
{
    m_pUi->frmMenuBar->setUserWidget(widget);
}

void uxWinTitleBarEx::setLogoShowMode(LogoShowMode mode)
{
    // The initial standard mode needs no call, since overlayFrame() leaves both overlays hidden.
    if (mode == m_logoShowMode)
        return;
    m_logoShowMode = mode;
    switch (mode) {
    case LogoMode_StandardIcon:
        m_pLargeIconFrame->hide();
        m_pUserLogoFrame->hide();
        m_pUi->frmTitleBar->setShowIcon(true);
        break;
    case LogoMode_LargeIcon:
        m_pLargeIconFrame->show();
        m_pLargeIconFrame->raise();
        m_pUserLogoFrame->hide();
        m_pUi->frmTitleBar->setShowIcon(false);
        break;
    case LogoMode_UserDefined:
        m_pLargeIconFrame->hide();
        m_pUserLogoFrame->show();
        m_pUserLogoFrame->raise();
        m_pUi->frmTitleBar->setShowIcon(false);
        break;
    }
}

void uxWinTitleBarEx::showLargeIcon()
{
    // Reloads the file instead of rescaling the label's pixmap, so repeated size changes do not
    // add up their losses. The aspect ratio is ignored: a 100x50 image fills a 48x48 label
    // stretched. A path that cannot be loaded leaves the label empty.
    m_pLargeIcon->setPixmap(
        QPixmap(m_strLargeIconPath).scaled(m_largeIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void uxWinTitleBarEx::setLargeIcon(const QString& path)
{
    if (path == m_strLargeIconPath)
        return;
    m_strLargeIconPath = path;
    showLargeIcon();
}

void uxWinTitleBarEx::setLargeIconSize(const QSize& size)
{
    if (size == m_largeIconSize)
        return;
    m_largeIconSize = size;
    if (m_pLargeIcon) {
        m_pLargeIcon->resize(size);
        showLargeIcon();
    }
}

void uxWinTitleBarEx::setUserLogoWnd(QWidget* widget)
{
    // The first widget given stays for good: null and later calls are ignored, because the frame
    // can hold only one layout. The layout makes the widget a child of the frame, which then owns
    // it.
    if (!widget || m_pUserLogo)
        return;
    m_pUserLogo = widget;
    centreIn(m_pUserLogoFrame, widget);
}

void uxWinTitleBarEx::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Nothing here puts the overlays in a layout, so they are placed by hand.
    const QRect square(0, 0, height(), height());
    m_pLargeIconFrame->setGeometry(square);
    m_pUserLogoFrame->setGeometry(square);
}

void uxWinTitleBarEx::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
}
