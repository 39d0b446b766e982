#include "TestEnv.h"

#include "SanitizerBuild.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace TestEnv {

namespace {

QTemporaryDir& tempRoot()
{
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

QString madeOnce(const QString& maker, const QString& name, const std::function<bool(const QString&)>& make)
{
    const QByteArray code = readFile(maker);
    if (code.isEmpty())
        return QString();
    const QString version = QCryptographicHash::hash(code, QCryptographicHash::Sha1).toHex().left(10);
    const QString dir = keptMediaDir("test-fixtures/" + QFileInfo(maker).completeBaseName() + "-" + version);
    const QString path = dir + "/" + name;
    if (QFileInfo::exists(path))
        return path;
    // The processes that start together wait for the one that makes it.
    QLockFile lock(path + ".lock");
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return QString();
    if (QFileInfo::exists(path))
        return path;
    // Made under a name of its own (keeping its suffix, which may tell its
    // format), and put in place whole.
    const QString making =
        dir + "/making-" + QString::number(QCoreApplication::applicationPid()) + "-" + name;
    if (!make(making) || !QFile::rename(making, path)) {
        QFile::remove(making);
        return QString();
    }
    return path;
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
        const int eq = kv.indexOf('=');
        env.insert(kv.left(eq), kv.mid(eq + 1));
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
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
        if (t.elapsed() >= ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}

} // namespace TestEnv
