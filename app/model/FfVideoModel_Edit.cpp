/*
 * Builds and changes entries of the video list: it joins selected items into a merged entry, puts
 * trim clips in or swaps them, and spreads one item's profile, effects or watermark over the rest.
 * Selections arrive as model indexes and are resolved to items first; new entries go into m_root
 * through its WithUpdate calls. Changes that concern the whole list walk the tree below m_root,
 * either as a flat list from collectTree or by recursion. A refused profile comes back as text,
 * which applyProfile2All gathers into one dialog at the end.
 */
#include "FfFileCannotConvertDlg.h"
#include "FfMediaItem.h"
#include "FfMergedItem.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfTrimItem.h"
#include "FfVideoModel.h"
#include "FfVideoModelItemContainer.h"

#include <memory>

bool FfVideoModel::isMergeCandidate(FfVideoModelItem* item)
{
    if (!item)
        return false;
    switch (item->itemType()) {
    case FfVideoModelItem::TypeDVDChapterContainer:
    case FfVideoModelItem::TypeDVD:
    case FfVideoModelItem::TypeBD:
    case FfVideoModelItem::TypeCUE:
        return false;
    case FfVideoModelItem::TypeMerged:
    case FfVideoModelItem::TypeTrim:
        return true;
    }
    // Types not named above qualify only if they carry an input of their own.
    return item->input() != nullptr;
}

// The order of the indexes is kept, since the merged entry is created from this list as it stands.
// Unsuitable items are dropped silently, so a mixed selection still merges what fits.
QList<FfVideoModelItem*> FfVideoModel::mergeCandidates(const QList<QModelIndex>& indexes) const
{
    QList<FfVideoModelItem*> candidates;
    for (const QModelIndex& index : indexes) {
        FfVideoModelItem* item = itemByModelIndex(index);
        if (isMergeCandidate(item))
            candidates << item;
    }
    return candidates;
}

bool FfVideoModel::appendMergedItem(const QList<QModelIndex>& indexes)
{
    const QList<FfVideoModelItem*> candidates = mergeCandidates(indexes);
    if (candidates.isEmpty())
        return false;
    auto* merged = new FfMergedItem(this, this);
    merged->setParentItem(m_root);
    merged->setName(buildUsableMergeItemName());
    merged->setThumbnail(imgThumbMergeImage());
    merged->setDecorationThumbnail(imgThumbMergeImageSmall());
    // create can refuse the candidates. The entry has not been added to the list yet, so it is
    // deleted without any row update.
    if (!merged->create(candidates, defaultProfileIndex())) {
        delete merged;
        return false;
    }
    return m_root->addItemsWithUpdate({merged}, -1);
}

// Both callers check the type and the qobject_cast first, which is what makes the static_cast here
// valid. The media names are updated only once the clip sits in the list.
bool FfVideoModel::putClipInPlace(FfVideoModelItem* clip, int row)
{
    if (!m_root->addItemWithUpdate(clip, row))
        return false;
    static_cast<FfTrimItem*>(clip)->updateTrimMediaItemNames();
    return true;
}

bool FfVideoModel::appendTrimItem(FfVideoModelItem* item)
{
    if (!item || item->itemType() != FfVideoModelItem::TypeTrim || !qobject_cast<FfTrimItem*>(item))
        return false;
    return putClipInPlace(item, -1);
}

// Takes the old clip out, puts the new one in at the same row and only then deletes the old one.
// If the new clip cannot be placed, the old one goes back to its row. On a false return newItem is
// not deleted here, so it stays the caller's concern.
bool FfVideoModel::editTrimItem(FfVideoModelItem* oldItem, FfVideoModelItem* newItem)
{
    // A segment row stands for its clip, so the edit moves up to the parent before the type check.
    if (oldItem && oldItem->itemType() == FfVideoModelItem::TypeTrimMedia)
        oldItem = oldItem->parentItem();
    if (!oldItem || oldItem->itemType() != FfVideoModelItem::TypeTrim)
        return false;
    if (!newItem || newItem->itemType() != FfVideoModelItem::TypeTrim || !qobject_cast<FfTrimItem*>(newItem))
        return false;
    const int row = m_root->itemIndex(oldItem);
    if (row < 0 || !m_root->removeItemWithUpdate(oldItem))
        return false;
    if (!putClipInPlace(newItem, row)) {
        m_root->addItemWithUpdate(oldItem, row);
        return false;
    }
    // Nothing else owns the old clip once its row is taken.
    delete oldItem;
    return true;
}

namespace {

// Every item below from, depth-first, parents before their rows.
void collectTree(FfVideoModelItem* from, QList<FfVideoModelItem*>& items)
{
    // A null start adds nothing. With rows A (holding A1 and A2) and B the result is A, A1, A2, B.
    for (int i = 0; from && i < from->itemCount(); ++i) {
        FfVideoModelItem* item = from->item(i);
        if (!item)
            continue;
        items << item;
        collectTree(item, items);
    }
}

} // namespace

