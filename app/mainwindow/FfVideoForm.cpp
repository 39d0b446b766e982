/*
 * Wires the list view, its model and the player together and keeps the preview on the selected
 * entry. A selection change in the view sets m_pCurrentItem and the player's item; when the model
 * then reports a change to that same item, the preview is reloaded from it. Inserted, removed and
 * reset rows decide whether the getting-started page or the list shows, and refresh the main
 * window's controls. Player and main window are attached through setters after construction, so
 * both are tested for null before use, and the selection is not tracked until a player is set.
 */
#include "FfVideoForm.h"

#include "EditorFactory.h"
#include "FfVideoFormRules.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoPlayer.h"
#include "FfVideoView.h"
#include "GettingStartedFrm.h"
#include "MainWindow.h"
#include "OptionDialog.h"
#include "ui_FfVideoForm.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QAction>
#include <QKeyEvent>
#include <QTimer>

namespace {

// An empty or non-numeric parameter becomes 0, so the comparisons with 1 in the constructor read
// it as off.
int formProductNumber(const char* name)
{
    return uxProductInfo::instance()->extendParam(QLatin1String(name), QString()).toInt();
}

} // namespace

FfVideoForm::FfVideoForm(QWidget* parent)
    : QFrame(parent), m_pUi(new Ui::FfVideoForm), m_pEditorFactory(std::make_unique<EditorFactory>())
{
    m_pUi->setupUi(this);
    // Lets eventFilter() see the Delete key before the view does.
    m_pUi->ffVideoView->installEventFilter(this);
    m_bCorvaneProduct = formProductNumber("corvaneProduct") == 1;

    const bool drops = formProductNumber("enableVideoInput") == 1;
    m_pUi->frmGettingStarted->setAcceptDrops(drops);
    m_pUi->ffVideoView->setAcceptDrops(drops);

    // Going through the slots also hands the mode to OptionDialog, so a product default used at
    // the first start is the saved mode from then on.
    if (FfVideoFormRules::initialViewMode(OptionDialog::videoViewShowMode(),
                                          formProductNumber("switchVideoShowMode"),
                                          formProductNumber("defaultVideoShowMode")) == FfVideoView::ListMode)
        onViewListMode();
    else
        onViewReportMode();

    m_pUi->frmGettingStarted->setStyleSheet(FfVideoFormRules::gettingStartedStyleSheet(
        uxProductInfo::instance()->extendParam(QStringLiteral("gettingStartedBorder"), QString()),
        uxSrcMgr::instance()->productResourceRoot()));

    // Has to exist before the connections below, which would fail on a null sender.
    m_pFfVideoModel = new FfVideoModel(this);
    FfVideoView* view = m_pUi->ffVideoView;
    view->setModel(m_pFfVideoModel);
    m_pFfVideoModel->setFfVideoView(view);

    connect(view, &FfVideoView::selectedItemsChanged, this, &FfVideoForm::onFfVideoViewSelectedItemsChanged);
    connect(view, &FfVideoView::fileDropped, this, &FfVideoForm::onFfVideoViewFileDropped);
    connect(view, &QWidget::customContextMenuRequested, this, &FfVideoForm::onFfVideoViewContextMenu);
    connect(view, &FfVideoView::triggerCurItemPlay, this, &FfVideoForm::onViewTriggerCurItemPlay);
    connect(view, &FfVideoView::triggerCurItemPause, this, &FfVideoForm::onViewTriggerCurItemPause);
    connect(view, &FfVideoView::triggerCurItemStop, this, &FfVideoForm::onViewTriggerCurItemStop);
    connect(view, &FfVideoView::triggerCurItemProfileSetting, this,
            &FfVideoForm::onViewTriggerCurItemProfileSetting);
    connect(view, &FfVideoView::triggerCurItemDelete, this, &FfVideoForm::onViewTriggerCurItemDelete);
    connect(view, &FfVideoView::triggerCurItemMoveUp, this, &FfVideoForm::onViewTriggerCurItemMoveUp);
    connect(view, &FfVideoView::triggerCurItemMoveDown, this, &FfVideoForm::onViewTriggerCurItemMoveDown);
    connect(m_pFfVideoModel, &QAbstractItemModel::dataChanged, this, &FfVideoForm::onModeldataChanged);
    connect(m_pFfVideoModel, &FfVideoModel::editDataChanged, this, &FfVideoForm::onModelEditDataChanged);
    connect(m_pFfVideoModel, &QAbstractItemModel::rowsInserted, this, &FfVideoForm::onModelRowsInserted);
    connect(m_pFfVideoModel, &QAbstractItemModel::rowsRemoved, this, &FfVideoForm::onModelRowsRemoved);
    connect(m_pFfVideoModel, &QAbstractItemModel::modelReset, this, &FfVideoForm::onModelReset);
    connect(m_pFfVideoModel, &FfVideoModel::filesAppended, this, &FfVideoForm::onFilesAppended);
    // The empty page feeds the same drop and menu slots as the list, so both work alike whichever
    // page shows.
    connect(m_pUi->frmGettingStarted, &GettingStartedFrm::fileDropped, this,
            &FfVideoForm::onFfVideoViewFileDropped);
    connect(m_pUi->frmGettingStarted, &QWidget::customContextMenuRequested, this,
            &FfVideoForm::onFfVideoViewContextMenu);

    updateUIButtonsState();

    struct Accelerator
    {
        Qt::Key key;
        void (FfVideoForm::*slot)();
    };
    const Accelerator accelerators[] = {{Qt::Key_P, &FfVideoForm::onAccelLoadFilesWithProfiles},
                                        {Qt::Key_M, &FfVideoForm::onCheckMissingFiles},
                                        {Qt::Key_H, &FfVideoForm::onAccelLoadFilesWithH264Profiles},
                                        {Qt::Key_I, &FfVideoForm::onAccelLoadFilesWithMediaInfoOut}};
    // The actions sit in no menu here; adding them to the form is what makes their shortcuts live
    // while its window is active. The first row, for example, answers to Ctrl+Shift+Alt+P.
    for (const Accelerator& a : accelerators) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(int(Qt::SHIFT | Qt::CTRL | Qt::ALT) | a.key));
        connect(action, &QAction::triggered, this, a.slot);
        addAction(action);
    }
}

