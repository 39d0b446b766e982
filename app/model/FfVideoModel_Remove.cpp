/*
 * Removes entries from the list and answers which actions a selection allows. A removal first
 * reduces the indexes to items of which none lies below another, replaces complete sets of rows by
 * their parent, picks the item to focus and only then deletes. The disc helpers feed this same
 * path, while removeAll clears the root in one step. Shared DVD and BD state is released when no
 * such entry is left. The checks change nothing in the model; editFacts gathers several of them
 * into one value.
 */
#include "FfBDItem.h"
#include "FfMediaInputItem.h"
#include "FfMergedItem.h"
#include "FfTrimItem.h"
#include "FfVideoModel.h"
#include "FfVideoModelItemContainer.h"
#include "QFFBDInfoWrapper.h"

// Keeps the list free of nesting: an item below a member is not added, and an item above members
// pushes them out. Otherwise removeIndexes could delete a parent and then reach for a row that
// went with it.
void FfVideoModel::appendAncestorItem(QList<FfVideoModelItem*>& list, FfVideoModelItem* item) const
{
    for (FfVideoModelItem* member : qAsConst(list)) {
        if (isAncestorItem(member, item))
            return;
    }
    // Backwards, so that removeAt does not shift the positions still to be visited.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (isAncestorItem(item, list.at(i)))
            list.removeAt(i);
    }
    list << item;
}

// A DVD, BD, merged or trim entry whose rows are all listed is removed itself instead of being
// left empty. For a clip with rows A and B the list A, B, X becomes clip, X: the clip takes A's
// place, B is taken out, and when the loop reaches B its indexOf gives -1 and it is skipped.
void FfVideoModel::combineRemoveItemIfWhole(QList<FfVideoModelItem*>& list) const
{
    // A copy is walked because the list itself changes inside the loop.
    const QList<FfVideoModelItem*> members = list;
    for (FfVideoModelItem* member : members) {
        const int at = list.indexOf(member);
        FfVideoModelItem* parent = member->parentItem();
        if (at < 0 || !parent)
            continue;
        const int type = parent->itemType();
        if (type != FfVideoModelItem::TypeDVD && type != FfVideoModelItem::TypeBD &&
            type != FfVideoModelItem::TypeMerged && type != FfVideoModelItem::TypeTrim)
            continue;
        bool whole = parent->itemCount() > 0;
        for (int r = 0; whole && r < parent->itemCount(); ++r)
            whole = list.contains(parent->item(r));
        if (!whole)
            continue;
        if (!list.contains(parent))
            list.replace(at, parent);
        for (int r = 0; r < parent->itemCount(); ++r)
            list.removeOne(parent->item(r));
    }
}

// Puts the top-level row into the high bits and the row below it into the low 16, so that plain
// comparison follows the order of the list for rows under 65536. Top row 2 gives 131072 and its
// child at row 3 gives 131075; its child at row 0 ties with the parent.
int FfVideoModel::getItemOrder(const FfVideoModelItem* item) const
{
    if (!item)
        return 0;
    const FfVideoModelItem* parent = item->parentItem();
    const int row = parent ? parent->itemIndex(item) : item->index();
    if (!parent || parent == m_root)
        return row << 16;
    const FfVideoModelItem* grand = parent->parentItem();
    return row + ((grand ? grand->itemIndex(parent) : parent->index()) << 16);
}

// Must run while the removed items are still in the tree, since it starts from the row of the last
// one. The next sibling is preferred; at the end of the rows it goes back to the nearest one that
// stays. With five rows and rows 3 and 4 removed, row 4 is the last, row 3 is skipped and row 2
// gets the focus. Null means that no sibling suits.
FfVideoModelItem* FfVideoModel::getNextFocusItem(const QList<FfVideoModelItem*>& removed) const
{
    FfVideoModelItem* last = nullptr;
    for (FfVideoModelItem* member : removed) {
        if (!last || getItemOrder(member) > getItemOrder(last))
            last = member;
    }
    FfVideoModelItem* parent = last ? last->parentItem() : nullptr;
    if (!parent)
        return nullptr;
    const int row = parent->itemIndex(last);
    FfVideoModelItem* focus = nullptr;
    if (row + 1 < parent->itemCount()) {
        focus = parent->item(row + 1);
    } else {
        for (int r = parent->itemCount() - 2; r >= 0 && !focus; --r) {
            if (!removed.contains(parent->item(r)))
                focus = parent->item(r);
        }
    }
    // Rows of mixed depth can put a removed item next; it would be deleted.
    for (FfVideoModelItem* member : removed) {
        if (isAncestorItem(member, focus))
            return nullptr;
    }
    return focus;
}

