#include "ConversionFixtures.h"
#include "ConvertErrorDlg.h"
#include "DiskFixtures.h"
#include "FfConvertFileOverwriteDlg.h"
#include "FfMediaOutputItem.h"
#include "FfMergedItem.h"
#include "FfTrimItem.h"
#include "FfVideoConverter.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "NumberedSources.h"
#include "OtherUsers.h"
#include "QFFConverterWrapper.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "ToolMadeMedia.h"
#include "VideoConverterDlg.h"
#include "uxMessageBox.h"
#include "uxQuitSignals.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <csignal>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// What the run's boxes showed, and how they were answered.
struct Seen
{
    QStringList messages;
    QStringList failed;
    QStringList failedRows; // "name|reason" as the failed-output list shows them
    QStringList cutReasons; // reasons the shown list's cells do not hold whole
    QByteArray exported;
    int totalValue = -1;
    int totalMaximum = -1;
    int stopAnswer = QDialogButtonBox::Yes;
    // The stop question is answered with the Return key, as a user in a hurry does.
    bool stopByReturn = false;
    int questions = 0;
    // Which of Pause, Continue and Stop could still be pressed when the completion message showed.
    QStringList endEnabled;
    // The run's times as the completion message showed over them.
    QString endLength, endTime;
};
Seen g_seen;

QPushButton* runButton(QWidget* dialog, const char* name)
{
    return dialog ? dialog->findChild<QPushButton*>(name) : nullptr;
}

void answerBox(uxMessageBox* box)
{
    const bool question = box->labelInfo() == "Are you sure to stop conversion?";
    int answer = QDialogButtonBox::Ok;
    if (question) {
        ++g_seen.questions;
        answer = g_seen.stopAnswer;
    } else {
        g_seen.messages << box->labelInfo();
        if (auto* bar = box->parentWidget() ? box->parentWidget()->findChild<QProgressBar*>("progressTotal")
                                            : nullptr) {
            g_seen.totalValue = bar->value();
            g_seen.totalMaximum = bar->maximum();
        }
        if (QWidget* run = box->parentWidget()) {
            if (auto* label = run->findChild<QLabel*>("lblCurrentLength"))
                g_seen.endLength = label->text();
            if (auto* label = run->findChild<QLabel*>("lblConvertTime"))
                g_seen.endTime = label->text();
        }
        for (const char* name : {"btnConvertPause", "btnConvertContinue", "btnConvertStop"}) {
            if (QPushButton* b = runButton(box->parentWidget(), name); b && b->isEnabled())
                g_seen.endEnabled << name;
        }
    }
    if (question && g_seen.stopByReturn) {
        EXPECT_EQ(box->defaultButton(), box->button(QDialogButtonBox::Yes)) << "Enter after Stop stops";
        QTimer::singleShot(0, box, [box] {
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : static_cast<QWidget*>(box),
                            Qt::Key_Return);
        });
        return;
    }
    QTimer::singleShot(0, box, [box, answer] { box->done(answer); });
}

QString g_exportPath;
QString exportName(QWidget*, const QString&, const QString&)
{
    return g_exportPath;
}

void closeErrors(ConvertErrorDlg* dialog)
{
    g_seen.failed = dialog->errorFileNames();
    if (auto* table = dialog->findChild<QTableWidget*>("convertErrorList")) {
        for (int row = 0; row < table->rowCount(); ++row)
            g_seen.failedRows << table->item(row, 0)->text() + "|" + table->item(row, 1)->text();
    }
    g_exportPath = TestEnv::newDir("conversion-run-export") + "/error.txt";
    ConvertErrorDlg::setSaveNameHook(exportName);
    dialog->exportErrorFileList();
    ConvertErrorDlg::setSaveNameHook(nullptr);
    QFile exported(g_exportPath);
    if (exported.open(QIODevice::ReadOnly))
        g_seen.exported = exported.readAll();
    QTimer::singleShot(0, dialog, [dialog] {
        if (auto* table = dialog->findChild<QTableWidget*>("convertErrorList")) {
            QCoreApplication::processEvents();
            const QFontMetrics metrics = table->fontMetrics();
            const int room = table->columnWidth(1) - 12; // within the cell's text margins
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString reason = table->item(row, 1)->text();
                const QRect wrapped =
                    metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, reason);
                if (wrapped.width() > room || wrapped.height() > table->rowHeight(row))
                    g_seen.cutReasons << reason;
            }
        }
        dialog->accept();
    });
}

class ConversionRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("conversion-run");
        MediaFixtures::Clip clip;
        clip.width = 160;
        clip.height = 120;
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "bad.mp4"})
            ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/" + name, clip));
        clip.seconds = 40;
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/long.mp4", clip));
        // The engine's command lines go to the user's own log folder.
        uxSrcMgr::instance()->publishConversionLogDir();
    }

    void SetUp() override
    {
        TestCatalogue::Spec mp4;
        mp4.width = 320;
        mp4.height = 240;
        video = catalogue.add(mp4);
        audio = catalogue.add(mp3Spec());
        catalogue.setDefaultIndex(video);
        model.setShownColumns(TestVideoModel::allColumns);
        g_seen = Seen();
        uxMessageBox::setRunHook(answerBox);
        ConvertErrorDlg::setRunHook(closeErrors);
    }
    void TearDown() override
    {
        uxMessageBox::setRunHook(nullptr);
        ConvertErrorDlg::setRunHook(nullptr);
        model.rootItem()->removeAll(true);
    }

    FfVideoItem* add(const QString& name, const QModelIndex& profile, FfVideoItem* e = nullptr)
    {
        e = probedEntry(&model, s_dir + "/" + name, profile, e);
        EXPECT_TRUE(model.appendItems({e}));
        return e;
    }

    // Runs the dialog as the main window does; `hook` sees it on its first
    // progress value.
    int run(const QString& out, std::function<void(VideoConverterDlg*)> hook = {})
    {
        QList<QModelIndex> list;
        double total = 0;
        EXPECT_TRUE(model.createConvertItemList(list, total, nullptr, out));
        dialog.reset(new VideoConverterDlg);
        dialog->setVideoModel(&model);
        dialog->setDestination(out);
        dialog->setConvertItemsList(list);
        dialog->setTotalConvertLength(int(total));
        totals.clear();
        QObject::connect(dialog.get(), &VideoConverterDlg::totalProgressChanged, dialog.get(),
                         [this](int t) { totals << t; });
        if (hook) {
            VideoConverterDlg* d = dialog.get();
            auto once = std::make_shared<bool>(false);
            QObject::connect(d, &VideoConverterDlg::progressChanged, d, [d, hook, once](int p) {
                if (p > 0 && !*once) {
                    *once = true;
                    QTimer::singleShot(0, d, [d, hook] { hook(d); });
                }
            });
        }
        dialog->startConvert();
        return dialog->exec();
    }

    void quitMidRun(int signal, bool childToo = false);

    static void expectPlayable(const QString& path, const char* stream, double seconds)
    {
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_FALSE(MediaFixtures::firstStream(path, stream).isEmpty()) << path.toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(path), seconds, 0.25) << path.toStdString();
        char mark[256];
        EXPECT_LT(getxattr(QFile::encodeName(path).constData(), "user.transcore.partial", mark, sizeof mark),
                  0)
            << "a finished output keeps the mark of an unfinished one: " << path.toStdString();
    }

    static QString s_dir;
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex video, audio;
    std::unique_ptr<VideoConverterDlg> dialog;
    QList<int> totals;
};
QString ConversionRunTest::s_dir;

