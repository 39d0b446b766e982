#pragma once

#include "DiscRules.h"
#include "ff_records.h"

#include <QImage>
#include <QModelIndex>
#include <QVariant>

class FfMediaItem;
class FfVideoModelItem;

// What the entries of a disc share.
namespace DiscEntries {

// Fills a title, chapter, playlist or stream-file entry from its probe; its
// output is named after the disc (prefix) and the entry. False when the
// address does not fit the input record.
bool init(FfMediaItem* item, const QString& prefix, const QString& address, const QModelIndex& profile,
          AVFileMediaInfo* info, const QImage& thumbnail, bool hasThumbnail);

// The File Name cell of a disc node: its name, picture, path as tool tip
// and tick; nothing in other cells.
QVariant nodeData(const FfVideoModelItem* node, const QString& path, const QString& key, int role);
bool setNodeData(FfVideoModelItem* node, const QString& key, const QVariant& value, int role);
Qt::ItemFlags nodeFlags(const QString& key);

// The entry's audio and subtitle maps from the streams the disc declares.
void fillStreamMaps(FfVideoModelItem* item, const QVector<DiscRules::DiscStream>& audio,
                    const QVector<DiscRules::DiscStream>& subtitles);

// The probed length and the address number of an entry's input record.
double itemSeconds(FfVideoModelItem* item);
int itemAddressNumber(FfVideoModelItem* item);

} // namespace DiscEntries