// DVD chapters and their container are skipped, by the same rule as in isRemoveCanPerformed. If
// nothing else is left the result is false and focus keeps the value the caller gave it.
bool FfVideoModel::removeIndexes(const QList<QModelIndex>& indexes, FfVideoModelItem*& focus)
{
    QList<FfVideoModelItem*> list;
    for (const QModelIndex& index : indexes) {
        FfVideoModelItem* item = itemByModelIndex(index);
        if (!item || item->itemType() == FfVideoModelItem::TypeDVDChapter ||
            item->itemType() == FfVideoModelItem::TypeDVDChapterContainer)
            continue;
        appendAncestorItem(list, item);
    }
    if (list.isEmpty())
        return false;
    combineRemoveItemIfWhole(list);
    focus = getNextFocusItem(list);
    for (FfVideoModelItem* member : qAsConst(list)) {
        auto* container = qobject_cast<FfVideoModelItemContainer*>(member->parentItem());
        // An item is deleted only after its container has let go of it, and forgetBDItem gets the
        // pointer while the item still exists.
        if (container && container->removeItemWithUpdate(member)) {
            forgetBDItem(member);
            delete member;
        }
    }
    // Tested after the loop, so that the shared state goes only with the last entry of its kind.
    if (!hasDVDItem())
        releaseDVDBridge();
    if (!hasBDItem())
        QFFBDInfoWrapper::resetBDCache();
    return true;
}

bool FfVideoModel::removeIndex(const QModelIndex& index, FfVideoModelItem*& focus)
{
    return removeIndexes({index}, focus);
}

bool FfVideoModel::removeAll()
{
    const int rows = m_root->itemCount();
    // An empty list must not reach beginRemoveRows, whose range would run from 0 to -1.
    if (rows == 0)
        return false;
    beginRemoveRows(QModelIndex(), 0, rows - 1);
    m_root->removeAll(true);
    endRemoveRows();
    // Mode 0 selects the playlist item, any other mode the file item, so this must come before the
    // mode is reset. Deleting a null pointer does nothing.
    delete (m_bdMode == 0 ? m_bdPlaylistItem : m_bdFileItem);
    m_bdPlaylistItem = nullptr;
    m_bdFileItem = nullptr;
    m_bdMode = -1;
    m_bdPath.clear();
    releaseDVDBridge();
    QFFBDInfoWrapper::resetBDCache();
    return true;
}

// removeIndexes turns all the indexes into items before it deletes anything, so none goes stale on
// the way. The result is true even when there was no entry to remove.
bool FfVideoModel::removeSourcesOf(const QList<FfVideoModelItem*>& entries, FfVideoModelItem*& focus)
{
    QList<QModelIndex> indexes;
    for (FfVideoModelItem* entry : entries)
        indexes << itemIndex(entry, 0);
    if (!indexes.isEmpty())
        removeIndexes(indexes, focus);
    return true;
}

bool FfVideoModel::removeDVDItem(FfVideoModelItem*& focus)
{
    return removeSourcesOf(discEntries(FfVideoModelItem::TypeDVD, &FfMediaInputItem::isDVDSourceItem), focus);
}

bool FfVideoModel::removeBDItem(FfVideoModelItem*& focus)
{
    removeSourcesOf(discEntries(FfVideoModelItem::TypeBD, &FfMediaInputItem::isBDSourceItem), focus);
    // Reset in any case; removeIndexes does so only after a removal that leaves no BD entry.
    QFFBDInfoWrapper::resetBDCache();
    return true;
}

bool FfVideoModel::isMoveCanPerformed(const QModelIndex& index) const
{
    const FfVideoModelItem* item = itemByModelIndex(index);
    return item && item->itemType() != FfVideoModelItem::TypeDVDChapterContainer;
}

bool FfVideoModel::isTrimCanPerformed(const QModelIndex& index) const
{
    FfVideoModelItem* item = itemByModelIndex(index);
    if (!item)
        return false;
    switch (item->itemType()) {
    case FfVideoModelItem::TypeMedia:
    case FfVideoModelItem::TypeDVDChapter:
    case FfVideoModelItem::TypeDVDTitle:
    case FfVideoModelItem::TypeVideo:
    case FfVideoModelItem::TypeBDMedia:
    case FfVideoModelItem::TypeCUEMedia:
    case FfVideoModelItem::TypeTrim:
    case FfVideoModelItem::TypeTrimMedia:
        break;
    default:
        return false;
    }
    // An item without an input passes. One with an input needs a duration above 1.0, so exactly
    // 1.0 is refused.
    const CIInput* input = item->input();
    return !input || input->mediaInfo.duration > 1.0;
}

