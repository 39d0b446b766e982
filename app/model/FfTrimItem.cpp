/*
 * Runs a clip in one of two modes, set by m_merged when an init method fills it. Merged, the clip
 * answers for its own output and its segments follow; unmerged, it gives empty or neutral answers
 * about outputs and leaves the segments to answer for themselves. A copy of the source stays in
 * m_inputItem, from which segments can be cut and which takes part in 3D and watermark changes.
 * Removing or moving a segment goes through renamingAfter, so that the numbered names keep
 * matching the rows.
 */
#include "FfTrimItem.h"

#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfTrimMediaItem.h"
#include "FfVideoModel.h"
#include "OutputRows.h"

FfTrimItem::FfTrimItem(FfVideoModel* model, QObject* parent)
    : FfVideoModelItemContainer(model, parent), m_inputItem(new FfMediaInputItem(model, parent)),
      m_outputContainer(new FfMediaOutputItemContainer(model, parent))
{
    // Neither of these two is a row in m_items, so both get their link to the clip by hand.
    m_inputItem->setParentItem(this);
    m_outputContainer->setParentItem(this);
    auto* output = new FfMediaOutputItem(model, parent);
    // The output exists in both modes, although an unmerged clip does not report it. That lets the
    // init methods use output 0 without a test.
    output->setOutputChangeWatcher(this);
    m_outputContainer->appendItem(output);
}

FfTrimItem::~FfTrimItem()
{
    // Both are held outside m_items, so they are released here.
    delete m_inputItem;
    delete m_outputContainer;
}

// Puts the disc's name in front for items that come from a disc: a title "Title 2" under a disc
// "Film" gives "Film_Title 2". Titles find the disc one level up, chapters three levels up; other
// types, and items whose chain of parents ends early, keep their own name.
QString FfTrimItem::sourceName(const FfVideoModelItem* media)
{
    const FfVideoModelItem* disc = nullptr;
    switch (media->itemType()) {
    case TypeBDMedia:
    case TypeDVDTitle:
        disc = media->parentItem();
        break;
    case TypeDVDChapter:
        disc = media->parentItem() && media->parentItem()->parentItem()
                   ? media->parentItem()->parentItem()->parentItem()
                   : nullptr;
        break;
    }
    return disc ? disc->name() + QLatin1Char('_') + media->name() : media->name();
}

bool FfTrimItem::initByMediaItem(FfVideoModelItem* media, bool merged, const QModelIndex& profileIndex)
{
    if (!media || !m_inputItem->copy(media))
        return false;
    // The mode is set before the model is told, because collectOutputItems lists the container's
    // outputs or the segments' outputs depending on it.
    m_merged = merged;
    if (m_model)
        m_model->noteOutputsChanged(this);
    const QString source = sourceName(media);
    if (m_model) {
        setName(m_model->buildUsableTrimItemName(source, m_segmentBaseName));
    } else {
        // Without a model nothing can be compared for uniqueness, so the source name is used as it
        // is: "Film" becomes the base name and "Clip-Film" the clip's name.
        m_segmentBaseName = source;
        setName(FfVideoModel::tr("Clip-%1").arg(source));
    }
    // Comes after setName, since the output is initialised with the clip's name.
    OutputRows::at(m_outputContainer, 0)->init(profileIndex, name());
    m_inputItem->onSetProfileIndex(profileIndex, nullptr);
    return true;
}

// Takes over the source copy and the names of another clip, but not its segments; those have to be
// added separately. With copyOutput the old clip's first output is copied and profileIndex is not
// used.
bool FfTrimItem::initByTrimItem(FfTrimItem* old, bool merged, bool copyOutput,
                                const QModelIndex& profileIndex)
{
    if (!old || !m_inputItem->copy(old->m_inputItem))
        return false;
    m_merged = merged;
    if (m_model)
        m_model->noteOutputsChanged(this);
    m_segmentBaseName = old->m_segmentBaseName;
    setName(old->name());
    FfMediaOutputItem* output = OutputRows::at(m_outputContainer, 0);
    if (copyOutput) {
        output->copy(OutputRows::at(old->m_outputContainer, 0));
        return true;
    }
    output->init(profileIndex, name());
    m_inputItem->onSetProfileIndex(profileIndex, nullptr);
    return true;
}

int FfTrimItem::updateTrimMediaItemNames()
{
    // Numbers follow the rows from 1: with the base "Film", rows 0 and 1 become "Film-Segment 1"
    // and "Film-Segment 2". A row of another type is skipped but still uses up its number.
    for (int i = 0; i < m_items.size(); ++i) {
        auto* segment = qobject_cast<FfTrimMediaItem*>(m_items.at(i));
        if (!segment)
            continue;
        const QString text = tr("%1-Segment %2").arg(m_segmentBaseName).arg(i + 1);
        segment->setName(text);
        // The unchecked setter is needed while renumbering: after two rows swap, the first takes a
        // name that the second still holds until its own turn comes.
        segment->setOutputNameWithoutCheck(text);
    }
    return m_items.size();
}

