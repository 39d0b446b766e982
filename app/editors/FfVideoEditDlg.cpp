/*
 * Puts the basic editor in a dialog and handles its buttons, its closing and its log. Init loads
 * an entry into the editor and then starts playback; after the dialog ends the caller collects the
 * edit with GetEditParams, as OK by itself writes nothing to the entry. Rejecting and closing
 * first ask about unsaved changes, based on the editor's isParamsChanged.
 */
#include "FfVideoEditDlg.h"

#include "FfVideoEditor.h"
#include "ui_FfVideoEditDlg.h"
#include "uxFileUtils.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QPushButton>
#include <QTimer>

FfVideoEditDlg::FfVideoEditDlg(QWidget* parent) : uxDialogBase(parent), ui(new Ui::FfVideoEditDlg)
{
    ui->setupUi(this);
    // Emptied at every opening; never written through a link planted in
    // the user's data folder.
    uxFileUtils::openNoFollow(m_log, uxSrcMgr::instance()->convertOutputLogPath(), QIODevice::Text);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &FfVideoEditDlg::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &FfVideoEditDlg::reject);
    connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &FfVideoEditDlg::on_buttonBoxClicked);
    connect(ui->ffVideoEditor, &FfVideoEditor::gotOutputLog, this, &FfVideoEditDlg::onGotOutputLog);
    postCreateDerivedDialog(true, false, nullptr);
}

FfVideoEditDlg::~FfVideoEditDlg()
{
    m_log.close();
    delete ui;
}

FfVideoEditor* FfVideoEditDlg::editor() const
{
    return ui->ffVideoEditor;
}

void FfVideoEditDlg::setPreviewVolume(bool soundOn, int volume)
{
    ui->ffVideoEditor->setPreviewVolume(soundOn, volume);
}

bool FfVideoEditDlg::previewVolume(int& volume)
{
    return ui->ffVideoEditor->previewVolume(volume);
}

void FfVideoEditDlg::Init(const QModelIndex& index, int tab)
{
    m_loaded = ui->ffVideoEditor->Init(index, tab);
    if (uxProductInfo::instance()->extendParam("isOnlyAudioOutput").toInt() == 1)
        ui->ffVideoEditor->setAudioMode();
    // Playback starts from the event loop, after Init has returned. The editor is the timer's
    // context object, so the call is dropped if it is destroyed first.
    QTimer::singleShot(1, ui->ffVideoEditor, &FfVideoEditor::on_play);
}

bool FfVideoEditDlg::GetEditParams(const QModelIndex& index, bool& applyToAll)
{
    return ui->ffVideoEditor->GetEditParams(index, applyToAll);
}

void FfVideoEditDlg::on_buttonBoxClicked(QAbstractButton* button)
{
    // clicked reports OK and Cancel too, which have their own connections, so they are filtered
    // out here. Restore Defaults touches the page in view, not the others, and leaves the dialog
    // open.
    if (button == ui->buttonBox->button(QDialogButtonBox::RestoreDefaults))
        ui->ffVideoEditor->resetCurrentPage();
}

void FfVideoEditDlg::onGotOutputLog(const QString& text)
{
    if (!m_log.isOpen() || !m_log.isWritable())
        return;
    m_log.write(text.toLocal8Bit());
    m_log.flush();
}

int FfVideoEditDlg::querySavingModification()
{
    return askSavingChanges(
        ui->ffVideoEditor->isParamsChanged(), tr("Edit"),
        tr("You have changed some settings. Do you want to save the changes before exiting?"));
}

void FfVideoEditDlg::reject()
{
    rejectAfterAsking(querySavingModification());
}

void FfVideoEditDlg::closeEvent(QCloseEvent* event)
{
    closeAfterAsking(event, querySavingModification());
}

void FfVideoEditDlg::showEvent(QShowEvent* event)
{
    uxDialogBase::showEvent(event);
    // Takes the focus from whichever control Qt would pick; OK remains the default button.
    ui->ffVideoEditor->setFocus(Qt::OtherFocusReason);
}

void FfVideoEditDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Edit"));
}
