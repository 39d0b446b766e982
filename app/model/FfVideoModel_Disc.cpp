/*
 * Loads DVDs and Blu-ray discs into the item tree and swaps between two ways of showing a Blu-ray.
 * Both loads follow one path: confirm replacing, let DiscCheck try the disc, remove the old entry,
 * then run a worker thread behind a modal progress dialog. The result reaches onLoadDVDFinished or
 * onLoadBDFinished, which deletes the item or puts it in the root and sets m_discEntryAdded, the
 * flag the waiting function returns. A DVD load works through one bridge object; a Blu-ray can
 * have two entries, one for mode 1 and one for other modes, taking turns in the root.
 */
#include "DiscCheck.h"
#include "FfAddDVDProcessingDlg.h"
#include "FfBDItem.h"
#include "FfDVDItem.h"
#include "FfDVDParserModeDlg.h"
#include "FfLoadBDThread.h"
#include "FfLoadDVDThread.h"
#include "FfVideoModel.h"
#include "FfVideoModelItemContainer.h"
#include "OptionDialog.h"
#include "QFFBDInfoWrapper.h"
#include "QFFDVDInfoWrapper.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxUrlOpener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

#include <memory>

namespace {

bool confirmReplace(QWidget* parent, const QString& text)
{
    return uxMessageBox::question(parent, FfVideoModel::tr("Warning"), text,
                                  QDialogButtonBox::Yes | QDialogButtonBox::No,
                                  QDialogButtonBox::Yes) == QDialogButtonBox::Yes;
}

// A row of the root, or -1 for an item that is not one.
int rootRow(FfVideoModelItemContainer* root, FfVideoModelItem* item)
{
    // An item taken out of the root can still name it as its parent, so the index lookup has the
    // last word and gives -1 for it.
    return item && item->parentItem() == root ? root->itemIndex(item) : -1;
}

// A load that read the disc but whose entry was dropped on arrival: the
// disc left its drive in between.
QString discGoneText()
{
    return FfVideoModel::tr("The disc is no longer in the drive.");
}

} // namespace

bool FfVideoModel::appendDVD(const QString& root, bool audioRequired, const QModelIndex& profile,
                             QWidget* parent, bool askMode, int mode)
{
    return appendDVDFolder(root, audioRequired, profile, parent, askMode, mode);
}

bool FfVideoModel::appendDVDFolder(const QString& root, bool audioRequired, const QModelIndex& profile,
                                   QWidget* parent, bool askMode, int mode)
{
    const QStringList ifoFiles = DiscCheck::dvdIfoFiles(root);
    if (ifoFiles.isEmpty())
        return false;
    return appendDVDIfos(ifoFiles, audioRequired, profile, parent, askMode, mode);
}

