/*
 * Checks how QFFCUEInfoWrapper turns a CUE sheet into per-track file names, start times, lengths
 * and text fields. Most tests build a wrapper from a path and query it by zero-based track index;
 * a sheet that cannot be read shows as zero tracks and neutral answers, with the reason in
 * errorString(). The static impossibleTime() and trackTimes() are fed raw text and index lists, so
 * the time rules can be checked without a sheet on disk. The last test parses from several threads
 * at once.
 */
#include "QFFCUEInfoWrapper.h"
#include "TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QString sheet(const char* name)
{
    return QString(VC_SOURCE_DIR) + "/tests/bridge/data/cue/" + name;
}

// Both strings hold UTF-8 and go through QString::fromUtf8 before they are compared; start and
// length are in seconds.
struct TrackExpect
{
    const char* file;
    int start;
    double length;
    const char* title;
};

struct SheetCase
{
    const char* sheet;
    std::vector<TrackExpect> tracks;
};

using Times = QVector<QFFCUEInfoWrapper::TrackTimes>;

} // namespace

// Starts are each track's INDEX 01 (a pregap belongs to the track before);
// lengths are the distance to the next track of the same file, or, for a
// track ending a file it shares, its own start (the media list subtracts that
// from the file's duration).
TEST(CueInfo, ReadsTracksOfCommittedSheets)
{
    // In flac_album.cue the second track starts at 190.53 s, reported as 190, and runs 420 -
    // 190.53 = 229.47 s, reported as 229. Start and length are cut separately, so 190 + 229 is one
    // short of the next start. A track alone in its file gets length 0, even the third file's,
    // which starts at 2.
    const std::vector<SheetCase> cases = {
        {"three_tracks.cue",
         {{"album.flac", 0, 180, "Opening"},
          {"album.flac", 180, 270, "Middle"},
          {"album.flac", 450, 450, "Closing"}}},
        // Lengths are whole seconds, cut down: 190.53 s and 229.47 s.
        {"flac_album.cue",
         {{"Symphony.flac", 0, 190, "Allegro"},
          {"Symphony.flac", 190, 229, "Adagio"},
          {"Symphony.flac", 420, 420, "Finale"}}},
        {"bom_crlf.cue", // as Windows tools write them
         {{"Symphony.flac", 0, 190, "Allegro"},
          {"Symphony.flac", 190, 229, "Adagio"},
          {"Symphony.flac", 420, 420, "Finale"}}},
        // Pregaps of 2 s and 0.13 s; an INDEX 02 changes nothing.
        {"pregaps.cue",
         {{"album.wav", 0, 180, "First"},
          {"album.wav", 180, 10, "Second"},
          {"album.wav", 190, 190, "Third"}}},
        // The third file opens with its track's 2 s pregap, which is skipped.
        {"one_file_per_track.cue",
         {{"01 - First.wav", 0, 0, "First"},
          {"02 - Second.wav", 0, 0, "Second"},
          {"03 - Third.wav", 2, 0, "Third"}}},
        {"frames.cue",
         {{"frames.wav", 0, 1, ""},
          {"frames.wav", 2, 2, ""},
          {"more.wav", 1, 4, ""},
          {"more.wav", 5, 5, ""}}},
        {"non_ascii.cue",
         {{"café déjà vu.flac", 0, 120, "Über den Wolken"}, {"café déjà vu.flac", 120, 120, "Москва"}}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.sheet);
        QFFCUEInfoWrapper cue(sheet(c.sheet));
        // The loop below runs up to getTrackNumber(), so a wrong count has to end the test before
        // c.tracks is read past its end.
        ASSERT_EQ(cue.getTrackNumber(), int(c.tracks.size()));
        for (int i = 0; i < cue.getTrackNumber(); ++i) {
            SCOPED_TRACE(i);
            const TrackExpect& t = c.tracks[size_t(i)];
            EXPECT_EQ(cue.getTrackFileName(i), QString::fromUtf8(t.file));
            EXPECT_EQ(cue.getTrackStart(i), t.start);
            EXPECT_EQ(cue.getTrackLength(i), t.length);
            EXPECT_EQ(cue.getTrackLastLength(i), t.length);
            EXPECT_EQ(cue.getTitlePerformer(i, 0), QString::fromUtf8(t.title));
        }
    }
}

