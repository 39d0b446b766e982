/*
 * Edits the watermark: its text or picture source, its box in the watermark frame and its
 * transparency. Box and transparency live in the working record, the source settings in the
 * editor's watermark helper. Handlers update these, prepare a text picture or a new box size where
 * the source changed, and finish in onWatermarkSettingChanged, which picks the file in use, passes
 * a scaled box to the preview and notifies the editor. m_updating silences handlers while the page
 * sets controls, and m_keepBox lets a text picture be redrawn without resizing its box.
 */
#include "FfEditorWatermarkPage.h"

#include "AdvancedEditRules.h"
#include "FfVideoEditorEx.h"
#include "QFFPreviewWrapper.h"
#include "WatermarkPicture.h"
#include "ui_FfVideoEditorEx.h"
#include "uxColorDialog.h"
#include "uxFontDialog.h"

FfEditorWatermarkPage::FfEditorWatermarkPage(FfVideoEditorEx* editor) : QObject(editor), m_editor(editor)
{
    Ui::FfVideoEditorEx* ui = editor->form();
    const auto spinChanged = qOverload<int>(&QSpinBox::valueChanged);
    // Set before the signal is connected, so a clamp caused by the new range is not taken for an
    // edit.
    ui->spinWatermarkTransparent->setRange(0, 99);
    connect(ui->chkWatermarkEnable, &QCheckBox::stateChanged, this,
            &FfEditorWatermarkPage::onChkWatermarkEnableStateChanged);
    connect(ui->radioWatermarkText, &QRadioButton::toggled, this,
            &FfEditorWatermarkPage::onRadioWatermarkTextToggled);
    connect(ui->radioWatermarkPic, &QRadioButton::toggled, this,
            &FfEditorWatermarkPage::onRadioWatermarkPicToggled);
    // textEdited fires for typing only, not for setText or clear, so its handler needs no
    // m_updating check.
    connect(ui->edtWatermarkText, &QLineEdit::textEdited, this,
            &FfEditorWatermarkPage::onEdtWatermarkTextEdited);
    connect(ui->btnWatermarkTextFont, &QToolButton::clicked, this,
            &FfEditorWatermarkPage::onBtnWatermarkTextFontClicked);
    connect(ui->btnWatermarkTextColor, &QToolButton::clicked, this,
            &FfEditorWatermarkPage::onBtnWatermarkTextColorClicked);
    connect(ui->btnWatermarkPicSel, &QToolButton::clicked, this,
            &FfEditorWatermarkPage::onBtnWatermarkPicSelClicked);
    connect(ui->spinWatermarkLeft, spinChanged, this, &FfEditorWatermarkPage::onSpinWatermarkLeftChanged);
    connect(ui->spinWatermarkTop, spinChanged, this, &FfEditorWatermarkPage::onSpinWatermarkTopChanged);
    connect(ui->spinWatermarkWidth, spinChanged, this, &FfEditorWatermarkPage::onSpinWatermarkWidthChanged);
    connect(ui->spinWatermarkHeight, spinChanged, this, &FfEditorWatermarkPage::onSpinWatermarkHeightChanged);
    connect(ui->spinWatermarkTransparent, spinChanged, this,
            &FfEditorWatermarkPage::onSpinWatermarkTransparentChanged);
    connect(ui->frmOutVideoViewer, &uxVideoOperationViewer::focusRectChanged, this,
            &FfEditorWatermarkPage::onOutVideoFocusRectChanged);
}

