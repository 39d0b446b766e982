#pragma once

#include "ff_records.h"

#include <QString>

// The probe's record as "key: value" lines, in record order.
class MediaInfoText
{
public:
    static QString format(const QString& path, const AVFileMediaInfo& info);
};
