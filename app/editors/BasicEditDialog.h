#pragma once

#include <QModelIndex>

class uxDialogBase;

// What the list form needs of the basic edit dialog (Effect, Trim, Crop and
// Watermark tabs). The dialog itself is a uxDialogBase; dialog() hands it out
// so the form can place and run it.
class BasicEditDialog
{
public:
    enum Tab
    {
        TabEffect = 0,
        TabTrim = 1,
        TabCrop = 2,
        TabWatermark = 3
    };

    virtual ~BasicEditDialog() = default;

    virtual uxDialogBase* dialog() = 0;
    virtual void setPreviewVolume(bool on, int volume) = 0;
    virtual void Init(const QModelIndex& index, int tab) = 0;
    virtual bool previewVolume(int& volume) = 0;
    // Writes the edited settings into the index's item; false when the index
    // has no model or item.
    virtual bool GetEditParams(const QModelIndex& index, bool& applyToAll) = 0;
};
