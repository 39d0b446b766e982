#include "SourceNames.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace SourceNames {

namespace {

// The folder path of a file or of a disc address ("udvd:/discs/A//2").
QString pathOf(const QString& address)
{
    static const QRegularExpression scheme(QStringLiteral("^[a-z]+:(?=/)"));
    QString path = address;
    path.remove(scheme);
    return QDir::cleanPath(path);
}

QString commonFolder(const QStringList& folders)
{
    QStringList common = folders.first().split(QLatin1Char('/'));
    for (const QString& folder : folders) {
        const QStringList parts = folder.split(QLatin1Char('/'));
        int same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same])
            ++same;
        common = common.mid(0, same);
    }
    return common.join(QLatin1Char('/'));
}

} // namespace

QStringList shown(const QVector<Source>& sources)
{
    QStringList labels;
    QHash<QString, QVector<int>> byName;
    for (int i = 0; i < sources.size(); ++i) {
        labels << sources[i].name;
        if (!sources[i].path.isEmpty())
            byName[sources[i].name] << i;
    }
    for (const QVector<int>& same : byName) {
        if (same.size() < 2)
            continue;
        QStringList folders;
        for (int i : same)
            folders << QFileInfo(pathOf(sources[i].path)).path();
        const QString common = commonFolder(folders);
        QStringList folderParts;
        for (const QString& folder : folders) {
            QString part = folder.mid(common.size()).remove(QRegularExpression(QStringLiteral("^/+")));
            if (part.isEmpty())
                part = QFileInfo(common).fileName();
            folderParts << part;
        }
        for (int k = 0; k < same.size(); ++k) {
            const bool sharesFolder = folderParts.count(folderParts[k]) > 1;
            const QString name =
                sharesFolder ? QFileInfo(pathOf(sources[same[k]].path)).fileName() : sources[same[k]].name;
            labels[same[k]] = folderParts[k].isEmpty() ? name : folderParts[k] + QLatin1Char('/') + name;
        }
    }
    return labels;
}

} // namespace SourceNames
