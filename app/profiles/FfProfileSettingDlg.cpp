/*
 * Runs the dialog in which a user picks an output profile, adjusts its values, and saves them as a
 * user profile or deletes one. init() has to come first: it stores the model, the entry's index
 * and the job's input and output, then hands the model to the profile box, whose change signal
 * loads the controls. Cancelling or closing compares the controls with the values the dialog was
 * opened with, while accepting consults an optional callback. Deletion moves the selection away
 * first and removes the profile later, from a timer.
 */
#include "FfProfileSettingDlg.h"

#include "FfProfileAllGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileUserGroup.h"
#include "ProfileSettingRules.h"
#include "ff_records.h"
#include "ui_FfProfileSettingDlg.h"
#include "uxInputDialog.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QButtonGroup>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// Shared by all instances of the dialog; while it is null, askName() shows the real input dialog.
FfProfileSettingDlg::NamePrompt g_namePrompt = nullptr;

bool productParamIsOne(const char* name)
{
    // toInt gives 0 for text that is not a number, so a missing or malformed parameter counts as
    // off.
    return uxProductInfo::instance()->extendParam(QString::fromLatin1(name), QString()).toInt() == 1;
}

int productParamNumber(const char* name)
{
    // A parameter that does not parse yields 0, which nextIndexAfterDelete() then uses as an id
    // like any other number.
    return uxProductInfo::instance()->extendParam(QString::fromLatin1(name), QString()).toInt();
}

bool show3DSettings()
{
    return productParamIsOne("enableShow3DSettings");
}

// On entry name holds the suggestion, on a true return the text entered. When the input dialog is
// cancelled it returns false and leaves name as it was.
bool askName(QWidget* parent, QString& name)
{
    if (g_namePrompt)
        return g_namePrompt(parent, name);
    uxInputDialog dialog(parent);
    dialog.setWindowTitle(FfProfileSettingDlg::tr("Save As..."));
    dialog.setLabelText(FfProfileSettingDlg::tr("Please input the new profile's name:"));
    dialog.setTextValue(name);
    dialog.setMaxInputLength(255);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.textValue();
    return true;
}

} // namespace

void FfProfileSettingDlg::setNamePromptHook(NamePrompt hook)
{
    g_namePrompt = hook;
}

