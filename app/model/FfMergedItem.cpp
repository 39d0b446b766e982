/*
 * Copies the inputs of several entries into one list and has them converted as one join, while the
 * outputs are kept apart in a container. create fills m_items, then gives the profile to the first
 * output and to the inputs; later profile changes go to the output first and reach the inputs once
 * it has accepted. Questions about outputs are answered by the OutputRows helpers on the
 * container, questions about sources by walking m_items. The static casts to FfMediaInputItem rest
 * on joinCopyOf, which appends that type.
 */
#include "FfMergedItem.h"

#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfVideoModel.h"
#include "OutputRows.h"

FfMergedItem::FfMergedItem(FfVideoModel* model, QObject* parent)
    : FfVideoModelItemContainer(model, parent),
      m_outputContainer(new FfMediaOutputItemContainer(model, parent))
{
    // The container is not in m_items, so its link to this entry is set by hand; item and
    // onItemCheckStateChanged handle it as a special case.
    m_outputContainer->setParentItem(this);
    auto* output = new FfMediaOutputItem(model, parent);
    // One output is put in at once, so it is there before create runs. Its watcher is this entry,
    // whose onPrevOutputItemChanged puts the question to the inputs.
    output->setOutputChangeWatcher(this);
    m_outputContainer->appendItem(output);
}

FfMergedItem::~FfMergedItem()
{
    // Held outside m_items, the container has to be released here.
    delete m_outputContainer;
}

void FfMergedItem::joinCopyOf(FfVideoModelItem* source)
{
    auto* copy = new FfMediaInputItem(m_model, parent());
    copy->copy(source);
    appendItem(copy);
}

bool FfMergedItem::create(const QList<FfVideoModelItem*>& items, const QModelIndex& profileIndex)
{
    for (FfVideoModelItem* source : items) {
        if (!source)
            continue;
        if (source->itemType() == TypeMerged) {
            auto* merged = qobject_cast<FfMergedItem*>(source);
            // inputCount, not itemCount, bounds the loop: a merged entry with three inputs and two
            // outputs has four rows, and the last is the outputs' container, which must not be
            // joined as a source.
            for (int j = 0; merged && j < merged->inputCount(); ++j)
                joinCopyOf(merged->item(j));
        } else if (source->itemType() == TypeTrim) {
            for (int k = 0; k < source->itemCount(); ++k)
                joinCopyOf(source->item(k));
        } else {
            joinCopyOf(source);
        }
    }
    if (FfMediaOutputItem* first = OutputRows::at(m_outputContainer, 0))
        first->init(profileIndex, name());
    // Has to follow the joining, since it reaches only what m_items holds by now.
    for (FfVideoModelItem* input : qAsConst(m_items))
        static_cast<FfMediaInputItem*>(input)->onSetProfileIndex(profileIndex, nullptr);
    // A single joined input is kept but still gives false: a list of two with one null in it ends
    // here with a size of 1.
    return m_items.size() > 1;
}

bool FfMergedItem::addOutput()
{
    // itemCount is read before the output is added. With three inputs and one output it is 3, the
    // row the container takes once a second output exists.
    return OutputRows::add(this, m_outputContainer, itemCount());
}

int FfMergedItem::inputCount() const
{
    return m_items.size();
}

// Stops at the first input that has video, so audio, audio, video sets position to 2. Without
// video it returns null and leaves position as the caller set it.
FfVideoModelItem* FfMergedItem::firstVideoSourceItem(int& position) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (static_cast<FfMediaInputItem*>(m_items.at(i))->hasVideo()) {
            position = i;
            return m_items.at(i);
        }
    }
    return nullptr;
}

// An entry without inputs also gives true, as the search finds no video in it.
bool FfMergedItem::isAllInputAudioSource() const
{
    int position = 0;
    return !firstVideoSourceItem(position);
}

// Three inputs with one output make 3 rows; a second output makes it 4.
int FfMergedItem::itemCount() const
{
    return m_items.size() + (m_outputContainer->itemCount() > 1 ? 1 : 0);
}

