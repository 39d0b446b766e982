/*
 * Tests clip properties at two levels. The ItemPropertiesRules tests fill values or a CIInput
 * record by hand and check the texts computed from them, without a dialog. The PropertiesDialog
 * tests list real clips in a form and open the dialog through the list's action, or drive the
 * dialog directly. Static hooks play the user: they read the labels, answer the save chooser and
 * close the boxes. Being plain functions, the hooks exchange data with the tests through
 * file-level globals, which the fixture clears or the tests reset between cases.
 */
#include "FfProfileModel.h"
#include "FfVideoForm.h"
#include "FfVideoItemPropertyDlg.h"
#include "FfVideoModel.h"
#include "FfVideoView.h"
#include "ItemProperties.h"
#include "ListTestSupport.h"
#include "MediaFixtures.h"
#include "RecordText.h"
#include "TestEnv.h"
#include "ui_FfVideoItemPropertyDlg.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A record with its counts, flags and numbers at zero, so a test sets just what it is about.
// audioIdx needs -1 for "nothing chosen", because 0 is a real choice: with external audio it means
// the first file.
std::unique_ptr<CIInput> blankInput()
{
    auto input = std::make_unique<CIInput>();
    std::memset(static_cast<void*>(input.get()), 0, sizeof(CIInput));
    input->audioIdx = -1;
    return input;
}

// The bitrate is in bits per second, as in the record: 128000 is shown as 128 kbps.
void setAudio(AVAudioInfo& audio, int id, int sampleRate, const char* codec, const char* layout, int bitrate)
{
    audio.id = id;
    audio.sampleRate = sampleRate;
    RecordText::write(audio.codec, QByteArray(codec));
    RecordText::write(audio.channelLayout, QByteArray(layout));
    audio.bitrate = bitrate;
}

// Paths the next save choosers will answer, first one first. An empty list stands for a user who
// cancels.
QStringList g_saveAnswers;
QStringList g_saveCaptions;

// Stands in for the save chooser. It notes caption and proposed name as one text, such as "Save
// property.txt", and uses up one answer per call, so a test must add a path before each save that
// is to succeed.
QStringList answerSave(const QString& caption, const QString& proposed, const QString&)
{
    g_saveCaptions << caption + " " + proposed;
    return g_saveAnswers.isEmpty() ? QStringList() : QStringList(g_saveAnswers.takeFirst());
}

QStringList g_propertiesBoxTexts;

// Notes the message and accepts the box. The call to done() is queued, so this hook returns before
// the box is closed, and with the box as context the call is dropped if the box is destroyed
// first.
void answerPropertiesBox(uxMessageBox* box)
{
    g_propertiesBoxTexts << box->labelInfo();
    QMetaObject::invokeMethod(
        box, [box] { box->done(QDialogButtonBox::Ok); }, Qt::QueuedConnection);
}

} // namespace

