/*
 * Adds files and folders to the list without holding up the caller. A request is stored in members
 * and run later by a timer; appendFilesImpl then counts the files, shows a modal progress dialog
 * and starts a loader thread. The loader's signals bring back the results, which wait in
 * m_addPendingItems and are appended when the thread has finished. That last slot also closes the
 * dialog, which lets appendFilesImpl return. Dialog and loader are shared members, so only one run
 * can be active.
 */
#include "FfAddFileProcessingDlg.h"
#include "FfAddFileResultDlg.h"
#include "FfCUEItem.h"
#include "FfLoadFilesThread.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "FfVideoModelItemContainer.h"
#include "FolderWalk.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

// True says only that the request is queued; the outcome comes later through filesAppended and
// addFinished. m_addRequests goes up here and down again when appendFilesImpl ends, once per
// request.
bool FfVideoModel::appendFilesWithProfiles(const QStringList& paths, bool audioRequired,
                                           const QList<QModelIndex>& profiles, bool outputNameWithProfileName,
                                           bool extra, QWidget* parent, bool withTitle)
{
    m_addPaths = paths;
    m_addAudioRequired = audioRequired;
    m_addProfiles = profiles;
    m_addDialogParent = parent;
    m_addWithTitle = withTitle;
    m_outputNameWithProfileName = outputNameWithProfileName;
    m_addExtra = extra;
    ++m_addRequests;
    QTimer::singleShot(1, this, &FfVideoModel::appendFilesImpl);
    return true;
}

bool FfVideoModel::appendFiles(const QStringList& paths, bool audioRequired, const QModelIndex& profile,
                               QWidget* parent)
{
    return appendFilesWithProfiles(paths, audioRequired, {profile}, false, false, parent, false);
}

bool FfVideoModel::appendFile(const QString& path, bool audioRequired, const QModelIndex& profile,
                              QWidget* parent)
{
    return appendFilesWithProfiles({path}, audioRequired, {profile}, false, false, parent, true);
}

bool FfVideoModel::loadFolder(const QString& folder, bool audioRequired, const QModelIndex& profile,
                              QWidget* parent)
{
    return appendFiles({folder}, audioRequired, profile, parent);
}

void FfVideoModel::appendFilesImpl()
{
    // Declared first, so it runs last: addFinished goes out after the dialog is destroyed, and on
    // each way out, a cancelled scan or a refused request included.
    const auto finished = qScopeGuard([this] {
        m_addRequests = qMax(0, m_addRequests - 1);
        emit addFinished();
    });
    // A second add while one runs would share the dialog and the loader.
    if (m_fileLoader || m_addProgressDlg)
        return;
    m_addSucceeded = 0;
    m_addFailed = 0;
    m_addFailedPaths.clear();
    m_addFailedReasons.clear();
    m_addPendingItems.clear();

    FfAddFileProcessingDlg dialog(m_addDialogParent);
    m_addProgressDlg = &dialog;
    dialog.setModal(true);
    dialog.setScanMode(true);
    if (m_addWithTitle)
        dialog.setWindowTitle(tr("Add File"));
    dialog.adjustSize();
    dialog.show();
    QCoreApplication::processEvents();

    // This pass only sizes the progress bar: two files and a folder holding three give a maximum
    // of 5.
    int count = 0;
    for (const QString& path : qAsConst(m_addPaths)) {
        const QFileInfo entry(path);
        if (entry.isDir()) {
            // A cancelled scan ends the run before a loader exists, so the state that is otherwise
            // reset after exec is reset here.
            if (!scanSubDirFolder(&dialog, path, m_addAudioRequired, count)) {
                m_addProgressDlg = nullptr;
                m_outputNameWithProfileName = false;
                m_addExtra = false;
                return;
            }
        } else if (FolderWalk::isLoadable(entry, path)) {
            ++count;
        }
    }

    dialog.setScanMode(false);
    dialog.setProgressMax(count);
    connect(&dialog, &FfAddFileProcessingDlg::userCancelProcess, this,
            &FfVideoModel::onUserCancelAddFileProcess);

    m_fileLoader = new FfLoadFilesThread();
    m_fileLoader->setParams(m_addPaths, m_addAudioRequired, QSize(160, 120), m_fileInputFilter, this,
                            m_addProfiles);
    // Connected before start, so that no result of a quick load is missed.
    connect(m_fileLoader, &QThread::finished, this, &FfVideoModel::onLoadFileThreadFinished);
    connect(m_fileLoader, &FfLoadFilesThread::startLoadSingleFile, this,
            &FfVideoModel::onLoadSingleFileStarted);
    connect(m_fileLoader, &FfLoadFilesThread::loadFileResult, this, &FfVideoModel::onGotSingleFileInfo);
    connect(m_fileLoader, &FfLoadFilesThread::loadedCUEFile, this, &FfVideoModel::onLoadedCUEFile);
    m_fileLoader->start(QThread::InheritPriority);
    // Runs a nested event loop in which the loader's slots are served; onLoadFileThreadFinished
    // ends it with accept. The two flags are cleared only afterwards, because the items are
    // appended during this call.
    dialog.exec();

    m_outputNameWithProfileName = false;
    m_addExtra = false;
    m_addProgressDlg = nullptr;
}