bool FfVideoModel::appendDVDIfos(const QStringList& ifoFiles, bool audioRequired, const QModelIndex& profile,
                                 QWidget* parent, bool askMode, int mode)
{
    if (hasDVDItem() &&
        !confirmReplace(parent,
                        tr("To load another DVD, the loaded one will be removed. Are you sure to continue?")))
        return false;
    if (ifoFiles.isEmpty())
        return false;
    m_discDialogParent = parent;

    QString first = ifoFiles.first();
    // The root is cut at forward slashes below, so a path not found as written has its backslashes
    // turned first.
    if (!QFileInfo::exists(first))
        first.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (first.count(QLatin1Char('/')) < 2)
        return false;
    // Drops the file name and its folder: D:/VIDEO_TS/VIDEO_TS.IFO gives D:/. That takes two
    // slashes, which the count above makes sure of.
    const QString root = first.section(QLatin1Char('/'), 0, -3) + QLatin1Char('/');
    m_dvdLoadingMode = mode;

    if (askMode) {
        FfDVDParserModeDlg dialog(m_discDialogParent);
        dialog.setModal(true);
        dialog.setDefaultMode(m_dvdLoadingMode);
        dialog.adjustSize();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        m_dvdLoadingMode = dialog.dvdParserMode();
        OptionDialog::setShowDVDModeSel(dialog.isShowDVDModeSel());
        OptionDialog::setLastSelectedDVDLoadingMode(m_dvdLoadingMode);
    }

    FfAddDVDProcessingDlg dialog(m_discDialogParent);
    dialog.setModal(true);
    // Before anything of the list goes: a disc the reader refuses leaves it as it was.
    QString refusal;
    const DiscCheck::Result verdict =
        DiscCheck::check(&dialog, {DiscCheck::DVD, m_dvdLoadingMode, root, ifoFiles}, &refusal);
    // Only a refusal is explained; any other verdict that is not Readable ends quietly.
    if (verdict != DiscCheck::Readable) {
        dialog.hide();
        if (verdict == DiscCheck::Refused)
            uxMessageBox::information(parent, tr("Load DVD Failed"), DiscCheck::refusalText(refusal));
        return false;
    }

    FfVideoModelItem* focus = nullptr;
    // The old entry goes before the bridge is released. The new bridge is kept after a successful
    // load and released below when no entry was added.
    removeDVDItem(focus);
    releaseDVDBridge();
    m_dvdBridge = new QFFDVDInfoWrapper();

    // Connected before the dialog shows, so that no cancel is lost.
    FfLoadDVDThread thread(this);
    thread.setParams(root, m_dvdLoadingMode, ifoFiles, m_dvdBridge, this, audioRequired, profile);
    // The worker's signals are queued to this thread and handled by the event loop in dialog.exec;
    // finished closes the dialog.
    connect(&thread, &FfLoadDVDThread::loadDVDItem, this, &FfVideoModel::onLoadDVDFinished);
    connect(&thread, &QThread::finished, &dialog, &QDialog::accept);
    connect(&thread, &FfLoadDVDThread::dvdParserInfo, &dialog,
            &FfAddDVDProcessingDlg::setAddDVDProcessingInfo);
    connect(&dialog, &FfAddDVDProcessingDlg::userCanceled, &thread, &FfLoadDVDThread::userCanceled);
    m_discProgressDlg = &dialog;
    dialog.adjustSize();
    dialog.setModal(true);
    dialog.show();
    m_discEntryAdded = false;
    thread.start(QThread::InheritPriority);
    dialog.exec();
    // The dialog can close before the worker ends, and a QThread must not be destroyed while it
    // runs.
    thread.wait();
    // Progress and the item may still wait in the queue behind finished.
    QCoreApplication::sendPostedEvents(this);
    m_discProgressDlg = nullptr;

    // Three ways to end without an entry: a failed load shows its reason, titles read but dropped
    // mean the disc is gone, and a successful load without titles says nothing.
    if (!thread.isLoadSuccessful())
        uxMessageBox::information(parent, tr("Load DVD Failed"), thread.getFailReason());
    else if (thread.haveLoadedTitles() && !m_discEntryAdded)
        uxMessageBox::information(parent, tr("Load DVD Failed"), discGoneText());
    if (!m_discEntryAdded)
        releaseDVDBridge();
    return m_discEntryAdded;
}

void FfVideoModel::onLoadDVDFinished(FfDVDItem* item, const QString& path)
{
    if (!item)
        return;
    // The slot owns the item until it is added, so a rejected one is deleted here. The disc is
    // looked for only if the path is a CD drive; a folder on a hard disk skips that test.
    if (item->itemCount() == 0 || (uxFileUtils::isCDDriver(path) && !uxFileUtils::isDVDDiscInDriver(path))) {
        delete item;
        return;
    }
    item->setThumbnail(imgThumbDVDImage());
    item->setDecorationThumbnail(imgThumbDVDImageSmall());
    // Sorted before the item joins the root, while its rows are not yet announced. Other modes
    // keep the order the loader gave.
    if (m_dvdLoadingMode == 1 || m_dvdLoadingMode == 3)
        item->sortByTimeLength();
    else if (m_dvdLoadingMode == 2)
        item->sortByTitleId();
    m_root->addItemWithUpdate(item, -1);
    m_discEntryAdded = true;
}