FfVideoForm::~FfVideoForm()
{
    // Frees only the struct of widget pointers; the widgets themselves are children of this form
    // and go with the QFrame base.
    delete m_pUi;
}

void FfVideoForm::setEditorFactory(std::unique_ptr<EditorFactory> factory)
{
    // A null factory brings back the default one, so m_pEditorFactory is never null.
    m_pEditorFactory = factory ? std::move(factory) : std::make_unique<EditorFactory>();
}

FfVideoView* FfVideoForm::ffVideoView() const
{
    return m_pUi->ffVideoView;
}

int FfVideoForm::currentPage() const
{
    return m_pUi->stackedContent->currentIndex();
}

// Until a window is set, currentProfileIndex() is invalid and updateUIButtonsState() does nothing.
void FfVideoForm::setMainWindow(MainWindow* window)
{
    m_pMainWindow = window;
    if (window)
        connect(window, &MainWindow::fileDropped, this, &FfVideoForm::onFfVideoViewFileDropped);
}

QModelIndex FfVideoForm::currentProfileIndex() const
{
    return m_pMainWindow ? m_pMainWindow->currentProfileIndex() : QModelIndex();
}

QModelIndex FfVideoForm::currentItem() const
{
    return m_pUi->ffVideoView->currentItem();
}

int FfVideoForm::selectionCount()
{
    return m_pUi->ffVideoView->selectedItems().size();
}

