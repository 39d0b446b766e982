/*
 * Holds one hue, saturation and value, and offers the value for picking with the mouse.
 */
#pragma once

#include <QPixmap>
#include <QWidget>

// The colour dialog's value strip beside the hue and saturation field.
class uxColorLuminancePicker : public QWidget
{
    Q_OBJECT
public:
    explicit uxColorLuminancePicker(QWidget* parent = nullptr);

    int value() const { return m_value; }
    int hue() const { return m_hue; }
    int saturation() const { return m_saturation; }

public slots:
    // Emits nothing, unlike the overload below, which keeps the value and emits newHsv.
    void setCol(int h, int s, int v);
    void setCol(int h, int s);

signals:
    void newHsv(int h, int s, int v);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setVal(int v);

    int m_value = 100;
    int m_hue = 100;
    int m_saturation = 100;
    // Cached gradient; a null pixmap means that paintEvent() must build it again.
    QPixmap m_picture;
};
