/*
 * Pairs a tree of the model's entries with an editor panel and keeps the panel on the entry whose
 * row is selected. init stores the model and the starting index and leaves the loading to
 * postInit, which fills the panel, selects the row and then starts listening for selection
 * changes. After that, each move to another entry asks about unsaved edits, writes them if wanted,
 * and takes the panel over with uninit followed by init. Closing and rejecting ask the same
 * question through querySavingModification. The panel's log text goes to a file opened at
 * construction.
 */
#include "FfVideoEditDialog.h"

#include "AdvancedEditRules.h"
#include "FfVideoEditItemDelegate.h"
#include "FfVideoEditorEx.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "ui_FfVideoEditDialog.h"
#include "ui_FfVideoEditorEx.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

FfVideoEditDialog::FfVideoEditDialog(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::FfVideoEditDialog), m_timer(new QTimer(this))
{
    m_ui->setupUi(this);
    m_ui->btnApply->setEnabled(false);

    // Without this folder m_log stays closed and onGotOutputLog drops its text. Append mode keeps
    // what earlier dialogs wrote.
    const QString logFolder = uxSrcMgr::instance()->testOutputDir();
    if (QFileInfo(logFolder).isDir())
        uxFileUtils::openNoFollow(m_log, logFolder + "/edit_log.txt", QIODevice::Append | QIODevice::Text);

    connect(m_ui->btnRestoreAll, &QPushButton::clicked, this, &FfVideoEditDialog::onBtnRestoreAllClicked);
    connect(m_ui->btnApply, &QPushButton::clicked, this, &FfVideoEditDialog::onBtnApplyClicked);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &FfVideoEditDialog::onBtnCloseClicked);
    connect(m_ui->frmEditor, &FfVideoEditorEx::gotOutputLog, this, &FfVideoEditDialog::onGotOutputLog);
    connect(m_ui->frmEditor, &FfVideoEditorEx::editSettingChanged, this,
            &FfVideoEditDialog::onEditSettingChanged);
    connect(m_timer, &QTimer::timeout, this, &FfVideoEditDialog::onItemChangeAotuPlay);

    postCreateDerivedDialog(true, false, nullptr);
}

FfVideoEditDialog::~FfVideoEditDialog()
{
    m_log.close();
    delete m_ui;
}

FfVideoEditorEx* FfVideoEditDialog::editor() const
{
    return m_ui->frmEditor;
}

void FfVideoEditDialog::setPreviewVolume(bool on, int volume)
{
    m_ui->frmEditor->setPreviewVolume(on, volume);
}

bool FfVideoEditDialog::previewVolume(int& volume)
{
    return m_ui->frmEditor->previewVolume(volume);
}

// True means just that a model was given: the panel is still empty on return. postInit loads it
// from a 1 ms timer, once control is back in the event loop.
bool FfVideoEditDialog::init(FfVideoModel* model, const QModelIndex& index, int page)
{
    if (!model)
        return false;
    m_model = model;
    initVideoItemView(model);
    m_index = index;
    m_page = page;
    QTimer::singleShot(1, this, &FfVideoEditDialog::postInit);
    return true;
}

int FfVideoEditDialog::showPage() const
{
    return m_ui->frmEditor->currentEditPage();
}

// The selected row wins over the index the dialog was opened with, so a caller learns where the
// user ended up; m_index is the fallback when nothing is selected.
QModelIndex FfVideoEditDialog::lastEditItem() const
{
    const QItemSelectionModel* selection = m_ui->videoItemView->selectionModel();
    if (selection) {
        const QModelIndexList rows = selection->selectedRows(0);
        if (!rows.isEmpty())
            return rows.first();
    }
    return m_index;
}

