/*
 * Decides whether a disc may be opened by running a separate reader process on it and remembering
 * the outcome. check compares the disc's present stamp with the one stored for the same reader
 * arguments and calls runReader only when they differ. runReader keeps the progress dialog alive
 * with a nested event loop, and refusalReason turns the way the process ended into a text, where
 * empty means success. recheck and recheckEntry lead to check for discs already listed. The table
 * of verdicts is shared by these static methods without a lock, so they belong on the GUI thread.
 */
#include "DiscCheck.h"

#include "EngineReasons.h"
#include "FfAddDVDProcessingDlg.h"
#include "FfBDItem.h"
#include "FfDVDItem.h"
#include "SanitizerBuild.h"
#include "uxMessageBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// A real disc in a slow drive takes a while; a reader that hangs does not
// hold the program for ever.
const int kLimitSeconds = 300;

// A default Verdict has an empty stamp, which never equals a computed one, so a missing entry
// leads to a reader run.
struct Verdict
{
    QString stamp;
    bool readable = false;
    QString reason;
};

// One disc can hold several verdicts, since another mode or IFO list makes other arguments; last
// is the request that recheck repeats.
struct DiscRecord
{
    DiscCheck::Request last;
    QHash<QString, Verdict> verdicts; // by the reader's arguments
};

QHash<QString, DiscRecord>& records()
{
    static QHash<QString, DiscRecord> known;
    return known;
}

// Makes /media/disc/ and /media/disc share one record.
QString discKey(const QString& root)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(root));
}

// "SIGKILL"; the number for a signal without a name.
QString signalAbbreviation(int number)
{
    const char* abbrev = sigabbrev_np(number);
    return abbrev ? QStringLiteral("SIG") + QString::fromLatin1(abbrev) : QString::number(number);
}

QString signalName(int number)
{
    const char* text = strsignal(number);
    const QString name = signalAbbreviation(number);
    // strsignal also returns a text for unknown numbers, so the abbreviation decides whether a
    // description is added.
    return text && sigabbrev_np(number)
               ? name + QStringLiteral(" (") + QString::fromLocal8Bit(text) + QLatin1Char(')')
               : name;
}

// A reader ended by a signal of its own crash is the disc's verdict; one
// ended from outside (a kill, the out-of-memory killer) says nothing of the
// disc.
bool stoppedFromOutside(bool crashed, int signal)
{
    static const int kOwnCrashes[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
    return crashed &&
           std::find(std::begin(kOwnCrashes), std::end(kOwnCrashes), signal) == std::end(kOwnCrashes);
}

// A finding of the sanitizer build in the reader is a fault of ours, not a
// disc to refuse: it ends this program too, with the reader's report.
void haltOnFinding(QProcess& reader)
{
    if (!SanitizerBuild::isFinding(reader.exitStatus() == QProcess::NormalExit, reader.exitCode()))
        return;
    const QByteArray report = reader.readAllStandardError();
    std::fprintf(stderr, "%s ended on a sanitizer finding:\n%s",
                 QFile::encodeName(QFileInfo(reader.program()).fileName()).constData(), report.constData());
    // _Exit runs no destructors or exit handlers and need not flush streams, so the report is
    // flushed by hand.
    std::fflush(stderr);
    std::_Exit(SanitizerBuild::kFindingExitCode);
}

} // namespace

QStringList DiscCheck::readerArguments(const Request& request)
{
    // The order matters: runReader takes the third argument as the root for its warning, and check
    // joins the whole list into the key of the verdict.
    QStringList arguments{request.kind == DVD ? QStringLiteral("dvd") : QStringLiteral("bd"),
                          QString::number(request.mode), request.root};
    if (request.kind == DVD)
        arguments << request.ifoFiles;
    return arguments;
}

