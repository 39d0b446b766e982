/*
 * Runs the built videoconverter as a separate process and checks how it shows, refuses a second
 * start, saves its geometry and ends. Each test gives it a home folder, starts it through
 * startAndProbe, examines the JSON report, then ends it by a click or a signal and looks for the
 * geometry key in the settings. Two tests use a virtual X display, the other two run off screen.
 * Displays and servers are declared before the QProcess that depends on them, so when a test stops
 * early the process is killed first and they go after it.
 */
#include "ProgramSession.h"
#include "TestEnv.h"
#include "XServer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/types.h>

using namespace ProgramSession;

namespace {

// A port that takes connections and never answers: the connections wait in
// the listen queue, since this process runs no event loop meanwhile.
class SilentServer
{
public:
    // Port 0 lets the system choose a free port, so runs side by side do not collide; url reads
    // the chosen number back.
    SilentServer() { m_server.listen(QHostAddress::LocalHost, 0); }
    QString url() const { return QString("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

// Links every entry of one folder into another, but those `keep` refuses.
void linkEntries(const QString& from, const QString& to, const std::function<bool(const QFileInfo&)>& keep)
{
    // mkpath also creates missing parents, so nested targets such as Resources/cfg need no step of
    // their own.
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (keep(f))
            QFile::link(f.absoluteFilePath(), to + "/" + f.fileName());
    }
}

// The built program in a folder of its own whose product files fill the
// optional addresses: update server, home page, support and More Deals.
QString installWithAddresses(const QString& name, const QString& updateUrl)
{
    const QString root = TestEnv::newDir(name);
    const QDir tree(VC_TREE_DIR);
    // The program finds its library, modules and resources beside its own
    // real path, so only it is copied.
    linkEntries(tree.filePath("bin"), root + "/bin",
                [](const QFileInfo& f) { return f.fileName() != "videoconverter"; });
    EXPECT_TRUE(QFile::copy(tree.filePath("bin/videoconverter"), root + "/bin/videoconverter"));
    QFile::link(tree.filePath("lib"), root + "/lib");
    // Resources is linked entry by entry because cfg inside it must be a real folder. Were either
    // of them one link, the edited product files would be written into the built tree.
    linkEntries(tree.filePath("Resources"), root + "/Resources",
                [](const QFileInfo& f) { return f.fileName() != "cfg"; });
    // The product files are read as text, not from their enciphered forms.
    linkEntries(tree.filePath("Resources/cfg"), root + "/Resources/cfg",
                [](const QFileInfo& f) { return f.suffix() != "info" && f.suffix() != "xml"; });
    // Each pattern must occur in the source text before it is replaced. A product file that is
    // worded differently therefore fails here by name, instead of leaving an address empty and the
    // later checks without meaning.
    const auto edit = [&](const QString& file, const QList<QPair<QString, QString>>& changes) {
        QFile in(QString(VC_SOURCE_DIR "/resources/cfg/") + file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        for (const auto& c : changes) {
            EXPECT_TRUE(text.contains(c.first)) << c.first.toStdString();
            text.replace(c.first, c.second);
        }
        // The xml files were left out of the links above, so this creates a new file and does not
        // write through a link.
        QFile out(root + "/Resources/cfg/" + file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    };
    edit("cfg.xml", {{"<UpdateUrl></UpdateUrl>", "<UpdateUrl>" + updateUrl + "</UpdateUrl>"},
                     {"<HomePage></HomePage>", "<HomePage>http://127.0.0.1/home</HomePage>"},
                     {"<SupportUrl></SupportUrl>", "<SupportUrl>http://127.0.0.1/support</SupportUrl>"}});
    edit("product_extend.xml",
         {{"name=\"MoreDealsUrl\" value=\"\"", "name=\"MoreDealsUrl\" value=\"http://127.0.0.1/deals\""}});
    return root + "/bin/videoconverter";
}

} // namespace

// Follows one session from start to close. The first process has to stay up while the second start
// is tried, and the click that ends it comes last.
TEST(Start, ShowsTheSkinnedMainWindowRefusesASecondStartAndClosesCleanly)
{
    XServer x;
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(x.start());

    // With every optional address of the product filled, More Deals included.
    SilentServer updates;
    const QString program = installWithAddresses("installed", updates.url());
    const QString home = TestEnv::newDir("session");
    const QProcessEnvironment env = sessionEnvironment(x.display(), home);
    const QString probe = TestEnv::newDir("start") + "/probe.json";
    QProcess first;
    const QJsonObject report = startAndProbe(first, program, env, probe);
    ASSERT_FALSE(report.isEmpty()) << "the main window never showed";

    EXPECT_EQ(report["title"].toString(), "Video Converter");
    EXPECT_TRUE(report["visible"].toBool());
    EXPECT_GE(report["width"].toInt(), 980);
    EXPECT_GT(report["height"].toInt(), 300);
    QStringList menus;
    for (const QJsonValue& m : report["menus"].toArray())
        menus << m.toString();
    for (const char* menu : {"File", "Tools", "Help"})
        EXPECT_TRUE(menus.contains(menu)) << menu << " in " << menus.join(',').toStdString();
    // The shipped product has the advanced editors: no Clip menu, and the
    // Edit menu's title is never shown.
    for (const char* menu : {"Edit", "Clip"})
        EXPECT_FALSE(menus.contains(menu)) << menu << " in " << menus.join(',').toStdString();

    const QImage shot(probe + ".png");
    ASSERT_FALSE(shot.isNull());
    // Compares a pixel 5 below the top edge with the one at the centre; a window filled with one
    // colour would give the same value twice.
    EXPECT_NE(shot.pixel(shot.width() / 2, 5), shot.pixel(shot.width() / 2, shot.height() / 2))
        << "the window looks blank";

    // The link sits in the title bar's right half, clear of the window buttons.
    const QPoint close(report["closeX"].toInt(), report["closeY"].toInt());
    const QJsonArray r = report["linkRect"].toArray();
    // The array holds left, top, width and height. A missing or short array gives zeros, hence an
    // empty rectangle, which the isEmpty check below reports.
    const QRect link(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
    EXPECT_TRUE(report["linkVisible"].toBool());
    EXPECT_FALSE(link.isEmpty());
    EXPECT_FALSE(link.contains(close));
    // All these are screen positions: for a window at x = 100 that is 1000 wide, the link must
    // start beyond 600.
    EXPECT_GT(link.left(), report["x"].toInt() + report["width"].toInt() / 2);

    // Uses the same home as the running program, and must give 0 while the first process keeps
    // running.
    EXPECT_EQ(TestEnv::run(program, {}, nullptr, 60000, env.toStringList()), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(report["closeVisible"].toBool());
    // xdotool takes screen positions, as the report gives them, and 1 is the left button. Moving
    // and clicking in one call leaves no gap between the two.
    const QStringList click = {"mousemove", QString::number(close.x()), QString::number(close.y()), "click",
                               "1"};
    EXPECT_EQ(TestEnv::run("xdotool", click, nullptr, 10000, {"DISPLAY=" + x.display()}), 0);
    ASSERT_TRUE(first.waitForFinished(60000)) << "closing did not end the program";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    // Looked up only after the process has ended, so no write can still be under way.
    EXPECT_TRUE(settingsHold("geometry", home + "/.config"));
}

// Takes two runs with one home: the first is resized and moved from outside and then ended, and
// the second must come up with those numbers from what the first saved.
TEST(Start, KeepsAChangedSizeAndPositionAndSavesThemOnSigterm)
{
    XServer x;
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(x.start());

    const QString home = TestEnv::newDir("session");
    const QProcessEnvironment env = sessionEnvironment(x.display(), home);
    const QString program = QString(VC_BIN_DIR) + "/videoconverter";
    const QString dir = TestEnv::newDir("restart");
    QProcess first;
    const QJsonObject before = startAndProbe(first, program, env, dir + "/first.json");
    ASSERT_FALSE(before.isEmpty()) << "the main window never showed";
    const QString id = before["windowId"].toString();
    const QStringList xenv = {"DISPLAY=" + x.display()};
    EXPECT_EQ(TestEnv::run("xdotool", {"windowsize", "--sync", id, "1100", "600"}, nullptr, 10000, xenv), 0);
    EXPECT_EQ(TestEnv::run("xdotool", {"windowmove", "--sync", id, "70", "40"}, nullptr, 10000, xenv), 0);
    // With --sync, xdotool waits for the change to the window itself, not for the program to
    // handle it. The pause gives the program time to take in the new geometry before the signal
    // comes.
    QThread::msleep(500);

    // What a session logout sends.
    ASSERT_TRUE(terminate(first)) << "SIGTERM did not end the program";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(settingsHold("geometry", home + "/.config"));

    QProcess second;
    // Has a probe name of its own: waitForFile would accept the first run's file at once and the
    // old numbers would be read.
    const QJsonObject after = startAndProbe(second, program, env, dir + "/second.json");
    ASSERT_FALSE(after.isEmpty()) << "the main window never showed again";
    EXPECT_EQ(after["width"].toInt(), 1100);
    EXPECT_EQ(after["height"].toInt(), 600);
    EXPECT_EQ(after["x"].toInt(), 70);
    EXPECT_EQ(after["y"].toInt(), 40);
    ASSERT_TRUE(terminate(second));
    EXPECT_EQ(second.exitCode(), 0);
}

// Closing the terminal that started the program, or Ctrl+\\ in it, ends it
// as a logout does.
TEST(Start, EndsOnAHangUpAsOnSigterm)
{
    const QString program = QString(VC_BIN_DIR) + "/videoconverter";
    for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
        // Names the signal in each failure, as the three rounds share the same lines.
        SCOPED_TRACE(strsignal(signal));
        const QString home = TestEnv::newDir("session");
        QProcess run;
        // The empty display name selects the offscreen platform, so this test needs neither Xvfb
        // nor xdotool.
        ASSERT_FALSE(
            startAndProbe(run, program, sessionEnvironment(QString(), home), home + "/probe.json").isEmpty())
            << "the main window never showed";
        ::kill(pid_t(run.processId()), signal);
        ASSERT_TRUE(run.waitForFinished(60000));
        // By default these signals kill a process, which QProcess reports as CrashExit. A normal
        // exit with code 0 shows that the program caught the signal and went through its own
        // ending.
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_TRUE(settingsHold("geometry", home + "/.config")) << "the quit saved nothing";
    }
}

TEST(Start, RefusedStartsEndTheWaitingUpdateCheckQuietly)
{
    SilentServer updates;
    const QString program = installWithAddresses("installed", updates.url());
    const QString home = TestEnv::newDir("session");
    const QProcessEnvironment env = sessionEnvironment(QString(), home);
    QProcess first;
    ASSERT_FALSE(startAndProbe(first, program, env, TestEnv::newDir("quiet") + "/probe.json").isEmpty());

    // A message that depends on timing can be absent from a single start, so the refusal is
    // repeated while the first process keeps running.
    for (int i = 0; i < 30; ++i) {
        QString output;
        EXPECT_EQ(TestEnv::run(program, {}, &output, 30000, env.toStringList()), 0) << "start " << i;
        // One line saying where the files went; not even "QEventLoop: Cannot be
        // used without QApplication" besides it.
        const QStringList lines = output.trimmed().split('\n');
        EXPECT_EQ(lines.size(), 1) << "start " << i << ": " << output.toStdString();
        // Splitting an empty text still gives one, empty, line. The count alone would therefore
        // accept a silent start, and this check is what rejects it.
        EXPECT_TRUE(lines.first().startsWith("uxSingleInstance: the program already runs for this home"))
            << "start " << i << ": " << output.toStdString();
    }
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(terminate(first));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(settingsHold("geometry", home + "/.config"));
}
