#include "FfVideoEditor.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfVideoEditor.h"

#include <QTime>

using namespace FfVideoEditorArithmetic;

namespace {

int secondsOf(const QTime& time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

QTime timeOf(int seconds)
{
    return QTime(0, 0).addSecs(seconds);
}

} // namespace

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
    for (QTimeEdit* edit : {static_cast<QTimeEdit*>(ui->tmTrimStart), static_cast<QTimeEdit*>(ui->tmTrimEnd),
                            static_cast<QTimeEdit*>(ui->tmTrimLength)})
        edit->setTimeRange(QTime(0, 0), timeOf(duration));
    // Loaded from the working copy, which holds the whole source for an
    // entry that never had a section of its own: the edits then show the
    // section that is kept.
    m_trimUpdating = true;
    const Section s = section();
    ui->tmTrimStart->setTime(timeOf(s.start));
    ui->tmTrimEnd->setTime(timeOf(s.end()));
    ui->tmTrimLength->setTime(timeOf(s.length));
    m_trimUpdating = false;
    UpdateTrimRange();
}

// Stores a section the rules allow and shows it everywhere; the edits are
// set under the page's flag so that one change is handled once.
void FfVideoEditor::applySection(const Section& s)
{
    const Section old = section();
    if (s.start != old.start)
        m_input->trimStart = s.start;
    if (s.length != old.length)
        m_input->trimLength = s.length;
    m_trimUpdating = true;
    ui->tmTrimStart->setTime(timeOf(s.start));
    ui->tmTrimEnd->setTime(timeOf(s.end()));
    ui->tmTrimLength->setTime(timeOf(s.length));
    m_trimUpdating = false;
    ui->trimSeekingBar->onTrimStartChanged(s.start);
    ui->trimSeekingBar->onTrimEndChanged(s.end());
    UpdateTrimRange();
}

void FfVideoEditor::on_trimStartChanged(const QTime& time)
{
    if (!m_trimUpdating)
        applySection(withStart(section(), secondsOf(time)));
}

void FfVideoEditor::on_trimEndChanged(const QTime& time)
{
    if (m_trimUpdating)
        return;
    const Section s = withEnd(section(), secondsOf(time));
    applySection(withLength(s, s.length, durationSeconds()));
}

void FfVideoEditor::on_trimLengthChanged(const QTime& time)
{
    if (!m_trimUpdating)
        applySection(withLength(section(), secondsOf(time), durationSeconds()));
}

void FfVideoEditor::onTrimStartChanged(int value)
{
    if (value == section().start)
        return;
    ui->tmTrimStart->setTime(timeOf(value));
    if (m_pPreview)
        m_pPreview->SeekPos(value);
}

void FfVideoEditor::onTrimEndChanged(int value)
{
    if (value == section().end())
        return;
    ui->tmTrimEnd->setTime(timeOf(value));
    if (m_pPreview)
        m_pPreview->SeekPos(value);
}

void FfVideoEditor::on_trimStart()
{
    int position = 0;
    if (!m_pPreview || m_pPreview->GetProgress(&position) == QFFPreviewWrapper::Stopped)
        return;
    ui->tmTrimStart->setTime(timeOf(position));
}

void FfVideoEditor::on_trimEnd()
{
    int position = 0;
    if (!m_pPreview || m_pPreview->GetProgress(&position) == QFFPreviewWrapper::Stopped)
        return;
    ui->tmTrimEnd->setTime(timeOf(position));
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
    applySection(Section{0, qMax(duration, 1)});
}
