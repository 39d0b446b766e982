/*
 * Hosts a single MainWindow inside the frame's client area and forwards to it what reaches the
 * frame: close requests, unmounted volumes and the save before quitting. The constructor's order
 * matters, since the content has to exist before the watcher can report to it and before its menu
 * bar is passed to the base class. Whether a close goes ahead is decided by the content, not here.
 */
#include "MainWindowBase.h"

#include "MainWindow.h"
#include "VolumeWatcher.h"
#include "ui_MainWindowBase.h"
#include "uxFileUtils.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

MainWindowBase::MainWindowBase(QWidget* parent)
    : uxMainWindowBase(parent, Qt::WindowFlags()), m_pUi(new Ui::MainWindowBase)
{
    m_pUi->setupUi(this);

    m_pMainWindow = new MainWindow(nullptr);
    // Setting the parent after construction clears the window flag a QMainWindow starts with, so
    // the content becomes an embedded child instead of a second top-level window.
    m_pMainWindow->setParent(this);
    m_pMainWindow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pMainWindow->setMainWindowBase(this);
    auto* layout = new QVBoxLayout(m_pUi->uxMainWindowClient);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pMainWindow);

    // Ejected discs leave the list; mounts need no notice.
    m_pVolumeWatcher = new VolumeWatcher(uxFileUtils::mountTablePath(), this);
    connect(m_pVolumeWatcher, &VolumeWatcher::volumeUnmounted, this, &MainWindowBase::onVolumeUnmounted);

    appendStandardMenus(m_pMainWindow->menuBar());
    postCreateDerivedMainWindow(true, true, m_pMainWindow->menuBar());
}

MainWindowBase::~MainWindowBase()
{
    // The watcher goes first, so no unmount can be delivered while the rest is torn down. The
    // content is a child widget, which Qt deletes after this body has run.
    delete m_pVolumeWatcher;
    m_pVolumeWatcher = nullptr;
    delete m_pUi;
}

void MainWindowBase::addUrlLableWidget()
{
    m_pMainWindow->addUrlLableWidget();
}

void MainWindowBase::saveBeforeQuit()
{
    m_pMainWindow->saveQuitState();
}

QWidget* MainWindowBase::UserWindow() const
{
    return m_pMainWindow;
}

void MainWindowBase::onVolumeUnmounted(unsigned int volume)
{
    m_pMainWindow->onDiscMoveComplete(volume);
}

void MainWindowBase::closeEvent(QCloseEvent* event)
{
    if (m_pMainWindow->confirmQuitAndSave(this, tr("Are you sure to quit?")))
        event->accept();
    else
        event->ignore();
}

bool MainWindowBase::derivedProcGenerateWindowTitle(QString&)
{
    return false;
}

bool MainWindowBase::derivedProcShowAboutDialog()
{
    return false;
}
