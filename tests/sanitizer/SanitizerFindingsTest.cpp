#include "BdmvFixture.h"
#include "DiscCheck.h"
#include "DvdFixture.h"
#include "FfAddDVDProcessingDlg.h"
#include "SanitizerBuild.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <libbluray/bluray.h>
#include <libcue.h>
#include <vector>

namespace {

struct Fault
{
    const char* name;
    const char* report;
};
const Fault kFaults[] = {
    {"undefined", "runtime error: signed integer overflow"},
    {"address", "ERROR: AddressSanitizer: heap-use-after-free"},
    {"leak", "ERROR: LeakSanitizer: detected memory leaks"},
};

// Without the test's own sanitizer settings: a program that another program
// starts (the disc reader, started by the converter) has only its own.
const QStringList kBareEnvironment = {"ASAN_OPTIONS=", "UBSAN_OPTIONS=", "LSAN_OPTIONS="};

// The fault the child test runs the disc reader with.
const char kReaderFault[] = "VC_TEST_READER_FAULT";

// The library whose handle the child test loses, or "screen": an object of
// ours that only a connection to the offscreen screen holds.
const char kLostHandle[] = "VC_TEST_LOST_HANDLE";

// The program alone in a folder: it finds no library beside it and ends.
QString loneLauncher()
{
    const QString path = TestEnv::newDir("lone-launcher") + "/videoconverter";
    EXPECT_TRUE(QFile::copy(VC_LAUNCHER, path));
    return path;
}

} // namespace

TEST(SanitizerFindings, EachProgramEndsOnAFindingWithItsOwnCodeAndFailsTheTestThatRanItWithTheReport)
{
    const struct
    {
        const char* name;
        QString program;
        QStringList arguments;
        int usualCode;
    } programs[] = {
        {"vc-convert", VC_CONVERT_TOOL, {}, 2},      {"vc-probe", VC_PROBE, {}, 2},
        {"vc-discread", VC_DISC_READ, {}, 2},        {"vc-movenc", VC_MOVENC, {"not_a_codec"}, 0},
        {"videoconverter", loneLauncher(), {}, 255},
    };
    for (const auto& p : programs) {
        QString usual;
        EXPECT_EQ(TestEnv::run(p.program, p.arguments, &usual, 120000, kBareEnvironment), p.usualCode)
            << p.name << ":\n"
            << usual.toStdString();
        for (const auto& f : kFaults) {
            SCOPED_TRACE(std::string(p.name) + " with the fault " + f.name);
            QString output;
            int code = -1;
            const QStringList environment =
                kBareEnvironment + QStringList{QString("VC_SANITIZER_FAULT=") + f.name};
            EXPECT_NONFATAL_FAILURE(code = TestEnv::run(p.program, p.arguments, &output, 120000, environment),
                                    f.report);
            EXPECT_EQ(code, SanitizerBuild::kFindingExitCode) << output.toStdString();
        }
    }
}

// The converter runs the disc reader itself, and a refused disc is an
// ordinary answer there: a finding of the reader ends the converter too,
// also one of ours inside a disc library's call (a buffer shorter than the
// read asked of libdvdread), which once passed for a damaged disc.
// The child ends at once, without removing its files: they go to a folder of
// this test.
TEST(SanitizerFindings, AFindingOfTheDiscReaderEndsTheProgramThatRanIt)
{
    std::vector<Fault> faults(std::begin(kFaults), std::end(kFaults));
    faults.push_back({"reader-buffer", "ERROR: AddressSanitizer: heap-buffer-overflow"});
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        const QString childTemp = TestEnv::newDir("child-temp");
        QString log;
        int code = -1;
        EXPECT_NONFATAL_FAILURE(
            code = TestEnv::run(QCoreApplication::applicationFilePath(),
                                {"--gtest_filter=SanitizerFindingsChild.*"}, &log, 120000,
                                {QString(kReaderFault) + "=" + f.name, "TMPDIR=" + childTemp}),
            f.report);
        EXPECT_EQ(code, SanitizerBuild::kFindingExitCode) << log.toStdString();
        EXPECT_TRUE(log.contains("vc-discread ended on a sanitizer finding")) << log.toStdString();

        const QRegularExpressionMatch childRun = QRegularExpression("child run folder: (\\S+)").match(log);
        ASSERT_TRUE(childRun.hasMatch()) << log.toStdString();
        QDir(childTemp).removeRecursively();
        EXPECT_FALSE(QFileInfo::exists(childRun.captured(1)))
            << "the child left " << childRun.captured(1).toStdString();
    }
}

