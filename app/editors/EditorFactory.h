#pragma once

#include <memory>

class AdvancedEditDialog;
class BasicEditDialog;
class QWidget;
class SegmentEditDialog;

// Creates the editors the list form opens. Tests put scripted fakes in its
// place; a null result means the editor is not available and the command
// ends after stopping the preview.
class EditorFactory
{
public:
    virtual ~EditorFactory() = default;

    virtual std::unique_ptr<BasicEditDialog> createBasicEditor(QWidget* parent);
    virtual std::unique_ptr<AdvancedEditDialog> createAdvancedEditor(QWidget* parent);
    virtual std::unique_ptr<SegmentEditDialog> createSegmentEditor(QWidget* parent);
};
