/*
 * Checks the wording given for sources that cannot be opened, first by opening a set of prepared
 * faults through the engine, then by handing error codes and addresses directly to ffx_error_text.
 */
#include "SourceFaults.h"
#include "TcProbe.h"
#include "TestEnv.h"
#include "ffxinput.h"
#include "udvd.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/error.h>
}

TEST(SourceErrors, ASourceThatCannotBeOpenedNamesItsReason)
{
    const QString dir = TestEnv::newDir("source-errors");
    const std::vector<SourceFaults::Fault> faults = SourceFaults::make(dir);
    // A named pipe opened would wait for a writer for ever.
    SourceFaults::PipeGuard guard(dir, 20000);
    for (const SourceFaults::Fault& f : faults) {
        SCOPED_TRACE(f.what);
        const std::string address = f.address.toStdString();
        // Disc addresses bring their own scheme, while the other faults are bare paths that need
        // "ufile:" in front. The expected message shows the address without that added prefix.
        const bool dvd = f.address.startsWith("udvd:");
        TcInputSource source;
        TcFileInfo info;
        std::string error;
        EXPECT_FALSE(TcProbe::Open(dvd ? address : "ufile:" + address, &source, &info, &error));
        EXPECT_EQ(error, "cannot open \"" + address + "\": " + f.reason.toStdString());
    }
}

TEST(SourceErrors, DiscReasonsNeedTheirAddress)
{
    struct Case
    {
        int err;
        const char* url;
        const char* text;
    };
    // The error code says only that a title or chapter is missing; the numbers come from the end
    // of the address, so "3:7" reads as chapter 7 of title 3. General codes need no address, and
    // it may be null.
    const Case cases[] = {
        {UDVD_ERROR_NO_TITLE, "udvd:/media/disc/12", "no title 12"},
        {UDVD_ERROR_NO_CHAPTER, "udvd:/media/disc/3:7", "no chapter 7 of title 3"},
        {AVERROR(ENOENT), "udvd:/media/disc/1", "No such file or directory"},
        {AVERROR(ENOENT), "file:/x.mp4", "No such file or directory"},
        {AVERROR_INVALIDDATA, nullptr, "Invalid data found when processing input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[128] = {};
        ffx_error_text(c.err, c.url, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    // Room for five characters and the terminator, so the text is cut to "no ch" and still ends
    // properly.
    char small[6] = {};
    ffx_error_text(UDVD_ERROR_NO_CHAPTER, "udvd:/d/3:7", small, sizeof small);
    EXPECT_STREQ(small, "no ch");
    char text[64] = {};
    ffx_error_text(UDVD_ERROR_NO_TITLE, "/not/an/address", text, sizeof text);
    EXPECT_STRNE(text, "") << "a code without its address still gives some text";
}
