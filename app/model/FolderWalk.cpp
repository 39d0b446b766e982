/*
 * Lists a folder's entries in a fixed order and decides which single paths are worth handing to
 * the loader.
 */
#include "FolderWalk.h"

#include <QDir>

namespace FolderWalk {

QFileInfoList entries(const QString& folder)
{
    const QFileInfoList all = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
    QFileInfoList kept;
    kept.reserve(all.size());
    for (const QFileInfo& entry : all) {
        // isDir follows links, so a link to a folder answers true to both tests, while a link to a
        // file is kept.
        if (entry.isDir() && entry.isSymLink())
            continue;
        kept.append(entry);
    }
    return kept;
}

bool isLoadable(const QFileInfo& entry, const QString& path)
{
    return entry.exists() || entry.isSymLink() || isMediaAddress(path);
}

bool isMediaAddress(const QString& path)
{
    return path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive);
}

} // namespace FolderWalk
