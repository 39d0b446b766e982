/*
 * Holds the previewed colour and the state of a press that may become a drag.
 */
#pragma once

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QRgb>

// The colour dialog's preview: shows a colour, drags it out and takes
// dropped colours.
class uxColorShowLabel : public QFrame
{
    Q_OBJECT
public:
    explicit uxColorShowLabel(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Stores the colour without repainting; the caller must ask for a repaint, as
    // uxColorShower::showCurrentColor() does.
    void setColor(const QColor& color) { m_color = color; }

signals:
    void colorDropped(QRgb rgb);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QColor m_color;
    // True from a press until the button is released or a drag starts.
    bool m_mousePressed = false;
    QPoint m_pressPos;
};
