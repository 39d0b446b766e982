#pragma once

#include <QFileInfoList>
#include <QString>

// The listing rule shared by the add's counting pass and the file loader.
namespace FolderWalk {

// The visible entries of a folder, files first and then sub-folders, each
// sorted by name (case-sensitive). A symlink to a folder is left out: the
// walk never follows one, so a link back up the tree cannot loop it. Devices,
// pipes, sockets and broken links are listed, for the loader to refuse them
// with a reason.
QFileInfoList entries(const QString& folder);

// Whether a path given to the add, not a folder, goes to the loader: all
// that is there, a broken link too, and the system's media addresses.
bool isLoadable(const QFileInfo& entry, const QString& path);

// Whether an address names a media source of the system ("apple:"), which
// need not be a file on disk.
bool isMediaAddress(const QString& path);

} // namespace FolderWalk
