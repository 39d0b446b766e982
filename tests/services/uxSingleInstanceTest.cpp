#include "uxSingleInstance.h"
#include "ServicesTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SingleInstance : public testing::Test
{
protected:
    void SetUp() override { m_resources = ServicesTree::make("single"); }

    // Starts a copy and waits for its first whole line; a loaded machine may
    // take seconds to start a Qt program.
    QString startCopy(QProcess& p, const QString& runtimeDir = QString(), const QString& home = QString(),
                      const QString& tmp = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!tmp.isEmpty())
            env.insert("TMPDIR", tmp);
        if (!runtimeDir.isEmpty())
            env.insert("XDG_RUNTIME_DIR", runtimeDir);
        if (!home.isEmpty()) {
            env.insert("HOME", home);
            env.insert("XDG_CONFIG_HOME", home + "/.config");
            env.insert("XDG_DATA_HOME", home + "/.local/share");
            env.insert("XDG_CACHE_HOME", home + "/.cache");
        }
        p.setProcessEnvironment(env);
        p.start(VC_SINGLE_INSTANCE_PROBE, {m_resources});
        if (!p.waitForStarted(30000))
            return QString();
        QElapsedTimer timer;
        timer.start();
        while (!p.canReadLine() && timer.elapsed() < 30000) {
            if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning)
                break;
        }
        return QString::fromUtf8(p.readLine()).trimmed();
    }

    QString m_resources;
};

TEST_F(SingleInstance, SecondStartHandsOverToTheFirstAndExitsZero)
{
    QProcess first;
    ASSERT_EQ(startCopy(first), "ready");

    // The hand-over itself gives up after 1.5 s; the rest of the wait is for a
    // loaded machine starting the process. A blocking box would never end.
    QProcess second;
    EXPECT_EQ(startCopy(second), "refused");
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(first.readAll()).trimmed(), "told");
    EXPECT_EQ(first.exitCode(), 0);
}

// A session without its own runtime folder, or a home on a network share:
// the copies cannot talk, but the second must still not run beside the first,
// or the last to quit overwrites what the other saved.
TEST_F(SingleInstance, CopiesThatShareAHomeButNotARuntimeFolderDoNotBothRun)
{
    const QString other = QDir::homePath() + "/other-run";
    ASSERT_TRUE(QDir().mkpath(other));
    QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess first;
    ASSERT_EQ(startCopy(first), "ready");
    QProcess second;
    EXPECT_EQ(startCopy(second, other), "refused");
    ASSERT_TRUE(second.waitForFinished(30000));
    first.kill();
    first.waitForFinished(5000);
}

// Two homes of one user whose sessions share a runtime folder (a shared
// XDG_RUNTIME_DIR, or Qt's fallback under /tmp): each home runs its own copy,
// and a later start hands over to its own home's copy, never to the other's.
TEST_F(SingleInstance, CopiesOfHomesThatShareARuntimeFolderNeverMeet)
{
    const QString shared = TestEnv::newDir("shared-run");
    QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString homeA = TestEnv::newDir("home-a");
    const QString homeB = TestEnv::newDir("home-b");

    QProcess a, b;
    ASSERT_EQ(startCopy(a, shared, homeA), "ready");
    ASSERT_EQ(startCopy(b, shared, homeB), "ready");

    QProcess againA;
    EXPECT_EQ(startCopy(againA, shared, homeA), "refused");
    ASSERT_TRUE(againA.waitForFinished(30000));
    EXPECT_EQ(againA.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(againA.readAllStandardError()).contains("already runs for this home"));
    // The hand-over is answered before the refused copy ends.
    ASSERT_TRUE(a.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(a.readAllStandardOutput()).trimmed(), "told");
    EXPECT_TRUE(QString::fromUtf8(a.readAllStandardError()).contains("handed over"));
    EXPECT_EQ(b.state(), QProcess::Running) << "the other home's copy was told";

    QProcess againB;
    EXPECT_EQ(startCopy(againB, shared, homeB), "refused");
    ASSERT_TRUE(againB.waitForFinished(30000));
    ASSERT_TRUE(b.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(b.readAllStandardOutput()).trimmed(), "told");
}

