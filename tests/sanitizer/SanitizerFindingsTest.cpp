#include "DiscCheck.h"
#include "FfAddDVDProcessingDlg.h"
#include "SanitizerBuild.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

const struct
{
    const char* name;
    const char* report;
} kFaults[] = {
    {"undefined", "runtime error: signed integer overflow"},
    {"address", "ERROR: AddressSanitizer: heap-use-after-free"},
    {"leak", "ERROR: LeakSanitizer: detected memory leaks"},
};

// Without the test's own sanitizer settings: a program that another program
// starts (the disc reader, started by the converter) has only its own.
const QStringList kBareEnvironment = {"ASAN_OPTIONS=", "UBSAN_OPTIONS=", "LSAN_OPTIONS="};

// The fault the child test runs the disc reader with.
const char kReaderFault[] = "VC_TEST_READER_FAULT";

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
// ordinary answer there: a finding of the reader ends the converter too.
TEST(SanitizerFindings, AFindingOfTheDiscReaderEndsTheProgramThatRanIt)
{
    for (const auto& f : kFaults) {
        SCOPED_TRACE(f.name);
        QString log;
        int code = -1;
        EXPECT_NONFATAL_FAILURE(code = TestEnv::run(QCoreApplication::applicationFilePath(),
                                                    {"--gtest_filter=SanitizerFindingsChild.*"}, &log, 120000,
                                                    {QString(kReaderFault) + "=" + f.name}),
                                f.report);
        EXPECT_EQ(code, SanitizerBuild::kFindingExitCode) << log.toStdString();
        EXPECT_TRUE(log.contains("vc-discread ended on a sanitizer finding")) << log.toStdString();
    }
}

TEST(SanitizerFindingsChild, ReadsAFolderWithTheFaultyReader)
{
    const QByteArray fault = qgetenv(kReaderFault);
    if (fault.isEmpty())
        GTEST_SKIP() << "run by AFindingOfTheDiscReaderEndsTheProgramThatRanIt";
    qputenv("VC_SANITIZER_FAULT", fault);
    const QString root = TestEnv::newDir("no-disc") + "/";
    FfAddDVDProcessingDlg dialog;
    QString reason;
    const DiscCheck::Result result =
        DiscCheck::check(&dialog, {DiscCheck::DVD, 1, root, {root + "VIDEO_TS/VIDEO_TS.IFO"}}, &reason);
    qunsetenv("VC_SANITIZER_FAULT");
    FAIL() << "the program went on after its disc reader's finding, with the answer " << int(result) << " ("
           << reason.toStdString() << ")";
}
