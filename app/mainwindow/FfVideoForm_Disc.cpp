/*
 * Finds Blu-ray and DVD sources and turns them into entries of the list. A slot gets a path from
 * the mounted optical drives, from the data of the triggering action or from a file dialog, and
 * passes it to loadBDImpl or loadDVDWith. These stop the preview, let the model append, then
 * expand and select the new entry. Each also stores the device ID of the source volume, or 0 when
 * the source is not tied to a disc, and removeDiscItem compares a volume with these IDs to find
 * the entry to drop.
 */
#include "FfVideoForm.h"

#include "DiscRules.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoView.h"
#include "OptionDialog.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"

#include <QAction>

// Loading discs and the disc entries of the list.

namespace {

// A value that is not a number reads as 0, so callers that compare with 1 treat it as switched
// off.
int discProductNumber(const char* name)
{
    return uxProductInfo::instance()->extendParam(QString::fromLatin1(name), QString()).toInt();
}

void warn(const QString& text)
{
    uxMessageBox::information(nullptr, FfVideoForm::tr("Warning"), text, QDialogButtonBox::Ok,
                              QDialogButtonBox::NoButton, QDialogButtonBox::Cancel);
}

// Gives an empty string when the slot was not triggered by a QAction, since qobject_cast yields
// null for a null or foreign sender.
QString senderData(QObject* sender)
{
    auto* action = qobject_cast<QAction*>(sender);
    return action ? action->data().toString() : QString();
}

} // namespace

// An empty result means that no disc structure was recognised; callers test for that instead of a
// separate flag.
QString FfVideoForm::getProperBDPath(const QString& path)
{
    return DiscRules::discRoot(path, QStringLiteral("BDMV"));
}

QString FfVideoForm::getProperDVDPath(const QString& path)
{
    return DiscRules::discRoot(path, QStringLiteral("VIDEO_TS"));
}

// The first matching mount wins, and path is written only on success. It receives the mount as
// listed, not the resolved root, because loadBDImpl resolves it again.
bool FfVideoForm::getBDDiscDriver(QString& path)
{
    QStringList mounts;
    uxFileUtils::getCDDrivers(mounts);
    for (const QString& mount : qAsConst(mounts)) {
        if (!getProperBDPath(mount).isEmpty()) {
            path = mount;
            return true;
        }
    }
    return false;
}

// Unlike the Blu-ray lookup this hands back the resolved root. loadDVDImpl resolves that once
// more, so discRoot has to accept its own result as input.
bool FfVideoForm::getDVDDiscDriver(QString& path)
{
    QStringList mounts;
    uxFileUtils::getCDDrivers(mounts);
    for (const QString& mount : qAsConst(mounts)) {
        const QString root = getProperDVDPath(mount);
        if (!root.isEmpty()) {
            path = root;
            return true;
        }
    }
    return false;
}

// Settles the loading mode and whether to ask for it. The stored mode is rewritten only when the
// product rules change it. Asking needs both the user's setting and the product's number: with the
// setting on and the number at 0, askMode becomes false and the setting is switched off for later
// loads too.
int FfVideoForm::prepareDVDLoad(bool& askMode)
{
    const int mode = OptionDialog::lastSelectedDVDLoadingMode();
    const bool ask = OptionDialog::isShowDVDModeSel();
    const int adjusted = DiscRules::adjustDVDLoadingMode(discProductNumber("DVDLoadingModeType"), mode);
    if (adjusted != mode)
        OptionDialog::setLastSelectedDVDLoadingMode(adjusted);
    askMode = ask && discProductNumber("isShowDVDLodeModeDlg") == 1;
    if (ask && !askMode)
        OptionDialog::setShowDVDModeSel(false);
    return adjusted;
}

