/*
 * Edits the segments and keeps the selected row, the seek bar's handles, the labels and the
 * buttons in step. The row holds the range: an edit from a button or the bar is written to it
 * first and then shown elsewhere, while an edit made in the row arrives by its signals. Bar
 * handlers stop when the row already has the value, which ends the echo between the two. The rules
 * that enable a button are asked again when it is clicked. A changed start also calls for a new
 * thumbnail; a changed end does not.
 */
#include "FfTrimEditDialog.h"

#include "FfTrimPieceListView.h"
#include "FfTrimPieceWidget.h"
#include "FfTrimRules.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfTrimEditDialog.h"

using namespace FfTrimRules;

namespace {
const int kMinSegmentLength = 1;
}

void FfTrimEditDialog::onCurrentItemChanged(FfTrimPieceWidget* row)
{
    if (row == m_pCurSelPiece)
        return;
    // Just the selected row is listened to. Left connected, the old row's later changes would be
    // shown and sought as if they belonged to the new one.
    if (m_pCurSelPiece) {
        disconnect(m_pCurSelPiece, &FfTrimPieceWidget::trimStartChanged, this,
                   &FfTrimEditDialog::onCurSelPieceWdgTrimStartChanged);
        disconnect(m_pCurSelPiece, &FfTrimPieceWidget::trimEndChanged, this,
                   &FfTrimEditDialog::onCurSelPieceWdgTrimEndChanged);
    }
    // Stopped while the old row is still current; a run that went on would be measured against the
    // new row's end.
    if (m_bPlayTrim)
        onBtnStopClicked();
    m_pCurSelPiece = row;
    if (!row)
        return;
    // m_pCurSelPiece is already the new row, so if the bar reports these values back its handlers
    // find them equal and stop.
    ui->trimSeekingBar->setTrimStartEnd(row->trimStart(), row->trimEnd(), kMinSegmentLength);
    updateBtnTrimStartEndState(currentPosition());
    updateTrimRangeLabel();
    connect(row, &FfTrimPieceWidget::trimStartChanged, this,
            &FfTrimEditDialog::onCurSelPieceWdgTrimStartChanged);
    connect(row, &FfTrimPieceWidget::trimEndChanged, this, &FfTrimEditDialog::onCurSelPieceWdgTrimEndChanged);
    updatePieceCtrlButtonState();
}

int FfTrimEditDialog::currentSelItemIndex() const
{
    return ui->frmTrimPieceList->itemIndex(m_pCurSelPiece);
}

void FfTrimEditDialog::createNewPieceImpl(int position)
{
    FfTrimPieceListView* list = ui->frmTrimPieceList;
    // The row runs from the given position to the end of the source. The null says that no segment
    // of an existing clip stands behind it, unlike rows loaded by init().
    FfTrimPieceWidget* row = list->insertItem(m_pCurSelPiece, sourceLength(), position, sourceLength(),
                                              kMinSegmentLength, nullptr);
    giveNewStartThumbnail(row, position);
    // Selecting the row runs onCurrentItemChanged(), which moves the handles and refreshes the
    // buttons, so neither is done here.
    list->setCurrentItem(row);
    updatePiecesInfo();
}

void FfTrimEditDialog::onBtnPieceNewClicked()
{
    if (m_bPlayTrim || !m_pPreview)
        return;
    // A row from the very end of the source would be empty.
    const int position = currentPosition();
    if (!canCreateAt(position, sourceLength(), kMinSegmentLength))
        return;
    createNewPieceImpl(position);
}

void FfTrimEditDialog::onBtnPieceSplitClicked()
{
    if (m_bPlayTrim || !m_pPreview || !m_pCurSelPiece)
        return;
    const int position = currentPosition();
    // Checked before the row is shortened, as the answer depends on its present end. The false
    // stands for m_bPlayTrim, already ruled out above.
    if (!rangeButtons(m_pCurSelPiece->trimStart(), m_pCurSelPiece->trimEnd(), position, false).split)
        return;
    // The old row now ends at the second where the new one starts: split at 25, a row from 10 to
    // 40 becomes 10 to 25 and the next begins at 25.
    m_pCurSelPiece->onTrimEndChanged(position);
    createNewPieceImpl(position);
}

void FfTrimEditDialog::onBtnPieceRemoveClicked()
{
    // The Delete key comes here without passing the button, so the button's enabled state is
    // tested as the rule for removal.
    if (m_bPlayTrim || !ui->btnPieceRemove->isEnabled() || !m_pPreview || !m_pCurSelPiece)
        return;
    ui->frmTrimPieceList->removeItem(m_pCurSelPiece, true);
    updatePiecesInfo();
}

void FfTrimEditDialog::onBtnPieceMoveUpClicked()
{
    if (m_bPlayTrim || !m_pPreview || !m_pCurSelPiece)
        return;
    ui->frmTrimPieceList->moveItemUp(m_pCurSelPiece);
    // The same row stays current, so no selection change refreshes the buttons, yet its index, on
    // which Up and Down depend, may be new.
    updatePieceCtrlButtonState();
}

void FfTrimEditDialog::onBtnPieceMoveDownClicked()
{
    if (m_bPlayTrim || !m_pPreview || !m_pCurSelPiece)
        return;
    ui->frmTrimPieceList->moveItemDown(m_pCurSelPiece);
    updatePieceCtrlButtonState();
}

