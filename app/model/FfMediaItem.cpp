/*
 * Joins one input item and a container of outputs into a single list entry and passes most
 * questions on to one of the two. Names, pictures, tracks and the source columns go to the input
 * item; the output columns go through OutputRows to the container. While there is one output, the
 * entry has no child rows and stands for that output itself; from the second output on, the
 * container appears as its row 0. The first output calls back through this entry, its change
 * watcher, before it takes on a checked profile.
 */
#include "FfMediaItem.h"

#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfVideoModel.h"
#include "OutputRows.h"

FfMediaItem::FfMediaItem(FfVideoModel* model, QObject* parent)
    : FfVideoModelItem(model, parent), m_inputItem(new FfMediaInputItem(model, parent)),
      m_outputContainer(new FfMediaOutputItemContainer(model, parent))
{
    m_inputItem->setParentItem(this);
    m_outputContainer->setParentItem(this);
    auto* output = new FfMediaOutputItem(model, parent);
    // Through this link the output can have the input item judge a new profile and can read the
    // source's frame rate.
    output->setOutputChangeWatcher(this);
    m_outputContainer->appendItem(output);
}

FfMediaItem::~FfMediaItem()
{
    // The model hears of the removal first, while the input item and the outputs still exist.
    if (m_model)
        m_model->removeIncomingItem(this);
    // Both children were handed the entry's own parent argument, not the entry, so their end has
    // to be tied to it here.
    delete m_inputItem;
    delete m_outputContainer;
}

int FfMediaItem::outputItemCount() const
{
    return m_outputContainer->itemCount();
}

FfMediaOutputItem* FfMediaItem::outputItem(int n) const
{
    return OutputRows::at(m_outputContainer, n);
}

FfMediaOutputItem* FfMediaItem::singleOutput() const
{
    return OutputRows::single(m_outputContainer);
}

bool FfMediaItem::addOutput()
{
    return OutputRows::add(this, m_outputContainer, 0);
}

int FfMediaItem::itemCount() const
{
    // The row counted is the container, not the outputs: 1 output gives 0 rows, 2 or 5 outputs
    // give 1 row.
    return outputItemCount() > 1 ? 1 : 0;
}

FfVideoModelItem* FfMediaItem::item(int row) const
{
    return row == 0 ? m_outputContainer : nullptr;
}

int FfMediaItem::itemIndex(const FfVideoModelItem* child) const
{
    // The answer is 0 even while itemCount() is 0. The container relies on it to find its row when
    // it is about to vanish.
    return child == m_outputContainer ? 0 : -1;
}

void FfMediaItem::onItemCheckStateChanged(FfVideoModelItem*, Qt::CheckState state)
{
    setCheckState(state);
}

int FfMediaItem::itemType() const
{
    return TypeMedia;
}

void FfMediaItem::setCheckState(Qt::CheckState state)
{
    if (state == checkState())
        return;
    // A partial state only sums up outputs that differ. It is stored here but not passed down,
    // where it would stand for no real choice.
    if (state != Qt::PartiallyChecked)
        m_outputContainer->setCheckState(state);
    FfVideoModelItem::setCheckState(state);
}

QString FfMediaItem::name() const
{
    return m_inputItem->name();
}

void FfMediaItem::setName(const QString& name)
{
    m_inputItem->setName(name);
}

QImage FfMediaItem::decorationThumbnail() const
{
    return m_inputItem->decorationThumbnail();
}

void FfMediaItem::setDecorationThumbnail(const QImage& picture)
{
    m_inputItem->setDecorationThumbnail(picture);
}

void FfMediaItem::setDecorationThumbnailByFile(const QString& path)
{
    m_inputItem->setDecorationThumbnailByFile(path);
}

QImage FfMediaItem::thumbnail() const
{
    return m_inputItem->thumbnail();
}

void FfMediaItem::setThumbnail(const QImage& picture)
{
    m_inputItem->setThumbnail(picture);
}

void FfMediaItem::setThumbnailByFile(const QString& path)
{
    m_inputItem->setThumbnailByFile(path);
}

QModelIndex FfMediaItem::profileIndex() const
{
    FfMediaOutputItem* output = singleOutput();
    // Without a single output there is no one profile to name, so the index is invalid.
    return output ? output->profileIndex() : QModelIndex();
}

bool FfMediaItem::checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage, QString& why)
{
    return m_inputItem->checkProfileUsablity(profile, autoMatch, showMessage, why);
}

bool FfMediaItem::setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck,
                                  bool quiet, QString& why)
{
    FfMediaOutputItem* output = singleOutput();
    // The output goes first because it can refuse; the input item and the view then hear nothing
    // of the attempt.
    if (!output || !output->setProfileIndex(index, profile, skipCheck, quiet, why))
        return false;
    // The profile is passed on as the caller gave it. It may be null even though the output found
    // one by the index.
    m_inputItem->onSetProfileIndex(index, profile);
    // The output has sent the same notices for itself, but a lone output has no row, so the
    // entry's row needs its own.
    notifyDataChanged(ffvideo_column_profile);
    notifyDataChanged(ffvideo_column_output);
    notifyDataChanged(ffvideo_column_3dflags);
    return true;
}

CIInput* FfMediaItem::input()
{
    return m_inputItem->input();
}

