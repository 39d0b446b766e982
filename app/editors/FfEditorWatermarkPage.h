#pragma once

#include "WatermarkPicture.h"

#include <QObject>
#include <QRect>
#include <QString>

class FfVideoEditorEx;
class QSpinBox;

// The advanced editor's watermark page: a text or a picture laid over the
// output, its box in the output frame in spin boxes and as the output
// viewer's zone, and its transparency.
class FfEditorWatermarkPage : public QObject
{
    Q_OBJECT

public:
    explicit FfEditorWatermarkPage(FfVideoEditorEx* editor);

    // Shows the working record's box and the panel's watermark settings.
    void load();
    void updateWatermarkUsability();

    // Renders the text into the panel's picture file and, unless the box is
    // kept, fits the box to it; fits the box to the chosen picture.
    bool generateTextMarkFile();
    bool prepareImageMarkFile();

public slots:
    void onOutVideoFocusRectChanged(const QRect& rcWater);
    void onChkWatermarkEnableStateChanged(int state);
    void onRadioWatermarkTextToggled(bool checked);
    void onRadioWatermarkPicToggled(bool checked);
    void onEdtWatermarkTextEdited(const QString& text);
    void onBtnWatermarkTextFontClicked();
    void onBtnWatermarkTextColorClicked();
    void onBtnWatermarkPicSelClicked();
    void onSpinWatermarkLeftChanged(int nVal);
    void onSpinWatermarkTopChanged(int nVal);
    void onSpinWatermarkWidthChanged(int nVal);
    void onSpinWatermarkHeightChanged(int nVal);
    void onSpinWatermarkTransparentChanged(int nVal);
    void onWatermarkSettingChanged();
    void onWatermarkSettingReset();

private:
    // A typed value of the box; refused (the spin box goes back) when the
    // box would leave the frame.
    enum BoxField
    {
        Left,
        Top,
        Width,
        Height
    };
    void changeBox(BoxField field, int value);
    void showTextChoices();
    void handBoxOn(int width, int height);

    FfVideoEditorEx* m_editor;
    bool m_updating = false;
    bool m_keepBox = false;
    WatermarkPicture m_picture;
};
