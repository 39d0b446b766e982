/*
 * Gives tests scratch folders, fixtures shared between processes, file helpers, child programs and
 * event-driven waits. Scratch folders hang off one temporary root per process. Kept fixtures go
 * through madeOnce, which names a folder after the maker's content and hands over to madeAt, where
 * a lock file and a rename let concurrent processes share one result.
 */
#include "TestEnv.h"

#include "SanitizerBuild.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace TestEnv {

namespace {

QTemporaryDir& tempRoot()
{
    // Destroyed at normal process exit, which removes the folder; a killed process leaves its
    // folder behind.
    static QTemporaryDir dir;
    // VC_KEEP_TEST_FILES=1 leaves the files of a run for a look after it.
    static const bool keep = [] {
        dir.setAutoRemove(qEnvironmentVariableIntValue("VC_KEEP_TEST_FILES") == 0);
        return true;
    }();
    (void)keep;
    return dir;
}

} // namespace

QString runDir()
{
    return tempRoot().path();
}

QString newDir(const QString& name)
{
    QDir root(runDir());
    // A folder from an earlier call with the same name goes with its content, so names must differ
    // within a process.
    QDir(root.filePath(name)).removeRecursively();
    root.mkpath(name);
    return root.filePath(name);
}

QString keptMediaDir(const QString& name)
{
    const QString root = qEnvironmentVariable("VC_TEST_MEDIA_DIR", VC_BUILD_FOLDER);
    QDir().mkpath(root + "/" + name);
    return root + "/" + name;
}

namespace {

// An exclusive lock on a file for as long as it lives: the kernel lets it go
// when its holder ends, however long it held it.
class HeldLock
{
public:
    // Close-on-exec keeps programs started by make() from inheriting the descriptor, which could
    // hold the lock past this object's life.
    explicit HeldLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // flock blocks until the lock is free; a signal may interrupt it, so EINTR tries again,
        // while another error leaves held() false.
        while (m_fd >= 0 && !m_held) {
            m_held = ::flock(m_fd, LOCK_EX) == 0;
            if (!m_held && errno != EINTR)
                break;
        }
    }
    ~HeldLock()
    {
        // Closing releases the lock but the lock file stays: unlinking it could let two processes
        // lock different files under one name.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

void removeMade(const QString& path)
{
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace

QString madeAt(const QString& path, const std::function<bool(const QString&)>& make)
{
    if (QFileInfo::exists(path))
        return path;
    // The processes that start together wait for the one that makes it.
    const HeldLock lock(path + ".lock");
    if (!lock.held())
        return QString();
    // Looked at again under the lock: a process that waited finds what its predecessor put in
    // place.
    if (QFileInfo::exists(path))
        return path;
    // Made under a name of its own (keeping its suffix, which may tell its
    // format), and put in place whole.
    const QFileInfo at(path);
    // In process 42, clip.mp4 is made as making-42-clip.mp4, in the same folder because rename
    // cannot cross file systems.
    const QString making =
        at.path() + "/making-" + QString::number(QCoreApplication::applicationPid()) + "-" + at.fileName();
    removeMade(making);
    if (!make(making) ||
        ::rename(QFile::encodeName(making).constData(), QFile::encodeName(path).constData()) != 0) {
        removeMade(making);
        return QString();
    }
    return path;
}

QString madeOnce(const QString& maker, const QString& name, const std::function<bool(const QString&)>& make)
{
    const QByteArray code = readFile(maker);
    if (code.isEmpty())
        return QString();
    // Ten hex digits name the version, so an edited maker gets a new folder beside the old one.
    const QString version = QCryptographicHash::hash(code, QCryptographicHash::Sha1).toHex().left(10);
    return madeAt(keptMediaDir("test-fixtures/" + QFileInfo(maker).completeBaseName() + "-" + version) + "/" +
                      name,
                  make);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

int run(const QString& program, const QStringList& args, QString* output, int timeoutMs,
        const QStringList& extraEnv)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A child run of this test program would otherwise pick only its shard's share of its filter.
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    for (const QString& kv : extraEnv) {
        // Split at the first '=', so A=b=c sets A to b=c.
        const int eq = kv.indexOf('=');
        env.insert(kv.left(eq), kv.mid(eq + 1));
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // A program that times out is killed and reaped, and its output is dropped.
    if (!p.waitForStarted() || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    const QString said = QString::fromUtf8(p.readAll());
    if (output)
        *output += said;
    if (SanitizerBuild::isFinding(p.exitStatus() == QProcess::NormalExit, p.exitCode()))
        ADD_FAILURE() << program.toStdString() << " ended on a sanitizer finding:\n" << said.toStdString();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (done())
            return true;
        // Checked after done, so even ms = 0 asks once.
        if (t.elapsed() >= ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents alone does not deliver deferred deletes when no event loop is running, so
        // they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}

} // namespace TestEnv
