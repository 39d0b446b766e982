/*
 * Fills the labels that sum up the source and the output in the panel. Both functions leave the
 * working out to AdvancedEditRules and only put its texts behind translated captions, and the
 * records they are given stay unchanged.
 */
#include "AdvancedEditRules.h"
#include "FfVideoEditorEx.h"
#include "FfVideoModelItem.h"
#include "ui_FfVideoEditorEx.h"

void FfVideoEditorEx::updateInputFileInfo(const CIInput* input)
{
    const AdvancedEditRules::SourcePane pane = AdvancedEditRules::sourcePane(input);
    m_ui->labelOrgResolution->setText(tr("Resolution:") + pane.resolution);
    m_ui->labelOrgAspectRatio->setText(tr("Aspect Ratio:") + pane.aspect);
    m_ui->labelOrgChannels->setText(tr("Channels:") + pane.channels);
}

void FfVideoEditorEx::updateOutputFileInfo(const CIInput* input, const COOutput* output)
{
    // A merged entry's output is written from all its parts.
    std::vector<const CIInput*> inputs{input};
    // The input passed in comes first and the parts follow it. With a null input the loop is
    // skipped, so the list then holds just that null.
    for (int i = 0; input && m_fromChild && m_item && i < m_item->itemCount(); ++i) {
        if (FfVideoModelItem* part = m_item->item(i))
            inputs.push_back(part->input());
    }
    const AdvancedEditRules::OutputPane pane =
        AdvancedEditRules::outputPane(input, output, AdvancedEditRules::writtenStreams(inputs, output));
    m_ui->labelOutResolution->setText(tr("Resolution:") + pane.resolution);
    m_ui->labelOutLREyeResolution->setText(tr("Left/Right Eye Size:") + pane.eye);
    m_ui->labelOutAspectRatio->setText(tr("Aspect Ratio:") + pane.aspect);
    m_ui->labelOutChannels->setText(tr("Channels:") + pane.channels);
}
