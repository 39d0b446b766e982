/*
 * Declares the node from which the conversion list's tree is built. Child handling, cell values,
 * profiles, inputs, outputs and run state share one interface, so the model and parent items can
 * work with any node without knowing its class. The class is abstract: a subclass must supply
 * data(), setData() and flags(), each asked by column key. The base stores only the link up to the
 * parent; keeping children is left to subclasses that override the child methods.
 */
#pragma once

#include "CI_AudioInfo.h"
#include "CI_Subtitle.h"
#include "ff_records.h"

#include <QImage>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

class FfMediaOutputItem;
class FfVideoModel;
class FfProfileItem;
struct FfCropHelper;
struct FfWatermarkHelper;
class QWidget;

// A node of the conversion list. The model keeps no cell data: it asks the
// item behind an index for the value of a column, named by its key.
class FfVideoModelItem : public QObject
{
    Q_OBJECT
public:
    // Stored by the base for each item, unlike ProcessState, which the base neither keeps nor
    // changes.
    enum PlayState
    {
        PlayStopped = 0,
        PlayPlaying = 1,
        PlayPaused = 2
    };
    // The conversion panel reports running, paused and the two ends; the
    // Status column draws every value.
    enum ProcessState
    {
        ProcessNone = 0,
        ProcessPreparing = 1,
        ProcessRunning = 2,
        ProcessPaused = 3,
        ProcessFinished = 4,
        ProcessFailed = 5
    };
    // Three results, so that a node which keeps no snapshot is not mistaken for one whose write
    // failed.
    enum SnapshotResult
    {
        SnapshotNotKept = 0,
        SnapshotSaved = 1,
        SnapshotFailed = 2
    };
    // Tells the kind of node behind a base pointer through itemType(). A subclass that does not
    // override itemType() is reported as TypeBase. Numbering starts at 1, so 0 matches no kind.
    enum Type
    {
        TypeBase = 1,
        TypeMediaInput = 2,
        TypeMedia = 3,
        TypeDVDChapter = 4,
        TypeDVDTitle = 5,
        TypeVideo = 6,
        TypeMediaOutput = 7,
        TypeContainer = 8,
        TypeDVDChapterContainer = 9,
        TypeDVD = 10,
        TypeMediaOutputContainer = 11,
        TypeMerged = 12,
        TypeBD = 13,
        TypeBDMedia = 14,
        TypeCUE = 15,
        TypeCUEMedia = 16,
        TypeTrim = 17,
        TypeTrimMedia = 18
    };

    // Column keys. The cell methods receive them as QString and so compare by text, which means
    // that no two columns may share the same text.
    static const char* ffvideo_column_index;
    static const char* ffvideo_column_name;
    static const char* ffvideo_column_resolution;
    static const char* ffvideo_column_duration;
    static const char* ffvideo_column_trimmed_length;
    static const char* ffvideo_column_profile;
    static const char* ffvideo_column_status;
    static const char* ffvideo_column_output;
    static const char* ffvideo_column_estimated_size;
    static const char* ffvideo_column_filepath;
    static const char* ffvideo_column_operation;
    static const char* ffvideo_column_3dflags;
    static const char* ffvideo_columnname_context;
    static const char* ffvideo_columntooltip_context;
    // Both sizes are fixed: a thirteenth entry does not compile, while a missing one leaves a null
    // pointer at the end.
    static const char* ffvideo_columnname_translate[12];
    static const char* ffvideo_columntooltip_translate[12];

    // The small thumbnail's size at the current zoom factor.
    static QSize smallThumbnailSize();

    // model may be null. The QObject parent only governs deletion; the place in the list's tree is
    // set separately with setParentItem().
    FfVideoModelItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfVideoModelItem() override;

    FfVideoModel* model() const { return m_model; }
    // Only swaps the pointer: children keep their own model, and the former model is not told to
    // forget this item.
    void setModel(FfVideoModel* model) { m_model = model; }
    FfVideoModelItem* parentItem() const { return m_parentItem; }
    // Sets just the upward link. The parent must also hold this item among its children, or
    // index() finds no row for it.
    void setParentItem(FfVideoModelItem* parent) { m_parentItem = parent; }
    bool isDisableAudioCanPerformed(const QModelIndex& profileIndex);

    // Subclasses that hold children announce row changes through these four, because the begin and
    // end functions of QAbstractItemModel are protected.
    void modelBeginInsertRows(FfVideoModelItem* parent, int first, int last);
    void modelEndInsertRows();
    void modelBeginRemoveRows(FfVideoModelItem* parent, int first, int last);
    void modelEndRemoveRows();

