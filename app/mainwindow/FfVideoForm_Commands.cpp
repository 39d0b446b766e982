/*
 * Runs the list commands on the selected entries and answers which of them are possible. A command
 * reads the selection from the view, lets the model change the list and then selects the row the
 * user should go on with. The predicates ask the model or the current item, and those for the
 * editors all draw on allowedEdits(). The view's own delete and move triggers pass through a
 * predicate first, then join the same commands as the buttons.
 */
#include "EditRules.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoPlayer.h"
#include "FfVideoView.h"
#include "OptionDialog.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxWaitingWidget.h"

// The list commands and the predicates that enable them.

namespace {

// Read at every call: the product may switch language, and with it the
// parameters, while the window stays.
EditRules::Product currentProduct()
{
    uxProductInfo* info = uxProductInfo::instance();
    EditRules::Product product;
    product.corvane = info->extendParam(QStringLiteral("corvaneProduct"), QString()).toInt() == 1;
    product.audioOnly = info->extendParam(QStringLiteral("isOnlyAudioOutput"), QString()).toInt() == 1;
    return product;
}

} // namespace

EditRules::Allowed FfVideoForm::allowedEdits()
{
    if (!m_pFfVideoModel)
        return EditRules::Allowed();
    // Joins facts about the current entry and the selection size with the product's limits; the
    // decision itself is made in EditRules.
    return EditRules::allowed(m_pFfVideoModel->editFacts(m_pCurrentItem, selectionCount()), currentProduct());
}

void FfVideoForm::onActRemove()
{
    const QModelIndexList rows = ffVideoView()->selectedItems();
    if (rows.isEmpty() || !m_pFfVideoModel)
        return;
    // Must precede the removal, so that the player is not left previewing an entry that is going
    // away.
    stopPreview();
    uxWaitingWidget waiting(this);
    waiting.setModal(true);
    waiting.show();
    // Filled in by removeIndexes(); null means there is no entry to select afterwards.
    FfVideoModelItem* next = nullptr;
    m_pFfVideoModel->removeIndexes(rows, next);
    if (next)
        ffVideoView()->setCurrentItem(m_pFfVideoModel->itemIndex(next, 0));
    waiting.closeDialog();
}

void FfVideoForm::onActRemoveAll()
{
    stopPreview();
    if (m_pFfVideoModel)
        m_pFfVideoModel->removeAll();
}