bool FfVideoEditDialog::initVideoItemView(FfVideoModel* model)
{
    if (!model)
        return false;
    FfEditDialogVideoView* view = m_ui->videoItemView;
    view->setHeaderHidden(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setModel(model);
    const int nameColumn = model->keyColumn(FfVideoModelItem::ffvideo_column_name);
    view->setItemDelegateForColumn(nameColumn, new FfVideoEditItemDelegate(view, this));
    for (int column = 0; column < model->columnCount(); ++column)
        view->setColumnHidden(column, column != nameColumn);
    // Top-level rows are opened to show their children, while deeper levels stay folded.
    view->collapseAll();
    for (int row = 0; row < model->rowCount(); ++row)
        view->expand(model->index(row, 0));
    return true;
}

// Starting a running timer begins its second again, so stepping quickly through several rows
// previews the last one and not each in turn.
void FfVideoEditDialog::startAutoPreview()
{
    if (uxProductInfo::instance()->extendParam("isEditDialogAutoPreview").toInt() == 1)
        m_timer->start(1000);
}

// One permitted kind of edit is enough for Restore All. Apply goes off because the panel has just
// been loaded; onEditSettingChanged turns it on at the first real change.
void FfVideoEditDialog::updateButtons(FfVideoModelItem* item)
{
    const bool editable =
        m_model && (m_model->is3DEditCanPerformed(item) || m_model->isVideoEditCanPerformed(item) ||
                    m_model->isAudioEditCanPerformed(item));
    m_ui->btnRestoreAll->setEnabled(editable);
    m_ui->btnApply->setEnabled(false);
}

void FfVideoEditDialog::selectRow(const QModelIndex& index)
{
    m_ui->videoItemView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
}

void FfVideoEditDialog::postInit()
{
    if (!m_model)
        return;
    m_ui->videoItemView->scrollTo(m_index, QAbstractItemView::EnsureVisible);
    FfVideoModelItem* item = m_model->itemByModelIndex(m_index);
    m_ui->frmEditor->init(item);
    startAutoPreview();
    updateButtons(item);
    // Selected before the handler is connected, so this first selection does not run
    // onViewSelectionChanged for an entry that is already loaded.
    selectRow(m_index);
    connect(m_ui->videoItemView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FfVideoEditDialog::onViewSelectionChanged, Qt::UniqueConnection);
    // A page the entry does not allow is skipped, and the panel stays on the one it shows.
    if (m_ui->frmEditor->isEditPageEnabled(m_page))
        m_ui->frmEditor->changeCurrentEditPage(m_page);
}

void FfVideoEditDialog::onViewSelectionChanged(const QItemSelection& selected,
                                               const QItemSelection& deselected)
{
    const QModelIndex previous =
        deselected.indexes().isEmpty() ? QModelIndex() : deselected.indexes().first();
    const QModelIndex next = selected.indexes().isEmpty() ? QModelIndex() : selected.indexes().first();
    FfVideoEditorEx* editor = m_ui->frmEditor;
    if (!next.isValid()) {
        // Nothing selected any more (a Ctrl-click on the row): the row being
        // edited is selected again and the panel keeps its entry.
        if (editor->item() && m_model->isItemValid(editor->item()))
            selectRow(m_model->itemIndex(editor->item(), 0));
        return;
    }
    FfVideoModelItem* item = m_model->itemByModelIndex(next);
    // Also ends the nested call that selectRow causes below: after a Cancel the row selected again
    // belongs to the entry the panel still holds, so no second question appears.
    if (item == editor->item())
        return;
    const int answer = querySavingModification();
    if (answer == QDialogButtonBox::Cancel) {
        // The view has already moved by the time this handler runs, so Cancel has to move it back.
        selectRow(previous);
        return;
    }
    // Written while the panel still holds the old entry; after uninit and init it would be the new
    // one's. On No the edits are dropped with uninit.
    if (answer == QDialogButtonBox::Yes)
        editor->updateItemData();
    editor->uninit();
    editor->init(item);
    startAutoPreview();
    updateButtons(item);
}

// An unmodified panel answers No without showing a box, so callers treat "nothing to save" and
// "discard" alike.
int FfVideoEditDialog::querySavingModification()
{
    if (!m_ui->frmEditor->isModified())
        return QDialogButtonBox::No;
    return uxMessageBox::question(this, tr("Edit"),
                                  tr("You have changed some settings, do you want to save?"),
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}

void FfVideoEditDialog::onBtnRestoreAllClicked()
{
    m_ui->frmEditor->onAllSettingReset();
}

void FfVideoEditDialog::onBtnApplyClicked()
{
    if (!m_ui->frmEditor->isModified())
        return;
    m_ui->frmEditor->updateItemData();
    m_ui->btnApply->setEnabled(false);
}

void FfVideoEditDialog::onBtnCloseClicked()
{
    reject();
}

void FfVideoEditDialog::onEditSettingChanged()
{
    m_ui->btnApply->setEnabled(m_ui->frmEditor->isModified());
}

// Yes stores the edit and ends as accepted, No ends as rejected, and Cancel does nothing, which
// leaves the dialog open. The base reject is named explicitly because a plain call would come back
// here and ask again.
void FfVideoEditDialog::reject()
{
    const int answer = querySavingModification();
    if (answer == QDialogButtonBox::Yes) {
        m_ui->frmEditor->updateItemData();
        accept();
    } else if (answer == QDialogButtonBox::No) {
        QDialog::reject();
    }
}

// Does not pass the event on, since QDialog's own handler calls reject() and the question would
// come twice. On Yes the event is ignored because accept() closes the dialog itself and sets its
// result.
void FfVideoEditDialog::closeEvent(QCloseEvent* event)
{
    const int answer = querySavingModification();
    if (answer == QDialogButtonBox::Yes) {
        m_ui->frmEditor->updateItemData();
        event->ignore();
        accept();
    } else if (answer == QDialogButtonBox::No) {
        event->accept();
    } else {
        event->ignore();
    }
}

void FfVideoEditDialog::onItemChangeAotuPlay()
{
    // The timer repeats by default; stopping it at its first tick gives one preview for each
    // start.
    if (m_timer->isActive())
        m_timer->stop();
    m_ui->frmEditor->startPreview();
}

void FfVideoEditDialog::onGotOutputLog(const QString& strLog)
{
    if (m_log.isOpen() && m_log.isWritable()) {
        m_log.write(strLog.toLocal8Bit());
        // Flushed after each piece, so the file is current even if the program ends abruptly.
        m_log.flush();
    }
}

void FfVideoEditDialog::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Edit"));
        m_ui->btnRestoreAll->setText(tr("Restore All"));
        m_ui->btnApply->setText(tr("Apply"));
        m_ui->btnClose->setText(tr("Close"));
    }
}

void FfVideoEditDialog::showEvent(QShowEvent* event)
{
    // Its smallest size leaves the output a strip on a single-view page; the
    // screen's spare height goes to the pictures. Before the base places it.
    if (!event->spontaneous() && !m_grown && screen()) {
        m_grown = true;
        // What the window's decorations add around the client area. resize() sets the size without
        // them, so they come off the screen's space first: with 16 x 39 of frame, 1920 x 1040
        // available leaves 1904 x 1001.
        const QSize frame = frameGeometry().size() - size();
        resize(AdvancedEditRules::openingSize(size(), editor()->form()->frmOutVideoViewer->size(),
                                              screen()->availableGeometry().size() - frame));
    }
    uxDialogBase::showEvent(event);
}
