/*
 * Declares the form that stands between the list's view, its model, the preview player and the
 * main window. View and model signals arrive at its slots, which update the current item, tell the
 * player and emit the form's own signals for the rest of the window. Commands run the other way: a
 * slot or a call reads the selection and has the model do the work. The form holds player, window,
 * file filter and current item as plain pointers and deletes none of them. A player should be set
 * before entries are selected, because the selection handler returns early without one.
 */
#pragma once

#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class FfVideoForm;
}
class EditorFactory;
namespace EditRules {
// Enough for a return type; code that calls allowedEdits() must include EditRules.h.
struct Allowed;
}
class FfFileInputFilter;
class FfVideoModel;
class FfVideoModelItem;
class FfVideoPlayer;
class FfVideoView;
class MainWindow;

// The middle of the main window: the getting-started page while the list is
// empty, the list view once it has an entry. Owns the list model and turns
// the user's commands into calls on it.
class FfVideoForm : public QFrame
{
    Q_OBJECT
public:
    // The values are indexes into stackedContent, so they must match the order of its pages in the
    // .ui file.
    enum Page
    {
        PageGettingStarted = 0,
        PageList = 1
    };

    explicit FfVideoForm(QWidget* parent = nullptr);
    // Defined in the .cpp because unique_ptr needs the complete EditorFactory to delete it, and
    // here the class is only declared.
    ~FfVideoForm() override;

    Ui::FfVideoForm* ui() const { return m_pUi; }
    FfVideoView* ffVideoView() const;
    int currentPage() const;

    void setMainWindow(MainWindow* window);
    MainWindow* mainWindow() const { return m_pMainWindow; }
    // The form does not own the player, which must outlive its use here or be replaced by null.
    void setFfVideoPlayer(FfVideoPlayer* player) { m_pFfVideoPlayer = player; }
    FfVideoPlayer* ffVideoPlayer() const { return m_pFfVideoPlayer; }
    FfVideoModel* ffVideoModel() const { return m_pFfVideoModel; }
    void setFileFilter(FfFileInputFilter* filter) { m_pFileFilter = filter; }
    FfFileInputFilter* fileFilter() const { return m_pFileFilter; }
    // Follows the last selection change and is null after a model reset. It points at the model's
    // item, so don't keep it across a removal.
    FfVideoModelItem* currentModelItem() const { return m_pCurrentItem; }
    // Tests put scripted editors in place of the real ones.
    void setEditorFactory(std::unique_ptr<EditorFactory> factory);
    EditorFactory* editorFactory() const { return m_pEditorFactory.get(); }

    // The view's own current index. It can differ from currentModelItem(), which follows the
    // selection and counts only a single selected row.
    QModelIndex currentItem() const;
    int selectionCount();
    int totalItemCount();
    // True only while moveCurrent() runs; lets a listener tell a selection change caused by a move
    // from one made by the user.
    bool isMovingItems() { return m_bMovingItems; }
    bool stopPreview();
    void updateUIButtonsState();

    void expandItem(const QModelIndex& index);
    void expandItem(FfVideoModelItem* item);
    void expandDVDItem();
    void expandBDItem();
    // Used with restoreExpandItem() around a change that makes the view forget which rows were
    // open.
    bool saveExpandItem(const QModelIndex& index, QList<FfVideoModelItem*>& list);
    void restoreExpandItem(const QList<FfVideoModelItem*>& list);
    void selectLastRow();
    void selectDVDDefaultRow();
    void selectBDDefaultRow();
    void changeItemAudioTrack(FfVideoModelItem* item, int track);
    void changeItemSubtitle(FfVideoModelItem* item, int track);
    void adjustColumnsToFitContent() {}

    // These predicates keep no answer: they look at the model, the selection, m_pCurrentItem or
    // the given item at the moment of the call. That is why updateUIButtonsState() has to follow a
    // change of those.
    bool isRenameCanPerformed();
    bool isPropertyCanPerformed();
    bool isCheckAllCanPerformed();
    bool isUncheckAllCanPerformed();
    bool isItemFirstItem(FfVideoModelItem* item) const;
    bool isItemLastItem(FfVideoModelItem* item) const;
    bool isClearAllCanPerformed();
    bool isRemoveCanPerformed();
    bool isMergeCanPerformed();
    bool isAudioCanPerformed();
    bool is3DCanPerformed();
    bool isVideoCanPerformed();
    bool isEditCanPerformed();
    bool isWatermarkCanPerformed();
    bool isTrimCanPerformed();
    bool isCropCanPerformed();
    bool isEffectCanPerformed();
    void applyProfile2All(const QModelIndex& profileIndex, FfVideoModelItem* item);

    // The editors on the current entry: the advanced one returns the page it
    // showed last, the basic one its dialog result.
    int procVideoEditEx(int page);
    int procVideoEdit(int tab);

    bool canPerformConvert();
    bool isAllItemsConvertable();
    bool isAllPlugInsCheckOK();
    bool createConvertItemList(QList<QModelIndex>& items, double& total, const QString& folder);
    // Fills items and total through the model; go on with the conversion only when it returns
    // true.
    bool prepareConvert(const QString& folder, QList<QModelIndex>& items, double& total);
    void removeDiscItem(unsigned int volume);
    bool loadBDImpl(QString path, int mode);
    bool loadDVDImpl(QString path);

