#pragma once

#include <QModelIndex>

class FfVideoModelItem;
class uxDialogBase;

// What the list form needs of the segment (clip) editor.
class SegmentEditDialog
{
public:
    virtual ~SegmentEditDialog() = default;

    virtual uxDialogBase* dialog() = 0;
    virtual void setPreviewVolume(bool on, int volume) = 0;
    // Opens a segment list (or one of its segments) for editing, or a media
    // entry for a new segment list.
    virtual bool init(const QModelIndex& index) = 0;
    virtual bool previewVolume(int& volume) = 0;
    virtual bool isModified(bool forMediaEntryToo) = 0;
    // Builds a new segment list, owned by the caller until the model takes
    // it; replace comes back true when an existing segment list was edited.
    virtual bool createNewTrimItem(FfVideoModelItem*& newItem, bool& replace,
                                   const QModelIndex& profileIndex) = 0;
    virtual int currentSelItemIndex() const = 0;
    // The segment list the dialog was opened on; null for a media entry.
    virtual FfVideoModelItem* editedTrimItem() const = 0;
};
