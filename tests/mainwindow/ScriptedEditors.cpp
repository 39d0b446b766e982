#include "ScriptedEditors.h"

namespace {

// The run and the volume exchange every scripted editor shares.
class ScriptedDialog : public uxDialogBase
{
public:
    ScriptedDialog(QWidget* parent, EditorScript* script) : uxDialogBase(parent), m_script(script) {}

    // Returns without an event loop. The result is read after whileOpen has run, so that callback
    // may still change it; setResult keeps result() in step with the returned value.
    int exec() override
    {
        if (m_script->whileOpen)
            m_script->whileOpen();
        setResult(m_script->result);
        return m_script->result;
    }

protected:
    // The volume received and the volume given back are separate fields of the script, so a test
    // can tell what the form passed in from what the editor answers.
    void takeVolume(bool on, int volume)
    {
        m_script->volumeOnIn = on;
        m_script->volumeIn = volume;
    }
    bool giveVolume(int& volume) const
    {
        volume = m_script->volumeOut;
        return m_script->volumeOnOut;
    }

    // Not owned: the script must outlive the editors and the factory that share it.
    EditorScript* m_script;
};

class ScriptedBasic : public ScriptedDialog, public BasicEditDialog
{
public:
    using ScriptedDialog::ScriptedDialog;
    uxDialogBase* dialog() override { return this; }
    void setPreviewVolume(bool on, int volume) override { takeVolume(on, volume); }
    bool previewVolume(int& volume) override { return giveVolume(volume); }
    void Init(const QModelIndex& index, int tab) override
    {
        m_script->opened << QString("basic %1").arg(tab);
        m_script->openedOn = index;
    }
    bool GetEditParams(const QModelIndex& index, bool& applyToAll) override
    {
        // Counted even without a writeSettings callback, so a test can check the call without
        // changing the item.
        ++m_script->settingsWritten;
        if (m_script->writeSettings)
            m_script->writeSettings(index);
        applyToAll = m_script->applyToAll;
        return true;
    }
};

class ScriptedAdvanced : public ScriptedDialog, public AdvancedEditDialog
{
public:
    using ScriptedDialog::ScriptedDialog;
    uxDialogBase* dialog() override { return this; }
    void setPreviewVolume(bool on, int volume) override { takeVolume(on, volume); }
    bool previewVolume(int& volume) override { return giveVolume(volume); }
    bool init(FfVideoModel* model, const QModelIndex& index, int page) override
    {
        m_script->opened << QString("advanced %1").arg(page);
        m_script->openedOn = index;
        m_given = index;
        // The opening is noted before this check, so an init without a model still appears in the
        // script although it fails.
        return model != nullptr;
    }
    QModelIndex lastEditItem() const override
    {
        // An invalid lastEdit means the user stayed on the row given to init.
        return m_script->lastEdit.isValid() ? m_script->lastEdit : m_given;
    }
    int showPage() const override { return m_script->shownPage; }

private:
    QModelIndex m_given;
};

class ScriptedSegment : public ScriptedDialog, public SegmentEditDialog
{
public:
    using ScriptedDialog::ScriptedDialog;
    uxDialogBase* dialog() override { return this; }
    void setPreviewVolume(bool on, int volume) override { takeVolume(on, volume); }
    bool previewVolume(int& volume) override { return giveVolume(volume); }
    bool init(const QModelIndex& index) override
    {
        m_script->opened << "segment";
        m_script->openedOn = index;
        return true;
    }
    bool isModified(bool) override { return m_script->modified; }
    bool createNewTrimItem(FfVideoModelItem*& newItem, bool& replace, const QModelIndex&) override
    {
        ++m_script->clipsBuilt;
        replace = false;
        // replace is false unless build sets it. Without a build callback, or when it returns
        // null, no clip is made and the call reports failure, though clipsBuilt has already
        // counted the attempt.
        newItem = m_script->build ? m_script->build(replace) : nullptr;
        return newItem != nullptr;
    }
    int currentSelItemIndex() const override { return m_script->selectedSegment; }
    FfVideoModelItem* editedTrimItem() const override { return m_script->openedClip; }
};

} // namespace

std::unique_ptr<BasicEditDialog> ScriptedEditorFactory::createBasicEditor(QWidget* parent)
{
    // Read at the time of the call, so a test can withdraw the editors after making the factory;
    // the caller then gets null.
    if (!m_script->available)
        return nullptr;
    return std::make_unique<ScriptedBasic>(parent, m_script);
}

std::unique_ptr<AdvancedEditDialog> ScriptedEditorFactory::createAdvancedEditor(QWidget* parent)
{
    if (!m_script->available)
        return nullptr;
    return std::make_unique<ScriptedAdvanced>(parent, m_script);
}

std::unique_ptr<SegmentEditDialog> ScriptedEditorFactory::createSegmentEditor(QWidget* parent)
{
    if (!m_script->available)
        return nullptr;
    return std::make_unique<ScriptedSegment>(parent, m_script);
}