TEST(ItemPropertiesRules, FrameRateIsWholeOrThreeDecimalsAndNotAvailableWithoutADenominator)
{
    struct Case
    {
        int num, den;
        const char* text;
    };
    // The quotient decides the form, not the denominator: 50/2 is exactly 25 and shows no
    // decimals, while 30000/1001 is 29.97002... and shows as 29.970, with its trailing zero. A
    // zero numerator is still a known rate of 0 fps; a zero denominator gives N/A.
    const Case cases[] = {
        {25, 1, "25 fps"},
        {30000, 1001, "29.970 fps"},
        {24000, 1001, "23.976 fps"},
        {50, 2, "25 fps"},
        {1, 3, "0.333 fps"},
        {0, 1, "0 fps"},
        {25, 0, "N/A"},
        {0, 0, "N/A"},
        {2147483647, 1, "2147483647 fps"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemProperties::frameRateText(c.num, c.den).toStdString(), c.text) << c.num << "/" << c.den;
}

TEST(ItemPropertiesRules, BitratesAreWholeKilobitsTruncatedAndNotAvailableWhenUnknown)
{
    // Division by 1000 drops the remainder, so 127999 gives 127 and not 128. A rate of 1 to 999 is
    // known but below one kilobit and shows 0 kbps, whereas zero and negative values count as
    // unknown.
    const QPair<int, const char*> cases[] = {{127999, "127 kbps"}, {128000, "128 kbps"}, {999, "0 kbps"},
                                             {1, "0 kbps"},        {0, "N/A"},           {-1500, "N/A"}};
    for (const auto& c : cases)
        EXPECT_EQ(ItemProperties::kbpsText(c.first).toStdString(), c.second) << c.first;
}

TEST(ItemPropertiesRules, ChannelsShowTheUsersWordInEachLanguage)
{
    struct Case
    {
        const char* layout;
        const char* english;
        const char* german;
    };
    // Three kinds of layout: names with a word or number of their own (quad is 4.0), numbers whose
    // qualifier in brackets is dropped (5.1(side) is 5.1), and texts passed through as they are
    // (FL+FR+LFE). A bare count is translated, except that one channel reads Mono.
    const Case cases[] = {
        {"mono", "Mono", "Mono"},
        {"stereo", "Stereo", "Stereo"},
        {"downmix", "Stereo (downmix)", "Stereo (Downmix)"},
        {"5.1", "5.1", "5.1"},
        {"5.1(side)", "5.1", "5.1"},
        {"7.1(wide-side)", "7.1", "7.1"},
        {"quad", "4.0", "4.0"},
        {"quad(side)", "4.0", "4.0"},
        {"hexagonal", "6.0", "6.0"},
        {"22.2", "22.2", "22.2"},
        {"1 channels", "Mono", "Mono"},
        {"3 channels", "3 channels", "3 Kanäle"},
        {"FL+FR+LFE", "FL+FR+LFE", "FL+FR+LFE"},
        {"", "", ""},
    };
    QTranslator german;
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    // English must come first, while no translator is installed; the second pass installs the
    // German one and runs the same cases again.
    for (const bool inGerman : {false, true}) {
        if (inGerman)
            QCoreApplication::installTranslator(&german);
        for (const Case& c : cases)
            EXPECT_EQ(ItemProperties::channelsWord(c.layout),
                      QString::fromUtf8(inGerman ? c.german : c.english))
                << c.layout << (inGerman ? " in German" : "");
        // Also reached in the English pass, where nothing was installed; removeTranslator then
        // just returns false.
        QCoreApplication::removeTranslator(&german);
    }
}

TEST(ItemPropertiesRules, ChosenAudioFollowsTheRecordsChoice)
{
    auto input = blankInput();
    EXPECT_EQ(ItemProperties::chosenAudio(*input), nullptr) << "no audio stream";

    input->mediaInfo.audioCount = 2;
    setAudio(input->mediaInfo.audio[0], 2, 44100, "aac", "stereo", 128000);
    setAudio(input->mediaInfo.audio[1], 3, 48000, "ac3", "5.1", 384000);
    struct Case
    {
        int chosen;
        int expectedId;
    };
    // For the file's own audio the choice is a stream id, not a position: 3 finds the second entry
    // because its id is 3. Both -1 and an id that no stream has, such as 9, fall back to the first
    // stream.
    for (const Case& c : {Case{-1, 2}, Case{3, 3}, Case{2, 2}, Case{9, 2}}) {
        input->audioIdx = c.chosen;
        const AVAudioInfo* audio = ItemProperties::chosenAudio(*input);
        ASSERT_NE(audio, nullptr) << c.chosen;
        // The unary plus yields a plain value, so EXPECT_EQ binds its reference to a temporary and
        // not to the record's field.
        EXPECT_EQ(+audio->id, c.expectedId) << c.chosen;
    }

    // External audio files replace the file's own audio.
    input->hasExtAudio = 1;
    input->extCount = 2;
    input->extAudio[0].mediaInfo.audioCount = 1;
    setAudio(input->extAudio[0].mediaInfo.audio[0], 0, 22050, "mp3", "mono", 64000);
    input->extAudio[1].mediaInfo.audioCount = 1;
    setAudio(input->extAudio[1].mediaInfo.audio[0], 0, 32000, "pcm_s16le", "stereo", 1024000);
    struct ExtCase
    {
        int chosen;
        int sampleRate; // 0: nothing shown
    };
    // With external audio the choice is a position in extAudio: 1 gives the second file at 32000
    // Hz. Here -1 still means the first file, but other positions outside the two files give null
    // instead of falling back. The files share the stream id 0, so the sample rate tells them
    // apart.
    for (const ExtCase& c : {ExtCase{-1, 22050}, ExtCase{0, 22050}, ExtCase{1, 32000}, ExtCase{2, 0},
                             ExtCase{-5, 0}, ExtCase{8, 0}}) {
        input->audioIdx = c.chosen;
        const AVAudioInfo* audio = ItemProperties::chosenAudio(*input);
        if (c.sampleRate == 0) {
            EXPECT_EQ(audio, nullptr) << "an index past the external files shows no audio: " << c.chosen;
        } else {
            ASSERT_NE(audio, nullptr) << c.chosen;
            EXPECT_EQ(audio->sampleRate, c.sampleRate) << c.chosen;
        }
    }
    // Index 50 lies below the count of 99, so a check against the count alone would let it read
    // beyond the array.
    input->extCount = 99;
    input->audioIdx = 50;
    EXPECT_EQ(ItemProperties::chosenAudio(*input), nullptr) << "a count past the array is clamped";
    // The file's own two streams are still in the record, yet they are not used as a fallback
    // while the external flag is set.
    input->extCount = 0;
    input->audioIdx = -1;
    EXPECT_EQ(ItemProperties::chosenAudio(*input), nullptr) << "external audio flagged, but no file";
}

TEST(ItemPropertiesRules, ValuesCoverTheRecordInExportOrder)
{
    auto input = blankInput();
    // The scheme is removed wherever it occurs, not just at the start. Taking out the second one
    // leaves the spaces on both its sides, hence the double space in the expected "/clips/a
    // b.mp4".
    RecordText::write(input->file, QByteArray("ufile:/clips/a ufile: b.mp4"));
    input->trimLength = 3600;
    input->trimStart = 12.5;
    // Has more digits than the export keeps: numbers are written with six significant digits,
    // which gives 1.23457e+07.
    input->startOffset = 12345678.9;
    input->effect = CIEffect{0.25, -10, 0, 1.5, 256, 1};
    // The record holds x, y, width, height, while the export lists H, W, X, Y; four different
    // values make a mix-up visible.
    input->crop = CICrop{4, 8, 300, 200};
    input->wmTrans = 50;
    input->wmW = 64;
    input->wmX = 10;
    input->wmY = 20;
    // The mark's height has no key in the export. With a value used nowhere else, it would stand
    // out if it slipped into another field.
    input->wmH = 99;
    input->zoom = 2;

    ItemProperties::Values values = ItemProperties::of(*input);
    // The order is part of the export's format: the dialog tests below read exported lines by
    // position, such as 8 for "In File".
    const QStringList expectedKeys = {"Video Encoder",
                                      "Resolution",
                                      "Frame Rate",
                                      "Video Bitrate",
                                      "Audio Encoder",
                                      "Sample Rate",
                                      "Channels",
                                      "Audio Bitrate",
                                      "In File",
                                      "Trim Length",
                                      "Trim Time Start",
                                      "Trim Time Offset",
                                      "Effect Brightness",
                                      "Effect Contrast",
                                      "Effect Hue",
                                      "Effect Saturation",
                                      "Effect Volume",
                                      "Effect Deinterlace",
                                      "Crop H",
                                      "Crop W",
                                      "Crop X",
                                      "Crop Y",
                                      "Mark Transparency",
                                      "Mark W",
                                      "Mark X",
                                      "Mark Y",
                                      "Mark File",
                                      "Zoom"};
    EXPECT_EQ(values.keys, expectedKeys);
    // Runs parallel to expectedKeys, three texts a row. The first eight belong to the streams and
    // are empty, not "N/A", when the record has no video and no audio.
    const QStringList expectedTexts = {"",     "",     "",
                                       "",     "",     "",
                                       "",     "",     "/clips/a  b.mp4",
                                       "3600", "12.5", "1.23457e+07",
                                       "0.25", "-10",  "0",
                                       "1.5",  "256",  "1",
                                       "200",  "300",  "4",
                                       "8",    "50",   "64",
                                       "10",   "20",   "",
                                       "2"};
    EXPECT_EQ(values.texts, expectedTexts) << "no video, no audio, no watermark picture";
    EXPECT_TRUE(values.videoCodec.isEmpty());
    EXPECT_TRUE(values.aspectRatio.isEmpty());

    RecordText::write(input->file, QByteArray("udvd:/media/disc?title=1"));
    // A named variable, so that its bytes stay valid through both later calls of
    // ItemProperties::of.
    const QByteArray mark = "/pictures/logo.png";
    input->wmFile = mark.constData();
    input->mediaInfo.videoCount = 1;
    input->mediaInfo.width = 320;
    input->mediaInfo.height = 240;
    input->mediaInfo.fpsNum = 25;
    input->mediaInfo.fpsDen = 1;
    // The denominator alone is set, to show that a ratio needs both parts; the numerator 4 added
    // below completes it to 4:3.
    input->mediaInfo.darNum = 0;
    input->mediaInfo.darDen = 3;
    input->mediaInfo.videoBitrate = 127999;
    RecordText::write(input->mediaInfo.videoCodec, QByteArray("mpeg4"));
    values = ItemProperties::of(*input);
    EXPECT_EQ(values.text("In File"), "udvd:/media/disc?title=1") << "other schemes stay";
    EXPECT_EQ(values.text("Mark File"), "/pictures/logo.png");
    EXPECT_EQ(values.text("Video Encoder"), "mpeg4");
    EXPECT_EQ(values.text("Resolution"), "320*240");
    EXPECT_EQ(values.text("Frame Rate"), "25 fps");
    EXPECT_EQ(values.text("Video Bitrate"), "127 kbps");
    EXPECT_TRUE(values.aspectRatio.isEmpty()) << "a zero numerator shows no ratio";
    input->mediaInfo.darNum = 4;
    EXPECT_EQ(ItemProperties::of(*input).aspectRatio, "4:3");
}

namespace {

class PropertiesDialog : public testing::Test
{
protected:
    // The hooks and answer lists outlive a test, so they are set up afresh here; otherwise a path
    // left over from an earlier test would answer the next save.
    PropertiesDialog()
    {
        profile = ListTestSupport::loadCatalogue(&catalogue);
        ListTestSupport::setProductParameters({{"enableVideoInput", "1"}});
        uxFileUtils::setChooserHook(answerSave);
        uxMessageBox::setRunHook(answerPropertiesBox);
        g_saveAnswers.clear();
        g_saveCaptions.clear();
        g_propertiesBoxTexts.clear();
    }
    // Also takes back the dialog's run hook, which openPropertiesOf sets and leaves in place.
    ~PropertiesDialog() override
    {
        uxFileUtils::setChooserHook(nullptr);
        uxMessageBox::setRunHook(nullptr);
        FfVideoItemPropertyDlg::setRunHook(nullptr);
    }

    FfProfileModel catalogue;
    QModelIndex profile;
};

// Copies of what the dialog showed, taken while it was open, because the tests look at them after
// the action has returned and the form is gone.
struct Seen
{
    QString codec, resolution, aspect, frameRate, sampleRate, channels, audioCodec;
    QString videoBitrate, audioBitrate;
    QString frameRateAfterLanguageChange;
    QByteArray exported;
    // Tells a dialog that showed empty texts from one that never opened.
    bool ran = false;
};
Seen g_seen;
QString g_exportPath;

// Does the user's part in the open dialog. The labels are read before the language event, and the
// frame rate once more after it, so a handler that resets the values to the form's own texts would
// be noticed.
void lookAndExport(FfVideoItemPropertyDlg* dialog)
{
    Ui::FfVideoItemPropertyDlg* ui = dialog->form();
    g_seen.ran = true;
    g_seen.codec = ui->lblVideoCodec->text();
    g_seen.resolution = ui->lblResolution->text();
    g_seen.aspect = ui->lblAspectRatio->text();
    g_seen.frameRate = ui->lblFrameRate->text();
    g_seen.sampleRate = ui->lblSampleRate->text();
    g_seen.channels = ui->lblChannels->text();
    g_seen.audioCodec = ui->lblAudioCodec->text();
    g_seen.videoBitrate = ui->lblVideoBitrate->text();
    g_seen.audioBitrate = ui->lblAudioBitrate->text();
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(dialog, &change);
    g_seen.frameRateAfterLanguageChange = ui->lblFrameRate->text();
    // Must come before the click, which runs the export at once and asks answerSave for the path.
    g_saveAnswers << g_exportPath;
    ui->btnExport->click();
    g_seen.exported = TestEnv::readFile(g_exportPath);
    // Queued, so that this hook returns before the dialog is closed.
    QMetaObject::invokeMethod(ui->btnOK, &QPushButton::click, Qt::QueuedConnection);
}

} // namespace

// The file listed alone in a list of the catalogue, selected, and its
// properties opened through the list's action: g_seen holds what the dialog
// showed and exported to exportPath.
void openPropertiesOf(FfProfileModel* catalogue, const QModelIndex& profile, const QString& path,
                      const QString& exportPath)
{
    FfVideoForm form;
    // The profile index belongs to the catalogue, so the list gets that model before a file is
    // added with the index.
    form.ffVideoModel()->setProfileModel(catalogue);
    form.show();
    // A failed ASSERT returns from this helper alone, so the callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(ListTestSupport::addFiles(form.ffVideoModel(), {path}, {profile}));
    form.ffVideoView()->selectItem(form.ffVideoModel()->index(0, 0));
    ASSERT_EQ(form.selectionCount(), 1);
    // Emptied for each run, so that values from the previous clip cannot satisfy the checks of a
    // dialog that did not open.
    g_seen = Seen();
    g_exportPath = exportPath;
    FfVideoItemPropertyDlg::setRunHook(lookAndExport);
    form.onActProperty();
}

TEST_F(PropertiesDialog, ShowsAndExportsTheProbedClipOfTheSelectedRow)
{
    const QString dir = TestEnv::newDir("properties");
    struct Case
    {
        const char* name;
        QStringList rate;
        const char* frameRate;
        bool mono;
        bool streamBitrates; // Matroska streams carry none; the container knows only the total
    };
    // The accented letter and the spaces in the first name take the path through the UTF-8 export,
    // checked at "In File" below. The second clip has a rate that is no whole number.
    const Case cases[] = {{"pal clip é.mp4", {}, "25 fps", true, true},
                          {"ntsc.mp4", {"-r", "30000/1001"}, "29.970 fps", false, true},
                          {"matroska.mkv", {}, "25 fps", true, false}};
    // The first digit may not be zero, so "0 kbps" fails as well as "N/A". The encoder decides the
    // exact rate, hence a pattern and not a number.
    const QRegularExpression kbps("^[1-9][0-9]* kbps$");
    for (const Case& c : cases) {
        MediaFixtures::Clip clip;
        clip.seconds = 1;
        clip.extra = c.rate;
        if (!c.mono)
            clip.extra << "-ac"
                       << "2";
        const QString path = dir + "/" + c.name;
        ASSERT_TRUE(MediaFixtures::makeClip(path, clip)) << c.name;

        ASSERT_NO_FATAL_FAILURE(openPropertiesOf(&catalogue, profile, path, dir + "/" + c.name + ".txt"))
            << c.name;
        ASSERT_TRUE(g_seen.ran) << c.name;
        EXPECT_EQ(g_seen.codec, "mpeg4") << c.name;
        EXPECT_EQ(g_seen.resolution, "320*240") << c.name;
        EXPECT_EQ(g_seen.aspect, "4:3") << c.name;
        EXPECT_EQ(g_seen.frameRate, c.frameRate);
        EXPECT_EQ(g_seen.frameRateAfterLanguageChange, c.frameRate) << "a language change keeps the values";
        EXPECT_EQ(g_seen.audioCodec, "aac") << c.name;
        EXPECT_EQ(g_seen.sampleRate, "44100 Hz") << c.name;
        EXPECT_EQ(g_seen.channels.toStdString(), c.mono ? "Mono" : "Stereo")
            << c.name << g_seen.exported.toStdString();
        for (const QString& bitrate : {g_seen.videoBitrate, g_seen.audioBitrate}) {
            if (c.streamBitrates)
                EXPECT_TRUE(kbps.match(bitrate).hasMatch()) << c.name << ": " << bitrate.toStdString();
            else
                EXPECT_EQ(bitrate, "N/A") << c.name;
        }
        // value(0) gives an empty text if no chooser was asked, so the check fails without reading
        // past the list. Clearing it afterwards makes the next clip's caption the first again.
        EXPECT_EQ(g_saveCaptions.value(0), "Save property.txt");
        g_saveCaptions.clear();

        const QString text = QString::fromUtf8(g_seen.exported);
        EXPECT_TRUE(text.endsWith('\n'));
        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        // One line for each of the 28 keys. Keys with empty values keep their tab, so
        // SkipEmptyParts drops just the part after the last line end, and the positions below
        // hold.
        ASSERT_EQ(lines.size(), 28) << text.toStdString();
        EXPECT_EQ(lines.at(1), "Resolution\t320*240");
        EXPECT_EQ(lines.at(2), QString("Frame Rate\t") + c.frameRate);
        EXPECT_EQ(lines.at(3), "Video Bitrate\t" + g_seen.videoBitrate)
            << "the export says what the dialog shows";
        // Dialog and export differ here on purpose: the label says "Mono" where the file says
        // "mono".
        EXPECT_EQ(lines.at(6), QString("Channels\t") + (c.mono ? "mono" : "stereo"))
            << "the export keeps the engine's layout";
        EXPECT_EQ(lines.at(7), "Audio Bitrate\t" + g_seen.audioBitrate);
        EXPECT_EQ(lines.at(8), "In File\t" + path) << "the address in UTF-8, without its scheme";
        ASSERT_TRUE(lines.at(9).startsWith("Trim Length\t"));
        // The trim length of an untouched clip is its whole length. The tolerance allows for an
        // encoded clip that is not exactly one second long.
        EXPECT_NEAR(lines.at(9).section('\t', 1).toDouble(), 1.0, 0.1) << "the clip's duration";
        for (const QString& line : lines)
            EXPECT_EQ(line.count('\t'), 1) << line.toStdString();
    }
}

TEST_F(PropertiesDialog, AnEntryWithoutARecordExportsEveryKeyEmptyAndAFailedWriteIsReported)
{
    FfVideoItemPropertyDlg dialog;
    // An invalid index makes init return false but leaves a usable dialog. Its labels read "N/A",
    // while the export below writes the same values as empty texts.
    EXPECT_FALSE(dialog.init(QModelIndex()));
    EXPECT_EQ(dialog.form()->lblVideoCodec->text(), "N/A");
    EXPECT_EQ(dialog.form()->lblAspectRatio->text(), "N/A");

    const QString dir = TestEnv::newDir("properties-empty");
    g_saveAnswers << dir + "/empty.txt";
    dialog.saveProperty();
    // Split without skipping empty parts, so the line end after the last line counts as a 29th,
    // empty part.
    const QList<QByteArray> lines = TestEnv::readFile(dir + "/empty.txt").split('\n');
    ASSERT_EQ(lines.size(), 29) << "28 lines and the end after the last";
    EXPECT_EQ(lines.first(), "Video Encoder\t");
    EXPECT_EQ(lines.at(26), "Mark File\t");
    EXPECT_TRUE(g_propertiesBoxTexts.isEmpty());

    // Under a regular file no folder can be made, whoever runs the test.
    ASSERT_TRUE(TestEnv::writeFile(dir + "/plain", "x"));
    g_saveAnswers << dir + "/plain/property.txt";
    dialog.saveProperty();
    ASSERT_EQ(g_propertiesBoxTexts.size(), 1) << "the failed write is reported";
    EXPECT_TRUE(g_propertiesBoxTexts.first().contains(dir + "/plain/property.txt"));

    g_propertiesBoxTexts.clear();
    dialog.saveProperty(); // cancelled: no answer
    EXPECT_TRUE(g_propertiesBoxTexts.isEmpty());
}

// The rates' words were written as literals: a German dialog said
// "Audiobitrate: N/A" beside video labels reading "k. A.", and "fps" and
// "kbps". The export keeps its English words in every language.
TEST_F(PropertiesDialog, RatesAndTheirUnitsShowInTheLanguageAndExportInEnglish)
{
    const QString dir = TestEnv::newDir("properties-german");
    struct Case
    {
        const char* name;
        MediaFixtures::Clip clip;
        const char* frameRate;   // shown in German
        const char* videoRate;   // a pattern of the German text
        const char* audioRate;   // a pattern of the German text
        const char* exportAudio; // a pattern of the export's line
    };
    MediaFixtures::Clip flac;
    flac.video = false;
    flac.acodec = "flac";
    MediaFixtures::Clip matroska;
    MediaFixtures::Clip mp4;
    // The rows separate the reasons for "k. A.": the FLAC file has no video and so no frame rate,
    // while the Matroska file has a frame rate but no bitrates for its streams. The MP4 file has
    // them all and shows the German units.
    const Case cases[] = {
        {"sound.flac", flac, "k. A.", "^k\\. A\\.$", "^k\\. A\\.$", "^Audio Bitrate\tN/A$"},
        {"streams without rates.mkv", matroska, "25 Bilder/s", "^k\\. A\\.$", "^k\\. A\\.$",
         "^Audio Bitrate\tN/A$"},
        {"rates.mp4", mp4, "25 Bilder/s", "^[1-9][0-9]* kbit/s$", "^[1-9][0-9]* kbit/s$",
         "^Audio Bitrate\t[1-9][0-9]* kbps$"},
    };
    QTranslator german;
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    // Installed before a dialog is made, so the labels are checked in German from the start and
    // again after the language event.
    QApplication::installTranslator(&german);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/" + c.name;
        MediaFixtures::Clip clip = c.clip;
        clip.seconds = 1;
        ASSERT_TRUE(MediaFixtures::makeClip(path, clip));
        ASSERT_NO_FATAL_FAILURE(openPropertiesOf(&catalogue, profile, path, dir + "/" + c.name + ".txt"));
        ASSERT_TRUE(g_seen.ran);
        EXPECT_EQ(g_seen.frameRate.toStdString(), c.frameRate);
        EXPECT_EQ(g_seen.frameRateAfterLanguageChange.toStdString(), c.frameRate);
        EXPECT_TRUE(QRegularExpression(c.videoRate).match(g_seen.videoBitrate).hasMatch())
            << g_seen.videoBitrate.toStdString();
        EXPECT_TRUE(QRegularExpression(c.audioRate).match(g_seen.audioBitrate).hasMatch())
            << g_seen.audioBitrate.toStdString();
        const QStringList lines = QString::fromUtf8(g_seen.exported).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 28);
        EXPECT_TRUE(QRegularExpression(c.exportAudio).match(lines.at(7)).hasMatch())
            << lines.at(7).toStdString();
        EXPECT_FALSE(lines.at(2).contains("Bilder")) << lines.at(2).toStdString();
        g_saveCaptions.clear();
    }
    // Taken out again so that later tests see the English texts.
    QApplication::removeTranslator(&german);
}
