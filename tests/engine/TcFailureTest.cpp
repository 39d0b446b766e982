/*
 * Checks how a failed or shortened conversion is turned into one line for the user. Reason picks
 * the telling message from the program's last error lines and falls back on its exit status;
 * CameShort judges whether a run fell short, EndedEarly words that, and IsSourceCut recognises a
 * reader's report of a cut file. The tests are tables of fixed input and expected result, and no
 * program is run.
 */
#include "TcFailure.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

// The errors stand in the order in which the program printed them, and status is a raw wait
// status, not an exit code.
struct FailureCase
{
    const char* what;
    std::vector<std::string> errors;
    int status;
    std::string reason;
};

// A wait status keeps the exit code in its second byte, so code 1 is 256. A bare signal number,
// such as SIGKILL in the table, means the program was ended by that signal.
const int kExitedWith1 = 1 << 8;
// Reason compares paths in the messages with this one to tell a fault of the output from a fault
// of a source.
const char kOutput[] = "/home/u/Videos/out/a.mp4";

// A line that names the output, with or without "file:" before it, becomes "cannot write the
// output" with the full path in quotes. A line that names another path is taken as a source and
// keeps only the file name, so "/home/u/in/cut.mp4: ..." turns into "cut.mp4: ...". A bracketed
// context with its memory address is dropped.
TEST(TranscoreFailure, OneLineReasonFromTheProgramsLastErrors)
{
    // The last line is not simply taken: "Conversion failed!" gives way to the write error before
    // it. When a decoder cannot be opened, "Operation not permitted" or "Invalid data" after an
    // extradata complaint is told as damaged headers with the stream's number, but lack of memory
    // keeps its own reason. With no lines at all, the status has to supply the text.
    const std::vector<FailureCase> cases = {
        {"output folder not writable",
         {"/home/u/Videos/out/a.mp4: Permission denied"},
         kExitedWith1,
         "cannot write the output \"/home/u/Videos/out/a.mp4\": Permission denied"},
        {"the output as the program's address names it",
         {"file:/home/u/Videos/out/a.mp4: Permission denied"},
         kExitedWith1,
         "cannot write the output \"/home/u/Videos/out/a.mp4\": Permission denied"},
        {"disk full at the header",
         {"Could not write header for output file #0 (incorrect codec parameters ?): No space left on device",
          "Error initializing output stream 0:0 -- "},
         kExitedWith1,
         "cannot write the output \"/home/u/Videos/out/a.mp4\": No space left on device"},
        {"disk full at the end",
         {"Error writing trailer of /home/u/Videos/out/a.mp4: No space left on device",
          "Error closing file /home/u/Videos/out/a.mp4: No space left on device", "Conversion failed!"},
         kExitedWith1,
         "cannot write the output \"/home/u/Videos/out/a.mp4\": No space left on device"},
        {"disk full at the end, the output by its address",
         {"Error writing trailer of file:/home/u/Videos/out/a.mp4: No space left on device",
          "Conversion failed!"},
         kExitedWith1,
         "cannot write the output \"/home/u/Videos/out/a.mp4\": No space left on device"},
        {"disk full while writing a frame",
         {"av_interleaved_write_frame(): No space left on device", "Conversion failed!"},
         kExitedWith1,
         "cannot write the output \"/home/u/Videos/out/a.mp4\": No space left on device"},
        {"a source by its address",
         {"file:/home/u/in/cut.mp4: Invalid data found when processing input"},
         kExitedWith1,
         "cut.mp4: Invalid data found when processing input"},
        {"a spoiled source is named",
         {"[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55d1c0] moov atom not found",
          "/home/u/in/cut.mp4: Invalid data found when processing input"},
         kExitedWith1,
         "cut.mp4: Invalid data found when processing input"},
        {"the reader's own complaint without its context",
         {"[matroska,webm @ 0x562a91] File ended prematurely",
          "Cannot determine format of input stream 0:0 after EOF", "Error marking filters as finished"},
         kExitedWith1,
         "File ended prematurely"},
        {"an encoder that is missing",
         {"Unknown encoder 'libfoo'"},
         kExitedWith1,
         "Unknown encoder 'libfoo'"},
        {"damaged Theora headers",
         {"[theora @ 0x55c278] Corrupt extradata", "[theora @ 0x55c279] Corrupt extradata",
          "Error while opening decoder for input stream #0:0 : Operation not permitted"},
         kExitedWith1,
         "the source's stream headers are damaged: stream 0:0 cannot be decoded"},
        {"damaged Vorbis headers",
         {"[vorbis @ 0x5629cd] Extradata missing.",
          "Error while opening decoder for input stream #1:1 : Invalid data found when processing input",
          "Conversion failed!"},
         kExitedWith1,
         "the source's stream headers are damaged: stream 1:1 cannot be decoded"},
        {"a decoder short of memory says so",
         {"Error while opening decoder for input stream #0:0 : Cannot allocate memory"},
         kExitedWith1,
         "Cannot allocate memory"},
        {"killed", {}, SIGKILL, "the conversion program was ended: Killed"},
        {"nothing said", {}, kExitedWith1, "the conversion program ended with code 1"},
    };
    for (const FailureCase& c : cases)
        EXPECT_EQ(TcFailure::Reason(c.errors, kOutput, c.status), c.reason) << c.what;
}

