/*
 * Manages the watermark page: whether a mark is used, whether it is text or a picture, and the box
 * it fills. The choices live in the m_wm fields, while the box and transparency live in m_input,
 * in output pixels. Text is rendered to a file by m_textPicture, so both kinds reach the engine as
 * a picture path. The box can change through the spin boxes, the frame drawn on the output viewer,
 * or a refit to new content. Changes end in on_watermarkChanged, which refreshes the path and
 * sends the scaled mark to a running preview.
 */
#include "FfVideoEditor.h"
#include "QFFPreviewWrapper.h"
#include "WatermarkPicture.h"
#include "ui_FfVideoEditor.h"
#include "uxColorDialog.h"
#include "uxFontDialog.h"

using namespace FfVideoEditorArithmetic;

bool FfVideoEditor::watermarkInUse() const
{
    return !watermarkFileInUse().isEmpty();
}

// Empty means no watermark: it is switched off, there is no text or no chosen picture, or the last
// rendering of the text failed.
QString FfVideoEditor::watermarkFileInUse() const
{
    if (!m_wmEnabled)
        return QString();
    if (m_wmTextMode)
        return m_wmText.isEmpty() ? QString() : m_textPicture->textFile();
    return m_wmPicture;
}

void FfVideoEditor::loadWatermarkPage()
{
    // The page shows the entry's watermark as it stands. The handlers would
    // refit the box to the text or picture and store what the spin boxes
    // show, so they are held off while the widgets are set.
    {
        // The blockers last until the closing brace, so signals flow again before the two refresh
        // calls at the end.
        const QSignalBlocker blockers[] = {
            QSignalBlocker(ui->chkWatermarkEnable),  QSignalBlocker(ui->radioWatermarkText),
            QSignalBlocker(ui->radioWatermarkPic),   QSignalBlocker(ui->spinWatermarkLeft),
            QSignalBlocker(ui->spinWatermarkTop),    QSignalBlocker(ui->spinWatermarkWidth),
            QSignalBlocker(ui->spinWatermarkHeight), QSignalBlocker(ui->spinWatermarkTransparent)};
        ui->chkWatermarkEnable->setChecked(m_wmEnabled);
        ui->radioWatermarkText->setChecked(m_wmTextMode);
        ui->radioWatermarkPic->setChecked(!m_wmTextMode);
        ui->edtWatermarkText->setText(m_wmText);
        ui->edtWatermarkPic->setText(m_wmPicture);
        // A Qt spin box clamps its value to its range, so the ranges for this output frame must be
        // set first; otherwise a box could be shown cut to an earlier frame.
        ui->spinWatermarkLeft->setRange(0, m_outputFrame.width());
        ui->spinWatermarkTop->setRange(0, m_outputFrame.height());
        ui->spinWatermarkWidth->setRange(0, m_outputFrame.width());
        ui->spinWatermarkHeight->setRange(0, m_outputFrame.height());
        ui->spinWatermarkLeft->setValue(m_input->wmX);
        ui->spinWatermarkTop->setValue(m_input->wmY);
        ui->spinWatermarkWidth->setValue(m_input->wmW);
        ui->spinWatermarkHeight->setValue(m_input->wmH);
        ui->spinWatermarkTransparent->setValue(m_input->wmTrans);
    }
    // The file must be rendered before on_watermarkChanged asks for its path. GenTextMarkFile is
    // not used here because it would also refit the stored box.
    if (m_wmTextMode)
        m_textPicture->renderText(m_wmText, m_wmFont, m_wmColor);
    UpdateWatermarkUsability();
    on_watermarkChanged();
}

void FfVideoEditor::UpdateWatermarkUsability()
{
    const bool e = ui->chkWatermarkEnable->isChecked();
    const bool text = e && ui->radioWatermarkText->isChecked();
    const bool picture = e && ui->radioWatermarkPic->isChecked();
    // The captions grey with the fields they name.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->radioWatermarkText, ui->radioWatermarkPic, ui->spinWatermarkLeft, ui->spinWatermarkTop,
             ui->spinWatermarkWidth, ui->spinWatermarkHeight, ui->spinWatermarkTransparent,
             ui->labelWatermarkLeft, ui->labelWatermarkTop, ui->labelWatermarkWidth, ui->labelWatermarkHeight,
             ui->labelWatermarkTransparent})
        w->setEnabled(e);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->edtWatermarkText, ui->btnWatermarkTextFont,
                                                      ui->btnWatermarkTextColor})
        w->setEnabled(text);
    ui->edtWatermarkPic->setEnabled(picture);
    ui->btnWatermarkPicSel->setEnabled(picture);
    showWatermarkTextChoices();
}