TEST(SanitizerFindingsChild, ReadsAFolderWithTheFaultyReader)
{
    const QByteArray fault = qgetenv(kReaderFault);
    if (fault.isEmpty())
        GTEST_SKIP() << "run by AFindingOfTheDiscReaderEndsTheProgramThatRanIt";
    std::printf("child run folder: %s\n", qPrintable(TestEnv::runDir()));
    std::fflush(stdout);
    const QString root = DvdFixture::folder() + "/";
    ASSERT_NE(root, "/");
    qputenv("VC_SANITIZER_FAULT", fault);
    FfAddDVDProcessingDlg dialog;
    QString reason;
    const DiscCheck::Result result =
        DiscCheck::check(&dialog, {DiscCheck::DVD, 1, root, {root + "VIDEO_TS/VIDEO_TS.IFO"}}, &reason);
    qunsetenv("VC_SANITIZER_FAULT");
    FAIL() << "the program went on after its disc reader's finding, with the answer " << int(result) << " ("
           << reason.toStdString() << ")";
}

// A disc library's own crash (a damaged disc) stays what the reader's caller
// knows it by, a signal, and no finding.
TEST(SanitizerFindings, ADiscLibrarysOwnCrashEndsTheReaderWithASignal)
{
    const QString root = DvdFixture::folder() + "/";
    ASSERT_NE(root, "/");
    QString output;
    const int code =
        TestEnv::run(VC_DISC_READ, {"dvd", "1", root, root + "VIDEO_TS/VIDEO_TS.IFO"}, &output, 120000,
                     kBareEnvironment + QStringList{"VC_SANITIZER_FAULT=disc-library-crash"});
    EXPECT_EQ(code, -1) << output.toStdString();
    EXPECT_TRUE(output.contains("ERROR: AddressSanitizer: SEGV")) << output.toStdString();
}

namespace {

// Runs the child test that loses what `what` names; the leak reaches this test.
void expectTheChildsLossReported(const QString& what)
{
    QString log;
    int code = -1;
    EXPECT_NONFATAL_FAILURE(
        code = TestEnv::run(QCoreApplication::applicationFilePath(),
                            {"--gtest_filter=SanitizerFindingsChild.*"}, &log, 120000,
                            {QString(kLostHandle) + "=" + what, "TMPDIR=" + TestEnv::newDir("child-temp")}),
        "ERROR: LeakSanitizer: detected memory leaks");
    EXPECT_EQ(code, SanitizerBuild::kFindingExitCode) << log.toStdString();
    EXPECT_TRUE(log.contains("the handle is lost")) << log.toStdString();
}

} // namespace

// The leaks named in cmake/lsan.supp are the libraries' own: a CUE sheet or a
// Blu-ray disc that the caller opens and never frees is a finding.
TEST(SanitizerFindings, AHandleOfTheSheetOrDiscLibraryNeverFreedIsALeak)
{
    for (const char* library : {"libcue", "libbluray"}) {
        SCOPED_TRACE(library);
        expectTheChildsLossReported(library);
    }
}

// Qt's own offscreen screen is never freed, and what it alone holds passed
// with it: an object of ours connected to the screen's signal and lost.
TEST(SanitizerFindings, AnObjectOnlyTheOffscreenScreenHoldsIsALeak)
{
    expectTheChildsLossReported("screen");
}

TEST(SanitizerFindingsChild, LosesAHandleOfTheLibrary)
{
    const QByteArray library = qgetenv(kLostHandle);
    if (library.isEmpty())
        GTEST_SKIP() << "run by AHandleOfTheSheetOrDiscLibraryNeverFreedIsALeak";
    static void* volatile lost = nullptr;
    if (library == "libcue") {
        lost = cue_parse_string("FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    } else if (library == "screen") {
        ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
        auto* object = new QObject;
        QObject::connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, object, [] {});
        lost = object;
    } else {
        const QString disc = TestEnv::newDir("lost-disc");
        ASSERT_TRUE(BdmvFixture::make(disc, 1.0));
        lost = bd_open(QFile::encodeName(disc).constData(), nullptr);
    }
    ASSERT_NE(lost, nullptr);
    lost = nullptr;
    std::printf("the handle is lost\n");
    std::fflush(stdout);
}
