#pragma once

#include <QObject>
#include <QRect>

class FfVideoEditorEx;
class QSpinBox;

// The advanced editor's crop page: the crop rectangle in source pixels, in
// four spin boxes and as the source viewer's zone, an optional aspect lock
// and the zoom mode.
class FfEditorCropPage : public QObject
{
    Q_OBJECT

public:
    explicit FfEditorCropPage(FfVideoEditorEx* editor);

    void retranslate();
    // Shows the working record's rectangle and the crop options.
    void load();

public slots:
    void onSpinCropLeftChanged(int nVal);
    void onSpinCropTopChanged(int nVal);
    void onSpinCropWidthChanged(int nVal);
    void onSpinCropHeightChanged(int nVal);
    void onZoomModeCurrendIndexChanged(int nIndex);
    void onKeepAspectRatioStateChanged(int nState);
    void onAspectRatioModeCurrentIndexChanged(int nIndex);
    void onProcKeepAspectRatio(bool bInit);
    void onOrgVideoFocusRectChanged(const QRect& rcCrop);
    void onCropSettingChanged();
    void onCropSettingReset();

private:
    // A margin or a size typed into a spin box; the rule is the same for the
    // horizontal and the vertical pair.
    void moveEdge(int value, bool horizontal);
    void resize(int value, bool horizontal);
    void setSpin(QSpinBox* spin, int value);
    int sourceWidth() const;
    int sourceHeight() const;

    FfVideoEditorEx* m_editor;
    bool m_updating = false;
};