TEST(TranscoreFailure, EndedEarlyTellsHowFarItGot)
{
    // A stated length gives "so much of so much"; zero stands for an unknown length, so the second
    // line names only the place where the source stops.
    EXPECT_EQ(TcFailure::EndedEarly(1.04, 10.0), "ended early: 1.0 of 10.0 s");
    EXPECT_EQ(TcFailure::EndedEarly(27.93, 0), "ended early: the source is cut at 27.9 s");
}

// A reader that finds its source cut where a trim begins after the cut: the
// expected length is a few hundredths, what came through more or nothing.
// Where a source stops is never told later than it is: rounded down to a
// tenth, or in hundredths where the loss lies within the tenth the stated
// length shows.
TEST(TranscoreFailure, AnEndedEarlyReasonStatesNoLengthOfNothingNorAStopPastTheSources)
{
    // 9.95 is rounded down to 9.9, since 10.0 of 10.0 would hide the loss. For 10.01 of 10.03
    // tenths would read 10.0 of 10.0, so hundredths are shown. Rounding down must still forgive
    // floating-point noise: 2.9999999 has to read 3.0, not 2.9. A stop that would show as 0.0 gets
    // the other wording, and an expected length smaller than what was reached is left out.
    const struct
    {
        double seconds, expected;
        const char* reason;
    } cases[] = {
        {5.2, 0.028, "ended early: the source is cut at 5.2 s"},
        {5.2, 5.23, "ended early: the source is cut at 5.2 s"},
        {0.0, 0.028, "the source is cut before the part converted"},
        {0.02, 0, "the source is cut before the part converted"},
        {0.0, 10.0, "the source is cut before the part converted"},
        {9.95, 10.03, "ended early: 9.9 of 10.0 s"},
        {10.01, 10.03, "ended early: 10.01 of 10.03 s"},
        {5.86, 6.04, "ended early: 5.8 of 6.0 s"},
        {5.86, 0, "ended early: the source is cut at 5.8 s"},
        {2.9999999, 0, "ended early: the source is cut at 3.0 s"},
        {3.0, 3.0, "ended early: the source is cut at 3.0 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcFailure::EndedEarly(c.seconds, c.expected), c.reason)
            << c.seconds << " of " << c.expected;
}

TEST(TranscoreFailure, ARunEndsEarlyWhenItFallsShortOfTheStatedLength)
{
    // A share of the length cannot decide this: 1.5 of 2.0 s lacks a quarter and passes, because
    // one frame at 2 fps lasts half a second, while 596.4 of 600 s lacks only 0.6 % and counts as
    // short. The allowance has to cover a last frame and small errors in the stated length, such
    // as one second in two hours, yet catch 3.6 s missing from ten minutes.
    const struct
    {
        const char* what;
        double reached, expected;
        // False as well when more came through than was stated, and when the stated length is
        // zero, as there is nothing to fall short of.
        bool shortOf;
    } cases[] = {
        {"a 2 s clip cut in half", 1.0, 2.0, true},
        {"a 2 s clip that lost a third", 1.4, 2.0, true},
        {"the last frame of a 5 fps picture", 2.04, 2.2, false},
        {"the last frame of a 2 fps picture", 1.5, 2.0, false},
        {"an MKV cut to 93 %", 27.9, 30.0, true},
        {"an MP3 cut to 92 %", 55.2, 60.0, true},
        {"a film that lost two minutes", 7080, 7200, true},
        {"a film whose last minute is a second short", 7199, 7200, false},
        {"a 10-minute MP3 cut by 0.6 %", 596.4, 600, true},
        {"a 10-minute file that lost 6 s", 594, 600, true},
        {"a two-hour film that lost a minute", 7140, 7200, true},
        {"a two-hour film that lost 72 s", 7128, 7200, true},
        {"a good 10-minute file, as far off as any measured", 599.866, 600, false},
        {"a good two-hour film, its last frames at 2 fps", 7199, 7200, false},
        {"longer than stated", 2.3, 2.0, false},
        {"no stated length", 1.0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcFailure::CameShort(c.reached, c.expected), c.shortOf) << c.what;
}

TEST(TranscoreFailure, AReaderThatFindsItsFileCutSaysSo)
{
    // The wording alone is not enough: "File ended prematurely" counts only behind a reader's
    // bracketed context, and a path that happens to end in "partial file" must not match. Messages
    // about damaged or incomplete frames stay false, since they speak of bad data and not of a
    // file that stops too soon.
    const struct
    {
        const char* line;
        bool cut;
    } cases[] = {
        {"[matroska,webm @ 0x562a91] File ended prematurely", true},
        {"[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5627c1843080] stream 1, offset 0x334c7: partial file", true},
        {"[mp3float @ 0x55f866d7ff00] invalid new backstep -1", false},
        {"Error while decoding stream #0:0: Invalid data found when processing input", false},
        {"[ac3 @ 0x5590cf978cc0] incomplete frame", false},
        {"File ended prematurely", false},
        {"/home/u/in/partial file", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcFailure::IsSourceCut(c.line), c.cut) << c.line;
}

} // namespace
