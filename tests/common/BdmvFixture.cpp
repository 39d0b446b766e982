/*
 * Writes a tiny Blu-ray folder: one clip encoded by the ffmpeg program and copied under a second
 * name, with index, clip information and playlist files packed byte by byte. The order in make()
 * matters, because key frame times and packet numbers are read back from the finished stream and
 * then go into the clip information, while the first time also sets the playlists' start and end.
 * The packing helpers work from the inside out: a body is put together first, then prefixed with
 * its length, and the section addresses in the headers are summed from the sizes of the finished
 * parts.
 */
#include "BdmvFixture.h"

#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QVector>

namespace {

// An empty lang is what marks a stream as video, both in attributes() and when playlistFile()
// sorts its entries.
struct Stream
{
    quint16 pid;
    quint8 codingType;
    QByteArray lang; // three letters, or empty for video
};

// pts90 counts 90 kHz ticks; spn is the number of the 192-byte packet in the stream file where the
// picture starts.
struct KeyFrame
{
    qint64 pts90;
    quint32 spn;
};

// Keeps the low 16 bits only, high byte first: 0x1011 becomes 10 11.
QByteArray be16(quint32 v)
{
    QByteArray b(2, '\0');
    b[0] = char(v >> 8);
    b[1] = char(v);
    return b;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

// Each value is cut to its low byte, so a count passed here must stay below 256.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// The length leaves out its own four bytes: a body of 34 bytes gets the length 34 and takes 38
// bytes in the file.
QByteArray withLength32(const QByteArray& body)
{
    return be32(quint32(body.size())) + body;
}

// Both layouts fill five bytes after the length byte, so a result is six bytes long. The language
// is padded or cut to exactly three bytes; graphics streams (0x90, 0x91) have it right after the
// coding type, the others one byte later.
QByteArray attributes(const Stream& s)
{
    QByteArray a = bytes({s.codingType});
    if (s.codingType == 0x90 || s.codingType == 0x91)
        a += s.lang.leftJustified(3, '\0', true) + zeros(1);
    else if (s.lang.isEmpty())
        a += bytes({0x31}) + zeros(3);
    else
        a += bytes({0x31}) + s.lang.leftJustified(3, '\0', true);
    return bytes({a.size()}) + a;
}

// The fixed header is 40 bytes (8 + 4 + 4 + 24) and appInfo 38, so the address written for the
// index part is 78.
QByteArray indexFile()
{
    const QByteArray appInfo = withLength32(zeros(34));
    const QByteArray hdmvObject = bytes({0x40, 0, 0, 0}) + zeros(2) + be16(0) + zeros(4);
    QByteArray index =
        hdmvObject + hdmvObject + be16(1) + bytes({0x40, 0, 0, 0}) + zeros(2) + be16(0) + zeros(4);
    index = withLength32(index);
    return QByteArray("INDX0200") + be32(quint32(40 + appInfo.size())) + be32(0) + zeros(24) + appInfo +
           index;
}

// start45 and end45 are 45 kHz times, while the key frames come in 90 kHz ticks. The keys must be
// in stream order, as the map is written in the order given.
QByteArray clipInfoFile(quint32 packets, quint32 start45, quint32 end45, const QVector<Stream>& streams,
                        const QVector<KeyFrame>& keys)
{
    const QByteArray clip = withLength32(zeros(2) + bytes({1, 1}) + be32(0) + be32(48000000) + be32(packets) +
                                         zeros(128) + be16(0));
    const QByteArray sequence = withLength32(bytes({0, 1}) + be32(0) + bytes({1, 0}) + be16(0x1001) +
                                             be32(0) + be32(start45) + be32(end45));
    QByteArray programStreams;
    for (const Stream& s : streams)
        programStreams += be16(s.pid) + attributes(s);
    const QByteArray program = withLength32(bytes({0, 1}) + be32(0) + be16(0x100) +
                                            bytes({int(streams.size()), 0}) + programStreams);

    // Entry points of the video stream: one coarse entry per fine entry.
    const quint32 n = quint32(keys.size());
    // The map opens with the offset of its fine table: these four bytes plus eight for each coarse
    // entry.
    QByteArray map = be32(4 + 8 * n);
    // A time is split over both tables. For pts90 = 1000000 the coarse part is 1000000 >> 19 = 1
    // and the fine part 1000000 >> 9 = 1953, which stands for 999936, so times are exact to 512
    // ticks. The coarse entry also holds the index of its first fine entry, here simply i, and the
    // whole packet number, of which the fine entry has only the low 17 bits.
    for (quint32 i = 0; i < n; ++i)
        map += be32(i << 14 | quint32(keys[int(i)].pts90 >> 19 & 0x3fff)) + be32(keys[int(i)].spn);
    for (const KeyFrame& k : keys)
        map += be32(1u << 28 | quint32(k.pts90 >> 9 & 0x7ff) << 17 | (k.spn & 0x1ffff));
    // A 48-bit field, written as six bytes below: the coarse count starts at bit 18 and the fine
    // count takes the lowest 18 bits. Both are n.
    const quint64 entry = quint64(1) << 34 | quint64(n) << 18 | n;
    QByteArray entryBytes;
    for (int i = 5; i >= 0; --i)
        entryBytes.append(char(entry >> (8 * i)));
    // The 14 is the distance from the start of epMap to the map: 2 + 2 + 6 + 4 bytes stand before
    // it.
    const QByteArray epMap = bytes({0, 1}) + be16(0x1011) + entryBytes + be32(2 + 12) + map;
    const QByteArray cpi = withLength32(bytes({0, 1}) + epMap);
    const QByteArray marks = be32(0);

    // Each address adds the size of the section before it to a header of 40 bytes, so the sections
    // must be joined below in this same order.
    const quint32 seqAt = 40 + quint32(clip.size());
    const quint32 progAt = seqAt + quint32(sequence.size());
    const quint32 cpiAt = progAt + quint32(program.size());
    const quint32 markAt = cpiAt + quint32(cpi.size());
    return QByteArray("HDMV0200") + be32(seqAt) + be32(progAt) + be32(cpiAt) + be32(markAt) + be32(0) +
           zeros(12) + clip + sequence + program + cpi + marks;
}

// The clip names must have five characters, since the fields after them are found by position.
// Every item plays the same in45 to out45, which fits because the clips are copies of one stream.
QByteArray playlistFile(const QStringList& clips, quint32 in45, quint32 out45, const QVector<Stream>& streams,
                        bool stereo)
{
    QByteArray entries[3];
    int counts[3] = {0, 0, 0};
    for (const Stream& s : streams) {
        // Entries are gathered by kind, since the table gives the counts first and then the video,
        // audio and graphics entries in that order. The caller may list its streams in any order.
        const int kind = s.lang.isEmpty() ? 0 : (s.codingType == 0x90 ? 2 : 1);
        // The 9 is the length of what follows up to the attributes: one type byte, two of PID and
        // six zeros.
        entries[kind] += bytes({9, 1}) + be16(s.pid) + zeros(6) + attributes(s);
        ++counts[kind];
    }
    QByteArray stn = zeros(2) + bytes({counts[0], counts[1], counts[2], 0, 0, 0, 0, 0}) + zeros(4) +
                     entries[0] + entries[1] + entries[2];
    stn = be16(quint32(stn.size())) + stn;

    QByteArray items;
    QByteArray marks;
    for (int i = 0; i < clips.size(); ++i) {
        QByteArray item = clips[i].toLatin1() + "M2TS" + bytes({0, 0x01, 0}) + be32(in45) + be32(out45) +
                          zeros(8) + zeros(2) + be16(0) + stn;
        items += be16(quint32(item.size())) + item;
        // One mark per item, at the item's start; i ties it to its place in the list.
        marks += bytes({0, 1}) + be16(quint32(i)) + be32(in45) + be16(0xffff) + be32(0);
    }
    const QByteArray list = withLength32(zeros(2) + be16(quint32(clips.size())) + be16(0) + items);
    const QByteArray markList = withLength32(be16(quint32(clips.size())) + marks);
    const QByteArray appInfo = withLength32(bytes({0, 1}) + zeros(2) + zeros(8) + zeros(2));

    const quint32 listAt = 40 + quint32(appInfo.size());
    const quint32 markAt = listAt + quint32(list.size());
    // Without stereo the extension address stays 0 and nothing is appended.
    QByteArray extension;
    quint32 extAt = 0;
    if (stereo) {
        extAt = markAt + quint32(markList.size());
        const QByteArray body = zeros(4);
        // The 24 is where the body starts, counted from the length field that withLength32() adds:
        // 4 + 4 + 4 + 2 + 2 + 4 + 4.
        extension = be32(0) + zeros(3) + bytes({1}) + be16(2) + be16(2) + be32(24) +
                    be32(quint32(body.size())) + body;
        extension = withLength32(extension);
    }
    return QByteArray("MPLS0200") + be32(listAt) + be32(markAt) + be32(extAt) + zeros(20) + appInfo + list +
           markList + extension;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The fields of a line are "packet", time, byte position and flags. A position is divided down to
// its packet, so byte 1920 is packet 10. No usable line gives an empty list, which make() takes as
// a failure.
QVector<KeyFrame> keyFrames(const QString& m2ts)
{
    QString out;
    TestEnv::run(
        VC_FFPROBE_PROGRAM,
        {"-v", "error", "-select_streams", "v", "-show_entries", "packet=pts,pos,flags", "-of", "csv", m2ts},
        &out);
    QVector<KeyFrame> keys;
    for (const QString& line : out.split('\n')) {
        const QStringList f = line.split(',');
        if (f.size() > 3 && f[0] == "packet" && f[3].contains('K'))
            keys.append({f[1].toLongLong(), quint32(f[2].toLongLong() / 192)});
    }
    return keys;
}

} // namespace

namespace BdmvFixture {

// Stops at the first step that fails and leaves behind what it has written so far.
bool make(const QString& root, double clipSeconds)
{
    const QString bdmv = root + "/BDMV";
    for (const char* sub : {"/STREAM", "/CLIPINF", "/PLAYLIST"})
        if (!QDir().mkpath(bdmv + sub))
            return false;
    const QString first = bdmv + "/STREAM/00012.m2ts";
    const QString seconds = QString::number(clipSeconds, 'f', 3);
    // The stream ids must match the PIDs in the tables below. At two pictures a second, a group of
    // four puts a key frame at least every two seconds, so longer clips get several map entries.
    if (!MediaFixtures::ffmpeg({"-f",
                                "lavfi",
                                "-i",
                                "testsrc=size=32x32:rate=2:duration=" + seconds,
                                "-f",
                                "lavfi",
                                "-i",
                                "sine=duration=" + seconds,
                                "-c:v",
                                "mpeg2video",
                                "-g",
                                "4",
                                "-c:a",
                                "ac3",
                                "-b:a",
                                "64k",
                                "-streamid",
                                "0:0x1011",
                                "-streamid",
                                "1:0x1100",
                                "-mpegts_m2ts_mode",
                                "1",
                                "-f",
                                "mpegts",
                                first}))
        return false;
    // QFile::copy does not overwrite, so a root that already holds this file makes the call fail.
    if (!QFile::copy(first, bdmv + "/STREAM/00013.m2ts"))
        return false;

    const QVector<KeyFrame> keys = keyFrames(first);
    if (keys.isEmpty())
        return false;
    const quint32 packets = quint32(QFile(first).size() / 192);
    // A little before every stream's first packet: libbluray hides the packets
    // of a clip that come before its start.
    const quint32 in45 = quint32(qMax<qint64>(0, keys.first().pts90 - 45000) / 2);
    // With a first key frame at 126000 ticks, in45 is (126000 - 45000) / 2 = 40500, and a clip of
    // two seconds ends at 130500.
    const quint32 out45 = in45 + quint32(clipSeconds * 45000);

    // The stream file carries only 0x1011 and 0x1100; the other three exist in the tables alone.
    const QVector<Stream> clipStreams = {{0x1011, 0x02, ""},
                                         {0x1100, 0x81, "eng"},
                                         {0x1101, 0x86, "fra"},
                                         {0x1200, 0x90, "deu"},
                                         {0x1400, 0x91, "ita"}};
    const QByteArray clpi = clipInfoFile(packets, in45, out45, clipStreams, keys);
    const QVector<Stream> mainStreams = {
        {0x1011, 0x02, ""}, {0x1100, 0x81, "eng"}, {0x1101, 0x86, "fra"}, {0x1200, 0x90, "deu"}};
    // PID 0x1100 has another coding type and language here than in the clip information, so an
    // answer shows which table it was read from.
    const QVector<Stream> stereoStreams = {{0x1011, 0x02, ""}, {0x1100, 0x80, "jpn"}};

    return writeFile(bdmv + "/index.bdmv", indexFile()) && writeFile(bdmv + "/CLIPINF/00012.clpi", clpi) &&
           writeFile(bdmv + "/CLIPINF/00013.clpi", clpi) &&
           writeFile(bdmv + "/PLAYLIST/00800.mpls",
                     playlistFile({"00012", "00013"}, in45, out45, mainStreams, false)) &&
           writeFile(bdmv + "/PLAYLIST/00001.mpls",
                     playlistFile({"00013"}, in45, out45, stereoStreams, true)) &&
           writeFile(bdmv + "/PLAYLIST/00099.mpls", "MPLS0200 but nothing more") &&
           writeFile(bdmv + "/PLAYLIST/readme.txt", "not a playlist");
}

} // namespace BdmvFixture
