#pragma once

#include "FfMediaItem.h"

// One track of a CUE sheet: the sheet's audio file cut from the track's
// start for the track's length.
class FfCUEMediaItem : public FfMediaItem
{
public:
    FfCUEMediaItem(FfVideoModel* model, QObject* parent = nullptr);

    int itemType() const override;
    QVariant data(const QString& key, int role) const override;
    // The length of the whole audio file, beside the track's own.
    void setSourceDuration(double seconds) { m_sourceDuration = seconds; }
    // The engine takes the record's duration as the length of the source
    // file and cuts only a shorter trim from it: the record handed to it
    // names the file's length, so that it stops at the end of the track.
    int inputList(CIInput* out, int capacity) override;

    // False when the file's address does not fit the input record.
    bool initFromFileInfo(const QString& name, const QString& path, const QModelIndex& profile,
                          AVFileMediaInfo* info, QImage thumbnail, bool hasThumbnail);

private:
    double m_sourceDuration = 0;
};