FfVideoModelItem* FfMergedItem::item(int row) const
{
    if (row < 0 || row >= itemCount())
        return nullptr;
    // The bound above lets row equal m_items.size() only while the container is shown, so a folded
    // container cannot be reached by row.
    return row == m_items.size() ? m_outputContainer : m_items.at(row);
}

int FfMergedItem::itemIndex(const FfVideoModelItem* child) const
{
    if (child == m_outputContainer)
        return itemCount() - 1;
    return FfVideoModelItemContainer::itemIndex(child);
}

// Only the container's tick is taken over; a report from an input is dropped.
void FfMergedItem::onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state)
{
    if (child == m_outputContainer)
        setCheckState(state);
}

int FfMergedItem::itemType() const
{
    return TypeMerged;
}

void FfMergedItem::setCheckState(Qt::CheckState state)
{
    if (state == checkState())
        return;
    // Partial describes a mix of ticks among the outputs, so it is recorded on the entry but not
    // pushed down onto them.
    if (state != Qt::PartiallyChecked)
        m_outputContainer->setCheckState(state);
    // The joined inputs carry no check box of their own.
    FfVideoModelItem::setCheckState(state);
}

QModelIndex FfMergedItem::profileIndex() const
{
    FfMediaOutputItem* output = OutputRows::single(m_outputContainer);
    return output ? output->profileIndex() : QModelIndex();
}

bool FfMergedItem::checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage,
                                        QString& why)
{
    // All inputs end up in the same output, so a single refusal settles it for the whole entry.
    for (FfVideoModelItem* input : qAsConst(m_items)) {
        if (!input->checkProfileUsablity(profile, autoMatch, showMessage, why))
            return false;
    }
    return true;
}

bool FfMergedItem::setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck,
                                   bool quiet, QString& why)
{
    // The output decides first. If it refuses, or there is no single output, the inputs are not
    // told, so they do not drift away from the output's profile.
    FfMediaOutputItem* output = OutputRows::single(m_outputContainer);
    if (!output || !output->setProfileIndex(index, profile, skipCheck, quiet, why))
        return false;
    for (FfVideoModelItem* input : qAsConst(m_items))
        static_cast<FfMediaInputItem*>(input)->onSetProfileIndex(index, profile);
    notifyDataChanged(ffvideo_column_profile);
    notifyDataChanged(ffvideo_column_output);
    notifyDataChanged(ffvideo_column_3dflags);
    return true;
}

// flags is compared for equality, so CI_FLAG_3D combined with another flag is refused and nothing
// changes.
bool FfMergedItem::updateInputData(const CIInput* input, const FfCropHelper* crop,
                                   const FfWatermarkHelper* watermark)
{
    // Through a merged entry only the 3D settings change, for every input at once.
    if (!input || input->flags != CI_FLAG_3D)
        return false;
    if (!updateRowsInputData(input, crop, watermark))
        return false;
    notifyDataChanged(ffvideo_column_3dflags);
    return true;
}

void FfMergedItem::onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark)
{
    // The false includes unticked outputs, so the size comes from the first output whether or not
    // it is ticked.
    const COOutput* first = output(0, false);
    if (!first)
        return;
    for (FfVideoModelItem* joined : qAsConst(m_items))
        static_cast<FfMediaInputItem*>(joined)->procApplyWatermark2All(input, watermark, first->width,
                                                                       first->height);
}

int FfMergedItem::inputList(CIInput* out, int capacity)
{
    return rowInputList(out, capacity);
}

int FfMergedItem::outputCount(bool checkedOnly) const
{
    return OutputRows::count(m_outputContainer, checkedOnly);
}

COOutput* FfMergedItem::output(int n, bool checkedOnly)
{
    return OutputRows::record(m_outputContainer, n, checkedOnly);
}