// Shared tail of the DVD loads; append does the part that differs and receives the ask flag and
// the mode. When it fails, the preview is already stopped, but the selection and the stored device
// ID stay as they were.
bool FfVideoForm::loadDVDWith(const std::function<bool(bool, int)>& append, const QString& source,
                              bool opticalOnly)
{
    if (!m_pFfVideoModel)
        return false;
    stopPreview();
    bool ask = false;
    const int mode = prepareDVDLoad(ask);
    if (!append(ask, mode))
        return false;
    expandDVDItem();
    selectDVDDefaultRow();
    // With opticalOnly set, a source on a hard disk stores 0, which removeDiscItem ignores, so no
    // volume leaving the system can take that entry with it.
    const bool noted = !opticalOnly || uxFileUtils::isCDDriver(source);
    m_nDVDDiscDeviceID = noted ? unsigned(uxFileUtils::getDeviceIDFromVolumePath(source)) : 0;
    return true;
}

// The drives are searched again here, so a disc that went away after the action was chosen leads
// to no load and no message.
void FfVideoForm::runDiscAction(int action)
{
    QString path;
    switch (action) {
    case DiscRules::ActionLoadBDDisc:
        if (getBDDiscDriver(path))
            loadBDImpl(path, 1);
        break;
    case DiscRules::ActionLoadDVDDisc:
        if (getDVDDiscDriver(path))
            loadDVDImpl(path);
        break;
    case DiscRules::ActionBDFolder:
        onActLoadBDFolder();
        break;
    case DiscRules::ActionDVDFolder:
        onActLoadDVDFolder();
        break;
    }
}

void FfVideoForm::onBtnLoadDisc()
{
    // Only the two yes or no answers matter for the choice; runDiscAction fetches the path itself.
    QString unused;
    const bool bdMounted = getBDDiscDriver(unused);
    const bool dvdMounted = getDVDDiscDriver(unused);
    runDiscAction(DiscRules::discButtonAction(discProductNumber("enableBDInput") == 1,
                                              discProductNumber("enableDVDInput") == 1, bdMounted,
                                              dvdMounted));
}

void FfVideoForm::onBtnLoadDVD()
{
    QString unused;
    runDiscAction(getDVDDiscDriver(unused) ? DiscRules::ActionLoadDVDDisc : DiscRules::ActionDVDFolder);
}

void FfVideoForm::onBtnLoadBD()
{
    QString unused;
    runDiscAction(getBDDiscDriver(unused) ? DiscRules::ActionLoadBDDisc : DiscRules::ActionBDFolder);
}

void FfVideoForm::onActLoadDVDDisc()
{
    loadDVDImpl(senderData(sender()));
}

void FfVideoForm::onActLoadBDDisc()
{
    // An action that carries no path ends here, before loadBDImpl could show its warning.
    const QString path = senderData(sender());
    if (!path.isEmpty())
        loadBDImpl(path, 1);
}

void FfVideoForm::onActLoadDVDFolder()
{
    const QString chosen = uxFileUtils::getExistingDirectory(this, tr("Select DVD Folder"),
                                                             OptionDialog::lastSelectedDVDFolder());
    if (chosen.isEmpty())
        return;
    const QString root = getProperDVDPath(chosen);
    if (root.isEmpty()) {
        warn(tr("The selected DVD folder is invalid, please choose another one."));
        return;
    }
    // root is captured by reference, which holds because loadDVDWith calls the function before it
    // returns and does not keep it.
    loadDVDWith(
        [&](bool ask, int mode) {
            return m_pFfVideoModel->appendDVDFolder(root, false, currentProfileIndex(), this, ask, mode);
        },
        root, true);
    // The resolved root is remembered, not the folder as picked, so the next dialog opens there.
    OptionDialog::setLastSelectedDVDFolder(root);
}

void FfVideoForm::onActLoadDVDIfos()
{
    const QStringList files =
        uxFileUtils::getOpenFileNames(this, tr("Select DVD IFO File"), OptionDialog::lastSelectedDVDIfoPath(),
                                      tr("DVD Info files") + QStringLiteral(" (*.ifo)"));
    if (files.isEmpty())
        return;
    // The first file stands for the whole selection, both for the device ID and for the path
    // remembered below.
    loadDVDWith(
        [&](bool ask, int mode) {
            return m_pFfVideoModel->appendDVDIfos(files, false, currentProfileIndex(), this, ask, mode);
        },
        files.first(), true);
    OptionDialog::setLastSelectedDVDIfoPath(files.first());
}

