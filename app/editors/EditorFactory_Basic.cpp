#include "EditorFactory.h"

#include "BasicEditDialog.h"

std::unique_ptr<BasicEditDialog> EditorFactory::createBasicEditor(QWidget*)
{
    return nullptr;
}
