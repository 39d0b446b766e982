/*
 * Rebuilds the part of a build tree that a program needs under a temporary folder open to all
 * users. of() keeps the folders' names and places relative to each other, so a library found
 * through ../lib is still found, and remembers each finished copy by the program's path for later
 * calls.
 */
#include "ReachableCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace ReachableCopy {

namespace {

bool openToAll(const QString& path, mode_t mode)
{
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A QTemporaryDir is private to its owner.
QTemporaryDir* reachableRoot()
{
    static QTemporaryDir dir(QDir::tempPath() + "/vc-reachable-XXXXXX");
    static const bool opened = dir.isValid() && openToAll(dir.path(), 0755);
    return opened ? &dir : nullptr;
}

// Files keep their execute bits; every folder and file is readable by all.
bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to) || !openToAll(to, 0755))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // With from /b/bin and to /t/0/bin, /b/bin/x/y goes to /t/0/bin/x/y.
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        const QFileInfo info(source);
        if (info.isDir()) {
            if (!QDir().mkpath(target) || !openToAll(target, 0755))
                return false;
        } else if (!QFile::copy(source, target) || !openToAll(target, info.isExecutable() ? 0755 : 0644)) {
            return false;
        }
    }
    return true;
}

} // namespace

QString of(const QString& program)
{
    static QMap<QString, QString> copies;
    if (copies.contains(program))
        return copies.value(program);
    QTemporaryDir* root = reachableRoot();
    const QFileInfo info(program);
    if (!root || !info.isExecutable())
        return QString();
    const QDir folder = info.absoluteDir();
    // For /b/tests/prog the folder is /b/tests and the tree /b; the first copy made is then
    // <root>/0/tests/prog.
    const QString tree = QFileInfo(folder.absolutePath()).absolutePath();
    const QString copy = root->path() + "/" + QString::number(copies.size());
    const QString copiedFolder = copy + "/" + folder.dirName();
    // A program beside the tree's own finds its libraries in bin/ too.
    const auto besides = [&](const QString& name) {
        // A missing folder counts as success. The program's own folder is left to the copy below,
        // because QFile::copy does not overwrite and a second pass would fail.
        return !QFileInfo::exists(tree + "/" + name) || QDir(tree + "/" + name) == folder ||
               copyFolder(tree + "/" + name, copy + "/" + name);
    };
    // The numbered folder itself was made by mkpath under the umask, so it has to be opened as
    // well.
    if (!besides("Resources") || !besides("bin") || !copyFolder(folder.absolutePath(), copiedFolder) ||
        !copyFolder(tree + "/lib", copy + "/lib") || !openToAll(copy, 0755))
        return QString();
    copies.insert(program, copiedFolder + "/" + info.fileName());
    return copies.value(program);
}

QStringList environment()
{
    return {"LSAN_OPTIONS="};
}

} // namespace ReachableCopy
