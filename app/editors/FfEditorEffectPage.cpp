/*
 * Ties each picture setting and the output volume to a slider and a spin box, and writes them to
 * the working record's effect block. A move of either control goes through follow, which copies
 * the value to its partner and then calls the effect or the audio update; that update reads the
 * controls, stores the result, sends the block to the preview and notifies the editor. Two
 * separate flags, one for the picture settings and one for the volume, silence the handlers while
 * the page itself sets controls.
 */
#include "FfEditorEffectPage.h"

#include "AdvancedEditRules.h"
#include "FfVideoEditorEx.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfVideoEditorEx.h"

FfEditorEffectPage::FfEditorEffectPage(FfVideoEditorEx* editor) : QObject(editor), m_editor(editor)
{
    Ui::FfVideoEditorEx* ui = editor->form();
    // Picks the int overload once for the spin box connections below.
    const auto spinChanged = qOverload<int>(&QSpinBox::valueChanged);
    connect(ui->sliderBrightness, &QSlider::valueChanged, this,
            &FfEditorEffectPage::onSliderBrightnessChanged);
    connect(ui->sliderContrast, &QSlider::valueChanged, this, &FfEditorEffectPage::onSliderContrastChanged);
    connect(ui->sliderSaturation, &QSlider::valueChanged, this,
            &FfEditorEffectPage::onSliderSaturationChanged);
    connect(ui->sliderHue, &QSlider::valueChanged, this, &FfEditorEffectPage::onSliderHueChanged);
    connect(ui->spinBrightness, spinChanged, this, &FfEditorEffectPage::onSpinBrightnessChanged);
    connect(ui->spinContrast, spinChanged, this, &FfEditorEffectPage::onSpinContrastChanged);
    connect(ui->spinSaturation, spinChanged, this, &FfEditorEffectPage::onSpinSaturationChanged);
    connect(ui->spinHue, spinChanged, this, &FfEditorEffectPage::onSpinHueChanged);
    // Has no partner control, so it skips follow and goes straight to the update; Qt lets the slot
    // drop the state argument.
    connect(ui->chkDeinterlacing, &QCheckBox::stateChanged, this,
            &FfEditorEffectPage::onEffectSettingChanged);
    connect(ui->outputVolume, &QSlider::valueChanged, this, &FfEditorEffectPage::onSliderOutputVolumeChanged);
    connect(ui->spinOutputVolume, spinChanged, this, &FfEditorEffectPage::onSpinOutputVolumeChanged);
}

// Both halves of a pair are set by hand, because with the flag up follow returns before copying
// anything.
void FfEditorEffectPage::load()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    const CIEffect& e = m_editor->workingInput().effect;
    m_effectUpdating = true;
    ui->sliderBrightness->setValue(int(e.brightness));
    ui->sliderContrast->setValue(int(e.contrast));
    ui->sliderSaturation->setValue(int(e.saturation));
    ui->sliderHue->setValue(int(e.hue));
    ui->spinBrightness->setValue(int(e.brightness));
    ui->spinContrast->setValue(int(e.contrast));
    ui->spinSaturation->setValue(int(e.saturation));
    ui->spinHue->setValue(int(e.hue));
    ui->chkDeinterlacing->setChecked(e.deinterlace != 0);
    // The picture flag is lowered before the volume's is raised: each one covers just its own
    // group of controls.
    m_effectUpdating = false;
    m_audioUpdating = true;
    // The record keeps the volume in its own scale; the controls work in percent, and
    // onAudioSettingChanged converts back with volumeToRecord.
    const int percent = AdvancedEditRules::volumeToPercent(e.volume);
    ui->outputVolume->setValue(percent);
    ui->spinOutputVolume->setValue(percent);
    m_audioUpdating = false;
}

// Does nothing without a preview. The block is a local taken from previewEffect, not the record's
// own, and it goes out whole even if one value changed.
void FfEditorEffectPage::sendPreviewEffect()
{
    if (QFFPreviewWrapper* preview = m_editor->preview()) {
        CIEffect effect = m_editor->previewEffect();
        preview->SetEffect(&effect);
    }
}

// Shared body of the paired handlers. The flag comes in by reference, so the same code guards
// either group, and the member pointer names the update to run afterwards.
void FfEditorEffectPage::follow(bool& updating, QSlider* slider, QSpinBox* spin, int value, bool fromSlider,
                                void (FfEditorEffectPage::*update)())
{
    // The partner's valueChanged arrives here while the first call is still running and stops,
    // which ends the slider and spin box echo.
    if (updating)
        return;
    updating = true;
    if (fromSlider)
        spin->setValue(value);
    else
        slider->setValue(value);
    // Must be lowered before the update is called, as that returns at once while its flag is up
    // and the change would be lost.
    updating = false;
    (this->*update)();
}