void FfVideoForm::onActMerge()
{
    if (!m_pFfVideoModel)
        return;
    const QModelIndexList rows = ffVideoView()->selectedItems();
    // The selection is tested here again, so calling the slot directly with an unfit selection
    // ends in the message and leaves the list as it was.
    if (!m_pFfVideoModel->isMergeCanPerformed(rows)) {
        uxMessageBox::information(this, tr("Merge"),
                                  tr("Please select two or more files and click \"Merge\"."),
                                  QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        return;
    }
    if (!m_pFfVideoModel->appendMergedItem(rows))
        return;
    // The merged entry is the last top-level row: with four rows after the append it is row 3. It
    // is opened first, then selected.
    expandItem(m_pFfVideoModel->index(totalItemCount() - 1, 0, QModelIndex()));
    selectLastRow();
}

void FfVideoForm::onActRename()
{
    if (selectionCount() != 1 || !m_pFfVideoModel)
        return;
    FfVideoModelItem* item = m_pFfVideoModel->itemByModelIndex(currentItem());
    // The current index may lie in another column, so the item is looked up again at the output
    // column, the one whose text is edited.
    const QModelIndex cell =
        m_pFfVideoModel->itemIndex(item, m_pFfVideoModel->keyColumn(FfVideoModelItem::ffvideo_column_output));
    if (!cell.isValid())
        return;
    FfVideoView* view = ffVideoView();
    view->setFocus(Qt::OtherFocusReason);
    view->edit(cell);
    view->scrollTo(cell, QAbstractItemView::EnsureVisible);
}

void FfVideoForm::onActAddOutput()
{
    if (selectionCount() == 1 && m_pFfVideoModel)
        m_pFfVideoModel->addItemOutput(currentItem());
}

// Shared by the four move commands. Moving row 2 up, for example, has step return 1; the entry is
// then found again as row 1 under the same parent, its open branches are reopened and it is made
// current.
void FfVideoForm::moveCurrent(int (FfVideoModel::*step)(const QModelIndex&))
{
    if (selectionCount() != 1 || !m_pFfVideoModel)
        return;
    const QModelIndex index = currentItem();
    QList<FfVideoModelItem*> expanded;
    const bool hadExpanded = saveExpandItem(index, expanded);
    // Taken before the step, because index may no longer point at the entry once the rows have
    // changed.
    const QModelIndex parent = m_pFfVideoModel->parent(index);
    // Stays set until the new selection is made, since setCurrentItem() raises selection signals
    // too; without it the player would be given its item anew during the move.
    m_bMovingItems = true;
    const int row = (m_pFfVideoModel->*step)(index);
    // -1 means the entry stayed where it was, so selection and branches need no repair.
    if (row != -1) {
        const QModelIndex moved = m_pFfVideoModel->index(row, 0, parent);
        if (hadExpanded)
            restoreExpandItem(expanded);
        ffVideoView()->setCurrentItem(moved);
    }
    m_bMovingItems = false;
}

void FfVideoForm::onActMoveTop()
{
    moveCurrent(&FfVideoModel::moveTop);
}

void FfVideoForm::onActMoveUp()
{
    moveCurrent(&FfVideoModel::moveUp);
}

void FfVideoForm::onActMoveDown()
{
    moveCurrent(&FfVideoModel::moveDown);
}

void FfVideoForm::onActMoveBottom()
{
    moveCurrent(&FfVideoModel::moveBottom);
}

void FfVideoForm::onActCheckAll()
{
    if (m_pFfVideoModel)
        m_pFfVideoModel->checkAll();
    // Asked for here rather than left to the model's signals, so the check and uncheck commands
    // are re-evaluated once at the end.
    updateUIButtonsState();
}

void FfVideoForm::onActUncheckAll()
{
    if (m_pFfVideoModel)
        m_pFfVideoModel->uncheckAll();
    updateUIButtonsState();
}

void FfVideoForm::onViewTriggerCurItemDelete()
{
    // The trigger comes from the view and not from a button that could be disabled, so the test is
    // made here.
    if (isRemoveCanPerformed())
        onActRemove();
}

void FfVideoForm::onViewTriggerCurItemMoveUp()
{
    // First and last are meant among siblings: a track can be the first of its sheet while the
    // sheet is further down the list.
    if (m_pCurrentItem && !isItemFirstItem(m_pCurrentItem))
        onActMoveUp();
}

void FfVideoForm::onViewTriggerCurItemMoveDown()
{
    if (m_pCurrentItem && !isItemLastItem(m_pCurrentItem))
        onActMoveDown();
}

void FfVideoForm::applyProfile2All(const QModelIndex& profileIndex, FfVideoModelItem* item)
{
    if (m_pFfVideoModel)
        m_pFfVideoModel->applyProfile2All(profileIndex, item, this);
}

void FfVideoForm::onCUDAFlagChanged(bool bChecked)
{
    OptionDialog::setCUDAAccelerationEnabled(bChecked);
}

void FfVideoForm::onATIFlagChanged(bool bChecked)
{
    OptionDialog::setATIAccelerationEnabled(bChecked);
}

bool FfVideoForm::isRenameCanPerformed()
{
    // An entry with no output or with several cannot be renamed, as there is no single name to
    // edit.
    return m_pCurrentItem && m_pCurrentItem->outputCount(false) == 1;
}

bool FfVideoForm::isPropertyCanPerformed()
{
    return m_pCurrentItem && m_pCurrentItem->input();
}

bool FfVideoForm::isCheckAllCanPerformed()
{
    // A count above 0 also proves that the model exists, since totalItemCount() gives 0 without
    // one. The command is off once every first-level entry is checked.
    return totalItemCount() > 0 && !m_pFfVideoModel->isAllFirstLevelItemStatus(Qt::Checked);
}

bool FfVideoForm::isUncheckAllCanPerformed()
{
    return totalItemCount() > 0 && !m_pFfVideoModel->isAllFirstLevelItemStatus(Qt::Unchecked);
}

bool FfVideoForm::isItemFirstItem(FfVideoModelItem* item) const
{
    return item && item->index() == 0;
}

bool FfVideoForm::isItemLastItem(FfVideoModelItem* item) const
{
    // The third of three children has index 2, and 2 + 1 equals the count. An item without a
    // parent is never last.
    return item && item->parentItem() && item->index() + 1 == item->parentItem()->itemCount();
}

bool FfVideoForm::isClearAllCanPerformed()
{
    return totalItemCount() > 0;
}

bool FfVideoForm::isRemoveCanPerformed()
{
    return m_pFfVideoModel && m_pFfVideoModel->isRemoveCanPerformed(ffVideoView()->selectedItems());
}

bool FfVideoForm::isMergeCanPerformed()
{
    // The same test as in onActMerge(), so button and command agree on a selection.
    return m_pFfVideoModel && m_pFfVideoModel->isMergeCanPerformed(ffVideoView()->selectedItems());
}

// This and the editor predicates below each work out the full set of allowed edits and read one
// field, so they follow the selection and the product without stored state.
bool FfVideoForm::isAudioCanPerformed()
{
    return allowedEdits().audio;
}

bool FfVideoForm::is3DCanPerformed()
{
    return allowedEdits().threeD;
}

bool FfVideoForm::isVideoCanPerformed()
{
    return allowedEdits().video;
}

bool FfVideoForm::isEditCanPerformed()
{
    return allowedEdits().edit;
}

bool FfVideoForm::isWatermarkCanPerformed()
{
    return allowedEdits().watermark;
}

bool FfVideoForm::isTrimCanPerformed()
{
    return allowedEdits().trim;
}

bool FfVideoForm::isCropCanPerformed()
{
    return allowedEdits().crop;
}

bool FfVideoForm::isEffectCanPerformed()
{
    return allowedEdits().effect;
}
