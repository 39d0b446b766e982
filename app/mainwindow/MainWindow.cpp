/*
 * Runs the main window around the media list: it builds the menus a product allows, ties buttons
 * and actions to the list form, keeps the profile box in step with the current entry, and saves
 * profiles and preview volume on quitting. Product parameters decide at start which controls exist
 * or show. The current entry, the profile model's default index and the box are the shared state;
 * two flags tell a choice made in the box from a change the window itself makes there. Most edit
 * commands go straight to the form, and updateUIControls asks the form again what is possible.
 */
#include "MainWindow.h"

#include "DroppedFiles.h"
#include "FfFileInputFilter.h"
#include "FfProfileBox.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoPlayer.h"
#include "FfVideoView.h"
#include "GetPopUrl.h"
#include "MainWindowBase.h"
#include "MainWindowRules.h"
#include "OptionDialog.h"
#include "frmUrlLable.h"
#include "ui_MainWindow.h"
#include "uxFileUtils.h"
#include "uxMainWindowBase.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDragEnterEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

const char kMoreDealsUrl[] = "MoreDealsUrl";
// Loading and saving share these two keys, so a changed name loses the volume stored under the old
// one.
const char kPreviewEnableVolume[] = "Preview/enableVolume";
const char kPreviewVolume[] = "Preview/volume";

QString moreDealsUrl()
{
    return uxProductInfo::instance()->extendParam(kMoreDealsUrl);
}

// A parameter that is missing or no number gives 0, which productFlag reads as off.
int productNumber(const char* name)
{
    return uxProductInfo::instance()->extendParam(name, QString()).toInt();
}

// Only the number 1 switches a feature on; 2 or "true" leaves it off.
bool productFlag(const char* name)
{
    return productNumber(name) == 1;
}

// Tells an index that points into a model from the empty one a default-constructed QModelIndex is.
// It does not check that a profile stands behind it.
bool isResolvableProfile(const QModelIndex& index)
{
    return index.row() >= 0 && index.column() >= 0 && index.model();
}

} // namespace

// The order matters. The widgets must exist before the settings reach the player, the menus before
// retranslateMenuUi titles them, and the profile model and input filter before the form's model
// receives them. connectControls comes after loadProfiles, so filling the profile box at start
// does not run onProfileItemChanged.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_pUi(new Ui::MainWindow)
{
    m_pUi->setupUi(this);
    loadPreviewSettings();
    startPopUrlRequest();
    m_pUi->editDestination->setText(uxFileUtils::makeOSLikePath(uxSettings::instance()->outputVideoDir()));
    FfVideoForm* form = m_pUi->ffVideoForm;
    form->setMainWindow(this);
    form->setFfVideoPlayer(m_pUi->ffVideoPlayer);

    m_bCorvaneProduct = productFlag("corvaneProduct");
    setUpInputMenus(productFlag("enableBDInput"), productFlag("enableDVDInput"),
                    productFlag("enableVideoInput"));
    hideProductControls();
    retranslateMenuUi();
    loadProfiles();

    if (FfVideoModel* model = form->ffVideoModel()) {
        model->setProfileModel(m_pProfileModel);
        model->setFileInputFilter(m_pFileInputFilter);
    }
    form->setFileFilter(m_pFileInputFilter);

    connectControls();
    updateUIControls();
    m_bInitialized = true;
}

// Deleting the Ui object frees only the struct of pointers; the widgets are children of this
// window and go with the base class destructor.
MainWindow::~MainWindow()
{
    delete m_pUi;
    m_pUi = nullptr;
    delete m_pUrlLable;
    delete m_pPopUrl;
}

FfVideoForm* MainWindow::videoForm() const
{
    return m_pUi->ffVideoForm;
}