// Counts the top level only, as the invalid parent stands for the root: a CUE sheet with ten
// tracks adds one, not eleven.
int FfVideoForm::totalItemCount()
{
    return m_pFfVideoModel ? m_pFfVideoModel->rowCount(QModelIndex()) : 0;
}

bool FfVideoForm::stopPreview()
{
    if (m_pFfVideoPlayer)
        m_pFfVideoPlayer->stopPreview();
    return true;
}

// Silent while moveCurrent() has m_bMovingItems set, so the signals raised by a move cause no
// refresh halfway through it.
void FfVideoForm::updateUIButtonsState()
{
    if (m_pMainWindow && !m_bMovingItems)
        m_pMainWindow->updateUIControls();
}

void FfVideoForm::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
}

bool FfVideoForm::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must come before the cast, since only a key event may be read as a QKeyEvent.
    if (watched == m_pUi->ffVideoView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        onActRemove();
    // The key is not consumed: the base filter returns false, so the view still gets it after the
    // removal.
    return QFrame::eventFilter(watched, event);
}

void FfVideoForm::showPageForRowCount()
{
    m_pUi->stackedContent->setCurrentIndex(totalItemCount() > 0 ? PageList : PageGettingStarted);
}

void FfVideoForm::onModelRowsInserted(const QModelIndex&, int, int)
{
    if (totalItemCount() > 0)
        m_pUi->stackedContent->setCurrentIndex(PageList);
    updateUIButtonsState();
}

// Taking a track out from under its parent also ends here, but the page changes only once the last
// top-level row is gone.
void FfVideoForm::onModelRowsRemoved(const QModelIndex&, int, int)
{
    if (totalItemCount() == 0)
        m_pUi->stackedContent->setCurrentIndex(PageGettingStarted);
    updateUIButtonsState();
}

void FfVideoForm::onModelReset()
{
    // A reset drops the selection without a selection signal and may have
    // deleted the current item: forget it rather than keep a dangling pointer.
    if (m_pCurrentItem) {
        // Cleared before anyone is told, so that currentModelItem() already gives null to a
        // listener that asks.
        m_pCurrentItem = nullptr;
        if (m_pFfVideoPlayer)
            m_pFfVideoPlayer->setCurrentItem(QModelIndex());
        emit currentItemChanged(nullptr, false);
    }
    // Done even when nothing was current, since a reset can fill or empty the list.
    showPageForRowCount();
    updateUIButtonsState();
}

void FfVideoForm::onFilesAppended()
{
    if (!m_pFfVideoModel)
        return;
    // A CUE sheet's row only groups its tracks: like a disc's first title,
    // its first track is what the user goes on with.
    const QModelIndex last = m_pFfVideoModel->index(totalItemCount() - 1, 0, QModelIndex());
    const FfVideoModelItem* item = m_pFfVideoModel->itemByModelIndex(last);
    // A sheet without tracks falls through and is selected itself. With five rows and a sheet
    // last, row 4 is expanded and its child 0 becomes current.
    if (item && item->itemType() == FfVideoModelItem::TypeCUE && m_pFfVideoModel->rowCount(last) > 0) {
        expandItem(last);
        m_pUi->ffVideoView->setCurrentItem(m_pFfVideoModel->index(0, 0, last));
        return;
    }
    selectLastRow();
}

void FfVideoForm::onFfVideoViewSelectedItemsChanged(const QModelIndexList& lstIndexes)
{
    if (!m_pFfVideoPlayer)
        return;
    // None or several selected rows count as no single entry, and the player gets an invalid
    // index.
    const QModelIndex index = lstIndexes.size() == 1 ? lstIndexes.first() : QModelIndex();
    // During a move the player keeps its item, so reordering does not disturb the preview;
    // m_pCurrentItem and the signal still follow the selection.
    if (!m_bMovingItems)
        m_pFfVideoPlayer->setCurrentItem(index);
    m_pCurrentItem = m_pFfVideoModel->itemByModelIndex(index);
    emit currentItemChanged(m_pCurrentItem, false);
    updateUIButtonsState();
}

