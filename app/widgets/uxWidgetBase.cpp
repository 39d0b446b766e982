/*
 * Keeps a window frameless whatever flags its owner asks for, and shapes it to the skin. The flags
 * are mirrored as an int in the "windowFlags" property and announced by signal, so a title bar can
 * follow them without knowing this class. The frame comes later, from postCreateDerivedWidget();
 * until then the mask updates on resize and skin change do nothing.
 */
#include "uxWidgetBase.h"

#include "uxBackgroundWidget.h"
#include "uxMacTitleBar.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QtDebug>

namespace {
constexpr Qt::WindowFlags kDefaultWidgetFlags = Qt::WindowCloseButtonHint | Qt::FramelessWindowHint;

// Zero flags select the default, a close button without a frame; other flags keep their bits and
// gain the frameless one.
Qt::WindowFlags effectiveWidgetFlags(Qt::WindowFlags flags)
{
    return flags ? flags | Qt::FramelessWindowHint : kDefaultWidgetFlags;
}
} // namespace

uxWidgetBase::uxWidgetBase(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, effectiveWidgetFlags(flags))
{
    m_pBackground = new uxBackgroundWidget(this);
    setProperty("windowFlags", int(effectiveWidgetFlags(flags)));
    uxSrcMgr* resources = uxSrcMgr::instance();
    connect(resources, &uxSrcMgr::skinChanged, this, &uxWidgetBase::on_skinChanged);
    connect(resources, &uxSrcMgr::languageChanged, this, &uxWidgetBase::on_languageChanged);
}

uxWidgetBase::~uxWidgetBase() = default;

void uxWidgetBase::setWindowFlags(Qt::WindowFlags flags)
{
    const Qt::WindowFlags applied = flags | Qt::FramelessWindowHint;
    // Qt hides a visible window when its flags change, so the caller has to show it again.
    QWidget::setWindowFlags(applied);
    setProperty("windowFlags", int(applied));
    emit windowFlagsChanged(int(applied));
}

int uxWidgetBase::windowFlagsEx()
{
    return property("windowFlagsEx").toInt();
}

void uxWidgetBase::setWindowFlagsEx(int flags)
{
    setProperty("windowFlagsEx", flags);
    emit windowFlagsExChanged(flags);
}

void uxWidgetBase::postCreateDerivedWidget(bool showTitle, bool resizable, QMenuBar* menuBar)
{
    if (m_pFrame)
        return;
    m_pFrame = new uxWidgetFrame(this);
    m_pFrame->setTopWindow(this, resizable, menuBar);
    uxMacTitleBar* bar = m_pFrame->titleBar();
    QVBoxLayout* layout = nullptr;
    if (auto* client = findChild<QFrame*>(QStringLiteral("uxWidgetExClient")))
        layout = qobject_cast<QVBoxLayout*>(client->layout());
    // Index 0 puts the bar above the form's own content. A bar left unplaced is still a child of
    // the window and would appear over the content, hence the hide() below.
    if (showTitle && layout) {
        layout->insertWidget(0, bar);
    } else {
        if (showTitle)
            qWarning() << objectName()
                       << "has no uxWidgetExClient frame with a vertical layout; no title bar";
        bar->hide();
    }
    updateWindowMask();
}

void uxWidgetBase::updateWindowMask()
{
    if (m_pFrame)
        m_pFrame->updateTopWindowMask();
}

void uxWidgetBase::resizeEvent(QResizeEvent* event)
{
    updateWindowMask();
    QWidget::resizeEvent(event);
}

void uxWidgetBase::on_skinChanged(QString strSkinName)
{
    Q_UNUSED(strSkinName)
    updateWindowMask();
}

void uxWidgetBase::on_languageChanged(QString strLangName)
{
    Q_UNUSED(strLangName)
}
