/*
 * Checks the decisions behind the main window as plain functions, without building a window: which
 * controls a product shows, which profile it starts with, when the profile controls are enabled,
 * and what is said or estimated before a conversion starts. Most tests walk a table whose rows
 * hold the inputs and the expected result, and print the row's values or label on failure. The
 * control tests share kind(), which builds a product, and kDecided, the names tried against every
 * product in the table.
 */
#include "MainWindowRules.h"
#include "ConvertStartRules.h"

#include <QStringList>
#include <gtest/gtest.h>

using MainWindowRules::ProductKind;

namespace {

// Inputs add up in a fixed order: 0 is none, 1 is video, 2 adds DVD and 3 adds BD. A product with
// DVD alone cannot be built this way, so the disc test sets the flags itself.
ProductKind kind(bool corvane, bool audioOnly, bool noEdit, int inputs)
{
    ProductKind k;
    k.corvane = corvane;
    k.audioOnly = audioOnly;
    k.noEdit = noEdit;
    k.videoInput = inputs >= 1;
    k.dvdInput = inputs >= 2;
    k.bdInput = inputs >= 3;
    return k;
}

// A name listed here must be hidden for each product whose case does not show it. Some, such as
// btnPreferences, btnCUDAFlag and menuEdit, are in no case's list and so must be hidden for all of
// them.
const QStringList kDecided = {
    "btnLoadDisc",        "btnAddVideo",         "btnTrim",          "btn3DEdit",        "btnEdit",
    "btnAudioEdit",       "btnEffect",           "btnTrim2",         "btnCrop",          "btnPreferences",
    "btnCUDAFlag",        "btnATIFlag",          "actionTrim",       "actionAudio",      "actionEffect",
    "action3D",           "actionCrop",          "actionWatermark",  "actionMoveTop",    "actionMoveUp",
    "actionMoveDown",     "actionMoveBottom",    "actionOptions",    "actionAddVideo",   "actionAddFolder",
    "actionLoadBDFolder", "actionLoadDVDFolder", "actionLoadDVDIFO", "menuClip",         "menuEdit",
    "btnConvert",         "actionRename",        "actionRemove",     "actionProperties", "actionTrim2"};

} // namespace

TEST(MainWindowRules, ProductParametersDecideWhichControlsShow)
{
    struct Case
    {
        const char* what;
        ProductKind kind;
        QStringList shown;
    };
    const QStringList always = {"btnConvert", "actionRename", "actionRemove", "actionProperties",
                                "actionTrim2"};
    // Complete only for products with all three inputs; the cases with one input spell out the
    // video entries instead.
    const QStringList inputs = {"btnLoadDisc",     "btnAddVideo",        "actionAddVideo",
                                "actionAddFolder", "actionLoadBDFolder", "actionLoadDVDFolder",
                                "actionLoadDVDIFO"};
    // Expected for the basic products only, with or without editing.
    const QStringList moves = {"actionMoveTop", "actionMoveUp", "actionMoveDown", "actionMoveBottom"};
    // Neighbouring rows differ in few flags, so a failure points at one rule. The two basic
    // products with one input, for example, differ only in audioOnly, and the audio-only one loses
    // just btnCrop.
    const Case cases[] = {
        {"advanced", kind(true, false, false, 3),
         always + inputs +
             QStringList{"btnTrim", "btn3DEdit", "btnEdit", "actionTrim", "actionAudio", "actionEffect",
                         "action3D", "actionCrop", "actionWatermark"}},
        {"advanced audio-only", kind(true, true, false, 3),
         always + inputs + QStringList{"btnTrim", "btnAudioEdit", "actionTrim", "actionAudio"}},
        {"basic with three inputs", kind(false, false, false, 3),
         always + inputs + moves + QStringList{"btnEdit", "menuClip"}},
        {"basic with one input", kind(false, false, false, 1),
         always + moves +
             QStringList{"btnAddVideo", "actionAddVideo", "actionAddFolder", "btnEffect", "btnTrim2",
                         "btnCrop", "menuClip"}},
        {"basic audio-only with one input", kind(false, true, false, 1),
         always + moves +
             QStringList{"btnAddVideo", "actionAddVideo", "actionAddFolder", "btnEffect", "btnTrim2",
                         "menuClip"}},
        {"advanced without editing", kind(true, false, true, 3), always + inputs},
        {"basic without editing or inputs", kind(false, false, true, 0), always + moves},
    };
    for (const Case& c : cases) {
        for (const QString& name : kDecided) {
            // Compares both ways: a control missing from the product fails, and so does one that
            // shows without being listed.
            EXPECT_EQ(MainWindowRules::isControlHidden(name, c.kind), !c.shown.contains(name))
                << c.what << ": " << name.toStdString();
        }
    }
}

// Either disc input is enough for btnLoadDisc, while the folder and IFO actions need their own
// kind of disc.
TEST(MainWindowRules, DiscControlsFollowTheirOwnInputs)
{
    ProductKind dvdOnly;
    dvdOnly.dvdInput = true;
    EXPECT_FALSE(MainWindowRules::isControlHidden("btnLoadDisc", dvdOnly));
    EXPECT_FALSE(MainWindowRules::isControlHidden("actionLoadDVDIFO", dvdOnly));
    EXPECT_TRUE(MainWindowRules::isControlHidden("actionLoadBDFolder", dvdOnly));
    EXPECT_TRUE(MainWindowRules::isControlHidden("btnAddVideo", dvdOnly));
    ProductKind bdOnly;
    bdOnly.bdInput = true;
    EXPECT_FALSE(MainWindowRules::isControlHidden("btnLoadDisc", bdOnly));
    EXPECT_FALSE(MainWindowRules::isControlHidden("actionLoadBDFolder", bdOnly));
    EXPECT_TRUE(MainWindowRules::isControlHidden("actionLoadDVDFolder", bdOnly));
}

