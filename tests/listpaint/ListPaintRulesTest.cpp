/*
 * Checks the arithmetic and the choices behind the list's painting on plain values, with no view
 * or picture involved. Most tests walk a table of cases and name the failing one in the message.
 * The data sits in locals, so no test hands anything on to another. Expected rectangles and texts
 * are written out as literals, which makes the tables the place to look up what a rule gives for a
 * certain input.
 */
#include "ListPaintRules.h"

#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

using namespace ListPaintRules;

// The plan has one entry for each picture, and an empty entry loads nothing. Too few parts empty
// the whole plan: "a*b" is two parts where three are needed. From the minimum on, parts fill the
// pictures in order, so "a*b*c" leaves the fourth of four empty and a fifth part is dropped. With
// exact set, four parts for three pictures are refused as well.
TEST(ListPaintRules, PictureListsLoadOnlyWhenTheFamilysPartCountIsMet)
{
    struct Case
    {
        const char* what;
        QString value;
        int pictures;
        int minParts;
        bool exact;
        QStringList plan;
    };
    const Case cases[] = {
        {"background, two parts", "a*b", 4, 3, false, {"", "", "", ""}},
        {"background, three parts keep the fourth", "a*b*c", 4, 3, false, {"a", "b", "c", ""}},
        {"background, four parts", "a*b*c*d", 4, 3, false, {"a", "b", "c", "d"}},
        {"background, extra parts ignored", "a*b*c*d*e", 4, 3, false, {"a", "b", "c", "d"}},
        {"branch, four parts", "a*b*c*d", 3, 3, true, {"", "", ""}},
        {"branch, three parts", "a*b*c", 3, 3, true, {"a", "b", "c"}},
        {"move button, two parts", "a*b", 3, 3, false, {"", "", ""}},
        {"play button, two parts", "a*b", 2, 2, false, {"a", "b"}},
        {"play button, one part", "a", 2, 2, false, {"", ""}},
        {"empty parts are kept and load nothing", "a**c", 3, 3, false, {"a", "", "c"}},
        {"separator is not a letter case", "A*B*C", 3, 3, false, {"A", "B", "C"}},
        {"empty value", "", 2, 2, false, {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureListPlan(c.value, c.pictures, c.minParts, c.exact), c.plan) << c.what;
}

// The text runs top, right, bottom, left, and the QRect serves as a holder of four numbers, not as
// an area. A part that is no number becomes 0, but a wrong number of parts refuses the whole
// value. The refused cases read back as a default QRect, which has left and top 0 and right and
// bottom -1, hence "0,-1,-1,0".
TEST(ListPaintRules, BordersParseTopRightBottomLeftAndReadBackTheSame)
{
    struct Case
    {
        const char* what;
        QString value;
        bool changed;
        QString readBack;
    };
    const Case cases[] = {
        {"four numbers", "1,2,3,4", true, "1,2,3,4"},
        {"negative and spaced", "-1, 7,0,12", true, "-1,7,0,12"},
        {"not a number gives 0", "x,2,3,4", true, "0,2,3,4"},
        {"empty part gives 0", "1,,3,4", true, "1,0,3,4"},
        {"three numbers", "1,2,3", false, "0,-1,-1,0"},
        {"five numbers", "1,2,3,4,5", false, "0,-1,-1,0"},
        {"empty", "", false, "0,-1,-1,0"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a refused value cannot show the numbers of the case before.
        QRect border;
        EXPECT_EQ(parseBorder(c.value, border), c.changed) << c.what;
        EXPECT_EQ(formatBorder(border), c.readBack) << c.what;
    }
    // Reading back alone would not notice parsing and formatting swapping the same two sides, so
    // each side is checked by itself.
    QRect border;
    parseBorder("1,2,3,4", border);
    EXPECT_EQ(border.top(), 1);
    EXPECT_EQ(border.right(), 2);
    EXPECT_EQ(border.bottom(), 3);
    EXPECT_EQ(border.left(), 4);
}

// Corners keep their size and the rest fills what they leave. Across, the source has 20 - 5 - 3 =
// 12 pixels between the borders and the target 60 - 5 - 3 = 52; down, it is 10 - 2 - 4 = 4 against
// 30 - 2 - 4 = 24. The right-hand pieces start at 100 + 60 - 3 = 157, the bottom ones at 50 + 30 -
// 4 = 76.
TEST(ListPaintRules, NinePatchKeepsCornersAndStretchesEdgesAndCentre)
{
    QRect border;
    parseBorder("2,3,4,5", border); // top 2, right 3, bottom 4, left 5
    const QVector<NinePatchPiece> pieces = ninePatchPieces(QSize(20, 10), border, QRect(100, 50, 60, 30));
    // Fatal, because the loop below indexes nine pieces.
    ASSERT_EQ(pieces.size(), 9);
    struct Expect
    {
        const char* piece;
        QRect source;
        QRect target;
    };
    // The order is part of the rule: four corners, four edges, then the centre, compared by index.
    const Expect expected[] = {
        {"top-left", {0, 0, 5, 2}, {100, 50, 5, 2}},     {"top-right", {17, 0, 3, 2}, {157, 50, 3, 2}},
        {"bottom-left", {0, 6, 5, 4}, {100, 76, 5, 4}},  {"bottom-right", {17, 6, 3, 4}, {157, 76, 3, 4}},
        {"top edge", {5, 0, 12, 2}, {105, 50, 52, 2}},   {"left edge", {0, 2, 5, 4}, {100, 52, 5, 24}},
        {"right edge", {17, 2, 3, 4}, {157, 52, 3, 24}}, {"bottom edge", {5, 6, 12, 4}, {105, 76, 52, 4}},
        {"centre", {5, 2, 12, 4}, {105, 52, 52, 24}},
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(pieces[i].source, expected[i].source) << expected[i].piece;
        EXPECT_EQ(pieces[i].target, expected[i].target) << expected[i].piece;
    }
}

// A default QRect has right and bottom of -1, and subtracting these adds a pixel: the centre is 20
// - 0 + 1 = 21 wide in the source and 60 - 0 + 1 = 61 in the target. Corners and edges come out
// with a width or height of 0 or -1, so there is nothing to draw for them.
TEST(ListPaintRules, AnUnsetBorderDrawsOnlyAnOversizedCentre)
{
    const QVector<NinePatchPiece> pieces = ninePatchPieces(QSize(20, 10), QRect(), QRect(0, 0, 60, 30));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(pieces[i].target.width() <= 0 || pieces[i].target.height() <= 0) << i;
    EXPECT_EQ(pieces[8].source, QRect(0, 0, 21, 11));
    EXPECT_EQ(pieces[8].target, QRect(0, 0, 61, 31));
}

// With the first flag set, the second decides between the open and the plain item picture. With it
// unset, the first sub-item's picture takes both of the last two flags; one of them alone gives
// the ordinary sub-item picture.
TEST(ListPaintRules, RowsTakeTheBackgroundOfTheirKindAndTheirState)
{
    EXPECT_EQ(rowBackground(true, true, false, false), OpenItemTopBackground);
    EXPECT_EQ(rowBackground(true, false, false, false), ItemBackground);
    EXPECT_EQ(rowBackground(false, false, true, true), FirstSubItemBackground);
    EXPECT_EQ(rowBackground(false, true, true, false), SubItemBackground);
    EXPECT_EQ(rowBackground(false, false, false, true), SubItemBackground);

    struct Case
    {
        bool selected, active, hover, hasInactive;
        PictureState row;
        PictureState text;
    };
    // Selection wins over hover. The third case is where row and text part: without an inactive
    // picture the row falls back to the selected one, while the text still takes the inactive
    // state, as textState is not told about pictures.
    const Case cases[] = {
        {true, true, true, true, SelectedPicture, SelectedPicture},
        {true, false, false, true, InactiveSelectedPicture, InactiveSelectedPicture},
        {true, false, false, false, SelectedPicture, InactiveSelectedPicture},
        {false, true, true, true, HoverPicture, HoverPicture},
        {false, false, false, true, NormalPicture, NormalPicture},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowPictureState(c.selected, c.active, c.hover, c.hasInactive), c.row)
            << c.selected << c.active << c.hover << c.hasInactive;
        EXPECT_EQ(textState(c.selected, c.active, c.hover), c.text) << c.selected << c.active << c.hover;
    }
}

// The neighbours are column numbers in the order on screen, with -1 for none, so column 5 may
// stand between 0 and 3. Column 0 without a next neighbour counts as OnlyOne even with column 4
// before it, whereas column 4 in the last place is the End.
TEST(ListPaintRules, CellPositionsFollowTheirVisibleNeighbours)
{
    struct Case
    {
        int count, column, previous, next, position;
    };
    const Case cases[] = {
        {1, 0, -1, -1, QStyleOptionViewItem::OnlyOne},  {4, 0, -1, 5, QStyleOptionViewItem::Beginning},
        {4, 5, 0, 3, QStyleOptionViewItem::Middle},     {4, 4, 3, -1, QStyleOptionViewItem::End},
        {4, 3, -1, 4, QStyleOptionViewItem::Beginning}, {4, 0, 4, -1, QStyleOptionViewItem::OnlyOne},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewItemPosition(c.count, c.column, c.previous, c.next), c.position) << c.column;
}

// The stack runs profile, remove, up, down and is centred as a whole. All four are 64 high, so
// they start at 100 + (76 - 64) / 2 = 106. The widest, 20, sets the common left edge, 300 + (36 -
// 20) / 2 = 308, and the narrower delete button stands at that edge too. A missing button gets a
// null rectangle and takes no room: without the profile the stack is 48 high and starts at 114.
TEST(ListPaintRules, OperationButtonsStackCentredWithoutGaps)
{
    const QRect cell(300, 100, 36, 76);
    struct Case
    {
        const char* what;
        bool profile, remove, move;
        QRect p, r, u, d;
    };
    const Case cases[] = {
        {"all four",
         true,
         true,
         true,
         {308, 106, 20, 16},
         {308, 122, 16, 16},
         {308, 138, 20, 16},
         {308, 154, 20, 16}},
        {"no profile settings closes up",
         false,
         true,
         true,
         {},
         {308, 114, 16, 16},
         {308, 130, 20, 16},
         {308, 146, 20, 16}},
        {"delete only", false, true, false, {}, {310, 130, 16, 16}, {}, {}},
        {"nothing", false, false, false, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const OperationButtons b = operationButtons(cell, 0, QSize(20, 16), c.profile, QSize(16, 16),
                                                    c.remove, QSize(20, 16), QSize(20, 16), c.move);
        EXPECT_EQ(b.profile, c.p) << c.what;
        EXPECT_EQ(b.up, c.u) << c.what;
        EXPECT_EQ(b.down, c.d) << c.what;
        EXPECT_EQ(b.remove, c.r) << c.what;
    }
    // The second argument moves the stack down: a single button of 16 would start at 130 and lands
    // at 137.
    const OperationButtons shifted = operationButtons(cell, 7, QSize(16, 16), true, QSize(16, 16), false,
                                                      QSize(16, 16), QSize(16, 16), false);
    EXPECT_EQ(shifted.profile, QRect(310, 137, 16, 16));
    EXPECT_FALSE(shifted.remove.isValid());
}

// Truncation goes towards zero, so 31.5 gives 31 and -4.5 gives -4, not -5. Sums are to be added
// before zooming: 21 + 21 at 1.5 gives 63, but zooming each part gives 31 + 31 = 62.
TEST(ListPaintRules, ZoomedSizesTruncateAfterTheProduct)
{
    EXPECT_EQ(zoomed(80, 1.0), 80);
    EXPECT_EQ(zoomed(80 + 10, 1.0), 90);
    EXPECT_EQ(zoomed(72, 1.25), 90);
    EXPECT_EQ(zoomed(21, 1.5), 31);
    EXPECT_EQ(zoomed(-3, 1.5), -4);
}

// No line break is left at the start, at the end or doubled by an empty text.
TEST(ListPaintRules, ListCellLinesSkipEmptyTexts)
{
    EXPECT_EQ(joinedLines({"name", "", "00:00:02"}), "name\n00:00:02");
    EXPECT_EQ(joinedLines({"", "320*240", ""}), "320*240");
    EXPECT_EQ(joinedLines({"name", "", ""}), "name");
}

// Outer blanks and leading dots are taken off, and a name with nothing left is refused: ". clip"
// becomes "clip", " . . " becomes nothing. Trailing dots stay. A forbidden or control character
// refuses the name rather than being removed, and fifty characters is the longest that passes.
TEST(ListPaintRules, OutputNamesRefuseWhatFileSystemsAndCommandsCannotTake)
{
    struct Case
    {
        const char* what;
        QString typed;
        bool commits;
        QString name;
    };
    const QString fifty(50, QChar('a'));
    const Case cases[] = {
        {"plain", "holiday", true, "holiday"},
        {"trimmed", "  holiday 2 ", true, "holiday 2"},
        {"fifty characters", fifty, true, fifty},
        {"fifty-one characters", fifty + "b", false, ""},
        {"blank", "   ", false, ""},
        {"empty", "", false, ""},
        {"dot", ".", false, ""},
        {"dot dot", " .. ", false, ""},
        {"only dots", "...", false, ""},
        {"dots and blanks", " . . ", false, ""},
        {"leading dots", "..x", true, "x"},
        {"a hidden name", ".hidden", true, "hidden"},
        {"leading dot and blank", ". clip", true, "clip"},
        {"inner and trailing dots", "a.b.", true, "a.b."},
        {"question mark", "a?b", false, ""},
        {"backslash", "a\\b", false, ""},
        {"slash", "a/b", false, ""},
        {"colon", "a:b", false, ""},
        {"double quote", "a\"b", false, ""},
        {"vertical bar", "a|b", false, ""},
        {"asterisk", "a*b", false, ""},
        {"less-than", "a<b", false, ""},
        {"greater-than", "a>b", false, ""},
        {"tab inside", "a\tb", false, ""},
        {"line feed inside", QString("a") + QChar(10) + "b", false, ""},
        {"escape", QString("a") + QChar(27) + "b", false, ""},
        {"delete character", QString("a") + QChar(127) + "b", false, ""},
        {"non-ASCII letters", QString::fromUtf8("Ferien in Köln"), true, QString::fromUtf8("Ferien in Köln")},
    };
    for (const Case& c : cases) {
        // A marker value, which shows that a refusal leaves the caller's name untouched.
        QString name = "unchanged";
        EXPECT_EQ(outputNameToCommit(c.typed, name), c.commits) << c.what;
        EXPECT_EQ(name, c.commits ? c.name : QString("unchanged")) << c.what;
    }
}
