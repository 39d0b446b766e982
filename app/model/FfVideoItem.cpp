/*
 * Turns a media file into a list entry: the input record is filled first, and only if that works
 * is the output named and the profile index handed to both sides. The two init methods differ in
 * the input call they make and then share initOutput().
 */
#include "FfVideoItem.h"

#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfProfileItem.h"
#include "FfVideoModel.h"
#include "OutputNaming.h"

FfVideoItem::FfVideoItem(FfVideoModel* model, QObject* parent) : FfMediaItem(model, parent)
{
}

FfVideoItem::~FfVideoItem() = default;

int FfVideoItem::itemType() const
{
    return TypeVideo;
}

QString FfVideoItem::buildOutputName(const QString& path, const QModelIndex& profileIndex) const
{
    // The plain base name is also the fallback when the option is off, there is no model, or the
    // index leads to no profile.
    const QString name = OutputNaming::baseNameOfSource(path);
    if (!m_outputNameWithProfileName || !m_model)
        return name;
    const FfProfileItem* profile = m_model->profileByModelIndex(profileIndex);
    if (!profile)
        return name;
    return OutputNaming::withProfileName(name, profile->name(), profile->video_codec_name,
                                         profile->audio_codec_name);
}

void FfVideoItem::initOutput(const QString& path, const QModelIndex& profileIndex)
{
    // Entries still on their way into the list count for unique names too.
    if (m_model && !m_parentItem)
        m_model->addIncomingItem(this);
    // The entry is registered before this call, so it is already among the incoming ones when its
    // output gets a name.
    outputItem(0)->init(profileIndex, buildOutputName(path, profileIndex));
    m_inputItem->onSetProfileIndex(profileIndex, nullptr);
}

bool FfVideoItem::initFromFileInfo(const QString& path, const QModelIndex& profileIndex,
                                   AVFileMediaInfo* info, QImage thumbnail, bool useThumbnail)
{
    // A failed read returns before initOutput(), so a refused file is never registered as
    // incoming.
    if (!m_inputItem->initFromFileInfo(path, info, thumbnail, useThumbnail))
        return false;
    initOutput(path, profileIndex);
    return true;
}

bool FfVideoItem::initFromMXFFileInfo(const QString& path, const QModelIndex& profileIndex,
                                      AVFileMediaInfo* info, QList<CIExtAudio>& externalAudio,
                                      QImage thumbnail, bool useThumbnail)
{
    if (!m_inputItem->initFromMXFFileInfo(path, info, externalAudio, thumbnail, useThumbnail))
        return false;
    initOutput(path, profileIndex);
    return true;
}
