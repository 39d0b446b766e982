#include "EditorFactory.h"

#include "AdvancedEditDialog.h"

std::unique_ptr<AdvancedEditDialog> EditorFactory::createAdvancedEditor(QWidget*)
{
    return nullptr;
}