// Shows the record and the helper under the guard, so nothing is rendered, stored or reported.
void FfEditorWatermarkPage::load()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    const CIInput& input = m_editor->workingInput();
    const FfWatermarkHelper& helper = m_editor->watermark();
    const QSize frame = m_editor->watermarkFrame();
    m_updating = true;
    ui->chkWatermarkEnable->setChecked(helper.enabled);
    (helper.textMode ? ui->radioWatermarkText : ui->radioWatermarkPic)->setChecked(true);
    ui->edtWatermarkText->setText(helper.text);
    ui->edtWatermarkPic->setText(helper.pictureFile);
    // Ranges first, or the boxes would clamp the new numbers to the previous frame. Each runs over
    // the full frame by itself; changeBox checks that position and size fit together.
    ui->spinWatermarkLeft->setRange(0, frame.width());
    ui->spinWatermarkWidth->setRange(0, frame.width());
    ui->spinWatermarkTop->setRange(0, frame.height());
    ui->spinWatermarkHeight->setRange(0, frame.height());
    ui->spinWatermarkLeft->setValue(input.wmX);
    ui->spinWatermarkTop->setValue(input.wmY);
    ui->spinWatermarkWidth->setValue(input.wmW);
    ui->spinWatermarkHeight->setValue(input.wmH);
    ui->spinWatermarkTransparent->setValue(input.wmTrans);
    ui->frmOutVideoViewer->onFocusRectChanged(QRect(input.wmX, input.wmY, input.wmW, input.wmH));
    ui->frmOutVideoViewer->setShowFocusZone(helper.enabled);
    // Reads the check box and the radio buttons, so it has to follow their setting above.
    updateWatermarkUsability();
    m_updating = false;
}

// Derives the enabled state from the controls, not from the helper. Text fields need the watermark
// on and text mode chosen, picture fields the watermark on and picture mode chosen.
void FfEditorWatermarkPage::updateWatermarkUsability()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    const bool e = ui->chkWatermarkEnable->isChecked();
    // The captions grey with the fields they name.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->radioWatermarkText, ui->radioWatermarkPic, ui->spinWatermarkLeft, ui->spinWatermarkTop,
             ui->spinWatermarkWidth, ui->spinWatermarkHeight, ui->spinWatermarkTransparent, ui->label_2,
             ui->label_14, ui->label_15, ui->label_18, ui->label_19, ui->label_16})
        w->setEnabled(e);
    const bool text = e && ui->radioWatermarkText->isChecked();
    ui->edtWatermarkText->setEnabled(text);
    ui->btnWatermarkTextFont->setEnabled(text);
    ui->btnWatermarkTextColor->setEnabled(text);
    const bool picture = e && ui->radioWatermarkPic->isChecked();
    ui->edtWatermarkPic->setEnabled(picture);
    ui->btnWatermarkPicSel->setEnabled(picture);
    // Load and reset show the helper's font and colour through this call, so both values must be
    // in place before it.
    showTextChoices();
}

void FfEditorWatermarkPage::showTextChoices()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    const FfWatermarkHelper& helper = m_editor->watermark();
    WatermarkPicture::showTextChoices(ui->btnWatermarkTextFont, ui->btnWatermarkTextColor, helper.font,
                                      helper.color);
}

// Gives the box a new size in the record, the viewer and the spin boxes, leaving its position
// alone. It reports nothing: the caller follows with onWatermarkSettingChanged. The guard ends up
// lowered, so do not call it from a stretch that still needs it raised.
void FfEditorWatermarkPage::handBoxOn(int width, int height)
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CIInput& input = m_editor->workingInput();
    input.wmW = width;
    input.wmH = height;
    m_updating = true;
    ui->frmOutVideoViewer->onFocusWidthChanged(width);
    ui->frmOutVideoViewer->onFocusHeightChanged(height);
    ui->spinWatermarkWidth->setValue(width);
    ui->spinWatermarkHeight->setValue(height);
    m_updating = false;
}