void FfVideoEditor::showWatermarkTextChoices()
{
    WatermarkPicture::showTextChoices(ui->btnWatermarkTextFont, ui->btnWatermarkTextColor, m_wmFont,
                                      m_wmColor);
}

void FfVideoEditor::on_chkWatermarkEnableStateChanged(int state)
{
    m_wmEnabled = state == Qt::Checked;
    ui->wdgOutVideo->setShowFocusZone(m_wmEnabled && hasVideo());
    UpdateWatermarkUsability();
    on_watermarkChanged();
}

// Switching an exclusive pair of radio buttons toggles both, and both handlers store the same
// mode: choosing the picture gives false here and !true in the other. Only the button that became
// checked prepares its file and box.
void FfVideoEditor::on_radioWatermarkTextToggled(bool checked)
{
    m_wmTextMode = checked;
    UpdateWatermarkUsability();
    if (checked)
        GenTextMarkFile();
    on_watermarkChanged();
}

void FfVideoEditor::on_radioWatermarkPicToggled(bool checked)
{
    m_wmTextMode = !checked;
    UpdateWatermarkUsability();
    if (checked)
        PrepareImageMarkFile();
    on_watermarkChanged();
}

void FfVideoEditor::on_edtWatermarkTextEdited(const QString& text)
{
    m_wmText = text;
    if (GenTextMarkFile())
        on_watermarkChanged();
}

void FfVideoEditor::on_btnWatermarkTextFontClicked()
{
    uxFontDialog dialog(this);
    dialog.setCurrentFont(m_wmFont);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_wmFont = dialog.currentFont();
    showWatermarkTextChoices();
    GenTextMarkFile();
    on_watermarkChanged();
}

void FfVideoEditor::on_btnWatermarkTextColorClicked()
{
    uxColorDialog dialog(this);
    dialog.setCurrentColor(m_wmColor);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_wmColor = dialog.currentColor();
    showWatermarkTextChoices();
    // A new colour leaves the text's size as it was, so the flag makes GenTextMarkFile keep a box
    // the user has sized. It is cleared afterwards so that text and font changes refit again.
    m_keepBox = true;
    GenTextMarkFile();
    on_watermarkChanged();
    m_keepBox = false;
}

void FfVideoEditor::on_btnWatermarkPicSelClicked()
{
    const QString path = WatermarkPicture::choose(this, "FfVideoEditor", m_wmPicture);
    if (path.isEmpty())
        return;
    m_wmPicture = path;
    ui->edtWatermarkPic->setText(path);
    PrepareImageMarkFile();
    on_watermarkChanged();
}

// Renders the text and fits the box to the result at the current position. Empty text yields a
// picture of 0 by 0 and so asks for an empty box.
bool FfVideoEditor::GenTextMarkFile()
{
    QSize picture;
    m_textPicture->renderText(m_wmText, m_wmFont, m_wmColor, &picture);
    if (!m_keepBox)
        setWatermarkBox(
            WatermarkPicture::textBox(picture, m_pOutput, m_outputFrame, QPoint(m_input->wmX, m_input->wmY)));
    return true;
}

bool FfVideoEditor::PrepareImageMarkFile()
{
    const QSize picture = WatermarkPicture::pictureSize(m_wmPicture);
    setWatermarkBox(WatermarkPicture::pictureBox(picture, m_outputFrame, QPoint(m_input->wmX, m_input->wmY)));
    return true;
}

// Writes only the spin boxes; their change handlers check the size and store it in m_input.
void FfVideoEditor::setWatermarkBox(const QSize& box)
{
    ui->spinWatermarkWidth->setValue(box.width());
    ui->spinWatermarkHeight->setValue(box.height());
}

// The first test ends the echo when the value comes from m_input itself. It also ends the nested
// call made when a refused value is put back, since the restored number equals wmX. The other
// three box handlers follow the same pattern.
void FfVideoEditor::on_spinWatermarkLeftChanged(int value)
{
    if (value == m_input->wmX)
        return;
    if (!boxFits(value, m_input->wmW, m_outputFrame.width())) {
        ui->spinWatermarkLeft->setValue(m_input->wmX);
        return;
    }
    // Stored first, because on_watermarkChanged builds the mark from m_input and not from the spin
    // box.
    m_input->wmX = value;
    on_watermarkChanged();
    ui->wdgOutVideo->onFocusLeftChanged(value);
}

