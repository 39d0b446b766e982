#pragma once

#include <QFrame>
#include <QPixmap>

// The colour dialog's field of hue (across) and saturation (down) at one value.
class uxColorPicker : public QFrame
{
    Q_OBJECT
public:
    explicit uxColorPicker(QWidget* parent = nullptr);

    // The field size of pickers made from now on, shared by the whole process.
    static QSize fieldSize();
    static void setFieldSize(const QSize& size);

    int hue() const { return m_hue; }
    int saturation() const { return m_saturation; }
    QSize sizeHint() const override;

public slots:
    void setCol(int h, int s);

signals:
    void newCol(int h, int s);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint colourPoint() const;
    void pickAt(const QPoint& pos);

    int m_hue = 0;
    int m_saturation = 0;
    QPixmap m_picture;
};
