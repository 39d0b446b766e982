#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// Decisions of the media list's skinned painting, kept apart from the view
// and its delegates so that they can be checked with plain values.
namespace ListPaintRules {

// Pixel size at zoom factor z, truncated toward zero after the product.
int zoomed(double pixels, double z);

// A skin value naming several pictures joined by "*". Returns, for each of
// the family's pictures, the path to load or an empty text where the picture
// keeps what it had. A list that does not meet the family's part count loads
// nothing: fewer than minParts, or other than minParts when exact.
QStringList pictureListPlan(const QString& value, int pictures, int minParts, bool exact);

// A nine-patch border "top,right,bottom,left" stored in a QRect (top(),
// right(), bottom(), left()). False, with the border untouched, for an empty
// text or one with other than four parts; a part that is no number gives 0.
bool parseBorder(const QString& value, QRect& border);
QString formatBorder(const QRect& border);

struct NinePatchPiece
{
    QRect source;
    QRect target;
};

// The nine pieces of a border-scaled picture in drawing order: the four
// corners, the top, left, right and bottom edges, then the centre.
QVector<NinePatchPiece> ninePatchPieces(const QSize& picture, const QRect& border, const QRect& target);

// Which row background a list row takes.
enum RowBackground
{
    ItemBackground,
    OpenItemTopBackground,
    FirstSubItemBackground,
    SubItemBackground
};
RowBackground rowBackground(bool topLevel, bool expanded, bool secondLevel, bool firstChild);

// Which of a background's four pictures (normal, hover, selected, inactive
// selected) a row shows.
enum PictureState
{
    NormalPicture = 0,
    HoverPicture = 1,
    SelectedPicture = 2,
    InactiveSelectedPicture = 3
};
PictureState rowPictureState(bool selected, bool active, bool hover, bool hasInactivePicture);

// The text colour a cell uses, in the same four states.
PictureState textState(bool selected, bool active, bool hover);

// Qt's view-item position of a cell from its neighbouring visible sections
// (-1 where there is none) and the header's section count; the values are
// those of QStyleOptionViewItem::ViewItemPosition.
int viewItemPosition(int sectionCount, int column, int previous, int next);

// The Operation column: present buttons stacked top to bottom (profile
// settings, delete, move up, move down) with no gap, the stack centred on
// the cell's centre and shifted down by offsetY. An absent button's
// rectangle is a null QRect.
struct OperationButtons
{
    QRect profile;
    QRect remove;
    QRect up;
    QRect down;
};
OperationButtons operationButtons(const QRect& cell, int offsetY, const QSize& profile, bool hasProfile,
                                  const QSize& remove, bool hasRemove, const QSize& up, const QSize& down,
                                  bool hasMove);

// The lines of a list-mode cell: the non-empty texts joined by "\n".
QString joinedLines(const QStringList& lines);

// Output names typed into the list: at most this many characters, none of
// the characters file systems refuse and no control character.
extern const int kOutputNameMaxLength;
QString outputNamePattern();
// The name to commit for the typed text: trimmed, without leading dots; false
// when nothing usable is left (blank, only dots, too long, a refused character).
bool outputNameToCommit(const QString& typed, QString& name);

} // namespace ListPaintRules
