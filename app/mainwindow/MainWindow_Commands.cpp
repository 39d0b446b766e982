/*
 * Enabled states are worked out when a menu opens, by asking the video form what it can do at that
 * moment, rather than being kept up to date in between. The context menu reuses the menu bar's own
 * actions, so one refresh serves both. Drive entries are rebuilt at each opening and carry their
 * drive path to the load slots. The dialogs block until closed, and their results are applied only
 * on acceptance, to the destination field, the profile box or the current entry.
 */
#include "FfProfileBox.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileSettingDlg.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "MainWindow.h"
#include "OptionDialog.h"
#include "ui_MainWindow.h"
#include "uxFileUtils.h"
#include "uxFolderOpener.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QMenu>

// The commands the window carries out itself: menus enabled as they open,
// the list's context menu, the drive submenus, the output folder and the
// profile settings.

namespace {

// Only text that parses to the integer 1 turns an input on; toInt gives 0 for anything it cannot
// parse.
bool inputEnabled(const char* name)
{
    return uxProductInfo::instance()->extendParam(QLatin1String(name), QString()).toInt() == 1;
}

} // namespace

void MainWindow::onMenuFileAboutToShow()
{
    const bool visible = isVisible();
    m_pUi->menuFile->setEnabled(visible);
    if (visible)
        m_pUi->actionProperties->setEnabled(m_pUi->ffVideoForm->isPropertyCanPerformed());
}

// While the window is hidden both menus are disabled and the actions keep their last state, since
// the form is not asked.
void MainWindow::onMenuEditAboutToShow()
{
    Ui::MainWindow* ui = m_pUi;
    const bool visible = isVisible();
    ui->menuEdit->setEnabled(visible);
    ui->menuClip->setEnabled(visible);
    if (!visible)
        return;
    FfVideoForm* form = ui->ffVideoForm;
    // Each row asks the form once and gives the answer to all its actions, so an action and its
    // numbered twin cannot disagree. In the move rows the null test comes first, so the form is
    // never asked about a missing entry. With the first of three entries current, top and up are
    // off while down and bottom are on.
    const struct
    {
        QList<QAction*> actions;
        bool enabled;
    } entries[] = {
        {{ui->actionTrim, ui->actionTrim2}, form->isTrimCanPerformed()},
        {{ui->action3D}, form->is3DCanPerformed()},
        {{ui->actionCrop, ui->actionCrop2}, form->isCropCanPerformed()},
        {{ui->actionEffect, ui->actionEffect2}, form->isEffectCanPerformed()},
        {{ui->actionWatermark, ui->actionWatermark2}, form->isWatermarkCanPerformed()},
        {{ui->actionAudio}, form->isAudioCanPerformed()},
        {{ui->actionRename}, form->isRenameCanPerformed()},
        {{ui->actionMoveTop, ui->actionMoveUp}, m_pCurrentItem && !form->isItemFirstItem(m_pCurrentItem)},
        {{ui->actionMoveDown, ui->actionMoveBottom}, m_pCurrentItem && !form->isItemLastItem(m_pCurrentItem)},
        {{ui->actionRemove}, form->isRemoveCanPerformed()},
        {{ui->actionClearAll}, form->isClearAllCanPerformed()},
        {{ui->actionCheckAll}, form->isCheckAllCanPerformed()},
        {{ui->actionUncheckAll}, form->isUncheckAllCanPerformed()},
    };
    for (const auto& entry : entries) {
        for (QAction* action : entry.actions)
            action->setEnabled(entry.enabled);
    }
}

void MainWindow::onMenuToolsAboutToShow()
{
    m_pUi->menuTools->setEnabled(isVisible());
}

// Runs from the aboutToShow signal of the context menu; both refreshes are needed because that
// menu mixes actions from File and Edit.
void MainWindow::onContextMenuAboutToShow()
{
    onMenuFileAboutToShow();
    onMenuEditAboutToShow();
}

void MainWindow::onFfVideoViewContextMenu(const QPoint&)
{
    // The menu is built anew each time; a stale pointer would make the build
    // below skip and run a deleted menu.
    delete m_pContextMenu;
    m_pContextMenu = nullptr;
    createFfVideoViewContextMenu();
    // Opens at the mouse pointer, not at the signal's position, and returns only once the menu has
    // closed.
    m_pContextMenu->exec(QCursor::pos());
}