// For all the pairs the handlers differ only in the controls they name and in the direction: true
// copies slider to spin box, false the reverse.
void FfEditorEffectPage::onSliderHueChanged(int value)
{
    follow(m_effectUpdating, m_editor->form()->sliderHue, m_editor->form()->spinHue, value, true,
           &FfEditorEffectPage::onEffectSettingChanged);
}

void FfEditorEffectPage::onSpinHueChanged(int value)
{
    follow(m_effectUpdating, m_editor->form()->sliderHue, m_editor->form()->spinHue, value, false,
           &FfEditorEffectPage::onEffectSettingChanged);
}

void FfEditorEffectPage::onSliderContrastChanged(int value)
{
    follow(m_effectUpdating, m_editor->form()->sliderContrast, m_editor->form()->spinContrast, value, true,
           &FfEditorEffectPage::onEffectSettingChanged);
}

void FfEditorEffectPage::onSpinContrastChanged(int value)
{
    follow(m_effectUpdating, m_editor->form()->sliderContrast, m_editor->form()->spinContrast, value, false,
           &FfEditorEffectPage::onEffectSettingChanged);
}

void FfEditorEffectPage::onSliderBrightnessChanged(int value)
{
    follow(m_effectUpdating, m_editor->form()->sliderBrightness, m_editor->form()->spinBrightness, value,
           true, &FfEditorEffectPage::onEffectSettingChanged);
}

void FfEditorEffectPage::onSpinBrightnessChanged(int value)
{
    follow(m_effectUpdating, m_editor->form()->sliderBrightness, m_editor->form()->spinBrightness, value,
           false, &FfEditorEffectPage::onEffectSettingChanged);
}

void FfEditorEffectPage::onSliderSaturationChanged(int value)
{
    follow(m_effectUpdating, m_editor->form()->sliderSaturation, m_editor->form()->spinSaturation, value,
           true, &FfEditorEffectPage::onEffectSettingChanged);
}

void FfEditorEffectPage::onSpinSaturationChanged(int value)
{
    follow(m_effectUpdating, m_editor->form()->sliderSaturation, m_editor->form()->spinSaturation, value,
           false, &FfEditorEffectPage::onEffectSettingChanged);
}

// Uses the audio flag and the audio update, so a volume change does not rewrite the picture
// settings in the record.
void FfEditorEffectPage::onSpinOutputVolumeChanged(int value)
{
    follow(m_audioUpdating, m_editor->form()->outputVolume, m_editor->form()->spinOutputVolume, value, false,
           &FfEditorEffectPage::onAudioSettingChanged);
}

void FfEditorEffectPage::onSliderOutputVolumeChanged(int value)
{
    follow(m_audioUpdating, m_editor->form()->outputVolume, m_editor->form()->spinOutputVolume, value, true,
           &FfEditorEffectPage::onAudioSettingChanged);
}

// Gathers the whole group on any change. Reading the sliders alone is enough, since follow has
// already brought the moved pair into line.
void FfEditorEffectPage::onEffectSettingChanged()
{
    if (m_effectUpdating)
        return;
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CIEffect& e = m_editor->workingInput().effect;
    e.brightness = ui->sliderBrightness->value();
    e.contrast = ui->sliderContrast->value();
    e.saturation = ui->sliderSaturation->value();
    e.hue = ui->sliderHue->value();
    e.deinterlace = ui->chkDeinterlacing->isChecked() ? 1 : 0;
    sendPreviewEffect();
    m_editor->notifySettingChanged();
}

// With the flag up the controls change silently, and a single update at the end stores and reports
// them together.
void FfEditorEffectPage::onEffectSettingReset()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    m_effectUpdating = true;
    for (QSlider* slider : {ui->sliderBrightness, ui->sliderContrast, ui->sliderSaturation, ui->sliderHue})
        slider->setValue(0);
    for (QSpinBox* spin : {ui->spinBrightness, ui->spinContrast, ui->spinSaturation, ui->spinHue})
        spin->setValue(0);
    // The default depends on the source: on for interlaced material, off otherwise.
    ui->chkDeinterlacing->setChecked(m_editor->workingInput().mediaInfo.interlaced != 0);
    m_effectUpdating = false;
    onEffectSettingChanged();
}

// Stores only the volume, converted from the slider's percent, but the preview still receives the
// complete block.
void FfEditorEffectPage::onAudioSettingChanged()
{
    if (m_audioUpdating)
        return;
    m_editor->workingInput().effect.volume =
        AdvancedEditRules::volumeToRecord(m_editor->form()->outputVolume->value());
    sendPreviewEffect();
    m_editor->notifySettingChanged();
}

void FfEditorEffectPage::onAudioSettingReset()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    m_audioUpdating = true;
    // Sets both controls to 100 percent directly, as follow is blocked here; the call at the end
    // converts that for the record.
    ui->outputVolume->setValue(100);
    ui->spinOutputVolume->setValue(100);
    m_audioUpdating = false;
    onAudioSettingChanged();
}