// The position stays in the coordinates of the widget that asked, the list or the getting-started
// page; it is passed on unmapped.
void FfVideoForm::onFfVideoViewContextMenu(const QPoint& pos)
{
    emit contextMenu(pos);
}

// Goes on only when both corners belong to the current item and the column range takes in the
// profile. If the profile were column 3, a change of columns 2 to 4 would pass and one of 0 to 1
// would stop after the button refresh.
void FfVideoForm::onModeldataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    updateUIButtonsState();
    if (!m_pCurrentItem || m_pFfVideoModel->itemByModelIndex(topLeft) != m_pCurrentItem ||
        m_pFfVideoModel->itemByModelIndex(bottomRight) != m_pCurrentItem)
        return;
    const int profileColumn = m_pFfVideoModel->keyColumn(FfVideoModelItem::ffvideo_column_profile);
    if (profileColumn < topLeft.column() || profileColumn > bottomRight.column())
        return;
    emit currentItemProfileChanged(m_pCurrentItem);
    if (m_pFfVideoPlayer)
        reloadPreview();
}

// Unlike onModeldataChanged() this has no column to test, so any edit change of the current item
// reloads the preview.
void FfVideoForm::onModelEditDataChanged(const QModelIndex& index)
{
    updateUIButtonsState();
    if (m_pCurrentItem && m_pFfVideoModel->itemByModelIndex(index) == m_pCurrentItem && m_pFfVideoPlayer)
        reloadPreview();
}

void FfVideoForm::reloadPreview()
{
    // Read before the stop, which may change it; it decides below whether to start again.
    const int state = m_pFfVideoPlayer->playerState();
    m_pFfVideoPlayer->stopPreview();
    m_pFfVideoPlayer->setCurrentItem(m_pFfVideoModel->itemIndex(m_pCurrentItem, 0));
    // The delay lets the running model signal finish before playback starts. With the player as
    // context object, the call is dropped if the player is destroyed first.
    if (state == 2)
        QTimer::singleShot(1, m_pFfVideoPlayer, &FfVideoPlayer::startPreview);
}

void FfVideoForm::selectLastRow()
{
    if (m_pFfVideoModel)
        m_pUi->ffVideoView->setCurrentItem(m_pFfVideoModel->index(totalItemCount() - 1, 0, QModelIndex()));
}

// The disc's own row only groups its titles, so its first child is selected, as onFilesAppended()
// does for a CUE sheet.
void FfVideoForm::selectDVDDefaultRow()
{
    if (!m_pFfVideoModel)
        return;
    if (FfVideoModelItem* dvd = m_pFfVideoModel->getDVDItem())
        m_pUi->ffVideoView->setCurrentItem(m_pFfVideoModel->index(0, 0, m_pFfVideoModel->itemIndex(dvd, 0)));
}

void FfVideoForm::selectBDDefaultRow()
{
    if (!m_pFfVideoModel)
        return;
    if (FfVideoModelItem* bd = m_pFfVideoModel->getBDItem())
        m_pUi->ffVideoView->setCurrentItem(m_pFfVideoModel->index(0, 0, m_pFfVideoModel->itemIndex(bd, 0)));
}

void FfVideoForm::expandItem(const QModelIndex& index)
{
    if (index.row() >= 0 && index.column() >= 0 && index.model())
        m_pUi->ffVideoView->setExpanded(index, true);
}

// A null item is ignored, so expandDVDItem() and expandBDItem() can pass on what the model gives
// them untested.
void FfVideoForm::expandItem(FfVideoModelItem* item)
{
    if (item && m_pFfVideoModel)
        expandItem(m_pFfVideoModel->itemIndex(item, 0));
}

void FfVideoForm::expandDVDItem()
{
    if (m_pFfVideoModel)
        expandItem(m_pFfVideoModel->getDVDItem());
}

void FfVideoForm::expandBDItem()
{
    if (m_pFfVideoModel)
        expandItem(m_pFfVideoModel->getBDItem());
}