TEST_F(ConversionRunTest, ThreeFilesTwoProfilesMakeFourPlayableOutputs)
{
    add("a.mp4", video);
    FfVideoItem* b = add("b.mp4", video);
    b->addOutput();
    b->outputItem(1)->init(audio, "b");
    add("c.mp4", audio);
    const QString out = TestEnv::newDir("conversion-run-four");
    const int result = run(out);
    EXPECT_EQ(result, 0);
    expectPlayable(out + "/a.mp4", "video", 2.0);
    expectPlayable(out + "/b.mp4", "video", 2.0);
    expectPlayable(out + "/b.mp3", "audio", 2.0);
    expectPlayable(out + "/c.mp3", "audio", 2.0);
    EXPECT_TRUE(MediaFixtures::firstStream(out + "/c.mp3", "video").isEmpty());
    EXPECT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
    EXPECT_TRUE(g_seen.failed.isEmpty());
    EXPECT_EQ(g_seen.totalMaximum, 100);
    EXPECT_EQ(g_seen.totalValue, 100) << "the run bar shows 100 % at the completion message";
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end())) << "the run's converted seconds never go back";
    for (int t : totals)
        EXPECT_LE(t, 8);
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);

    QFile log(uxSrcMgr::instance()->convertOutputLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Ffconverter init ok.")) << text.constData();
    EXPECT_EQ(QFileInfo(log).permissions() & 0x0077, 0) << "the log is the user's own";
    QFile engineLog(uxSrcMgr::instance()->conversionLogDir() + "/convert.log");
    ASSERT_TRUE(engineLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(engineLog.readAll().contains((out + "/b.mp3").toUtf8()));
}

// The panel ends an output from inside its bridge's end signal and makes the
// next output's bridge there; the ended bridge must outlive that signal.
TEST_F(ConversionRunTest, AnEndedOutputsBridgeOutlivesItsEndSignal)
{
    // Long enough that the first output reports progress while it runs.
    add("long.mp4", video);
    add("a.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-bridges");
    QPointer<QFFConverterWrapper> first;
    QList<bool> aliveAtEnd;
    EXPECT_EQ(run(out,
                  [&](VideoConverterDlg* d) {
                      first = d->findChild<QFFConverterWrapper*>();
                      auto* panel = d->findChild<FfVideoConverter*>();
                      ASSERT_NE(panel, nullptr);
                      QObject::connect(panel, &FfVideoConverter::convertStopped, d,
                                       [&] { aliveAtEnd << !first.isNull(); });
                  }),
              0);
    ASSERT_EQ(aliveAtEnd.size(), 2);
    EXPECT_TRUE(aliveAtEnd.first()) << "the bridge was deleted inside its own signal";
    EXPECT_TRUE(first.isNull()) << "the ended bridge is deleted once its signal returned";
    expectPlayable(out + "/long.mp4", "video", 40.0);
    expectPlayable(out + "/a.mp4", "video", 2.0);
    EXPECT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
}

// Short clips of their own length for the joining runs; made once.
void makeShortClip(const QString& path, double seconds, bool audio)
{
    if (QFileInfo::exists(path))
        return;
    MediaFixtures::Clip clip;
    clip.width = 160;
    clip.height = 120;
    clip.seconds = seconds;
    clip.audio = audio;
    EXPECT_TRUE(MediaFixtures::makeClip(path, clip));
}

TEST_F(ConversionRunTest, ThreeMergedClipsMakeOneFileWithSound)
{
    QList<QModelIndex> sources;
    const std::vector<std::tuple<const char*, double, bool>> clips = {
        {"join1.mp4", 1.0, true}, {"join15.mp4", 1.5, true}, {"join2.mp4", 2.0, false}};
    for (const auto& c : clips) {
        makeShortClip(s_dir + "/" + std::get<0>(c), std::get<1>(c), std::get<2>(c));
        FfVideoItem* entry = add(std::get<0>(c), video);
        sources << model.itemIndex(entry, 0);
    }
    ASSERT_TRUE(model.appendMergedItem(sources));
    for (const QModelIndex& source : sources)
        model.uncheckIndex(source);
    const QString out = TestEnv::newDir("conversion-run-merge");
    EXPECT_EQ(run(out), 0);
    EXPECT_TRUE(g_seen.failed.isEmpty());
    const QString joined = out + "/Merge.mp4";
    ASSERT_TRUE(QFileInfo::exists(joined));
    EXPECT_FALSE(MediaFixtures::firstStream(joined, "video").isEmpty());
    EXPECT_FALSE(MediaFixtures::firstStream(joined, "audio").isEmpty());
    EXPECT_NEAR(MediaFixtures::durationOf(joined), 4.5, 0.3);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"Merge.mp4"}));
}

TEST_F(ConversionRunTest, AChosenMp4SubtitleTrackIsBurntIn)
{
    // The profile's own size, so that the pictures compare pixel for pixel.
    const QString plainSource = s_dir + "/plain320.mp4";
    ASSERT_TRUE(MediaFixtures::makeClip(plainSource));
    ASSERT_TRUE(MediaFixtures::withWords(plainSource, s_dir + "/subtitled.mp4", "mov_text"));
    FfVideoItem* e = add("subtitled.mp4", video);
    const AVFileMediaInfo& media = e->input()->mediaInfo;
    ASSERT_EQ(media.subtitleCount, 1);
    ASSERT_EQ(media.subtitle[0].index, 2);
    ASSERT_NE(media.subtitle[0].id, media.subtitle[0].index) << "MP4 tracks are numbered from 1";
    ASSERT_TRUE(e->setSubtitleTrack(media.subtitle[0].id));

    const QString out = TestEnv::newDir("conversion-run-subtitle");
    EXPECT_EQ(run(out), 0);
    EXPECT_TRUE(g_seen.failed.isEmpty());
    const QByteArray burnt = MediaFixtures::frameOf(out + "/subtitled.mp4", "gray");
    const QByteArray plain = MediaFixtures::frameOf(plainSource, "gray");
    ASSERT_EQ(burnt.size(), 320 * 240);
    ASSERT_EQ(plain.size(), 320 * 240);
    EXPECT_GT(MediaFixtures::meanDifference(burnt, plain, 110, 214, 100, 20), 20)
        << "the words in the lower middle";
}

// A clip of a 3 s file cut at 0.5-1.5 s and 1.8-2.6 s, in the list with its
// source unticked.
void cutThreeSeconds(TestVideoModel& model, FfVideoItem* source, bool merged, const QModelIndex& profile)
{
    EXPECT_TRUE(model.isItemValid(appendClip(&model, source, merged, {{0.5, 1.5}, {1.8, 2.6}}, profile)));
    model.uncheckIndex(model.itemIndex(source, 0));
}

TEST_F(ConversionRunTest, AMergedClipMakesOneFileOfItsSegments)
{
    makeShortClip(s_dir + "/three.mp4", 3.0, true);
    FfVideoItem* source = add("three.mp4", video);
    cutThreeSeconds(model, source, true, video);
    const QString out = TestEnv::newDir("conversion-run-clip-merged");
    EXPECT_EQ(run(out), 0);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"Clip-three.mp4"}));
    expectPlayable(out + "/Clip-three.mp4", "video", 1.8);
}

TEST_F(ConversionRunTest, AClipOfSeparateSegmentsMakesAFileForEach)
{
    makeShortClip(s_dir + "/three.mp4", 3.0, true);
    FfVideoItem* source = add("three.mp4", video);
    cutThreeSeconds(model, source, false, video);
    const QString out = TestEnv::newDir("conversion-run-clip-separate");
    EXPECT_EQ(run(out), 0);
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              QStringList({"three-Segment 1.mp4", "three-Segment 2.mp4"}));
    expectPlayable(out + "/three-Segment 1.mp4", "video", 1.0);
    expectPlayable(out + "/three-Segment 2.mp4", "video", 0.8);
}

// The list sends a clip's segment to the engine as the window's Clip does: the
// second half of a minute-long transport stream comes out whole, from the
// picture at 30 s. The engine's seek was once taken for a jump in the times,
// and the output, from 58.8 s on, failed as cut after 1.2 s.
TEST_F(ConversionRunTest, AClipOfTheSecondHalfOfAMinuteLongTransportStreamIsMadeWhole)
{
    const NumberedSources::Source ts = NumberedSources::source("ffmpeg-ts-h264");
    ASSERT_FALSE(ts.path.isEmpty());
    FfVideoItem* source = probedEntry(&model, ts.path, video);
    ASSERT_TRUE(model.appendItems({source}));
    ASSERT_TRUE(model.isItemValid(appendClip(&model, source, true, {{30.0, 60.0}}, video)));
    model.uncheckIndex(model.itemIndex(source, 0));
    const QString out = TestEnv::newDir("conversion-run-clip-ts");
    EXPECT_EQ(run(out), 0);
    EXPECT_TRUE(g_seen.failed.isEmpty()) << g_seen.failedRows.join("; ").toStdString();
    const QString clip = out + "/Clip-ffmpeg-ts-h264.mp4";
    expectPlayable(clip, "video", 30.0);
    const NumberedSources::Numbered first = NumberedSources::read(clip, 1);
    const NumberedSources::Numbered shown = NumberedSources::read(ts.path);
    ASSERT_EQ(first.numbers.size(), 1u);
    EXPECT_EQ(first.numbers[0], NumberedSources::shownAt(shown, 30.0));
}

