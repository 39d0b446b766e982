#include "TestEnv.h"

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
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An X server of the test's own, on a display it picks itself.
class XServer
{
public:
    bool start()
    {
        m_process.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (!m_process.canReadLine() && t.elapsed() < 10000)
            m_process.waitForReadyRead(200);
        m_display = ":" + QString::fromLatin1(m_process.readLine()).trimmed();
        return m_display.size() > 1;
    }
    ~XServer()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

bool waitForFile(const QString& path, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path) && t.elapsed() < ms)
        QThread::msleep(100);
    return QFile::exists(path);
}

bool settingsHold(const QString& key)
{
    QDirIterator it(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")), {"*.conf"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(key.toUtf8()))
            return true;
    }
    return false;
}

} // namespace

TEST(Start, ShowsTheSkinnedMainWindowRefusesASecondStartAndClosesCleanly)
{
    XServer x;
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_TRUE(x.start());

    const QString probe = TestEnv::newDir("start") + "/probe.json";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("VC_STARTUP_PROBE", probe);
    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(QString(VC_BIN_DIR) + "/videoconverter", QStringList());
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitForFile(probe, 30000)) << "the main window never showed";
    QThread::msleep(200);

    QFile file(probe);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(report["title"].toString(), "Video Converter");
    EXPECT_TRUE(report["visible"].toBool());
    EXPECT_GE(report["width"].toInt(), 980);
    EXPECT_GT(report["height"].toInt(), 300);
    QStringList menus;
    for (const QJsonValue& m : report["menus"].toArray())
        menus << m.toString();
    for (const char* menu : {"File", "Edit", "Clip", "Tools", "Help"})
        EXPECT_TRUE(menus.contains(menu)) << menu << " in " << menus.join(',').toStdString();

    const QImage shot(probe + ".png");
    ASSERT_FALSE(shot.isNull());
    EXPECT_NE(shot.pixel(shot.width() / 2, 5), shot.pixel(shot.width() / 2, shot.height() / 2))
        << "the window looks blank";

    QStringList envList = env.toStringList();
    envList.erase(std::remove_if(envList.begin(), envList.end(),
                                 [](const QString& kv) { return kv.startsWith("VC_STARTUP_PROBE="); }),
                  envList.end());
    EXPECT_EQ(TestEnv::run(QString(VC_BIN_DIR) + "/videoconverter", {}, nullptr, 15000, envList), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(report["closeVisible"].toBool());
    const QStringList click = {"mousemove", QString::number(report["closeX"].toInt()),
                               QString::number(report["closeY"].toInt()), "click", "1"};
    EXPECT_EQ(TestEnv::run("xdotool", click, nullptr, 10000, {"DISPLAY=" + x.display()}), 0);
    ASSERT_TRUE(first.waitForFinished(15000)) << "closing did not end the program";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(settingsHold("geometry"));
}