// Field 0 is the title and 1 the performer. A blank field reads as an empty string and does not
// borrow its neighbour's value: the first track of empty_title.cue has no title, yet fields 1 and
// 2 still give their own text.
TEST(CueInfo, ReadsCdTextFieldsWithoutFallingThrough)
{
    QFFCUEInfoWrapper band(sheet("three_tracks.cue"));
    EXPECT_EQ(band.getTitlePerformer(1, 0), "Middle");
    EXPECT_EQ(band.getTitlePerformer(1, 1), "Guest Singer");
    EXPECT_EQ(band.getTitlePerformer(1, 2), "");

    QFFCUEInfoWrapper empty(sheet("empty_title.cue"));
    ASSERT_EQ(empty.getTrackNumber(), 2);
    EXPECT_EQ(empty.getTitlePerformer(0, 0), "");
    EXPECT_EQ(empty.getTitlePerformer(0, 1), "Somebody");
    EXPECT_EQ(empty.getTitlePerformer(0, 2), "Writer");
    EXPECT_EQ(empty.getTitlePerformer(1, 0), "");
    EXPECT_EQ(empty.getTitlePerformer(1, 1), "Nobody");

    QFFCUEInfoWrapper utf8(sheet("non_ascii.cue"));
    EXPECT_EQ(utf8.getTitlePerformer(0, 1), QString::fromUtf8("小林"));
}

TEST(CueInfo, BadSheetsAndIndexesGiveNothing)
{
    const QString garbage = TestEnv::newDir("cue") + "/garbage.cue";
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The 300 zero bytes reach the file because write() goes by the array's size, not by a
    // terminator. The track number has twenty digits, more than a 64-bit integer holds.
    f.write(QByteArray(300, '\0') + "\xff\xfe TRACK 99999999999999999999 AUDIO\n");
    f.close();

    for (const QString& path : {QString(), TestEnv::runDir() + "/missing.cue", sheet("syntax_error.cue"),
                                TestEnv::runDir(), garbage}) {
        SCOPED_TRACE(path.toStdString());
        QFFCUEInfoWrapper cue(path);
        EXPECT_EQ(cue.getTrackNumber(), 0);
        EXPECT_EQ(cue.getTrackFileName(0), "");
        EXPECT_EQ(cue.getTrackStart(0), 0);
        EXPECT_EQ(cue.getTrackLength(0), 0.0);
        EXPECT_EQ(cue.getTrackLastLength(0), 0.0);
        EXPECT_EQ(cue.getTitlePerformer(0, 0), "");
    }

    QFFCUEInfoWrapper cue(sheet("three_tracks.cue"));
    // The sheet has tracks 0 to 2, so 3 is the first index past the end.
    for (int i : {-1, 3, 1000}) {
        EXPECT_EQ(cue.getTrackFileName(i), "");
        EXPECT_EQ(cue.getTrackStart(i), 0);
        EXPECT_EQ(cue.getTrackLength(i), 0.0);
        EXPECT_EQ(cue.getTrackLastLength(i), 0.0);
        EXPECT_EQ(cue.getTitlePerformer(i, 0), "");
    }
    for (int field : {-1, 16, 100})
        EXPECT_EQ(cue.getTitlePerformer(0, field), "");
}

