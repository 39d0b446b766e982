/*
 * Brings files into the list from a file dialog, a folder dialog or a drop. All three give up on
 * an empty choice, then stop the preview and hand the paths to the model; the dialogs also
 * remember the place for next time.
 */
#include "FfFileInputFilter.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoPlayer.h"
#include "OptionDialog.h"
#include "uxFileUtils.h"

#include <QFileInfo>

void FfVideoForm::onActAddVideo()
{
    addVideoFile({currentProfileIndex()}, false, false);
}

void FfVideoForm::addVideoFile(const QList<QModelIndex>& profiles, bool outputNameWithProfileName, bool extra)
{
    const QString filter = m_pFileFilter ? m_pFileFilter->openFileInputfilterString() : QString();
    // The option holds a file, so path() takes its folder for the dialog to open in.
    const QString start = QFileInfo(OptionDialog::lastSelectedVideoFilePath()).path();
    const QStringList files = uxFileUtils::getOpenFileNames(this, tr("Select Video File"), start, filter);
    if (files.isEmpty())
        return;
    // Comes after the empty test, so cancelling the dialog leaves a running preview alone.
    if (m_pFfVideoPlayer)
        m_pFfVideoPlayer->stopPreview();
    if (m_pFfVideoModel)
        m_pFfVideoModel->appendFilesWithProfiles(files, false, profiles, outputNameWithProfileName, extra,
                                                 this, false);
    OptionDialog::setLastSelectedVideoFilePath(files.first());
}

void FfVideoForm::onActAddFolder()
{
    const QString folder = uxFileUtils::getExistingDirectory(this, tr("Select Video Folder"),
                                                             OptionDialog::lastSelectedVideoFolder());
    if (folder.isEmpty())
        return;
    if (m_pFfVideoPlayer)
        m_pFfVideoPlayer->stopPreview();
    if (m_pFfVideoModel)
        m_pFfVideoModel->loadFolder(folder, false, currentProfileIndex(), this);
    OptionDialog::setLastSelectedVideoFolder(folder);
}

void FfVideoForm::onFfVideoViewFileDropped(const QStringList& lstFiles)
{
    // Holds on to the paths even if the sender changes its list while the model loads them.
    const QStringList files = lstFiles;
    if (files.isEmpty())
        return;
    if (m_pFfVideoPlayer)
        m_pFfVideoPlayer->stopPreview();
    if (m_pFfVideoModel)
        m_pFfVideoModel->appendFiles(files, false, currentProfileIndex(), this);
}

QString FfVideoForm::getFileName(QString path)
{
    // "/a/b.mp4" gives "b.mp4", a path ending in a slash gives an empty string. Only forward
    // slashes count as separators.
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}
