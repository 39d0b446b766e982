/*
 * Runs the editing dialogs for the current entry and brings their results back to the list. The
 * three proc methods share one order: stop the main preview and note its volume, fetch the current
 * index, create the editor, lend it the volume, initialise it, run it modally and take the volume
 * back. They differ afterwards, as one follows the entry last edited, one applies parameters and
 * one places a new clip in the list. The slots choose between them by m_bCorvaneProduct and pass
 * the page or tab to open.
 */
#include "AdvancedEditDialog.h"
#include "BasicEditDialog.h"
#include "EditorFactory.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoPlayer.h"
#include "FfVideoView.h"
#include "MainWindow.h"
#include "SegmentEditDialog.h"
#include "uxDialogBase.h"

// The editors open through the form's editor factory; a null editor means the
// editor is not available and the command ends with the preview stopped.

namespace {

// The defaults, sound on at 100, are what an editor receives when the form has no player.
struct PreviewVolume
{
    bool on = true;
    int volume = 100;
};

// A template because the editors are used here as separate types; all it needs from them is
// previewVolume.
template <class Editor> void takeVolumeBack(FfVideoPlayer* player, Editor& editor)
{
    int volume = 100;
    const bool on = editor.previewVolume(volume);
    if (player)
        player->setPreviewVolume(on, volume);
}

// Every editor plays its own preview: the main one stops first and lends its
// volume.
PreviewVolume stopPreviewForEditor(FfVideoPlayer* player)
{
    PreviewVolume result;
    if (player) {
        player->stopPreview();
        result.on = player->previewVolume(result.volume);
    }
    return result;
}

// A default-constructed index has row and column -1 and no model, so it fails here. The row is not
// compared with the model's row count.
bool isResolvable(const QModelIndex& index)
{
    return index.row() >= 0 && index.column() >= 0 && index.model();
}

} // namespace

QWidget* FfVideoForm::editorReference()
{
    return m_pMainWindow ? m_pMainWindow->window() : window();
}

// Returns the page the editor ended on, or PageNone when no editor could be opened. onActEdit uses
// this to reopen the same page next time.
int FfVideoForm::procVideoEditEx(int page)
{
    const PreviewVolume volume = stopPreviewForEditor(m_pFfVideoPlayer);
    const QModelIndex index = currentItem();
    std::unique_ptr<AdvancedEditDialog> editor = m_pEditorFactory->createAdvancedEditor(this);
    uxDialogBase* dialog = editor ? editor->dialog() : nullptr;
    if (!dialog)
        return AdvancedEditDialog::PageNone;
    editor->setPreviewVolume(volume.on, volume.volume);
    editor->init(m_pFfVideoModel, index, page);
    dialog->adjuestDlgSizeAndShow(editorReference());
    dialog->exec();
    takeVolumeBack(m_pFfVideoPlayer, *editor);

    // The editor can move on to another entry while it is open; the list then selects the one it
    // ended on.
    const QModelIndex last = editor->lastEditItem();
    if (last.isValid() && last != index)
        ffVideoView()->setCurrentItem(last);
    return editor->showPage();
}

// Returns the dialog's result code. Rejected also covers an entry that cannot be resolved and an
// editor that is not available.
int FfVideoForm::procVideoEdit(int tab)
{
    const PreviewVolume volume = stopPreviewForEditor(m_pFfVideoPlayer);
    const QModelIndex index = currentItem();
    if (!isResolvable(index))
        return QDialog::Rejected;
    std::unique_ptr<BasicEditDialog> editor = m_pEditorFactory->createBasicEditor(this);
    uxDialogBase* dialog = editor ? editor->dialog() : nullptr;
    if (!dialog)
        return QDialog::Rejected;
    editor->setPreviewVolume(volume.on, volume.volume);
    editor->Init(index, tab);
    dialog->adjustSize();
    dialog->exec();
    takeVolumeBack(m_pFfVideoPlayer, *editor);

    // The editor runs its own event loop: the entry may have gone meanwhile.
    if (dialog->result() != QDialog::Accepted || !m_pFfVideoModel->isIndexValid(index))
        return dialog->result();
    // Stays false unless the editor sets it in GetEditParams. The model is told of the change to
    // this entry first, and only then is its input used to apply the effect to all.
    bool applyToAll = false;
    editor->GetEditParams(index, applyToAll);
    m_pFfVideoModel->notifyModelIndexChanged(index);
    m_pFfVideoModel->notifyIndexEditDataChanged(index);
    if (applyToAll) {
        FfVideoModelItem* item = m_pFfVideoModel->itemByModelIndex(index);
        if (item && item->input())
            m_pFfVideoModel->applyEffect2All(item->input(), true);
    }
    return dialog->result();
}