bool FfVideoModel::appendBD(const QString& path, bool audioRequired, const QModelIndex& profile,
                            QWidget* parent, int mode, bool replace)
{
    if (replace && hasBDItem() &&
        !confirmReplace(
            parent,
            tr("To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?")))
        return false;
    m_discDialogParent = parent;
    FfAddDVDProcessingDlg dialog(m_discDialogParent);
    dialog.setWindowTitle(tr("Loading Blu-ray..."));
    dialog.setAddDVDProcessingInfo(tr("Analyzing Blu-ray..."));
    dialog.setModal(true);
    // Before anything of the list goes: a disc the reader refuses leaves it as it was.
    QString refusal;
    const DiscCheck::Result verdict =
        DiscCheck::check(&dialog, {DiscCheck::BluRay, mode, path, {}}, &refusal);
    if (verdict != DiscCheck::Readable) {
        dialog.hide();
        uxMessageBox::information(parent, tr("Load Blu-ray"),
                                  verdict == DiscCheck::Refused ? DiscCheck::refusalText(refusal)
                                                                : FfLoadBDThread::tr("User canceled."));
        return false;
    }
    m_bdProfileIndex = profile;
    const QString volume = uxFileUtils::getCDVolumeName(path);
    // Without replace, as in changeLoadBDMode, the other mode's entry and the cache are kept.
    if (replace) {
        FfVideoModelItem* focus = nullptr;
        clearBDModel(focus);
        QFFBDInfoWrapper::initBDCache(true);
    }

    // A reference to the member, so clearing kept clears the member itself. An entry in the root
    // has to leave it before being deleted, or the root would hold a dead pointer.
    FfBDItem*& kept = mode == 1 ? m_bdPlaylistItem : m_bdFileItem;
    if (kept) {
        if (rootRow(m_root, kept) >= 0)
            m_root->removeItemWithUpdate(kept);
        delete kept;
        kept = nullptr;
    }

    FfLoadBDThread thread;
    thread.setParams(volume, path, mode, this, audioRequired, profile);
    connect(&thread, &FfLoadBDThread::LoadBDFinish, this, &FfVideoModel::onLoadBDFinished);
    connect(&thread, &QThread::finished, &dialog, &QDialog::accept);
    connect(&thread, &FfLoadBDThread::BDParserInfo, &dialog, &FfAddDVDProcessingDlg::setAddDVDProcessingInfo);
    connect(&dialog, &FfAddDVDProcessingDlg::userCanceled, &thread, &FfLoadBDThread::userCanceled);
    m_discProgressDlg = &dialog;
    dialog.adjustSize();
    dialog.show();
    QCoreApplication::processEvents();
    m_discEntryAdded = false;
    thread.start(QThread::InheritPriority);
    dialog.exec();
    thread.wait();
    QCoreApplication::sendPostedEvents(this);
    m_discProgressDlg = nullptr;

    if (thread.isLoadSuccessful()) {
        if (!m_discEntryAdded)
            uxMessageBox::information(parent, tr("Load Blu-ray"), discGoneText());
        return m_discEntryAdded;
    }
    if (thread.isNeedSupport())
        showSupportBox(parent);
    else
        uxMessageBox::information(parent, tr("Load Blu-ray"), thread.getFailReason());
    return false;
}