// Common end of the edits. It returns while the guard is up, so code that raised the guard lowers
// it before calling.
void FfEditorWatermarkPage::onWatermarkSettingChanged()
{
    if (m_updating)
        return;
    CIInput& input = m_editor->workingInput();
    FfWatermarkHelper& helper = m_editor->watermark();
    // Starts from null, so a disabled watermark, or one for which chooseFileInUse finds nothing,
    // leaves no file in the record.
    input.wmFile = nullptr;
    if (helper.enabled && helper.chooseFileInUse())
        input.wmFile = helper.fileBytes.constData();
    if (QFFPreviewWrapper* preview = m_editor->preview()) {
        // The record keeps the box in watermark frame units; only the preview's copy is scaled, so
        // the stored numbers do not drift.
        const QRect box = AdvancedEditRules::scaleBox(QRect(input.wmX, input.wmY, input.wmW, input.wmH),
                                                      m_editor->previewScaleX(), m_editor->previewScaleY());
        AVWaterMark mark{input.wmFile, box.x(), box.y(), box.width(), box.height(), input.wmTrans};
        preview->SetWaterMark(&mark);
    } else {
        // Without a preview the viewer is asked to repaint instead.
        m_editor->form()->frmOutVideoViewer->update();
    }
    m_editor->notifySettingChanged();
}

void FfEditorWatermarkPage::onChkWatermarkEnableStateChanged(int state)
{
    if (m_updating)
        return;
    m_editor->watermark().enabled = state == Qt::Checked;
    m_editor->form()->frmOutVideoViewer->setShowFocusZone(m_editor->watermark().enabled);
    updateWatermarkUsability();
    onWatermarkSettingChanged();
}

// Switching modes toggles both radio buttons. Text checked and picture unchecked both give
// textMode true, so the two handlers agree in either order, and only the newly checked side
// prepares its mark.
void FfEditorWatermarkPage::onRadioWatermarkTextToggled(bool checked)
{
    if (m_updating)
        return;
    m_editor->watermark().textMode = checked;
    updateWatermarkUsability();
    // Runs after textMode is stored and before the final call, which takes up the file in use.
    if (checked)
        generateTextMarkFile();
    onWatermarkSettingChanged();
}

void FfEditorWatermarkPage::onRadioWatermarkPicToggled(bool checked)
{
    if (m_updating)
        return;
    m_editor->watermark().textMode = !checked;
    updateWatermarkUsability();
    if (checked)
        prepareImageMarkFile();
    onWatermarkSettingChanged();
}

// Renders again on each edit that changes the text, so picture and box follow the typing.
void FfEditorWatermarkPage::onEdtWatermarkTextEdited(const QString& text)
{
    FfWatermarkHelper& helper = m_editor->watermark();
    if (text == helper.text)
        return;
    helper.text = text;
    if (generateTextMarkFile())
        onWatermarkSettingChanged();
}

void FfEditorWatermarkPage::onBtnWatermarkTextFontClicked()
{
    FfWatermarkHelper& helper = m_editor->watermark();
    uxFontDialog dialog(m_editor);
    dialog.setCurrentFont(helper.font);
    // Cancelling or confirming the same font leaves before anything changes, which spares a render
    // and a resize of the box.
    if (dialog.exec() != QDialog::Accepted || dialog.currentFont() == helper.font)
        return;
    helper.font = dialog.currentFont();
    showTextChoices();
    generateTextMarkFile();
    onWatermarkSettingChanged();
}

void FfEditorWatermarkPage::onBtnWatermarkTextColorClicked()
{
    FfWatermarkHelper& helper = m_editor->watermark();
    uxColorDialog dialog(m_editor);
    dialog.setCurrentColor(helper.color);
    // rgba() compares the actual channels including alpha: a change of opacity alone counts, while
    // the same colour held in another colour model does not.
    if (dialog.exec() != QDialog::Accepted || dialog.currentColor().rgba() == helper.color.rgba())
        return;
    helper.color = dialog.currentColor();
    showTextChoices();
    // A new colour leaves the box as it is, so a size set by hand survives. The flag has to be
    // cleared again below, or later text and font edits would keep the old box too.
    m_keepBox = true;
    generateTextMarkFile();
    onWatermarkSettingChanged();
    m_keepBox = false;
}