TEST_F(ConversionRunTest, AnUnreadableInputFailsAloneAndTheRestIsMade)
{
    add("a.mp4", video);
    add("bad.mp4", video);
    add("c.mp4", video);
    {
        // Probed while sound, spoiled before the run.
        QFile spoil(s_dir + "/bad.mp4");
        ASSERT_TRUE(spoil.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoil.write(QByteArray(4096, 'x'));
    }
    const QString out = TestEnv::newDir("conversion-run-bad");
    EXPECT_EQ(run(out), 0);
    EXPECT_EQ(g_seen.failed, QStringList({"bad"})) << "the source as the list shows it";
    ASSERT_EQ(g_seen.failedRows.size(), 1);
    EXPECT_EQ(g_seen.failedRows.first(), "bad|The file \"bad.mp4\" is damaged or is not a media file.");
    EXPECT_TRUE(g_seen.messages.isEmpty()) << "no completion message after a failure";
    expectPlayable(out + "/a.mp4", "video", 2.0);
    expectPlayable(out + "/c.mp4", "video", 2.0);
    EXPECT_FALSE(QFileInfo::exists(out + "/bad.mp4"));
    EXPECT_EQ(dialog->errorFileNames(), QStringList({"bad"}));
}

// The ffmpeg program as a user without the right to write everywhere: root
// passes every permission check, so the program drops that power.
QString unprivilegedProgram(const QString& dir)
{
    if (geteuid() != 0)
        return QString();
    const QString path = dir + "/ffmpeg-unprivileged";
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write("#!/bin/sh\nexec setpriv --bounding-set=-dac_override,-dac_read_search -- ffmpeg \"$@\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Root passes every permission check; the engine's threads made while this
// lives, which make the output's hidden file, drop that power as the program
// does.
class WithoutFileRights
{
public:
    // asAnyOwnerToo: root no longer acts as the owner of every file either
    // (a sticky folder binds it as it binds an ordinary user).
    explicit WithoutFileRights(bool asAnyOwnerToo = false)
    {
        if (geteuid() != 0 || syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (asAnyOwnerToo)
            reduced[0].effective &= ~(1u << CAP_FOWNER);
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutFileRights()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};

// A full disk under the output's folder, for the case whose reason names
// "%full": what the writer is told when the room runs out.
std::unique_ptr<DiskFixtures::SmallDisk> g_fullDisk;

struct FailingRun
{
    const char* what;
    std::function<void(const QString& source, const QString& out)> spoil; // after adding, before the run
    QString reason;             // the start of the shown reason; "%out" stands for the output folder
    bool withoutRights = false; // the run as a user, not root
};

TEST_F(ConversionRunTest, EachFailedOutputShowsItsReasonBesideItsNameAndInTheExport)
{
    MediaFixtures::Clip tenSeconds;
    tenSeconds.width = 160;
    tenSeconds.height = 120;
    tenSeconds.seconds = 10;
    // The index in front, so that what is left of a cut file still plays.
    tenSeconds.extra = QStringList({"-movflags", "+faststart"});
    const QString ten = s_dir + "/ten.mp4";
    ASSERT_TRUE(QFileInfo::exists(ten) || MediaFixtures::makeClip(ten, tenSeconds));

    const std::vector<FailingRun> cases = {
        {"output folder not writable",
         [](const QString&, const QString& out) {
             QFile::setPermissions(out,
                                   QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
             const QString program = unprivilegedProgram(TestEnv::newDir("conversion-run-unprivileged"));
             if (!program.isEmpty())
                 qputenv("VC_FFMPEG", program.toUtf8());
         },
         "Cannot write the output \"%out/case.mp4\": Permission denied.", true},
        {"source cut after it was added",
         [](const QString& source, const QString&) {
             QFile cut(source);
             ASSERT_TRUE(cut.resize(cut.size() / 10));
         },
         "The source is incomplete: it ended after "},
        {"disk full",
         [](const QString&, const QString& out) {
             g_fullDisk = std::make_unique<DiskFixtures::SmallDisk>(out, 64 * 1024);
             if (!g_fullDisk->program().isEmpty())
                 qputenv("VC_FFMPEG", g_fullDisk->program().toUtf8());
         },
         "Cannot write the output \"%out/case.mp4\": %full."},
    };
    for (const FailingRun& c : cases) {
        SCOPED_TRACE(c.what);
        g_seen = Seen();
        const QString source = TestEnv::newDir("conversion-run-failing") + "/case.mp4";
        ASSERT_TRUE(QFile::copy(ten, source));
        FfVideoItem* entry = probedEntry(&model, source, video);
        ASSERT_TRUE(model.appendItems({entry}));
        const QString out = TestEnv::newDir("conversion-run-failing-out");
        QList<QModelIndex> list;
        double total = 0;
        ASSERT_TRUE(model.createConvertItemList(list, total, nullptr, out));
        c.spoil(source, out);

        VideoConverterDlg d;
        d.setVideoModel(&model);
        d.setDestination(out);
        d.setConvertItemsList(list);
        d.setTotalConvertLength(int(total));
        {
            std::unique_ptr<WithoutFileRights> unprivileged;
            if (c.withoutRights)
                unprivileged.reset(new WithoutFileRights);
            d.startConvert();
            EXPECT_EQ(d.exec(), 0);
        }
        qunsetenv("VC_FFMPEG");
        QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList())
            << "a failed output leaves nothing behind";

        const QString full = g_fullDisk ? g_fullDisk->reason() : QString();
        g_fullDisk.reset();
        ASSERT_EQ(g_seen.failedRows.size(), 1);
        const QString reason =
            QString(c.reason).replace("%out", QFileInfo(out).canonicalFilePath()).replace("%full", full);
        EXPECT_TRUE(g_seen.failedRows.first().startsWith("case|" + reason))
            << g_seen.failedRows.first().toStdString();
        EXPECT_EQ(d.errorReasons().size(), 1);
        EXPECT_TRUE(g_seen.exported.startsWith(("case\t" + reason).toUtf8())) << g_seen.exported.constData();
        EXPECT_TRUE(g_seen.exported.endsWith('\n'));
        EXPECT_EQ(g_seen.exported.count('\n'), 1) << "one line for the one failed output";
        model.rootItem()->removeAll(true);
    }
}

// A profile file may carry encoder options that x264 reads as a file to
// write ("dump_yuv" is its "dump-yuv"), in the working folder, which is the
// home folder for a window started from a desktop. The run writes nothing
// and the failed list says why.
TEST_F(ConversionRunTest, AProfilesEncoderOptionThatNamesAFileWritesNothingAndSaysWhy)
{
    TestCatalogue::Spec spec;
    spec.name = "Dumping";
    spec.id = 7;
    spec.width = 320;
    spec.height = 240;
    spec.vcodec = "libx264";
    spec.extra = "-x264-params dump_yuv=.bashrc";
    const QModelIndex dumping = catalogue.add(spec);
    const QString home = TestEnv::newDir("conversion-run-home");
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home));
    const auto back = qScopeGuard([&] { QDir::setCurrent(was); });
    add("a.mp4", dumping);
    const QString out = TestEnv::newDir("conversion-run-dump-out");
    run(out);
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(home).entryList(everything), QStringList());
    EXPECT_EQ(QDir(out).entryList(everything), QStringList());
    EXPECT_FALSE(g_seen.messages.contains("Conversion is completed."));
    ASSERT_EQ(g_seen.failedRows.size(), 1);
    EXPECT_TRUE(g_seen.failedRows.first().startsWith("a|"));
    EXPECT_EQ(g_seen.failedRows.first(),
              "a|The profile's extra option \"-x264-params\" sets \"dump_yuv\", which "
              "the encoder may read as a file to write or read; it cannot be used.")
        << g_seen.failedRows.first().toStdString();
}

// A source that went bad after it was added, as a download cut short or a
// damaged header leaves it, fails with one sentence in the user's language,
// whole in its cell; FFmpeg's words are the log's.
TEST_F(ConversionRunTest, ASpoiledSourceIsToldInOneSentenceOfTheUsersLanguage)
{
    const QString made = ToolMadeMedia::folder();
    for (const char* name : {"gst-mp4mux.mp4", "cut-gst-mp4mux.mp4", "mkvmerge.mkv", "gst-qtmux.mov"}) {
        if (made.isEmpty() || !QFileInfo::exists(made + "/" + name))
            GTEST_SKIP() << name
                         << " was not made: " << ToolMadeMedia::missingTools().join(", ").toStdString();
    }
    const struct
    {
        const char* language;
        QStringList rows;
    } cases[] = {
        {"en",
         {"clip|The file \"clip.mp4\" is incomplete: its index is missing, as an interrupted download or "
          "recording leaves it.",
          "film|The file \"film.mkv\" is damaged or is not a media file.",
          "index|The file \"index.mov\" is incomplete: its index is cut short, as an interrupted download "
          "leaves it."}},
        {"de",
         {QString::fromUtf8("clip|Die Datei \"clip.mp4\" ist unvollständig: ihr Index fehlt, wie nach einem "
                            "abgebrochenen Download oder einer abgebrochenen Aufnahme."),
          QString::fromUtf8("film|Die Datei \"film.mkv\" ist beschädigt oder keine Mediendatei."),
          QString::fromUtf8(
              "index|Die Datei \"index.mov\" ist unvollständig: ihr Index ist abgeschnitten, wie "
              "nach einem abgebrochenen Download.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        g_seen = Seen();
        const QString sources = TestEnv::newDir("conversion-run-spoiled");
        ASSERT_TRUE(QFile::copy(made + "/gst-mp4mux.mp4", sources + "/clip.mp4"));
        ASSERT_TRUE(QFile::copy(made + "/mkvmerge.mkv", sources + "/film.mkv"));
        ASSERT_TRUE(QFile::copy(made + "/gst-qtmux.mov", sources + "/index.mov"));
        for (const char* name : {"clip.mp4", "film.mkv", "index.mov"})
            ASSERT_TRUE(model.appendItems({probedEntry(&model, sources + "/" + name, video)}));
        {
            // The MP4 cut before its index, as an interrupted download leaves it.
            QFile clip(sources + "/clip.mp4");
            ASSERT_TRUE(clip.open(QIODevice::WriteOnly | QIODevice::Truncate));
            clip.write(TestEnv::readFile(made + "/cut-gst-mp4mux.mp4"));
            // The Matroska header says it ends inside its first field.
            QFile film(sources + "/film.mkv");
            ASSERT_TRUE(film.open(QIODevice::ReadWrite));
            ASSERT_TRUE(film.seek(4));
            ASSERT_EQ(film.write("\x85", 1), 1);
            // The QuickTime file cut inside the index it ends with.
            QFile index(sources + "/index.mov");
            const QByteArray whole = TestEnv::readFile(made + "/gst-qtmux.mov");
            ASSERT_TRUE(index.resize(whole.lastIndexOf("moov") + 400));
        }
        QTranslator language;
        ASSERT_TRUE(language.load(QString(VC_TREE_DIR) + "/Resources/i18n/" + c.language +
                                  "/videoconverter_" + c.language + ".qm"));
        QCoreApplication::installTranslator(&language);
        const int result = run(TestEnv::newDir("conversion-run-spoiled-out"));
        QCoreApplication::removeTranslator(&language);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(g_seen.failedRows.join("\n").toStdString(), c.rows.join("\n").toStdString());
        EXPECT_TRUE(g_seen.cutReasons.isEmpty()) << g_seen.cutReasons.join("\n").toStdString();
        const QString log =
            QString::fromUtf8(TestEnv::readFile(uxSrcMgr::instance()->convertOutputLogPath()));
        EXPECT_TRUE(log.contains("Invalid data found when processing input")) << log.toStdString();
        model.rootItem()->removeAll(true);
    }
}

// Outputs are named after their sources in one folder ("clip.mp4",
// "clip(1).mp4"); the failed list once showed those names, so that a failure
// could not be traced to its source. It names the source as the list shows
// it, with its folder where names repeat, and which output where the entry
// has several.
TEST_F(ConversionRunTest, EachFailedOutputNamesItsSourceWithItsFolderWhereNamesRepeat)
{
    const QString sources = TestEnv::newDir("conversion-run-same-names");
    for (const char* sub : {"One", "Two", "Three"}) {
        ASSERT_TRUE(QDir(sources).mkpath(sub));
        ASSERT_TRUE(QFile::copy(s_dir + "/a.mp4", sources + "/" + sub + "/clip.mp4"));
        FfVideoItem* entry = probedEntry(&model, sources + "/" + sub + "/clip.mp4", video);
        ASSERT_TRUE(model.appendItems({entry}));
        if (QString(sub) == "Three") {
            entry->addOutput();
            entry->outputItem(1)->init(audio, "clip");
        }
    }
    for (const char* spoiled : {"Two", "Three"}) {
        QFile spoil(sources + "/" + spoiled + "/clip.mp4");
        ASSERT_TRUE(spoil.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoil.write(QByteArray(4096, 'x'));
    }
    const QString out = TestEnv::newDir("conversion-run-same-names-out");
    EXPECT_EQ(run(out), 0);
    ASSERT_EQ(g_seen.failed.size(), 3) << g_seen.failed.join(", ").toStdString();
    EXPECT_EQ(g_seen.failed[0], "Two/clip");
    const QString arrow = QString::fromUtf8(" \u2192 ");
    EXPECT_EQ(g_seen.failed[1], "Three/clip" + arrow + "clip(2).mp4");
    EXPECT_EQ(g_seen.failed[2], "Three/clip" + arrow + "clip.mp3");
    const QStringList lines = QString::fromUtf8(g_seen.exported).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << g_seen.exported.constData();
    for (int i = 0; i < 3; ++i) {
        const QString reason = "The file \"clip.mp4\" is damaged or is not a media file.";
        EXPECT_EQ(lines[i], g_seen.failed[i] + "\t" + reason);
        EXPECT_EQ(g_seen.failedRows[i], g_seen.failed[i] + "|" + reason);
    }
    expectPlayable(out + "/clip.mp4", "video", 2.0);
}

// Outputs the user could not have written directly, and a name its folder
// cannot hold, each fail at once with their reason; nothing of theirs is
// converted and nothing under their names changes, and the rest of the run
// goes on.
TEST_F(ConversionRunTest, AnOutputTheUserCouldNotWriteFailsAloneWithItsReason)
{
    const QString sources = TestEnv::newDir("conversion-run-no-place-sources");
    const QString out = TestEnv::newDir("conversion-run-no-place");
    const long nameMax = pathconf(QFile::encodeName(out).constData(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 4);
    const QString longName = QString(int(nameMax) - 3, 'n');
    for (const QString name : {"pipe", "read-only", "long", "fine"}) {
        const QString source = sources + "/" + name + ".mp4";
        ASSERT_TRUE(QFile::copy(s_dir + "/a.mp4", source));
        FfVideoItem* entry = probedEntry(&model, source, video);
        ASSERT_TRUE(model.appendItems({entry}));
        if (name == "long")
            entry->outputItem(0)->setOutputNameWithoutCheck(longName);
    }
    // They lie there as the run begins, and the user agrees to replace them.
    const QString pipe = out + "/pipe.mp4";
    const QString readOnly = out + "/read-only.mp4";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    ASSERT_TRUE(TestEnv::writeFile(readOnly, "mine"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    FfConvertFileOverwriteDlg::setRunHook([](FfConvertFileOverwriteDlg* question) {
        QTimer::singleShot(0, question,
                           [question] { question->button(FfConvertFileOverwriteDlg::Replace)->click(); });
    });
    QList<QModelIndex> list;
    double total = 0;
    const bool listed = model.createConvertItemList(list, total, nullptr, out);
    FfConvertFileOverwriteDlg::setRunHook(nullptr);
    ASSERT_TRUE(listed);
    // The program, which may write nothing outside its own folder, notes
    // what it was given in the run's log, where a descriptor's name would
    // read as the output's.
    const QString program = sources + "/ffmpeg-noting";
    ASSERT_TRUE(TestEnv::writeFile(
        program, "#!/bin/sh\nfor a; do last=$a; done\ncase \"$last\" in\n"
                 "file:/dev/fd/*) echo \"the program writes descriptor ${last#file:/dev/fd/}\" >&2;;\n"
                 "*) echo \"the program writes $last\" >&2;;\nesac\nexec ffmpeg \"$@\"\n"));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("VC_FFMPEG", program.toUtf8());

    VideoConverterDlg d;
    d.setVideoModel(&model);
    d.setDestination(out);
    d.setConvertItemsList(list);
    d.setTotalConvertLength(int(total));
    {
        WithoutFileRights unprivileged;
        d.startConvert();
        EXPECT_EQ(d.exec(), 0);
    }
    qunsetenv("VC_FFMPEG");

    const QString longPath = out + "/" + longName + ".mp4";
    EXPECT_EQ(
        g_seen.failedRows,
        QStringList(
            {"pipe|The output \"" + pipe + "\" is a named pipe, not a file.",
             "read-only|Cannot write the output \"" + readOnly + "\": Permission denied.",
             "long|" + QString("The name of the output \"%1\" is longer than its folder allows (%2 bytes).")
                           .arg(longPath)
                           .arg(nameMax)}))
        << g_seen.failedRows.join('\n').toStdString();
    QStringList ran;
    for (const QString& line :
         QString::fromUtf8(TestEnv::readFile(uxSrcMgr::instance()->convertOutputLogPath()))
             .split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("the program writes "))
            ran << line.mid(19);
    }
    ASSERT_EQ(ran.size(), 1) << ran.join(' ').toStdString();
    // The file the run made, through the descriptor it holds.
    EXPECT_TRUE(ran[0].startsWith("descriptor ")) << ran[0].toStdString();
    expectPlayable(out + "/fine.mp4", "video", 2.0);
    EXPECT_EQ(TestEnv::readFile(readOnly), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile()) << "the named pipe was replaced";
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name),
              QStringList({"fine.mp4", "pipe.mp4", "read-only.mp4"}));
}

// A file under the output's name is replaced only by a rename: in a sticky
// shared folder another user's file cannot be renamed over, so it is left as
// it was, and the failed list says so in one sentence of the user's language.
// Root acts as an ordinary user would, without the rights to override files'
// modes and owners.
TEST_F(ConversionRunTest, AFileThatCannotBeRenamedOverIsLeftAsItWasAndTheListSaysSo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const uid_t other = OtherUsers::unusedId(64100);
    const QString out = TestEnv::newDir("conversion-run-sticky") + "/shared";
    ASSERT_TRUE(QDir().mkpath(out));
    const QByteArray outName = QFile::encodeName(out);
    ASSERT_EQ(chown(outName.constData(), other, other), 0);
    ASSERT_EQ(chmod(outName.constData(), 01777), 0);
    const QString theirs = out + "/a.mp4";
    ASSERT_TRUE(TestEnv::writeFile(theirs, "theirs"));
    ASSERT_EQ(chown(QFile::encodeName(theirs).constData(), other, other), 0);
    ASSERT_EQ(chmod(QFile::encodeName(theirs).constData(), 0666), 0);
    const struct
    {
        const char* language;
        QString row;
    } cases[] = {
        {"en", "a|The output \"" + theirs + "\" is left as it was: its folder \"" + out +
                   "\" does not let this user replace it."},
        {"de", QString::fromUtf8("a|Die Ausgabe \"") + theirs +
                   QString::fromUtf8("\" bleibt, wie sie war: ihr Ordner \"") + out +
                   QString::fromUtf8("\" lässt diesen Benutzer sie nicht ersetzen.")},
    };
    FfConvertFileOverwriteDlg::setRunHook([](FfConvertFileOverwriteDlg* question) {
        QTimer::singleShot(0, question,
                           [question] { question->button(FfConvertFileOverwriteDlg::Replace)->click(); });
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        g_seen = Seen();
        add("a.mp4", video);
        QTranslator language;
        ASSERT_TRUE(language.load(QString(VC_TREE_DIR) + "/Resources/i18n/" + c.language +
                                  "/videoconverter_" + c.language + ".qm"));
        QCoreApplication::installTranslator(&language);
        int result;
        {
            WithoutFileRights unprivileged(true);
            result = run(out);
        }
        QCoreApplication::removeTranslator(&language);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(g_seen.failedRows, QStringList{c.row}) << g_seen.failedRows.join('\n').toStdString();
        EXPECT_TRUE(g_seen.cutReasons.isEmpty()) << g_seen.cutReasons.join("\n").toStdString();
        model.rootItem()->removeAll(true);
    }
    FfConvertFileOverwriteDlg::setRunHook(nullptr);
    EXPECT_EQ(TestEnv::readFile(theirs), QByteArray("theirs"));
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(theirs).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, other);
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"a.mp4"});
}

// An entry that keeps the process states the panel reports to it.
class StateRecordingItem : public FfVideoItem
{
public:
    using FfVideoItem::FfVideoItem;
    void setProcessState(ProcessState state) override { states << state; }
    QList<ProcessState> states;
};

// An entry that counts an input record but cannot hand it over.
class BrokenInputsItem : public StateRecordingItem
{
public:
    using StateRecordingItem::StateRecordingItem;
    int inputList(CIInput* out, int capacity) override
    {
        return out ? 0 : FfVideoItem::inputList(nullptr, capacity);
    }
};

TEST_F(ConversionRunTest, AnOutputThatCannotStartIsReportedAndTheRunGoesOn)
{
    auto* broken = new BrokenInputsItem(&model);
    add("a.mp4", video, broken);
    auto* fine = new StateRecordingItem(&model);
    add("c.mp4", video, fine);
    const QString out = TestEnv::newDir("conversion-run-refused");
    EXPECT_EQ(run(out), 0);
    EXPECT_EQ(g_seen.failed, QStringList({"a"}));
    EXPECT_EQ(g_seen.failedRows, QStringList({"a|The entry has no source or no output to convert."}));
    EXPECT_FALSE(QFileInfo::exists(out + "/a.mp4"));
    expectPlayable(out + "/c.mp4", "video", 2.0);
    // The states the Status column draws as "Error", and as the bar then
    // "Finish".
    EXPECT_EQ(broken->states, QList<FfVideoModelItem::ProcessState>({FfVideoModelItem::ProcessFailed}));
    ASSERT_FALSE(fine->states.isEmpty());
    EXPECT_EQ(fine->states.first(), FfVideoModelItem::ProcessRunning);
    EXPECT_EQ(fine->states.last(), FfVideoModelItem::ProcessFinished);
    EXPECT_FALSE(fine->states.contains(FfVideoModelItem::ProcessFailed));
}

TEST_F(ConversionRunTest, ThePanelEndsAnOutputItCannotStartAsFailed)
{
    FfVideoItem* b = add("b.mp4", video);
    b->addOutput();
    b->outputItem(1)->init(audio, "b");
    const QModelIndex outputRow = model.itemIndex(b->outputItem(1), 0);
    ASSERT_EQ(model.itemByModelIndex(outputRow)->inputList(nullptr, 0), 0) << "an output row has no input";
    FfVideoConverter panel;
    QSignalSpy stopped(&panel, &FfVideoConverter::convertStopped);
    ASSERT_TRUE(panel.setCurrentItem(outputRow, 0));
    panel.onConvert();
    EXPECT_EQ(stopped.count(), 0) << "the end comes back through the event loop, not inside the start";
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    EXPECT_EQ(stopped.first(), QVariantList({true, false}));
    EXPECT_EQ(panel.getm_nConvertFinish(), 0);
}

TEST_F(ConversionRunTest, OutputRowsInTheRunListAreSkipped)
{
    FfVideoItem* b = add("b.mp4", video);
    b->addOutput();
    b->outputItem(1)->init(audio, "b");
    FfVideoItem* a = add("a.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-rows");
    QList<QModelIndex> list;
    double total = 0;
    ASSERT_TRUE(model.createConvertItemList(list, total, nullptr, out));
    // As a run list that held output rows too would give them.
    list = {model.itemIndex(b->outputItem(1), 0), model.itemIndex(a, 0)};
    VideoConverterDlg d;
    d.setVideoModel(&model);
    d.setDestination(out);
    d.setConvertItemsList(list);
    d.setTotalConvertLength(2);
    d.startConvert();
    EXPECT_EQ(d.exec(), 0);
    EXPECT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
    expectPlayable(out + "/a.mp4", "video", 2.0);
    EXPECT_FALSE(QFileInfo::exists(out + "/b.mp3"));
}

TEST_F(ConversionRunTest, StopThenYesEndsQuicklyWithNoEngineLeft)
{
    add("long.mp4", video);
    add("a.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-stop");
    QElapsedTimer sinceStop;
    g_seen.stopAnswer = QDialogButtonBox::Yes;
    EXPECT_EQ(run(out,
                  [&sinceStop](VideoConverterDlg* d) {
                      sinceStop.start();
                      d->findChild<QPushButton*>("btnConvertStop")->click();
                  }),
              0);
    ASSERT_TRUE(sinceStop.isValid());
    EXPECT_LT(sinceStop.elapsed(), 3000);
    EXPECT_EQ(g_seen.questions, 1);
    EXPECT_EQ(g_seen.messages.join('|').toStdString(),
              "The conversion was stopped.\nOutputs made: 0 of 2.\nThe unfinished output was removed.")
        << "a stopped run shows no completion message, but what it made";
    EXPECT_TRUE(g_seen.failed.isEmpty());
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
    EXPECT_FALSE(QFileInfo::exists(out + "/a.mp4")) << "nothing after the stop is converted";
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "no part of the stopped output";
}

// After Stop and Yes the main window once came back with no word of what the
// run had made: the box after the stop counts the outputs made, those that
// failed, and says that the one stopped was removed.
TEST_F(ConversionRunTest, StopThenYesSaysWhatTheRunMade)
{
    const QString spoilt = s_dir + "/spoilt.mp4";
    QFile::remove(spoilt);
    ASSERT_TRUE(QFile::copy(s_dir + "/a.mp4", spoilt));
    add("a.mp4", video);
    add("spoilt.mp4", video);
    FfVideoItem* stopped = add("long.mp4", video);
    add("c.mp4", video);
    {
        // Probed while sound, spoiled before the run.
        QFile spoil(spoilt);
        ASSERT_TRUE(spoil.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoil.write(QByteArray(4096, 'x'));
    }
    const QString out = TestEnv::newDir("conversion-run-stop-said");
    g_seen.stopAnswer = QDialogButtonBox::Yes;
    EXPECT_EQ(run(out,
                  [stopped](VideoConverterDlg* d) {
                      auto* panel = d->findChild<FfVideoConverter*>();
                      auto* bar = d->findChild<QProgressBar*>("progressCurrent");
                      ASSERT_TRUE(TestEnv::waitFor(
                          [&] { return panel->getm_pFfVMItem() == stopped && bar->value() > 0; }, 60000));
                      runButton(d, "btnConvertStop")->click();
                  }),
              0);
    EXPECT_EQ(g_seen.questions, 1);
    EXPECT_EQ(g_seen.messages.join('|').toStdString(),
              "The conversion was stopped.\nOutputs made: 1 of 4.\nOutputs that failed: 1.\n"
              "The unfinished output was removed.");
    EXPECT_TRUE(g_seen.failed.isEmpty()) << "a stopped run shows no failed list";
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList({"a.mp4"}));
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
}

// A logout, a kill or the closed terminal ends the run without a question
// and leaves no part of the output it was writing; the log says why it ended.
void ConversionRunTest::quitMidRun(int signal, bool childToo)
{
    add("long.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-quit");
    uxQuitSignals quit;
    ASSERT_TRUE(quit.isInstalled());
    QObject::connect(&quit, &uxQuitSignals::quitRequested, &VideoConverterDlg::stopEveryRunForQuit);
    EXPECT_EQ(run(out,
                  [signal, childToo](VideoConverterDlg*) {
                      if (childToo) {
                          pid_t child = 0;
                          EXPECT_EQ(ConversionFixtures::ffmpegChildren(nullptr, getpid(), &child), 1);
                          if (child > 0)
                              kill(child, signal);
                      }
                      raise(signal);
                  }),
              0);
    EXPECT_EQ(g_seen.questions, 0);
    EXPECT_TRUE(g_seen.messages.isEmpty());
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    QFile log(uxSrcMgr::instance()->convertOutputLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        log.readAll().contains("the program was asked to quit (signal " + QByteArray::number(signal)));
}

TEST_F(ConversionRunTest, AQuitSignalStopsTheRunAndLeavesNoPartialOutput)
{
    quitMidRun(SIGTERM);
}

TEST_F(ConversionRunTest, AHangUpStopsTheRunAsAQuitSignalDoes)
{
    quitMidRun(SIGHUP);
}

// A closed terminal hangs up the engine's ffmpeg child as well.
TEST_F(ConversionRunTest, AHangUpOfTheProgramAndItsChildStopsTheRunAsAQuitSignalDoes)
{
    quitMidRun(SIGHUP, true);
}

// Ctrl+\\ in the terminal that started the program.
TEST_F(ConversionRunTest, AQuitFromTheKeyboardStopsTheRunAsAQuitSignalDoes)
{
    quitMidRun(SIGQUIT);
}

// Root converts into a folder another user owns (a user's home), who swaps
// the unfinished output for a link to a file of root's: the video goes only
// into the file the run made, and the output fails with its reason.
TEST_F(ConversionRunTest, TheOwnerOfTheOutputFolderCannotRedirectTheWrite)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    uid_t other = 64000;
    while (getpwuid(other))
        ++other;
    // Apart from the test's own folder, which no other user may enter.
    QTemporaryDir reachable(QDir::tempPath() + "/conversion-run-users-XXXXXX");
    ASSERT_TRUE(reachable.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(reachable.path()).constData(), 0755), 0);
    const QString out = reachable.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_EQ(chown(QFile::encodeName(out).constData(), other, other), 0);
    const QString victim = TestEnv::newDir("conversion-run-victim") + "/shadow";
    ASSERT_TRUE(TestEnv::writeFile(victim, "root:*:0:0\n"));
    const QString program = OtherUsers::programAfterTheSwap(reachable.path(), out);
    ASSERT_FALSE(program.isEmpty());

    OtherUsers::PartialSwapper swapper(other, out, victim);
    ASSERT_TRUE(swapper.started());
    add("a.mp4", video);
    qputenv("VC_FFMPEG", program.toUtf8());
    EXPECT_EQ(run(out), 0);
    qunsetenv("VC_FFMPEG");
    EXPECT_FALSE(g_seen.messages.contains("Conversion is completed."))
        << g_seen.messages.join('|').toStdString();
    EXPECT_EQ(g_seen.failedRows,
              QStringList({"a|Another file took the place of the unfinished output \"" + out + "/a.mp4\"."}));
    EXPECT_EQ(QString::fromLatin1(TestEnv::readFile(victim).left(20)), "root:*:0:0\n")
        << "the write was redirected";
    EXPECT_FALSE(QFileInfo::exists(out + "/a.mp4"));
}

TEST_F(ConversionRunTest, StopThenNoGoesOnToTheEnd)
{
    add("long.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-no");
    g_seen.stopAnswer = QDialogButtonBox::No;
    EXPECT_EQ(run(out, [](VideoConverterDlg* d) { d->findChild<QPushButton*>("btnConvertStop")->click(); }),
              0);
    EXPECT_EQ(g_seen.questions, 1);
    EXPECT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
    expectPlayable(out + "/long.mp4", "video", 40.0);
}

// Counts the poll ticks of the run's conversion bridge: the pause test waits
// for polls, not for a length of time.
class PollTicks : public QObject
{
public:
    explicit PollTicks(QObject* bridge) { bridge->installEventFilter(this); }
    // Lets events run until the bridge has received n more ticks; false
    // when the bridge went away first.
    bool next(QObject* bridge, int n)
    {
        QPointer<QObject> alive(bridge);
        const int until = m_ticks + n;
        while (alive && m_ticks < until)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return alive;
    }
    int ticks() const { return m_ticks; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++m_ticks;
        return false;
    }

private:
    int m_ticks = 0;
};

TEST_F(ConversionRunTest, PauseHoldsProgressUntilContinue)
{
    add("long.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-pause");
    int heldAt = -1, afterHold = -1;
    char state = 0;
    bool held = false;
    EXPECT_EQ(run(out,
                  [&](VideoConverterDlg* d) {
                      auto* current = d->findChild<QProgressBar*>("progressCurrent");
                      auto* bridge = d->findChild<QFFConverterWrapper*>();
                      ASSERT_NE(bridge, nullptr);
                      PollTicks polls(bridge);
                      d->findChild<QPushButton*>("btnConvertPause")->click();
                      EXPECT_TRUE(d->findChild<QPushButton*>("btnConvertPause")->isHidden());
                      EXPECT_FALSE(d->findChild<QPushButton*>("btnConvertContinue")->isHidden());
                      // The engine holds its program at its next progress report; that
                      // report may still land with the poll after it, then nothing moves.
                      // Bounded by polls (a minute of them), not by time.
                      while (polls.ticks() < 300) {
                          held = ConversionFixtures::ffmpegChildren(&state) == 1 && state == 'T';
                          if (held || !polls.next(bridge, 1))
                              break;
                      }
                      // A tick seen is handled once the next one arrives.
                      if (held && polls.next(bridge, 2)) {
                          heldAt = current->value();
                          if (polls.next(bridge, 5)) {
                              afterHold = current->value();
                              ConversionFixtures::ffmpegChildren(&state);
                          }
                      }
                      d->findChild<QPushButton*>("btnConvertContinue")->click();
                  }),
              0);
    EXPECT_TRUE(held) << "the engine's program is held while paused";
    EXPECT_GE(heldAt, 0);
    EXPECT_EQ(afterHold, heldAt);
    EXPECT_EQ(state, 'T') << "the engine's program stays held until continued";
    EXPECT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
    expectPlayable(out + "/long.mp4", "video", 40.0);
}

// The two times of "... %1 / %2", in seconds.
std::pair<int, int> shownTimes(const QString& text)
{
    const QRegularExpressionMatch m =
        QRegularExpression("(\\d+):(\\d\\d):(\\d\\d) / (\\d+):(\\d\\d):(\\d\\d)").match(text);
    if (!m.hasMatch())
        return {-1, -1};
    const auto seconds = [&m](int first) {
        return m.captured(first).toInt() * 3600 + m.captured(first + 1).toInt() * 60 +
               m.captured(first + 2).toInt();
    };
    return {seconds(1), seconds(4)};
}

// The engine answers a pause or a resume when it gets to it; here the test
// hands its answers to the dialog late, letter by letter:
//   p  Pause clicked   c  Continue clicked   d  the oldest answer arrives
// Pause, Continue and Pause again before the first hold arrived once left the
// engine converting while the dialog showed Continue and its clock stood.
// Whatever the order, once every answer has arrived the engine holds when the
// last click was Pause and converts when it was Continue, as the dialog shows.
TEST_F(ConversionRunTest, TheEngineEndsAsTheLastClickAskedWhateverTheOrderOfLateAnswers)
{
    add("long.mp4", video);
    for (const char* order : {"pcpd", "pcd", "pdcpd", "pdcdpcd", "pcdpd"}) {
        SCOPED_TRACE(order);
        g_seen = Seen();
        const bool pauseLast = std::string(order).find_last_of("pc") == std::string(order).rfind('p');
        const QString out = TestEnv::newDir("conversion-run-late-answers");
        bool held = false, moved = false, pauseShown = false, continueShown = false;
        g_seen.stopAnswer = QDialogButtonBox::Yes;
        EXPECT_EQ(run(out,
                      [&](VideoConverterDlg* d) {
                          auto* panel = d->findChild<FfVideoConverter*>();
                          auto* bridge = d->findChild<QFFConverterWrapper*>();
                          ASSERT_NE(bridge, nullptr);
                          PollTicks polls(bridge);
                          QString answers;
                          bool late = true;
                          const auto deliver = [d](QChar answer) {
                              if (answer == 'h')
                                  d->onItemConvertPaused();
                              else
                                  d->onItemConvertStarted();
                          };
                          QObject::disconnect(panel, &FfVideoConverter::convertPaused, d, nullptr);
                          QObject::disconnect(panel, &FfVideoConverter::convertStarted, d, nullptr);
                          const QMetaObject::Connection onHeld =
                              QObject::connect(panel, &FfVideoConverter::convertPaused, d,
                                               [&] { late ? void(answers += 'h') : deliver('h'); });
                          const QMetaObject::Connection onRan =
                              QObject::connect(panel, &FfVideoConverter::convertStarted, d,
                                               [&] { late ? void(answers += 'r') : deliver('r'); });
                          // However the hook ends, the dialog hears the engine again.
                          struct Restore
                          {
                              std::function<void()> undo;
                              ~Restore() { undo(); }
                          } restore{[&] {
                              QObject::disconnect(onHeld);
                              QObject::disconnect(onRan);
                              QObject::connect(panel, &FfVideoConverter::convertPaused, d,
                                               &VideoConverterDlg::onItemConvertPaused);
                              QObject::connect(panel, &FfVideoConverter::convertStarted, d,
                                               &VideoConverterDlg::onItemConvertStarted);
                          }};
                          for (const char* event = order; *event; ++event) {
                              if (*event == 'd') {
                                  ASSERT_FALSE(answers.isEmpty()) << "no answer to give at " << event - order;
                                  const QChar answer = answers.at(0);
                                  answers.remove(0, 1);
                                  deliver(answer);
                                  continue;
                              }
                              QPushButton* button =
                                  runButton(d, *event == 'p' ? "btnConvertPause" : "btnConvertContinue");
                              ASSERT_FALSE(button->isHidden()) << *event << " at " << event - order;
                              button->click();
                          }
                          while (!answers.isEmpty()) {
                              const QChar answer = answers.at(0);
                              answers.remove(0, 1);
                              deliver(answer);
                          }
                          late = false;
                          pauseShown = !runButton(d, "btnConvertPause")->isHidden();
                          continueShown = !runButton(d, "btnConvertContinue")->isHidden();
                          // Held: the engine's program stops at its next report. Running: the
                          // bar moves on. Bounded by polls (a minute of them), not by time.
                          auto* bar = d->findChild<QProgressBar*>("progressCurrent");
                          const int at = bar->value();
                          char state = 0;
                          while (polls.ticks() < 300 && polls.next(bridge, 1)) {
                              held = ConversionFixtures::ffmpegChildren(&state) == 1 && state == 'T';
                              moved = bar->value() > at;
                              if (pauseLast ? held : moved)
                                  break;
                          }
                          // A held engine stays held; its last report may land a poll after
                          // the hold, and a tick seen is handled once the next one arrives.
                          if (pauseLast && held && polls.next(bridge, 2)) {
                              const int heldAt = bar->value();
                              moved = polls.next(bridge, 5) && bar->value() > heldAt;
                          }
                          runButton(d, "btnConvertStop")->click();
                      }),
                  0);
        EXPECT_EQ(g_seen.questions, 1);
        EXPECT_EQ(continueShown, pauseLast);
        EXPECT_EQ(pauseShown, !pauseLast);
        if (pauseLast) {
            EXPECT_TRUE(held) << "the last click was Pause and the engine converts";
            EXPECT_FALSE(moved) << "the last click was Pause and the output moved on";
        } else {
            EXPECT_TRUE(moved) << "the last click was Continue and the output stands";
        }
        EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
    }
}

// An entry that acts once when the panel reports its output finished, just
// before the panel sets up the next one.
class ActOnEndItem : public FfVideoItem
{
public:
    using FfVideoItem::FfVideoItem;
    void setProcessState(ProcessState state) override
    {
        FfVideoItem::setProcessState(state);
        if (state == ProcessFinished && onEnd)
            std::exchange(onEnd, nullptr)();
    }
    std::function<void()> onEnd;
};

// A click on Pause while the panel sets up the next output (it lets events
// run then, and no engine runs) once did nothing: the run went on. The next
// output now waits, with Continue shown, until Continue starts it, or Stop
// or a quit signal ends the run.
TEST_F(ConversionRunTest, APauseBetweenTwoOutputsHoldsTheNextUntilContinueOrStop)
{
    uxQuitSignals quit;
    ASSERT_TRUE(quit.isInstalled());
    QObject::connect(&quit, &uxQuitSignals::quitRequested, &VideoConverterDlg::stopEveryRunForQuit);
    for (const char* then : {"Continue", "Stop", "quit"}) {
        SCOPED_TRACE(std::string("then ") + then);
        const bool stop = std::strcmp(then, "Stop") == 0, quits = std::strcmp(then, "quit") == 0;
        g_seen = Seen();
        model.rootItem()->removeAll(true);
        auto* first = new ActOnEndItem(&model);
        // Long enough to report progress, so that Stop can be pressed.
        add("long.mp4", video, first);
        add("b.mp4", video);
        add("c.mp4", video);
        const QString out = TestEnv::newDir("conversion-run-pause-between");
        const auto made = [&out] { return QDir(out).entryList({"*.mp4"}, QDir::Files).size(); };
        int madeAtPause = -1, quietTicks = 0;
        bool broken = false;
        QString waitingFile, waitingLength;
        int waitingBar = -1;
        QTimer watch;
        first->onEnd = [&] {
            // Reaches the dialog while the panel sets up the next output.
            QTimer::singleShot(0, &watch, [&] {
                VideoConverterDlg* d = dialog.get();
                madeAtPause = made();
                runButton(d, "btnConvertPause")->click();
                // Watched from the event loop: the run holds as long as it shows
                // Continue, runs no engine and makes no file.
                QObject::connect(&watch, &QTimer::timeout, d, [&, d] {
                    const bool held = runButton(d, "btnConvertPause")->isHidden() &&
                                      !runButton(d, "btnConvertContinue")->isHidden() &&
                                      ConversionFixtures::ffmpegChildren() == 0 && made() == madeAtPause;
                    broken = broken || !held;
                    // The output that waits shows its name and its length.
                    waitingFile = d->findChild<QLabel*>("lblCreatingFile")->text();
                    waitingLength = d->findChild<QLabel*>("lblCurrentLength")->text();
                    waitingBar = d->findChild<QProgressBar*>("progressCurrent")->value();
                    if (held && ++quietTicks < 10)
                        return;
                    watch.stop();
                    if (quits)
                        raise(SIGTERM);
                    else
                        runButton(d, stop ? "btnConvertStop" : "btnConvertContinue")->click();
                });
                watch.start(100);
            });
        };
        EXPECT_EQ(run(out), 0);
        EXPECT_EQ(madeAtPause, 1) << "paused as the first output ended";
        EXPECT_FALSE(broken) << "the run went on while paused";
        EXPECT_EQ(quietTicks, 10);
        EXPECT_EQ(waitingFile, "Creating File: b.mp4");
        EXPECT_EQ(shownTimes(waitingLength), std::make_pair(0, 2)) << waitingLength.toStdString();
        EXPECT_EQ(waitingBar, 0);
        if (stop || quits) {
            EXPECT_EQ(g_seen.questions, stop ? 1 : 0);
            // Nothing was cut: the output that waited never started.
            EXPECT_EQ(g_seen.messages.join('|').toStdString(),
                      stop ? "The conversion was stopped.\nOutputs made: 1 of 3." : "")
                << "a quit waits for no answer";
            EXPECT_EQ(made(), 1) << "the waiting output never started";
        } else {
            EXPECT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
            EXPECT_EQ(made(), 3);
        }
        EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
    }
}

// Where the keyboard is in the dialog: Return goes there, as a user's key does.
void pressReturn(VideoConverterDlg* d)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == d ? focus : static_cast<QWidget*>(d), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Return while paused once pressed Stop: on the run it does nothing. In the
// stop question, which the user asked for with Stop, Return is Yes and stops.
TEST_F(ConversionRunTest, ReturnDoesNothingOnAPausedRunAndStopsInTheStopQuestion)
{
    add("long.mp4", video);
    add("a.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-return");
    g_seen.stopByReturn = true;
    int questionsAfterFirstReturn = -1;
    bool pausedAfterFirstReturn = false;
    EXPECT_EQ(run(out,
                  [&](VideoConverterDlg* d) {
                      QTest::mouseClick(runButton(d, "btnConvertPause"), Qt::LeftButton);
                      ASSERT_TRUE(
                          TestEnv::waitFor([d] { return !runButton(d, "btnConvertContinue")->isHidden(); },
                                           TestEnv::kStateLimit));
                      for (QPushButton* b : d->findChildren<QPushButton*>())
                          EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
                      pressReturn(d);
                      questionsAfterFirstReturn = g_seen.questions;
                      pausedAfterFirstReturn = !runButton(d, "btnConvertContinue")->isHidden();
                      QTest::mouseClick(runButton(d, "btnConvertStop"), Qt::LeftButton);
                      // Not stopped, the run goes on to its end, which the checks below tell.
                      if (runButton(d, "btnConvertContinue")->isVisible())
                          QTest::mouseClick(runButton(d, "btnConvertContinue"), Qt::LeftButton);
                  }),
              0);
    EXPECT_EQ(questionsAfterFirstReturn, 0) << "Return on the paused run asked to stop it";
    EXPECT_TRUE(pausedAfterFirstReturn);
    EXPECT_EQ(g_seen.questions, 1);
    EXPECT_EQ(g_seen.messages.join('|').toStdString(),
              "The conversion was stopped.\nOutputs made: 0 of 2.\nThe unfinished output was removed.")
        << "Return in the stop question did not stop the run";
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
}

// A paused run's texts once stayed at the last tick before the pause while
// the bar had moved on; at the end they stopped short of the full bars, and
// Pause stayed pressable under the end message.
TEST_F(ConversionRunTest, TheTextsFollowTheBarsPausedAndAtTheEndWhereNoRunButtonActs)
{
    add("long.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-paused-texts");
    int barValue = -1, shown = -1, length = -1;
    EXPECT_EQ(run(out,
                  [&](VideoConverterDlg* d) {
                      auto* bridge = d->findChild<QFFConverterWrapper*>();
                      ASSERT_NE(bridge, nullptr);
                      PollTicks polls(bridge);
                      QTest::mouseClick(runButton(d, "btnConvertPause"), Qt::LeftButton);
                      // The engine's last report may land a poll after the pause.
                      ASSERT_TRUE(polls.next(bridge, 5));
                      barValue = d->findChild<QProgressBar*>("progressCurrent")->value();
                      std::tie(shown, length) = shownTimes(d->findChild<QLabel*>("lblCurrentLength")->text());
                      QTest::mouseClick(runButton(d, "btnConvertContinue"), Qt::LeftButton);
                  }),
              0);
    ASSERT_GT(length, 0);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(barValue, shown * 100 / length) << "the text shows " << shown << " of " << length << " s";
    EXPECT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
    const auto [lengthShown, lengthOf] = shownTimes(g_seen.endLength);
    EXPECT_EQ(lengthShown, 40) << g_seen.endLength.toStdString();
    EXPECT_EQ(lengthOf, 40) << g_seen.endLength.toStdString();
    EXPECT_TRUE(g_seen.endTime.endsWith("Remaining time: 00:00:00")) << g_seen.endTime.toStdString();
    EXPECT_TRUE(g_seen.endEnabled.isEmpty())
        << "pressable after the run ended: " << g_seen.endEnabled.join(", ").toStdString();
}

// The texts a label showed on the screen.
class PaintedTexts : public QObject
{
public:
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            texts << m_label->text();
        return false;
    }

private:
    QLabel* m_label;
};

// The next output once kept the last one's full bar and times until its
// first progress report, a second or more, and showed the last one's seconds
// against no length while it was set up.
TEST_F(ConversionRunTest, TheNextOutputStartsFromNothingOfItsOwnLength)
{
    add("long.mp4", video);
    add("a.mp4", video);
    const QString out = TestEnv::newDir("conversion-run-next-figures");
    struct Figures
    {
        int bar = -1, barMaximum = -1;
        std::pair<int, int> length{-1, -1};
        QString times;
    };
    QList<Figures> atStart;
    std::unique_ptr<PaintedTexts> painted;
    EXPECT_EQ(run(out,
                  [&](VideoConverterDlg* d) {
                      painted = std::make_unique<PaintedTexts>(d->findChild<QLabel*>("lblCurrentLength"));
                      // After the dialog's own handler, which starts the next output.
                      QObject::connect(d->findChild<FfVideoConverter*>(), &FfVideoConverter::convertStopped,
                                       d, [&atStart, d] {
                                           auto* bar = d->findChild<QProgressBar*>("progressCurrent");
                                           atStart << Figures{
                                               bar->value(), bar->maximum(),
                                               shownTimes(d->findChild<QLabel*>("lblCurrentLength")->text()),
                                               d->findChild<QLabel*>("lblConvertTime")->text()};
                                       });
                  }),
              0);
    ASSERT_EQ(atStart.size(), 2);
    const Figures& second = atStart.first();
    EXPECT_EQ(second.barMaximum, 100);
    EXPECT_EQ(second.bar, 0);
    EXPECT_EQ(second.length, std::make_pair(0, 2)) << "converted of the new output's length";
    QList<int> times; // elapsed, remaining
    for (auto m = QRegularExpression("(\\d+):(\\d\\d):(\\d\\d)").globalMatch(second.times); m.hasNext();) {
        const QRegularExpressionMatch time = m.next();
        times << time.captured(1).toInt() * 3600 + time.captured(2).toInt() * 60 + time.captured(3).toInt();
    }
    ASSERT_EQ(times.size(), 2) << second.times.toStdString();
    const int elapsed = times[0], remaining = times[1];
    // 40 of the run's 42 seconds are done: what is left takes a twentieth of
    // the time so far, give or take the seconds shown whole.
    EXPECT_LE(remaining, elapsed / 20 + 1) << second.times.toStdString();
    ASSERT_TRUE(painted);
    for (const QString& text : painted->texts) {
        const auto [converted, length] = shownTimes(text);
        EXPECT_FALSE(converted > 0 && length == 0) << text.toStdString();
    }
    EXPECT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
}

TEST_F(ConversionRunTest, ARunWithNothingToConvertEndsBeforeItShows)
{
    FfVideoItem* a = add("a.mp4", video);
    const QList<QModelIndex> list{model.itemIndex(a, 0)};
    model.rootItem()->removeAll(true);
    VideoConverterDlg d;
    d.setVideoModel(&model);
    d.setConvertItemsList(list);
    d.startConvert();
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(d.exec(), 0) << "the modal run returns at once";
    EXPECT_TRUE(d.isRunEnded());
    EXPECT_TRUE(g_seen.messages.isEmpty());
}

} // namespace