void MainWindow::createFfVideoViewContextMenu()
{
    if (m_pContextMenu)
        return;
    Ui::MainWindow* ui = m_pUi;
    m_pContextMenu = new QMenu(this);
    connect(m_pContextMenu, &QMenu::aboutToShow, this, &MainWindow::onContextMenuAboutToShow);
    QMenu* menu = m_pContextMenu;
    if (inputEnabled("enableBDInput")) {
        // addMenu does not take ownership, so the drive submenus outlive this menu when it is
        // deleted for the next rebuild. The ui actions added here survive in the same way.
        if (m_pMenuLoadBD)
            menu->addMenu(m_pMenuLoadBD);
        menu->addAction(ui->actionLoadBDFolder);
        menu->addSeparator();
    }
    if (inputEnabled("enableDVDInput")) {
        if (m_pMenuLoadDVD)
            menu->addMenu(m_pMenuLoadDVD);
        menu->addAction(ui->actionLoadDVDFolder);
        menu->addAction(ui->actionLoadDVDIFO);
        menu->addSeparator();
    }
    if (inputEnabled("enableVideoInput")) {
        menu->addAction(ui->actionAddVideo);
        menu->addAction(ui->actionAddFolder);
        menu->addSeparator();
    }
    menu->addAction(ui->actionRename);
    menu->addSeparator();
    menu->addActions({ui->actionMoveTop, ui->actionMoveUp, ui->actionMoveDown, ui->actionMoveBottom});
    menu->addSeparator();
    menu->addActions({ui->actionRemove, ui->actionClearAll});
    menu->addSeparator();
    menu->addActions({ui->actionCheckAll, ui->actionUncheckAll});
    menu->addSeparator();
    menu->addAction(ui->actionProperties);
}

// Does nothing when the submenu was not created. The menu and its list of entries are picked as a
// pair, so refilling one disc type leaves the other's entries alone.
void MainWindow::fillDriveMenu(bool blueRay, const QStringList& drives)
{
    QMenu* menu = blueRay ? m_pMenuLoadBD : m_pMenuLoadDVD;
    QList<QAction*>& entries = blueRay ? m_lstBDDriveActions : m_lstDVDDriveActions;
    if (!menu)
        return;
    // The entries belong to the window, not to the menu, so they have to be deleted here or each
    // opening would leave another set behind.
    for (QAction* action : qAsConst(entries)) {
        menu->removeAction(action);
        delete action;
    }
    entries.clear();
    if (drives.isEmpty()) {
        auto* none = new QAction(blueRay ? tr("No Blu-ray") : tr("No DVD"), this);
        none->setEnabled(false);
        entries << none;
        menu->addAction(none);
        return;
    }
    for (const QString& drive : drives) {
        const QString volume = uxFileUtils::getCDVolumeName(drive);
        // A drive "/dev/sr0" holding "MOVIE" reads "/dev/sr0 (MOVIE)"; without a volume name the
        // path stands alone. Both values are filled in by one arg call, so a "%1" inside a volume
        // name is not replaced.
        auto* entry = new QAction(volume.isEmpty() ? drive : QString("%1 (%2)").arg(drive, volume), this);
        // The plain path is kept apart from the label, which may include the volume name;
        // senderDrive reads it back.
        entry->setData(drive);
        entries << entry;
        menu->addAction(entry);
        // A drive without a disc of the wanted type stays listed but cannot be chosen.
        entry->setEnabled(blueRay ? uxFileUtils::isBDDiscInDriver(drive)
                                  : uxFileUtils::isDVDDiscInDriver(drive));
        connect(entry, &QAction::triggered, this,
                blueRay ? &MainWindow::onActLoadBDDisc : &MainWindow::onActLoadDVDDisc);
    }
}

// Both submenus start from the same drive list; they differ in which entries fillDriveMenu
// enables.
void MainWindow::onLoadBDMenuAboutToShow()
{
    QStringList drives;
    uxFileUtils::getCDDrivers(drives);
    fillDriveMenu(true, drives);
}

void MainWindow::onLoadDVDMenuAboutToShow()
{
    QStringList drives;
    uxFileUtils::getCDDrivers(drives);
    fillDriveMenu(false, drives);
}

// Works only in a slot reached through a signal. On a direct call sender() is null, the result is
// empty and the load slots do nothing.
QString MainWindow::senderDrive() const
{
    auto* action = qobject_cast<QAction*>(sender());
    return action ? action->data().toString() : QString();
}

void MainWindow::onActLoadBDDisc()
{
    const QString drive = senderDrive();
    if (!drive.isEmpty())
        m_pUi->ffVideoForm->loadBDImpl(drive, 1);
}

void MainWindow::onActLoadDVDDisc()
{
    const QString drive = senderDrive();
    if (!drive.isEmpty())
        m_pUi->ffVideoForm->loadDVDImpl(drive);
}

