/*
 * Shows the progress of a disc load and turns attempts to leave the dialog into cancel requests.
 * The button, Esc (through reject) and the close event lead to onBtnCancelClicked, which sets the
 * flag and emits userCanceled but leaves the window open.
 */
#include "FfAddDVDProcessingDlg.h"

#include "ui_FfAddDVDProcessingDlg.h"
#include "uxSrcMgr.h"

#include <QCloseEvent>

#include <cmath>

FfAddDVDProcessingDlg::FfAddDVDProcessingDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::FfAddDVDProcessingDlg)
{
    m_ui->setupUi(this);
    const double zoom = uxSrcMgr::getZoomDPI();
    // Needs the size from setupUi: a width of 400 at zoom 1.5 gives a minimum of 600.
    setMinimumSize(int(std::lround(width() * zoom)), int(std::lround(height() * zoom)));
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &FfAddDVDProcessingDlg::onBtnCancelClicked);
    m_ui->lblScan->hide();
    postCreateDerivedDialog(true, false, nullptr);
}

FfAddDVDProcessingDlg::~FfAddDVDProcessingDlg()
{
    delete m_ui;
}

QString FfAddDVDProcessingDlg::infoText() const
{
    return m_ui->labelInfo->text();
}

void FfAddDVDProcessingDlg::setAddDVDProcessingInfo(const QString& text)
{
    m_ui->labelInfo->setText(text);
}

void FfAddDVDProcessingDlg::onBtnCancelClicked()
{
    m_userCanceled = true;
    emit userCanceled();
}

// Passing false clears the flag without a signal.
void FfAddDVDProcessingDlg::setUserCanceled(bool canceled)
{
    m_userCanceled = canceled;
    if (canceled)
        emit userCanceled();
}

void FfAddDVDProcessingDlg::reject()
{
    onBtnCancelClicked();
}

void FfAddDVDProcessingDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open; once canceled, further close events emit nothing.
    event->ignore();
    if (!m_userCanceled)
        onBtnCancelClicked();
}

void FfAddDVDProcessingDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Load DVD"));
        m_ui->btnCancel->setText(tr("Cancel"));
    }
}