CIInput* FfTrimItem::sourceInput() const
{
    return m_inputItem ? m_inputItem->input() : nullptr;
}

void FfTrimItem::onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state)
{
    // In a merged clip the container's tick becomes the clip's tick; other reports are left to the
    // base class.
    if (m_merged && child == m_outputContainer) {
        setCheckState(state);
        return;
    }
    FfVideoModelItemContainer::onItemCheckStateChanged(child, state);
}

int FfTrimItem::itemType() const
{
    return TypeTrim;
}

void FfTrimItem::setCheckState(Qt::CheckState state)
{
    if (state == checkState())
        return;
    // An unmerged clip has no ticks of its own to guard, so the base class handles it.
    if (!m_merged) {
        FfVideoModelItemContainer::setCheckState(state);
        return;
    }
    // A partial state is kept on the clip but not forced onto the outputs, which it only sums up.
    if (state != Qt::PartiallyChecked)
        m_outputContainer->setCheckState(state);
    FfVideoModelItem::setCheckState(state);
}

void FfTrimItem::updateCheckState()
{
    // A merged clip is ticked through its one output, never by its segments.
    if (!m_merged)
        FfVideoModelItemContainer::updateCheckState();
}

QModelIndex FfTrimItem::profileIndex() const
{
    // Unmerged segments may each have a different profile, so the clip reports an invalid index
    // then.
    FfMediaOutputItem* output = m_merged ? OutputRows::single(m_outputContainer) : nullptr;
    return output ? output->profileIndex() : QModelIndex();
}

bool FfTrimItem::checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage, QString& why)
{
    if (!m_merged)
        return false;
    // The segments are cut from one source, so the first one answers for all; a merged clip
    // without segments accepts the profile.
    return m_items.isEmpty() || m_items.first()->checkProfileUsablity(profile, autoMatch, showMessage, why);
}

bool FfTrimItem::setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck,
                                 bool quiet, QString& why)
{
    FfMediaOutputItem* output = m_merged ? OutputRows::single(m_outputContainer) : nullptr;
    // True here means nothing was refused, not that a profile was set: an unmerged clip changes
    // nothing.
    if (!output)
        return true;
    // Asked before anything else is touched, so a refusal leaves the source copy and the segments
    // as they were.
    if (!output->setProfileIndex(index, profile, skipCheck, quiet, why))
        return false;
    m_inputItem->onSetProfileIndex(index, profile);
    for (FfVideoModelItem* segment : qAsConst(m_items)) {
        // The output has already accepted, and a joined segment only follows it, so the segments'
        // answers do not affect the result.
        QString ignored;
        segment->setProfileIndex(index, profile, skipCheck, quiet, ignored);
    }
    notifyDataChanged(ffvideo_column_profile);
    notifyDataChanged(ffvideo_column_output);
    notifyDataChanged(ffvideo_column_3dflags);
    return true;
}

bool FfTrimItem::updateInputData(const CIInput* input, const FfCropHelper* crop,
                                 const FfWatermarkHelper* watermark)
{
    if (!input || input->flags != CI_FLAG_3D || !m_merged)
        return false;
    // The source copy is updated along with the rows, so a segment cut from it later starts with
    // the same 3D settings.
    m_inputItem->updateInputData(input, crop, watermark);
    if (!updateRowsInputData(input, crop, watermark))
        return false;
    notifyDataChanged(ffvideo_column_3dflags);
    return true;
}

void FfTrimItem::onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark)
{
    // Reads the record from the container, because output() returns null for an unmerged clip and
    // the source copy would then miss the watermark.
    if (const COOutput* first = OutputRows::record(m_outputContainer, 0, false))
        m_inputItem->procApplyWatermark2All(input, watermark, first->width, first->height);
    FfVideoModelItemContainer::onApplyWatermark2All(input, watermark);
}

int FfTrimItem::inputList(CIInput* out, int capacity)
{
    return m_merged ? rowInputList(out, capacity) : 0;
}

int FfTrimItem::outputCount(bool checkedOnly) const
{
    return m_merged ? OutputRows::count(m_outputContainer, checkedOnly) : 0;
}

COOutput* FfTrimItem::output(int n, bool checkedOnly)
{
    return m_merged ? OutputRows::record(m_outputContainer, n, checkedOnly) : nullptr;
}

bool FfTrimItem::onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile,
                                         bool autoMatch, bool quiet, QString& why)
{
    if (!m_merged)
        return false;
    for (FfVideoModelItem* segment : qAsConst(m_items)) {
        if (!segment->onPrevOutputItemChanged(output, profile, autoMatch, quiet, why))
            return false;
    }
    return true;
}

