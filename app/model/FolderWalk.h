#pragma once

#include <QFileInfoList>
#include <QString>

// The listing rule shared by the add's counting pass and the file loader.
namespace FolderWalk {

// The visible entries of a folder, files first and then sub-folders, each
// sorted by name (case-sensitive). A symlink to a folder is left out: the
// walk never follows one, so a link back up the tree cannot loop it.
QFileInfoList entries(const QString& folder);

// Whether an address names a media source of the system ("apple:"), which
// need not be a file on disk.
bool isMediaAddress(const QString& path);

} // namespace FolderWalk