// Adds the files at every depth below folder to count; audioRequired is handed down but does not
// filter. Events are processed after each entry so that a cancel can arrive, and a false from any
// depth ends the whole scan.
bool FfVideoModel::scanSubDirFolder(FfAddFileProcessingDlg* dialog, const QString& folder, bool audioRequired,
                                    int& count)
{
    if (!QFileInfo(folder).isDir())
        return false;
    for (const QFileInfo& entry : FolderWalk::entries(folder)) {
        if (entry.isDir()) {
            if (!scanSubDirFolder(dialog, entry.filePath(), audioRequired, count))
                return false;
        } else {
            ++count;
        }
        QCoreApplication::processEvents();
        if (dialog->isUserCanceled())
            return false;
    }
    return true;
}

// Failures advance the bar too: with a maximum of 5, three loaded and two failed files fill it.
void FfVideoModel::updateAddProgress()
{
    if (m_addProgressDlg)
        m_addProgressDlg->setLoadProgressValue(m_addSucceeded + m_addFailed);
}

void FfVideoModel::onLoadSingleFileStarted(const QString& path)
{
    if (!m_addProgressDlg)
        return;
    m_addProgressDlg->setProcessingFilePath(path);
    m_addProgressDlg->setProcessStatus(tr("Processing"));
}

// Loaded items are only collected here, so the list changes once at the end. Failed paths and
// their reasons are appended in pairs for the result dialog.
void FfVideoModel::onGotSingleFileInfo(const QString& path, bool success, const QString& error,
                                       FfVideoItem* item)
{
    if (success && item) {
        item->setParentItem(m_root);
        m_addPendingItems.append(item);
        ++m_addSucceeded;
        if (m_addProgressDlg)
            m_addProgressDlg->setProcessStatus(tr("Succeeded"));
    } else {
        ++m_addFailed;
        m_addFailedPaths.append(path);
        m_addFailedReasons.append(error);
        if (m_addProgressDlg)
            m_addProgressDlg->setProcessStatus(tr("Failed"));
    }
    updateAddProgress();
}

void FfVideoModel::onLoadedCUEFile(FfCUEItem* item, const QString&)
{
    if (!item)
        return;
    item->setParentItem(m_root);
    item->setThumbnail(imgThumbCueImage());
    item->setDecorationThumbnail(imgThumbCueImageSmall());
    m_addPendingItems.append(item);
    // A CUE sheet counts as one file, however many rows it holds.
    ++m_addSucceeded;
    if (m_addProgressDlg)
        m_addProgressDlg->setProcessStatus(tr("Succeeded"));
    updateAddProgress();
}

// Only asks the loader to stop. The end still comes through its finished signal, and items loaded
// by then are appended.
void FfVideoModel::onUserCancelAddFileProcess()
{
    if (m_fileLoader)
        m_fileLoader->cancelProgress();
}

void FfVideoModel::onLoadFileThreadFinished()
{
    if (!m_addPendingItems.isEmpty())
        appendItems(m_addPendingItems);
    m_addPendingItems.clear();
    if (m_addProgressDlg)
        m_addProgressDlg->accept();
    m_addProgressDlg = nullptr;

    // This dialog runs an event loop of its own. m_fileLoader stays set until it closes, which
    // keeps appendFilesImpl from starting another run meanwhile.
    if (m_addFailed > 0) {
        FfAddFileResultDlg result(m_addDialogParent);
        result.setModal(true);
        result.setLabel(tr("Failed: %1").arg(m_addFailed));
        result.createTable(m_addFailedPaths, m_addFailedReasons);
        result.exec();
    }
    if (m_fileLoader) {
        // deleteLater, because this slot is serving a signal of that same object.
        m_fileLoader->deleteLater();
        m_fileLoader = nullptr;
    }
    if (m_addSucceeded > 0)
        emit filesAppended();
}