FfProfileSettingDlg::FfProfileSettingDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui_FfProfileSettingDlg)
{
    m_ui->setupUi(this);
    // Radio buttons with the same parent exclude each other by default. Two separate groups keep
    // the choice of output mode independent of the choice of split-screen layout.
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->addButton(m_ui->radio3DAnaglyph);
    m_modeGroup->addButton(m_ui->radio3DSplitScreen);
    m_layoutGroup = new QButtonGroup(this);
    m_layoutGroup->addButton(m_ui->radio3DSideHalf);
    m_layoutGroup->addButton(m_ui->radio3DSide);
    m_layoutGroup->addButton(m_ui->radioTopBottomHalf);
    m_layoutGroup->addButton(m_ui->radioTopBottom);
    // These defaults are set before the signals are connected below, so none of the dialog's 3D
    // handlers runs on a half-built form.
    m_ui->radio3DSplitScreen->setChecked(true);
    m_ui->radio3DSideHalf->setChecked(true);
    m_ui->spin3DDepth->setValue(Profile3DRules::DefaultDepth);
    m_ui->slider3DDepth->setValue(Profile3DRules::DefaultDepth);
    retranslateUi();

    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    m_ui->stackedWidget->setCurrentWidget(m_ui->pageGeneral);
    m_ui->groupBox_4->hide();

    const double zoom = uxSrcMgr::getZoomDPI();
    for (QLabel* label : {m_ui->label_2, m_ui->label_3, m_ui->label_4, m_ui->label_5, m_ui->label_6,
                          m_ui->label_7, m_ui->label_8, m_ui->label_9, m_ui->label_10})
        label->setMinimumWidth(int(96 * zoom));
    // Equal minimum and maximum fix the notice's height, so help texts of different lengths do not
    // move the controls around it.
    m_ui->lblNotice->setMinimumHeight(int(80 * zoom));
    m_ui->lblNotice->setMaximumHeight(int(80 * zoom));
    // The two value groups with their fixed label and list widths need more
    // than the form's width; a smaller minimum would clip the lists.
    setMinimumWidth(qMax(int(width() * zoom), layout()->minimumSize().width()));

    // Two positive whole numbers joined by an asterisk: "1280*720" passes, while "0*720" and
    // "1280x720" do not.
    m_ui->cmbResolutions->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]\\d*\\*[1-9]\\d*")), this));
    // A positive number with at most two decimals: "16", "2.35", "0.5" and "0.05" match, while
    // "0", "0.00" and "2.355" do not. Zero is kept out because either side of a ratio may be this
    // number. The validator below takes one such number or two joined by a colon, as in "16:9" or
    // "2.35:1".
    const QString number = QStringLiteral("(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9]))))");
    m_ui->cmbOutputAspectRatio->setValidator(
        new QRegularExpressionValidator(QRegularExpression(number + "(:" + number + ")?"), this));

    // eventFilter() shows a help text when one of these gains focus; a control left out of this
    // list never changes the notice.
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_ui->cmbProfile,           m_ui->cmbVideoCodecs,   m_ui->cmbResolutions,
             m_ui->cmbOutputAspectRatio, m_ui->cmbFrameRates,    m_ui->cmbVideoBitrates,
             m_ui->cmbZoomMode,          m_ui->cmbAudioCodecs,   m_ui->cmbSampleRates,
             m_ui->cmbChannels,          m_ui->cmbAudioBitrates, m_ui->chk3DEnable,
             m_ui->radio3DAnaglyph,      m_ui->cmb3DAnaglyph,    m_ui->radio3DSplitScreen,
             m_ui->radio3DSideHalf,      m_ui->radio3DSide,      m_ui->radioTopBottomHalf,
             m_ui->radioTopBottom,       m_ui->slider3DDepth,    m_ui->spin3DDepth,
             m_ui->chk3DSwitchLR})
        w->installEventFilter(this);

    m_ui->frmPageTitle->setVisible(show3DSettings());
    m_surroundCodecs = ProfileSettingRules::surroundCodecEntries();

    connect(m_ui->cmbProfile, &FfProfileBox::currentItemIndexChanged, this,
            &FfProfileSettingDlg::onCurrentItemIndexChanged);
    connect(m_ui->btnProfileSaveAs, &QPushButton::clicked, this,
            &FfProfileSettingDlg::onBtnProfileSaveAsClicked);
    connect(m_ui->btnProfileDelete, &QPushButton::clicked, this,
            &FfProfileSettingDlg::onBtnProfileDeleteClicked);
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &FfProfileSettingDlg::onBtnBoxClicked);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &FfProfileSettingDlg::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &FfProfileSettingDlg::reject);
    // activated fires only when the user picks an item, so filling or selecting these lists from
    // code does not start the two audio handlers.
    connect(m_ui->cmbAudioCodecs, QOverload<int>::of(&QComboBox::activated), this,
            &FfProfileSettingDlg::onCmbAudioCodecsChanged);
    connect(m_ui->cmbChannels, QOverload<int>::of(&QComboBox::activated), this,
            &FfProfileSettingDlg::onCmbChannelsChanged);
    connect(m_ui->chk3DEnable, &QCheckBox::stateChanged, this, &FfProfileSettingDlg::on3DEnableStateChanged);
    // One switch between the two modes toggles both buttons, so the handler runs twice, once for
    // the button going off and once for the one going on. It has to tolerate being called in
    // between.
    connect(m_ui->radio3DAnaglyph, &QRadioButton::toggled, this, &FfProfileSettingDlg::on3DOutputTypeChanged);
    connect(m_ui->radio3DSplitScreen, &QRadioButton::toggled, this,
            &FfProfileSettingDlg::on3DOutputTypeChanged);
    // Unlike activated, currentIndexChanged also fires when code changes the list, so refilling it
    // in retranslateUi() reaches this handler too.
    connect(m_ui->cmb3DAnaglyph, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FfProfileSettingDlg::on3DSettingChanged);
    for (QRadioButton* b :
         {m_ui->radio3DSideHalf, m_ui->radio3DSide, m_ui->radioTopBottomHalf, m_ui->radioTopBottom})
        connect(b, &QRadioButton::toggled, this, &FfProfileSettingDlg::on3DSettingChanged);
    // The slider and the spin box drive each other. This ends by itself because valueChanged is
    // emitted only when the value really changes, so the echo stops after one round.
    connect(m_ui->slider3DDepth, &QSlider::valueChanged, m_ui->spin3DDepth, &QSpinBox::setValue);
    connect(m_ui->spin3DDepth, QOverload<int>::of(&QSpinBox::valueChanged), m_ui->slider3DDepth,
            &QSlider::setValue);
    connect(m_ui->labelAbout3DUrl, &QLabel::linkActivated, this,
            [](const QString& link) { uxUrlOpener::openWebUrl(link); });
    connect(m_ui->btnPageGeneral, &QToolButton::clicked, this, &FfProfileSettingDlg::onBtnPageGeneralClicked);
    connect(m_ui->btnPage3D, &QToolButton::clicked, this, &FfProfileSettingDlg::onBtnPage3DClicked);

    // Deferred until the event loop runs, by which time construction has finished.
    QTimer::singleShot(1, this, &FfProfileSettingDlg::on3DSettingChanged);
    postCreateDerivedDialog(true, false, nullptr);
}

