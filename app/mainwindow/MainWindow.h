#pragma once

#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>

namespace Ui {
class MainWindow;
}
class FfFileInputFilter;
class FfProfileModel;
class MainWindowBase;
class QLabel;

// The content of the application's window: menus, tool bar, profile
// picker, preview column, media list and the Convert button. The pieces
// that belong to the profiles, media list and preview stand as plain
// widgets with their object names until those are wired in.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void setMainWindowBase(MainWindowBase* base);
    MainWindowBase* mainWindowBase() const { return m_pMainWindowBase; }

    // Adds the promotional link beside the menus, or hides its entry when the
    // product has none.
    void addUrlLableWidget();

    int getVideoModelRowCount() const;
    // The profile every newly added entry gets.
    QModelIndex currentProfileIndex() const;
    void updateUIControls();
    void saveProfileOptions();
    void savePreviewSettings();
    // The profile and preview choices that every way out keeps.
    void saveQuitState();
    void onDiscMoveComplete(unsigned int volume);

    // Asks before quitting while the list holds entries; on yes, or with an
    // empty list, saves the profile and preview choices. True when closing.
    bool confirmQuitAndSave(QWidget* parent, const QString& question);

    Ui::MainWindow* ui() const { return m_pUi; }
    FfProfileModel* profileModel() const { return m_pProfileModel; }
    FfFileInputFilter* fileInputFilter() const { return m_pFileInputFilter; }

    struct ProductKind
    {
        bool corvane = false; // the advanced editors
        bool audioOnly = false;
        bool noEdit = false;
        int inputKinds = 0; // of file, DVD and Blu-ray input, how many are on
    };
    // Whether a tool bar button is hidden for this kind of product.
    static bool isToolButtonHidden(const QString& name, const ProductKind& kind);

signals:
    void fileDropped(const QStringList& lstFiles);

public slots:
    void onBtnProfileSettingClicked();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onActionMore_DealsTrig();
    void retranslateMenuUi();
    void hideToolButtons();
    void loadProfiles();

    Ui::MainWindow* m_pUi;
    MainWindowBase* m_pMainWindowBase = nullptr;
    FfProfileModel* m_pProfileModel;
    FfFileInputFilter* m_pFileInputFilter;
    // Sits in the frame's title bar, which may go before this window.
    QPointer<QLabel> m_pUrlLable;
};
