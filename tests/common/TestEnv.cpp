#include "TestEnv.h"

#include "SanitizerBuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