FfProfileSettingDlg::~FfProfileSettingDlg()
{
    // The form object is not a QObject, so no parent deletes it; the widgets it points to are
    // children of the dialog and go with it.
    delete m_ui;
}

// Binds the dialog to a catalogue and to the entry being edited. The input and output pointers are
// kept, not copied, and are read again on selection changes and when looking for modifications, so
// both must outlive the dialog's use. Either may be null, in which case isModified() reports no
// change. Returns false without touching anything when there is no model.
bool FfProfileSettingDlg::init(FfProfileModel* model, const QModelIndex& index, const CIInput* input,
                               const COOutput* output)
{
    if (!model)
        return false;
    m_profileModel = model;
    m_itemIndex = index;
    m_input = input;
    m_output = output;
    if (!m_zoomSettingEnabled) {
        m_ui->cmbZoomMode->hide();
        m_ui->label_12->hide();
    }
    // Comes last so that a selection signal from the box already finds the model, the entry index
    // and the job's values in place.
    m_ui->cmbProfile->setProfileModel(model, index);
    return true;
}

// The context is handed back to the callback unchanged. Without a callback, isProfileUsable()
// accepts any chosen profile.
void FfProfileSettingDlg::setCheckProfileUsableCallBack(CheckProfileUsable fn, void* context)
{
    m_checkProfileUsable = fn;
    m_checkProfileUsableContext = context;
}

QModelIndex FfProfileSettingDlg::selectedItemIndex() const
{
    return m_ui->cmbProfile->currentItemIndex();
}

FfProfileItem* FfProfileSettingDlg::chosenProfile() const
{
    return m_profileModel ? m_profileModel->profileByModelIndex(selectedItemIndex()) : nullptr;
}

// Save As looks for name clashes in the "all" group and stores into the user group, so it needs
// both to exist.
bool FfProfileSettingDlg::hasProfileGroups() const
{
    return m_profileModel && m_profileModel->groupAll() && m_profileModel->groupUserDefined();
}

bool FfProfileSettingDlg::getUserSettings(FfProfileItem* profile)
{
    FfProfileItem* chosen = chosenProfile();
    if (!profile || !chosen)
        return false;
    // The copy supplies the fields that have no control here; the values in the controls are then
    // written over it.
    profile->copy(chosen);
    return retriveSettingValue(profile, false);
}

// Tells whether the current choice and control values differ from what the dialog was opened with.
// The controls are read into a scratch profile, so the catalogue's own profile is not altered by
// asking.
bool FfProfileSettingDlg::isModified()
{
    FfProfileItem copy;
    if (FfProfileItem* chosen = chosenProfile())
        copy.copy(chosen);
    retriveSettingValue(&copy, false);
    if (!m_input || !m_output)
        return false;
    // Picking another profile counts as a change even if all its values happen to be equal. Index
    // equality includes the row, which is why removeUserProfile() refreshes m_itemIndex.
    if (selectedItemIndex() != m_itemIndex)
        return true;
    if (m_zoomSettingEnabled && m_ui->cmbZoomMode->isEnabled() && getzoomSetting() != m_input->zoom)
        return true;
    const COOutput& o = *m_output;
    // The codec names are fixed-size char arrays; qstrnlen keeps the read inside them even when a
    // name fills the array with no terminator.
    if (QString::fromLocal8Bit(o.vcodec, int(qstrnlen(o.vcodec, sizeof o.vcodec))) != copy.video_codec_name ||
        o.width != copy.width || o.height != copy.height || o.fps != copy.frame_rate ||
        o.vbitrate != copy.video_bitrate || o.ratioW != copy.display_ratio_width ||
        o.ratioH != copy.display_ratio_height ||
        QString::fromLocal8Bit(o.acodec, int(qstrnlen(o.acodec, sizeof o.acodec))) != copy.audio_codec_name ||
        o.samplerate != copy.sample_rate || o.abitrate != copy.audio_bitrate || o.channels != copy.channel)
        return true;
    // A job already in 3D is compared field by field, but only where the product shows the 3D
    // settings; otherwise the user had no way to change them. A job not in 3D is modified as soon
    // as a 3D output is chosen.
    if (m_input->flags & CI_FLAG_3D) {
        if (!show3DSettings())
            return false;
        return m_input->out3D != copy.a3d_output || m_input->depth != copy.a3d_depth ||
               (m_input->swap != 0) != copy.a3d_switch_LR;
    }
    return copy.a3d_output != 0;
}