bool FfMergedItem::onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile,
                                           bool autoMatch, bool quiet, QString& why)
{
    for (FfVideoModelItem* input : qAsConst(m_items)) {
        if (!input->onPrevOutputItemChanged(output, profile, autoMatch, quiet, why))
            return false;
    }
    return true;
}

// The first input speaks for the whole join; an entry without inputs gives 0.
int FfMergedItem::getKeepOriginalFrameRateValue()
{
    return m_items.isEmpty() ? 0 : m_items.first()->getKeepOriginalFrameRateValue();
}

QVariant FfMergedItem::data(const QString& key, int role) const
{
    if (key == QLatin1String(ffvideo_column_name))
        return nameData(role);
    // Output columns go to the container; what is left is worked out from the inputs together.
    if (OutputRows::isOutputKey(key))
        return OutputRows::data(m_outputContainer, key, role);
    return FfMediaInputItem::joinedLengthData(m_items, key, role);
}

bool FfMergedItem::setData(const QString& key, const QVariant& value, int role)
{
    if (key == QLatin1String(ffvideo_column_name))
        return setCheckStateData(value, role);
    return OutputRows::setData(this, m_outputContainer, key, value, role);
}

Qt::ItemFlags FfMergedItem::flags(const QString& key) const
{
    if (key == QLatin1String(ffvideo_column_name))
        return Qt::ItemIsUserCheckable;
    return OutputRows::flags(m_outputContainer, key);
}

// The entry has no audio map of its own to offer. Clearing the pointer keeps the caller from
// reading a stale one, and a null out is accepted.
void FfMergedItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** out)
{
    if (out)
        *out = nullptr;
}

void FfMergedItem::getSubtitleEx(QMap<int, CI_Subtitle>** out)
{
    if (out)
        *out = nullptr;
}

bool FfMergedItem::isContainDVDItem()
{
    for (FfVideoModelItem* input : qAsConst(m_items)) {
        if (static_cast<FfMediaInputItem*>(input)->isDVDSourceItem())
            return true;
    }
    return false;
}

bool FfMergedItem::isContainBDItem()
{
    for (FfVideoModelItem* input : qAsConst(m_items)) {
        if (static_cast<FfMediaInputItem*>(input)->isBDSourceItem())
            return true;
    }
    return false;
}

bool FfMergedItem::checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const
{
    // When the entry asks about its one output, there is no second output in here whose name could
    // clash.
    if (asker == this && m_outputContainer->itemCount() == 1)
        return true;
    return m_outputContainer->checkOutputFileNameUsablity(asker, fileName);
}

void FfMergedItem::collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const
{
    m_outputContainer->collectOutputItems(outputs);
}

bool FfMergedItem::isConvertExecutable(QString& why)
{
    for (FfMediaOutputItem* output : OutputRows::converted(m_outputContainer)) {
        // The profile is looked at before the inputs, so a missing profile is reported first. A
        // null output is treated as one with an invalid index.
        if (!hasUsableProfile(output ? output->profileIndex() : QModelIndex(), why,
                              tr("Output profile is empty.")))
            return false;
        // Without inputs the engine would get a merge task with nothing to read.
        if (m_items.isEmpty()) {
            why = tr("There is no file to merge.");
            return false;
        }
        // Each output is tested against each input: two outputs and three inputs make up to six
        // checks, ended by the first refusal.
        for (FfVideoModelItem* input : qAsConst(m_items)) {
            if (!static_cast<FfMediaInputItem*>(input)->isOutputConvertable(output, why))
                return false;
        }
    }
    return true;
}

bool FfMergedItem::prepareConvert(const QString& outputFolder, QWidget* parent)
{
    FfMediaOutputItem* output = OutputRows::single(m_outputContainer);
    // Without a single output there is nothing to prepare at this level, and that counts as
    // success.
    return output ? output->prepareConvert(outputFolder, parent) : true;
}

double FfMergedItem::calcConvertTime()
{
    // The figure comes from the inputs alone, so adding outputs does not change it.
    return FfMediaInputItem::joinedLength(m_items);
}
