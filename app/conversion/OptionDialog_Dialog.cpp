/*
 * Runs the preferences dialog: settings are loaded into the widgets and written back on OK, or on
 * a Yes to the question asked when leaving. After construction init() fills the widgets and
 * getOriginalStatus() records them, and querySavingModification() later compares the widgets with
 * that record. OK goes through accept(), while Cancel and closing the window go through
 * endAfterQuestion(), which may save, discard or keep the dialog open. m_nLoadingModeType decides
 * which pair of DVD buttons counts, and DvdModeRules translates between buttons and stored modes.
 */
#include "OptionDialog.h"

#include "DvdModeRules.h"
#include "ui_OptionDialog.h"
#include "uxFileUtils.h"
#include "uxFolderOpener.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>

namespace {

// The names are looked up in the product parameters as they stand, so their spelling has to match
// there.
const char kModePromptOffered[] = "isShowDVDLodeModeDlg";
const char kLoadingModeType[] = "DVDLoadingModeType";
const char kAboutCUDAUrl[] = "aboutCUDAUrl";
const char kAboutATIUrl[] = "aboutATIUrl";
const char kSnapshotDefaultFormat[] = "JPEG";
// Also the data of the weekly entry in the interval list, which is how restoreDefaults() finds
// that row.
const int kDefaultUpdateInterval = 7;

QString productParam(const char* name)
{
    return uxProductInfo::instance()->extendParam(name);
}

// Refills a list on a language change without changing its choice, which
// OK would otherwise store.
template <typename Fill> void refill(QComboBox* box, Fill fill)
{
    // An empty box is being filled for the first time and keeps the row Qt selects. Otherwise the
    // choice is found again by its data, because the texts change with the language: data 7 leads
    // back to the weekly row. A box that had no choice stays without one.
    const bool filled = box->count() > 0;
    const QVariant current = box->currentData();
    box->clear();
    fill(box);
    if (filled)
        box->setCurrentIndex(current.isValid() ? box->findData(current) : -1);
}

} // namespace

OptionDialog::OptionDialog(QWidget* parent) : uxDialogBase(parent), m_ui(new Ui::OptionDialog)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &OptionDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &OptionDialog::reject);
    for (QLabel* label : {m_ui->lblCUDALogo, m_ui->lblCUDALink, m_ui->lblATILogo, m_ui->lblATILink})
        connect(label, &QLabel::linkActivated, this,
                [](const QString& link) { uxUrlOpener::openWebUrl(link); });
    // Fills the lists before init() searches them for the stored values.
    retranslateUi();
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    // The widgets in the hidden groups still exist, and restoreDefaults() sets them, but onSave()
    // stores neither the action after conversion nor the processor mask.
    m_ui->groupConversionDone->hide();
    m_ui->groupBoxCPU->hide();

    // Only the value 1 turns the prompt on; toInt() gives 0 for a missing or non-numeric
    // parameter. Both members have to be known before init() uses them.
    m_bModePromptOffered = productParam(kModePromptOffered).toInt() == 1;
    m_nLoadingModeType = DvdModeRules::loadingModeType(productParam(kLoadingModeType));

    // The width follows the display zoom: a factor of 1.5 gives 870.
    setMinimumWidth(int(580 * uxSrcMgr::getZoomDPI()));
    m_ui->groupBox->setMinimumWidth(640);
    m_ui->layoutOutputFolder->setSpacing(18);

    connect(m_ui->btnOutputFolderBrowse, &QPushButton::clicked, this,
            &OptionDialog::onOutputFolderBrowseClicked);
    connect(m_ui->btnOutputFolderOpen, &QPushButton::clicked, this, &OptionDialog::onOutputFolderOpenClicked);
    connect(m_ui->btnSnapshotFolderBrowse, &QPushButton::clicked, this,
            &OptionDialog::onSnapshotFolderBrowseClicked);
    connect(m_ui->btnSnapshotFolderOpen, &QPushButton::clicked, this,
            &OptionDialog::onSnapshotFolderOpenClicked);
    connect(m_ui->chkCPUAffinity0, &QCheckBox::stateChanged, this, &OptionDialog::onCUPAffinityStateChanged);
    connect(m_ui->chkAutoUpdate, &QCheckBox::stateChanged, this, &OptionDialog::onChkAutoUpdateStateChanged);
    // Restore Defaults emits neither accepted nor rejected, so it needs the clicked signal.
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &OptionDialog::onButtonBoxClicked);

    postCreateDerivedDialog(true, false, nullptr);
    m_ui->stackedWidget->setCurrentIndex(0);
}