void FfProfileSettingDlg::onCurrentItemIndexChanged(QModelIndex idxItem)
{
    // The job's own values belong only to the entry the dialog was opened with. Any other profile
    // is loaded with null pointers, and coming back to the entry passes the job's values again.
    if (idxItem == m_itemIndex)
        loadProfileItemData(idxItem, m_input, m_output);
    else
        loadProfileItemData(idxItem, nullptr, nullptr);
    updateUIControlsState(idxItem);
}

void FfProfileSettingDlg::updateUIControlsState(const QModelIndex& idxItem)
{
    FfProfileItem* profile = m_profileModel ? m_profileModel->profileByModelIndex(idxItem) : nullptr;
    const bool groups = hasProfileGroups();
    // Both flows go through these groups; a catalogue without them offers neither.
    m_ui->btnProfileSaveAs->setEnabled(groups && profile);
    // Only members of the user group can be deleted; a catalogue profile keeps the button
    // disabled.
    m_ui->btnProfileDelete->setEnabled(groups && profile &&
                                       m_profileModel->groupUserDefined()->itemIndex(profile) != -1);
    if (!profile)
        return;
    // A non-zero audio_format marks an audio-only profile here, for which the picture and 3D
    // controls make no sense.
    const bool video = profile->audio_format == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_ui->cmbVideoCodecs, m_ui->cmbResolutions, m_ui->cmbOutputAspectRatio, m_ui->cmbFrameRates,
             m_ui->cmbVideoBitrates, m_ui->cmbZoomMode, m_ui->chk3DEnable})
        w->setEnabled(video);
    // For video, which 3D controls are usable depends on the other 3D choices, so that is left to
    // update3DControlsState() instead of enabling them all.
    if (video) {
        update3DControlsState();
        on3DSettingChanged();
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_ui->radio3DAnaglyph, m_ui->cmb3DAnaglyph, m_ui->radio3DSplitScreen, m_ui->radio3DSideHalf,
             m_ui->radio3DSide, m_ui->radioTopBottomHalf, m_ui->radioTopBottom})
        w->setEnabled(false);
}

bool FfProfileSettingDlg::isProfileUsable()
{
    FfProfileItem* profile = chosenProfile();
    if (!profile)
        return false;
    if (!m_checkProfileUsable)
        return true;
    // The callback gets a copy holding the control values, so the catalogue's profile stays
    // untouched whatever it answers.
    FfProfileItem copy(profile, nullptr);
    if (!retriveSettingValue(&copy, true))
        return false;
    return m_checkProfileUsable(m_checkProfileUsableContext, &copy);
}

void FfProfileSettingDlg::accept()
{
    // When the profile is not usable the dialog simply stays open with the user's values kept.
    if (isProfileUsable())
        uxDialogBase::accept();
}

void FfProfileSettingDlg::reject()
{
    // Cancel and the window's close button ask the same question through
    // querySavingModification(); only what follows the answer differs.
    rejectAfterAsking(querySavingModification());
}

void FfProfileSettingDlg::closeEvent(QCloseEvent* event)
{
    closeAfterAsking(event, querySavingModification());
}

int FfProfileSettingDlg::querySavingModification()
{
    return askSavingChanges(isModified(), tr("Profile Settings"),
                            tr("You have changed some settings. Do you want to save?"));
}