void FfTrimEditDialog::onBtnTrimStartClicked()
{
    if (!m_pPreview || !m_pCurSelPiece)
        return;
    const int position = currentPosition();
    // Asked again with a fresh position, because playback may have moved on since the button was
    // last enabled.
    if (!rangeButtons(m_pCurSelPiece->trimStart(), m_pCurSelPiece->trimEnd(), position, m_bPlayTrim).setStart)
        return;
    m_pCurSelPiece->onTrimStartChanged(position);
    updateBtnTrimStartEndState(position);
    updateTrimRangeLabel();
    // Comes after the row's own change, so a signal back from the bar finds the row already at
    // this value.
    ui->trimSeekingBar->onTrimStartChanged(position);
    updatePiecesInfo();
    // Tries the cheapest picture first: another row's, then the cached frame, then a seek. The
    // seek carries the row's id, not its address, because the row may be removed before the frame
    // arrives. Sound without video keeps its stock picture.
    if (!hasVideo() || retrieveThumbnailFromOtherPiece(m_pCurSelPiece))
        return;
    if (isCachedImageUsable(position))
        m_pCurSelPiece->setThumbnail(m_cachedImage, true);
    else
        m_pPreview->SeekPosWithCookie(position, reinterpret_cast<void*>(m_pCurSelPiece->id()));
}

void FfTrimEditDialog::onBtnTrimEndClicked()
{
    if (!m_pPreview || !m_pCurSelPiece)
        return;
    const int position = currentPosition();
    if (!rangeButtons(m_pCurSelPiece->trimStart(), m_pCurSelPiece->trimEnd(), position, m_bPlayTrim).setEnd)
        return;
    m_pCurSelPiece->onTrimEndChanged(position);
    updateBtnTrimStartEndState(position);
    updateTrimRangeLabel();
    ui->trimSeekingBar->onTrimEndChanged(position);
    updatePiecesInfo();
}

void FfTrimEditDialog::onTrimSeekingBarTrimStartChanged(int value)
{
    // Ends the echo: dragged to 12, the bar sets the row to 12, and should the bar report 12
    // again, the row already has it.
    if (!m_pCurSelPiece || m_pCurSelPiece->trimStart() == value)
        return;
    m_pCurSelPiece->onTrimStartChanged(value);
    updateBtnTrimStartEndState(value);
    updateTrimRangeLabel();
    updatePiecesInfo();
    seekForStart(m_pCurSelPiece, value);
}

void FfTrimEditDialog::onTrimSeekingBarTrimEndChanged(int value)
{
    if (!m_pCurSelPiece || m_pCurSelPiece->trimEnd() == value)
        return;
    m_pCurSelPiece->onTrimEndChanged(value);
    updateBtnTrimStartEndState(value);
    updateTrimRangeLabel();
    // Shows the frame at the new end. Without a preview the range still changes; just the seek is
    // left out.
    if (m_pPreview)
        m_pPreview->SeekPos(value);
    updatePiecesInfo();
}

void FfTrimEditDialog::onCurSelPieceWdgTrimStartChanged(int value)
{
    if (!m_pCurSelPiece || !m_pPreview)
        return;
    updateBtnTrimStartEndState(value);
    updateTrimRangeLabel();
    ui->trimSeekingBar->onTrimStartChanged(value);
    updatePiecesInfo();
    seekForStart(m_pCurSelPiece, value);
}

void FfTrimEditDialog::onCurSelPieceWdgTrimEndChanged(int value)
{
    if (!m_pCurSelPiece || !m_pPreview)
        return;
    updateBtnTrimStartEndState(value);
    updateTrimRangeLabel();
    ui->trimSeekingBar->onTrimEndChanged(value);
    m_pPreview->SeekPos(value);
    updatePiecesInfo();
}

void FfTrimEditDialog::updateBtnTrimStartEndState(int position)
{
    if (!m_pCurSelPiece)
        return;
    // Callers pass the position they mean, often one just sought, as the preview itself may not
    // have got there yet.
    const RangeButtons b =
        rangeButtons(m_pCurSelPiece->trimStart(), m_pCurSelPiece->trimEnd(), position, m_bPlayTrim);
    ui->btnPieceSplit->setEnabled(b.split);
    ui->btnTrimStart->setEnabled(b.setStart);
    ui->btnTrimEnd->setEnabled(b.setEnd);
}

void FfTrimEditDialog::updatePieceCtrlButtonState()
{
    const FfTrimPieceListView* list = ui->frmTrimPieceList;
    // Depends on the number of rows, the selected row's place and m_bPlayTrim, so callers change
    // those first.
    const PieceButtons b = pieceButtons(list->itemCount(), list->itemIndex(m_pCurSelPiece), m_bPlayTrim);
    ui->btnPieceNew->setEnabled(b.create);
    ui->btnPieceNew2->setEnabled(b.create);
    ui->btnPieceRemove->setEnabled(b.remove);
    ui->btnPieceMoveUp->setEnabled(b.moveUp);
    ui->btnPieceMoveDown->setEnabled(b.moveDown);
}

void FfTrimEditDialog::updatePlayPosition(int position, int length)
{
    ui->trimSeekingBar->setValue(position);
    ui->labelCurrentTime->setText(clockText(position));
    ui->labelTotalTime->setText(clockText(length));
}

void FfTrimEditDialog::updateTrimRangeLabel()
{
    if (!m_pCurSelPiece)
        return;
    ui->labelTrimStart->setText(clockText(m_pCurSelPiece->trimStart()));
    ui->labelTrimEnd->setText(clockText(m_pCurSelPiece->trimEnd()));
}

void FfTrimEditDialog::updatePiecesInfo()
{
    const FfTrimPieceListView* list = ui->frmTrimPieceList;
    // Count and total are read from the list each time and not stored, so handlers that add,
    // remove or resize a segment call this afterwards.
    ui->labelPiecesInfo->setText(
        tr("%1 Segment(s) / Total Duration %2").arg(list->itemCount()).arg(clockText(list->totalDuration())));
}