OptionDialog::~OptionDialog()
{
    delete m_ui;
}

bool OptionDialog::init()
{
    uxSettings* settings = uxSettings::instance();
    m_ui->editOutputFolder->setText(uxFileUtils::makeOSLikePath(settings->outputVideoDir()));
    m_ui->editSnapshotFolder->setText(uxFileUtils::makeOSLikePath(settings->snapshotDir()));
    // Older versions stored the format in lower case.
    m_ui->cmbSnapshotType->setCurrentIndex(
        m_ui->cmbSnapshotType->findText(settings->snapshotFormat(), Qt::MatchFixedString));
    const bool autoUpdate = settings->appAutoUpdateEnabled();
    m_ui->chkAutoUpdate->setChecked(autoUpdate);
    // Set directly as well, because the check box emits no signal when it already has the loaded
    // state.
    m_ui->cmbUpdateInterval->setEnabled(autoUpdate);
    // A stored interval without an entry gives index -1, and onSave() then leaves that setting
    // alone.
    m_ui->cmbUpdateInterval->setCurrentIndex(
        m_ui->cmbUpdateInterval->findData(settings->appUpdateCheckInterval()));
    m_ui->chkBoxShowModeSel->setChecked(isShowDVDModeSel());

    // The rules get the stored mode, or the default of this mode type, and return the button to
    // check and a value to write back. Zero means there is nothing to write; any other value is
    // stored at once, without waiting for OK.
    const DvdModeRules::Opening opening = DvdModeRules::onOpening(
        m_nLoadingModeType, dvdLoadingModeOr(DvdModeRules::defaultMode(m_nLoadingModeType)));
    checkDvdButton(opening.button);
    if (opening.writeBack != 0)
        setLastSelectedDVDLoadingMode(opening.writeBack);

    // Comes last, so that the values loaded above do not count as changes by the user.
    getOriginalStatus();
    return true;
}

// Records what the widgets show and not what the settings hold. A stored format missing from the
// list is recorded as index -1 and so does not raise the question by itself.
void OptionDialog::getOriginalStatus()
{
    m_strLoadedOutputFolder = m_ui->editOutputFolder->text();
    m_strLoadedSnapshotFolder = m_ui->editSnapshotFolder->text();
    m_nLoadedSnapshotFormat = m_ui->cmbSnapshotType->currentIndex();
    m_bLoadedAutoUpdate = m_ui->chkAutoUpdate->isChecked();
    m_nLoadedUpdateInterval = m_ui->cmbUpdateInterval->currentIndex();
    m_loadedDvdButtons = dvdButtons();
    m_bLoadedModePrompt = m_ui->chkBoxShowModeSel->isChecked();
}

OptionDialog::DvdButtons OptionDialog::dvdButtons() const
{
    DvdButtons b;
    b.navigator = m_ui->rBtnNavigatorMode->isChecked();
    b.parser = m_ui->rBtnParserMode->isChecked();
    b.fast = m_ui->rBtnFastMode->isChecked();
    b.deep = m_ui->rBtnDeepMode->isChecked();
    return b;
}

// The buttons are tested in a fixed order, so the first checked one wins. NoButton means none is
// checked.
int OptionDialog::checkedDvdButton() const
{
    if (m_ui->rBtnNavigatorMode->isChecked())
        return DvdModeRules::Navigator;
    if (m_ui->rBtnParserMode->isChecked())
        return DvdModeRules::Parser;
    if (m_ui->rBtnDeepMode->isChecked())
        return DvdModeRules::Deep;
    if (m_ui->rBtnFastMode->isChecked())
        return DvdModeRules::Fast;
    return DvdModeRules::NoButton;
}

void OptionDialog::checkDvdButton(int button)
{
    switch (button) {
    case DvdModeRules::Navigator:
        m_ui->rBtnNavigatorMode->setChecked(true);
        break;
    case DvdModeRules::Parser:
        m_ui->rBtnParserMode->setChecked(true);
        break;
    case DvdModeRules::Deep:
        m_ui->rBtnDeepMode->setChecked(true);
        break;
    case DvdModeRules::Fast:
        m_ui->rBtnFastMode->setChecked(true);
        break;
    // Any other value, NoButton included, leaves the buttons as they are.
    default:
        break;
    }
}

