/*
 * Holds a single colour in three forms: hue, saturation and value, a packed RGB value, and a
 * QColor. The slots and setHsv() change the first two together and bring the QColor up to date
 * last.
 */
#pragma once

#include <QColor>
#include <QRgb>
#include <QWidget>

class QColSpinBox;
class QLabel;
class uxColorDialog;
class uxColorShowLabel;

// The colour dialog's value panel: the preview and the number boxes for hue,
// saturation, value, red, green and blue (and a hidden alpha box). Every
// colour it reports is opaque.
class uxColorShower : public QWidget
{
    Q_OBJECT
public:
    explicit uxColorShower(uxColorDialog* parent);

    QRgb currentColor() const { return m_rgb; }
    QColor currentQColor() const { return m_color; }
    QColSpinBox* alphaBox() const { return m_alphaBox; }

    // Does nothing if a component is out of range, and does not emit newCol.
    void setHsv(int h, int s, int v);
    void showAlpha(bool show);
    void retranslateStrings();

public slots:
    void setRgb(QRgb rgb);
    void rgbEd();
    void hsvEd();

signals:
    void newCol(QRgb rgb);
    void currentColorChanged(const QColor& color);

private:
    // Creates a box with its label, stores the label through the pointer and returns the box.
    QColSpinBox* addBox(const char* name, int row, int column, QLabel** label, int maximum = 255);
    void setBoxes();
    void showCurrentColor();
    void updateQColor();

    // Can be -1, QColor's mark for a grey without a hue.
    int m_hue = 0;
    int m_saturation = 0;
    int m_value = 0;
    QRgb m_rgb = 0xFFFFFFFF;
    // Last colour compared by updateQColor(); it starts white like m_rgb, so setting white first
    // emits no currentColorChanged.
    QColor m_color = Qt::white;
    uxColorShowLabel* m_pLabel = nullptr;
    QColSpinBox* m_hueBox = nullptr;
    QColSpinBox* m_satBox = nullptr;
    QColSpinBox* m_valBox = nullptr;
    QColSpinBox* m_redBox = nullptr;
    QColSpinBox* m_greenBox = nullptr;
    QColSpinBox* m_blueBox = nullptr;
    QColSpinBox* m_alphaBox = nullptr;
    QLabel* m_hueLabel = nullptr;
    QLabel* m_satLabel = nullptr;
    QLabel* m_valLabel = nullptr;
    QLabel* m_redLabel = nullptr;
    QLabel* m_greenLabel = nullptr;
    QLabel* m_blueLabel = nullptr;
    QLabel* m_alphaLabel = nullptr;
};
