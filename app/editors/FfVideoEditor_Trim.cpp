/*
 * Keeps the trim section, in whole seconds, the same in m_input, the three time edits, the seek
 * bar and the labels. A changed edit is turned into an allowed section and handed to applySection,
 * which stores and shows it. The bar and the set buttons only set an edit and so take the same
 * path. m_trimUpdating tells the edit handlers that the page itself is writing.
 */
#include "FfVideoEditor.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfVideoEditor.h"
#include "uxLongTimeEdit.h"

using namespace FfVideoEditorArithmetic;

Section FfVideoEditor::section() const
{
    return Section{int(m_input->trimStart), int(m_input->trimLength)};
}

void FfVideoEditor::loadTrimPage()
{
    const int duration = durationSeconds();
    ui->trimSeekingBar->setRange(0, duration);
    ui->trimSeekingBar->setTrimStartEnd(int(m_input->trimStart),
                                        int(m_input->trimStart + m_input->trimLength), 1);
    // Ranges come before values, so that the section is measured against this source's duration
    // and not an earlier one's.
    for (uxLongTimeEdit* edit : {ui->tmTrimStart, ui->tmTrimEnd, ui->tmTrimLength})
        edit->setRange(0, duration);
    // Loaded from the working copy, which holds the whole source for an
    // entry that never had a section of its own: the edits then show the
    // section that is kept.
    m_trimUpdating = true;
    const Section s = section();
    ui->tmTrimStart->setValue(s.start);
    ui->tmTrimEnd->setValue(s.end());
    ui->tmTrimLength->setValue(s.length);
    m_trimUpdating = false;
    UpdateTrimRange();
}

// Stores a section the rules allow and shows it everywhere; the edits are
// set under the page's flag so that one change is handled once.
void FfVideoEditor::applySection(const Section& s)
{
    const Section old = section();
    // Only a side that differs is written, so a stored value that section() shortens by its cast
    // to int is not overwritten by the shortened one.
    if (s.start != old.start)
        m_input->trimStart = s.start;
    if (s.length != old.length)
        m_input->trimLength = s.length;
    m_trimUpdating = true;
    ui->tmTrimStart->showSeconds(s.start);
    ui->tmTrimEnd->showSeconds(s.end());
    ui->tmTrimLength->showSeconds(s.length);
    m_trimUpdating = false;
    // The section is already stored here, so if the bar reports the value back, onTrimStartChanged
    // finds it equal and returns.
    ui->trimSeekingBar->onTrimStartChanged(s.start);
    ui->trimSeekingBar->onTrimEndChanged(s.end());
    UpdateTrimRange();
}

void FfVideoEditor::on_trimStartChanged(int seconds)
{
    if (!m_trimUpdating)
        applySection(withStart(section(), seconds));
}

void FfVideoEditor::on_trimEndChanged(int seconds)
{
    if (m_trimUpdating)
        return;
    // withEnd knows nothing of the duration; passing its result through withLength brings that
    // limit in.
    const Section s = withEnd(section(), seconds);
    applySection(withLength(s, s.length, durationSeconds()));
}

void FfVideoEditor::on_trimLengthChanged(int seconds)
{
    if (!m_trimUpdating)
        applySection(withLength(section(), seconds, durationSeconds()));
}

void FfVideoEditor::onTrimStartChanged(int value)
{
    if (value == section().start)
        return;
    ui->tmTrimStart->setValue(value);
    if (m_pPreview)
        m_pPreview->SeekPos(value);
}

void FfVideoEditor::onTrimEndChanged(int value)
{
    if (value == section().end())
        return;
    ui->tmTrimEnd->setValue(value);
    if (m_pPreview)
        m_pPreview->SeekPos(value);
}

void FfVideoEditor::on_trimStart()
{
    int position = 0;
    // GetProgress fills in the position and returns the state. A held picture counts as Stopped
    // and gives no set point.
    if (!m_pPreview || m_pPreview->GetProgress(&position) == QFFPreviewWrapper::Stopped)
        return;
    ui->tmTrimStart->setValue(position);
}

void FfVideoEditor::on_trimEnd()
{
    int position = 0;
    if (!m_pPreview || m_pPreview->GetProgress(&position) == QFFPreviewWrapper::Stopped)
        return;
    ui->tmTrimEnd->setValue(position);
}

void FfVideoEditor::UpdateTrimRange()
{
    const Section s = section();
    ui->labelTrimStart->setText(clockText(s.start));
    ui->labelTrimEnd->setText(clockText(s.end()));
}

void FfVideoEditor::on_trimReset()
{
    const int duration = durationSeconds();
    // A duration of 95 gives 0 to 95; a duration of zero still gives a section one second long.
    applySection(Section{0, qMax(duration, 1)});
}
