/*
 * Loads two pictures by path and paints the one for the button's enabled state over the ordinary
 * tool button.
 */
#include "uxScrollButton.h"

#include <QPainter>

namespace {

// Gives null for an empty path as well as for a file that cannot be loaded, so one pointer test is
// enough when painting.
std::unique_ptr<QPixmap> loadPicture(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    auto pm = std::make_unique<QPixmap>(path);
    if (pm->isNull())
        return nullptr;
    return pm;
}

} // namespace

uxScrollButton::uxScrollButton(QWidget* parent) : QToolButton(parent)
{
}

uxScrollButton::~uxScrollButton() = default;

void uxScrollButton::setArrowImage(const QString& path)
{
    m_arrowImagePath = path;
    m_arrowImage = loadPicture(path);
    update();
}

void uxScrollButton::setArrowDisableImage(const QString& path)
{
    m_arrowDisableImagePath = path;
    m_arrowDisableImage = loadPicture(path);
    update();
}

// Integer division rounds down: a 20-pixel button and a 10-pixel picture give 19 / 2 - 5 = 4. A
// picture larger than the button gets a negative offset.
QPoint uxScrollButton::arrowPos(const QSize& button, const QSize& picture)
{
    return QPoint((button.width() - 1) / 2 - picture.width() / 2,
                  (button.height() - 1) / 2 - picture.height() / 2);
}

void uxScrollButton::paintEvent(QPaintEvent* ev)
{
    QToolButton::paintEvent(ev);
    // The enabled picture does not stand in for a missing disabled one.
    const QPixmap* pm = isEnabled() ? m_arrowImage.get() : m_arrowDisableImage.get();
    if (!pm)
        return;
    QPainter p(this);
    p.drawPixmap(arrowPos(size(), pm->size()), *pm);
}