    virtual int itemCount() const;
    virtual FfVideoModelItem* item(int row) const;
    virtual int itemIndex(const FfVideoModelItem* child) const;
    virtual void setItemIndex(FfVideoModelItem* child, int row);
    // Called by a child after its own state has changed, with the new state.
    virtual void onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state);
    virtual void appendItem(FfVideoModelItem* child);
    virtual void appendItem(const QList<FfVideoModelItem*>& children);
    virtual void insertItem(int row, FfVideoModelItem* child);
    virtual void insertItem(int row, const QList<FfVideoModelItem*>& children);
    virtual void removeItem(int row);
    virtual void removeItem(FfVideoModelItem* child);
    virtual void removeAll(bool deleteItems);
    virtual int itemType() const;
    // The row under the parent item as a plain number, not a QModelIndex.
    virtual int index() const;
    virtual void setIndex(int row);
    virtual Qt::CheckState checkState() const;
    virtual void setCheckState(Qt::CheckState state);
    virtual QString name() const;
    virtual void setName(const QString& name);
    virtual bool isDecorationThumbnailValid() const;
    virtual QImage decorationThumbnail() const;
    virtual void setDecorationThumbnail(const QImage& picture);
    virtual void setDecorationThumbnailByFile(const QString& path);
    virtual QImage thumbnail() const;
    virtual void setThumbnail(const QImage& picture);
    virtual void setThumbnailByFile(const QString& path);
    virtual QModelIndex profileIndex() const;
    // The result is the verdict and why carries the reason for a refusal. The base accepts
    // everything without writing to why.
    virtual bool checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage, QString& why);
    virtual bool setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck,
                                 bool quiet, QString& why);
    // Null for a node without an input record, as with the two helpers below, so callers test the
    // result before use.
    virtual CIInput* input();
    virtual FfCropHelper* ffCropHelper();
    virtual FfWatermarkHelper* ffWatermarkHelper();
    virtual bool updateInputData(const CIInput* input, const FfCropHelper* crop,
                                 const FfWatermarkHelper* watermark);
    virtual void onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark);
    virtual int inputList(CIInput* out, int capacity);
    // The base answers 0 here and null from output().
    virtual int outputCount(bool checkedOnly) const;
    virtual COOutput* output(int n, bool checkedOnly);
    virtual bool onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile,
                                         bool autoMatch, bool quiet, QString& why);
    virtual int getKeepOriginalFrameRateValue();
    // path, when given, receives the file written or attempted.
    virtual SnapshotResult saveSnapshotPicture(QImage picture, bool asThumbnail, QString* path = nullptr);
    // The base ignores what is set: it keeps answering ProcessNone and -1 percent until a subclass
    // overrides the getters and setters together.
    virtual ProcessState processState() const;
    virtual void setProcessState(ProcessState state);
    virtual int processPercentage() const;
    virtual void setProcessPercentage(int percentage);
    virtual PlayState playState() const;
    virtual void setPlayState(PlayState state);
    virtual bool setAudioTrack(int id);
    virtual bool setSubtitleTrack(int id);
    // The key is one of the column texts above, and role is a Qt item role.
    virtual QVariant data(const QString& key, int role) const = 0;
    virtual bool setData(const QString& key, const QVariant& value, int role) = 0;
    virtual Qt::ItemFlags flags(const QString& key) const = 0;
    // Hands out a pointer to the item's own map through out, or null where there is none.
    virtual void getAudioInputsEx(QMap<int, CI_AudioInfo>** out);
    virtual void getSubtitleEx(QMap<int, CI_Subtitle>** out);
    virtual bool isContainDVDItem();
    virtual bool isContainBDItem();
    virtual bool checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const;
    // The outputs below this item that checkOutputFileNameUsablity asks,
    // by the same rules: the list keeps their names to find free ones fast.
    virtual void collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const;
    virtual bool isConvertExecutable(QString& why);
    virtual bool prepareConvert(const QString& outputFolder, QWidget* parent);
    virtual double calcConvertTime();

protected:
    // Asks the model to refresh one column of this item. Setters call it after storing the new
    // value, since the views read the value back.
    void notifyDataChanged(const char* key);
    // The File Name cell of an entry that shows its own name and picture.
    QVariant nameData(int role) const;
    // A tick given through the File Name cell; false for any other edit.
    bool setCheckStateData(const QVariant& value, int role);
    // Whether an output's profile is set and still in the catalogue; a user
    // profile deleted under an entry that refused the default stays behind.
    bool hasUsableProfile(const QModelIndex& profileIndex, QString& why, const QString& emptyText) const;

    // Not owned, and may be null; each use in the base tests it first.
    FfVideoModel* m_model;
    // Not owned. The base destructor does not tell the parent, so an item has to be out of its
    // parent's children before it is deleted.
    FfVideoModelItem* m_parentItem = nullptr;
    // New items start ticked, so setting Qt::Checked on a fresh one changes nothing and sends no
    // notice.
    Qt::CheckState m_checkState = Qt::Checked;
    QString m_name;
    // Kept at the size it was given, and the source of the small picture when none was set.
    QImage m_thumbnail;
    // Already scaled to smallThumbnailSize(); null means that the cell's picture is derived from
    // m_thumbnail.
    QImage m_decorationThumbnail;
    PlayState m_playState = PlayStopped;
};
