/*
 * Decides how discs are found, opened and listed, working on the values passed in and keeping no
 * state between calls. Only the two-argument discRoot reads the file system; its longer form gets
 * the same lookups as functions. For the mode dialog the steps chain: adjustDVDLoadingMode fits
 * the remembered mode, dialogVariant picks the variant, defaultModeButton the button to check, and
 * modeForButton turns the answer back into a mode. The keepDeclared pair rewrites a probe's stream
 * arrays in place.
 */
#include "DiscRules.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace DiscRules {

namespace {

// Clearing the whole field and copying at most its size less one byte keeps the text
// zero-terminated; a longer language is cut.
template <typename Entry> void copyLanguage(Entry& entry, const QByteArray& language)
{
    std::memset(entry.language, 0, sizeof entry.language);
    std::memcpy(entry.language, language.constData(),
                size_t(qMin(language.size(), int(sizeof entry.language) - 1)));
}

// Takes the first probed entry for each declared id. Probed ids 1, 2, 3 with 3, 1 declared leave
// 3, 1 and return 2; slots behind the result keep their old contents.
template <typename Entry>
int keepDeclared(Entry* entries, int count, int capacity, const QVector<DiscStream>& declared,
                 QVector<DiscStream>* kept)
{
    count = qBound(0, count, capacity);
    // Collected apart, because writing into entries during the search would overwrite ones still
    // to be matched.
    QVector<Entry> out;
    for (const DiscStream& stream : declared) {
        for (int i = 0; i < count; ++i) {
            if (entries[i].id != stream.id)
                continue;
            Entry entry = entries[i];
            copyLanguage(entry, stream.language);
            out.append(entry);
            // Appended together with the entry, so a list that starts empty stays index for index
            // with the result.
            if (kept)
                kept->append(stream);
            break;
        }
    }
    for (int i = 0; i < out.size() && i < capacity; ++i)
        entries[i] = out.at(i);
    return out.size();
}

} // namespace

QString discRoot(const QString& path, const QString& key,
                 const std::function<QStringList(const QString&)>& list,
                 const std::function<bool(const QString&)>& exists)
{
    QString p = path;
    if (!exists(p))
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');

    // The slashes on both sides demand a whole component, and the last match wins:
    // "/media/x/BDMV/STREAM" with key BDMV gives "/media/x/".
    const QString component = QLatin1Char('/') + key + QLatin1Char('/');
    const int at = p.lastIndexOf(component);
    if (at >= 0)
        return p.left(at + 1);

    // The path ends in a slash here, so the first folder listed is the path itself; each round
    // then drops one component.
    int j = p.lastIndexOf(QLatin1Char('/'));
    while (j > 1) {
        const QString folder = p.left(j);
        if (list(folder).contains(key, Qt::CaseSensitive))
            return folder + QLatin1Char('/');
        p = folder;
        j = p.lastIndexOf(QLatin1Char('/'));
    }
    return QString();
}

QString discRoot(const QString& path, const QString& key)
{
    return discRoot(
        path, key, [](const QString& folder) { return QDir(folder).entryList(); },
        [](const QString& p) { return QFileInfo::exists(p); });
}

