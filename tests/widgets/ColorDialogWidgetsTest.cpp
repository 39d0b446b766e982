/*
 * Checks the parts of the colour dialog one by one: the wells, the preview label, the hue and
 * saturation field, the luminance strip and the value panel. Input is made as synthetic mouse, key
 * and drag events, and results are read from getters, signal spies and rendered pixels. Common
 * rules are that values outside their range are clamped or refused, that dropped colours become
 * opaque, and that widgets squeezed to a few pixels still give valid values. The value panel is
 * tested inside a whole dialog, because typed numbers must also reach the dialog and its field.
 */
#include "QColSpinBox.h"
#include "WidgetTestHelpers.h"
#include "uxColorDialog.h"
#include "uxColorLuminancePicker.h"
#include "uxColorPicker.h"
#include "uxColorShowLabel.h"
#include "uxColorShower.h"
#include "uxColorWell.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace WidgetTest;

namespace {

// QRgb is only a typedef, and QSignalSpy looks argument types up by the name in the signal.
// Registering it during static initialisation means the spies below can record QRgb arguments. The
// variable exists for that side effect alone.
[[maybe_unused]] const int kRgbType = qRegisterMetaType<QRgb>("QRgb");

// A 6 x 8 well over a table of its own, laid out taller and wider than its cells.
struct LargeWell
{
    // Declared before the well, so it is destroyed after it: the well works on this array directly
    // and does not copy it.
    QRgb table[48];
    uxColorWell well{6, 8, table};

