/*
 * Puts file names together by pure string work, with no look at the disk and no state between
 * calls. The caller picks the number that makes a name unique, and numbered gives it its form.
 * snapshotFileName chains the smaller helpers: it cleans the name, strips leading dots, tests what
 * is left, and then cuts it to length.
 */
#include "OutputNaming.h"

#include <QFileInfo>

namespace OutputNaming {

QString sanitize(const QString& name)
{
    static const QString removed = QStringLiteral("?\\/:\"|*<>");
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (removed.contains(c) || c.category() == QChar::Other_Control)
            continue;
        result.append(c);
    }
    return result;
}

bool isUsableBaseName(const QString& sanitized)
{
    return !sanitized.trimmed().isEmpty() && sanitized != QLatin1String(".") &&
           sanitized != QLatin1String("..");
}

QString withoutLeadingDots(const QString& name)
{
    int lead = 0;
    while (lead < name.size() && (name.at(lead) == QLatin1Char('.') || name.at(lead).isSpace()))
        ++lead;
    return name.mid(lead);
}

QString numbered(const QString& base, int n)
{
    // Both values go into one arg call, so a "%2" inside base is kept as text instead of being
    // replaced by the number.
    return QStringLiteral("%1(%2)").arg(base, QString::number(n));
}

QString snapshotFileName(const QString& name, const QString& stamp, const QString& suffix, int n)
{
    const int kMaxBytes = 255;
    // The order matters: removing a character can bring a dot to the front. "?.clip" becomes
    // ".clip" and only then "clip".
    QString base = withoutLeadingDots(sanitize(name));
    if (!isUsableBaseName(base))
        base = QStringLiteral("Snapshot");
    QString tail = QLatin1Char('_') + stamp;
    if (n > 0)
        tail = numbered(tail, n);
    tail += QLatin1Char('.') + suffix;
    const int room = kMaxBytes - tail.toUtf8().size();
    // The limit counts UTF-8 bytes, and one character may take several, so the size is measured
    // again after each cut. Only the base gets shorter; stamp, number and suffix stay whole.
    while (!base.isEmpty() && base.toUtf8().size() > room) {
        base.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!base.isEmpty() && base.at(base.size() - 1).isHighSurrogate())
            base.chop(1);
    }
    return base + tail;
}

// Only the exact number is stripped: with count 2, "Clip(2)" gives "Clip" while "Clip(3)" stays. A
// count of 0 or less strips nothing.
QString withoutRenameSuffix(const QString& name, int count)
{
    const QString suffix = QStringLiteral("(%1)").arg(count);
    if (count > 0 && name.endsWith(suffix))
        return name.left(name.size() - suffix.size());
    return name;
}

QString baseNameOfSource(const QString& path)
{
    if (!path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive))
        return QFileInfo(path).completeBaseName();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // Negative when no dot follows the last slash; then all the text after the slash is the name.
    // "apple:a/b.c" has its slash at 7 and its dot at 9, so the length is 1 and the name "b".
    const int length = dot - slash - 1;
    return length < 0 ? path.mid(slash + 1) : path.mid(slash + 1, length);
}

QString withProfileName(const QString& name, const QString& profile, const QString& videoCodec,
                        const QString& audioCodec)
{
    return QStringLiteral("%1-%2(%3-%4)").arg(name, profile, videoCodec, audioCodec);
}

} // namespace OutputNaming
