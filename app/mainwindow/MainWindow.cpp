#include "MainWindow.h"

#include "FfFileInputFilter.h"
#include "FfProfileBox.h"
#include "FfProfileModel.h"
#include "MainWindowBase.h"
#include "ui_MainWindow.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QToolButton>

namespace {

const char kMoreDealsUrl[] = "MoreDealsUrl";

QString moreDealsUrl()
{
    return uxProductInfo::instance()->extendParam(kMoreDealsUrl);
}

int productNumber(const char* name)
{
    return uxProductInfo::instance()->extendParam(name, QString()).toInt();
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_pUi(new Ui::MainWindow), m_pProfileModel(new FfProfileModel(this)),
      m_pFileInputFilter(new FfFileInputFilter(this))
{
    m_pUi->setupUi(this);
    hideToolButtons();
    loadProfiles();
    connect(m_pUi->actionMore_Deals, &QAction::triggered, this, &MainWindow::onActionMore_DealsTrig);
}

QModelIndex MainWindow::currentProfileIndex() const
{
    return m_pUi->cmbProfile->currentItemIndex();
}

void MainWindow::updateUIControls()
{
}

void MainWindow::onBtnProfileSettingClicked()
{
}

MainWindow::~MainWindow()
{
    delete m_pUrlLable;
    delete m_pUi;
}

bool MainWindow::isToolButtonHidden(const QString& name, const ProductKind& k)
{
    if (name == "btnPreferences" || name == "btnCUDAFlag" || name == "btnATIFlag")
        return true;
    if (k.noEdit && name != "btnLoadDisc" && name != "btnAddVideo")
        return name.startsWith("btn") && name != "btnConvert";
    if (name == "btnTrim")
        return !k.corvane;
    if (name == "btn3DEdit")
        return !k.corvane || k.audioOnly;
    if (name == "btnEdit")
        return (!k.corvane && k.inputKinds <= 1) || (k.corvane && k.audioOnly);
    if (name == "btnAudioEdit")
        return !k.corvane || !k.audioOnly;
    if (name == "btnEffect" || name == "btnTrim2")
        return k.corvane || k.inputKinds >= 2;
    if (name == "btnCrop")
        return k.corvane || k.inputKinds >= 2 || k.audioOnly;
    return false;
}

void MainWindow::hideToolButtons()
{
    uxProductInfo* product = uxProductInfo::instance();
    auto on = [product](const char* parameter) { return product->extendParam(parameter).toInt() == 1; };
    ProductKind kind;
    kind.corvane = on("corvaneProduct");
    kind.audioOnly = on("isOnlyAudioOutput");
    kind.noEdit = on("notEnableEdit");
    kind.inputKinds = int(on("enableVideoInput")) + int(on("enableDVDInput")) + int(on("enableBDInput"));
    for (QToolButton* button : m_pUi->frmMainToolBar->findChildren<QToolButton*>()) {
        if (isToolButtonHidden(button->objectName(), kind))
            button->hide();
    }
}

void MainWindow::loadProfiles()
{
    uxSrcMgr* resources = uxSrcMgr::instance();
    const QString database = resources->profileFilePath();
    m_pProfileModel->loadProfileFromDB(database, productNumber("profile_set_id"),
                                       resources->profileIconsPath(), resources->profileUserGroupFilePath(),
                                       resources->profileRecentUsedGroupFilePath());
    m_pFileInputFilter->loadFileInputFilterFromDB(database, productNumber("input_set_id"));
    const QModelIndex defaultIndex = m_pProfileModel->indexByGroupIDAndProfileID(
        productNumber("profile_group_id"), productNumber("profile_item_id"));
    m_pProfileModel->setDefaultIndex(defaultIndex);
    m_pProfileModel->setCUDAShow(productNumber("showCUDAControls") == 1);
    m_pProfileModel->setATIShow(productNumber("showATIControls") == 1);
    m_pUi->cmbProfile->setProfileModel(m_pProfileModel, defaultIndex);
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
    connect(m_pUrlLable, &QLabel::linkActivated, this,
            [](const QString& link) { uxUrlOpener::openWebUrl(link); });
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
    uxUrlOpener::openWebUrl(moreDealsUrl());
}

int MainWindow::getVideoModelRowCount() const
{
    return 0;
}

void MainWindow::saveProfileOptions()
{
    uxSrcMgr* resources = uxSrcMgr::instance();
    QString error;
    if (!m_pProfileModel->saveUserProfiles(resources->profileUserGroupFilePath(), &error))
        qWarning().noquote() << error;
    if (!m_pProfileModel->saveRecentUsedProfiles(resources->profileRecentUsedGroupFilePath(), &error))
        qWarning().noquote() << error;
}

void MainWindow::savePreviewSettings()
{
}

void MainWindow::saveQuitState()
{
    saveProfileOptions();
    savePreviewSettings();
}

void MainWindow::onDiscMoveComplete(unsigned int)
{
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(this);
        retranslateMenuUi();
    }
    QMainWindow::changeEvent(event);
}

bool MainWindow::confirmQuitAndSave(QWidget* parent, const QString& question)
{
    if (getVideoModelRowCount() > 0) {
        const int answer = uxMessageBox::question(parent, uxProductInfo::instance()->productName(), question,
                                                  QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
        if (answer != QDialogButtonBox::Yes)
            return false;
    }
    saveQuitState();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (confirmQuitAndSave(this, tr("Are you sure to quit?")))
        event->accept();
    else
        event->ignore();
}
