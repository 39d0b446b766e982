/*
 * Lists names with reasons in a table and writes the same lists to a file on request. createTable
 * keeps a copy of both lists, and onExport saves that copy rather than reading the cells back.
 * Column widths are left to FailedFilesTable, called on the first show and on every resize. Two
 * static hooks, shared by all dialogs of this class, can stand in for the save question and see a
 * dialog before it runs.
 */
#include "FfAddFileResultDlg.h"

#include "FailedFilesTable.h"
#include "FfFileCannotConvertDlg.h"
#include "ui_FfAddFileResultDlg.h"
#include "uxFileUtils.h"

#include <QEvent>

namespace {
FfAddFileResultDlg::SaveNameHook g_addResultSaveNameHook = nullptr;
FfAddFileResultDlg::RunHook g_addResultRunHook = nullptr;
} // namespace

FfAddFileResultDlg::FfAddFileResultDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::FfAddFileResultDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &FfAddFileResultDlg::accept);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &FfAddFileResultDlg::onExport);
    postCreateDerivedDialog(true, false, nullptr);
}

FfAddFileResultDlg::~FfAddFileResultDlg()
{
    delete m_ui;
}

void FfAddFileResultDlg::setSaveNameHook(SaveNameHook hook)
{
    g_addResultSaveNameHook = hook;
}

void FfAddFileResultDlg::setRunHook(RunHook hook)
{
    g_addResultRunHook = hook;
}

int FfAddFileResultDlg::exec()
{
    // Called before the dialog's event loop starts; the base exec() follows whatever the hook
    // does.
    if (g_addResultRunHook)
        g_addResultRunHook(this);
    return uxDialogBase::exec();
}

void FfAddFileResultDlg::setLabel(const QString& text)
{
    m_ui->lblInfo->setText(text);
}

void FfAddFileResultDlg::createTable(const QStringList& fileNames, const QStringList& reasons)
{
    m_fileNames = fileNames;
    // One reason per name: a short list is padded so no row loses its name.
    m_reasons = reasons.mid(0, fileNames.size());
    // Three names with one reason gain two empty reasons. Equal lengths matter because the table's
    // fill takes the shorter list as its row count.
    while (m_reasons.size() < fileNames.size())
        m_reasons.append(QString());
    FailedFilesTable::fill(m_ui->tblFailedFiles, m_fileNames, m_reasons, {tr("File Name"), tr("Reason")});
}

void FfAddFileResultDlg::setVerticalHeaderWidth(int rows)
{
    FailedFilesTable::setVerticalHeaderWidth(m_ui->tblFailedFiles, rows);
}

void FfAddFileResultDlg::onExport()
{
    const QString caption = tr("Save");
    const QString proposed = QStringLiteral("AddFileError.log");
    const QString path = g_addResultSaveNameHook
                             ? g_addResultSaveNameHook(this, caption, proposed)
                             : uxFileUtils::getSaveFileName(this, caption, proposed, QString());
    // An empty path means no file was chosen, so nothing is written.
    if (path.isEmpty())
        return;
    FfFileCannotConvertDlg::saveTable(path, m_fileNames, m_reasons);
}

void FfAddFileResultDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

void FfAddFileResultDlg::showEvent(QShowEvent* event)
{
    // Widened to its list before the base places it, so it is centred at
    // the width it shows with.
    if (!m_fitted) {
        // Only the first show fits the width; a dialog hidden and shown again keeps the width it
        // had.
        m_fitted = true;
        FailedFilesTable::fitWidth(this, m_ui->tblFailedFiles);
    }
    uxDialogBase::showEvent(event);
}

void FfAddFileResultDlg::resizeEvent(QResizeEvent* event)
{
    uxDialogBase::resizeEvent(event);
    // The name column and the row heights depend on the table's width. With fewer than two columns
    // the call returns at once.
    FailedFilesTable::fitColumns(m_ui->tblFailedFiles);
}