    void addVideoFile(const QList<QModelIndex>& profiles, bool outputNameWithProfileName, bool extra);
    QString getFileName(QString path);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The selection handler and the reset both pass false for bDataChanged; after a reset pItem is
    // null.
    void currentItemChanged(FfVideoModelItem* pItem, bool bDataChanged);
    // Comes from onModeldataChanged() when the change covers the current item's profile column,
    // and before the preview reloads.
    void currentItemProfileChanged(FfVideoModelItem* pItem);
    void contextMenu(const QPoint& pos);
    void cmdActPreferences();

public slots:
    void onActEffect();
    void onActTrim();
    void onActCrop();
    void onActWatermark();
    void onAct3D();
    void onActAudio();
    void onActEdit();
    void onCUDAFlagChanged(bool bChecked);
    void onATIFlagChanged(bool bChecked);
    void onViewListMode();
    void onViewReportMode();
    void onActAddVideo();
    void onActAddFolder();
    void onBtnLoadDVD();
    void onActLoadDVDDisc();
    void onActLoadDVDFolder();
    void onActLoadDVDIfos();
    void onBtnLoadBD();
    void onActLoadBDDisc();
    void onActLoadBDFolder();
    void onBtnLoadDisc();
    // Virtual so that a test can see the Delete key reach it.
    virtual void onActRemove();
    void onActRemoveAll();
    void onActMerge();
    void onActRename();
    void onActAddOutput();
    void onActMoveTop();
    void onActMoveUp();
    void onActMoveDown();
    void onActMoveBottom();
    void onActCheckAll();
    void onActUncheckAll();
    void onActProperty();
    void onBtnBDPlaylistModeClicked();
    void onBtnBDFileModeClicked();
    void onFfVideoViewSelectedItemsChanged(const QModelIndexList& lstIndexes);
    void onFfVideoViewFileDropped(const QStringList& lstFiles);
    void onFfVideoViewContextMenu(const QPoint& pos);
    void onModeldataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onModelEditDataChanged(const QModelIndex& index);
    void onModelRowsInserted(const QModelIndex& parent, int start, int end);
    void onModelRowsRemoved(const QModelIndex& parent, int start, int end);
    void onModelReset();
    void onFilesAppended();
    void onAccelLoadFilesWithProfiles();
    void onCheckMissingFiles();
    void onAccelLoadFilesWithH264Profiles();
    void onAccelLoadFilesWithMediaInfoOut();
    bool isDVDDiscLoaded(QString strdvd);
    bool isBDDiscLoaded(QString strbd);
    void onViewTriggerCurItemPlay();
    void onViewTriggerCurItemPause();
    void onViewTriggerCurItemStop();
    void onViewTriggerCurItemProfileSetting();
    void onViewTriggerCurItemDelete();
    void onViewTriggerCurItemMoveUp();
    void onViewTriggerCurItemMoveDown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showPageForRowCount();
    // Needs a player and a current item; both callers test for them first.
    void reloadPreview();
    QModelIndex currentProfileIndex() const;
    void procTrimEdit();
    EditRules::Allowed allowedEdits();
    // step is one of the model's move methods; it returns the new row, or -1 when nothing moved.
    void moveCurrent(int (FfVideoModel::*step)(const QModelIndex&));
    QWidget* editorReference();

    Ui::FfVideoForm* m_pUi;
    FfVideoPlayer* m_pFfVideoPlayer = nullptr;
    // Still null while the constructor sets the view mode, hence the null tests in the methods
    // that use it.
    FfVideoModel* m_pFfVideoModel = nullptr;
    // A bare pointer into the model's tree, so whatever deletes the item must lead to a selection
    // change or a reset that replaces it.
    FfVideoModelItem* m_pCurrentItem = nullptr;
    FfFileInputFilter* m_pFileFilter = nullptr;
    // Read once in the constructor, whereas allowedEdits() reads the product parameters afresh at
    // each call.
    bool m_bCorvaneProduct = true;
    MainWindow* m_pMainWindow = nullptr;
    unsigned int m_nDVDDiscDeviceID = 0;
    unsigned int m_nBDDiscDeviceID = 0;
    // While set, the controls are not refreshed and the player keeps its item.
    bool m_bMovingItems = false;
    int m_nLastEditPage = 1;
    std::unique_ptr<EditorFactory> m_pEditorFactory;

    // Properties and diagnostics
    bool scanSubDirFolder(QStringList& list, const QString& folder);
    QStringList outputFileNamesToConvert() const;
    void switchAddedOutputsToH264(int firstRow);

    // Discs
public:
    QString getProperBDPath(const QString& path);
    QString getProperDVDPath(const QString& path);
    bool getBDDiscDriver(QString& path);
    bool getDVDDiscDriver(QString& path);
    unsigned int dvdDiscDeviceID() const { return m_nDVDDiscDeviceID; }
    unsigned int bdDiscDeviceID() const { return m_nBDDiscDeviceID; }

private:
    // The DVD loading mode and whether the model may ask for it.
    int prepareDVDLoad(bool& askMode);
    // Stops the preview, runs append with the mode settings and, when it
    // loaded, shows the DVD and notes the volume of source (only when that
    // is an optical disc, with opticalOnly).
    bool loadDVDWith(const std::function<bool(bool, int)>& append, const QString& source, bool opticalOnly);
    void runDiscAction(int action);
};
