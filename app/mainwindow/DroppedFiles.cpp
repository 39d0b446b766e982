/*
 * Picks the local paths out of dropped addresses and answers the drag events that carry them.
 */
#include "DroppedFiles.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace DroppedFiles {

QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    }
    return files;
}

void acceptAddresses(QDropEvent* event)
{
    // A web address is enough here, so an accepted drag can still end in a drop without files.
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

QStringList takeLocalFiles(QDropEvent* event)
{
    const QStringList files = localFiles(event->mimeData());
    // Without a local file the event keeps the action and acceptance it came with.
    if (!files.isEmpty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    return files;
}

} // namespace DroppedFiles
