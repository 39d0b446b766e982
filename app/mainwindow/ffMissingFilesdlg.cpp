/*
 * Shows file names with their reasons in a table and saves the same rows to a text file on
 * request. createTable keeps copies of both lists, and exportTo writes these copies instead of
 * reading the widget back. The label text is kept too, so that a language change can restore it.
 */
#include "ffMissingFilesdlg.h"

#include "FailedFilesTable.h"
#include "FfFileCannotConvertDlg.h"
#include "ui_ffMissingFilesdlg.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"

#include <QEvent>

namespace {
// One hook for the whole process; while it is null, exec goes straight to the base class.
ffMissingFilesdlg::RunHook g_missingFilesRunHook = nullptr;
} // namespace

ffMissingFilesdlg::ffMissingFilesdlg(QWidget* parent) : uxDialogBase(parent), m_ui(new Ui::ffMissingFilesdlg)
{
    m_ui->setupUi(this);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &ffMissingFilesdlg::accept);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &ffMissingFilesdlg::onExport);
    postCreateDerivedDialog(true, false, nullptr);
}

ffMissingFilesdlg::~ffMissingFilesdlg()
{
    delete m_ui;
}

void ffMissingFilesdlg::setRunHook(RunHook hook)
{
    g_missingFilesRunHook = hook;
}

int ffMissingFilesdlg::exec()
{
    // Has to run before the base exec, which blocks until the dialog is closed.
    if (g_missingFilesRunHook)
        g_missingFilesRunHook(this);
    return uxDialogBase::exec();
}

void ffMissingFilesdlg::setLabel(const QString& text)
{
    m_label = text;
    m_ui->lblInfo->setText(text);
}

void ffMissingFilesdlg::createTable(const QStringList& fileNames, const QStringList& reasons)
{
    // Five names with three reasons give three rows, and the stored lists always have equal
    // length.
    const int rows = qMin(fileNames.size(), reasons.size());
    m_fileNames = fileNames.mid(0, rows);
    m_reasons = reasons.mid(0, rows);
    FailedFilesTable::fill(m_ui->tblFailedFiles, m_fileNames, m_reasons, {tr("File Name"), tr("Reason")});
}

void ffMissingFilesdlg::setVerticalHeaderWidth(int rows)
{
    FailedFilesTable::setVerticalHeaderWidth(m_ui->tblFailedFiles, rows);
}

bool ffMissingFilesdlg::exportTo(const QString& path) const
{
    return FfFileCannotConvertDlg::saveTable(path, m_fileNames, m_reasons);
}

void ffMissingFilesdlg::onExport()
{
    const QString path =
        uxFileUtils::getSaveFileName(this, tr("Save"), QStringLiteral("loadError.txt"), QString());
    // An empty path means that no file was chosen, so no error is shown.
    if (path.isEmpty())
        return;
    if (!exportTo(path))
        uxMessageBox::critical(this, tr("Export"), tr("Could not write the file \"%1\".").arg(path),
                               QDialogButtonBox::Ok);
}

// A null label means no text has been set, and the form's own stays; an empty but non-null one is
// put back.
void ffMissingFilesdlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // The count line was set by the check; the form's own text would hide it.
        if (!m_label.isNull())
            m_ui->lblInfo->setText(m_label);
    }
}