    LargeWell()
    {
        // Each entry gets its own colour, so a painted pixel or a changed entry points to exactly
        // one cell. The well already exists here but sees the values, as it reads the array when
        // painting.
        for (int i = 0; i < 48; ++i)
            table[i] = qRgb(i, 255 - i, 7);
        // The extra 40 pixels leave room inside the widget but outside the grid, which is where
        // the two points below lie.
        well.resize(8 * well.cellWidth() + 40, 6 * well.cellHeight() + 40);
        // Qt delivers drag events only to widgets that accept drops.
        well.setAcceptDrops(true);
    }
    QPoint centreOf(int row, int column) const { return well.cellGeometry(row, column).center(); }
    QPoint belowLastRow() const { return QPoint(10, 6 * well.cellHeight() + 20); }
    QPoint rightOfLastColumn() const { return QPoint(8 * well.cellWidth() + 20, 10); }
};

// Drag events after the first reach only a widget that took the drag's entry.
bool enter(QWidget* target, const QPoint& pos, QMimeData* mime)
{
    QDragEnterEvent event(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so a true result can only come from the widget's own handler.
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// Sends a drop of the mime data at pos and tells whether it was taken.
bool drop(QWidget* target, const QPoint& pos, QMimeData* mime)
{
    // A refused entry ends the drag, so the drop is not even sent and counts as not taken.
    if (!enter(target, pos, mime))
        return false;
    QDropEvent event(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// Sends the entry and then a single move. The result is false if either is refused, so callers
// that need to know which one test the entry on its own.
bool dragMoveTaken(QWidget* target, const QPoint& pos, QMimeData* mime)
{
    if (!enter(target, pos, mime))
        return false;
    QDragMoveEvent event(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

void typeInto(QSpinBox* box, const QString& text)
{
    // Types into the inner line edit as a user would, so the box reacts as it does to real input.
    // Selecting the text first makes the keys replace the old number instead of extending it.
    auto* edit = box->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(ColorWell, PressReleaseAndKeysPickCellsInsideTheGridOnly)
{
    LargeWell w;
    QSignalSpy selected(&w.well, &uxWellArray::selected);

    sendMouse(&w.well, QEvent::MouseButtonPress, w.centreOf(4, 6), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&w.well, QEvent::MouseButtonRelease, w.centreOf(4, 6), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w.well.currentRow(), 4);
    EXPECT_EQ(w.well.currentColumn(), 6);
    // Press and release together give one signal, with the row first and the column second.
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 4);
    EXPECT_EQ(selected.at(0).at(1).toInt(), 6);

    for (const QPoint& outside : {w.belowLastRow(), w.rightOfLastColumn()}) {
        sendMouse(&w.well, QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton);
        // The move continues the drag from an outside press, which must not pull the current cell
        // along either.
        sendMouse(&w.well, QEvent::MouseMove, outside + QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
        sendMouse(&w.well, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(w.well.currentRow(), 4);
        EXPECT_EQ(w.well.currentColumn(), 6);
        EXPECT_EQ(w.well.selectedRow(), 4);
        EXPECT_EQ(w.well.selectedColumn(), 6);
    }
    // Clicks outside the grid leave the cells alone and also emit nothing.
    EXPECT_EQ(selected.count(), 1);

    // Rows run from 0 to 5 and columns from 0 to 7, so each call has one index just past the end.
    // The whole call is ignored, not clamped to the edge.
    w.well.setCurrent(6, 0);
    w.well.setSelected(0, 8);
    EXPECT_EQ(w.well.currentRow(), 4);
    EXPECT_EQ(w.well.selectedColumn(), 6);

    w.well.setCurrent(5, 2);
    // Already in the last row, so the key neither moves on nor wraps to the top.
    QTest::keyClick(&w.well, Qt::Key_Down);
    EXPECT_EQ(w.well.currentRow(), 5);
    QTest::keyClick(&w.well, Qt::Key_Up);
    QTest::keyClick(&w.well, Qt::Key_Left);
    EXPECT_EQ(w.well.currentRow(), 4);
    EXPECT_EQ(w.well.currentColumn(), 1);
    // Space selects the current cell, which Up and Left moved from (5, 2) to (4, 1).
    QTest::keyClick(&w.well, Qt::Key_Space);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(1).at(0).toInt(), 4);
    EXPECT_EQ(selected.at(1).at(1).toInt(), 1);
}

TEST(ColorWell, DropsReachTheTableOnlyInsideTheGridAndOnlyWithAColour)
{
    LargeWell w;
    // A copy to compare with, because an accepted drop writes into the table itself.
    std::array<QRgb, 48> before;
    std::copy(std::begin(w.table), std::end(w.table), before.begin());

    QMimeData colour;
    colour.setColorData(QColor(10, 20, 30, 100));
    QMimeData text;
    text.setText("not a colour");

    EXPECT_FALSE(drop(&w.well, w.belowLastRow(), &colour));
    EXPECT_FALSE(drop(&w.well, w.rightOfLastColumn(), &colour));
    EXPECT_FALSE(dragMoveTaken(&w.well, w.belowLastRow(), &colour));
    // Data without a colour is refused on entry, even over a valid cell.
    EXPECT_FALSE(enter(&w.well, w.centreOf(1, 1), &text));
    EXPECT_TRUE(std::equal(std::begin(w.table), std::end(w.table), before.begin()));
    // The refused drags have not moved the current cell from its start either.
    EXPECT_EQ(w.well.currentRow(), 0);

    // Moving a drag over a cell makes it current before anything is dropped.
    EXPECT_TRUE(dragMoveTaken(&w.well, w.centreOf(1, 3), &colour));
    EXPECT_EQ(w.well.currentRow(), 1);
    EXPECT_EQ(w.well.currentColumn(), 3);
    EXPECT_TRUE(drop(&w.well, w.centreOf(1, 3), &colour));
    // The table runs down the columns: row 1, column 3 is entry 1 + 3 * 6 = 19. The alpha of 100
    // is gone from the stored colour.
    EXPECT_EQ(w.table[1 + 3 * 6], qRgb(10, 20, 30));
}

TEST(ColorWell, WellsPaintTheirTablesWhateverTheirSize)
{
    LargeWell w;
    const QImage img = renderOf(&w.well);
    // Row 2, column 5 is entry 2 + 5 * 6 = 32, painted as (32, 223, 7).
    EXPECT_EQ(img.pixel(w.centreOf(2, 5)), w.table[2 + 5 * 6]);
    // Nothing is compared at this size; painting into far less room than the grid needs just has
    // to finish.
    w.well.resize(5, 5);
    renderOf(&w.well);
}

TEST(ColorPreview, TakesDroppedColoursOpaqueAndRefusesOtherData)
{
    uxColorShowLabel label;
    label.resize(60, 40);
    QSignalSpy dropped(&label, &uxColorShowLabel::colorDropped);
    QMimeData text;
    // The text is a valid colour name, yet it is refused: only real colour data counts.
    text.setText("red");
    EXPECT_FALSE(enter(&label, QPoint(10, 10), &text));
    QMimeData colour;
    colour.setColorData(QColor(200, 100, 50, 20));
    EXPECT_TRUE(drop(&label, QPoint(10, 10), &colour));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).value<QRgb>(), qRgb(200, 100, 50));
    // The middle of the 60 by 40 label must show the colour without its alpha of 20.
    EXPECT_EQ(renderOf(&label).pixel(30, 20), qRgb(200, 100, 50));
}

TEST(ColorField, ClampsColoursAndStaysDefinedWhenLaidOutTiny)
{
    uxColorPicker picker;
    EXPECT_EQ(picker.hue(), 150);
    EXPECT_EQ(picker.saturation(), 255);
    // Hue ends at 359 and saturation at 0, so 400 and -3 are pulled to the nearest limit instead
    // of being refused.
    picker.setCol(400, -3);
    EXPECT_EQ(picker.hue(), 359);
    EXPECT_EQ(picker.saturation(), 0);

    QSignalSpy newCol(&picker, &uxColorPicker::newCol);
    // At these sizes the frame can leave little or no area inside, so turning a position into a
    // colour must not divide by zero or leave the ranges.
    for (const QSize& size : {QSize(0, 0), QSize(1, 1), QSize(2, 2), QSize(3, 40), QSize(40, 3)}) {
        picker.resize(size);
        renderOf(&picker);
        sendMouse(&picker, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
        EXPECT_GE(picker.hue(), 0) << size.width() << "x" << size.height();
        EXPECT_LE(picker.hue(), 359);
        EXPECT_GE(picker.saturation(), 0);
        EXPECT_LE(picker.saturation(), 255);
    }
    // Each of the five presses reports a colour, even where the field has no usable area.
    EXPECT_EQ(newCol.count(), 5);

    picker.resize(picker.sizeHint());
    // Presses the last pixel inside the frame at the top right, the corner for hue 0 and full
    // saturation.
    sendMouse(&picker, QEvent::MouseButtonPress,
              QPoint(picker.width() - 1 - picker.frameWidth(), picker.frameWidth()), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_EQ(picker.hue(), 0);
    EXPECT_EQ(picker.saturation(), 255);
}

TEST(ColorStrip, ClampsValuesAndStaysDefinedWhenLaidOutTiny)
{
    uxColorLuminancePicker strip;
    QSignalSpy newHsv(&strip, &uxColorLuminancePicker::newHsv);
    strip.resize(20, 200);
    // Presses far above and far below the strip give its ends, 255 at the top and 0 at the bottom.
    sendMouse(&strip, QEvent::MouseButtonPress, QPoint(5, -300), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(strip.value(), 255);
    sendMouse(&strip, QEvent::MouseButtonPress, QPoint(5, 900), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(strip.value(), 0);
    ASSERT_EQ(newHsv.count(), 2);

    // With three arguments setCol is silent; with two it keeps the value, here 90, and reports the
    // new colour.
    strip.setCol(120, 200, 90);
    EXPECT_EQ(newHsv.count(), 2);
    strip.setCol(30, 40);
    ASSERT_EQ(newHsv.count(), 3);
    EXPECT_EQ(newHsv.at(2), (QList<QVariant>{30, 40, 90}));

    for (const QSize& size : {QSize(0, 0), QSize(5, 5), QSize(8, 9), QSize(20, 10)}) {
        strip.resize(size);
        renderOf(&strip);
        sendMouse(&strip, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
        EXPECT_GE(strip.value(), 0) << size.width() << "x" << size.height();
        EXPECT_LE(strip.value(), 255);
    }
}

TEST(ColorValuePanel, TypedRgbGivesHsvAndAnOpaqueColour)
{
    uxColorDialog dialog;
    uxColorShower* shower = dialog.shower();
    QSignalSpy newCol(shower, &uxColorShower::newCol);
    auto* red = shower->findChild<QSpinBox*>("spinRed");
    auto* green = shower->findChild<QSpinBox*>("spinGreen");
    auto* blue = shower->findChild<QSpinBox*>("spinBlue");
    // Green and blue are cleared first, so that typing 255 into red ends on pure red.
    typeInto(green, "0");
    typeInto(blue, "0");
    typeInto(red, "255");

    EXPECT_EQ(shower->findChild<QSpinBox*>("spinHue")->value(), 0);
    EXPECT_EQ(shower->findChild<QSpinBox*>("spinSat")->value(), 255);
    EXPECT_EQ(shower->findChild<QSpinBox*>("spinVal")->value(), 255);
    // Typing can report colours in between, such as after 2 and 25, so the count is only a lower
    // bound and the last signal is the one checked.
    ASSERT_GE(newCol.count(), 1);
    EXPECT_EQ(newCol.last().at(0).value<QRgb>(), qRgb(255, 0, 0));
    EXPECT_EQ(dialog.currentColor(), QColor(255, 0, 0));
    // The cross of the field moves to the right end of its top row.
    EXPECT_EQ(dialog.colorPicker()->hue(), 0);
    EXPECT_EQ(dialog.colorPicker()->saturation(), 255);

    // Values the program sets are silent.
    const int before = newCol.count();
    // QSpinBox::setValue is not virtual, so the cast decides which setValue runs. 10 differs from
    // the typed 255, so a signal would show if one were sent.
    static_cast<QColSpinBox*>(red)->setValue(10);
    EXPECT_EQ(newCol.count(), before);
}

TEST(ColorValuePanel, RefusesHsvOutsideItsRanges)
{
    uxColorDialog dialog;
    uxColorShower* shower = dialog.shower();
    // A valid colour first, blue, so that a refused call can be told from one that changes the
    // panel.
    shower->setHsv(240, 255, 255);
    EXPECT_EQ(shower->currentColor(), qRgb(0, 0, 255));
    // Each triple breaks one limit only, so each component's check is tested by itself. The hue is
    // -2 because QColor uses -1 for colours without a hue.
    for (const auto& hsv : {std::array<int, 3>{-2, 10, 10}, {10, 256, 10}, {10, 10, -1}}) {
        shower->setHsv(hsv[0], hsv[1], hsv[2]);
        EXPECT_EQ(shower->currentColor(), qRgb(0, 0, 255));
    }
}