// Stores the current control values as a new user profile and selects it. The order matters: a
// free name, then the values, then the model's consent, and only then an id and a place in the
// catalogue.
void FfProfileSettingDlg::onBtnProfileSaveAsClicked()
{
    FfProfileItem* chosen = chosenProfile();
    if (!chosen || !hasProfileGroups())
        return;
    QString name;
    // Repeats until the name is free or the user gives up. Each round starts again from the chosen
    // profile's name, not from the rejected one.
    for (;;) {
        name = chosen->name();
        if (!askName(this, name))
            return;
        if (!m_profileModel->groupAll()->findProfileByName(name))
            break;
        const int answer = uxMessageBox::warning(
            this, tr("Save As..."), tr("The name you specified already exists, please input another one."),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
        if (answer != QDialogButtonBox::Ok)
            return;
    }
    auto* profile = new FfProfileItem(chosen, m_profileModel);
    // Until addUserProfile() the new profile is not in the catalogue, so each early exit has to
    // delete it here.
    if (!retriveSettingValue(profile, true)) {
        delete profile;
        return;
    }
    // Asked before the profile takes an id, so that a refusal leaves nothing behind.
    const QString refused = m_profileModel->userProfileRefusal(profile);
    if (!refused.isEmpty()) {
        delete profile;
        showMessage(refused);
        return;
    }
    // The id has to be set before the profile is added, since the model's indexes and the extra
    // data are both keyed by it.
    profile->setProfileID(m_profileModel->groupUserDefined()->getNextUserProfileID());
    profile->setNativeName(name);
    profile->setModel(m_profileModel);
    const QModelIndex index = m_profileModel->addUserProfile(profile);
    m_profileModel->addprofileextdata(profile->profileID(), getzoomSetting());
    if (!index.isValid())
        return;
    m_ui->cmbProfile->setCurrentItemIndex(index);
    m_profileModel->addRecentUsedProfile(index);
}

// Picks what to select once the profile is gone; call it while the profile is still in the user
// group. With three user profiles, deleting row 1 selects row 2, and deleting the last, row 2,
// selects row 1 (n - 2). When it is the only one, the model's default is used unless that is
// itself a user profile, and failing that the product's configured profile.
QModelIndex FfProfileSettingDlg::nextIndexAfterDelete(FfProfileItem* profile) const
{
    FfProfileUserGroup* users = m_profileModel->groupUserDefined();
    const int n = users->itemCount();
    const int r = users->itemIndex(profile);
    if (n >= 2) {
        FfProfileItem* next = users->item(r < n - 1 ? r + 1 : n - 2);
        return next ? m_profileModel->indexByGroupIDAndProfileID(users->groupID(), next->profileID())
                    : QModelIndex();
    }
    const QModelIndex fallback = m_profileModel->defaultIndex();
    FfProfileItem* fallbackProfile = m_profileModel->profileByModelIndex(fallback);
    if (fallbackProfile && !m_profileModel->isUserProfile(fallbackProfile))
        return fallback;
    return m_profileModel->indexByGroupIDAndProfileID(productParamNumber("profile_group_id"),
                                                      productParamNumber("profile_item_id"));
}

void FfProfileSettingDlg::onBtnProfileDeleteClicked()
{
    FfProfileItem* profile = chosenProfile();
    if (!profile || !hasProfileGroups() || m_profileModel->groupUserDefined()->itemIndex(profile) == -1)
        return;
    const int answer = uxMessageBox::warning(
        this, tr("Delete"), tr("Delete user defined profile \"%1\", are you sure?").arg(profile->name()),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    if (answer != QDialogButtonBox::Yes)
        return;
    // The box is moved to the next profile while the old one still exists, so handlers that run
    // during the switch do not meet a deleted item. The timer removes it once this click has been
    // handled.
    m_profileToDelete = profile;
    const QModelIndex next = nextIndexAfterDelete(profile);
    m_profileModel->setDefaultIndex(next);
    m_ui->cmbProfile->setCurrentItemIndex(next);
    QTimer::singleShot(1, this, &FfProfileSettingDlg::removeUserProfile);
}

void FfProfileSettingDlg::removeUserProfile()
{
    // Also covers a second timer shot, which finds the pointer already cleared.
    if (!m_profileToDelete || !m_profileModel)
        return;
    // Read before the removal, because the profile may no longer be usable afterwards, yet its
    // extra data still has to be found by id.
    const int id = m_profileToDelete->profileID();
    m_profileModel->removeUserProfile(m_profileToDelete);
    m_profileToDelete = nullptr;
    m_profileModel->removeprofileextdata(id);
    // The entry's profile may sit in a row after the removed one.
    const QModelIndex entry = m_profileModel->currentIndexOf(m_itemIndex);
    // If the deleted profile was the entry itself there is no current index, and the old one is
    // kept.
    if (entry.isValid())
        m_itemIndex = entry;
}

void FfProfileSettingDlg::onBtnBoxClicked(QAbstractButton* button)
{
    // Restore Defaults triggers neither accepted nor rejected, so it is caught here; the other
    // buttons pass through without effect.
    if (button == m_ui->buttonBox->button(QDialogButtonBox::RestoreDefaults))
        restoreDefaultSettings();
}

void FfProfileSettingDlg::onBtnPageGeneralClicked()
{
    // Both check states are set explicitly, so clicking the button of the page already shown
    // leaves it checked.
    m_ui->btnPageGeneral->setChecked(true);
    m_ui->btnPage3D->setChecked(false);
    m_ui->stackedWidget->setCurrentWidget(m_ui->pageGeneral);
}

void FfProfileSettingDlg::onBtnPage3DClicked()
{
    m_ui->btnPageGeneral->setChecked(false);
    m_ui->btnPage3D->setChecked(true);
    m_ui->stackedWidget->setCurrentWidget(m_ui->page3D);
}

void FfProfileSettingDlg::updateHelpNotice(const QString& text)
{
    m_ui->lblNotice->setPlainText(text);
}

bool FfProfileSettingDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const QString text = helpText(watched);
        // A control with no help text leaves the previous notice standing instead of blanking it.
        if (!text.isEmpty())
            updateHelpNotice(text);
    }
    // The focus event is only observed; passing it on lets the control still receive it.
    return uxDialogBase::eventFilter(watched, event);
}