void MainWindow::onBtnDestinationBrowseClicked()
{
    const QString current = m_pUi->editDestination->text();
    const QString folder = uxFileUtils::getExistingDirectory(this, tr("Select Output Folder"), current);
    // Cancelling gives an empty folder; that and an unchanged choice both leave the field alone
    // and skip the write test.
    if (folder.isEmpty() || folder == current)
        return;
    if (!uxFileUtils::isFolderPathWritable(folder)) {
        uxMessageBox::information(this, uxProductInfo::instance()->productName(),
                                  tr("\"%1\" is not writable, Please select another one.").arg(folder),
                                  QDialogButtonBox::Ok, QDialogButtonBox::NoButton, QDialogButtonBox::Cancel);
        return;
    }
    m_pUi->editDestination->setText(uxFileUtils::makeOSLikePath(folder));
}

void MainWindow::onBtnDestinationFolderOpenClicked()
{
    const QString folder = m_pUi->editDestination->text();
    // The field can name a folder that does not exist yet; mkpath creates it along with any
    // missing parents before it is opened.
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    uxFolderOpener::open(this, folder);
}

void MainWindow::onBtnProfileSettingClicked()
{
    FfVideoForm* form = m_pUi->ffVideoForm;
    FfProfileBox* box = m_pUi->cmbProfile;
    form->stopPreview();
    CIInput* input = nullptr;
    COOutput* output = nullptr;
    FfVideoModel* model = form->ffVideoModel();
    // The dialog gets either both the input and the output or neither. Resetting the two together
    // matters when the lookup fails after filling in one of them.
    if (!m_pCurrentItem || !model || !model->getProfileRelatedInputOutput(m_pCurrentItem, input, output)) {
        input = nullptr;
        output = nullptr;
    }
    FfProfileSettingDlg dialog(this);
    dialog.init(box->profileModel(), box->currentItemIndex(), input, output);
    // The callback is a static function, so this window is passed along as its context pointer.
    dialog.setCheckProfileUsableCallBack(&MainWindow::checkProfileUsable, this);
    dialog.adjuestDlgSizeAndShow(window());
    // Accepting without a change counts as a cancel: neither the box nor the entry is touched.
    if (dialog.exec() != QDialog::Accepted || !dialog.isModified())
        return;
    const QModelIndex selected = dialog.selectedItemIndex();
    if (selected != box->currentItemIndex()) {
        // The flag is down just while the box moves to the new profile, because the entry receives
        // that profile below together with the edited settings. It has to be raised again straight
        // after, or later choices in the box would find it still down.
        m_bApplyBoxProfileToItem = false;
        box->setCurrentItemIndex(selected);
        m_bApplyBoxProfileToItem = true;
    }
    // Runs even when the profile itself stayed the same, since its settings may have been edited.
    // With no current entry only the box changes.
    if (m_pCurrentItem) {
        FfProfileItem settings;
        dialog.getUserSettings(&settings);
        QString reason;
        m_pCurrentItem->setProfileIndex(selected, &settings, false, false, reason);
    }
}

void MainWindow::onBtnProfileApplyToAllClicked()
{
    m_pUi->ffVideoForm->applyProfile2All(m_pUi->cmbProfile->currentItemIndex(), m_pCurrentItem);
}

void MainWindow::onActionOptionsClicked()
{
    QWidget* top = window();
    OptionDialog dialog(top);
    dialog.init();
    // Laid out off screen first, so it can be centred at its real size.
    dialog.move(-10000, -10000);
    // Modality has to be set before show() to take effect.
    dialog.setModal(true);
    dialog.show();
    // Lets the pending layout and resize events run, so that width() and height() below are final.
    // For a frame at x 100 and 1000 wide, a dialog 600 wide lands at 100 + (1000 - 600) / 2 = 300.
    QCoreApplication::processEvents();
    const QRect frame = top->geometry();
    dialog.setGeometry(frame.x() + (frame.width() - dialog.width()) / 2,
                       frame.y() + (frame.height() - dialog.height()) / 2, dialog.width(), dialog.height());
    if (dialog.exec() == QDialog::Accepted)
        onPreferencesAccepted();
}

void MainWindow::onPreferencesAccepted()
{
    Ui::MainWindow* ui = m_pUi;
    ui->editDestination->setText(uxFileUtils::makeOSLikePath(uxSettings::instance()->outputVideoDir()));
    // A disabled acceleration button keeps its checked state, whatever the preferences say.
    if (ui->btnCUDAFlag->isEnabled())
        ui->btnCUDAFlag->setChecked(OptionDialog::isCUDAAccelerationEnabled());
    if (ui->btnATIFlag->isEnabled())
        ui->btnATIFlag->setChecked(OptionDialog::isATIAccelerationEnabled());
}