// When crashed is set, exitCode is taken as the number of the signal that ended the reader.
QString DiscCheck::refusalReason(bool crashed, int exitCode, const QByteArray& output)
{
    if (crashed) {
        // The disc libraries crash on structure files they cannot make sense
        // of.
        if (!stoppedFromOutside(crashed, exitCode))
            return EngineReasons::damagedDiscFiles();
        return tr("The disc reader was stopped (%1) before it had read the disc.")
            .arg(signalAbbreviation(exitCode));
    }
    if (exitCode != 0)
        return tr("The disc reader ended with exit code %1.").arg(exitCode);
    // Exit code 0 alone is not enough; the output has to begin with this mark.
    if (!output.startsWith("read: "))
        return tr("The disc reader gave no answer.");
    return QString();
}

QString DiscCheck::refusalText(const QString& reason)
{
    return tr("The disc could not be read.") + QLatin1Char('\n') + reason;
}

// File contents are not read: a disc counts as changed when a name, size or modification time
// differs. A root that is not a folder, such as an image file, is described by its own entry, and
// missing sub-folders add nothing.
QString DiscCheck::stamp(const QString& root)
{
    const QString base = discKey(root);
    QByteArray facts;
    auto add = [&facts](const QFileInfo& file, const QString& name) {
        facts += name.toUtf8() + ' ' + QByteArray::number(file.size()) + ' ' +
                 QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\n';
    };
    const QFileInfo top(base);
    if (!top.isDir()) {
        add(top, base);
    } else {
        for (const QString& sub : {QString(), QStringLiteral("VIDEO_TS"), QStringLiteral("BDMV"),
                                   QStringLiteral("BDMV/PLAYLIST"), QStringLiteral("BDMV/CLIPINF")}) {
            const QDir folder(sub.isEmpty() ? base : base + QLatin1Char('/') + sub);
            for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
                add(file, sub + QLatin1Char('/') + file.fileName());
        }
    }
    return QString::fromLatin1(QCryptographicHash::hash(facts, QCryptographicHash::Sha1).toHex());
}

QString DiscCheck::readerProgram()
{
    const QString named = qEnvironmentVariable("VC_DISC_READER");
    return named.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/vc-discread") : named;
}

void DiscCheck::forgetVerdicts()
{
    records().clear();
}

QStringList DiscCheck::dvdIfoFiles(const QString& root)
{
    const QString folder = root + QStringLiteral("VIDEO_TS/");
    QStringList files;
    // QDir's defaults apply: the pattern ignores case, so .ifo files match too, and the names come
    // sorted, which keeps the reader arguments the same from call to call.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.IFO")}))
        files << folder + name;
    return files;
}

DiscCheck::Result DiscCheck::check(FfAddDVDProcessingDlg* dialog, const Request& request, QString* reason)
{
    const QString key = discKey(request.root);
    const QString arguments = readerArguments(request).join(QLatin1Char('\n'));
    const QString now = stamp(key);
    // Stored before the reader runs, so that a canceled or refused check still leaves its request
    // for recheck.
    records()[key].last = request;
    // A copy, not a reference: the event loop inside runReader can let other calls change the
    // table, which is why the record is looked up again for the insert.
    Verdict verdict = records()[key].verdicts.value(arguments);
    if (verdict.stamp != now) {
        bool canceled = false;
        bool aboutTheDisc = true;
        const QString why = runReader(dialog, readerArguments(request), &canceled, &aboutTheDisc);
        // A cancel leaves *reason and the stored verdicts as they were.
        if (canceled)
            return Canceled;
        // The stamp was taken before the run, so a disc that changes during the read no longer
        // matches next time.
        verdict = {now, why.isEmpty(), why};
        // A reader that could not do its work is asked again next time.
        if (aboutTheDisc)
            records()[key].verdicts.insert(arguments, verdict);
    }
    if (reason)
        *reason = verdict.reason;
    return verdict.readable ? Readable : Refused;
}