void FfVideoEditor::on_spinWatermarkTopChanged(int value)
{
    if (value == m_input->wmY)
        return;
    if (!boxFits(value, m_input->wmH, m_outputFrame.height())) {
        ui->spinWatermarkTop->setValue(m_input->wmY);
        return;
    }
    m_input->wmY = value;
    on_watermarkChanged();
    ui->wdgOutVideo->onFocusTopChanged(value);
}

void FfVideoEditor::on_spinWatermarkWidthChanged(int value)
{
    if (value == m_input->wmW)
        return;
    if (!boxFits(m_input->wmX, value, m_outputFrame.width())) {
        ui->spinWatermarkWidth->setValue(m_input->wmW);
        return;
    }
    m_input->wmW = value;
    on_watermarkChanged();
    ui->wdgOutVideo->onFocusWidthChanged(value);
}

void FfVideoEditor::on_spinWatermarkHeightChanged(int value)
{
    if (value == m_input->wmH)
        return;
    if (!boxFits(m_input->wmY, value, m_outputFrame.height())) {
        ui->spinWatermarkHeight->setValue(m_input->wmH);
        return;
    }
    m_input->wmH = value;
    on_watermarkChanged();
    ui->wdgOutVideo->onFocusHeightChanged(value);
}

void FfVideoEditor::on_spinWatermarkTransparentChanged(int value)
{
    m_input->wmTrans = value;
    on_watermarkChanged();
}

// All four values are stored before any spin box is set. Each box handler then finds its value
// unchanged and returns, so a new left edge is not tested against the old width and refused
// halfway. The preview gets the complete rectangle from the one call at the end.
void FfVideoEditor::onOutVideoFocusRectChanged(const QRect& rect)
{
    m_input->wmX = rect.left();
    m_input->wmY = rect.top();
    m_input->wmW = rect.width();
    m_input->wmH = rect.height();
    ui->spinWatermarkLeft->setValue(rect.left());
    ui->spinWatermarkTop->setValue(rect.top());
    ui->spinWatermarkWidth->setValue(rect.width());
    ui->spinWatermarkHeight->setValue(rect.height());
    on_watermarkChanged();
}

void FfVideoEditor::on_watermarkChanged()
{
    // m_input->wmFile points into these bytes, so they are kept in a member and the pointer is
    // renewed with each assignment. A null pointer stands for no watermark.
    m_wmFileBytes = watermarkFileInUse().toUtf8();
    m_input->wmFile = m_wmFileBytes.isEmpty() ? nullptr : m_wmFileBytes.constData();
    if (!m_pPreview)
        return;
    AVWaterMark mark;
    mark.file = m_input->wmFile;
    // The box is cut to whole preview pixels: with m_scaleX at 0.5, a wmX of 101 becomes 50.
    // m_input keeps 101, so repeated updates add no rounding error.
    mark.x = int(m_input->wmX * m_scaleX);
    mark.y = int(m_input->wmY * m_scaleY);
    mark.width = int(m_input->wmW * m_scaleX);
    mark.height = int(m_input->wmH * m_scaleY);
    mark.transparency = m_input->wmTrans;
    m_pPreview->SetWaterMark(&mark);
}

// Widgets are reset before the fields because their handlers may write those fields; the
// assignments after them settle the defaults.
void FfVideoEditor::on_watermarkReset()
{
    ui->chkWatermarkEnable->setChecked(false);
    ui->edtWatermarkText->clear();
    ui->edtWatermarkPic->clear();
    ui->spinWatermarkLeft->setValue(0);
    ui->spinWatermarkTop->setValue(0);
    ui->spinWatermarkWidth->setValue(0);
    ui->spinWatermarkHeight->setValue(0);
    ui->spinWatermarkTransparent->setValue(50);
    m_wmEnabled = false;
    m_wmTextMode = true;
    m_wmText.clear();
    m_wmFont = QFont("Arial", 48, 75);
    m_wmColor = QColor(255, 255, 255, 255);
    m_wmPicture.clear();
    // Comes after the text, font and colour are reset, since switching to text mode renders with
    // those values.
    ui->radioWatermarkText->setChecked(true);
    showWatermarkTextChoices();
    // Clears the stored path even when no widget changed and so no handler ran.
    on_watermarkChanged();
}