// The disk fills while the MP4 index or the last Matroska cluster and its
// cues are written; the ffmpeg program still ends well. The window must not
// call that a completed conversion.
TEST_F(ConversionRunTest, AnOutputCutAtItsEndByAFullDiskIsReportedAsFailed)
{
    MediaFixtures::Clip eight;
    eight.seconds = 8;
    eight.width = 160;
    eight.height = 120;
    const QString clip = s_dir + "/eight.mp4";
    ASSERT_TRUE(QFileInfo::exists(clip) || MediaFixtures::makeClip(clip, eight));
    const struct
    {
        const char* format;
        const char* extension;
        int id;
    } cases[] = {{"mp4", ".mp4", 91}, {"matroska", ".mkv", 92}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        TestCatalogue::Spec spec;
        spec.name = c.format;
        spec.ext = c.extension;
        spec.format = c.format;
        spec.width = 320;
        spec.height = 240;
        spec.id = c.id;
        const QModelIndex profile = catalogue.add(spec);

        // The same run with room enough shows where the file's end starts.
        add("eight.mp4", profile);
        const QString roomy = TestEnv::newDir("conversion-run-roomy");
        ASSERT_EQ(run(roomy), 0);
        ASSERT_EQ(g_seen.messages, QStringList({"Conversion is completed."}));
        const QString whole = roomy + "/eight" + c.extension;
        const qint64 tail = DiskFixtures::trailerStart(whole);
        ASSERT_GT(tail, 0);
        ASSERT_LT((tail + 4095) / 4096 * 4096, QFileInfo(whole).size())
            << "the file's end fits in its last page";
        model.rootItem()->removeAll(true);
        g_seen = Seen();

        DiskFixtures::SmallDisk disk(TestEnv::newDir(QString("conversion-run-nearly-full-") + c.format),
                                     tail);
        if (!disk.program().isEmpty())
            qputenv("VC_FFMPEG", disk.program().toUtf8());
        add("eight.mp4", profile);
        EXPECT_EQ(run(disk.folder()), 0);
        qunsetenv("VC_FFMPEG");
        EXPECT_FALSE(g_seen.messages.contains("Conversion is completed."))
            << g_seen.messages.join('|').toStdString();
        const QString name = "eight" + QString(c.extension);
        EXPECT_EQ(g_seen.failedRows, QStringList({"eight|Cannot write the output \"" +
                                                  QFileInfo(disk.folder()).canonicalFilePath() + "/" + name +
                                                  "\": " + disk.reason() + "."}));
        EXPECT_EQ(QDir(disk.folder())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList())
            << "a cut file stayed";
        model.rootItem()->removeAll(true);
    }
}