TEST(MainWindowRules, StartProfileIsTheRememberedOneOnlyWhenItCanBe)
{
    struct Case
    {
        MainWindowRules::ProfileId remembered;
        bool groupExists;
        MainWindowRules::ProfileId expected;
    };
    // The fallback replaces the whole pair. A remembered {3, 0} gives {10, 201}, not group 3 with
    // another profile. Both ids must lie in 1 to 65535, and the group must still exist.
    const MainWindowRules::ProfileId product{10, 201};
    const Case cases[] = {
        {{3, 7}, true, {3, 7}},   {{65535, 65535}, true, {65535, 65535}},
        {{0, 7}, true, product},  {{65536, 7}, true, product},
        {{3, 0}, true, product},  {{3, 65536}, true, product},
        {{-1, 7}, true, product}, {{3, 7}, false, product},
    };
    for (const Case& c : cases) {
        const MainWindowRules::ProfileId got =
            MainWindowRules::startProfile(c.remembered, c.groupExists, product);
        EXPECT_EQ(got.group, c.expected.group) << c.remembered.group << "/" << c.remembered.profile;
        EXPECT_EQ(got.profile, c.expected.profile) << c.remembered.group << "/" << c.remembered.profile;
    }
}

TEST(MainWindowRules, ProfileControlsActOnOneOutputOrOnNewEntries)
{
    struct Case
    {
        bool item;
        int outputs;
        int selected;
        bool enabled;
    };
    // With an entry, exactly one output enables the controls. Without one, they are enabled only
    // while nothing is selected, since a choice then applies to new entries.
    const Case cases[] = {
        {true, 1, 1, true},  {true, 2, 1, false},  {true, 0, 1, false},
        {false, 0, 0, true}, {false, 0, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainWindowRules::profileControlsEnabled(c.item, c.outputs, c.selected), c.enabled)
            << c.item << " " << c.outputs << " " << c.selected;
    }
}

// Only zero asks for files; 1 and 12 give the same text, so the count itself does not show.
TEST(ConvertStartRules, NoticeSaysWhatIsMissing)
{
    EXPECT_EQ(ConvertStartRules::nothingToConvertNotice(0), "Please add file(s).");
    EXPECT_EQ(ConvertStartRules::nothingToConvertNotice(1), "Please check file(s) to convert.");
    EXPECT_EQ(ConvertStartRules::nothingToConvertNotice(12), "Please check file(s) to convert.");
}

TEST(ConvertStartRules, NeededBytesCountWholeSecondsAtBothBitRates)
{
    // Lengths are in seconds and both rates in bits a second; the function takes the lengths as a
    // pointer and a count.
    struct Case
    {
        std::vector<double> lengths;
        int audio;
        int video;
        qint64 bytes;
    };
    // First row: 8128000 bits a second are 1016000 bytes, times 7200 seconds gives 7315200000.
    // Second row: 1.5 is cut to 1, then 1 + 1.5 = 2.5 is cut to 2, so 2 seconds at 1000 bytes give
    // 2000, where summing first would give 3000. In the 7-bit row 7 / 8 is already 0, so ten
    // seconds still need nothing.
    const Case cases[] = {
        // Two hours of H.264 and AAC: past 32 bits without wrapping.
        {{7200.0}, 128000, 8000000, Q_INT64_C(7315200000)},
        // The running sum drops its fraction after every input.
        {{1.5, 1.5}, 0, 8000, Q_INT64_C(2000)},
        {{0.9, 0.9, 0.9}, 8, 0, Q_INT64_C(0)},
        {{59.9}, 4000, 4000, Q_INT64_C(59000)},
        // The byte rate is truncated before it is multiplied.
        {{10.0}, 7, 0, Q_INT64_C(0)},
        {{}, 128000, 8000000, Q_INT64_C(0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ConvertStartRules::entryNeededBytes(c.lengths.data(), int(c.lengths.size()), c.audio, c.video),
            c.bytes)
            << c.lengths.size() << " inputs at " << c.audio << "+" << c.video;
    }
}

TEST(ConvertStartRules, DiskIsShortUnlessTwoMebibytesAreLeftOver)
{
    const quint64 mb = 1u << 20;
    struct Case
    {
        quint64 free;
        qint64 needed;
        bool shortOfSpace;
    };
    // With 100 MiB needed, 101 free leaves 1 and is short, while 102 leaves exactly 2 and is
    // enough. The row with 99 free matters because subtracting in unsigned numbers would wrap to a
    // huge remainder and look like plenty. The last two rows pin the limit to the byte.
    const Case cases[] = {
        {100 * mb, qint64(100 * mb), true},
        {101 * mb, qint64(100 * mb), true},
        {99 * mb, qint64(100 * mb), true},
        {102 * mb, qint64(100 * mb), false},
        {500 * mb, qint64(100 * mb), false},
        {0, 0, true},
        {2 * mb - 1, 0, true},
        {2 * mb, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertStartRules::isDiskSpaceShort(c.free, c.needed), c.shortOfSpace)
            << (c.free >> 20) << " MiB free for " << (c.needed >> 20) << " MiB";
    }
}
