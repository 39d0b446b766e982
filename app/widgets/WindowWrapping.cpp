/*
 * Helper functions that put a content widget into a framed wrapper window and keep the two in
 * step. Adopting builds the nested layouts and makes the wrapper the content's event filter; the
 * wrapper's own filter and close handler are then the place to call followContent() and
 * closeThroughContent(). Nothing is stored here, so callers pass in the widgets or flags to work
 * on.
 */
#include "WindowWrapping.h"

#include "uxMacTitleBar.h"
#include "uxWidgetFrame.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QVBoxLayout>

namespace WindowWrapping {

Qt::WindowFlags mergedFlags(Qt::WindowFlags own, Qt::WindowFlags content, bool takeStaysOnTop)
{
    // The wrapper's own button hints are dropped even where the content has none: own Dialog with
    // Close and content Window with Minimize give Dialog with Minimize.
    Qt::WindowFlags flags = (own & ~kButtonHints) | (content & kButtonHints);
    if (takeStaysOnTop && (content & Qt::WindowStaysOnTopHint))
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void takeContentFlags(QWidget* window, const QWidget* content, bool takeStaysOnTop)
{
    const Qt::WindowFlags flags = mergedFlags(window->windowFlags(), content->windowFlags(), takeStaysOnTop);
    // Qt hides a visible window when its flags are set, so it has to be shown again afterwards.
    window->setWindowFlags(flags);
    window->setProperty("windowFlags", int(flags));
}

uxWidgetFrame* adopt(QWidget* window, QWidget* content, bool showTitle, const QString& clientName,
                     bool resizable)
{
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* frame = new uxWidgetFrame(window);
    frame->setTopWindow(window, resizable, nullptr);

    auto* client = new QFrame(window);
    client->setObjectName(clientName);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setSpacing(0);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    uxMacTitleBar* bar = frame->titleBar();
    if (showTitle)
        clientLayout->addWidget(bar);
    else
        bar->hide();
    clientLayout->addWidget(content);

    // The window must not have a layout yet, as Qt does not install a second one.
    auto* windowLayout = new QVBoxLayout(window);
    windowLayout->setSpacing(0);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(client);
    if (QLayout* contentLayout = content->layout())
        windowLayout->setSizeConstraint(contentLayout->sizeConstraint());

    // Copied once here because the event filter reports only later changes.
    window->setWindowTitle(content->windowTitle());
    window->setWindowIcon(content->windowIcon());
    content->installEventFilter(window);
    return frame;
}

void followContent(QWidget* window, QWidget* content, QObject* watched, QEvent* event)
{
    if (!content || watched != content)
        return;
    if (event->type() == QEvent::WindowTitleChange)
        window->setWindowTitle(content->windowTitle());
    else if (event->type() == QEvent::WindowIconChange)
        window->setWindowIcon(content->windowIcon());
}

void closeThroughContent(QWidget* content, QCloseEvent* event)
{
    // close() returns false when the content ignored its own close event.
    if (content->close())
        event->accept();
    else
        event->ignore();
}

} // namespace WindowWrapping
