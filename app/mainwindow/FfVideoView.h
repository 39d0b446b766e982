/*
 * Declares the media list's view together with the pictures, colours and offsets a style sheet can
 * give it through Qt properties. The layout part switches between list and report mode, addresses
 * columns by key and remembers the report's column weights. The skin part stores each value in a
 * table indexed by an enum, and the accessors are thin wrappers over those tables, so a new
 * picture needs an enum entry, a property and its accessors. Default thumbnails are the one part
 * shared with other threads and go through m_thumbLock.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QMutex>
#include <QPair>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTreeView>

class FfCheckBoxHeaderView;
class FfVideoModel;
class FfVideoModelItem;
class QAbstractItemDelegate;

// The media list's tree view: list mode (large rows, no header, a column of
// row buttons) and report mode (small rows, a check-box header, columns
// sized by weight). Columns are addressed by key, never by number.
class FfVideoView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(QString thumbVideoImage READ thumbVideoImage WRITE setThumbVideoImage)
    Q_PROPERTY(QString thumbAudioImage READ thumbAudioImage WRITE setThumbAudioImage)
    Q_PROPERTY(QString thumbMergeImage READ thumbMergeImage WRITE setThumbMergeImage)
    Q_PROPERTY(QString thumbTrimImage READ thumbTrimImage WRITE setThumbTrimImage)
    Q_PROPERTY(QString thumbTrimMergeImage READ thumbTrimMergeImage WRITE setThumbTrimMergeImage)
    Q_PROPERTY(QString thumbDVDImage READ thumbDVDImage WRITE setThumbDVDImage)
    Q_PROPERTY(QString thumbBDImage READ thumbBDImage WRITE setThumbBDImage)
    Q_PROPERTY(QString thumbCueImage READ thumbCueImage WRITE setThumbCueImage)
    Q_PROPERTY(QString thumbChapterImage READ thumbChapterImage WRITE setThumbChapterImage)
    Q_PROPERTY(QString thumbVideoImageSmall READ thumbVideoImageSmall WRITE setThumbVideoImageSmall)
    Q_PROPERTY(QString thumbAudioImageSmall READ thumbAudioImageSmall WRITE setThumbAudioImageSmall)
    Q_PROPERTY(QString thumbMergeImageSmall READ thumbMergeImageSmall WRITE setThumbMergeImageSmall)
    Q_PROPERTY(QString thumbTrimImageSmall READ thumbTrimImageSmall WRITE setThumbTrimImageSmall)
    Q_PROPERTY(
        QString thumbTrimMergeImageSmall READ thumbTrimMergeImageSmall WRITE setThumbTrimMergeImageSmall)
    Q_PROPERTY(QString thumbDVDImageSmall READ thumbDVDImageSmall WRITE setThumbDVDImageSmall)
    Q_PROPERTY(QString thumbBDImageSmall READ thumbBDImageSmall WRITE setThumbBDImageSmall)
    Q_PROPERTY(QString thumbCueImageSmall READ thumbCueImageSmall WRITE setThumbCueImageSmall)
    Q_PROPERTY(QString thumbChapterImageSmall READ thumbChapterImageSmall WRITE setThumbChapterImageSmall)
public:
    // Index into m_thumbs. The small kinds repeat the large ones in the same order, nine places
    // later, and the choice of the fallback file relies on that: a new kind has to be added to
    // both halves and to the table of files.
    enum ThumbKind
    {
        ThumbVideo,
        ThumbAudio,
        ThumbMerge,
        ThumbTrim,
        ThumbTrimMerge,
        ThumbDVD,
        ThumbBD,
        ThumbCue,
        ThumbChapter,
        // First of the small kinds, and by its value of 9 also the number of large ones.
        ThumbVideoSmall,
        ThumbAudioSmall,
        ThumbMergeSmall,
        ThumbTrimSmall,
        ThumbTrimMergeSmall,
        ThumbDVDSmall,
        ThumbBDSmall,
        ThumbCueSmall,
        ThumbChapterSmall,
        // Sizes m_thumbs, so it has to stay last and is not itself a valid kind.
        ThumbKindCount
    };

    // Starts at 1 so that the 0 in a fresh m_nViewMode matches neither mode and the first
    // setViewMode() is carried out.
    enum ViewMode
    {
        ListMode = 1,
        ReportMode = 2
    };

    explicit FfVideoView(QWidget* parent = nullptr);
    ~FfVideoView() override;

    // Accepts only an FfVideoModel; anything else, null included, is ignored and the current model
    // stays. Also picks the shown columns, installs the delegates and brings the header's check
    // box up to date.
    void setModel(QAbstractItemModel* model) override;
    // Null until setModel() has accepted a model.
    FfVideoModel* ffVideoModel() const { return m_pModel; }

    ViewMode viewMode() const { return ViewMode(m_nViewMode); }
    // The call for switching modes: it saves the report's columns on the way out and does nothing
    // when the mode is already set.
    void setViewMode(ViewMode mode);
    // Only arranges header and columns for the given mode; it neither saves the report's state nor
    // changes viewMode(). Use setViewMode() to switch.
    void changeShowViewMode(ViewMode mode);
    // Withholds the profile delegate and leaves the column itself visible with Qt's default
    // painting. setModel() reads the flag when it installs the delegates, so call this before it.
    void hideProfileColumn() { m_bShowProfileDelegate = false; }

    // Depth of a row counted from 1 while the root is decorated, or -1 for an index that is
    // invalid or belongs to another model.
    int levelForIndex(const QModelIndex& index) const;
    // True for two indexes of the same entry, whatever their columns; false without a model.
    bool areIndicesOfSameRow(const QModelIndex& a, const QModelIndex& b) const;

    // Appends the starting weights, so it needs a model and an empty state.
    // restoreReportViewState() calls it when nothing has been saved yet.
    void initReportViewState();
    // Does nothing outside report mode, where the header holds the widths of the list layout.
    void saveReportViewState();
    // Orders and sizes the columns from the saved weights for the present viewport width. Call it
    // with a model set, since otherwise the starting state would be filled with column -1 and no
    // longer count as empty.
    void restoreReportViewState();
    // Pairs of logical column and weight in visual order; empty until the report has first been
    // shown or set up.
    QList<QPair<int, int>> reportViewState() const { return m_reportViewState; }
    void resizeListView();

    FfCheckBoxHeaderView* checkBoxHeader() const { return m_pHeader; }
    // Fixed for the lifetime of the view: it is read from the product settings once, in the
    // constructor.
    bool has3DTypeColumn() const { return m_b3DTypeColumn; }
    // The delegate shown in a column, by key; null where Qt's default paints.
    QAbstractItemDelegate* columnDelegate(const QString& key) const;

    QModelIndex hoverIndex() const;
    bool isItemVisibleGroupLastItem(const QModelIndex& index) const;
    QModelIndexList selectedItems() const;
    QModelIndex currentItem() const;
    bool isItemSelected(const QModelIndex& index) const;
    void selectItem(const QModelIndex& index);
    void setCurrentItem(const QModelIndex& index);

    void triggerItemPlayEvent(const QModelIndex& index);
    void triggerItemProfileSetting(const QModelIndex& index);
    void triggerItemDelete(const QModelIndex& index);
    void triggerItemMoveUp(const QModelIndex& index);
    void triggerItemMoveDown(const QModelIndex& index);

    // Reads the path without taking m_thumbLock, so it belongs on the thread that sets the
    // thumbnails. It names the file last asked for, even if that did not load.
    QString thumbVideoImage() const { return m_thumbs[ThumbVideo].path; }
    // Loads the file at once, on the calling thread. An unreadable file keeps the previous
    // picture.
    void setThumbVideoImage(const QString& path) { setThumbPath(ThumbVideo, path); }
    // Takes the lock and returns a QImage by value, so a loader thread can go on using it after
    // the skin has changed. Not const, because the first call may load and store the fallback
    // picture.
    QImage imgThumbVideoImage() { return thumbImage(ThumbVideo); }
    QString thumbAudioImage() const { return m_thumbs[ThumbAudio].path; }
    void setThumbAudioImage(const QString& path) { setThumbPath(ThumbAudio, path); }
    QImage imgThumbAudioImage() { return thumbImage(ThumbAudio); }
    QString thumbMergeImage() const { return m_thumbs[ThumbMerge].path; }
    void setThumbMergeImage(const QString& path) { setThumbPath(ThumbMerge, path); }
    QImage imgThumbMergeImage() { return thumbImage(ThumbMerge); }
    QString thumbTrimImage() const { return m_thumbs[ThumbTrim].path; }
    void setThumbTrimImage(const QString& path) { setThumbPath(ThumbTrim, path); }
    QImage imgThumbTrimImage() { return thumbImage(ThumbTrim); }
    QString thumbTrimMergeImage() const { return m_thumbs[ThumbTrimMerge].path; }
    void setThumbTrimMergeImage(const QString& path) { setThumbPath(ThumbTrimMerge, path); }
    // Without a skin picture this falls back to the same file as the merge thumbnail.
    QImage imgThumbTrimMergeImage() { return thumbImage(ThumbTrimMerge); }
    QString thumbDVDImage() const { return m_thumbs[ThumbDVD].path; }
    void setThumbDVDImage(const QString& path) { setThumbPath(ThumbDVD, path); }
    QImage imgThumbDVDImage() { return thumbImage(ThumbDVD); }
    QString thumbBDImage() const { return m_thumbs[ThumbBD].path; }
    void setThumbBDImage(const QString& path) { setThumbPath(ThumbBD, path); }
    QImage imgThumbBDImage() { return thumbImage(ThumbBD); }
    QString thumbCueImage() const { return m_thumbs[ThumbCue].path; }
    void setThumbCueImage(const QString& path) { setThumbPath(ThumbCue, path); }
    QImage imgThumbCueImage() { return thumbImage(ThumbCue); }
    QString thumbChapterImage() const { return m_thumbs[ThumbChapter].path; }
    void setThumbChapterImage(const QString& path) { setThumbPath(ThumbChapter, path); }
    // Null until a skin has set a picture that loads, as chapters have no fallback; callers have
    // to cope with that.
    QImage imgThumbChapterImage() { return thumbImage(ThumbChapter); }
    QString thumbVideoImageSmall() const { return m_thumbs[ThumbVideoSmall].path; }
    void setThumbVideoImageSmall(const QString& path) { setThumbPath(ThumbVideoSmall, path); }
    // The small picture has its own slot and is not scaled from the large one. A skin that sets
    // only the large picture still gets the product's fallback file here.
    QImage imgThumbVideoImageSmall() { return thumbImage(ThumbVideoSmall); }
    QString thumbAudioImageSmall() const { return m_thumbs[ThumbAudioSmall].path; }
    void setThumbAudioImageSmall(const QString& path) { setThumbPath(ThumbAudioSmall, path); }
    QImage imgThumbAudioImageSmall() { return thumbImage(ThumbAudioSmall); }
    QString thumbMergeImageSmall() const { return m_thumbs[ThumbMergeSmall].path; }
    void setThumbMergeImageSmall(const QString& path) { setThumbPath(ThumbMergeSmall, path); }
    QImage imgThumbMergeImageSmall() { return thumbImage(ThumbMergeSmall); }
    QString thumbTrimImageSmall() const { return m_thumbs[ThumbTrimSmall].path; }
    void setThumbTrimImageSmall(const QString& path) { setThumbPath(ThumbTrimSmall, path); }
    QImage imgThumbTrimImageSmall() { return thumbImage(ThumbTrimSmall); }
    QString thumbTrimMergeImageSmall() const { return m_thumbs[ThumbTrimMergeSmall].path; }
    void setThumbTrimMergeImageSmall(const QString& path) { setThumbPath(ThumbTrimMergeSmall, path); }
    QImage imgThumbTrimMergeImageSmall() { return thumbImage(ThumbTrimMergeSmall); }
    QString thumbDVDImageSmall() const { return m_thumbs[ThumbDVDSmall].path; }
    void setThumbDVDImageSmall(const QString& path) { setThumbPath(ThumbDVDSmall, path); }
    QImage imgThumbDVDImageSmall() { return thumbImage(ThumbDVDSmall); }
    QString thumbBDImageSmall() const { return m_thumbs[ThumbBDSmall].path; }
    void setThumbBDImageSmall(const QString& path) { setThumbPath(ThumbBDSmall, path); }
    QImage imgThumbBDImageSmall() { return thumbImage(ThumbBDSmall); }
    QString thumbCueImageSmall() const { return m_thumbs[ThumbCueSmall].path; }
    void setThumbCueImageSmall(const QString& path) { setThumbPath(ThumbCueSmall, path); }
    QImage imgThumbCueImageSmall() { return thumbImage(ThumbCueSmall); }
    QString thumbChapterImageSmall() const { return m_thumbs[ThumbChapterSmall].path; }
    void setThumbChapterImageSmall(const QString& path) { setThumbPath(ThumbChapterSmall, path); }
    // Null without a skin picture, like its large counterpart.
    QImage imgThumbChapterImageSmall() { return thumbImage(ThumbChapterSmall); }

signals:
    void selectedItemsChanged(QModelIndexList lstIndexes);
    void fileDropped(QStringList lstFiles);
    // This request and those below carry no index, so a receiver has to ask the view which row is
    // meant.
    void triggerCurItemPlay();
    void triggerCurItemPause();
    void triggerCurItemStop();
    void triggerCurItemProfileSetting();
    void triggerCurItemDelete();
    void triggerCurItemMoveUp();
    void triggerCurItemMoveDown();

public slots:
    // Connected to the view's own clicked signal, so it runs for a click in any column, not just
    // the profile's.
    void profileItemEdit(const QModelIndex& idxItem);
    // The arguments are not used: the whole column state is saved again, and only for a resize by
    // the user in report mode.
    void onHeaderSectionResized(int logicalIndex, int oldSize, int newSize);
    void onModelRowsInserted(const QModelIndex& parent, int start, int end);
    void onModelRowsRemoved(const QModelIndex& parent, int start, int end);
    // Looks at the first corner only, to see whether the change concerns the virtual root.
    void onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // Carries a click on the header's box to the model, checking or unchecking all entries; a
    // partial state is ignored.
    void onHeaderCheckStateChanged(int state);
    void onItemCollapsed(const QModelIndex& index);
    // Hands over to onItemCollapsed(), as both directions affect the same row heights.
    void onItemExpanded(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Paints the skin's background in list mode, then lets the tree paint no further down than its
    // rows reach.
    void paintEvent(QPaintEvent* event) override;
    // Fits the columns to the new viewport: always in list mode, in report mode only when the
    // viewport's size really changed.
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

    // Pictures the skin gives the empty part of the viewport in list mode:
    // one stretched over it, one tiled.
    QImage m_viewBgPicture;
    // Painted after the stretched picture and therefore over it; transparent parts let that
    // picture show through.
    QImage m_viewBgTile;

private:
    // A path with the picture loaded for it. In m_thumbs the two can differ: the path is the one
    // last set, the picture the last that loaded or the fallback.
    struct Thumb
    {
        QString path;
        QImage image;
    };

    void setThumbPath(ThumbKind kind, const QString& path);
    // Gives the stored picture and loads the fallback while there is none. Locks m_thumbLock,
    // which is not recursive, so never call it with the lock held.
    QImage thumbImage(ThumbKind kind);

    // Pictures are read and written under m_thumbLock; the path getters go without it.
    Thumb m_thumbs[ThumbKindCount];

    // Defined apart, with the delegate classes.
    QAbstractItemDelegate* createColumnDelegate(const QString& key);
    // Derives the header's check box from the model's virtual root: checked, unchecked or partly
    // checked, with an empty list shown as unchecked.
    void onModelDataChangedImpl();
    // Row heights depend on the mode and on a row's place in its group; a
    // delayed layout asks every row for its size hint again, once.
    void relayoutRows();
    // The logical column of a key, or -1 without a model; check the result before using it on the
    // header.
    int columnOf(const char* key) const;
    bool isPressInBranchBand(QMouseEvent* event) const;
    bool isSoleSelection(const QModelIndex& index) const;
    void requestForRow(const QModelIndex& index, void (FfVideoView::*request)());
    FfVideoModelItem* itemOf(const QModelIndex& index) const;

    // The same model the base class holds, kept with its own type. The view does not own it.
    FfVideoModel* m_pModel = nullptr;
    bool m_bProfilePopupOpened = false;
    bool m_bLastReleaseRightButton = false;
    // Read by columnDelegate() on each call, but a delegate already installed stays until a model
    // is set again.
    bool m_bShowProfileDelegate = true;
    // Decides the delegates created, the columns shown in both modes and the starting weights, so
    // it must not change after construction.
    bool m_b3DTypeColumn = false;
    // Holds a ViewMode, or 0 before the constructor's first setViewMode(). During a switch it
    // keeps the old mode until the columns are arranged.
    int m_nViewMode = 0;
    // The delegates are created once in the constructor and used again for each later model.
    QAbstractItemDelegate* m_pInputDelegate = nullptr;
    QAbstractItemDelegate* m_pProfileDelegate = nullptr;
    QAbstractItemDelegate* m_pOutputDelegate = nullptr;
    // Stays null without the 3D column, which columnDelegate() passes on as no delegate.
    QAbstractItemDelegate* m_p3DFlagsDelegate = nullptr;
    QAbstractItemDelegate* m_pOperationDelegate = nullptr;
    // The report's shown columns from left to right, each with its weight: small numbers at first,
    // widths in pixels once saved. The layout scales them to the viewport, so both forms can be
    // used. A restore reads the list but does not rewrite it.
    QList<QPair<int, int>> m_reportViewState;
    // Off while the code itself moves or resizes columns; a resize seen with the flag on counts as
    // the user's and is saved.
    bool m_bRecordColumnResizes = true;
    // Size of the viewport at the last resize event, not of the view. A scroll bar that appears
    // changes the former alone and still has to trigger a new column layout.
    int m_nLastWidth = 0;
    int m_nLastHeight = 0;
    // Created first in the constructor with the view as parent; later steps there already use it.
    FfCheckBoxHeaderView* m_pHeader = nullptr;

    // ======== List skin: everything below is set by the skin's style sheet
    // (the default thumbnails above) and painted by the rows and delegates.
    Q_PROPERTY(QString viewBgImage READ viewBgImage WRITE setViewBgImage)
    Q_PROPERTY(QString viewBgBrush READ viewBgBrush WRITE setViewBgBrush)
    Q_PROPERTY(QString itemBgImage READ itemBgImage WRITE setItemBgImage)
    Q_PROPERTY(QString itemBgImageBorder READ itemBgImageBorder WRITE setItemBgImageBorder)
    Q_PROPERTY(QString openItemBgTopImage READ openItemBgTopImage WRITE setOpenItemBgTopImage)
    Q_PROPERTY(
        QString openItemBgTopImageBorder READ openItemBgTopImageBorder WRITE setOpenItemBgTopImageBorder)
    Q_PROPERTY(QString openItemBgBottomImage READ openItemBgBottomImage WRITE setOpenItemBgBottomImage)
    Q_PROPERTY(QString openItemBgBottomImageBorder READ openItemBgBottomImageBorder WRITE
                   setOpenItemBgBottomImageBorder)
    Q_PROPERTY(QString subItemBgImage READ subItemBgImage WRITE setSubItemBgImage)
    Q_PROPERTY(QString subItemBgImageBorder READ subItemBgImageBorder WRITE setSubItemBgImageBorder)
    Q_PROPERTY(QString firstSubItemBgImage READ firstSubItemBgImage WRITE setFirstSubItemBgImage)
    Q_PROPERTY(
        QString firstSubItemBgImageBorder READ firstSubItemBgImageBorder WRITE setFirstSubItemBgImageBorder)
    Q_PROPERTY(QString itemBranchOpenImage READ itemBranchOpenImage WRITE setItemBranchOpenImage)
    Q_PROPERTY(QString itemBranchCloseImage READ itemBranchCloseImage WRITE setItemBranchCloseImage)
    Q_PROPERTY(QColor itemFontColor READ itemFontColor WRITE setItemFontColor)
    Q_PROPERTY(QColor itemFontColorH READ itemFontColorH WRITE setItemFontColorH)
    Q_PROPERTY(QColor itemFontColorS READ itemFontColorS WRITE setItemFontColorS)
    Q_PROPERTY(QColor itemFontColorI READ itemFontColorI WRITE setItemFontColorI)
    Q_PROPERTY(QString itemSeperatorLine READ itemSeperatorLine WRITE setItemSeperatorLine)
    Q_PROPERTY(int itemOffsetY READ itemOffsetY WRITE setItemOffsetY)
    Q_PROPERTY(int subItemOffsetY READ subItemOffsetY WRITE setSubItemOffsetY)
    Q_PROPERTY(int itemSeperatorMargin READ itemSeperatorMargin WRITE setItemSeperatorMargin)
    Q_PROPERTY(int subItemSeperatorMargin READ subItemSeperatorMargin WRITE setSubItemSeperatorMargin)
    Q_PROPERTY(QColor reportItemFontColor READ reportItemFontColor WRITE setReportItemFontColor)
    Q_PROPERTY(QColor reportItemFontColorH READ reportItemFontColorH WRITE setReportItemFontColorH)
    Q_PROPERTY(QColor reportItemFontColorS READ reportItemFontColorS WRITE setReportItemFontColorS)
    Q_PROPERTY(QColor reportItemFontColorI READ reportItemFontColorI WRITE setReportItemFontColorI)
    Q_PROPERTY(QColor profileFontColor READ profileFontColor WRITE setProfileFontColor)
    Q_PROPERTY(QColor profileFontColorI READ profileFontColorI WRITE setProfileFontColorI)
    Q_PROPERTY(QString thumbOutput2DImage READ thumbOutput2DImage WRITE setThumbOutput2DImage)
    Q_PROPERTY(QString thumbOutput2DImageSmall READ thumbOutput2DImageSmall WRITE setThumbOutput2DImageSmall)
    Q_PROPERTY(QString thumbOutput3DImage READ thumbOutput3DImage WRITE setThumbOutput3DImage)
    Q_PROPERTY(QString thumbOutput3DImageSmall READ thumbOutput3DImageSmall WRITE setThumbOutput3DImageSmall)
    Q_PROPERTY(QString thumbOutputAudioImage READ thumbOutputAudioImage WRITE setThumbOutputAudioImage)
    Q_PROPERTY(QString thumbOutputAudioImageSmall READ thumbOutputAudioImageSmall WRITE
                   setThumbOutputAudioImageSmall)
    Q_PROPERTY(QString listItemPlayImage READ listItemPlayImage WRITE setListItemPlayImage)
    Q_PROPERTY(QString reportItemPlayImage READ reportItemPlayImage WRITE setReportItemPlayImage)
    Q_PROPERTY(QString listItemPauseImage READ listItemPauseImage WRITE setListItemPauseImage)
    Q_PROPERTY(QString reportItemPauseImage READ reportItemPauseImage WRITE setReportItemPauseImage)
    Q_PROPERTY(QString itemProfileSettingImage READ itemProfileSettingImage WRITE setItemProfileSettingImage)
    Q_PROPERTY(QString itemDeleteImage READ itemDeleteImage WRITE setItemDeleteImage)
    Q_PROPERTY(QString itemMoveUpImage READ itemMoveUpImage WRITE setItemMoveUpImage)
    Q_PROPERTY(QString itemMoveDownImage READ itemMoveDownImage WRITE setItemMoveDownImage)

public:
    // Index into m_skinPictures. Each entry stands for one property string with up to four
    // pictures and a border, of which the backgrounds of rows and groups use the border.
    enum SkinPictureList
    {
        SkinViewBg,
        SkinViewBrush,
        SkinItemBg,
        SkinOpenItemBgTop,
        SkinOpenItemBgBottom,
        SkinSubItemBg,
        SkinFirstSubItemBg,
        SkinBranchOpen,
        SkinBranchClose,
        SkinSeparator,
        SkinListPlay,
        SkinReportPlay,
        SkinListPause,
        SkinReportPause,
        SkinProfileSetting,
        SkinDelete,
        SkinMoveUp,
        SkinMoveDown,
        // Sizes m_skinPictures and has to stay last.
        SkinPictureListCount
    };
    // Index into m_outputMarks. Large and small alternate here, unlike ThumbKind, where all small
    // kinds follow the large ones; the nine-place offset does not apply.
    enum OutputMarkKind
    {
        Mark2D,
        Mark2DSmall,
        Mark3D,
        Mark3DSmall,
        MarkAudio,
        MarkAudioSmall,
        OutputMarkKindCount
    };

    // Returns the property's text as stored, not a picture; imgViewBgImage() gives the pixmap.
    QString viewBgImage() const { return m_skinPictures[SkinViewBg].value; }
    void setViewBgImage(const QString& value);
    QString viewBgBrush() const { return m_skinPictures[SkinViewBrush].value; }
    void setViewBgBrush(const QString& value);
    QString itemBgImage() const { return m_skinPictures[SkinItemBg].value; }
    void setItemBgImage(const QString& value) { setSkinPictureList(SkinItemBg, value); }
    // Rebuilt from the stored rectangle, since the text itself is not kept; what is read back can
    // differ in form from what was set.
    QString itemBgImageBorder() const { return imageBorderReadHelper(&m_skinPictures[SkinItemBg].border); }
    // Writes straight into the entry's rectangle and leaves the pictures alone.
    void setItemBgImageBorder(const QString& value)
    {
        imageBorderWriteHelper(&m_skinPictures[SkinItemBg].border, value);
    }
    QString openItemBgTopImage() const { return m_skinPictures[SkinOpenItemBgTop].value; }
    void setOpenItemBgTopImage(const QString& value) { setSkinPictureList(SkinOpenItemBgTop, value); }
    QString openItemBgTopImageBorder() const
    {
        return imageBorderReadHelper(&m_skinPictures[SkinOpenItemBgTop].border);
    }
    void setOpenItemBgTopImageBorder(const QString& value)
    {
        imageBorderWriteHelper(&m_skinPictures[SkinOpenItemBgTop].border, value);
    }
    QString openItemBgBottomImage() const { return m_skinPictures[SkinOpenItemBgBottom].value; }
    void setOpenItemBgBottomImage(const QString& value) { setSkinPictureList(SkinOpenItemBgBottom, value); }
    QString openItemBgBottomImageBorder() const
    {
        return imageBorderReadHelper(&m_skinPictures[SkinOpenItemBgBottom].border);
    }
    void setOpenItemBgBottomImageBorder(const QString& value)
    {
        imageBorderWriteHelper(&m_skinPictures[SkinOpenItemBgBottom].border, value);
    }
    QString subItemBgImage() const { return m_skinPictures[SkinSubItemBg].value; }
    void setSubItemBgImage(const QString& value) { setSkinPictureList(SkinSubItemBg, value); }
    QString subItemBgImageBorder() const
    {
        return imageBorderReadHelper(&m_skinPictures[SkinSubItemBg].border);
    }
    void setSubItemBgImageBorder(const QString& value)
    {
        imageBorderWriteHelper(&m_skinPictures[SkinSubItemBg].border, value);
    }
    QString firstSubItemBgImage() const { return m_skinPictures[SkinFirstSubItemBg].value; }
    void setFirstSubItemBgImage(const QString& value) { setSkinPictureList(SkinFirstSubItemBg, value); }
    QString firstSubItemBgImageBorder() const
    {
        return imageBorderReadHelper(&m_skinPictures[SkinFirstSubItemBg].border);
    }
    void setFirstSubItemBgImageBorder(const QString& value)
    {
        imageBorderWriteHelper(&m_skinPictures[SkinFirstSubItemBg].border, value);
    }
    QString itemBranchOpenImage() const { return m_skinPictures[SkinBranchOpen].value; }
    void setItemBranchOpenImage(const QString& value) { setSkinPictureList(SkinBranchOpen, value); }
    QString itemBranchCloseImage() const { return m_skinPictures[SkinBranchClose].value; }
    void setItemBranchCloseImage(const QString& value) { setSkinPictureList(SkinBranchClose, value); }
    QColor itemFontColor() const { return m_itemFontColor; }
    // Only stores the colour, as the other colour and offset setters do. None of them asks for a
    // repaint, so a change made while the list is showing appears with the next one.
    void setItemFontColor(const QColor& colour) { m_itemFontColor = colour; }
    QColor itemFontColorH() const { return m_itemFontColorH; }
    void setItemFontColorH(const QColor& colour) { m_itemFontColorH = colour; }
    QColor itemFontColorS() const { return m_itemFontColorS; }
    void setItemFontColorS(const QColor& colour) { m_itemFontColorS = colour; }
    QColor itemFontColorI() const { return m_itemFontColorI; }
    void setItemFontColorI(const QColor& colour) { m_itemFontColorI = colour; }
    QString itemSeperatorLine() const { return m_skinPictures[SkinSeparator].value; }
    void setItemSeperatorLine(const QString& value) { setSkinPictureList(SkinSeparator, value); }
    int itemOffsetY() const { return m_itemOffsetY; }
    void setItemOffsetY(int value) { m_itemOffsetY = value; }
    int subItemOffsetY() const { return m_subItemOffsetY; }
    void setSubItemOffsetY(int value) { m_subItemOffsetY = value; }
    int itemSeperatorMargin() const { return m_itemSeperatorMargin; }
    void setItemSeperatorMargin(int value) { m_itemSeperatorMargin = value; }
    int subItemSeperatorMargin() const { return m_subItemSeperatorMargin; }
    void setSubItemSeperatorMargin(int value) { m_subItemSeperatorMargin = value; }
    QColor reportItemFontColor() const { return m_reportItemFontColor; }
    // The report has its own set of colours, so setting the list's colours leaves its rows as they
    // are.
    void setReportItemFontColor(const QColor& colour) { m_reportItemFontColor = colour; }
    QColor reportItemFontColorH() const { return m_reportItemFontColorH; }
    void setReportItemFontColorH(const QColor& colour) { m_reportItemFontColorH = colour; }
    QColor reportItemFontColorS() const { return m_reportItemFontColorS; }
    void setReportItemFontColorS(const QColor& colour) { m_reportItemFontColorS = colour; }
    QColor reportItemFontColorI() const { return m_reportItemFontColorI; }
    void setReportItemFontColorI(const QColor& colour) { m_reportItemFontColorI = colour; }
    QColor profileFontColor() const { return m_profileFontColor; }
    void setProfileFontColor(const QColor& colour) { m_profileFontColor = colour; }
    QColor profileFontColorI() const { return m_profileFontColorI; }
    void setProfileFontColorI(const QColor& colour) { m_profileFontColorI = colour; }
    QString thumbOutput2DImage() const { return m_outputMarks[Mark2D].path; }
    void setThumbOutput2DImage(const QString& path) { setOutputMarkPath(Mark2D, path); }
    // Returns what is stored without a lock and without a fallback, unlike the thumbnails, and is
    // null until a picture has been set. Keep it to the GUI thread.
    QImage imgThumbOutput2DImage() const { return m_outputMarks[Mark2D].image; }
    QString thumbOutput2DImageSmall() const { return m_outputMarks[Mark2DSmall].path; }
    void setThumbOutput2DImageSmall(const QString& path) { setOutputMarkPath(Mark2DSmall, path); }
    QImage imgThumbOutput2DImageSmall() const { return m_outputMarks[Mark2DSmall].image; }
    QString thumbOutput3DImage() const { return m_outputMarks[Mark3D].path; }
    void setThumbOutput3DImage(const QString& path) { setOutputMarkPath(Mark3D, path); }
    QImage imgThumbOutput3DImage() const { return m_outputMarks[Mark3D].image; }
    QString thumbOutput3DImageSmall() const { return m_outputMarks[Mark3DSmall].path; }
    void setThumbOutput3DImageSmall(const QString& path) { setOutputMarkPath(Mark3DSmall, path); }
    QImage imgThumbOutput3DImageSmall() const { return m_outputMarks[Mark3DSmall].image; }
    QString thumbOutputAudioImage() const { return m_outputMarks[MarkAudio].path; }
    void setThumbOutputAudioImage(const QString& path) { setOutputMarkPath(MarkAudio, path); }
    QImage imgThumbOutputAudioImage() const { return m_outputMarks[MarkAudio].image; }
    QString thumbOutputAudioImageSmall() const { return m_outputMarks[MarkAudioSmall].path; }
    void setThumbOutputAudioImageSmall(const QString& path) { setOutputMarkPath(MarkAudioSmall, path); }
    QImage imgThumbOutputAudioImageSmall() const { return m_outputMarks[MarkAudioSmall].image; }
    QString listItemPlayImage() const { return m_skinPictures[SkinListPlay].value; }
    void setListItemPlayImage(const QString& value) { setSkinPictureList(SkinListPlay, value); }
    QString reportItemPlayImage() const { return m_skinPictures[SkinReportPlay].value; }
    void setReportItemPlayImage(const QString& value) { setSkinPictureList(SkinReportPlay, value); }
    QString listItemPauseImage() const { return m_skinPictures[SkinListPause].value; }
    void setListItemPauseImage(const QString& value) { setSkinPictureList(SkinListPause, value); }
    QString reportItemPauseImage() const { return m_skinPictures[SkinReportPause].value; }
    void setReportItemPauseImage(const QString& value) { setSkinPictureList(SkinReportPause, value); }
    QString itemProfileSettingImage() const { return m_skinPictures[SkinProfileSetting].value; }
    void setItemProfileSettingImage(const QString& value) { setSkinPictureList(SkinProfileSetting, value); }
    QString itemDeleteImage() const { return m_skinPictures[SkinDelete].value; }
    void setItemDeleteImage(const QString& value) { setSkinPictureList(SkinDelete, value); }
    QString itemMoveUpImage() const { return m_skinPictures[SkinMoveUp].value; }
    void setItemMoveUpImage(const QString& value) { setSkinPictureList(SkinMoveUp, value); }
    QString itemMoveDownImage() const { return m_skinPictures[SkinMoveDown].value; }
    void setItemMoveDownImage(const QString& value) { setSkinPictureList(SkinMoveDown, value); }
    // The picture getters from here on read fixed slots of an entry: 0 for the plain picture, 1
    // for the H variant. They return pixmaps, which belong to the GUI thread, and an empty slot
    // gives a null one.
    QPixmap imgItemSeperatorLine() const { return m_skinPictures[SkinSeparator].pictures[0]; }
    QPixmap imgItemSeperatorLineH() const { return m_skinPictures[SkinSeparator].pictures[1]; }
    QPixmap imgItemSeperatorLineS() const { return m_skinPictures[SkinSeparator].pictures[2]; }
    QPixmap imgListItemPlayImage() const { return m_skinPictures[SkinListPlay].pictures[0]; }
    QPixmap imgListItemPlayImageH() const { return m_skinPictures[SkinListPlay].pictures[1]; }
    QPixmap imgReportItemPlayImage() const { return m_skinPictures[SkinReportPlay].pictures[0]; }
    QPixmap imgReportItemPlayImageH() const { return m_skinPictures[SkinReportPlay].pictures[1]; }
    QPixmap imgListItemPauseImage() const { return m_skinPictures[SkinListPause].pictures[0]; }
    QPixmap imgListItemPauseImageH() const { return m_skinPictures[SkinListPause].pictures[1]; }
    QPixmap imgReportItemPauseImage() const { return m_skinPictures[SkinReportPause].pictures[0]; }
    QPixmap imgReportItemPauseImageH() const { return m_skinPictures[SkinReportPause].pictures[1]; }
    QPixmap imgProfileSettingImage() const { return m_skinPictures[SkinProfileSetting].pictures[0]; }
    QPixmap imgProfileSettingImageH() const { return m_skinPictures[SkinProfileSetting].pictures[1]; }
    QPixmap imgDeleteImage() const { return m_skinPictures[SkinDelete].pictures[0]; }
    QPixmap imgDeleteImageH() const { return m_skinPictures[SkinDelete].pictures[1]; }
    QPixmap imgMoveUpImage() const { return m_skinPictures[SkinMoveUp].pictures[0]; }
    QPixmap imgMoveUpImageH() const { return m_skinPictures[SkinMoveUp].pictures[1]; }
    // For the two move buttons the D picture is in slot 2, the slot that holds the S picture of
    // the separator. The meaning of slot 2 thus depends on the list.
    QPixmap imgMoveUpImageD() const { return m_skinPictures[SkinMoveUp].pictures[2]; }
    QPixmap imgMoveDownImage() const { return m_skinPictures[SkinMoveDown].pictures[0]; }
    QPixmap imgMoveDownImageH() const { return m_skinPictures[SkinMoveDown].pictures[1]; }
    QPixmap imgMoveDownImageD() const { return m_skinPictures[SkinMoveDown].pictures[2]; }
    // The view's own background painting does not use this pixmap but the image in
    // m_viewBgPicture.
    QPixmap imgViewBgImage() const { return m_skinPictures[SkinViewBg].pictures[0]; }
    QPixmap imgViewBgBrush() const { return m_skinPictures[SkinViewBrush].pictures[0]; }

    // One picture of a list, by state (0 normal, 1 hover, 2 selected, 3
    // inactive-selected or disabled); null where none loaded.
    QPixmap skinPicture(SkinPictureList which, int state) const
    {
        // A state outside 0 to 3 gives a null pixmap instead of reading past the array. The list
        // itself is not checked and must be below SkinPictureListCount.
        return state >= 0 && state < 4 ? m_skinPictures[which].pictures[state] : QPixmap();
    }
    // Parses a border property into the rectangle; imageBorderReadHelper() is the way back. All
    // border properties go through this pair, so a change of the text format has to be made in
    // both.
    void imageBorderWriteHelper(QRect* border, const QString& value);
    QString imageBorderReadHelper(const QRect* border) const;
    // Takes picture and border separately, so that a caller can combine the picture of any state
    // with the one border its entry has.
    void paintItemBackground(QPainter* painter, const QRect& target, const QPixmap& picture,
                             const QRect& border) const;
    // The height of an open group's closing strip: the bottom of its border.
    int openItemBottomHeight() const;

protected:
    QStyleOptionViewItem viewOptions() const override;
    // Reached from paintEvent() through the base class, for each row in the region passed on.
    // Being const, it can only read the skin and the model pointer, not change the view's state.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    // Called by the tree while it draws a row, for the indentation in front of the first column,
    // where the open and close marks belong.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    // One skin entry: the property's text, its pictures by state and the border. The single border
    // applies to all four pictures.
    struct SkinPicture
    {
        QString value;
        // Slots with no picture stay null pixmaps.
        QPixmap pictures[4];
        // An empty rectangle until the border property is set; entries without such a property
        // never have it written by their accessors.
        QRect border;
    };
    // The common path of the inline picture setters: takes the property's text for one entry of
    // m_skinPictures.
    void setSkinPictureList(SkinPictureList which, const QString& value);
    void setOutputMarkPath(OutputMarkKind kind, const QString& path);
    bool isHoverRow(const QModelIndex& index, const QModelIndex& hover) const;

    // One entry for each SkinPictureList value, in that order; the getters index it directly.
    SkinPicture m_skinPictures[SkinPictureListCount];
    // Shares the Thumb type with the thumbnails but not their lock or fallback files.
    Thumb m_outputMarks[OutputMarkKindCount];
    // Black instead of a default QColor, which would be invalid: without a skin the text still
    // gets a usable colour.
    QColor m_itemFontColor{0, 0, 0};
    QColor m_itemFontColorH{0, 0, 0};
    QColor m_itemFontColorS{0, 0, 0};
    QColor m_itemFontColorI{0, 0, 0};
    QColor m_reportItemFontColor{0, 0, 0};
    QColor m_reportItemFontColorH{0, 0, 0};
    QColor m_reportItemFontColorS{0, 0, 0};
    QColor m_reportItemFontColorI{0, 0, 0};
    QColor m_profileFontColor{0, 0, 0};
    QColor m_profileFontColorI{0, 0, 0};
    // The offsets and margins start at 0, so without a skin they shift nothing.
    int m_itemOffsetY = 0;
    int m_subItemOffsetY = 0;
    int m_itemSeperatorMargin = 0;
    int m_subItemSeperatorMargin = 0;
    // Loader threads read the default thumbnails while the GUI thread may
    // set them from a skin.
    mutable QMutex m_thumbLock;
    // ======== End of the list skin.
};