// Works on a private copy of the profile, adjusted to the source's output when the source has
// exactly one. The source itself is skipped, and the items that refuse are shown together once the
// walk is done.
void FfVideoModel::applyProfile2All(const QModelIndex& profileIndex, FfVideoModelItem* source,
                                    QWidget* parent)
{
    const FfProfileItem* profile = profileByModelIndex(profileIndex);
    if (!profile)
        return;
    FfProfileItem settings(profile, nullptr);
    CIInput* sourceInput = nullptr;
    COOutput* sourceOutput = nullptr;
    if (source && getProfileRelatedInputOutput(source, sourceInput, sourceOutput))
        settings.adjustByOutput(sourceInput, sourceOutput);

    QList<FfVideoModelItem*> items;
    collectTree(m_root, items);
    // Filled in pairs, so equal positions belong to the same item.
    QStringList names, reasons;
    for (FfVideoModelItem* item : qAsConst(items)) {
        // An entry of several outputs has no profile of its own; its output
        // rows, further on in the walk, take the profile each.
        if (item == source || item->outputCount(false) > 1)
            continue;
        QString why;
        if (!item->setProfileIndex(profileIndex, &settings, false, true, why)) {
            names << item->data(FfVideoModelItem::ffvideo_column_name, Qt::DisplayRole).toString();
            reasons << why;
        }
    }
    if (names.isEmpty())
        return;
    FfFileCannotConvertDlg dialog(parent);
    dialog.setWindowTitle(tr("Profile"));
    dialog.setLabelMessage(tr("Failed to set profile for the following file(s):"));
    dialog.createTable(names, reasons);
    dialog.exec();
}

QModelIndex FfVideoModel::defaultProfileIndex() const
{
    return m_profileModel ? m_profileModel->defaultIndex() : QModelIndex();
}

// Only the low 16 bits of the internal ids are compared, so 0x10005 and 0x20005 count as the same
// profile: both mask to 5. An invalid index matches nothing, not even another invalid one.
bool FfVideoModel::isSameProfile(const QModelIndex& a, const QModelIndex& b) const
{
    if (!a.isValid() || !b.isValid())
        return false;
    return (quint32(a.internalId()) & 0xFFFFu) == (quint32(b.internalId()) & 0xFFFFu);
}

void FfVideoModel::itemProfileDelete(const QModelIndex& index)
{
    QList<FfVideoModelItem*> items;
    collectTree(m_root, items);
    const QModelIndex fallback = defaultProfileIndex();
    for (FfVideoModelItem* item : qAsConst(items)) {
        if (item->outputCount(false) == 0 || !isSameProfile(item->profileIndex(), index))
            continue;
        // An entry that refuses the default keeps an index the catalogue no
        // longer resolves; the check before a run names it.
        QString why;
        item->setProfileIndex(fallback, nullptr, false, false, why);
    }
}

namespace {

// Picture effects go only to a target with video, and the volume only to one with a chosen audio
// track; other fields of the target stay as they were.
void copyEffects(CIInput& target, const CIInput& from, bool withVolume)
{
    if (target.mediaInfo.videoCount > 0) {
        target.effect.brightness = from.effect.brightness;
        target.effect.contrast = from.effect.contrast;
        target.effect.hue = from.effect.hue;
        target.effect.saturation = from.effect.saturation;
        target.effect.deinterlace = from.effect.deinterlace;
    }
    if (withVolume && target.audioIdx != -1)
        target.effect.volume = from.effect.volume;
}

// A clip takes the effects through sourceInput, other items through input. An item without one is
// passed over, but its rows are still visited. The volume reaches top-level entries alone: the
// recursion passes false, so rows below keep their own.
void applyEffectBelow(FfVideoModelItem* item, const CIInput* input, bool withVolume)
{
    CIInput* target = item->itemType() == FfVideoModelItem::TypeTrim
                          ? static_cast<FfTrimItem*>(item)->sourceInput()
                          : item->input();
    if (target && target != input)
        copyEffects(*target, *input, withVolume);
    for (int i = 0; i < item->itemCount(); ++i) {
        if (FfVideoModelItem* row = item->item(i))
            applyEffectBelow(row, input, false);
    }
}

} // namespace

void FfVideoModel::applyEffect2All(const CIInput* input, bool withVolume)
{
    if (!input)
        return;
    for (int i = 0; i < m_root->itemCount(); ++i)
        applyEffectBelow(m_root->item(i), input, withVolume);
}

void FfVideoModel::applyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark)
{
    if (input && watermark)
        m_root->onApplyWatermark2All(input, watermark);
}

bool FfVideoModel::addItemOutput(const QModelIndex& index)
{
    FfVideoModelItem* item = itemByModelIndex(index);
    if (auto* media = qobject_cast<FfMediaItem*>(item))
        return media->addOutput();
    if (auto* merged = qobject_cast<FfMergedItem*>(item))
        return merged->addOutput();
    return false;
}

// Needs exactly one output. output is set before an input is looked for, so after a false result
// it may already be filled while input is null; callers must test the result.
bool FfVideoModel::getProfileRelatedInputOutput(FfVideoModelItem* item, CIInput*& input, COOutput*& output)
{
    if (!item || item->outputCount(false) != 1)
        return false;
    output = item->output(0, false);
    input = item->input();
    if (input)
        return true;
    const int type = item->itemType();
    // A merged entry or joined clip without an input of its own is represented by the input of its
    // first row.
    const bool joined = type == FfVideoModelItem::TypeMerged ||
                        (type == FfVideoModelItem::TypeTrim && static_cast<FfTrimItem*>(item)->isMerged());
    FfVideoModelItem* first = joined ? item->item(0) : nullptr;
    input = first ? first->input() : nullptr;
    return input != nullptr;
}