// A session whose runtime folder cannot be made (its parent is missing too)
// or is another's, and whose temporary folder's runtime-<user>, where Qt
// falls back, another user made first: the socket goes into a folder of the
// user's alone in the cache folder, never into the root of the file system,
// and a later start still hands over.
TEST_F(SingleInstance, WithoutARuntimeFolderTheSocketGoesToAPrivateOne)
{
    const QString missing = TestEnv::newDir("gone-run") + "/user/0";
    const QString others = TestEnv::newDir("others-run");
    ASSERT_EQ(chown(QFile::encodeName(others).constData(), 4242, 4242), 0);
    const QString tmp = TestEnv::newDir("single-tmp");
    const QString name = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    ASSERT_TRUE(QDir().mkpath(tmp + "/runtime-" + name));
    ASSERT_EQ(chown(QFile::encodeName(tmp + "/runtime-" + name).constData(), 4242, 4242), 0);
    for (const QString& runtime : {missing, others}) {
        SCOPED_TRACE(runtime.toStdString());
        const QString home = TestEnv::newDir("single-home");
        QProcess first;
        ASSERT_EQ(startCopy(first, runtime, home, tmp), "ready");
        const QString folder = home + "/.cache/runtime-" + name;
        struct stat st;
        ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(st.st_uid, geteuid());
        const QStringList sockets = QDir(folder).entryList({"*.sock"}, QDir::System | QDir::Hidden);
        ASSERT_EQ(sockets.size(), 1);
        EXPECT_FALSE(QFileInfo::exists("/" + sockets.first())) << "a socket in the root folder";

        QProcess second;
        EXPECT_EQ(startCopy(second, runtime, home, tmp), "refused");
        ASSERT_TRUE(second.waitForFinished(30000));
        ASSERT_TRUE(first.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(first.readAllStandardOutput()).trimmed(), "told");
    }
}

// A socket that answers is never removed, even by a copy that holds its
// home's lock: its owner is alive.
TEST_F(SingleInstance, ASocketThatAnswersIsLeftToItsOwner)
{
    ServicesTree::start(m_resources);
    const QString path = uxSingleInstance::serverPath(uxProductInfo::instance()->productNativeName());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLocalServer owner;
    ASSERT_TRUE(owner.listen(path)) << owner.errorString().toStdString();

    uxSingleInstance* guard = uxSingleInstance::instance();
    EXPECT_TRUE(guard->isAppRunnabled());
    // The guard may have knocked to see whether anyone answers.
    while (owner.waitForNewConnection(200))
        delete owner.nextPendingConnection();
    QLocalSocket caller;
    caller.connectToServer(path);
    EXPECT_TRUE(caller.waitForConnected(2000));
    EXPECT_TRUE(owner.waitForNewConnection(2000)) << "the running owner lost its socket";
    caller.abort();
    uxSingleInstance::release();
    owner.close();
    ServicesTree::stopServices();
}

TEST_F(SingleInstance, ACrashedInstanceDoesNotBlockTheNextStart)
{
    QProcess crashed;
    ASSERT_EQ(startCopy(crashed), "ready");
    crashed.kill();
    ASSERT_TRUE(crashed.waitForFinished(5000));

    QProcess next;
    EXPECT_EQ(startCopy(next), "ready");
    next.kill();
    next.waitForFinished(5000);
}

TEST_F(SingleInstance, OnlyTheHandOverMessageTellsTheRunningInstance)
{
    ServicesTree::start(m_resources);
    uxSingleInstance* guard = uxSingleInstance::instance();
    ASSERT_TRUE(guard->isAppRunnabled());
    QSignalSpy told(guard, &uxSingleInstance::anotherInstanceStarted);
    const QString path = uxSingleInstance::serverPath(uxProductInfo::instance()->productNativeName());

    QLocalSocket noise;
    noise.connectToServer(path);
    ASSERT_TRUE(noise.waitForConnected(2000));
    noise.write(QByteArray(200, 'x'));
    noise.flush();
    QElapsedTimer timer;
    timer.start();
    while (noise.state() == QLocalSocket::ConnectedState && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(noise.state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(told.size(), 0);

    QLocalSocket hello;
    hello.connectToServer(path);
    ASSERT_TRUE(hello.waitForConnected(2000));
    hello.write("activate\n");
    hello.flush();
    EXPECT_TRUE(told.wait(2000));
    uxSingleInstance::release();
    ServicesTree::stopServices();
}

TEST(SingleInstanceNames, ArePerUserAndProductAndSafeAsFileNames)
{
    const QString a = uxSingleInstance::serverPath("Video Converter");
    EXPECT_NE(a, uxSingleInstance::serverPath("Audio Converter"));
    const QRegularExpression socketName("/VideoConverter-" + QString::number(::getuid()) +
                                        "-[0-9a-f]{16}\\.sock$");
    EXPECT_TRUE(socketName.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(uxSingleInstance::lockFilePath("../../etc/x")
                    .endsWith("/etcx-" + QString::number(::getuid()) + ".lock"));
    EXPECT_TRUE(uxSingleInstance::serverPath("").contains("/product-"));
}

} // namespace