DiscCheck::Result DiscCheck::recheck(QWidget* parent, Kind kind, const QString& root, const QString& boxTitle)
{
    const QString key = discKey(root);
    const auto known = records().constFind(key);
    // The request is copied out because check assigns to the stored one.
    const Request request = known != records().constEnd()
                                ? known->last
                                : Request{kind, 1, key + QLatin1Char('/'),
                                          kind == DVD ? dvdIfoFiles(key + QLatin1Char('/')) : QStringList()};
    FfAddDVDProcessingDlg dialog(parent);
    dialog.setModal(true);
    QString reason;
    const Result result = check(&dialog, request, &reason);
    dialog.hide();
    if (result == Refused)
        uxMessageBox::information(parent, boxTitle, refusalText(reason));
    return result;
}

DiscCheck::Result DiscCheck::recheckEntry(QWidget* parent, FfVideoModelItem* entry, const QString& boxTitle)
{
    // Starts with the entry itself and climbs until an ancestor is a DVD or Blu-ray item.
    for (FfVideoModelItem* item = entry; item; item = item->parentItem()) {
        if (auto* dvd = qobject_cast<FfDVDItem*>(item))
            return recheck(parent, DVD, dvd->dvdPath(), boxTitle);
        if (auto* bd = qobject_cast<FfBDItem*>(item))
            return recheck(parent, BluRay, bd->bdPath(), boxTitle);
    }
    return Readable;
}

QString DiscCheck::runReader(FfAddDVDProcessingDlg* dialog, const QStringList& arguments, bool* canceled,
                             bool* aboutTheDisc)
{
    *canceled = dialog->isUserCanceled();
    if (*canceled)
        return QString();
    QProcess reader;
    reader.setProgram(readerProgram());
    reader.setArguments(arguments);
    // The sanitizer build keeps the error channel for the report of a finding.
    if (!SanitizerBuild::kActive)
        reader.setStandardErrorFile(QProcess::nullDevice());
    const QString shown = dialog->infoText();
    dialog->setAddDVDProcessingInfo(tr("Checking the disc..."));
    QEventLoop loop;
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    // Killing the reader makes it emit finished, which ends the loop, so neither this handler nor
    // the cancel handler quits it.
    connect(&limit, &QTimer::timeout, &reader, [&] {
        timedOut = true;
        reader.kill();
    });
    connect(&reader, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    // finished is not emitted for a process that never started, so this error has to end the loop
    // itself.
    connect(&reader, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    // The reader is the context object, so the connection, with its references to locals, ends
    // with this call although the dialog lives on.
    connect(dialog, &FfAddDVDProcessingDlg::userCanceled, &reader, [&] {
        *canceled = true;
        reader.kill();
    });
    if (!dialog->isVisible()) {
        dialog->adjustSize();
        dialog->show();
    }
    if (!*canceled)
        reader.start(QIODevice::ReadOnly);
    // After a start that failed at once, the signal that quits the loop is already gone, and exec
    // would wait with nothing to end it.
    if (reader.state() != QProcess::NotRunning) {
        limit.start(kLimitSeconds * 1000);
        loop.exec();
    }
    // Reached when something else ended the loop, such as the application quitting; -1 waits
    // without a time limit.
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(-1);
    }
    dialog->setAddDVDProcessingInfo(shown);
    if (*canceled)
        return QString();
    // Cancel and timeout are tested before the exit status because both kill the reader, which
    // would otherwise look like a stop from outside. A timeout leaves *aboutTheDisc as the caller
    // set it, true in check, so it is kept as the disc's verdict.
    if (timedOut)
        return tr("The disc reader did not finish within %1 seconds.").arg(kLimitSeconds);
    if (reader.error() == QProcess::FailedToStart) {
        *aboutTheDisc = false;
        return tr("The disc reader %1 could not be started.").arg(reader.program());
    }
    haltOnFinding(reader);
    *aboutTheDisc = !stoppedFromOutside(reader.exitStatus() == QProcess::CrashExit, reader.exitCode());
    if (reader.exitStatus() == QProcess::CrashExit)
        qWarning().noquote() << "The disc reader on" << arguments.value(2) << "was stopped by signal"
                             << signalName(reader.exitCode()) + QLatin1Char('.');
    return refusalReason(reader.exitStatus() == QProcess::CrashExit, reader.exitCode(),
                         reader.readAllStandardOutput());
}
