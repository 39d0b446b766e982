/*
 * Builds the advanced editor as an FfVideoEditDialog, returned through its interface.
 */
#include "EditorFactory.h"

#include "FfVideoEditDialog.h"

std::unique_ptr<AdvancedEditDialog> EditorFactory::createAdvancedEditor(QWidget* parent)
{
    return std::make_unique<FfVideoEditDialog>(parent);
}
