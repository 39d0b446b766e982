/*
 * Builds the basic editor as an FfVideoEditDlg, returned through its interface.
 */
#include "EditorFactory.h"

#include "BasicEditDialog.h"
#include "FfVideoEditDlg.h"

std::unique_ptr<BasicEditDialog> EditorFactory::createBasicEditor(QWidget* parent)
{
    return std::make_unique<FfVideoEditDlg>(parent);
}