void FfVideoModel::showSupportBox(QWidget* parent)
{
    uxMessageBox box(parent);
    box.setIcon(uxMessageBox::Information);
    box.setButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    if (QPushButton* ok = box.button(QDialogButtonBox::Ok))
        ok->setText(tr("Contact Us"));
    const int answer = uxMessageBox::run(
        box, tr("Load Blu-ray"),
        tr("Failed to load Blu-ray. It maybe the new Blu-ray version. Please contact our support "
           "team for help."),
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
    // The address comes from a product file: only a web page is opened.
    if (answer == QDialogButtonBox::Ok)
        uxUrlOpener::openWebUrl(uxProductInfo::instance()->supportUrl());
}

void FfVideoModel::onLoadBDFinished(int mode, FfBDItem* item, const QString& path)
{
    if (!item)
        return;
    if (item->itemCount() == 0 || (uxFileUtils::isCDDriver(path) && !uxFileUtils::isBDDiscInDriver(path))) {
        delete item;
        return;
    }
    // Set only once an item is accepted: when a switch of mode fails, the old mode stays current.
    m_bdMode = mode;
    m_bdPath = path;
    FfBDItem*& own = mode == 1 ? m_bdPlaylistItem : m_bdFileItem;
    FfBDItem* other = mode == 1 ? m_bdFileItem : m_bdPlaylistItem;
    if (own && own != item) {
        if (rootRow(m_root, own) >= 0)
            m_root->removeItemWithUpdate(own);
        delete own;
    }
    own = item;
    // The other mode's entry leaves the root but is not deleted, which lets changeLoadBDMode bring
    // it back later. The new item takes over its row, say 2; with none there, row is -1 and the
    // item goes to the end.
    const int row = rootRow(m_root, other);
    if (row >= 0)
        m_root->removeItemWithUpdate(other);
    item->setParentItem(m_root);
    item->setThumbnail(imgThumbBDImage());
    item->setDecorationThumbnail(imgThumbBDImageSmall());
    if (mode != 1)
        item->sortBDByTitleId();
    m_root->addItemWithUpdate(item, row);
    m_discEntryAdded = true;
}

bool FfVideoModel::changeLoadBDMode(int mode)
{
    if (mode == m_bdMode)
        return false;
    // An entry loaded earlier is swapped in at the row of the shown one without reading the disc
    // again.
    FfBDItem* wanted = mode == 1 ? m_bdPlaylistItem : m_bdFileItem;
    if (wanted) {
        FfBDItem* shown = m_bdMode == 1 ? m_bdPlaylistItem : (m_bdMode == -1 ? nullptr : m_bdFileItem);
        m_bdMode = mode;
        const int row = rootRow(m_root, shown);
        if (row >= 0)
            m_root->removeItemWithUpdate(shown);
        m_root->addItemWithUpdate(wanted, row);
        return true;
    }
    // With replace false there is no question to the user, and the entry now shown is kept.
    if (!m_bdPath.isEmpty())
        return appendBD(m_bdPath, false, m_bdProfileIndex, m_discDialogParent, mode, false);
    return false;
}

FfBDItem* FfVideoModel::bdItemOfMode(int mode) const
{
    return mode == 1 ? m_bdPlaylistItem : m_bdFileItem;
}

bool FfVideoModel::clearBDModel(FfVideoModelItem*& focus)
{
    // The mode tells which entry is in the root; it is taken out before both are deleted. The
    // other one is held only by its member, so the root's destructor would not free it.
    FfBDItem* shown = m_bdMode == 1 ? m_bdPlaylistItem : (m_bdMode == 0 ? m_bdFileItem : nullptr);
    if (rootRow(m_root, shown) >= 0)
        m_root->removeItemWithUpdate(shown);
    m_bdMode = -1;
    m_bdPath.clear();
    delete m_bdFileItem;
    delete m_bdPlaylistItem;
    m_bdFileItem = nullptr;
    m_bdPlaylistItem = nullptr;
    return removeBDItem(focus);
}

void FfVideoModel::forgetBDItem(FfVideoModelItem* item)
{
    // Clears the pointers without deleting anything. An entry deleted elsewhere has to pass
    // through here, or clearBDModel would delete it a second time.
    if (item == m_bdPlaylistItem)
        m_bdPlaylistItem = nullptr;
    if (item == m_bdFileItem)
        m_bdFileItem = nullptr;
}

void FfVideoModel::releaseDVDBridge()
{
    if (!m_dvdBridge)
        return;
    // The source is released while the bridge still exists. The null pointer set afterwards makes
    // a second call do nothing.
    m_dvdBridge->releaseSrc();
    delete m_dvdBridge;
    m_dvdBridge = nullptr;
}