void FfVideoForm::onActLoadBDFolder()
{
    // A mounted Blu-ray disc takes precedence over the last used folder as the dialog's starting
    // point.
    QString start;
    if (!getBDDiscDriver(start))
        start = OptionDialog::lastSelectedBDFolder();
    const QString chosen = uxFileUtils::getExistingDirectory(this, tr("Select Blu-ray Folder"), start);
    if (!chosen.isEmpty())
        loadBDImpl(chosen, 1);
}

// Resolves the root before touching anything, so an invalid path leaves the preview running and
// the list unchanged.
bool FfVideoForm::loadBDImpl(QString path, int mode)
{
    const QString root = getProperBDPath(path);
    if (root.isEmpty()) {
        warn(tr("The selected Blu-ray folder is invalid. Please choose another one."));
        return false;
    }
    stopPreview();
    if (!m_pFfVideoModel || !m_pFfVideoModel->appendBD(root, false, currentProfileIndex(), this, mode, true))
        return false;
    expandBDItem();
    selectBDDefaultRow();
    const bool optical = uxFileUtils::isCDDriver(root);
    // A root on an optical drive is not remembered; onActLoadBDFolder looks for a mounted disc
    // first and uses this folder only when there is none.
    if (!optical)
        OptionDialog::setLastSelectedBDFolder(root);
    m_nBDDiscDeviceID = optical ? unsigned(uxFileUtils::getDeviceIDFromVolumePath(root)) : 0;
    return true;
}

bool FfVideoForm::loadDVDImpl(QString path)
{
    const QString root = getProperDVDPath(path);
    if (root.isEmpty()) {
        warn(tr("The disc is invalid, please choose another one."));
        return false;
    }
    return loadDVDWith(
        [&](bool ask, int mode) {
            return m_pFfVideoModel->appendDVD(root, false, currentProfileIndex(), this, ask, mode);
        },
        root, false);
}

void FfVideoForm::onBtnBDPlaylistModeClicked()
{
    // The entry is expanded and selected again only if the model reports that the mode switch took
    // place.
    if (m_pFfVideoModel && m_pFfVideoModel->changeLoadBDMode(1)) {
        expandBDItem();
        selectBDDefaultRow();
    }
}

void FfVideoForm::onBtnBDFileModeClicked()
{
    if (m_pFfVideoModel && m_pFfVideoModel->changeLoadBDMode(0)) {
        expandBDItem();
        selectBDDefaultRow();
    }
}

// Asks only whether the path lies on one of the optical mounts. Nothing in the test depends on the
// disc type, which is why isBDDiscLoaded can share it.
bool FfVideoForm::isDVDDiscLoaded(QString strdvd)
{
    QStringList mounts;
    return uxFileUtils::getCDDrivers(mounts) && DiscRules::isOnAnyMount(strdvd, mounts);
}

bool FfVideoForm::isBDDiscLoaded(QString strbd)
{
    return isDVDDiscLoaded(strbd);
}

// Volume 0 must be turned away first: it is also the stored value for an entry loaded from a plain
// folder, and would otherwise match and remove that entry.
void FfVideoForm::removeDiscItem(unsigned int volume)
{
    if (!m_pFfVideoModel || volume == 0)
        return;
    // The model may hand back through focus the entry to select after the removal; if it stays
    // null, the selection is not touched here.
    FfVideoModelItem* focus = nullptr;
    if (volume == m_nDVDDiscDeviceID) {
        stopPreview();
        m_pFfVideoModel->removeDVDItem(focus);
    } else if (volume == m_nBDDiscDeviceID) {
        stopPreview();
        m_pFfVideoModel->clearBDModel(focus);
    } else {
        return;
    }
    if (focus)
        ffVideoView()->setCurrentItem(m_pFfVideoModel->itemIndex(focus, 0));
}