bool FfVideoModel::isRemoveCanPerformed(const QList<QModelIndex>& indexes) const
{
    for (const QModelIndex& index : indexes) {
        const FfVideoModelItem* item = itemByModelIndex(index);
        if (item && item->itemType() != FfVideoModelItem::TypeDVDChapter &&
            item->itemType() != FfVideoModelItem::TypeDVDChapterContainer)
            return true;
    }
    return false;
}

// Asks for two suitable items, whereas appendMergedItem itself goes ahead with one.
bool FfVideoModel::isMergeCanPerformed(const QList<QModelIndex>& indexes) const
{
    return mergeCandidates(indexes).size() >= 2;
}

bool FfVideoModel::isVideoEditCanPerformed(FfVideoModelItem* item) const
{
    const CIInput* input = item ? item->input() : nullptr;
    return input && input->mediaInfo.videoCount > 0;
}

bool FfVideoModel::isAudioEditCanPerformed(FfVideoModelItem* item) const
{
    const CIInput* input = item ? item->input() : nullptr;
    return input && input->audioIdx != -1;
}

// A merged entry qualifies unless all its inputs are audio; other items need an input with video.
// The first output must also exist and not be audio-only. A clip and its segments exclude each
// other: a joined clip is edited as a whole, the segments of an unjoined one singly.
bool FfVideoModel::is3DEditCanPerformed(FfVideoModelItem* item) const
{
    if (!item)
        return false;
    const int type = item->itemType();
    if (type == FfVideoModelItem::TypeMerged) {
        auto* merged = qobject_cast<FfMergedItem*>(item);
        if (!merged || merged->isAllInputAudioSource())
            return false;
    } else {
        const CIInput* input = nullptr;
        if (type == FfVideoModelItem::TypeMediaInput) {
            return false;
        } else if (type == FfVideoModelItem::TypeTrim) {
            auto* clip = qobject_cast<FfTrimItem*>(item);
            // Segments converted one by one are edited each on its own.
            if (!clip || !clip->isMerged())
                return false;
            input = clip->sourceInput();
        } else if (type == FfVideoModelItem::TypeTrimMedia) {
            auto* clip = qobject_cast<FfTrimItem*>(item->parentItem());
            if (!clip || clip->isMerged())
                return false;
            input = item->input();
        } else {
            input = item->input();
        }
        if (!input || input->mediaInfo.videoCount == 0)
            return false;
    }
    const COOutput* first = item->output(0, false);
    return first && first->outputControl != CO_AUDIO_ONLY;
}

// The trim check works on an index, so the item is turned into one for column 0; the other checks
// take the item and accept null.
EditRules::Facts FfVideoModel::editFacts(FfVideoModelItem* item, int selectedRows) const
{
    EditRules::Facts facts;
    facts.selectedRows = selectedRows;
    facts.hasItem = item != nullptr;
    facts.hasInput = item && item->input();
    facts.hasVideo = isVideoEditCanPerformed(item);
    facts.audioChosen = isAudioEditCanPerformed(item);
    facts.trimAllowed = isTrimCanPerformed(itemIndex(item, 0));
    facts.threeDAllowed = is3DEditCanPerformed(item);
    return facts;
}

// The result says whether the row stands for an output, and the two flags describe its picture. An
// audio-only output therefore gives true with both flags false.
bool FfVideoModel::isOutputItem(const QModelIndex& index, bool& hasVideo, bool& is3D) const
{
    hasVideo = false;
    is3D = false;
    FfVideoModelItem* item = itemByModelIndex(index);
    const COOutput* first = item ? item->output(0, false) : nullptr;
    if (!first)
        return false;
    if (first->outputControl == CO_AUDIO_ONLY)
        return true;
    const CIInput* input = nullptr;
    const int type = item->itemType();
    if (type == FfVideoModelItem::TypeMerged) {
        auto* merged = qobject_cast<FfMergedItem*>(item);
        if (!merged || merged->isAllInputAudioSource())
            return true;
        input = merged->item(0)->input();
    } else {
        if (type == FfVideoModelItem::TypeTrim) {
            auto* clip = qobject_cast<FfTrimItem*>(item);
            // An unjoined clip does not count as an output row itself, even though it has a first
            // output.
            if (!clip || !clip->isMerged())
                return false;
            input = clip->sourceInput();
        } else {
            input = item->input();
        }
        if (!input || input->mediaInfo.videoCount == 0)
            return true;
    }
    hasVideo = true;
    // Both are needed: the flag without a mode in out3D, or the mode without the flag, leaves is3D
    // false.
    is3D = (input->flags & CI_FLAG_3D) && input->out3D != 0;
    return true;
}
