#pragma once

#include "SeekBarGeometry.h"

#include <QPixmap>
#include <QRect>
#include <QSlider>
#include <QString>

class QStyleOptionSlider;

// The playback seek bar: a click on the groove jumps to the clicked value
// (within the usable range unless outer clicks are allowed), and a skinnable
// picture marks the usable (trimmed) part of the groove.
class uxPlaySeekingBar : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QString trimRangeImage READ trimRangeImage WRITE setTrimRangeImage)
    Q_PROPERTY(QString trimRangeMargin READ trimRangeMargin WRITE setTrimRangeMargin)
    Q_PROPERTY(QString grooveOutterSpace READ grooveOutterSpace WRITE setGrooveOutterSpace)

public:
    explicit uxPlaySeekingBar(QWidget* parent = nullptr);

    void setUsableRange(int minPos, int maxPos);
    void setMinUsablePos(int pos);
    void setMaxUsablePos(int pos);
    int minUsablePos() const { return m_minUsablePos; }
    int maxUsablePos() const { return m_maxUsablePos; }

    void setOutterTrimRangeClickable(bool clickable) { m_outterClickable = clickable; }
    bool isOutterTrimRangeClickable() const { return m_outterClickable; }

    // Shows the range picture alone: no handle, and presses are ignored.
    void setTrimRangeShowOnly(bool showOnly) { m_trimRangeShowOnly = showOnly; }
    bool isTrimRangeShowOnly() const { return m_trimRangeShowOnly; }

    int grooveMinOutter() const { return m_grooveMinOutter; }
    int grooveMaxOutter() const { return m_grooveMaxOutter; }

    // Along the bar's axis, in the bar's coordinates.
    int rangeValueToPixelPos(int value) const;
    int pixelPosToRangeValue(int pixel) const;
    int calcGlobalPosByValue(int value);
    int calcValueByGlobalPos(const QPoint& globalPos);

    QSize handleSize() const;
    bool scaleTrimRangeImage(QPixmap& target, const QSize& size);

    void setTrimRangeImage(const QString& path);
    QString trimRangeImage() const { return m_trimRangeImagePath; }
    void setTrimRangeMargin(const QString& text);
    QString trimRangeMargin() const;
    void setGrooveOutterSpace(const QString& text);
    QString grooveOutterSpace() const;

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

private:
    QStyleOptionSlider styleOption() const;
    QRect grooveRect() const;
    SeekBarGeometry::Groove groove() const;

    int m_minUsablePos = 0;
    int m_maxUsablePos = 0;
    bool m_outterClickable = false;
    QString m_trimRangeImagePath;
    QPixmap m_trimRangePixmap;
    QRect m_trimRangeMargin; // left, top, right, bottom held as the edges
    int m_grooveMinOutter = 0;
    int m_grooveMaxOutter = 0;
    bool m_trimRangeShowOnly = false;
};
