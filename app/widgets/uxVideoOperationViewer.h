#pragma once

#include "uxVideoViewer.h"

class uxOperationScreen;

// A video viewer on which the user edits a rectangle over the video, the
// focus zone, held in source pixels. For 3D input each half of the frame has
// its own copy of the zone, kept the same.
class uxVideoOperationViewer : public uxVideoViewer
{
    Q_OBJECT

public:
    explicit uxVideoOperationViewer(QWidget* parent = nullptr);

    void reset();
    void setShowFocusZone(bool show);
    bool showFocusZone() const;
    void setMaskUnfocusZone(bool mask);
    bool maskUnfocusZone() const;
    void setFocusZoneKeepAspectRatioByLogic(bool keep, int w, int h, bool keepCurrent);
    void setFocusZoneKeepAspectRatioByView(bool keep, int w, int h, bool keepCurrent);
    QRect focusRect() const;
    void setLogicVideo(const QSize& size, int aspectW, int aspectH, const QRect& zone, const QSize& minimum);
    void setInputVideo(const QSize& size, bool is3D, bool topBottom, bool half) override;
    void update3DInput(bool is3D, bool topBottom, bool half) override;

    double pixelFactor() const { return m_pixelFactor; }
    uxOperationScreen* firstScreen() const { return m_first; }
    uxOperationScreen* secondScreen() const { return m_second; }

    // Source pixels' displayed over stored shape, 1.0 without a display aspect.
    static double calcPixelFactor(const QSize& size, int aspectW, int aspectH);

public slots:
    void onFocusLeftChanged(int nValue);
    void onFocusTopChanged(int nValue);
    void onFocusWidthChanged(int nValue);
    void onFocusHeightChanged(int nValue);
    void onFocusRectChanged(QRect rcFocus);
    void onVideoRectChanged(QRect rcVideo);
    void onScreenFocusRectChanged(QRect rcFocus);

signals:
    void focusRectChanged(QRect rcFocus);

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    void layoutScreens();
    void applyInputToScreens();
    uxOperationScreen* screenAt(const QPoint& pt) const;

    double m_pixelFactor = 1.0;
    uxOperationScreen* m_first;
    uxOperationScreen* m_second;
};
