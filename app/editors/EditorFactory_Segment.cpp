/*
 * Builds the segment editor as an FfTrimEditDialog, returned through its interface.
 */
#include "EditorFactory.h"

#include "FfTrimEditDialog.h"

std::unique_ptr<SegmentEditDialog> EditorFactory::createSegmentEditor(QWidget* parent)
{
    return std::make_unique<FfTrimEditDialog>(parent);
}
