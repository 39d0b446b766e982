#pragma once

#include <QObject>

class FfVideoEditorEx;
class QSlider;
class QSpinBox;

// The advanced editor's effect and audio pages: brightness, contrast,
// saturation, hue and deinterlacing, and the output volume, each value on a
// slider and a spin box that follow each other.
class FfEditorEffectPage : public QObject
{
    Q_OBJECT

public:
    explicit FfEditorEffectPage(FfVideoEditorEx* editor);

    // Shows the working record's effect block; sends nothing to the preview.
    void load();
    // Hands the whole effect block, at the preview volume, to the preview.
    void sendPreviewEffect();

public slots:
    void onSliderHueChanged(int value);
    void onSpinHueChanged(int value);
    void onSliderContrastChanged(int value);
    void onSpinContrastChanged(int value);
    void onSliderBrightnessChanged(int value);
    void onSpinBrightnessChanged(int value);
    void onSliderSaturationChanged(int value);
    void onSpinSaturationChanged(int value);
    void onEffectSettingChanged();
    void onEffectSettingReset();
    void onSpinOutputVolumeChanged(int value);
    void onSliderOutputVolumeChanged(int value);
    void onAudioSettingChanged();
    void onAudioSettingReset();

private:
    void follow(bool& updating, QSlider* slider, QSpinBox* spin, int value, bool fromSlider,
                void (FfEditorEffectPage::*update)());

    FfVideoEditorEx* m_editor;
    bool m_effectUpdating = false;
    bool m_audioUpdating = false;
};
