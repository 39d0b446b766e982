/*
 * Wraps one content widget in a frameless window and leaves the wrapping itself to WindowWrapping.
 * setContentWindow() takes over the content's flags, then adopts the content and keeps the frame
 * this returns. Afterwards eventFilter() hands events on so the window can follow its content, and
 * a close request goes through the content once there is one. Mask updates do nothing while there
 * is no frame.
 */
#include "uxWidgetEx.h"

#include "WindowWrapping.h"
#include "uxBackgroundWidget.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QCloseEvent>

namespace {
constexpr Qt::WindowFlags kWidgetExFlags = Qt::Window | Qt::FramelessWindowHint;
} // namespace

uxWidgetEx::uxWidgetEx(QWidget* parent) : QWidget(parent, kWidgetExFlags)
{
    setObjectName(QStringLiteral("uxWidgetEx"));
    m_pBackground = new uxBackgroundWidget(this);
    uxSrcMgr* resources = uxSrcMgr::instance();
    connect(resources, &uxSrcMgr::skinChanged, this, &uxWidgetEx::on_skinChanged);
    connect(resources, &uxSrcMgr::languageChanged, this, &uxWidgetEx::on_languageChanged);
}

uxWidgetEx::~uxWidgetEx() = default;

bool uxWidgetEx::setContentWindow(QWidget* content, bool showTitle)
{
    // The content is set once: a second call, or null, returns false and changes nothing.
    if (m_pContent || !content)
        return false;
    // Stored before the two calls below, so an event that reaches eventFilter() during them
    // already finds the content.
    m_pContent = content;
    WindowWrapping::takeContentFlags(this, content, false);
    m_pFrame = WindowWrapping::adopt(this, content, showTitle, QStringLiteral("uxWidgetExClient"), false);
    updateWindowMask();
    return true;
}

bool uxWidgetEx::prevSetContentWindow(QWidget* content)
{
    return content != nullptr;
}

bool uxWidgetEx::postSetContentWindow(QWidget* content)
{
    Q_UNUSED(content)
    return true;
}

void uxWidgetEx::updateWindowMask()
{
    if (m_pFrame)
        m_pFrame->updateTopWindowMask();
}

bool uxWidgetEx::eventFilter(QObject* object, QEvent* event)
{
    WindowWrapping::followContent(this, m_pContent, object, event);
    // The base filter returns false, so the watched object still receives its event.
    return QWidget::eventFilter(object, event);
}

void uxWidgetEx::closeEvent(QCloseEvent* event)
{
    if (m_pContent)
        WindowWrapping::closeThroughContent(m_pContent, event);
    else
        QWidget::closeEvent(event);
}

void uxWidgetEx::resizeEvent(QResizeEvent* event)
{
    updateWindowMask();
    QWidget::resizeEvent(event);
}

void uxWidgetEx::on_skinChanged(QString strSkinName)
{
    Q_UNUSED(strSkinName)
    updateWindowMask();
}

void uxWidgetEx::on_languageChanged(QString strLangName)
{
    Q_UNUSED(strLangName)
}
