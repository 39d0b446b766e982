/*
 * Works out what the media list paints and which typed output names it takes, handing back
 * rectangles, states and texts instead of drawing. Skin values go through pictureListPlan and
 * parseBorder, and a border read there can feed ninePatchPieces. No result is kept between calls,
 * so their order does not matter.
 */
#include "ListPaintRules.h"

#include "OutputNaming.h"

#include <QRegularExpression>
#include <QStyleOptionViewItem>

namespace ListPaintRules {

const int kOutputNameMaxLength = 50;

int zoomed(double pixels, double z)
{
    return static_cast<int>(pixels * z);
}

// A short list fills the first pictures and surplus parts are ignored: "a*b" for four pictures,
// minParts 2 and no exact count gives a, b and two empty texts.
QStringList pictureListPlan(const QString& value, int pictures, int minParts, bool exact)
{
    QStringList plan;
    for (int i = 0; i < pictures; ++i)
        plan << QString();
    const QStringList parts = value.split('*', Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() < minParts || (exact && parts.size() != minParts))
        return plan;
    for (int i = 0; i < pictures && i < parts.size(); ++i)
        plan[i] = parts[i];
    return plan;
}

bool parseBorder(const QString& value, QRect& border)
{
    if (value.isEmpty())
        return false;
    // Empty parts count, so "1,,3,4" has four parts and a right border of 0.
    const QStringList parts = value.split(',', Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    border.setTop(parts[0].toInt(nullptr, 10));
    border.setRight(parts[1].toInt(nullptr, 10));
    border.setBottom(parts[2].toInt(nullptr, 10));
    border.setLeft(parts[3].toInt(nullptr, 10));
    return true;
}

QString formatBorder(const QRect& border)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(border.top())
        .arg(border.right())
        .arg(border.bottom())
        .arg(border.left());
}

QVector<NinePatchPiece> ninePatchPieces(const QSize& picture, const QRect& border, const QRect& target)
{
    const int w = picture.width();
    const int h = picture.height();
    const int l = border.left();
    const int t = border.top();
    const int r = border.right();
    const int b = border.bottom();
    const int x = target.left();
    const int y = target.top();
    const int x2 = target.right();
    const int y2 = target.bottom();
    // QRect's right() and bottom() name the last pixel inside, hence the + 1: a target 100 wide
    // from x 0 has right() 99, and a right border of 10 starts at 99 - 10 + 1 = 90.
    const int wd = x2 - x + 1;
    const int hd = y2 - y + 1;
    return {
        {QRect(0, 0, l, t), QRect(x, y, l, t)},
        {QRect(w - r, 0, r, t), QRect(x2 - r + 1, y, r, t)},
        {QRect(0, h - b, l, b), QRect(x, y2 - b + 1, l, b)},
        {QRect(w - r, h - b, r, b), QRect(x2 - r + 1, y2 - b + 1, r, b)},
        {QRect(l, 0, w - l - r, t), QRect(x + l, y, wd - l - r, t)},
        {QRect(0, t, l, h - t - b), QRect(x, y + t, l, hd - t - b)},
        {QRect(w - r, t, r, h - t - b), QRect(x2 - r + 1, y + t, r, hd - t - b)},
        {QRect(l, h - b, w - l - r, b), QRect(x + l, y2 - b + 1, wd - l - r, b)},
        {QRect(l, t, w - l - r, h - t - b), QRect(x + l, y + t, wd - l - r, hd - t - b)},
    };
}

RowBackground rowBackground(bool topLevel, bool expanded, bool secondLevel, bool firstChild)
{
    if (topLevel)
        return expanded ? OpenItemTopBackground : ItemBackground;
    // A first child on a deeper level takes the ordinary sub-item background.
    if (secondLevel && firstChild)
        return FirstSubItemBackground;
    return SubItemBackground;
}

PictureState rowPictureState(bool selected, bool active, bool hover, bool hasInactivePicture)
{
    if (selected) {
        // Without an inactive picture the selected one stands in; textState has no such fallback.
        if (active || !hasInactivePicture)
            return SelectedPicture;
        return InactiveSelectedPicture;
    }
    return hover ? HoverPicture : NormalPicture;
}

PictureState textState(bool selected, bool active, bool hover)
{
    if (selected)
        return active ? SelectedPicture : InactiveSelectedPicture;
    return hover ? HoverPicture : NormalPicture;
}

int viewItemPosition(int sectionCount, int column, int previous, int next)
{
    // The order of the tests matters: column 0 with a section after it is Beginning even when
    // another precedes it. Column 2 between 1 and none is End, column 1 between 0 and 2 is Middle.
    if (sectionCount == 1 || (previous == -1 && next == 0) || (column == 0 && next == -1))
        return QStyleOptionViewItem::OnlyOne;
    if (column == 0 || (next != 0 && previous == -1))
        return QStyleOptionViewItem::Beginning;
    if (next == 0 || next == -1)
        return QStyleOptionViewItem::End;
    return QStyleOptionViewItem::Middle;
}

OperationButtons operationButtons(const QRect& cell, int offsetY, const QSize& profile, bool hasProfile,
                                  const QSize& remove, bool hasRemove, const QSize& up, const QSize& down,
                                  bool hasMove)
{
    OperationButtons buttons;
    QRect* const rects[] = {&buttons.profile, &buttons.remove, &buttons.up, &buttons.down};
    const QSize sizes[] = {profile, remove, up, down};
    const bool present[] = {hasProfile, hasRemove, hasMove, hasMove};
    int width = 0;
    int height = 0;
    // The height must be known before the stack can be centred: sizes 20x20 and 16x16 make it 20
    // wide and 36 high. The second pass aligns both to its left edge.
    for (int i = 0; i < 4; ++i) {
        if (!present[i])
            continue;
        width = qMax(width, sizes[i].width());
        height += sizes[i].height();
    }
    QRect column(0, 0, width, height);
    column.moveCenter(cell.center());
    int top = column.top();
    for (int i = 0; i < 4; ++i) {
        if (!present[i])
            continue;
        *rects[i] = QRect(QPoint(column.left(), top), sizes[i]).translated(0, offsetY);
        top += sizes[i].height();
    }
    return buttons;
}

QString joinedLines(const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            shown << line;
    }
    return shown.join('\n');
}

QString outputNamePattern()
{
    return QStringLiteral("[^\\?\\\\/:\"\\|\\*<>\\x{0}-\\x{1f}\\x{7f}]{1,%1}").arg(kOutputNameMaxLength);
}

bool outputNameToCommit(const QString& typed, QString& name)
{
    // Without the anchors one accepted character anywhere in the text would be enough.
    static const QRegularExpression accepted(QRegularExpression::anchoredPattern(outputNamePattern()));
    const QString trimmed = typed.trimmed();
    if (!accepted.match(trimmed).hasMatch())
        return false;
    // The length was checked with the dots still on, so a dot followed by 50 characters is
    // refused. name is written only on success.
    const QString visible = OutputNaming::withoutLeadingDots(trimmed);
    if (!OutputNaming::isUsableBaseName(visible))
        return false;
    name = visible;
    return true;
}

} // namespace ListPaintRules
