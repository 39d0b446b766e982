#pragma once

#include "AdvancedEditRules.h"

#include <QObject>

class FfVideoEditorEx;
class QButtonGroup;

// The advanced editor's 3D page: none, split screen or an anaglyph scheme,
// with depth and eye switch, written at once into the panel's working record.
class FfEditor3DPage : public QObject
{
    Q_OBJECT

public:
    explicit FfEditor3DPage(FfVideoEditorEx* editor);

    void retranslate();
    void set3DOutputType(int type, int depth, bool switchLR);
    int get3DOutputType(int& depth, bool& switchLR) const;
    void update3DControlsState();

    // The viewers' layout for a 3D type: two pictures for the split screens.
    static void getInput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& halfSize);
    static void getOutput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& halfSize);

public slots:
    void on3DEnableStateChanged(int state);
    void on3DOutputTypeChanged();
    void onSlider3DDepthChanged(int value);
    void onSpin3DDepthChanged(int value);
    void on3DSettingChanged();
    void on3DSettingReset();

private:
    AdvancedEditRules::Controls3D shown() const;
    void show(const AdvancedEditRules::Controls3D& controls);

    FfVideoEditorEx* m_editor;
    QButtonGroup* m_modes;
    QButtonGroup* m_layouts;
    bool m_updating = false;
};