QDialogButtonBox::StandardButton OptionDialog::querySavingModification()
{
    // Only the pair that belongs to the mode type is compared: fast and deep for type 2, navigator
    // and parser otherwise.
    const DvdButtons now = dvdButtons();
    const bool dvdSame =
        m_nLoadingModeType == 2
            ? now.fast == m_loadedDvdButtons.fast && now.deep == m_loadedDvdButtons.deep
            : now.navigator == m_loadedDvdButtons.navigator && now.parser == m_loadedDvdButtons.parser;
    // The interval counts only if automatic update was on when the dialog loaded; if it was off,
    // switching it on is a change in itself. The prompt box counts only when the product offers
    // the prompt.
    const bool unchanged =
        m_ui->editOutputFolder->text() == m_strLoadedOutputFolder &&
        m_ui->editSnapshotFolder->text() == m_strLoadedSnapshotFolder &&
        m_ui->cmbSnapshotType->currentIndex() == m_nLoadedSnapshotFormat &&
        m_ui->chkAutoUpdate->isChecked() == m_bLoadedAutoUpdate &&
        (m_ui->cmbUpdateInterval->currentIndex() == m_nLoadedUpdateInterval || !m_bLoadedAutoUpdate) &&
        dvdSame && (m_ui->chkBoxShowModeSel->isChecked() == m_bLoadedModePrompt || !m_bModePromptOffered);
    // Answers No without asking, so endAfterQuestion() closes the dialog and stores nothing.
    if (unchanged)
        return QDialogButtonBox::No;
    const int answer = uxMessageBox::question(
        this, tr("Preferences"),
        tr("You have changed some settings. Do you want to save the changes before exiting?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, QDialogButtonBox::Yes,
        QDialogButtonBox::Cancel);
    return QDialogButtonBox::StandardButton(answer);
}

void OptionDialog::onSave()
{
    uxSettings* settings = uxSettings::instance();
    settings->setOutputVideoDir(m_ui->editOutputFolder->text());
    settings->setSnapshotDir(m_ui->editSnapshotFolder->text());
    // A stored value that matches no entry stays as it was.
    if (m_ui->cmbSnapshotType->currentIndex() >= 0)
        settings->setSnapshotFormat(m_ui->cmbSnapshotType->currentText());
    const bool autoUpdate = m_ui->chkAutoUpdate->isChecked();
    settings->setAppAutoUpdateEnabled(autoUpdate);
    // The interval is stored only while automatic update is on and an entry is chosen; otherwise
    // the earlier one is kept.
    if (autoUpdate && m_ui->cmbUpdateInterval->currentIndex() >= 0)
        settings->setAppUpdateCheckInterval(m_ui->cmbUpdateInterval->currentData().toInt());
    setShowDVDModeSel(m_ui->chkBoxShowModeSel->isChecked());
    // Zero means there is no mode to store for this button, and the earlier setting stays.
    const int mode = DvdModeRules::storedValue(m_nLoadingModeType, DvdModeRules::Button(checkedDvdButton()));
    if (mode != 0)
        setLastSelectedDVDLoadingMode(mode);
}

void OptionDialog::accept()
{
    // Saves before the base class ends the dialog, so the values are already stored when the
    // caller sees Accepted.
    onSave();
    uxDialogBase::accept();
}

// The main window takes Accepted to mean the values are stored, so a Yes to
// the question ends the dialog that way too.
bool OptionDialog::endAfterQuestion()
{
    // Returns true when the dialog has ended and false when it stays open, which closeEvent() uses
    // to accept or ignore the event.
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
        accept();
        return true;
    case QDialogButtonBox::No:
        // Calls the base class directly, because reject() of this class would ask the question
        // again.
        uxDialogBase::reject();
        return true;
    default:
        return false;
    }
}

void OptionDialog::reject()
{
    endAfterQuestion();
}

void OptionDialog::closeEvent(QCloseEvent* event)
{
    // A dialog that is no longer visible has already been ended, so it closes without a second
    // question. The visibility test must come first, since endAfterQuestion() may show a message.
    if (!isVisible() || endAfterQuestion())
        event->accept();
    else
        event->ignore();
}

