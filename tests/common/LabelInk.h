#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <memory>

// How a window's captions are drawn, read from what the real widgets paint
// under the application's style sheet: a caption of a working control must
// not look switched off.
namespace LabelInk {

inline bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// The layout holding the widget, searched from the given layout down.
inline QLayout* layoutHolding(QLayout* layout, const QWidget* w, int* index)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            *index = i;
            return layout;
        }
        if (QLayout* inner = item->layout()) {
            if (QLayout* found = layoutHolding(inner, w, index))
                return found;
        }
    }
    return nullptr;
}

// The control a caption names: its buddy, else the widget right after it in
// its row (the next cell of a grid, the next shown widget of a box), when that
// is a control.
inline QWidget* controlOf(const QLabel* label)
{
    if (label->buddy())
        return label->buddy();
    const QWidget* parent = label->parentWidget();
    int index = -1;
    QLayout* layout = parent ? layoutHolding(parent->layout(), label, &index) : nullptr;
    if (!layout)
        return nullptr;
    QWidget* next = nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QLayoutItem* item = grid->itemAtPosition(row, column + columns);
        next = item ? item->widget() : nullptr;
    } else {
        for (int i = index + 1; i < layout->count() && !next; ++i) {
            QWidget* w = layout->itemAt(i)->widget();
            if (!w)
                break;
            if (!w->isHidden())
                next = w;
        }
    }
    return next && isControl(next) ? next : nullptr;
}

// What the widget paints over white.
inline QImage painted(QWidget* w)
{
    QImage image(w->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The darkest colour the widget paints: the ink of its text.
inline QColor ink(QWidget* w)
{
    const QImage image = painted(w);
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < qGray(darkest))
                darkest = image.pixel(x, y);
        }
    }
    return QColor(darkest);
}

// The left edge of what the widget paints, in its own coordinates: where the
// text of a label begins; -1 when it paints nothing.
inline int inkLeft(QWidget* w)
{
    const QImage image = painted(w);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 160)
                return x;
        }
    }
    return -1;
}

// Greyer than the other: a dark label, a thumbnail or a link is no dimmer
// than the caption beside it.
inline bool paler(const QColor& drawn, const QColor& caption)
{
    return qGray(drawn.rgb()) > qGray(caption.rgb()) + 16;
}

inline bool showsWords(const QLabel* label)
{
    if (Qt::mightBeRichText(label->text()))
        return false;
    for (const QChar c : label->text()) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// The ink the window gives its captions: that of a plain label of the same
// text in the same place, unnamed.
inline QColor plainInk(QLabel* label)
{
    auto plain = std::make_unique<QLabel>(label->text(), label->parentWidget());
    plain->setFont(label->font());
    plain->ensurePolished();
    plain->resize(plain->sizeHint());
    label->ensurePolished();
    return ink(plain.get());
}

// "objectName "text": what is wrong" for every caption of the window drawn as
// if switched off: a label whose control works but which is disabled itself,
// or an enabled label drawn paler than a plain label in its place.
// Labels named in styled are meant to stand out and are left out.
inline QStringList dimCaptions(QWidget* window, const QStringList& styled = {})
{
    QStringList found;
    const auto note = [&found](const QLabel* label, const QString& what) {
        found << QStringLiteral("%1 \"%2\": %3").arg(label->objectName(), label->text(), what);
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // The title bar's title is drawn as the frame's, not as a caption.
        if (label->objectName().startsWith(QLatin1String("qt_")) || styled.contains(label->objectName()) ||
            label->objectName() == QLatin1String("lblAppTitle") || label->isHidden() ||
            label->size().isEmpty() || !showsWords(label))
            continue;
        const QWidget* control = controlOf(label);
        if (control && control->isEnabled() && !label->isEnabled())
            note(label, QStringLiteral("disabled beside the working %1").arg(control->objectName()));
        if (!label->isEnabled())
            continue;
        const QColor drawn = ink(label);
        const QColor wanted = plainInk(label);
        if (paler(drawn, wanted))
            note(label, QStringLiteral("drawn in %1, a plain label in %2").arg(drawn.name(), wanted.name()));
    }
    return found;
}

// "objectName "text"" for every caption drawn as working beside a control
// that is switched off, and for every switched-off check box or radio button
// whose own text is drawn as a working one's: a caption greys with what it
// names.
inline QStringList brightCaptions(QWidget* window)
{
    QStringList found;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->size().isEmpty() || !showsWords(label))
            continue;
        const QWidget* control = controlOf(label);
        if (!control || control->isEnabled())
            continue;
        if (!paler(ink(label), plainInk(label)))
            found << QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const bool box = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
        if (!box || !button->isVisible() || button->isEnabled() || button->text().isEmpty())
            continue;
        std::unique_ptr<QAbstractButton> working;
        if (qobject_cast<QCheckBox*>(button))
            working = std::make_unique<QCheckBox>(button->text(), button->parentWidget());
        else
            working = std::make_unique<QRadioButton>(button->text(), button->parentWidget());
        working->setFont(button->font());
        working->ensurePolished();
        working->resize(working->sizeHint());
        button->ensurePolished();
        if (!paler(ink(button), ink(working.get())))
            found << QStringLiteral("%1 \"%2\"").arg(button->objectName(), button->text());
    }
    return found;
}

} // namespace LabelInk
