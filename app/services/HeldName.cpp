/*
 * Compares file names as bytes with what Qt makes of them as text, and walks a path part by part,
 * listing a folder only where the part contains U+FFFD.
 */
#include "HeldName.h"

#include <QFile>

#include <dirent.h>

bool HeldName::held(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QString HeldName::unheldPart(const QString& path)
{
    const QChar replaced(0xFFFD);
    if (!path.contains(replaced))
        return QString();
    // A relative path is looked up from ".", so a part found in it comes back with "./" in front.
    QString folder = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral(".");
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString here = folder + QLatin1Char('/') + part;
        DIR* dir =
            part.contains(replaced) ? ::opendir(QFile::encodeName(folder.isEmpty() ? "/" : folder)) : nullptr;
        if (dir) {
            bool unheld = false;
            while (const dirent* entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                unheld = unheld || (QFile::decodeName(name) == part && !held(name));
            }
            ::closedir(dir);
            if (unheld)
                return here;
        }
        folder = here;
    }
    return QString();
}
