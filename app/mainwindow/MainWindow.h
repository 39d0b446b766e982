#pragma once

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QVector>

namespace Ui {
class MainWindow;
}
class FfFileInputFilter;
class FfProfileItem;
class FfProfileModel;
class FfVideoForm;
class FfVideoModelItem;
class GetPopUrl;
class MainWindowBase;
class QAction;
class QMenu;
class frmUrlLable;

// The content of the application's window: menus, tool bar, profile
// picker, preview column, media list and the Convert button.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QColor profileFlagColor READ profileFlagColor WRITE setProfileFlagColor)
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
    void loadPreviewSettings();
    // The profile and preview choices that every way out keeps.
    void saveQuitState();

    // Asks before quitting while the list holds entries; on yes, or with an
    // empty list, saves the profile and preview choices. True when closing.
    bool confirmQuitAndSave(QWidget* parent, const QString& question);

    // True when the run may go on: enough room for the run list's outputs in
    // the folder, or the user said to go on anyway.
    bool outputDiskSpace(const QString& folder, const QList<QModelIndex>& items);

    QColor profileFlagColor() const;
    void setProfileFlagColor(const QColor& color);

    Ui::MainWindow* ui() const { return m_pUi; }
    FfVideoForm* videoForm() const;
    FfProfileModel* profileModel() const { return m_pProfileModel; }
    FfFileInputFilter* fileInputFilter() const { return m_pFileInputFilter; }
    FfVideoModelItem* currentItem() const { return m_pCurrentItem; }
    bool isConverting() const { return m_bConverting; }

    static bool checkProfileUsable(void* self, FfProfileItem* profile);
    bool checkProfileUsableImpl(FfProfileItem* profile);

signals:
    void fileDropped(const QStringList& lstFiles);
    void stateConvertChanged(bool converting);

public slots:
    void onCurrentItemChanged(FfVideoModelItem* pItem, bool bDataChanged);
    void onCurrentItemProfileChanged(FfVideoModelItem* pItem);
    void onProfileItemChanged(const QModelIndex& idxProfile);
    void curProfileDelete(QModelIndex idxItem);
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onStateConvertChanged(bool bConverting);
    void onPrepareConvertStart();
    void onDiscMoveComplete(unsigned int volume);
    void postConvertRemoveDiscItems();
    void onBtnProfileSettingClicked();
    void onBtnProfileApplyToAllClicked();
    void onBtnDestinationBrowseClicked();
    void onBtnDestinationFolderOpenClicked();
    void onActionOptionsClicked();
    void onMenuFileAboutToShow();
    void onMenuEditAboutToShow();
    void onMenuToolsAboutToShow();
    void onContextMenuAboutToShow();
    void onFfVideoViewContextMenu(const QPoint& pos);
    void onLoadBDMenuAboutToShow();
    void onLoadDVDMenuAboutToShow();
    void onActLoadBDDisc();
    void onActLoadDVDDisc();

public:
    // Builds the list's context menu unless one exists.
    void createFfVideoViewContextMenu();
    QMenu* contextMenu() const { return m_pContextMenu; }
    QMenu* loadBDMenu() const { return m_pMenuLoadBD; }
    QMenu* loadDVDMenu() const { return m_pMenuLoadDVD; }
    // Puts one entry per drive (or a disabled "none" entry) into the Blu-ray
    // or DVD submenu in place of the previous ones.
    void fillDriveMenu(bool blueRay, const QStringList& drives);
    // Shows the settings that the preferences may have changed.
    void onPreferencesAccepted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onActionMore_DealsTrig();
    void retranslateMenuUi();
    void makeRoomForProfileName();
    void setUpInputMenus(bool bd, bool dvd, bool video);
    void hideProductControls();
    void loadProfiles();
    void connectControls();
    void showProfileInBox(const QModelIndex& index);
    void runConversion(const QString& folder, const QList<QModelIndex>& items, double total);
    bool mergeTickedEntries(FfVideoModelItem*& merged);
    bool tickedDiscsReadable();
    using Ticks = QVector<QPair<QPointer<FfVideoModelItem>, Qt::CheckState>>;
    void undoMerge(FfVideoModelItem* merged, const Ticks& ticks);
    void onChkMergeToggled(bool checked);
    QString senderDrive() const;

    Ui::MainWindow* m_pUi;
    MainWindowBase* m_pMainWindowBase = nullptr;
    // Sits in the frame's title bar, which may go before this window.
    QPointer<frmUrlLable> m_pUrlLable;
    FfVideoModelItem* m_pCurrentItem = nullptr;
    bool m_bInitialized = false;
    FfProfileModel* m_pProfileModel = nullptr;
    FfFileInputFilter* m_pFileInputFilter = nullptr;
    bool m_bCorvaneProduct = false;
    bool m_bProfileBoxSignalsEnabled = true;
    bool m_bApplyBoxProfileToItem = true;
    bool m_bConverting = false;
    QVector<unsigned int> m_vecPendingDiscRemovals;
    QMenu* m_pMenuLoadDVD = nullptr;
    QMenu* m_pMenuLoadBD = nullptr;
    QList<QAction*> m_lstBDDriveActions;
    QList<QAction*> m_lstDVDDriveActions;
    QMenu* m_pContextMenu = nullptr;
    // What the last run's "Merge into one file" made and the ticks before
    // it: unticking the box puts the list back as it was.
    QPointer<FfVideoModelItem> m_lastMerged;
    Ticks m_ticksBeforeMerge;

    // Promotional link
public:
    GetPopUrl* popUrl() const { return m_pPopUrl; }
public slots:
    // Opens the promotional page once the window is built.
    void onReplyFinished();

private:
    void startPopUrlRequest();
    GetPopUrl* m_pPopUrl = nullptr;
};
