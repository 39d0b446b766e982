#pragma once

#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QPair>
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
        ThumbVideoSmall,
        ThumbAudioSmall,
        ThumbMergeSmall,
        ThumbTrimSmall,
        ThumbTrimMergeSmall,
        ThumbDVDSmall,
        ThumbBDSmall,
        ThumbCueSmall,
        ThumbChapterSmall,
        ThumbKindCount
    };

    enum ViewMode
    {
        ListMode = 1,
        ReportMode = 2
    };

    explicit FfVideoView(QWidget* parent = nullptr);
    ~FfVideoView() override;

    void setModel(QAbstractItemModel* model) override;
    FfVideoModel* ffVideoModel() const { return m_pModel; }

    ViewMode viewMode() const { return ViewMode(m_nViewMode); }
    void setViewMode(ViewMode mode);
    void changeShowViewMode(ViewMode mode);
    void hideProfileColumn() { m_bShowProfileDelegate = false; }

    int levelForIndex(const QModelIndex& index) const;
    bool areIndicesOfSameRow(const QModelIndex& a, const QModelIndex& b) const;

    void initReportViewState();
    void saveReportViewState();
    void restoreReportViewState();
    QList<QPair<int, int>> reportViewState() const { return m_reportViewState; }
    void resizeListView();

    FfCheckBoxHeaderView* checkBoxHeader() const { return m_pHeader; }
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

    QString thumbVideoImage() const { return m_thumbs[ThumbVideo].path; }
    void setThumbVideoImage(const QString& path) { setThumbPath(ThumbVideo, path); }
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
    QImage imgThumbChapterImage() { return thumbImage(ThumbChapter); }
    QString thumbVideoImageSmall() const { return m_thumbs[ThumbVideoSmall].path; }
    void setThumbVideoImageSmall(const QString& path) { setThumbPath(ThumbVideoSmall, path); }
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
    QImage imgThumbChapterImageSmall() { return thumbImage(ThumbChapterSmall); }

signals:
    void selectedItemsChanged(QModelIndexList lstIndexes);
    void fileDropped(QStringList lstFiles);
    void triggerCurItemPlay();
    void triggerCurItemPause();
    void triggerCurItemStop();
    void triggerCurItemProfileSetting();
    void triggerCurItemDelete();
    void triggerCurItemMoveUp();
    void triggerCurItemMoveDown();

public slots:
    void profileItemEdit(const QModelIndex& idxItem);
    void onHeaderSectionResized(int logicalIndex, int oldSize, int newSize);
    void onModelRowsInserted(const QModelIndex& parent, int start, int end);
    void onModelRowsRemoved(const QModelIndex& parent, int start, int end);
    void onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void onHeaderCheckStateChanged(int state);
    void onItemCollapsed(const QModelIndex& index);
    void onItemExpanded(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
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
    QImage m_viewBgTile;

private:
    struct Thumb
    {
        QString path;
        QImage image;
    };

    void setThumbPath(ThumbKind kind, const QString& path);
    QImage thumbImage(ThumbKind kind);

    Thumb m_thumbs[ThumbKindCount];

    // Defined apart, with the delegate classes.
    QAbstractItemDelegate* createColumnDelegate(const QString& key);
    void onModelDataChangedImpl();
    // Row heights depend on the mode and on a row's place in its group; a
    // delayed layout asks every row for its size hint again, once.
    void relayoutRows();
    int columnOf(const char* key) const;
    bool isPressInBranchBand(QMouseEvent* event) const;
    bool isSoleSelection(const QModelIndex& index) const;
    void requestForRow(const QModelIndex& index, void (FfVideoView::*request)());
    FfVideoModelItem* itemOf(const QModelIndex& index) const;

    FfVideoModel* m_pModel = nullptr;
    bool m_bProfilePopupOpened = false;
    bool m_bLastReleaseRightButton = false;
    bool m_bShowProfileDelegate = true;
    bool m_b3DTypeColumn = false;
    int m_nViewMode = 0;
    QAbstractItemDelegate* m_pInputDelegate = nullptr;
    QAbstractItemDelegate* m_pProfileDelegate = nullptr;
    QAbstractItemDelegate* m_pOutputDelegate = nullptr;
    QAbstractItemDelegate* m_p3DFlagsDelegate = nullptr;
    QAbstractItemDelegate* m_pOperationDelegate = nullptr;
    QList<QPair<int, int>> m_reportViewState;
    bool m_bRecordColumnResizes = true;
    int m_nLastWidth = 0;
    int m_nLastHeight = 0;
    FfCheckBoxHeaderView* m_pHeader = nullptr;
};
