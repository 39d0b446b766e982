#pragma once

#include <QStringList>

class QDropEvent;
class QMimeData;

// Drops of files on the list's pages: anything carrying addresses is taken
// as a copy; only local files come out of a drop.
namespace DroppedFiles {

// The local paths among dropped addresses, in drop order. Addresses that
// are not local files cannot be loaded and are left out.
QStringList localFiles(const QMimeData* data);

// For drag enter and move: accepts the drag as a copy when it carries
// addresses, else leaves it refused.
void acceptAddresses(QDropEvent* event);

// For the drop: the local files, the event accepted as a copy when there
// are any.
QStringList takeLocalFiles(QDropEvent* event);

} // namespace DroppedFiles