void FfEditorWatermarkPage::onBtnWatermarkPicSelClicked()
{
    FfWatermarkHelper& helper = m_editor->watermark();
    // A picture whose path the engines cannot take is refused there, with a message.
    const QString path = WatermarkPicture::choose(m_editor, "FfVideoEditorEx", helper.pictureFile);
    // An empty path means no picture was chosen; picking the current one again changes nothing
    // either.
    if (path.isEmpty() || path == helper.pictureFile)
        return;
    helper.pictureFile = path;
    m_editor->form()->edtWatermarkPic->setText(path);
    // Measures the file named in the helper, so pictureFile must be set before it.
    prepareImageMarkFile();
    onWatermarkSettingChanged();
}

// Common body of the four box fields. The first switch finds the stored value, its spin box and
// whether the box stays inside the frame; the second passes the accepted value to the viewer. A
// new field needs a case in both, since stored and spin are dereferenced after the first.
void FfEditorWatermarkPage::changeBox(BoxField field, int value)
{
    if (m_updating)
        return;
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CIInput& input = m_editor->workingInput();
    const QSize frame = m_editor->watermarkFrame();
    int* stored = nullptr;
    QSpinBox* spin = nullptr;
    bool fits = true;
    switch (field) {
    case Left:
        stored = &input.wmX;
        spin = ui->spinWatermarkLeft;
        // Touching the border is allowed: in a frame 1280 wide with a box of 300, a left of 980
        // fits and 981 does not.
        fits = value + input.wmW <= frame.width();
        break;
    case Top:
        stored = &input.wmY;
        spin = ui->spinWatermarkTop;
        fits = value + input.wmH <= frame.height();
        break;
    case Width:
        stored = &input.wmW;
        spin = ui->spinWatermarkWidth;
        fits = input.wmX + value <= frame.width();
        break;
    case Height:
        stored = &input.wmH;
        spin = ui->spinWatermarkHeight;
        fits = input.wmY + value <= frame.height();
        break;
    }
    // Tested before the fit, so the signal caused by restoring the old number below ends here.
    if (value == *stored)
        return;
    // A value that does not fit is refused and the old one shown again; it is not cut to the
    // nearest fit as on the crop page.
    if (!fits) {
        spin->setValue(*stored);
        return;
    }
    *stored = value;
    // Raised around the viewer call so that a focusRectChanged it sends back is ignored; the
    // record already holds the value.
    m_updating = true;
    uxVideoOperationViewer* viewer = ui->frmOutVideoViewer;
    switch (field) {
    case Left:
        viewer->onFocusLeftChanged(value);
        break;
    case Top:
        viewer->onFocusTopChanged(value);
        break;
    case Width:
        viewer->onFocusWidthChanged(value);
        break;
    case Height:
        viewer->onFocusHeightChanged(value);
        break;
    }
    m_updating = false;
    onWatermarkSettingChanged();
}

void FfEditorWatermarkPage::onSpinWatermarkLeftChanged(int nVal)
{
    changeBox(Left, nVal);
}

void FfEditorWatermarkPage::onSpinWatermarkTopChanged(int nVal)
{
    changeBox(Top, nVal);
}

void FfEditorWatermarkPage::onSpinWatermarkWidthChanged(int nVal)
{
    changeBox(Width, nVal);
}

void FfEditorWatermarkPage::onSpinWatermarkHeightChanged(int nVal)
{
    changeBox(Height, nVal);
}

void FfEditorWatermarkPage::onSpinWatermarkTransparentChanged(int nVal)
{
    if (m_updating)
        return;
    m_editor->workingInput().wmTrans = nVal;
    onWatermarkSettingChanged();
}

