#include "TextFitting.h"

#include <QLabel>
#include <QRegularExpression>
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

// Whether a word of the text as written (a name, say) is wider than the
// label's lines: it can only show broken inside.
bool breaksAWord(const QLabel* label, int width)
{
    QString text = label->text();
    text.remove(kBreak);
    const QFontMetrics metrics = label->fontMetrics();
    const int line = width - 2 * label->margin() - std::max(0, label->indent());
    for (const QStringRef& word :
         text.splitRef(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word.toString()) > line)
            return true;
    }
    return false;
}

// The narrowest label width from `from` to `to` whose lines take no more
// height than `height`.
int narrowestFor(const QLabel* label, int from, int to, int height)
{
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (label->heightForWidth(middle) <= height)
            to = middle;
        else
            from = middle + 1;
    }
    return from;
}

// The width of a box's text, the same rule whatever the language says around
// a name: a text with a name broken inside, or one taller than the screen,
// takes as few lines as the screen's width allows; any other grows only
// until it takes no more than a few lines. Either is no wider than its lines
// need.
int textWidth(const QLabel* label, int narrowest, int widest, int tallest)
{
    const int fewest = label->heightForWidth(widest);
    if (breaksAWord(label, narrowest) || label->heightForWidth(narrowest) > tallest)
        return narrowestFor(label, narrowest, widest, fewest);
    return narrowestFor(label, narrowest, widest,
                        std::max(fewest, kManyLines * label->fontMetrics().lineSpacing()));
}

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
        const QSize chrome = window->size() - shown;
        const int narrowest = std::max(shown.width(), label->minimumSizeHint().width());
        const int widest = std::max(narrowest, room.width() - chrome.width());
        const int width = textWidth(label, narrowest, widest, room.height() - chrome.height());
        const QSize fitted =
            width > shown.width()
                ? (chrome + QSize(width, label->heightForWidth(width))).boundedTo(room)
                : grownToFit(window->size(), shown, QSize(width, label->heightForWidth(width)), room);
        if (fitted == window->size())
            return;
        window->resize(fitted);
    }
}

} // namespace TextFitting
