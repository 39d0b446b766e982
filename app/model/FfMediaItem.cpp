#include "FfMediaItem.h"

#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfVideoModel.h"

FfMediaItem::FfMediaItem(FfVideoModel* model, QObject* parent)
    : FfVideoModelItem(model, parent), m_inputItem(new FfMediaInputItem(model, parent)),
      m_outputContainer(new FfMediaOutputItemContainer(model, parent))
{
    m_inputItem->setParentItem(this);
    m_outputContainer->setParentItem(this);
    auto* output = new FfMediaOutputItem(model, parent);
    output->setOutputChangeWatcher(this);
    m_outputContainer->appendItem(output);
}

FfMediaItem::~FfMediaItem()
{
    if (m_model)
        m_model->removeIncomingItem(this);
    delete m_inputItem;
    delete m_outputContainer;
}

int FfMediaItem::outputItemCount() const
{
    return m_outputContainer->itemCount();
}

FfMediaOutputItem* FfMediaItem::outputItem(int n) const
{
    return qobject_cast<FfMediaOutputItem*>(m_outputContainer->item(n));
}

FfMediaOutputItem* FfMediaItem::singleOutput() const
{
    return outputItemCount() == 1 ? outputItem(0) : nullptr;
}

bool FfMediaItem::addOutput()
{
    auto* output = new FfMediaOutputItem(m_model, parent());
    output->setOutputChangeWatcher(this);
    if (outputItemCount() == 1) {
        modelBeginInsertRows(this, 0, 0);
        m_outputContainer->appendItem(output);
        modelEndInsertRows();
        if (m_model)
            m_model->itemChanged(this);
    } else {
        const int row = outputItemCount();
        modelBeginInsertRows(m_outputContainer, row, row);
        m_outputContainer->appendItem(output);
        modelEndInsertRows();
    }
    return true;
}

int FfMediaItem::itemCount() const
{
    return outputItemCount() > 1 ? 1 : 0;
}

FfVideoModelItem* FfMediaItem::item(int row) const
{
    return row == 0 ? m_outputContainer : nullptr;
}

int FfMediaItem::itemIndex(const FfVideoModelItem* child) const
{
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
    if (!output || !output->setProfileIndex(index, profile, skipCheck, quiet, why))
        return false;
    m_inputItem->onSetProfileIndex(index, profile);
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
    if (!input)
        return false;
    const bool done = m_inputItem->updateInputData(input, crop, watermark);
    if (done && (input->flags & CI_FLAG_3D))
        notifyDataChanged(ffvideo_column_3dflags);
    return done;
}

void FfMediaItem::onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark)
{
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
    int count = 0;
    for (int i = 0; i < outputItemCount(); ++i) {
        if (!checkedOnly ||
            m_outputContainer->item(i)->data(ffvideo_column_name, Qt::CheckStateRole).toInt() == Qt::Checked)
            ++count;
    }
    return count;
}

COOutput* FfMediaItem::output(int n, bool checkedOnly)
{
    for (int i = 0; i < outputItemCount(); ++i) {
        FfVideoModelItem* child = m_outputContainer->item(i);
        if (checkedOnly && child->data(ffvideo_column_name, Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        if (n-- == 0)
            return child->output(0, checkedOnly);
    }
    return nullptr;
}

bool FfMediaItem::onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile,
                                          bool autoMatch, bool quiet, QString& why)
{
    return m_inputItem->onPrevOutputItemChanged(output, profile, autoMatch, quiet, why);
}

int FfMediaItem::getKeepOriginalFrameRateValue()
{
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
        if (role == Qt::CheckStateRole)
            return int(checkState());
        return m_inputItem->data(key, role);
    }
    if (key == QLatin1String(ffvideo_column_resolution) || key == QLatin1String(ffvideo_column_duration) ||
        key == QLatin1String(ffvideo_column_trimmed_length) ||
        key == QLatin1String(ffvideo_column_filepath) || key == QLatin1String(ffvideo_column_3dflags))
        return m_inputItem->data(key, role);
    if (key == QLatin1String(ffvideo_column_profile) || key == QLatin1String(ffvideo_column_status) ||
        key == QLatin1String(ffvideo_column_output)) {
        FfMediaOutputItem* output = singleOutput();
        return output ? output->data(key, role) : QVariant();
    }
    return QVariant();
}

bool FfMediaItem::setData(const QString& key, const QVariant& value, int role)
{
    if (key == QLatin1String(ffvideo_column_name)) {
        if (role != Qt::CheckStateRole)
            return false;
        setCheckState(Qt::CheckState(value.toInt()));
        return true;
    }
    FfMediaOutputItem* output = singleOutput();
    if (key == QLatin1String(ffvideo_column_profile))
        return output && output->setData(key, value, role);
    if (key == QLatin1String(ffvideo_column_output)) {
        if (!output || !output->setData(key, value, role))
            return false;
        notifyDataChanged(ffvideo_column_output);
        return true;
    }
    return false;
}

Qt::ItemFlags FfMediaItem::flags(const QString& key) const
{
    if (key == QLatin1String(ffvideo_column_name))
        return Qt::ItemIsUserCheckable;
    if (key == QLatin1String(ffvideo_column_profile) || key == QLatin1String(ffvideo_column_output))
        return singleOutput() ? Qt::ItemIsEditable : Qt::NoItemFlags;
    return Qt::NoItemFlags;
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
    if (asker == this && outputItemCount() == 1)
        return true;
    return m_outputContainer->checkOutputFileNameUsablity(asker, fileName);
}

void FfMediaItem::collectOutputFileNames(const FfVideoModelItem* asker, QSet<QString>& names) const
{
    m_outputContainer->collectOutputFileNames(asker, names);
}

bool FfMediaItem::isConvertExecutable(QString& why)
{
    FfMediaOutputItem* first = outputItem(0);
    const QModelIndex index = first ? first->profileIndex() : QModelIndex();
    if (index.row() >= 0 && index.column() >= 0 && index.model())
        return m_inputItem->isOutputConvertable(first, why);
    why = tr("Output profile is empty.");
    return false;
}

bool FfMediaItem::prepareConvert(const QString& outputFolder, QWidget* parent)
{
    FfMediaOutputItem* output = singleOutput();
    return output ? output->prepareConvert(outputFolder, parent) : true;
}

double FfMediaItem::calcConvertTime()
{
    return m_inputItem->data(ffvideo_column_trimmed_length, Qt::UserRole).toDouble();
}
