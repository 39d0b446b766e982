#include "MainWindow.h"

#include "MainWindowBase.h"
#include "ui_MainWindow.h"
#include "uxExternalLink.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

const char kMoreDealsUrl[] = "MoreDealsUrl";

QString moreDealsUrl()
{
    return uxProductInfo::instance()->extendParam(kMoreDealsUrl);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_pUi(new Ui::MainWindow)
{
    m_pUi->setupUi(this);
    connect(m_pUi->actionMore_Deals, &QAction::triggered, this, &MainWindow::onActionMore_DealsTrig);
}

MainWindow::~MainWindow()
{
    delete m_pUrlLable;
    delete m_pUi;
}

void MainWindow::setMainWindowBase(MainWindowBase* base)
{
    m_pMainWindowBase = base;
}

void MainWindow::addUrlLableWidget()
{
    if (moreDealsUrl().trimmed().isEmpty()) {
        m_pUi->actionMore_Deals->setVisible(false);
        return;
    }
    if (!m_pMainWindowBase || m_pUrlLable)
        return;
    m_pUrlLable = new QLabel(m_pMainWindowBase);
    m_pUrlLable->setObjectName("frmUrlLable");
    m_pUrlLable->setOpenExternalLinks(false);
    connect(m_pUrlLable, &QLabel::linkActivated, this, [](const QString& link) { uxExternalLink::open(link); });
    retranslateMenuUi();
    m_pMainWindowBase->setUserMenuWidget(m_pUrlLable);
}

void MainWindow::retranslateMenuUi()
{
    if (m_pUrlLable) {
        m_pUrlLable->setText(QString("<a href=\"%1\" style=\"color:#9cff01\">%2</a>")
                                 .arg(moreDealsUrl().toHtmlEscaped(), tr("More Deals")));
    }
}

void MainWindow::onActionMore_DealsTrig()
{
    uxExternalLink::open(moreDealsUrl());
}

int MainWindow::getVideoModelRowCount() const
{
    return 0;
}

void MainWindow::saveProfileOptions() {}

void MainWindow::savePreviewSettings() {}

void MainWindow::onDiscMoveComplete(unsigned int) {}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(this);
        retranslateMenuUi();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (getVideoModelRowCount() > 0) {
        const int answer = uxMessageBox::question(this, uxProductInfo::instance()->productName(),
                                                  tr("Are you sure to quit?"),
                                                  QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
        if (answer != QDialogButtonBox::Yes) {
            event->ignore();
            return;
        }
        event->accept();
    }
    saveProfileOptions();
    savePreviewSettings();
}