// Returns true only when the field got a new folder. An empty or unchanged path is ignored
// silently, and a folder that cannot be written to is refused with a message. The path is
// converted before the comparison, because init() puts the converted form in the field.
bool OptionDialog::saveOutputFolderPath(const QString& path)
{
    const QString folder = uxFileUtils::makeOSLikePath(path);
    if (folder.isEmpty() || folder == m_ui->editOutputFolder->text())
        return false;
    if (!uxFileUtils::isFolderPathWritable(folder)) {
        showNotWritable(tr("\"%1\" is not writable, please select another one."), folder);
        return false;
    }
    m_ui->editOutputFolder->setText(folder);
    m_bOutputFolderChanged = true;
    return true;
}

// The text must contain %1, which is replaced with the folder.
void OptionDialog::showNotWritable(const QString& text, const QString& folder)
{
    uxMessageBox::information(this, uxProductInfo::instance()->productName(), text.arg(folder),
                              QDialogButtonBox::Ok);
}

void OptionDialog::onOutputFolderBrowseClicked()
{
    const QString folder =
        uxFileUtils::getExistingDirectory(this, tr("Select Output Folder"), m_ui->editOutputFolder->text());
    if (!folder.isEmpty())
        saveOutputFolderPath(folder);
}

void OptionDialog::onOutputFolderOpenClicked()
{
    uxFolderOpener::open(this, m_ui->editOutputFolder->text());
}

void OptionDialog::onSnapshotFolderBrowseClicked()
{
    const QString folder = uxFileUtils::getExistingDirectory(this, tr("Select Snapshot Folder"),
                                                             m_ui->editSnapshotFolder->text());
    if (folder.isEmpty() || folder == m_ui->editSnapshotFolder->text())
        return;
    // A refused folder leaves the field with its earlier text.
    if (!uxFileUtils::isFolderPathWritable(folder)) {
        showNotWritable(tr("\"%1\" is not writable, Please select another one."), folder);
        return;
    }
    m_ui->editSnapshotFolder->setText(uxFileUtils::makeOSLikePath(folder));
}

void OptionDialog::onSnapshotFolderOpenClicked()
{
    uxFolderOpener::open(this, m_ui->editSnapshotFolder->text());
}

void OptionDialog::onChkAutoUpdateStateChanged(int state)
{
    m_ui->cmbUpdateInterval->setEnabled(state == Qt::Checked);
}

void OptionDialog::updateCPUAffinityUI(int mask)
{
    // Bit i drives box i: mask 5 with four processors checks boxes 0 and 2 and clears 1 and 3. A
    // box that does not exist is skipped, and a count of zero touches none.
    for (int i = 0; i < m_nProcessorsCount && i < 31; ++i) {
        if (auto* box = m_ui->groupBoxCPU->findChild<QCheckBox*>(QString("chkCPUAffinity%1").arg(i)))
            box->setChecked(mask & (1 << i));
    }
}

// The reverse of updateCPUAffinityUI(): boxes 0 and 2 checked give 1 + 4 = 5. Missing boxes count
// as unchecked.
int OptionDialog::getCPUAffinityFromUI()
{
    int mask = 0;
    for (int i = 0; i < m_nProcessorsCount && i < 31; ++i) {
        auto* box = m_ui->groupBoxCPU->findChild<QCheckBox*>(QString("chkCPUAffinity%1").arg(i));
        if (box && box->isChecked())
            mask |= 1 << i;
    }
    return mask;
}

// At least one processor stays chosen.
void OptionDialog::onCUPAffinityStateChanged(int)
{
    if (getCPUAffinityFromUI() != 0)
        return;
    // The sender is the box that was just cleared, so it is checked again. That emits the signal
    // once more, but the nested call changes nothing. Called outside a signal, sender() is null
    // and nothing happens.
    if (auto* box = qobject_cast<QCheckBox*>(sender()))
        box->setChecked(true);
}

void OptionDialog::onButtonBoxClicked(QAbstractButton* button)
{
    // OK and Cancel arrive here too, but are handled through accepted and rejected.
    if (m_ui->buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults)
        restoreDefaults();
}

