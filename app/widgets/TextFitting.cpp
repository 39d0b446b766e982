#include "TextFitting.h"

#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTextDocument>

#include <algorithm>

namespace TextFitting {

QSize grownToFit(const QSize& box, const QSize& shownText, const QSize& neededText, const QSize& room)
{
    const QSize grown = box + (neededText - shownText).expandedTo(QSize(0, 0));
    return grown.boundedTo(room).expandedTo(box);
}

namespace {
// Longer than any word of the sentences around a path, shorter than a line.
constexpr int kLongRun = 24;
// More lines than a message of a few sentences takes at the narrowest.
constexpr int kManyLines = 10;
const QChar kBreak(0x200B);

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Between a character and its surrogate half or combining mark no break goes.
bool joinsPrevious(QChar c)
{
    return c.isLowSurrogate() || c.isMark();
}
} // namespace

QString breakable(const QString& text)
{
    QString shown;
    shown.reserve(text.size() + text.size() / 8);
    int runStart = 0;
    while (runStart < text.size()) {
        int runEnd = runStart;
        while (runEnd < text.size() && !text.at(runEnd).isSpace())
            ++runEnd;
        if (runEnd - runStart <= kLongRun) {
            shown += text.midRef(runStart, runEnd - runStart);
        } else {
            int piece = 0;
            for (int i = runStart; i < runEnd; ++i) {
                const QChar c = text.at(i);
                if (piece >= kLongRun && !joinsPrevious(c)) {
                    shown += kBreak;
                    piece = 0;
                }
                shown += c;
                ++piece;
                // Not before a closing quote or a second separator.
                if (isSeparator(c) && i + 1 < runEnd && text.at(i + 1).isLetterOrNumber()) {
                    shown += kBreak;
                    piece = 0;
                }
            }
        }
        while (runEnd < text.size() && text.at(runEnd).isSpace())
            shown += text.at(runEnd++);
        runStart = runEnd;
    }
    return shown;
}

void setText(QScrollArea* area, QLabel* label, const QString& text)
{
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    label->setText(rich ? text : breakable(text));
    label->setAccessibleName(rich ? QString() : text);
    holdLongestWord(area, label);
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
        int width = std::max(shown.width(), label->minimumSizeHint().width());
        // A text of many lines (a long path broken inside) reads better wide,
        // and one taller than the screen would scroll: either takes the width
        // the screen offers first.
        const int height = label->heightForWidth(width);
        const QSize chrome = window->size() - shown;
        QSize fitted;
        if (height > kManyLines * label->fontMetrics().lineSpacing() ||
            height > room.height() - chrome.height()) {
            width = std::max(width, shown.width() + room.width() - window->width());
            // Wider, the text takes fewer lines than the box was made for.
            fitted = (chrome + QSize(width, label->heightForWidth(width))).boundedTo(room);
        } else {
            fitted = grownToFit(window->size(), shown, QSize(width, height), room);
        }
        if (fitted == window->size())
            return;
        window->resize(fitted);
    }
}

} // namespace TextFitting
