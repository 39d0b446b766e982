#include "AutoShutDownDlg.h"

#include "ui_AutoShutDownDlg.h"

#include <QEvent>
#include <QTimerEvent>

namespace {
AutoShutDownDlg::RunHook g_shutDownRunHook = nullptr;
}

AutoShutDownDlg::AutoShutDownDlg(QWidget* parent) : uxDialogBase(parent), m_ui(new Ui::AutoShutDownDlg)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &AutoShutDownDlg::onBtnOKClicked);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &AutoShutDownDlg::onBtnCancelClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

AutoShutDownDlg::~AutoShutDownDlg()
{
    if (m_nTimerId)
        killTimer(m_nTimerId);
    delete m_ui;
}

void AutoShutDownDlg::setRunHook(RunHook hook)
{
    g_shutDownRunHook = hook;
}

int AutoShutDownDlg::exec()
{
    if (g_shutDownRunHook)
        g_shutDownRunHook(this);
    return uxDialogBase::exec();
}

void AutoShutDownDlg::setCountingSeconds(int seconds)
{
    m_nRemaining = seconds;
    updateDisplay();
    m_ui->progressCounter->setRange(0, seconds);
}

QString AutoShutDownDlg::countText() const
{
    return m_ui->lblShutDownCount->text();
}

int AutoShutDownDlg::counterValue() const
{
    return m_ui->progressCounter->value();
}

int AutoShutDownDlg::counterMaximum() const
{
    return m_ui->progressCounter->maximum();
}

void AutoShutDownDlg::updateDisplay()
{
    m_ui->lblShutDownCount->setText(tr("System will be shut down in %1 second(s).").arg(m_nRemaining));
    m_ui->progressCounter->setValue(m_ui->progressCounter->maximum() - m_nRemaining);
}

void AutoShutDownDlg::onBtnOKClicked()
{
    accept();
}

void AutoShutDownDlg::onBtnCancelClicked()
{
    reject();
}

void AutoShutDownDlg::showEvent(QShowEvent* event)
{
    if (!m_nTimerId)
        m_nTimerId = startTimer(1000);
    uxDialogBase::showEvent(event);
}

void AutoShutDownDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId) {
        uxDialogBase::timerEvent(event);
        return;
    }
    --m_nRemaining;
    updateDisplay();
    if (m_nRemaining <= 0) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
        accept();
    }
}

void AutoShutDownDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    uxDialogBase::changeEvent(event);
}
