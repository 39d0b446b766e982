/*
 * Keeps one colour in step across a preview, hue, saturation and value boxes, and red, green and
 * blue boxes. An edit in one group runs rgbEd() or hsvEd(), which recomputes the other group,
 * refreshes the preview and emits newCol. Colours set from outside come in through setRgb() or
 * setHsv(), which fill the boxes without emitting newCol. All four paths end in updateQColor(),
 * which emits currentColorChanged if the colour really differs.
 */
#include "uxColorShower.h"

#include "QColSpinBox.h"
#include "uxColorDialog.h"
#include "uxColorShowLabel.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int kPreviewMinWidth = 60;
} // namespace

uxColorShower::uxColorShower(uxColorDialog* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(grid->spacing(), grid->spacing(), grid->spacing(), grid->spacing());
    m_pLabel = new uxColorShowLabel(this);
    m_pLabel->setMinimumWidth(kPreviewMinWidth);
    grid->addWidget(m_pLabel, 0, 0, -1, 1);
    // Slots run in the order of connection, so newCol goes out before setRgb() has updated the
    // boxes. The forwarding is needed because setRgb() does not emit newCol itself.
    connect(m_pLabel, &uxColorShowLabel::colorDropped, this, &uxColorShower::newCol);
    connect(m_pLabel, &uxColorShowLabel::colorDropped, this, &uxColorShower::setRgb);

    m_hueBox = addBox("spinHue", 0, 1, &m_hueLabel, 359);
    m_satBox = addBox("spinSat", 1, 1, &m_satLabel);
    m_valBox = addBox("spinVal", 2, 1, &m_valLabel);
    m_redBox = addBox("spinRed", 0, 3, &m_redLabel);
    m_greenBox = addBox("spinGreen", 1, 3, &m_greenLabel);
    m_blueBox = addBox("spinBlue", 2, 3, &m_blueLabel);

    // Built by hand, since its label spans three grid columns and addBox() gives a label just one.
    m_alphaBox = new QColSpinBox(this);
    m_alphaBox->setObjectName(QStringLiteral("spinAlpha"));
    m_alphaLabel = new QLabel(this);
    m_alphaLabel->setBuddy(m_alphaBox);
    m_alphaLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_alphaLabel, 3, 1, 1, 3);
    grid->addWidget(m_alphaBox, 3, 4);
    m_alphaBox->hide();
    m_alphaLabel->hide();

    // QOverload picks the int version, because in Qt 5 valueChanged also has a QString version.
    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    for (QColSpinBox* box : {m_hueBox, m_satBox, m_valBox})
        connect(box, valueChanged, this, &uxColorShower::hsvEd);
    for (QColSpinBox* box : {m_redBox, m_greenBox, m_blueBox, m_alphaBox})
        connect(box, valueChanged, this, &uxColorShower::rgbEd);

    retranslateStrings();
}

// The grid must already be installed on this widget, as it is fetched through layout() and cast
// unchecked. The label goes in the given column and the box in the next, so column 3 puts red's
// label in 3 and its box in 4.
QColSpinBox* uxColorShower::addBox(const char* name, int row, int column, QLabel** label, int maximum)
{
    auto* box = new QColSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    *label = new QLabel(this);
    (*label)->setBuddy(box);
    (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(*label, row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

void uxColorShower::setBoxes()
{
    m_hueBox->setValue(m_hue);
    m_satBox->setValue(m_saturation);
    m_valBox->setValue(m_value);
    m_redBox->setValue(qRed(m_rgb));
    m_greenBox->setValue(qGreen(m_rgb));
    m_blueBox->setValue(qBlue(m_rgb));
}

void uxColorShower::rgbEd()
{
    m_rgb = qRgb(m_redBox->value(), m_greenBox->value(), m_blueBox->value());
    // Greys have no hue, and getHsv reports -1 for it: RGB 128, 128, 128 gives hue -1, saturation
    // 0 and value 128.
    QColor(m_rgb).getHsv(&m_hue, &m_saturation, &m_value);
    m_hueBox->setValue(m_hue);
    m_satBox->setValue(m_saturation);
    m_valBox->setValue(m_value);
    showCurrentColor();
    // Receivers of newCol run before updateQColor(), so during the signal currentColor() is
    // already new while currentQColor() still holds the old colour.
    emit newCol(m_rgb);
    updateQColor();
}

// Rewrites the RGB boxes alone, so the typed hue, saturation and value are not replaced by rounded
// ones. Hue 0, saturation 255 and value 200 give RGB 200, 0, 0.
void uxColorShower::hsvEd()
{
    m_hue = m_hueBox->value();
    m_saturation = m_satBox->value();
    m_value = m_valBox->value();
    m_rgb = QColor::fromHsv(m_hue, m_saturation, m_value).rgb();
    m_redBox->setValue(qRed(m_rgb));
    m_greenBox->setValue(qGreen(m_rgb));
    m_blueBox->setValue(qBlue(m_rgb));
    showCurrentColor();
    emit newCol(m_rgb);
    updateQColor();
}

void uxColorShower::setRgb(QRgb rgb)
{
    // Forces the alpha byte to 255, whatever the caller passed.
    m_rgb = rgb | 0xFF000000;
    QColor(m_rgb).getHsv(&m_hue, &m_saturation, &m_value);
    setBoxes();
    showCurrentColor();
    updateQColor();
}

void uxColorShower::setHsv(int h, int s, int v)
{
    // Out-of-range input is ignored as a whole. A hue of -1 is let through because QColor uses it
    // for greys; a hue above 359 is capped for the conversion below.
    if (h < -1 || s < 0 || s > 255 || v < 0 || v > 255)
        return;
    m_hue = h;
    m_saturation = s;
    m_value = v;
    m_rgb = QColor::fromHsv(qMin(h, 359), s, v).rgb();
    setBoxes();
    showCurrentColor();
    updateQColor();
}

void uxColorShower::showAlpha(bool show)
{
    m_alphaLabel->setVisible(show);
    m_alphaBox->setVisible(show);
}

void uxColorShower::showCurrentColor()
{
    m_pLabel->setColor(QColor(m_rgb));
    // setColor() just stores the colour, so the repaint has to be asked for here.
    m_pLabel->repaint();
}

void uxColorShower::updateQColor()
{
    const QColor old = m_color;
    m_color.setRgb(qRed(m_rgb), qGreen(m_rgb), qBlue(m_rgb), 255);
    if (m_color != old)
        emit currentColorChanged(m_color);
}

// The texts are looked up in the uxColorDialog context, so their translations must be filed under
// that name and not under this class.
void uxColorShower::retranslateStrings()
{
    m_hueLabel->setText(QCoreApplication::translate("uxColorDialog", "Hu&e:"));
    m_satLabel->setText(QCoreApplication::translate("uxColorDialog", "&Sat:"));
    m_valLabel->setText(QCoreApplication::translate("uxColorDialog", "&Val:"));
    m_redLabel->setText(QCoreApplication::translate("uxColorDialog", "&Red:"));
    m_greenLabel->setText(QCoreApplication::translate("uxColorDialog", "&Green:"));
    m_blueLabel->setText(QCoreApplication::translate("uxColorDialog", "Bl&ue:"));
    m_alphaLabel->setText(QCoreApplication::translate("uxColorDialog", "A&lpha channel:"));
}
