#include "TextFitting.h"

#include <QLabel>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace TextFitting {

QSize grownToFit(const QSize& box, const QSize& shownText, const QSize& neededText, const QSize& room)
{
    const QSize grown = box + (neededText - shownText).expandedTo(QSize(0, 0));
    return grown.boundedTo(room).expandedTo(box);
}

void holdLongestWord(QScrollArea* area, QLabel* label)
{
    label->setMinimumWidth(std::max(area->minimumWidth(), label->minimumSizeHint().width()));
}

void fitWindow(QWidget* window, QScrollArea* area, QLabel* label)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen* shownOn = owner->screen();
    if (!shownOn)
        return;
    // Qt's own bound for a window's width; a longer word scrolls sideways.
    const QSize available = shownOn->availableGeometry().size();
    const QSize room(available.width() * 2 / 3, available.height());
    QWidget* view = area->viewport();
    // A word wider than the text first widens the window; the lines at the
    // new width then set its height, and a scroll bar that came up narrows it.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize shown = view->size();
        const int width = std::max(shown.width(), label->minimumSizeHint().width());
        const QSize fitted =
            grownToFit(window->size(), shown, QSize(width, label->heightForWidth(width)), room);
        if (fitted == window->size())
            return;
        window->resize(fitted);
    }
}

} // namespace TextFitting
