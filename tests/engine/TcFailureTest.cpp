#include "TcFailure.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

struct FailureCase
{
    const char* what;
    std::vector<std::string> errors;
    int status;
    std::string reason;
};

const int kExitedWith1 = 1 << 8;
const char kOutput[] = "/home/u/Videos/out/a.mp4";

TEST(TranscoreFailure, OneLineReasonFromTheProgramsLastErrors)
{
    const std::vector<FailureCase> cases = {
        {"output folder not writable",
         {"/home/u/Videos/out/a.mp4: Permission denied"},
         kExitedWith1,
         "Permission denied"},
        {"disk full at the header",
         {"Could not write header for output file #0 (incorrect codec parameters ?): No space left on device",
          "Error initializing output stream 0:0 -- "},
         kExitedWith1,
         "No space left on device"},
        {"disk full at the end",
         {"Error writing trailer of /home/u/Videos/out/a.mp4: No space left on device",
          "Error closing file /home/u/Videos/out/a.mp4: No space left on device", "Conversion failed!"},
         kExitedWith1,
         "No space left on device"},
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
        {"killed", {}, SIGKILL, "the conversion program was ended: Killed"},
        {"nothing said", {}, kExitedWith1, "the conversion program ended with code 1"},
    };
    for (const FailureCase& c : cases)
        EXPECT_EQ(TcFailure::Reason(c.errors, kOutput, c.status), c.reason) << c.what;
}

TEST(TranscoreFailure, EndedEarlyTellsHowFarItGot)
{
    EXPECT_EQ(TcFailure::EndedEarly(1.04, 10.0), "ended early: 1.0 of 10.0 s");
}

} // namespace
