#pragma once

#include "uxMainWindowBase.h"

namespace Ui {
class MainWindowBase;
}
class MainWindow;
class VolumeWatcher;

// The application's one top-level window: the skinned frame around the
// MainWindow content. It asks before quitting while the list holds entries
// and passes removed volumes on to the content.
class MainWindowBase : public uxMainWindowBase
{
    Q_OBJECT
public:
    explicit MainWindowBase(QWidget* parent = nullptr);
    ~MainWindowBase() override;

    void addUrlLableWidget();
    // Saves what closing the window saves, without asking: the program is
    // being told to end (logout, kill).
    void saveBeforeQuit();
    QWidget* UserWindow() const;
    void onVolumeUnmounted(unsigned int volume);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool derivedProcGenerateWindowTitle(QString& title) override;
    bool derivedProcShowAboutDialog() override;

private:
    Ui::MainWindowBase* m_pUi;
    MainWindow* m_pMainWindow = nullptr;
    VolumeWatcher* m_pVolumeWatcher = nullptr;
};
