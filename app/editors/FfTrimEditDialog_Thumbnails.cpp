/*
 * Finds a picture for the start of each segment row, tells whether the rows differ from the item
 * being edited, and turns them into a new trim item. A picture that no row or cached frame can
 * supply is asked of the preview by a seek that carries the row's id. When the seek is reported
 * done, onSeekDone marks that row as waiting, and the next frame to reach onGotOutputOriginal
 * becomes its picture. The exact flag on a row's thumbnail separates real frames from stock
 * pictures, and both the sharing between rows and the building of the new item depend on it.
 */
#include "FfTrimEditDialog.h"

#include "FfTrimItem.h"
#include "FfTrimMediaItem.h"
#include "FfTrimPieceListView.h"
#include "FfTrimPieceWidget.h"
#include "FfTrimRules.h"
#include "FfVideoModel.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfTrimEditDialog.h"

#include <QPainter>

using namespace FfTrimRules;

namespace {

// The cookie is the row's id in pointer form, not an address, so it must not be dereferenced.
// onSeekDone turns it back into a number.
void* cookieOf(const FfTrimPieceWidget* row)
{
    return reinterpret_cast<void*>(row->id());
}

// The picture as the main list's thumbnail shows it: whole, in its own
// shape, on black. A phone's upright clip stretched to the box was squeezed.
QImage letterboxed(const QImage& picture, const QSize& box)
{
    QImage boxed(box, QImage::Format_RGB888);
    boxed.fill(Qt::black);
    // A 900x1200 picture in a 160x120 box becomes 90x120 and is drawn at x = (160 - 90) / 2 = 35,
    // y = 0, with black on both sides.
    const QImage fitted = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&boxed);
    painter.drawImage((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2, fitted);
    return boxed;
}

} // namespace

void FfTrimEditDialog::onGotOutputOriginal(double timestamp)
{
    QImage frame;
    if (!m_pPreview || !m_pPreview->retrieveOutputRender(frame))
        return;
    ui->wdgOrgVideo->onUpdateVideo(frame);
    // The frame is cached before the check for a waiting row, so a frame that no row asked for can
    // still serve a later giveNewStartThumbnail.
    m_cachedImage = letterboxed(frame, QSize(160, 120));
    m_cachedImageTime = timestamp;
    if (!m_waitingRowId)
        return;
    FfTrimPieceWidget* row = ui->frmTrimPieceList->itemById(m_waitingRowId);
    // A seek shows the frame a player shows at the row's start, which may
    // lie a long frame before it: the frame that answers the row's own seek
    // is its picture, the one its conversion starts on.
    if (!row) {
        m_waitingRowId = 0;
    } else if (m_waitingRowSought || isCachedImageUsable(row->trimStart())) {
        row->setThumbnail(m_cachedImage, true);
        m_waitingRowId = 0;
    }
}

// The row may have been removed while the seek was under way, so its id is looked up again; an
// unknown id leaves the waiting state as it was. One row waits at a time: a second seek reported
// before a frame arrives takes the place of the first.
void FfTrimEditDialog::onSeekDone(void* cookie)
{
    const auto id = reinterpret_cast<quintptr>(cookie);
    if (ui->frmTrimPieceList->itemById(id)) {
        m_waitingRowId = id;
        m_waitingRowSought = true;
    }
}

bool FfTrimEditDialog::isCachedImageUsable(double wanted) const
{
    // A frame slightly before the wanted time still serves: for second 10, one at 9.9 will do. The
    // null check covers the time before a first frame has been cached.
    return !m_cachedImage.isNull() && frameServes(m_cachedImageTime, wanted);
}

bool FfTrimEditDialog::retrieveThumbnailFromOtherPiece(FfTrimPieceWidget* row)
{
    if (!row)
        return false;
    const FfTrimPieceListView* list = ui->frmTrimPieceList;
    for (int i = 0; i < list->itemCount(); ++i) {
        const FfTrimPieceWidget* other = list->itemByIndex(i);
        // Stock pictures are passed over, otherwise one row's placeholder would be handed on to
        // others as a real frame. The starts are whole seconds, so comparing them with == is
        // reliable.
        if (other != row && other->trimStart() == row->trimStart() && other->isExactThumbnail()) {
            row->setThumbnail(other->thumbnail().copy(), true);
            return true;
        }
    }
    return false;
}

// Tries the cheapest source first and seeks last. The row must not be null, and position should
// equal its trimStart(), because the search among the other rows compares that and not position.
// Before a seek the row gets the stock picture marked as not exact, which stays until the frame
// comes in.
void FfTrimEditDialog::giveNewStartThumbnail(FfTrimPieceWidget* row, int position)
{
    if (!hasVideo()) {
        row->setThumbnail(m_pModel ? m_pModel->imgThumbAudioImage() : QImage(), false);
        return;
    }
    if (retrieveThumbnailFromOtherPiece(row))
        return;
    if (isCachedImageUsable(position)) {
        row->setThumbnail(m_cachedImage, true);
        return;
    }
    row->setThumbnail(m_pModel ? m_pModel->imgThumbVideoImage() : QImage(), false);
    if (m_pPreview)
        m_pPreview->SeekPosWithCookie(position, cookieOf(row));
}

