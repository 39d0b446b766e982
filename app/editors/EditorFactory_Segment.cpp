#include "EditorFactory.h"

#include "SegmentEditDialog.h"

std::unique_ptr<SegmentEditDialog> EditorFactory::createSegmentEditor(QWidget*)
{
    return nullptr;
}