TEST(CueInfo, RefusesSheetsWithImpossibleTimes)
{
    // One impossible time rejects the whole sheet, not just the track it belongs to.
    QFFCUEInfoWrapper bad(sheet("impossible_time.cue"));
    EXPECT_EQ(bad.getTrackNumber(), 0);
    EXPECT_EQ(bad.getTrackStart(1), 0);
    EXPECT_TRUE(bad.errorString().endsWith("impossible_time.cue: line 8: impossible time 99:99:99 "
                                           "(seconds run to 59, frames to 74)"))
        << bad.errorString().toStdString();

    QFFCUEInfoWrapper good(sheet("frames.cue"));
    EXPECT_EQ(good.getTrackNumber(), 4);
    EXPECT_EQ(good.errorString(), "");
    QFFCUEInfoWrapper missing(TestEnv::runDir() + "/missing.cue");
    EXPECT_TRUE(missing.errorString().startsWith("cannot open ")) << missing.errorString().toStdString();
    QFFCUEInfoWrapper syntax(sheet("syntax_error.cue"));
    EXPECT_TRUE(syntax.errorString().endsWith("syntax_error.cue: not a CUE sheet"))
        << syntax.errorString().toStdString();

    struct Case
    {
        const char* line;
        bool possible;
    };
    // 79:59:74 has the highest seconds and frames allowed. One-digit parts, lower case, a tab and
    // a trailing carriage return pass, but 00:001:00 fails for its three-digit seconds although
    // the value is 1. PREGAP and POSTGAP times are checked too, while times inside a quoted title
    // or a REM line are ignored.
    const Case cases[] = {
        {"    INDEX 01 00:00:00", true},
        {"    INDEX 01 79:59:74", true},
        {"    INDEX 01 120:00:00", true}, // long files run past a disc's 80 minutes
        {"\tindex 00 3:2:1\r", true},
        {"    INDEX 01 99:99:99", false},
        {"    INDEX 01 00:60:00", false},
        {"    INDEX 01 00:00:75", false},
        {"    INDEX 01 00:001:00", false},
        {"    INDEX 01 99999999:00:00", false}, // more frames than a track can count
        {"    PREGAP 00:02:75", false},
        {"    POSTGAP 00:61:00", false},
        {"    TITLE \"INDEX 01 99:99:99\"", true},
        {"REM INDEX 01 99:99:99", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QByteArray text = QByteArray("FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n") + c.line + "\n";
        const QString reason = QFFCUEInfoWrapper::impossibleTime(text);
        EXPECT_EQ(reason.isEmpty(), c.possible) << reason.toStdString();
        if (!c.possible) {
            EXPECT_TRUE(reason.startsWith("line 3: impossible time ")) << reason.toStdString();
        }
    }
}

TEST(CueInfo, TrackTimesFollowTheIndexRule)
{
    struct Case
    {
        const char* name;
        // An entry holds the track's start in frames, 75 to a second, and whether the track opens
        // a new file; -1 marks a track without an index.
        QVector<QFFCUEInfoWrapper::TrackIndex> tracks;
        Times expected;
    };
    // In "one file" the middle length is 33750 - 13500 = 20250 frames. In "out of order" 300 - 900
    // would be -600 and becomes 0. The -1 entry counts as position 0, so the track before it gets
    // 0 - 0 = 0 and its own length is 600 - 0 = 600.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"single track", {{75, true}}, {{75, 0}}},
        {"one file",
         {{0, true}, {13500, false}, {33750, false}},
         {{0, 13500}, {13500, 20250}, {33750, 33750}}},
        {"file per track", {{0, true}, {150, true}}, {{0, 0}, {150, 0}}},
        {"second file",
         {{0, true}, {100, false}, {20, true}, {80, false}},
         {{0, 100}, {100, 100}, {20, 60}, {80, 80}}},
        {"out of order never negative", {{900, true}, {300, false}}, {{900, 0}, {300, 300}}},
        {"track without index", {{0, true}, {-1, false}, {600, false}}, {{0, 0}, {0, 600}, {600, 600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFFCUEInfoWrapper::trackTimes(c.tracks), c.expected);
    }
}

TEST(CueInfo, ParsesSheetsFromSeveralThreads)
{
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&good] {
            for (int i = 0; i < 25; ++i) {
                // Two sheets alternate, so parser state leaking between threads would show as a
                // wrong count or start. Four threads of 25 rounds make the 100 expected below.
                QFFCUEInfoWrapper cue(sheet(i % 2 ? "three_tracks.cue" : "pregaps.cue"));
                if (cue.getTrackNumber() == 3 && cue.getTrackStart(2) == (i % 2 ? 450 : 190))
                    ++good;
            }
        });
    // Joining has to come before good is read, and destroying a std::thread that is still joinable
    // would terminate the program.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(good, 100);
}