bool isOnAnyMount(const QString& path, const QStringList& mountPoints)
{
    if (path.isEmpty())
        return false;
    const QString p = QDir::cleanPath(path);
    for (const QString& mount : mountPoints) {
        const QString m = QDir::cleanPath(mount);
        // An empty mount would become "/" below and match absolute paths.
        if (m.isEmpty())
            continue;
        // The added slash keeps "/media/disc2" off the mount "/media/disc". The root needs its own
        // test, since "/" plus a slash is "//".
        if (p == m || m == QLatin1String("/") || p.startsWith(m + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Modes without a replacement pass through unchecked, as do all modes of an unlisted type.
int adjustDVDLoadingMode(int loadingModeType, int mode)
{
    switch (loadingModeType) {
    case 0:
    case 1:
        return mode == 3 ? 2 : mode;
    case 2:
        return mode == 2 ? 3 : mode;
    case 3:
        return mode == 1 ? 3 : mode;
    }
    return mode;
}

int dialogVariant(int loadingModeType)
{
    return loadingModeType == 2 || loadingModeType == 3 ? loadingModeType : 1;
}

ModeButton defaultModeButton(int variant, int mode)
{
    if (variant == 2)
        return mode == 1 ? ButtonFast : ButtonDeep;
    return mode == 2 ? ButtonParser : ButtonNavigator;
}

// The same button can mean different codes: Navigator gives 3 in variant 3 but 1 in variant 1. For
// type 3, a remembered 1 is first adjusted to 3, checks Navigator and comes back as 3.
int modeForButton(int variant, ModeButton checked)
{
    if (variant == 2)
        return checked == ButtonFast ? 1 : 3;
    if (checked == ButtonParser)
        return 2;
    return variant == 3 ? 3 : 1;
}

// Blu-ray goes first, but a mounted DVD beats the Blu-ray folder chooser when DVD input is on.
DiscAction discButtonAction(bool bdInput, bool dvdInput, bool bdMounted, bool dvdMounted)
{
    if (bdInput) {
        if (bdMounted)
            return ActionLoadBDDisc;
        if (dvdInput && dvdMounted)
            return ActionLoadDVDDisc;
        // With DVD input off and nothing mounted the folder chooser is the
        // one way left to reach a disc.
        return ActionBDFolder;
    }
    if (dvdInput)
        return dvdMounted ? ActionLoadDVDDisc : ActionDVDFolder;
    return ActionNothing;
}

// Numbers keep the position in the title: 0.5, 300 and 200 seconds give 2 and 3, while 0.5 and 300
// give an empty list.
QVector<int> listedChapters(const QVector<double>& chapterSeconds)
{
    QVector<int> numbers;
    for (int m = 0; m < chapterSeconds.size(); ++m) {
        if (chapterSeconds.at(m) >= 1.0)
            numbers.append(m + 1);
    }
    if (numbers.size() < 2)
        numbers.clear();
    return numbers;
}

int addressNumber(const QString& address)
{
    bool ok = false;
    // Without a slash lastIndexOf gives -1, so the whole address is read.
    const int n = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1).toInt(&ok, 10);
    return ok ? n : 0;
}

// "00800.mpls" gives 800; a name that does not start with a plain number gives 0.
int discFileNumber(const QString& name)
{
    bool ok = false;
    const int n = name.section(QLatin1Char('.'), 0, 0).toInt(&ok, 10);
    return ok ? n : 0;
}

// "VTS_01_0.IFO" gives 1 in either letter case. "VIDEO_TS.IFO" has only two parts and gives 0.
int titleSetNumber(const QString& ifoPath)
{
    QString p = ifoPath;
    const QString name = p.replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    const QStringList parts = name.split(QLatin1Char('_'));
    if (parts.size() != 3 || parts.at(0).compare(QLatin1String("VTS"), Qt::CaseInsensitive) != 0 ||
        parts.at(2).compare(QLatin1String("0.IFO"), Qt::CaseInsensitive) != 0)
        return 0;
    bool ok = false;
    const int n = parts.at(1).toInt(&ok, 10);
    return ok && n > 0 ? n : 0;
}

void keepDeclaredAudio(AVFileMediaInfo& info, const QVector<DiscStream>& declared, QVector<DiscStream>* kept)
{
    info.audioCount = keepDeclared(info.audio, info.audioCount, int(AV_MAX_AUDIO_STREAMS), declared, kept);
}

void keepDeclaredSubtitles(AVFileMediaInfo& info, const QVector<DiscStream>& declared,
                           QVector<DiscStream>* kept)
{
    info.subtitleCount =
        keepDeclared(info.subtitle, info.subtitleCount, int(AV_MAX_SUBTITLE_STREAMS), declared, kept);
}

QString dvdAudioEncoder(int type)
{
    // The type is the index, so the order matters and the bound below must match the number of
    // names.
    static const char* const kNames[] = {"NONE", "AC3", "MPEG1", "MPEG2", "LPCM", "DTS"};
    return type >= 0 && type < 6 ? QString::fromLatin1(kNames[type]) : QStringLiteral("N/A");
}

QString dvdMountPointFor(const QString& dvdPath)
{
    // Cleaning drops a trailing slash, which would otherwise leave fileName() empty:
    // "/mnt/d/VIDEO_TS/" becomes "/mnt/d".
    QString root = QDir::cleanPath(dvdPath);
    if (QFileInfo(root).fileName().compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0)
        root = QFileInfo(root).path();
    return root;
}

} // namespace DiscRules