// Takes the zone signalled by the viewer. The record is filled first and the spin boxes follow
// silently, so changeBox does not judge the four numbers one by one against a half updated box.
void FfEditorWatermarkPage::onOutVideoFocusRectChanged(const QRect& rcWater)
{
    if (m_updating)
        return;
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CIInput& input = m_editor->workingInput();
    input.wmX = rcWater.left();
    input.wmY = rcWater.top();
    // Both borders belong to the zone: left 10 and right 109 are 100 units, not 99.
    input.wmW = rcWater.right() - rcWater.left() + 1;
    input.wmH = rcWater.bottom() - rcWater.top() + 1;
    m_updating = true;
    ui->spinWatermarkLeft->setValue(input.wmX);
    ui->spinWatermarkTop->setValue(input.wmY);
    ui->spinWatermarkWidth->setValue(input.wmW);
    ui->spinWatermarkHeight->setValue(input.wmH);
    m_updating = false;
    onWatermarkSettingChanged();
}

// Clears the box, the source settings and the controls, turns the watermark off and goes back to
// text mode with a transparency of 50.
void FfEditorWatermarkPage::onWatermarkSettingReset()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CIInput& input = m_editor->workingInput();
    FfWatermarkHelper& helper = m_editor->watermark();
    m_updating = true;
    input.wmX = input.wmY = input.wmW = input.wmH = 0;
    input.wmTrans = 50;
    input.wmFile = nullptr;
    helper.enabled = false;
    helper.textMode = true;
    helper.text.clear();
    // Taken from a fresh helper, so the default font is defined in one place.
    helper.font = FfWatermarkHelper().font;
    helper.color = QColor(255, 255, 255, 255);
    helper.pictureFile.clear();
    ui->chkWatermarkEnable->setChecked(false);
    ui->radioWatermarkText->setChecked(true);
    ui->edtWatermarkText->clear();
    ui->edtWatermarkPic->clear();
    for (QSpinBox* spin :
         {ui->spinWatermarkLeft, ui->spinWatermarkTop, ui->spinWatermarkWidth, ui->spinWatermarkHeight})
        spin->setValue(0);
    ui->spinWatermarkTransparent->setValue(50);
    // An empty zone: with inclusive corners, a right of -1 gives a width of -1 - 0 + 1 = 0,
    // matching the zeros in the record.
    ui->frmOutVideoViewer->onFocusRectChanged(QRect(QPoint(0, 0), QPoint(-1, -1)));
    ui->frmOutVideoViewer->setShowFocusZone(false);
    updateWatermarkUsability();
    m_updating = false;
    // With enabled already false this leaves wmFile null and reports the reset once.
    onWatermarkSettingChanged();
}

// Renders the text into the page's own picture, hands it to the helper on success, then fits the
// box to it. The caller still has to call onWatermarkSettingChanged for the new bytes to reach the
// record and the preview.
bool FfEditorWatermarkPage::generateTextMarkFile()
{
    FfWatermarkHelper& helper = m_editor->watermark();
    QSize picture;
    // The picture goes to the panel's own file; the entry's is replaced only
    // when the edit is written back.
    if (m_picture.renderText(helper.text, helper.font, helper.color, &picture))
        m_picture.publishTo(helper);
    // Set during a colour change only: the new picture is already published, and the sizing below
    // is skipped.
    if (m_keepBox)
        return true;
    const CIInput& input = m_editor->workingInput();
    // The size depends on the picture, the output settings, the frame and the present top left
    // corner, which itself stays put.
    const QSize box = WatermarkPicture::textBox(picture, m_editor->output(), m_editor->watermarkFrame(),
                                                QPoint(input.wmX, input.wmY));
    handBoxOn(box.width(), box.height());
    return true;
}

// Only works out the box from the picture's size, the frame and the current position; the image
// file is not copied or converted here.
bool FfEditorWatermarkPage::prepareImageMarkFile()
{
    const CIInput& input = m_editor->workingInput();
    const QSize box =
        WatermarkPicture::pictureBox(WatermarkPicture::pictureSize(m_editor->watermark().pictureFile),
                                     m_editor->watermarkFrame(), QPoint(input.wmX, input.wmY));
    handBoxOn(box.width(), box.height());
    return true;
}