// Puts the defaults into the widgets without storing them; that waits for OK or a Yes to the
// question. The default output folder is the exception, as it is created on disk right away.
void OptionDialog::restoreDefaults()
{
    uxSettings* settings = uxSettings::instance();
    // The settings make the default folder when they hand it out; until then
    // it may not exist, and the writability test would refuse it.
    const QString defaultFolder = settings->defaultOutputRootDir() + "/Video";
    QDir().mkpath(defaultFolder);
    // The result is ignored, so the other defaults are applied even if the folder is refused.
    saveOutputFolderPath(defaultFolder);
    m_ui->editSnapshotFolder->setText(uxFileUtils::makeOSLikePath(settings->defaultSnapshotDir()));
    m_ui->cmbSnapshotType->setCurrentIndex(m_ui->cmbSnapshotType->findText(kSnapshotDefaultFormat));
    m_ui->cmbConvertionDoneAction->setCurrentIndex(
        m_ui->cmbConvertionDoneAction->findData(QString(kNoAction)));
    updateCPUAffinityUI(defaultCPUAffinity());
    // A disabled box keeps its state.
    for (QCheckBox* box : {m_ui->chkCUDAFlag, m_ui->chkATIFlag}) {
        if (box->isEnabled())
            box->setChecked(true);
    }
    m_ui->chkAutoUpdate->setChecked(true);
    m_ui->cmbUpdateInterval->setCurrentIndex(m_ui->cmbUpdateInterval->findData(kDefaultUpdateInterval));
    // The default follows the product: checked when the prompt is offered, cleared when it is not.
    m_ui->chkBoxShowModeSel->setChecked(m_bModePromptOffered);
    checkDvdButton(DvdModeRules::defaultButton(m_nLoadingModeType));
}

// Called by the constructor and again on each language change, so it has to keep the choices
// already made; refill() does that for the lists.
void OptionDialog::retranslateUi()
{
    refill(m_ui->cmbConvertionDoneAction, [](QComboBox* box) {
        box->addItem(tr("No Action"), QString(kNoAction));
        box->addItem(tr("Shut Down"), QString(kShutDown));
    });
    retranslateLink();
    // Starts at 1, so box 0 keeps the text it has in the form.
    for (int i = 1; i < m_nProcessorsCount; ++i) {
        if (auto* box = m_ui->groupBoxCPU->findChild<QCheckBox*>(QString("chkCPUAffinity%1").arg(i)))
            box->setText(tr("CPU %1").arg(i));
    }
    // The data is the interval in days, which onSave() stores, so it must not depend on the
    // language.
    refill(m_ui->cmbUpdateInterval, [](QComboBox* box) {
        box->addItem(tr("Every Day"), 1);
        box->addItem(tr("Every Week"), kDefaultUpdateInterval);
        box->addItem(tr("Every Month"), 30);
    });
}

void OptionDialog::retranslateLink()
{
    // The values go into HTML, so they are escaped first; an & in an address becomes &amp;.
    const QString resources = uxSrcMgr::instance()->productResourceRoot().toHtmlEscaped();
    const QString more = tr("Learn more...").toHtmlEscaped();
    const struct
    {
        const char* param;
        const char* picture;
        QLabel* logo;
        QLabel* link;
    } vendors[] = {{kAboutCUDAUrl, "about_cuda.png", m_ui->lblCUDALogo, m_ui->lblCUDALink},
                   {kAboutATIUrl, "about_ati.png", m_ui->lblATILogo, m_ui->lblATILink}};
    for (const auto& v : vendors) {
        const QString url = productParam(v.param).toHtmlEscaped();
        // All values go to a single arg() call, which replaces the markers in one pass. With
        // chained calls, a %20 inside an address would be taken for a marker. The colour is left
        // out until setlinkFontColor() has supplied a valid one.
        v.link->setText(
            m_linkFontColor.isValid()
                ? QString("<a href=\"%1\" style=\"color:%2\">%3</a>").arg(url, m_linkFontColor.name(), more)
                : QString("<a href=\"%1\">%2</a>").arg(url, more));
        v.logo->setText(QString("<a href=\"%1\"><img src=\"%2/%3\" /></a>").arg(url, resources, v.picture));
    }
}

void OptionDialog::setlinkFontColor(const QColor& color)
{
    m_linkFontColor = color;
    // The colour is part of the link text, so the text has to be built again.
    retranslateLink();
}

void OptionDialog::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The texts of the form come first, because they would overwrite the ones that
        // retranslateUi() below sets by code.
        m_ui->retranslateUi(this);
        retranslateUi();
    }
}
