#include "FfAddFileResultDlg.h"

#include "FfFileCannotConvertDlg.h"
#include "ui_FfAddFileResultDlg.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>

namespace {
FfAddFileResultDlg::SaveNameHook g_saveNameHook = nullptr;
FfAddFileResultDlg::RunHook g_runHook = nullptr;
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
    g_saveNameHook = hook;
}

void FfAddFileResultDlg::setRunHook(RunHook hook)
{
    g_runHook = hook;
}

int FfAddFileResultDlg::exec()
{
    if (g_runHook)
        g_runHook(this);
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
    while (m_reasons.size() < fileNames.size())
        m_reasons.append(QString());
    QTableWidget* table = m_ui->tblFailedFiles;
    table->setRowCount(fileNames.size());
    table->setColumnCount(2);
    table->setColumnWidth(0, 200);
    table->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < fileNames.size(); ++row) {
        auto* name = new QTableWidgetItem(m_fileNames.at(row));
        name->setData(Qt::ToolTipRole, m_fileNames.at(row));
        auto* why = new QTableWidgetItem(m_reasons.at(row));
        why->setData(Qt::ToolTipRole, m_reasons.at(row));
        table->setItem(row, 0, name);
        table->setItem(row, 1, why);
    }
    setVerticalHeaderWidth(fileNames.size());
}

void FfAddFileResultDlg::setVerticalHeaderWidth(int rows)
{
    int digits = 1;
    for (int n = rows / 10; n > 0; n /= 10)
        ++digits;
    m_ui->tblFailedFiles->verticalHeader()->setMinimumWidth(digits * 10 + 8);
}

void FfAddFileResultDlg::onExport()
{
    const QString caption = tr("Save");
    const QString proposed = QStringLiteral("AddFileError.log");
    const QString path = g_saveNameHook ? g_saveNameHook(this, caption, proposed)
                                        : QFileDialog::getSaveFileName(this, caption, proposed);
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