FfCropHelper* FfMediaItem::ffCropHelper()
{
    return m_inputItem->ffCropHelper();
}

FfWatermarkHelper* FfMediaItem::ffWatermarkHelper()
{
    return m_inputItem->ffWatermarkHelper();
}

bool FfMediaItem::updateInputData(const CIInput* input, const FfCropHelper* crop,
                                  const FfWatermarkHelper* watermark)
{
    // The flags are read through this pointer below, so null is turned away first.
    if (!input)
        return false;
    const bool done = m_inputItem->updateInputData(input, crop, watermark);
    if (done && (input->flags & CI_FLAG_3D))
        notifyDataChanged(ffvideo_column_3dflags);
    return done;
}

void FfMediaItem::onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark)
{
    // The first output counts whether it is checked or not. Its record starts zeroed, so the size
    // passed on is 0 x 0 until a profile has been set.
    const COOutput* first = output(0, false);
    if (first)
        m_inputItem->procApplyWatermark2All(input, watermark, first->width, first->height);
}

int FfMediaItem::inputList(CIInput* out, int capacity)
{
    return m_inputItem->inputList(out, capacity);
}

int FfMediaItem::outputCount(bool checkedOnly) const
{
    return OutputRows::count(m_outputContainer, checkedOnly);
}

COOutput* FfMediaItem::output(int n, bool checkedOnly)
{
    return OutputRows::record(m_outputContainer, n, checkedOnly);
}

bool FfMediaItem::onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile,
                                          bool autoMatch, bool quiet, QString& why)
{
    // An output calls this before it changes anything; false makes it keep its old profile.
    return m_inputItem->onPrevOutputItemChanged(output, profile, autoMatch, quiet, why);
}

int FfMediaItem::getKeepOriginalFrameRateValue()
{
    // An output asks for this when its profile's frame rate is -1, to decide on hardware
    // acceleration.
    return m_inputItem->getKeepOriginalFrameRateValue();
}

FfVideoModelItem::SnapshotResult FfMediaItem::saveSnapshotPicture(QImage picture, bool asThumbnail,
                                                                  QString* path)
{
    return m_inputItem->saveSnapshotPicture(picture, asThumbnail, path);
}

bool FfMediaItem::setAudioTrack(int id)
{
    return m_inputItem->setAudioTrack(id);
}

bool FfMediaItem::setSubtitleTrack(int id)
{
    return m_inputItem->setSubtitleTrack(id);
}

QVariant FfMediaItem::data(const QString& key, int role) const
{
    if (key == QLatin1String(ffvideo_column_name)) {
        // The check box belongs to the entry; the other roles of the name column describe the
        // source.
        if (role == Qt::CheckStateRole)
            return int(checkState());
        return m_inputItem->data(key, role);
    }
    if (key == QLatin1String(ffvideo_column_resolution) || key == QLatin1String(ffvideo_column_duration) ||
        key == QLatin1String(ffvideo_column_trimmed_length) ||
        key == QLatin1String(ffvideo_column_filepath) || key == QLatin1String(ffvideo_column_3dflags))
        return m_inputItem->data(key, role);
    return OutputRows::isOutputKey(key) ? OutputRows::data(m_outputContainer, key, role) : QVariant();
}

bool FfMediaItem::setData(const QString& key, const QVariant& value, int role)
{
    if (key == QLatin1String(ffvideo_column_name))
        return setCheckStateData(value, role);
    return OutputRows::setData(this, m_outputContainer, key, value, role);
}

Qt::ItemFlags FfMediaItem::flags(const QString& key) const
{
    if (key == QLatin1String(ffvideo_column_name))
        return Qt::ItemIsUserCheckable;
    return OutputRows::flags(m_outputContainer, key);
}

void FfMediaItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** out)
{
    m_inputItem->getAudioInputsEx(out);
}

void FfMediaItem::getSubtitleEx(QMap<int, CI_Subtitle>** out)
{
    m_inputItem->getSubtitleEx(out);
}

bool FfMediaItem::isContainDVDItem()
{
    return false;
}

bool FfMediaItem::isContainBDItem()
{
    return false;
}

bool FfMediaItem::checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const
{
    // A lone output is asked about in the entry's name. Without this line, an entry whose output
    // is "clip.mp4" would find "clip.mp4" taken, by its own output.
    if (asker == this && outputItemCount() == 1)
        return true;
    return m_outputContainer->checkOutputFileNameUsablity(asker, fileName);
}

void FfMediaItem::collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const
{
    m_outputContainer->collectOutputItems(outputs);
}

bool FfMediaItem::isConvertExecutable(QString& why)
{
    // The source is tested first, and if it fails the outputs are not asked, so the reason in why
    // stays the one about the source.
    return !m_inputItem->startsAfterItsFile(why) &&
           m_inputItem->areOutputsConvertable(m_outputContainer, tr("Output profile is empty."), why);
}

bool FfMediaItem::prepareConvert(const QString& outputFolder, QWidget* parent)
{
    FfMediaOutputItem* output = singleOutput();
    // With no single output this reports success without preparing anything, so true does not
    // prove that an output is ready.
    return output ? output->prepareConvert(outputFolder, parent) : true;
}

double FfMediaItem::calcConvertTime()
{
    // Only the source's length counts; more outputs do not make the result larger.
    return FfMediaInputItem::effectiveLength(*m_inputItem->input());
}
