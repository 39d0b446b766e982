#pragma once

#include <QModelIndex>

class FfVideoModel;
class uxDialogBase;

// What the list form needs of the advanced editor. It shows the model's
// entries in its own list and writes its changes into the items itself.
class AdvancedEditDialog
{
public:
    enum Page
    {
        PageNone = 0,
        Page3D = 1,
        PageCrop = 2,
        PageEffect = 3,
        PageWatermark = 4,
        PageAudio = 5
    };

    virtual ~AdvancedEditDialog() = default;

    virtual uxDialogBase* dialog() = 0;
    virtual void setPreviewVolume(bool on, int volume) = 0;
    // False without a model.
    virtual bool init(FfVideoModel* model, const QModelIndex& index, int page) = 0;
    virtual bool previewVolume(int& volume) = 0;
    virtual QModelIndex lastEditItem() const = 0;
    virtual int showPage() const = 0;
};