int FfTrimItem::getKeepOriginalFrameRateValue()
{
    return m_merged && !m_items.isEmpty() ? m_items.first()->getKeepOriginalFrameRateValue() : 0;
}

QVariant FfTrimItem::data(const QString& key, int role) const
{
    if (key == QLatin1String(ffvideo_column_name))
        return nameData(role);
    // An unmerged clip shows only its name; the other columns belong to its segments.
    if (!m_merged)
        return QVariant();
    if (OutputRows::isOutputKey(key))
        return OutputRows::data(m_outputContainer, key, role);
    return FfMediaInputItem::joinedLengthData(m_items, key, role);
}

bool FfTrimItem::setData(const QString& key, const QVariant& value, int role)
{
    if (key == QLatin1String(ffvideo_column_name))
        return setCheckStateData(value, role);
    // The editor learns from the answer whether the output took the name.
    return m_merged && OutputRows::setData(this, m_outputContainer, key, value, role);
}

Qt::ItemFlags FfTrimItem::flags(const QString& key) const
{
    // Unmerged, the tick sums up the segments, hence the tristate flag; merged, it stands for the
    // output.
    if (key == QLatin1String(ffvideo_column_name))
        return m_merged ? Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
    return m_merged ? OutputRows::flags(m_outputContainer, key) : Qt::NoItemFlags;
}

void FfTrimItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** out)
{
    if (out)
        *out = nullptr;
}

void FfTrimItem::getSubtitleEx(QMap<int, CI_Subtitle>** out)
{
    if (out)
        *out = nullptr;
}

bool FfTrimItem::isContainDVDItem()
{
    // Asks the source copy, so the answer does not depend on there being any segments.
    return m_inputItem->isDVDSourceItem();
}

bool FfTrimItem::isContainBDItem()
{
    return m_inputItem->isBDSourceItem();
}

bool FfTrimItem::checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const
{
    if (!m_merged)
        return FfVideoModelItemContainer::checkOutputFileNameUsablity(asker, fileName);
    // A merged clip asking about its one output has no other output in here to clash with.
    if (asker == this && m_outputContainer->itemCount() == 1)
        return true;
    return m_outputContainer->checkOutputFileNameUsablity(asker, fileName);
}

void FfTrimItem::collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const
{
    if (m_merged)
        m_outputContainer->collectOutputItems(outputs);
    else
        FfVideoModelItemContainer::collectOutputItems(outputs);
}

bool FfTrimItem::isConvertExecutable(QString& why)
{
    // Unmerged, the segments check their own outputs, so the clip itself has no objection.
    if (!m_merged)
        return true;
    return m_inputItem->areOutputsConvertable(m_outputContainer, tr("Output profile is empty."), why);
}

bool FfTrimItem::prepareConvert(const QString& outputFolder, QWidget* parent)
{
    FfMediaOutputItem* output = m_merged ? OutputRows::single(m_outputContainer) : nullptr;
    return output ? output->prepareConvert(outputFolder, parent) : true;
}

double FfTrimItem::calcConvertTime()
{
    // Zero when unmerged, since the segments report their own times and would otherwise be counted
    // twice.
    return m_merged ? FfMediaInputItem::joinedLength(m_items) : 0;
}

// Runs the change first and renames afterwards, because the numbers come from the final row
// positions. The step's result is handed through unchanged, and the names are written even when
// the step changed nothing.
template <typename Step> int FfTrimItem::renamingAfter(Step step)
{
    const int result = step();
    updateTrimMediaItemNames();
    return result;
}

bool FfTrimItem::removeItemWithUpdate(FfVideoModelItem* child)
{
    // The qualified call reaches the base version; an unqualified one would come back to this
    // override without end. The bool travels as 0 or 1 through the int result.
    return renamingAfter([&] { return int(FfVideoModelItemContainer::removeItemWithUpdate(child)); }) != 0;
}

int FfTrimItem::moveItemTopWithUpdate(FfVideoModelItem* child)
{
    return renamingAfter([&] { return FfVideoModelItemContainer::moveItemTopWithUpdate(child); });
}

int FfTrimItem::moveItemUpWithUpdate(FfVideoModelItem* child)
{
    return renamingAfter([&] { return FfVideoModelItemContainer::moveItemUpWithUpdate(child); });
}

int FfTrimItem::moveItemDownWithUpdate(FfVideoModelItem* child)
{
    return renamingAfter([&] { return FfVideoModelItemContainer::moveItemDownWithUpdate(child); });
}

int FfTrimItem::moveItemBottomWithUpdate(FfVideoModelItem* child)
{
    return renamingAfter([&] { return FfVideoModelItemContainer::moveItemBottomWithUpdate(child); });
}
