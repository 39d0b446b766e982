/*
 * Shows how far an add has come and turns every way of dismissing the dialog into a cancel
 * request. The setters only write to the form's widgets. The Cancel button, reject() and the close
 * event all meet in onBtnCancelClicked, which leaves the dialog open.
 */
#include "FfAddFileProcessingDlg.h"

#include "ui_FfAddFileProcessingDlg.h"
#include "uxSrcMgr.h"

#include <QCloseEvent>
#include <QFontMetrics>

#include <cmath>

FfAddFileProcessingDlg::FfAddFileProcessingDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::FfAddFileProcessingDlg)
{
    m_ui->setupUi(this);
    const double zoom = uxSrcMgr::getZoomDPI();
    // The form's own size times the zoom is the lower limit: a width of 400 at 1.5 gives 600.
    setMinimumSize(int(std::lround(width() * zoom)), int(std::lround(height() * zoom)));
    setWindowFlags(windowFlags() &
                   ~(Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &FfAddFileProcessingDlg::onBtnCancelClicked);
    m_ui->lblScan->hide();
    postCreateDerivedDialog(true, false, nullptr);
}

FfAddFileProcessingDlg::~FfAddFileProcessingDlg()
{
    delete m_ui;
}

void FfAddFileProcessingDlg::setScanMode(bool scan)
{
    m_ui->stackedWidget->setCurrentIndex(scan ? 1 : 0);
}

void FfAddFileProcessingDlg::setProgressMax(int maximum)
{
    m_ui->loadProgress->setMaximum(maximum);
}

void FfAddFileProcessingDlg::setProcessStatus(const QString& status)
{
    m_ui->lblProcessResult->setText(tr("Result:%1").arg(status));
}

void FfAddFileProcessingDlg::setLoadProgressValue(int value)
{
    m_ui->loadProgress->setValue(value);
}

void FfAddFileProcessingDlg::setProcessingFilePath(const QString& strFilePath)
{
    QLabel* label = m_ui->lblProcessFilePath;
    const QString text = tr("Processing:%1").arg(strFilePath);
    // Cut to the width the label has now; a later resize does not fit the text again.
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, label->width()));
}

void FfAddFileProcessingDlg::onBtnCancelClicked()
{
    // Set before the signal, so a connected slot already reads isUserCanceled() as true. Nothing
    // in the class clears it again.
    m_userCanceled = true;
    emit userCancelProcess();
}

void FfAddFileProcessingDlg::reject()
{
    // The base reject() is left out on purpose, as it would close the dialog at once.
    onBtnCancelClicked();
}

void FfAddFileProcessingDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    onBtnCancelClicked();
}

void FfAddFileProcessingDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
