#pragma once

#include "FfVideoModelItemContainer.h"

// The entry of one CUE sheet: its children are the sheet's tracks.
class FfCUEItem : public FfVideoModelItemContainer
{
public:
    FfCUEItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfCUEItem() override;

    int itemType() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
};
