/*
 * Carries the work that disc entries have in common: setup, answers to model queries, stream maps
 * and simple readings from the input. It keeps no state; each function works on what it is given.
 * nodeData, setNodeData and nodeFlags react only to the name column and answer other keys with an
 * empty value, false or no flags.
 */
#include "DiscEntries.h"

#include "CI_AudioInfo.h"
#include "CI_Subtitle.h"
#include "FfMediaInputItem.h"
#include "FfMediaItem.h"
#include "FfMediaOutputItem.h"

namespace DiscEntries {

// The input comes first because the output takes its name from it: prefix "Disc" and name "Title"
// give "Disc_Title". On false, the output and the profile are left untouched.
bool init(FfMediaItem* item, const QString& prefix, const QString& address, const QModelIndex& profile,
          AVFileMediaInfo* info, const QImage& thumbnail, bool hasThumbnail)
{
    FfMediaInputItem* input = item->inputItem();
    if (!input->initFromFileInfo(address, info, thumbnail, hasThumbnail))
        return false;
    const QString name = input->name();
    item->outputItem(0)->init(profile, prefix.isEmpty() ? name : prefix + QLatin1Char('_') + name);
    input->onSetProfileIndex(profile, nullptr);
    return true;
}

QVariant nodeData(const FfVideoModelItem* node, const QString& path, const QString& key, int role)
{
    if (key != QLatin1String(FfVideoModelItem::ffvideo_column_name))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return node->name();
    case Qt::DecorationRole:
        return node->decorationThumbnail();
    case Qt::ToolTipRole:
        return path;
    case Qt::CheckStateRole:
        return int(node->checkState());
    }
    return QVariant();
}

bool setNodeData(FfVideoModelItem* node, const QString& key, const QVariant& value, int role)
{
    if (key != QLatin1String(FfVideoModelItem::ffvideo_column_name) || role != Qt::CheckStateRole)
        return false;
    node->setCheckState(Qt::CheckState(value.toInt()));
    return true;
}

Qt::ItemFlags nodeFlags(const QString& key)
{
    if (key != QLatin1String(FfVideoModelItem::ffvideo_column_name))
        return Qt::NoItemFlags;
    return Qt::ItemIsUserCheckable | Qt::ItemIsTristate;
}

void fillStreamMaps(FfVideoModelItem* item, const QVector<DiscRules::DiscStream>& audio,
                    const QVector<DiscRules::DiscStream>& subtitles)
{
    // If the item supplies no map, the pointer stays null and the records are dropped. With a
    // repeated id, the later stream replaces the earlier one.
    QMap<int, CI_AudioInfo>* audioMap = nullptr;
    item->getAudioInputsEx(&audioMap);
    for (const DiscRules::DiscStream& s : audio) {
        CI_AudioInfo a;
        a.id = s.id;
        qstrncpy(a.codec, s.codec.constData(), sizeof a.codec);
        // qstrncpy cuts to the array size and always terminates, so at most 9 characters of a
        // language are kept.
        qstrncpy(a.language, s.language.constData(), sizeof a.language);
        if (audioMap)
            audioMap->insert(s.id, a);
    }
    QMap<int, CI_Subtitle>* subtitleMap = nullptr;
    item->getSubtitleEx(&subtitleMap);
    for (const DiscRules::DiscStream& s : subtitles) {
        CI_Subtitle sub;
        sub.id = s.id;
        qstrncpy(sub.language, s.language.constData(), sizeof sub.language);
        if (subtitleMap)
            subtitleMap->insert(s.id, sub);
    }
}

// A null item or an item without input gives 0, the same as a length of zero.
double itemSeconds(FfVideoModelItem* item)
{
    const CIInput* input = item ? item->input() : nullptr;
    return input ? input->mediaInfo.duration : 0;
}

int itemAddressNumber(FfVideoModelItem* item)
{
    const CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return 0;
    // qstrnlen stops at the end of the array, so a name that fills it without a terminator is not
    // read past it.
    return DiscRules::addressNumber(
        QString::fromLatin1(input->file, int(qstrnlen(input->file, sizeof input->file))));
}

} // namespace DiscEntries
