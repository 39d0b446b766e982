#include "FfVideoForm.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"

// The list commands and the predicates that enable them.

void FfVideoForm::onActRemove()
{
}

void FfVideoForm::onActRemoveAll()
{
}

void FfVideoForm::onActMerge()
{
}

void FfVideoForm::onActRename()
{
}

void FfVideoForm::onActAddOutput()
{
}

void FfVideoForm::onActMoveTop()
{
}

void FfVideoForm::onActMoveUp()
{
}

void FfVideoForm::onActMoveDown()
{
}

void FfVideoForm::onActMoveBottom()
{
}

void FfVideoForm::onActCheckAll()
{
    if (m_pFfVideoModel)
        m_pFfVideoModel->checkAll();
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
}

void FfVideoForm::onViewTriggerCurItemMoveUp()
{
}

void FfVideoForm::onViewTriggerCurItemMoveDown()
{
}

void FfVideoForm::applyProfile2All(const QModelIndex&, FfVideoModelItem*)
{
}

bool FfVideoForm::isRenameCanPerformed()
{
    return m_pCurrentItem && m_pCurrentItem->outputCount(false) == 1;
}

bool FfVideoForm::isPropertyCanPerformed()
{
    return m_pCurrentItem && m_pCurrentItem->input();
}

bool FfVideoForm::isCheckAllCanPerformed()
{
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
    return item && item->parentItem() && item->index() + 1 == item->parentItem()->itemCount();
}

bool FfVideoForm::isClearAllCanPerformed()
{
    return totalItemCount() > 0;
}

bool FfVideoForm::isRemoveCanPerformed()
{
    return false;
}

bool FfVideoForm::isMergeCanPerformed()
{
    return false;
}

bool FfVideoForm::isAudioCanPerformed()
{
    return false;
}

bool FfVideoForm::is3DCanPerformed()
{
    return false;
}

bool FfVideoForm::isVideoCanPerformed()
{
    return false;
}

bool FfVideoForm::isEditCanPerformed()
{
    return is3DCanPerformed() || isVideoCanPerformed() || isAudioCanPerformed();
}

bool FfVideoForm::isWatermarkCanPerformed()
{
    return isVideoCanPerformed();
}

bool FfVideoForm::isTrimCanPerformed()
{
    return false;
}

bool FfVideoForm::isCropCanPerformed()
{
    return false;
}

bool FfVideoForm::isEffectCanPerformed()
{
    return false;
}