// On acceptance a modified edit yields a new clip that either replaces an old one or is appended.
// The list then expands and selects the segment that was current in the editor.
void FfVideoForm::procTrimEdit()
{
    const PreviewVolume volume = stopPreviewForEditor(m_pFfVideoPlayer);
    const QModelIndex index = currentItem();
    if (!m_pFfVideoModel->isTrimCanPerformed(index))
        return;
    std::unique_ptr<SegmentEditDialog> editor = m_pEditorFactory->createSegmentEditor(this);
    uxDialogBase* dialog = editor ? editor->dialog() : nullptr;
    if (!dialog)
        return;
    editor->setPreviewVolume(volume.on, volume.volume);
    editor->init(index);
    dialog->adjuestDlgSizeAndShow(editorReference());
    dialog->exec();
    takeVolumeBack(m_pFfVideoPlayer, *editor);
    if (dialog->result() != QDialog::Accepted)
        return;

    FfVideoModelItem* clip = editor->editedTrimItem();
    if (editor->isModified(false)) {
        // built can stay null, in which case the list is not changed and the selection step works
        // on the clip already being edited.
        FfVideoModelItem* built = nullptr;
        bool replace = false;
        editor->createNewTrimItem(built, replace, currentProfileIndex());
        if (built) {
            // When the editor was not opened on an existing clip, the entry that was current at
            // the start stands in as the one to replace.
            FfVideoModelItem* old = clip ? clip : m_pFfVideoModel->itemByModelIndex(index);
            const bool placed =
                replace ? m_pFfVideoModel->editTrimItem(old, built) : m_pFfVideoModel->appendTrimItem(built);
            if (!placed) {
                // Never reached the list, so nothing else will free it.
                delete built;
                return;
            }
            // From here on the new clip is the one to select in, not the one it may have replaced.
            clip = built;
        }
    }
    // clip is checked against the model before itemIndex uses it, since it may be null or no
    // longer in the list.
    if (!m_pFfVideoModel->isItemValid(clip))
        return;
    // Segments are the child rows of the clip: with 2 as the editor's current index, this asks for
    // the clip's third child.
    const QModelIndex segment =
        m_pFfVideoModel->index(editor->currentSelItemIndex(), 0, m_pFfVideoModel->itemIndex(clip, 0));
    if (!segment.isValid())
        return;
    expandItem(segment);
    ffVideoView()->setCurrentItem(segment);
}

void FfVideoForm::onActEdit()
{
    if (!m_bCorvaneProduct) {
        procVideoEdit(BasicEditDialog::TabEffect);
        return;
    }
    const int shown = procVideoEditEx(m_nLastEditPage);
    // Only a page above 0 is kept, so any other result leaves the previously remembered page in
    // place.
    if (shown > 0)
        m_nLastEditPage = shown;
}

void FfVideoForm::onActEffect()
{
    if (m_bCorvaneProduct)
        procVideoEditEx(AdvancedEditDialog::PageEffect);
    else
        procVideoEdit(BasicEditDialog::TabEffect);
}

void FfVideoForm::onActCrop()
{
    if (m_bCorvaneProduct)
        procVideoEditEx(AdvancedEditDialog::PageCrop);
    else
        procVideoEdit(BasicEditDialog::TabCrop);
}

void FfVideoForm::onActTrim()
{
    // Trimming has an editor of its own for this product; otherwise it is a tab of the basic
    // editor.
    if (m_bCorvaneProduct)
        procTrimEdit();
    else
        procVideoEdit(BasicEditDialog::TabTrim);
}

void FfVideoForm::onAct3D()
{
    // Like the watermark and audio commands below, this opens the advanced editor without looking
    // at m_bCorvaneProduct.
    procVideoEditEx(AdvancedEditDialog::Page3D);
}

void FfVideoForm::onActWatermark()
{
    procVideoEditEx(AdvancedEditDialog::PageWatermark);
}

void FfVideoForm::onActAudio()
{
    procVideoEditEx(AdvancedEditDialog::PageAudio);
}