// Builds the input menus for the sources the product takes. The disc submenus stay without a title
// until retranslateMenuUi runs, and their members are left unset for a source that is off, so
// later code has to test them.
void MainWindow::setUpInputMenus(bool bd, bool dvd, bool video)
{
    Ui::MainWindow* ui = m_pUi;
    if (bd) {
        ui->menuFile->insertSeparator(ui->actionLoadDVDFolder);
        m_pMenuLoadBD = new QMenu(this);
        m_pMenuLoadBD->setObjectName("menuLoadBD");
        // The drives can change while the program runs, so the handler is called each time the
        // menu is about to open.
        connect(m_pMenuLoadBD, &QMenu::aboutToShow, this, &MainWindow::onLoadBDMenuAboutToShow);
        ui->menuFile->insertMenu(ui->actionLoadBDFolder, m_pMenuLoadBD);
    }
    if (dvd) {
        ui->menuFile->insertSeparator(ui->actionAddVideo);
        m_pMenuLoadDVD = new QMenu(this);
        m_pMenuLoadDVD->setObjectName("menuLoadDVD");
        connect(m_pMenuLoadDVD, &QMenu::aboutToShow, this, &MainWindow::onLoadDVDMenuAboutToShow);
        ui->menuFile->insertMenu(ui->actionLoadDVDFolder, m_pMenuLoadDVD);
    }
    // The same submenu objects hang in the File menu and under the disc button, so what is put
    // into one shows in both places.
    if (bd || dvd) {
        auto* discMenu = new QMenu(this);
        if (bd) {
            discMenu->addMenu(m_pMenuLoadBD);
            discMenu->addAction(ui->actionLoadBDFolder);
            if (dvd)
                discMenu->addSeparator();
        }
        if (dvd) {
            discMenu->addMenu(m_pMenuLoadDVD);
            discMenu->addAction(ui->actionLoadDVDFolder);
            discMenu->addAction(ui->actionLoadDVDIFO);
        }
        ui->btnLoadDisc->setMenu(discMenu);
        // With this mode a click on the button itself still emits clicked, which connectControls
        // ties to the form; only the arrow opens the menu.
        ui->btnLoadDisc->setPopupMode(QToolButton::MenuButtonPopup);
    }
    if (video) {
        setAcceptDrops(true);
        ui->menuFile->insertSeparator(ui->actionProperties);
        auto* addMenu = new QMenu(this);
        addMenu->addAction(ui->actionAddVideo);
        addMenu->addAction(ui->actionAddFolder);
        ui->btnAddVideo->setMenu(addMenu);
        ui->btnAddVideo->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Hides by object name: isControlHidden gets the name of each control and the product's kind, so
// renaming a control in the form can change whether it shows. Nothing here shows a control again,
// hence one call at start is enough.
void MainWindow::hideProductControls()
{
    MainWindowRules::ProductKind kind;
    kind.corvane = m_bCorvaneProduct;
    kind.audioOnly = productFlag("isOnlyAudioOutput");
    kind.noEdit = productFlag("notEnableEdit");
    kind.bdInput = productFlag("enableBDInput");
    kind.dvdInput = productFlag("enableDVDInput");
    kind.videoInput = productFlag("enableVideoInput");
    for (QToolButton* button : m_pUi->frmMainToolBar->findChildren<QToolButton*>()) {
        if (MainWindowRules::isControlHidden(button->objectName(), kind))
            button->hide();
    }
    // Only actions owned directly by the window are looked at, unlike the tool bar's buttons
    // above, which are found at any depth.
    for (QAction* action : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (MainWindowRules::isControlHidden(action->objectName(), kind))
            action->setVisible(false);
    }
    for (QMenu* menu : {m_pUi->menuClip, m_pUi->menuEdit}) {
        // A menu's entry in the menu bar is its menuAction; hiding the QMenu itself would leave
        // the entry there.
        if (MainWindowRules::isControlHidden(menu->objectName(), kind))
            menu->menuAction()->setVisible(false);
    }
}

// Loads the input filter and the profiles, then chooses the profile to start with. The database
// must be read before the remembered group can be looked up, and the default index is set before
// the box receives the same index.
void MainWindow::loadProfiles()
{
    uxSrcMgr* resources = uxSrcMgr::instance();
    const QString database = resources->profileFilePath();
    m_pFileInputFilter = new FfFileInputFilter(this);
    m_pFileInputFilter->loadFileInputFilterFromDB(database, productNumber("input_set_id"));
    m_pProfileModel = new FfProfileModel(this);
    m_pProfileModel->loadProfileFromDB(database, productNumber("profile_set_id"),
                                       resources->profileIconsPath(), resources->profileUserGroupFilePath(),
                                       resources->profileRecentUsedGroupFilePath());
    // Both have to agree: the product must offer the control and the system must support it.
    m_pProfileModel->setCUDAShow(productFlag("showCUDAControls") && OptionDialog::isCUDASystemSupported());
    m_pProfileModel->setATIShow(productFlag("showATIControls") && OptionDialog::isATISystemSupported());
    connect(m_pProfileModel, &FfProfileModel::userprofileDelete, this, &MainWindow::curProfileDelete);

    // registerProfile fills all of these by reference, but only the group and profile ids are used
    // here; the rest are there because the call needs them.
    MainWindowRules::ProfileId remembered;
    QString videoCodec, audioCodec;
    int width = 0, height = 0, frameRate = 0, videoBitRate = 0, ratioWidth = 0, ratioHeight = 0;
    int sampleRate = 0, audioBitRate = 0, channels = 0;
    uxSettings::instance()->registerProfile(remembered.group, remembered.profile, videoCodec, width, height,
                                            frameRate, videoBitRate, ratioWidth, ratioHeight, audioCodec,
                                            sampleRate, audioBitRate, channels);
    const MainWindowRules::ProfileId productDefault{productNumber("profile_group_id"),
                                                    productNumber("profile_item_id")};
    // startProfile is told whether the remembered group is in the loaded model, as the ids come
    // from an earlier session and the group may be gone.
    const MainWindowRules::ProfileId start = MainWindowRules::startProfile(
        remembered, m_pProfileModel->groupByID(remembered.group) != nullptr, productDefault);
    const QModelIndex index = m_pProfileModel->indexByGroupIDAndProfileID(start.group, start.profile);
    m_pProfileModel->setDefaultIndex(index);
    m_pUi->cmbProfile->setProfileModel(m_pProfileModel, index);
}

// To be called once: connect does not look for an existing connection, so a second call would run
// each slot twice per click.
void MainWindow::connectControls()
{
    Ui::MainWindow* ui = m_pUi;
    FfVideoForm* form = ui->ffVideoForm;
    connect(ui->btnConvert, &QToolButton::clicked, this, &MainWindow::onPrepareConvertStart);
    connect(ui->chkmerge, &QCheckBox::toggled, this, &MainWindow::onChkMergeToggled);
    connect(form, &FfVideoForm::currentItemChanged, this, &MainWindow::onCurrentItemChanged);
    connect(form, &FfVideoForm::currentItemProfileChanged, this, &MainWindow::onCurrentItemProfileChanged);
    connect(ui->cmbProfile, &FfProfileBox::currentItemIndexChanged, this, &MainWindow::onProfileItemChanged);
    connect(ui->btnProfileSetting, &QToolButton::clicked, this, &MainWindow::onBtnProfileSettingClicked);
    connect(ui->btnProfileApplyToAll, &QToolButton::clicked, this,
            &MainWindow::onBtnProfileApplyToAllClicked);
    connect(ui->btnDestinationBrowse, &QToolButton::clicked, this,
            &MainWindow::onBtnDestinationBrowseClicked);
    connect(ui->btnDestinationFolderOpen, &QToolButton::clicked, this,
            &MainWindow::onBtnDestinationFolderOpenClicked);
    connect(ui->actionOptions, &QAction::triggered, this, &MainWindow::onActionOptionsClicked);
    connect(ui->btnPreferences, &QToolButton::clicked, this, &MainWindow::onActionOptionsClicked);
    connect(form, &FfVideoForm::cmdActPreferences, this, &MainWindow::onActionOptionsClicked);
    connect(ui->menuFile, &QMenu::aboutToShow, this, &MainWindow::onMenuFileAboutToShow);
    connect(ui->menuEdit, &QMenu::aboutToShow, this, &MainWindow::onMenuEditAboutToShow);
    connect(ui->menuClip, &QMenu::aboutToShow, this, &MainWindow::onMenuEditAboutToShow);
    connect(ui->menuTools, &QMenu::aboutToShow, this, &MainWindow::onMenuToolsAboutToShow);
    connect(form, &FfVideoForm::contextMenu, this, &MainWindow::onFfVideoViewContextMenu);

    // Several actions may share a slot, as actionCrop and actionCrop2 do. A new list command needs
    // just a row here, provided its slot takes no arguments.
    const struct
    {
        QAction* action;
        void (FfVideoForm::*slot)();
    } formActions[] = {
        {ui->actionLoadBDFolder, &FfVideoForm::onActLoadBDFolder},
        {ui->actionLoadDVDFolder, &FfVideoForm::onActLoadDVDFolder},
        {ui->actionLoadDVDIFO, &FfVideoForm::onActLoadDVDIfos},
        {ui->actionAddVideo, &FfVideoForm::onActAddVideo},
        {ui->actionAddFolder, &FfVideoForm::onActAddFolder},
        {ui->actionProperties, &FfVideoForm::onActProperty},
        {ui->actionRename, &FfVideoForm::onActRename},
        {ui->actionMoveTop, &FfVideoForm::onActMoveTop},
        {ui->actionMoveUp, &FfVideoForm::onActMoveUp},
        {ui->actionMoveDown, &FfVideoForm::onActMoveDown},
        {ui->actionMoveBottom, &FfVideoForm::onActMoveBottom},
        {ui->actionRemove, &FfVideoForm::onActRemove},
        {ui->actionClearAll, &FfVideoForm::onActRemoveAll},
        {ui->actionCheckAll, &FfVideoForm::onActCheckAll},
        {ui->actionUncheckAll, &FfVideoForm::onActUncheckAll},
        {ui->action3D, &FfVideoForm::onAct3D},
        {ui->actionCrop, &FfVideoForm::onActCrop},
        {ui->actionEffect, &FfVideoForm::onActEffect},
        {ui->actionWatermark, &FfVideoForm::onActWatermark},
        {ui->actionAudio, &FfVideoForm::onActAudio},
        {ui->actionTrim, &FfVideoForm::onActTrim},
        {ui->actionCrop2, &FfVideoForm::onActCrop},
        {ui->actionEffect2, &FfVideoForm::onActEffect},
        {ui->actionWatermark2, &FfVideoForm::onActWatermark},
        {ui->actionTrim2, &FfVideoForm::onActTrim},
    };
    for (const auto& a : formActions)
        connect(a.action, &QAction::triggered, form, a.slot);
    connect(this, &MainWindow::stateConvertChanged, this, &MainWindow::onStateConvertChanged);

    const struct
    {
        QToolButton* button;
        void (FfVideoForm::*slot)();
    } formButtons[] = {
        {ui->btnLoadDisc, &FfVideoForm::onBtnLoadDisc}, {ui->btnAddVideo, &FfVideoForm::onActAddVideo},
        {ui->btn3DEdit, &FfVideoForm::onAct3D},         {ui->btnEdit, &FfVideoForm::onActEdit},
        {ui->btnTrim, &FfVideoForm::onActTrim},         {ui->btnTrim2, &FfVideoForm::onActTrim},
        {ui->btnEffect, &FfVideoForm::onActEffect},     {ui->btnCrop, &FfVideoForm::onActCrop},
        {ui->btnAudioEdit, &FfVideoForm::onActAudio},
    };
    for (const auto& b : formButtons)
        connect(b.button, &QToolButton::clicked, form, b.slot);
    connect(ui->btnCUDAFlag, &QToolButton::toggled, form, &FfVideoForm::onCUDAFlagChanged);
    connect(ui->btnATIFlag, &QToolButton::toggled, form, &FfVideoForm::onATIFlagChanged);
    connect(ui->ffVideoPlayer, &FfVideoPlayer::previewStarted, this, &MainWindow::onPreviewStarted);
    connect(ui->ffVideoPlayer, &FfVideoPlayer::previewPaused, this, &MainWindow::onPreviewPaused);
    connect(ui->ffVideoPlayer, &FfVideoPlayer::previewStopped, this, &MainWindow::onPreviewStopped);
    connect(ui->actionMore_Deals, &QAction::triggered, this, &MainWindow::onActionMore_DealsTrig);
}

// A null base is ignored and leaves the earlier one in place. addUrlLableWidget needs a base to
// create its label.
void MainWindow::setMainWindowBase(MainWindowBase* base)
{
    if (base)
        m_pMainWindowBase = base;
}

void MainWindow::addUrlLableWidget()
{
    // The address comes from product files: only a web address is offered.
    if (moreDealsUrl().trimmed().isEmpty() || !uxUrlOpener::isWebUrl(moreDealsUrl())) {
        m_pUi->actionMore_Deals->setVisible(false);
        return;
    }
    // Without a base there is nowhere to put the label, and an existing label is kept, so repeated
    // calls do not add a second one.
    if (!m_pMainWindowBase || m_pUrlLable)
        return;
    m_pUrlLable = new frmUrlLable(m_pMainWindowBase);
    // The label has just been created without text, and retranslateMenuUi is what gives it the
    // link.
    retranslateMenuUi();
    m_pMainWindowBase->setUserMenuWidget(m_pUrlLable);
}

// Sets the texts that are not in the Designer form and which retranslateUi therefore cannot reach.
// The tests are needed because each of these objects exists only in some products or from some
// point on.
void MainWindow::retranslateMenuUi()
{
    if (m_pMenuLoadBD)
        m_pMenuLoadBD->setTitle(tr("Load BD &Disc"));
    if (m_pMenuLoadDVD)
        m_pMenuLoadDVD->setTitle(tr("Load DVD Di&sc"));
    if (m_pUrlLable) {
        // Escaping keeps a quote or ampersand in the address from ending the attribute early. Both
        // texts go in with a single arg call: with chained calls a "%1F" in the address would be
        // taken for a place marker and receive the link's title.
        m_pUrlLable->setUrlText(QString("<a href=\"%1\" style=\"color:#9cff01\">%2</a>")
                                    .arg(moreDealsUrl().toHtmlEscaped(), tr("More Deals")));
    }
}

void MainWindow::onActionMore_DealsTrig()
{
    uxUrlOpener::openWebUrl(moreDealsUrl());
}

// Counts top-level entries only; no model counts as an empty list.
int MainWindow::getVideoModelRowCount() const
{
    FfVideoModel* model = m_pUi->ffVideoForm->ffVideoModel();
    return model ? model->rowCount(QModelIndex()) : 0;
}

// Tries the box's profile, then the model's default, then the product's own. The last index is
// returned without a lookup, so it may resolve to no profile.
QModelIndex MainWindow::currentProfileIndex() const
{
    const QModelIndex shown = m_pUi->cmbProfile->currentItemIndex();
    if (m_pProfileModel->profileByModelIndex(shown))
        return shown;
    const QModelIndex fallback = m_pProfileModel->defaultIndex();
    if (m_pProfileModel->profileByModelIndex(fallback))
        return fallback;
    return m_pProfileModel->indexByGroupIDAndProfileID(productNumber("profile_group_id"),
                                                       productNumber("profile_item_id"));
}

// Safe to repeat, as it keeps nothing and reads the current entry and the form's answers afresh.
// Call it after anything that changes the selection, the entry or the preview.
void MainWindow::updateUIControls()
{
    Ui::MainWindow* ui = m_pUi;
    FfVideoForm* form = ui->ffVideoForm;
    FfVideoModelItem* item = m_pCurrentItem;
    const bool profileControls = MainWindowRules::profileControlsEnabled(
        item != nullptr, item ? item->outputCount(false) : 0, form->selectionCount());
    ui->cmbProfile->setEnabled(profileControls);
    ui->btnProfileSetting->setEnabled(profileControls);
    ui->btnProfileApplyToAll->setEnabled(profileControls);
    ui->btnConvert->setEnabled(true);
    // The two product kinds use different buttons, btnTrim in one and btnTrim2 in the other.
    // btnEdit serves both but follows another question in each.
    if (m_bCorvaneProduct) {
        ui->btn3DEdit->setEnabled(form->is3DCanPerformed());
        ui->btnEdit->setEnabled(form->isEditCanPerformed());
        ui->btnTrim->setEnabled(form->isTrimCanPerformed());
        ui->btnAudioEdit->setEnabled(form->isAudioCanPerformed());
    } else {
        ui->btnEdit->setEnabled(form->isEffectCanPerformed());
        ui->btnEffect->setEnabled(form->isEffectCanPerformed());
        ui->btnTrim2->setEnabled(form->isTrimCanPerformed());
        ui->btnCrop->setEnabled(form->isCropCanPerformed());
    }
}

// Shows a profile without treating it as the user's choice: while the flag is off,
// onProfileItemChanged stops the preview and returns before touching the entry or the default. The
// flag ends as true whatever it was before, so calls must not be nested inside another stretch
// that needs it off.
void MainWindow::showProfileInBox(const QModelIndex& index)
{
    m_bProfileBoxSignalsEnabled = false;
    m_pUi->cmbProfile->setCurrentItemIndex(index);
    m_bProfileBoxSignalsEnabled = true;
}

void MainWindow::onCurrentItemChanged(FfVideoModelItem* pItem, bool bDataChanged)
{
    // While entries are being moved the current one may change in passing; the box and the default
    // profile should not follow that.
    if (m_pUi->ffVideoForm->isMovingItems())
        return;
    // The same entry with unchanged data needs no new profile in the box, but what can be edited
    // may still differ.
    if (pItem == m_pCurrentItem && !bDataChanged) {
        updateUIControls();
        return;
    }
    m_pCurrentItem = pItem;
    QModelIndex profile;
    if (pItem) {
        // An entry without outputs of its own, such as a part of a merged one, shows its parent's
        // profile. With neither, the index stays empty and the box keeps what it shows.
        if (pItem->outputCount(false) != 0)
            profile = pItem->profileIndex();
        else if (pItem->parentItem())
            profile = pItem->parentItem()->profileIndex();
        // The entry's profile becomes the default, so it is still shown once no entry is current.
        if (m_pProfileModel->profileByModelIndex(profile))
            m_pProfileModel->setDefaultIndex(profile);
    } else {
        profile = m_pProfileModel->defaultIndex();
    }
    if (isResolvableProfile(profile))
        showProfileInBox(profile);
    updateUIControls();
}

// The entry already has its new profile, so the box only has to follow. Unlike showProfileInBox,
// this leaves the box's signals on and blocks just the writing back: onProfileItemChanged skips
// the entry but still records the profile as default.
void MainWindow::onCurrentItemProfileChanged(FfVideoModelItem* pItem)
{
    if (!pItem || pItem != m_pCurrentItem)
        return;
    m_pUi->ffVideoForm->stopPreview();
    m_bApplyBoxProfileToItem = false;
    m_pUi->cmbProfile->setCurrentItemIndex(pItem->profileIndex());
    m_bApplyBoxProfileToItem = true;
}

// Reached both by the user's choice and by the window's own changes to the box, which the two
// flags sort out. The preview stops in either case, since that comes before the first test.
void MainWindow::onProfileItemChanged(const QModelIndex& idxProfile)
{
    m_pUi->ffVideoForm->stopPreview();
    if (!m_bProfileBoxSignalsEnabled)
        return;
    if (m_pCurrentItem && m_bApplyBoxProfileToItem) {
        QString reason;
        // When the entry refuses the profile, the box returns to the one the entry has and the
        // default stays as it was.
        if (!m_pCurrentItem->setProfileIndex(idxProfile, nullptr, false, false, reason)) {
            showProfileInBox(m_pCurrentItem->profileIndex());
            return;
        }
    }
    m_pProfileModel->setDefaultIndex(idxProfile);
}

// A user profile's id is only unique together with its group, so the whole
// id decides whether the shown profile is the one deleted.
void MainWindow::curProfileDelete(QModelIndex idxItem)
{
    // The box's signals are on here, so a change the box reports also reaches the current entry
    // through onProfileItemChanged.
    if (m_pUi->cmbProfile->currentItemIndex().internalId() == idxItem.internalId())
        m_pUi->cmbProfile->setCurrentItemIndex(m_pProfileModel->defaultIndex());
}

// Lets code that knows only a function and a void pointer ask this window. self must have been a
// MainWindow pointer when it became void*, as the cast back checks nothing.
bool MainWindow::checkProfileUsable(void* self, FfProfileItem* profile)
{
    return static_cast<MainWindow*>(self)->checkProfileUsableImpl(profile);
}

bool MainWindow::checkProfileUsableImpl(FfProfileItem* profile)
{
    // With no entry to convert there is nothing a profile could clash with, so every profile
    // counts as usable.
    if (!m_pCurrentItem)
        return true;
    QString reason;
    return m_pCurrentItem->checkProfileUsablity(profile, false, true, reason);
}

QColor MainWindow::profileFlagColor() const
{
    return m_pProfileModel ? m_pProfileModel->flagColor() : QColor();
}

void MainWindow::setProfileFlagColor(const QColor& color)
{
    if (m_pProfileModel)
        m_pProfileModel->setFlagColor(color);
}

// Saves the user's profiles, the recently used ones and the profile shown. A failed write is
// logged and the next step still runs, so one bad file does not cost the other data.
void MainWindow::saveProfileOptions()
{
    uxSrcMgr* resources = uxSrcMgr::instance();
    FfVideoModel* model = m_pUi->ffVideoForm->ffVideoModel();
    if (model && model->profileModel()) {
        QString error;
        if (!model->profileModel()->saveUserProfiles(resources->profileUserGroupFilePath(), &error))
            qWarning().noquote() << error;
        if (!model->profileModel()->saveRecentUsedProfiles(resources->profileRecentUsedGroupFilePath(),
                                                           &error))
            qWarning().noquote() << error;
    }
    const QModelIndex shown = m_pUi->cmbProfile->currentItemIndex();
    // The index id holds the group in the bits above the lower 16 and the profile in the lower 16:
    // group 3 with profile 7 is 3 * 65536 + 7 = 196615, and the shift and mask below give back 3
    // and 7. A change of that packing in the model has to be made here too.
    const quintptr id = shown.internalId();
    const FfProfileItem* p = m_pProfileModel->profileByModelIndex(shown);
    // Without a profile in the box the remembered one is left as it is.
    if (!p)
        return;
    uxSettings::instance()->setRegisterProfile(
        int(id >> 16), int(id & 0xFFFF), p->video_codec_name, p->width, p->height, p->frame_rate,
        p->video_bitrate, p->display_ratio_width, p->display_ratio_height, p->audio_codec_name,
        p->sample_rate, p->audio_bitrate, p->channel);
}

void MainWindow::loadPreviewSettings()
{
    uxSettings* settings = uxSettings::instance();
    // Until something has been saved, the preview starts with sound on at volume 100.
    const bool on = settings->applicationParam(kPreviewEnableVolume, true).toBool();
    const int volume = settings->applicationParam(kPreviewVolume, 100).toInt();
    m_pUi->ffVideoPlayer->setPreviewVolume(on, volume);
}

void MainWindow::savePreviewSettings()
{
    int volume = 100;
    // The call returns whether sound is on and passes the volume out through its argument.
    const bool on = m_pUi->ffVideoPlayer->previewVolume(volume);
    uxSettings* settings = uxSettings::instance();
    settings->setApplicationParam(kPreviewEnableVolume, on);
    settings->setApplicationParam(kPreviewVolume, volume);
}

void MainWindow::saveQuitState()
{
    saveProfileOptions();
    savePreviewSettings();
}

void MainWindow::onPreviewStarted()
{
    updateUIControls();
}

void MainWindow::onPreviewPaused()
{
}

void MainWindow::onPreviewStopped(bool)
{
    updateUIControls();
}

void MainWindow::onStateConvertChanged(bool bConverting)
{
    m_pUi->actionOptions->setEnabled(!bConverting);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers move and drop events only after the enter event has been accepted, so the
    // decision has to be made here as well as in dragMoveEvent.
    DroppedFiles::acceptAddresses(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    DroppedFiles::acceptAddresses(event);
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent*)
{
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // A drop that yields no local files emits nothing; listeners of fileDropped can count on at
    // least one.
    const QStringList files = DroppedFiles::takeLocalFiles(event);
    if (!files.isEmpty())
        emit fileDropped(files);
}

// A longer language's tool bar left the profile box too narrow for the
// profile's name; the window widens where the screen has room.
void MainWindow::makeRoomForProfileName()
{
    FfProfileBox* box = m_pUi->cmbProfile;
    // The window containing this one is widened, which is another widget when MainWindow is
    // embedded. A box 200 wide whose hint is 260 asks for 60 more.
    uxMainWindowBase::widenBy(window(), box->sizeHint().width() - box->width());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The box has its final width only after the layouts have run, so the measuring waits for the
    // event loop.
    QTimer::singleShot(0, this, &MainWindow::makeRoomForProfileName);
    // The list when it holds entries, else Add File (Load Disc in a product
    // without file input): what a user starts with. The destination is
    // read-only and takes no typing.
    for (QWidget* start :
         {static_cast<QWidget*>(m_pUi->ffVideoForm->ffVideoView()), static_cast<QWidget*>(m_pUi->btnAddVideo),
          static_cast<QWidget*>(m_pUi->btnLoadDisc)}) {
        // isVisibleTo asks whether the widget was hidden inside this window, which holds even if
        // an outer window is not on screen yet. Buttons hidden for the product are passed over.
        if (start->isVisibleTo(this)) {
            start->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(this);
        retranslateMenuUi();
        // The true makes the handler run in full; for an unchanged entry it would otherwise return
        // before refreshing the profile box.
        onCurrentItemChanged(m_pCurrentItem, true);
        // Once every text has changed and the layouts know their new sizes.
        QTimer::singleShot(0, this, &MainWindow::makeRoomForProfileName);
    }
}

// Asks only when the list has entries; an empty list goes straight to saving. Any answer but Yes
// returns false with nothing saved, and true means the state has been saved and the caller may
// close.
bool MainWindow::confirmQuitAndSave(QWidget* parent, const QString& question)
{
    if (getVideoModelRowCount() > 0) {
        const int answer = uxMessageBox::question(parent, uxProductInfo::instance()->productName(), question,
                                                  QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
        if (answer != QDialogButtonBox::Yes)
            return false;
    }
    saveQuitState();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An ignored close event keeps the window open, so a refused question leaves the session as it
    // was.
    if (confirmQuitAndSave(this, tr("Are you sure to quit?")))
        event->accept();
    else
        event->ignore();
}
