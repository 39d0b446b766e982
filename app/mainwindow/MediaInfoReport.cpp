/*
 * Turns the probed media facts of one file into a text report, gathers the files to report on and
 * works out where each report is stored. The functions share no state and are made to be chained:
 * scanFolder yields paths, reportPath turns a path into a target, text builds the bytes and write
 * stores them. An empty result from reportPath means there is no acceptable target, so it has to
 * be tested before write is called.
 */
#include "MediaInfoReport.h"

#include "ExportText.h"
#include "FolderWalk.h"
#include "RecordText.h"
#include "uxFileUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace MediaInfoReport {

namespace {

// Takes the array itself, not a pointer, so that its size N is still known when RecordText::read
// gets it.
template <std::size_t N> QString field(const char (&text)[N])
{
    return ExportText::oneLine(QString::fromUtf8(RecordText::read(text)));
}

class Lines
{
public:
    void heading(const char* name) { m_text += QString::fromLatin1(name) + QLatin1String("\r\n"); }
    void value(const char* label, const QString& value)
    {
        m_text += QString::fromLatin1(label) + QLatin1String("\t:\t") + value + QLatin1String("\r\n");
    }
    void value(const char* label, long long number) { value(label, QString::number(number)); }
    QByteArray utf8() const { return m_text.toUtf8(); }

private:
    QString m_text;
};

} // namespace

QByteArray text(const AVFileMediaInfo& info, qint64 fileSize)
{
    // Both counts are bounded by the array sizes before they serve as loop limits, so a negative
    // or too large count cannot index outside info. The report prints the bounded numbers.
    const int audioCount = qBound(0, info.audioCount, int(AV_MAX_AUDIO_STREAMS));
    const int textCount = qBound(0, info.subtitleCount, int(AV_MAX_SUBTITLE_STREAMS));
    QStringList audioLanguages;
    for (int i = 0; i < audioCount; ++i)
        audioLanguages << field(info.audio[i].language);
    QStringList textLanguages;
    for (int i = 0; i < textCount; ++i)
        textLanguages << field(info.subtitle[i].language);

    Lines lines;
    lines.heading("General");
    lines.value("Count of video streams", info.videoCount > 0 ? 1 : 0);
    lines.value("Count of audio streams", audioCount);
    lines.value("Count of text streams", textCount);
    // Two streams "eng" and "fre" give eng\fre; without streams the value is empty but the line
    // stays.
    lines.value("Audio_Language_List", audioLanguages.join(QLatin1Char('\\')));
    lines.value("Text_Language_List", textLanguages.join(QLatin1Char('\\')));
    lines.value("File size", fileSize);
    // Six significant digits: 5400.123 becomes 5400.12, and 1234567 becomes 1.23457e+06.
    lines.value("Duration", QString::number(info.duration, 'g', 6));
    lines.heading("Video");
    lines.value("Bit rate", info.videoBitrate);
    lines.value("Width", info.width);
    lines.value("Height", info.height);
    lines.value("Pixel aspect ratio", QStringLiteral("%1/%2").arg(info.sarNum).arg(info.sarDen));
    lines.value("Display aspect ratio", QStringLiteral("%1/%2").arg(info.darNum).arg(info.darDen));
    lines.value("frame_rate_num", info.fpsNum);
    lines.value("frame_rate_den", info.fpsDen);
    lines.value("video_codec", field(info.videoCodec));
    if (audioCount > 0) {
        const AVAudioInfo& audio = info.audio[0];
        lines.heading("Audio");
        lines.value("Codec", field(audio.codec));
        lines.value("Channel(s)", audio.channels);
        lines.value("Bit rate", audio.bitrate);
        lines.value("Sampling rate", audio.sampleRate);
        lines.value("audio_id", audio.id);
        lines.value("channels_desc", field(audio.channelLayout));
    }
    return lines.utf8();
}

bool scanFolder(QStringList& list, const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // The nested call appends to the same list. Its result is dropped, so a sub-folder that has
    // vanished meanwhile adds nothing and does not stop the scan.
    for (const QFileInfo& entry : FolderWalk::entries(folder)) {
        if (entry.isDir())
            scanFolder(list, entry.filePath());
        else
            list << entry.filePath();
    }
    return true;
}

QString reportPath(const QString& source, const QString& file, const QString& save)
{
    if (source.isEmpty() || file.isEmpty() || save.isEmpty())
        return QString();
    const QString root = QDir::cleanPath(source);
    const QString path = QDir::cleanPath(file);
    // With source /a/in, the file /a/in/x/m.mp4 gives x/m.mp4. The slash added to root for the
    // comparison keeps /a/in2/m.mp4 from passing as a file below /a/in.
    QString below;
    if (path == root)
        below = QFileInfo(path).fileName();
    else if (path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
        below = path.mid(root.length()).section(QLatin1Char('/'), 0, -1, QString::SectionSkipEmpty);
    if (below.isEmpty())
        return QString();
    // The folder the kernel reaches: "S/link/.." is above the link's target.
    const QString base = QDir::cleanPath(uxFileUtils::kernelPath(save));
    const QString report = QDir::cleanPath(base + QLatin1Char('/') + below + QLatin1String(".txt"));
    // Compared only after cleanPath has folded any ".." in the report path; the closing slash
    // keeps /out2 from counting as /out.
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return report.startsWith(prefix) ? report : QString();
}

bool write(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file that replaces the target in commit, so a short write
    // leaves the old content alone. The folder is not created here; open fails without it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace MediaInfoReport
