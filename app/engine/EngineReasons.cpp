#include "EngineReasons.h"

#include <QDir>
#include <QRegularExpression>

namespace {

enum class Disc
{
    DvdFolder,
    DvdDrive,
    BluRayPlaylist,
    BluRayStream
};

// What the engine says after the address, where it has words of its own
// for a title or chapter the disc lacks.
QString causeText(const QString& cause)
{
    static const QRegularExpression noTitle(QStringLiteral("^no title (\\d+)$"));
    static const QRegularExpression noChapter(QStringLiteral("^no chapter (\\d+) of title (\\d+)$"));
    QRegularExpressionMatch m = noTitle.match(cause);
    if (m.hasMatch())
        return EngineReasons::tr("the disc has no title %1").arg(m.captured(1));
    m = noChapter.match(cause);
    if (m.hasMatch())
        return EngineReasons::tr("title %1 has no chapter %2").arg(m.captured(2), m.captured(1));
    if (cause == QLatin1String("no such playlist on a Blu-ray disc"))
        return EngineReasons::tr("the disc has no such playlist");
    // The system's words for what most often keeps a disc from being read.
    if (cause == QLatin1String("No such file or directory"))
        return EngineReasons::tr("No such file or directory");
    if (cause == QLatin1String("Permission denied"))
        return EngineReasons::tr("Permission denied");
    if (cause == QLatin1String("Input/output error"))
        return EngineReasons::tr("Input/output error");
    return cause;
}

} // namespace

QString EngineReasons::damagedDiscFiles()
{
    return tr("The disc's files are damaged, as a copy that was interrupted leaves them.");
}

QString EngineReasons::userText(const QString& engineReason)
{
    // cannot open "<scheme>:<disc>/<number>[:<chapter>]": <cause>
    static const QRegularExpression form(
        QStringLiteral("^cannot open \"(u?dvd|u?bd|u?bf):(.+)/(\\d+)(?::(\\d+))?\": (.+)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(engineReason);
    if (!m.hasMatch())
        return engineReason;
    const QString scheme = m.captured(1);
    const QString disc = QDir::cleanPath(m.captured(2));
    const QString number = m.captured(3);
    const QString chapter = m.captured(4);
    const QString cause = causeText(m.captured(5));

    Disc kind = Disc::BluRayStream;
    if (scheme.endsWith(QLatin1String("dvd")))
        kind = disc.startsWith(QLatin1String("/dev/")) ? Disc::DvdDrive : Disc::DvdFolder;
    else if (scheme.endsWith(QLatin1String("bd")))
        kind = Disc::BluRayPlaylist;
    if (!chapter.isEmpty() && kind != Disc::DvdFolder && kind != Disc::DvdDrive)
        return engineReason;

    switch (kind) {
    case Disc::DvdFolder:
        return chapter.isEmpty()
                   ? tr("The DVD folder \"%1\" cannot be read (title %2): %3").arg(disc, number, cause)
                   : tr("The DVD folder \"%1\" cannot be read (title %2, chapter %3): %4")
                         .arg(disc, number, chapter, cause);
    case Disc::DvdDrive:
        return chapter.isEmpty()
                   ? tr("The DVD in the drive \"%1\" cannot be read (title %2): %3").arg(disc, number, cause)
                   : tr("The DVD in the drive \"%1\" cannot be read (title %2, chapter %3): %4")
                         .arg(disc, number, chapter, cause);
    case Disc::BluRayPlaylist:
        return tr("The Blu-ray folder \"%1\" cannot be read (playlist %2): %3").arg(disc, number, cause);
    case Disc::BluRayStream:
        return tr("The Blu-ray folder \"%1\" cannot be read (stream %2): %3").arg(disc, number, cause);
    }
    return engineReason;
}