void FfProfileSettingDlg::showEvent(QShowEvent* event)
{
    uxDialogBase::showEvent(event);
    if (chosenProfile())
        m_ui->cmbProfile->setFocus(Qt::OtherFocusReason);
}

void FfProfileSettingDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The form resets its own texts; retranslateUi() then rebuilds the lists and the link that
        // are filled from code.
        m_ui->retranslateUi(this);
        retranslateUi();
    }
}

void FfProfileSettingDlg::retranslateUi()
{
    if (m_zoomSettingEnabled) {
        QComboBox* zoom = m_ui->cmbZoomMode;
        zoom->clear();
        // The stored numbers do not follow the row order, so a zoom mode has to be read from the
        // item data, not from the row.
        zoom->addItem(tr("Letterbox"), 1);
        zoom->addItem(tr("Medium"), 5);
        zoom->addItem(tr("Pan & Scan"), 4);
        zoom->addItem(tr("Full"), 0);
        zoom->setCurrentIndex(0);
    }
    // QT_TR_NOOP only marks the strings for translation; tr() in the loop looks them up, so a
    // static table still follows the language.
    static const char* const kAnaglyphs[] = {QT_TR_NOOP("Red/cyan anaglyph, monochrome"),
                                             QT_TR_NOOP("Red/cyan anaglyph, half color"),
                                             QT_TR_NOOP("Red/cyan anaglyph, full color"),
                                             QT_TR_NOOP("Red/cyan anaglyph, high quality Dubois"),
                                             QT_TR_NOOP("Green/magenta anaglyph, monochrome"),
                                             QT_TR_NOOP("Green/magenta anaglyph, half color"),
                                             QT_TR_NOOP("Green/magenta anaglyph, full color"),
                                             QT_TR_NOOP("Amber/blue anaglyph, monochrome"),
                                             QT_TR_NOOP("Amber/blue anaglyph, half color"),
                                             QT_TR_NOOP("Amber/blue anaglyph, full color")};
    QComboBox* anaglyph = m_ui->cmb3DAnaglyph;
    anaglyph->clear();
    for (int i = 0; i < 10; ++i) {
        const QString label = tr(kAnaglyphs[i]);
        // Rows 0 to 9 carry the values 10 to 19, so the table's order must not change without
        // changing these values.
        anaglyph->addItem(label, 10 + i);
        anaglyph->setItemData(i, label, Qt::ToolTipRole);
    }
    anaglyph->setCurrentIndex(0);

    // The address comes from a product file: only a web page becomes a link.
    const QString url = uxProductInfo::instance()->extendParam(QStringLiteral("about3DUrl")).trimmed();
    const QString text = tr("Learn more about 3D format");
    // Both parts are escaped because a quote or an ampersand in the address or the translation
    // would otherwise break the link's markup.
    if (uxUrlOpener::isWebUrl(url))
        m_ui->labelAbout3DUrl->setText(
            QString("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
    else
        m_ui->labelAbout3DUrl->setText(text.toHtmlEscaped());
}