// The preview moves to value in either case; the cookie is added when the row still needs a
// picture. The row must already hold its new start, or the picture would be taken from a row that
// matches the old one.
void FfTrimEditDialog::seekForStart(FfTrimPieceWidget* row, int value)
{
    if (!m_pPreview)
        return;
    if (hasVideo() && !retrieveThumbnailFromOtherPiece(row))
        m_pPreview->SeekPosWithCookie(value, cookieOf(row));
    else
        m_pPreview->SeekPos(value);
}

FfVideoModelItem* FfTrimEditDialog::editedTrimItem() const
{
    return m_pTrimItem;
}

bool FfTrimEditDialog::isModified(bool compareNewClip)
{
    const bool merged = ui->chkMerge->isChecked();
    const FfTrimPieceListView* list = ui->frmTrimPieceList;
    std::vector<Cut> rows;
    for (int i = 0; i < list->itemCount(); ++i) {
        const FfTrimPieceWidget* row = list->itemByIndex(i);
        rows.push_back({row->ownerData(), row->trimStart(), row->trimEnd()});
    }
    if (m_pTrimItem) {
        std::vector<Cut> segments;
        for (int i = 0; i < m_pTrimItem->itemCount(); ++i) {
            FfVideoModelItem* segment = m_pTrimItem->item(i);
            const CIInput* cut = segment ? segment->input() : nullptr;
            // Stored times are cut to whole seconds like those of the rows: a start of 12.7 with a
            // length of 5.5 gives 12 to 18. A segment without input gets -1 for both, which
            // differs from a normal row and so counts as a change.
            if (cut)
                segments.push_back({segment, int(cut->trimStart), int(cut->trimStart + cut->trimLength)});
            else
                segments.push_back({segment, -1, -1});
        }
        return clipChanged(merged, m_pTrimItem->isMerged(), rows, segments);
    }
    if (m_pSourceItem) {
        const Range own = loadedRange(m_pInput->trimStart, m_pInput->trimLength,
                                      totalSeconds(m_pInput->mediaInfo.duration), 1);
        return mediaChanged(merged, compareNewClip, rows, own);
    }
    return false;
}

// newItem must come in as null; it and replace are written on success alone. The clip is created
// without a parent and handed to the caller through newItem. replace is true when an existing trim
// item was edited, false when the clip was made from a media item.
bool FfTrimEditDialog::createNewTrimItem(FfVideoModelItem*& newItem, bool& replace,
                                         const QModelIndex& profileIndex)
{
    if (newItem || !m_pModel || (!m_pTrimItem && !m_pSourceItem))
        return false;
    const bool merged = ui->chkMerge->isChecked();
    auto* clip = new FfTrimItem(m_pModel, nullptr);
    const bool ok = m_pTrimItem
                        ? clip->initByTrimItem(m_pTrimItem, merged,
                                               clipKeepsOutput(merged, m_pTrimItem->isMerged()), profileIndex)
                        : clip->initByMediaItem(m_pSourceItem, merged, profileIndex);
    if (!ok) {
        delete clip;
        return false;
    }
    clip->setThumbnail(merged ? m_pModel->imgThumbTrimMergeImage() : m_pModel->imgThumbTrimImage());
    clip->setDecorationThumbnail(merged ? m_pModel->imgThumbTrimMergeImageSmall()
                                        : m_pModel->imgThumbTrimImageSmall());

    const FfTrimPieceListView* list = ui->frmTrimPieceList;
    for (int i = 0; i < list->itemCount(); ++i) {
        const FfTrimPieceWidget* row = list->itemByIndex(i);
        const double start = row->trimStart();
        const double end = row->trimEnd();
        auto* segment = new FfTrimMediaItem(m_pModel, clip);
        segment->setParentItem(clip);
        // A row with owner data continues an old segment, and the unchecked cast relies on that
        // data being an FfTrimMediaItem. A row added to an edited clip has none and is set up from
        // the new clip, which therefore has to be initialised before this loop.
        if (m_pTrimItem && row->ownerData()) {
            auto* old = static_cast<FfTrimMediaItem*>(row->ownerData());
            segment->initByTrimMediaItem(old, start, end, segmentKeepsOutput(merged, m_pTrimItem->isMerged()),
                                         profileIndex);
        } else if (m_pTrimItem) {
            segment->initByTrimItem(clip, start, end, profileIndex);
        } else {
            segment->initByMediaItem(m_pSourceItem, start, end, profileIndex);
        }
        if (!hasVideo()) {
            segment->setThumbnail(m_pModel->imgThumbAudioImage());
            segment->setDecorationThumbnail(m_pModel->imgThumbAudioImageSmall());
        } else if (row->isExactThumbnail()) {
            segment->setThumbnail(row->thumbnail());
            segment->setDecorationThumbnail(row->thumbnail());
        } else {
            segment->setThumbnail(m_pModel->imgThumbVideoImage());
            segment->setDecorationThumbnail(m_pModel->imgThumbVideoImageSmall());
        }
        clip->appendItem(segment);
    }
    newItem = clip;
    replace = m_pTrimItem != nullptr;
    return true;
}
