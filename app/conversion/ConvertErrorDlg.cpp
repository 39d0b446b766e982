#include "ConvertErrorDlg.h"

#include "FailedFilesTable.h"
#include "FfFileCannotConvertDlg.h"
#include "ui_ConvertErrorDlg.h"
#include "uxFileUtils.h"

#include <QEvent>
#include <QSaveFile>

#include <algorithm>

namespace {
ConvertErrorDlg::SaveNameHook g_errorListSaveNameHook = nullptr;
ConvertErrorDlg::RunHook g_errorListRunHook = nullptr;
} // namespace

ConvertErrorDlg::ConvertErrorDlg(QWidget* parent) : uxDialogBase(parent), m_ui(new Ui::ConvertErrorDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &ConvertErrorDlg::accept);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &ConvertErrorDlg::exportErrorFileList);
    postCreateDerivedDialog(true, false, nullptr);
}

ConvertErrorDlg::~ConvertErrorDlg()
{
    delete m_ui;
}

void ConvertErrorDlg::setSaveNameHook(SaveNameHook hook)
{
    g_errorListSaveNameHook = hook;
}

void ConvertErrorDlg::setRunHook(RunHook hook)
{
    g_errorListRunHook = hook;
}

int ConvertErrorDlg::exec()
{
    if (g_errorListRunHook)
        g_errorListRunHook(this);
    return uxDialogBase::exec();
}

void ConvertErrorDlg::setErrorFileNames(const QStringList& names, const QStringList& reasons)
{
    m_names = names;
    m_reasons = reasons.mid(0, names.size());
    while (m_reasons.size() < names.size())
        m_reasons.append(QString());
    FailedFilesTable::fill(m_ui->convertErrorList, m_names, m_reasons, {tr("Source"), tr("Reason")});
}

void ConvertErrorDlg::exportErrorFileList()
{
    const QString caption = tr("Save");
    const QString proposed = QStringLiteral("error.txt");
    const QString path = g_errorListSaveNameHook
                             ? g_errorListSaveNameHook(this, caption, proposed)
                             : uxFileUtils::getSaveFileName(this, caption, proposed, QString());
    if (path.isEmpty())
        return;
    // Without any reason the file stays the plain list of names it was.
    if (!std::all_of(m_reasons.cbegin(), m_reasons.cend(), [](const QString& r) { return r.isEmpty(); })) {
        FfFileCannotConvertDlg::saveTable(path, m_names, m_reasons);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QByteArray text;
    for (const QString& name : m_names)
        text += name.toLocal8Bit() + '\n';
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

void ConvertErrorDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        m_ui->convertErrorList->setHorizontalHeaderLabels({tr("Source"), tr("Reason")});
    }
    uxDialogBase::changeEvent(event);
}

void ConvertErrorDlg::showEvent(QShowEvent* event)
{
    // Widened to its list before the base places it, so it is centred at
    // the width it shows with.
    if (!m_fitted) {
        m_fitted = true;
        FailedFilesTable::fitWidth(this, m_ui->convertErrorList);
    }
    uxDialogBase::showEvent(event);
}

void ConvertErrorDlg::resizeEvent(QResizeEvent* event)
{
    uxDialogBase::resizeEvent(event);
    FailedFilesTable::fitColumns(m_ui->convertErrorList);
}
