#pragma once

#include "EditRules.h"
#include "OutputNameIndex.h"
#include "ff_records.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QStringList>

class FfAddDVDProcessingDlg;
class FfAddFileProcessingDlg;
class FfBDItem;
class FfCUEItem;
class FfDVDItem;
class FfFileInputFilter;
class FfLoadFilesThread;
class FfMediaInputItem;
class FfVideoItem;
class FfProfileItem;
class FfProfileModel;
class FfVideoModelItem;
class FfVideoModelItemContainer;
class FfVideoView;
class QFFDVDInfoWrapper;
struct CIInput;
struct FfWatermarkHelper;
class QWidget;

// The conversion list: a tree of items under one root that is never shown.
// The model keeps no cell values; it maps a column to its key and asks the
// item behind an index for that key.
class FfVideoModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit FfVideoModel(QObject* parent = nullptr);
    ~FfVideoModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    FfVideoModelItemContainer* rootItem() const { return m_root; }

    void setShownColumns(const char** keys);
    const char* columnKey(int column) const;
    int keyColumn(const char* key) const;
    QString headerName(int column) const;

    FfVideoModelItem* itemByModelIndex(const QModelIndex& index) const;
    QModelIndex itemIndex(const FfVideoModelItem* item, int column) const;
    bool isItemValid(const FfVideoModelItem* item) const;
    bool isIndexValid(const QModelIndex& index) const;
    bool isItemVirtualRootItem(const QModelIndex& index) const;
    bool isItemFirstLevelItem(const QModelIndex& index) const;
    bool isItemSecondLevelItem(const QModelIndex& index) const;
    bool isItemFirstChild(const QModelIndex& index) const;
    bool isItemLastChild(const QModelIndex& index) const;
    bool isAncestorItem(const FfVideoModelItem* ancestor, const FfVideoModelItem* item) const;
    bool isDescendantItem(const FfVideoModelItem* ancestor, const FfVideoModelItem* item) const;
    FfVideoModelItem* getDVDItem() const;
    FfVideoModelItem* getBDItem() const;
    bool hasDVDItem() const;
    bool hasBDItem() const;

    FfProfileModel* profileModel() const { return m_profileModel; }
    void setProfileModel(FfProfileModel* model);
    FfFileInputFilter* fileInputFilter() const { return m_fileInputFilter; }
    void setFileInputFilter(FfFileInputFilter* filter) { m_fileInputFilter = filter; }
    FfVideoView* view() const { return m_view; }
    void setFfVideoView(FfVideoView* view) { m_view = view; }
    bool outputNameWithProfileName() const { return m_outputNameWithProfileName; }
    void setOutputNameWithProfileName(bool on) { m_outputNameWithProfileName = on; }

    // The catalogue's profile behind an index and its cell value; virtual so
    // that a list can be driven by a catalogue of another kind.
    virtual FfProfileItem* profileByModelIndex(const QModelIndex& index) const;
    virtual QVariant profileData(const QModelIndex& index, int role) const;
    bool isDisableAudioCanPerformed(const QModelIndex& profileIndex) const;

    void checkAll();
    void uncheckAll();
    bool isVirtualRootChecked() const;
    bool isVirtualRootUnchecked() const;
    bool isAllFirstLevelItemStatus(Qt::CheckState state) const;
    void checkIndex(const QModelIndex& index);
    void uncheckIndex(const QModelIndex& index);

    bool notifyModelIndexChanged(const QModelIndex& index);
    bool notifyIndexEditDataChanged(const QModelIndex& index);

    // Adds top-level rows at the end; they stop counting as incoming.
    bool appendItems(const QList<FfVideoModelItem*>& items);
    // Entries built for the list but not in it yet: their output names are
    // reserved, so that one add never gives two outputs the same name.
    void addIncomingItem(FfVideoModelItem* item);
    void removeIncomingItem(FfVideoModelItem* item);
    // What the items tell so that the names in use stay known: children went
    // in or out of a container, an output's name or what counts below an
    // item changed, an item is being destroyed.
    void noteChildrenChanged(FfVideoModelItem* container, const QList<FfVideoModelItem*>& children,
                             bool added);
    void noteOutputsChanged(FfVideoModelItem* item);
    void forgetItem(FfVideoModelItem* item);

    QString buildUsableOutputBaseName(FfVideoModelItem* item, const QString& base, const QString& extension);
    QString buildUsableMergeItemName() const;
    QString buildUsableTrimItemName(const QString& base, QString& usedBase) const;

    int moveTop(const QModelIndex& index);
    int moveUp(const QModelIndex& index);
    int moveDown(const QModelIndex& index);
    int moveBottom(const QModelIndex& index);

    // The answer to the overwrite question kept for the rest of a run.
    bool useGlobalOutputConflictMethod(bool& overwrite) const;
    void setGlobalOutputConflictMethod(bool inForce, bool overwrite);
    // What the user was told of each output's name as the run was prepared,
    // by the output record's file text: the engine holds the name to it when
    // the output's turn comes. Null for a name nobody judged.
    void setOutputAnswer(const COOutput* output, const COOutputAnswer& answer);
    const COOutputAnswer* outputAnswer(const COOutput* output) const;
    // Whether path names the same file as the source of an entry.
    bool isAddedItemByItemPath(const QString& path) const;

    // Adding sources: the call returns at once; counting and loading run
    // under a modal progress dialog, and the new entries go in together.
    bool appendFilesWithProfiles(const QStringList& paths, bool audioRequired,
                                 const QList<QModelIndex>& profiles, bool outputNameWithProfileName,
                                 bool extra, QWidget* parent, bool withTitle);
    bool appendFiles(const QStringList& paths, bool audioRequired, const QModelIndex& profile,
                     QWidget* parent);
    bool appendFile(const QString& path, bool audioRequired, const QModelIndex& profile, QWidget* parent);
    bool loadFolder(const QString& folder, bool audioRequired, const QModelIndex& profile, QWidget* parent);
    int addSucceededCount() const { return m_addSucceeded; }
    int addFailedCount() const { return m_addFailed; }
    QStringList addFailedPaths() const { return m_addFailedPaths; }
    QStringList addFailedReasons() const { return m_addFailedReasons; }
    FfAddFileProcessingDlg* addProgressDialog() const { return m_addProgressDlg; }
    // Whether an add was asked for and has not ended yet; addFinished() tells
    // its end, however it ended (loaded, failed, cancelled or refused).
    bool isAddPending() const { return m_addRequests > 0; }

    // Checks before a run and the run list: the entries to convert, each
    // prepared for the output folder, with the seconds they convert.
    bool canPerformConvert() const;
    bool isAllItemsConvertable(QWidget* parent);
    bool isAllPlugInsCheckOK(QWidget* parent);
    bool createConvertItemList(QList<QModelIndex>& list, double& total, QWidget* parent,
                               const QString& outputFolder);

    // Entries built from several others, and settings given to every entry.
    // Merge candidates are entries with an input record, merged entries and
    // clips: an output row or a disc node has nothing to join.
    static bool isMergeCandidate(FfVideoModelItem* item);
    bool appendMergedItem(const QList<QModelIndex>& indexes);
    bool appendTrimItem(FfVideoModelItem* item);
    // The new clip takes the old one's row; the old clip is deleted.
    bool editTrimItem(FfVideoModelItem* oldItem, FfVideoModelItem* newItem);
    void applyProfile2All(const QModelIndex& profileIndex, FfVideoModelItem* source, QWidget* parent);
    void applyEffect2All(const CIInput* input, bool withVolume);
    void applyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark);
    bool addItemOutput(const QModelIndex& index);
    bool getProfileRelatedInputOutput(FfVideoModelItem* item, CIInput*& input, COOutput*& output);
    virtual QModelIndex defaultProfileIndex() const;
    // Whether two catalogue indexes name the same profile.
    virtual bool isSameProfile(const QModelIndex& a, const QModelIndex& b) const;

    // Taking entries out; focus receives the item that should get the focus.
    bool removeIndexes(const QList<QModelIndex>& indexes, FfVideoModelItem*& focus);
    bool removeIndex(const QModelIndex& index, FfVideoModelItem*& focus);
    bool removeAll();
    bool removeDVDItem(FfVideoModelItem*& focus);
    bool removeBDItem(FfVideoModelItem*& focus);

    // What an entry or a selection allows.
    bool isMoveCanPerformed(const QModelIndex& index) const;
    bool isTrimCanPerformed(const QModelIndex& index) const;
    bool isRemoveCanPerformed(const QList<QModelIndex>& indexes) const;
    bool isMergeCanPerformed(const QList<QModelIndex>& indexes) const;
    bool isVideoEditCanPerformed(FfVideoModelItem* item) const;
    bool isAudioEditCanPerformed(FfVideoModelItem* item) const;
    bool is3DEditCanPerformed(FfVideoModelItem* item) const;
    // What the edit commands need to know of the current entry; item may be
    // null, and selectedRows is the number of rows the view has selected.
    EditRules::Facts editFacts(FfVideoModelItem* item, int selectedRows) const;
    // Whether the Type column marks the entry, and how.
    bool isOutputItem(const QModelIndex& index, bool& hasVideo, bool& is3D) const;

    QImage imgThumbVideoImage() const;
    QImage imgThumbAudioImage() const;
    QImage imgThumbMergeImage() const;
    QImage imgThumbTrimImage() const;
    QImage imgThumbTrimMergeImage() const;
    QImage imgThumbDVDImage() const;
    QImage imgThumbBDImage() const;
    QImage imgThumbCueImage() const;
    QImage imgThumbChapterImage() const;
    QImage imgThumbVideoImageSmall() const;
    QImage imgThumbAudioImageSmall() const;
    QImage imgThumbMergeImageSmall() const;
    QImage imgThumbTrimImageSmall() const;
    QImage imgThumbTrimMergeImageSmall() const;
    QImage imgThumbDVDImageSmall() const;
    QImage imgThumbBDImageSmall() const;
    QImage imgThumbCueImageSmall() const;
    QImage imgThumbChapterImageSmall() const;

    // Row notices for the items' containers.
    void beginInsertItemRows(FfVideoModelItem* parent, int first, int last);
    void endInsertItemRows();
    void beginRemoveItemRows(FfVideoModelItem* parent, int first, int last);
    void endRemoveItemRows();

    // Discs. The list holds one DVD and one Blu-ray disc at most; of the
    // Blu-ray disc the entry of the load mode not shown is kept off the
    // list, so that switching back needs no second reading. The loads are
    // true only when the disc's entry reached the list.
    bool appendDVD(const QString& root, bool audioRequired, const QModelIndex& profile, QWidget* parent,
                   bool askMode, int mode);
    bool appendDVDFolder(const QString& root, bool audioRequired, const QModelIndex& profile, QWidget* parent,
                         bool askMode, int mode);
    bool appendDVDIfos(const QStringList& ifoFiles, bool audioRequired, const QModelIndex& profile,
                       QWidget* parent, bool askMode, int mode);
    bool appendBD(const QString& path, bool audioRequired, const QModelIndex& profile, QWidget* parent,
                  int mode, bool replace);
    bool changeLoadBDMode(int mode);
    bool clearBDModel(FfVideoModelItem*& focus);
    int bdLoadMode() const { return m_bdMode; }
    QString bdPath() const { return m_bdPath; }
    FfBDItem* bdItemOfMode(int mode) const;
    QFFDVDInfoWrapper* dvdBridge() const { return m_dvdBridge; }
    int dvdLoadingMode() const { return m_dvdLoadingMode; }
    FfAddDVDProcessingDlg* discProgressDialog() const { return m_discProgressDlg; }

