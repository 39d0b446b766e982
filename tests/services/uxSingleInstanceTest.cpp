#include "uxSingleInstance.h"
#include "OtherUsers.h"
#include "ReachableCopy.h"
#include "ServicesTree.h"
#include "TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
        return firstLine(p);
    }

    static QString firstLine(QProcess& p)
    {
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

// An ordinary user whose session has no runtime folder: the guard goes into
// a folder of the user's alone, 0700: Qt's fallback in the temporary folder
// ("runtime-" and the user's name, which a user with no account lacks), or,
// where another user took that name first (a folder of theirs, with a socket
// in it), a folder in the user's cache folder. A second start of the user
// finds the first; what the other user planted is neither used nor changed.
TEST_F(SingleInstance, AnOrdinaryUserWithoutARuntimeFolderGetsAPrivateOne)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as two ordinary users needs root: there is no spare id to act as here";
    const uid_t user = OtherUsers::unusedId(64000);
    const uid_t other = OtherUsers::unusedId(user + 1);
    const QString probe = ReachableCopy::of(VC_SINGLE_INSTANCE_PROBE);
    ASSERT_FALSE(probe.isEmpty());
    const auto made = [](const QString& path, uid_t owner, mode_t mode) {
        const QByteArray name = QFile::encodeName(path);
        return (QFileInfo(path).isDir() || QDir().mkpath(path)) &&
               chown(name.constData(), owner, owner) == 0 && chmod(name.constData(), mode) == 0;
    };
    const auto everything = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const struct
    {
        const char* what;
        bool planted;
        QString folder; // where the socket goes, below the case's folder
    } cases[] = {
        {"Qt's fallback", false, "/tmp/runtime-"},
        {"Qt's fallback taken by another user", true, "/home/.cache/runtime-" + QString::number(user)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir base(QDir::tempPath() + "/single-users-XXXXXX");
        ASSERT_TRUE(base.isValid());
        const QString tmp = base.path() + "/tmp";
        const QString home = base.path() + "/home";
        ASSERT_TRUE(made(base.path(), 0, 0755) && made(tmp, 0, 01777) && made(home, user, 0700));
        QMap<QString, QStringList> planted;
        for (const QString& name : {QString("runtime-"), "runtime-" + QString::number(user)}) {
            if (!c.planted)
                break;
            const QString folder = tmp + "/" + name;
            ASSERT_TRUE(made(folder, other, 0777));
            const QString socketPath = folder + "/VideoConverter-" + QString::number(user) + "-planted.sock";
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            close(fd);
            ASSERT_EQ(lchown(QFile::encodeName(socketPath).constData(), other, other), 0);
            planted[folder] = everything(folder);
        }

        const auto startAs = [&](QProcess& p) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove("XDG_RUNTIME_DIR");
            env.insert("TMPDIR", tmp);
            env.insert("HOME", home);
            env.insert("XDG_CONFIG_HOME", home + "/.config");
            env.insert("XDG_DATA_HOME", home + "/.local/share");
            env.insert("XDG_CACHE_HOME", home + "/.cache");
            for (const QString& setting : ReachableCopy::environment())
                env.insert(setting.section('=', 0, 0), setting.section('=', 1));
            p.setProcessEnvironment(env);
            p.start("setpriv", OtherUsers::asUser(user, probe) +
                                   QStringList{QFileInfo(probe).absolutePath() + "/../Resources"});
            return firstLine(p);
        };
        QProcess first;
        ASSERT_EQ(startAs(first), "ready") << first.readAllStandardError().toStdString();
        const QString folder = base.path() + c.folder;
        struct stat st;
        ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &st), 0)
            << "the guard is off: " << first.readAllStandardError().toStdString();
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(st.st_uid, user);
        EXPECT_EQ(QDir(folder).entryList({"*.sock"}, QDir::System | QDir::Hidden).size(), 1);

        QProcess second;
        EXPECT_EQ(startAs(second), "refused");
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitCode(), 0);
        ASSERT_TRUE(first.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(first.readAllStandardOutput()).trimmed(), "told")
            << first.readAllStandardError().toStdString();
        for (auto it = planted.cbegin(); it != planted.cend(); ++it) {
            EXPECT_EQ(everything(it.key()), it.value()) << it.key().toStdString();
            ASSERT_EQ(lstat(QFile::encodeName(it.key()).constData(), &st), 0);
            EXPECT_EQ(st.st_uid, other);
        }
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
    EXPECT_TRUE(told.wait(TestEnv::kStateLimit));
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
