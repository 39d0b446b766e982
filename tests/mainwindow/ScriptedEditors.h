#pragma once

#include "AdvancedEditDialog.h"
#include "BasicEditDialog.h"
#include "EditorFactory.h"
#include "SegmentEditDialog.h"
#include "uxDialogBase.h"

#include <QDialog>
#include <QModelIndex>
#include <QStringList>

#include <functional>

class FfVideoModelItem;

// What the scripted editors do and what the form asked of them.
struct EditorScript
{
    bool available = true;
    int result = QDialog::Rejected;
    // The volume the editor hands back.
    bool volumeOnOut = true;
    int volumeOut = 100;
    // Basic editor: what it writes into the item, and its apply-to-all box.
    std::function<void(const QModelIndex&)> writeSettings;
    bool applyToAll = false;
    // Advanced editor: the page shown last (0: none) and the row left
    // selected (invalid: the one it was given).
    int shownPage = 0;
    QModelIndex lastEdit;
    // Segment editor.
    bool modified = true;
    std::function<FfVideoModelItem*(bool& replace)> build;
    int selectedSegment = 0;
    FfVideoModelItem* openedClip = nullptr;
    // Runs inside the modal run, as a user's doings would.
    std::function<void()> whileOpen;

    QStringList opened; // "basic <tab>", "advanced <page>", "segment"
    QModelIndex openedOn;
    bool volumeOnIn = false;
    int volumeIn = -1;
    int settingsWritten = 0;
    int clipsBuilt = 0;
};

// Editors whose run returns the scripted result at once.
class ScriptedEditorFactory : public EditorFactory
{
public:
    explicit ScriptedEditorFactory(EditorScript* script) : m_script(script) {}
    std::unique_ptr<BasicEditDialog> createBasicEditor(QWidget* parent) override;
    std::unique_ptr<AdvancedEditDialog> createAdvancedEditor(QWidget* parent) override;
    std::unique_ptr<SegmentEditDialog> createSegmentEditor(QWidget* parent) override;

private:
    EditorScript* m_script;
};