signals:
    void filesAppended();
    void addFinished();
    void editDataChanged(QModelIndex index);
    // The root's check state changed (the header check box follows it). The
    // root has no index, and a change notice with invalid indexes breaks the
    // model contract for proxies and testers.
    void virtualRootCheckStateChanged();

public slots:
    void appendFilesImpl();
    void onLoadSingleFileStarted(const QString& path);
    void onGotSingleFileInfo(const QString& path, bool success, const QString& error, FfVideoItem* item);
    void onLoadedCUEFile(FfCUEItem* item, const QString& path);
    void onLoadFileThreadFinished();
    void onUserCancelAddFileProcess();

    void itemProfileDelete(const QModelIndex& index);
    void itemDataChanged(FfVideoModelItem* item, const char* key);
    void itemDataChanged(FfVideoModelItem* item, int column);
    void itemChanged(FfVideoModelItem* item);
    void onLoadDVDFinished(FfDVDItem* item, const QString& path);
    void onLoadBDFinished(int mode, FfBDItem* item, const QString& path);

private:
    using ItemVisitor = bool (*)(FfVideoModelItem* item, void* context);
    // Visits every item below `from` depth-first; stops when visit says so.
    static bool visitTree(const FfVideoModelItem* from, ItemVisitor visit, void* context);
    bool isShownItem(const FfVideoModelItem* item) const;
    bool appendConvertItems(FfVideoModelItem* from, QList<QModelIndex>& list, double& total, QWidget* parent,
                            const QString& outputFolder);
    bool isOutputNameFree(FfVideoModelItem* asker, const QString& fileName);
    FfVideoModelItem* topItemOfType(int type) const;
    // The entries taken from a disc: its own row, merged inputs read from it
    // and clips cut from it. Every question about a loaded disc asks this.
    QList<FfVideoModelItem*> discEntries(int discType, bool (FfMediaInputItem::*isSource)() const) const;
    QImage viewThumb(QImage (FfVideoView::*getter)()) const;
    int move(const QModelIndex& index, int (FfVideoModelItemContainer::*step)(FfVideoModelItem*));
    QList<FfVideoModelItem*> mergeCandidates(const QList<QModelIndex>& indexes) const;
    bool putClipInPlace(FfVideoModelItem* clip, int row);
    int getItemOrder(const FfVideoModelItem* item) const;
    FfVideoModelItem* getNextFocusItem(const QList<FfVideoModelItem*>& removed) const;
    void appendAncestorItem(QList<FfVideoModelItem*>& list, FfVideoModelItem* item) const;
    void combineRemoveItemIfWhole(QList<FfVideoModelItem*>& list) const;
    bool removeSourcesOf(const QList<FfVideoModelItem*>& entries, FfVideoModelItem*& focus);

    FfVideoModelItemContainer* m_root;
    QMap<int, const char*> m_columns;
    FfProfileModel* m_profileModel = nullptr;
    FfFileInputFilter* m_fileInputFilter = nullptr;
    FfVideoView* m_view = nullptr;
    bool m_conflictChoiceInForce = false;
    bool m_conflictChoiceOverwrite = false;
    QHash<QByteArray, COOutputAnswer> m_outputAnswers;
    bool m_outputNameWithProfileName = false;
    // Returns false when the user cancelled the count.
    bool scanSubDirFolder(FfAddFileProcessingDlg* dialog, const QString& folder, bool audioRequired,
                          int& count);
    void updateAddProgress();

    QStringList m_addPaths;
    bool m_addAudioRequired = false;
    QList<QModelIndex> m_addProfiles;
    QPointer<QWidget> m_addDialogParent;
    bool m_addWithTitle = false;
    bool m_addExtra = false;
    int m_addRequests = 0;
    int m_addSucceeded = 0;
    int m_addFailed = 0;
    QStringList m_addFailedPaths;
    QStringList m_addFailedReasons;
    QList<FfVideoModelItem*> m_addPendingItems;
    FfAddFileProcessingDlg* m_addProgressDlg = nullptr;
    FfLoadFilesThread* m_fileLoader = nullptr;
    mutable QMutex m_incomingLock;
    QSet<FfVideoModelItem*> m_incomingItems;
    OutputNameIndex m_outputNames;

    // Discs
    void releaseDVDBridge();
    void forgetBDItem(FfVideoModelItem* item);
    void showSupportBox(QWidget* parent);
    QPointer<QWidget> m_discDialogParent;
    QFFDVDInfoWrapper* m_dvdBridge = nullptr;
    int m_dvdLoadingMode = 1;
    FfAddDVDProcessingDlg* m_discProgressDlg = nullptr;
    // Whether the running disc load's entry reached the list.
    bool m_discEntryAdded = false;
    FfBDItem* m_bdPlaylistItem = nullptr;
    FfBDItem* m_bdFileItem = nullptr;
    int m_bdMode = -1;
    QString m_bdPath;
    QModelIndex m_bdProfileIndex;
};
