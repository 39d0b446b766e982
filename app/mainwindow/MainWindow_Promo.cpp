#include "MainWindow.h"

#include "GetPopUrl.h"
#include "uxUrlOpener.h"

#include <QTimer>

void MainWindow::startPopUrlRequest()
{
    m_pPopUrl = new GetPopUrl;
    m_pPopUrl->sendRequstUrlMessage();
    connect(m_pPopUrl, &GetPopUrl::ReplyFinished, this, &MainWindow::onReplyFinished);
}

// The answer may come while a dialog of the constructor still runs its own
// event loop; the page waits until the window is whole.
void MainWindow::onReplyFinished()
{
    if (!m_bInitialized) {
        QTimer::singleShot(100, this, &MainWindow::onReplyFinished);
        return;
    }
    if (m_pPopUrl)
        uxUrlOpener::openWebUrl(m_pPopUrl->getPreviewUrl());
}