// Walks the subtree depth first and adds each expanded item, parents before their children. Items
// are kept rather than indexes because a move changes the rows. An invalid index walks the whole
// list. The result says whether the list holds anything, including what the caller had put in, so
// the results of the inner calls can be dropped.
bool FfVideoForm::saveExpandItem(const QModelIndex& index, QList<FfVideoModelItem*>& list)
{
    if (!m_pFfVideoModel)
        return !list.isEmpty();
    if (index.isValid() && m_pUi->ffVideoView->isExpanded(index))
        list << m_pFfVideoModel->itemByModelIndex(index);
    const int rows = m_pFfVideoModel->rowCount(index);
    for (int row = 0; row < rows; ++row)
        saveExpandItem(m_pFfVideoModel->index(row, 0, index), list);
    return !list.isEmpty();
}

// The items must still be in the model: the list holds bare pointers from saveExpandItem().
void FfVideoForm::restoreExpandItem(const QList<FfVideoModelItem*>& list)
{
    for (FfVideoModelItem* item : list)
        expandItem(item);
}

void FfVideoForm::changeItemAudioTrack(FfVideoModelItem* item, int track)
{
    // The setter's result gates the notice: when it gives false, the model is told nothing.
    if (item && m_pFfVideoModel && item->setAudioTrack(track))
        m_pFfVideoModel->notifyIndexEditDataChanged(m_pFfVideoModel->itemIndex(item, 0));
}

void FfVideoForm::changeItemSubtitle(FfVideoModelItem* item, int track)
{
    if (item && m_pFfVideoModel && item->setSubtitleTrack(track))
        m_pFfVideoModel->notifyIndexEditDataChanged(m_pFfVideoModel->itemIndex(item, 0));
}

void FfVideoForm::onViewListMode()
{
    m_pUi->ffVideoView->setViewMode(FfVideoView::ListMode);
    OptionDialog::setVideoViewShowMode(FfVideoView::ListMode);
}

void FfVideoForm::onViewReportMode()
{
    m_pUi->ffVideoView->setViewMode(FfVideoView::ReportMode);
    OptionDialog::setVideoViewShowMode(FfVideoView::ReportMode);
}

void FfVideoForm::onViewTriggerCurItemPlay()
{
    if (m_pFfVideoPlayer)
        m_pFfVideoPlayer->startPreview();
}

void FfVideoForm::onViewTriggerCurItemPause()
{
    if (m_pFfVideoPlayer)
        m_pFfVideoPlayer->pausePreview();
}

void FfVideoForm::onViewTriggerCurItemStop()
{
    if (m_pFfVideoPlayer)
        m_pFfVideoPlayer->stopPreview();
}

void FfVideoForm::onViewTriggerCurItemProfileSetting()
{
    if (m_pMainWindow)
        m_pMainWindow->onBtnProfileSettingClicked();
}

bool FfVideoForm::canPerformConvert()
{
    return m_pFfVideoModel && m_pFfVideoModel->canPerformConvert();
}

bool FfVideoForm::isAllItemsConvertable()
{
    return m_pFfVideoModel && m_pFfVideoModel->isAllItemsConvertable(this);
}

bool FfVideoForm::isAllPlugInsCheckOK()
{
    return m_pFfVideoModel && m_pFfVideoModel->isAllPlugInsCheckOK(this);
}

bool FfVideoForm::createConvertItemList(QList<QModelIndex>& items, double& total, const QString& folder)
{
    return m_pFfVideoModel && m_pFfVideoModel->createConvertItemList(items, total, this, folder);
}

// Both conditions are needed: a call that succeeds but leaves items empty still gives false. The
// list is tested second because the first call fills it.
bool FfVideoForm::prepareConvert(const QString& folder, QList<QModelIndex>& items, double& total)
{
    return createConvertItemList(items, total, folder) && !items.isEmpty();
}
