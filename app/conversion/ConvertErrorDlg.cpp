#include "ConvertErrorDlg.h"

#include "ui_ConvertErrorDlg.h"

#include <QEvent>
#include <QFileDialog>
#include <QSaveFile>
#include <QStringListModel>

namespace {
ConvertErrorDlg::SaveNameHook g_saveNameHook = nullptr;
ConvertErrorDlg::RunHook g_runHook = nullptr;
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
    g_saveNameHook = hook;
}

void ConvertErrorDlg::setRunHook(RunHook hook)
{
    g_runHook = hook;
}

int ConvertErrorDlg::exec()
{
    if (g_runHook)
        g_runHook(this);
    return uxDialogBase::exec();
}

void ConvertErrorDlg::setErrorFileNames(const QStringList& names)
{
    m_names = names;
    delete m_model;
    m_model = new QStringListModel(names, this);
    m_ui->convertErrorList->setModel(m_model);
}

void ConvertErrorDlg::exportErrorFileList()
{
    const QString caption = tr("Save");
    const QString proposed = QStringLiteral("error.txt");
    const QString path = g_saveNameHook ? g_saveNameHook(this, caption, proposed)
                                        : QFileDialog::getSaveFileName(this, caption, proposed);
    if (path.isEmpty())
        return;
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
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    uxDialogBase::changeEvent(event);
}
