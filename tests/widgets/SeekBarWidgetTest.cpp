/*
 * Sends mouse clicks to real seek bars and a slider, then looks at the value, the signals, the
 * skin properties and the painted pixels. Click positions are obtained from the widget's own
 * value-to-pixel mapping, so the tests do not depend on the style's groove or handle sizes. Most
 * tests share a fixture with a horizontal bar from 0 to 100, and change the usable range, the
 * outer clicks or the show-only mode before clicking.
 */
#include "TestEnv.h"
#include "WidgetTestHelpers.h"
#include "uxPlaySeekingBar.h"
#include "uxSlider.h"

#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace WidgetTest;

namespace {

// googletest builds a new fixture for each test, so the bar starts over every time. SetUp leaves
// the usable range unset, which the fresh-bar test depends on.
struct SeekBarFixture : testing::Test
{
    uxPlaySeekingBar bar;

    void SetUp() override
    {
        bar.setOrientation(Qt::Horizontal);
        bar.setRange(0, 100);
        bar.resize(220, 24);
    }

    // Halfway down the bar, where the handle and the groove are hit.
    QPoint pointOf(int value) const { return QPoint(bar.rangeValueToPixelPos(value), bar.height() / 2); }
};

} // namespace

TEST_F(SeekBarFixture, FreshBarJumpsNowhereUntilItHasARange)
{
    // Until a usable range is set, 50 counts as outside it and the click is ignored. Allowing
    // outer clicks makes the very same click move the value.
    QSignalSpy moved(&bar, &QSlider::valueChanged);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, pointOf(50));
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(moved.count(), 0);

    bar.setOutterTrimRangeClickable(true);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, pointOf(50));
    EXPECT_EQ(bar.value(), 50);
}

TEST_F(SeekBarFixture, ClickReportsAUserMoveBeforeTheNewValue)
{
    // The bounds are given in reverse on purpose; 50 still lies between them.
    bar.setUsableRange(80, 20);
    // Both signals write into one list, because two separate spies could count them but not show
    // which came first. Listeners can thus tell a user's move from a value set by the program
    // before the value arrives.
    QStringList order;
    QObject::connect(&bar, &QSlider::actionTriggered,
                     [&](int action) { order << QString("action %1").arg(action); });
    QObject::connect(&bar, &QSlider::valueChanged, [&](int v) { order << QString("value %1").arg(v); });
    QTest::mouseClick(&bar, Qt::LeftButton, {}, pointOf(50));
    EXPECT_EQ(bar.value(), 50);
    EXPECT_EQ(order, QStringList({QString("action %1").arg(QAbstractSlider::SliderMove), "value 50"}));

    QTest::mouseClick(&bar, Qt::LeftButton, {}, pointOf(90)); // outside the usable range
    EXPECT_EQ(bar.value(), 50);
}

TEST_F(SeekBarFixture, RightButtonAndShowOnlyDoNotJump)
{
    // The whole range is opened so that the button alone can be the reason for the ignored click.
    // The second half then uses the left button, leaving show-only as the reason.
    bar.setUsableRange(0, 100);
    QTest::mouseClick(&bar, Qt::RightButton, {}, pointOf(70));
    EXPECT_EQ(bar.value(), 0);

    bar.setTrimRangeShowOnly(true);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, pointOf(70));
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(SeekBarFixture, OuterSpacesNarrowTheMapping)
{
    // Taken before the spaces are set: the maximum must then move inwards by exactly the 10 pixels
    // reserved at its end.
    const int before = bar.rangeValueToPixelPos(100);
    bar.setGrooveOutterSpace("10,10");
    EXPECT_EQ(bar.grooveOutterSpace(), QString("10,10"));
    EXPECT_EQ(bar.grooveMinOutter(), 10);
    EXPECT_EQ(bar.rangeValueToPixelPos(100), before - 10);
    EXPECT_EQ(bar.pixelPosToRangeValue(bar.rangeValueToPixelPos(37)), 37);
    // Three numbers where two are needed: the text is refused as a whole and the former spaces
    // stay.
    bar.setGrooveOutterSpace("1,2,3");
    EXPECT_EQ(bar.grooveOutterSpace(), QString("10,10"));
}

TEST_F(SeekBarFixture, MarginTextNeedsExactlyFourNumbers)
{
    bar.setTrimRangeMargin("2,4,6,8");
    EXPECT_EQ(bar.trimRangeMargin(), QString("2,4,6,8"));
    // A refused text leaves all four former margins in place instead of changing the first three.
    bar.setTrimRangeMargin("1,2,3");
    EXPECT_EQ(bar.trimRangeMargin(), QString("2,4,6,8"));
    bar.setTrimRangeMargin("");
    EXPECT_EQ(bar.trimRangeMargin(), QString("2,4,6,8"));
}

TEST_F(SeekBarFixture, GlobalPositionsRoundTrip)
{
    // Moved away from the screen's origin, so that mixing up global and local positions would show
    // as a wrong x.
    bar.move(30, 40);
    bar.setGrooveOutterSpace("5,5");
    const int x = bar.calcGlobalPosByValue(60);
    EXPECT_EQ(x, bar.mapToGlobal(QPoint(bar.rangeValueToPixelPos(60), 0)).x());
    EXPECT_EQ(bar.calcValueByGlobalPos(QPoint(x, 0)), 60);
    EXPECT_FALSE(bar.handleSize().isEmpty());
}

TEST_F(SeekBarFixture, RangePictureIsDrawnOnlyOverTheUsableRange)
{
    const QString path = writePicture(TestEnv::newDir("seekbar") + "/range.png", QSize(12, 8));
    bar.setUsableRange(30, 70);
    bar.setValue(0);
    // Takes the handle out of both pictures, so the difference between them comes from the range
    // picture.
    bar.setTrimRangeShowOnly(true);
    // The reference has to be rendered before the style sheet is set.
    const QImage plain = renderOf(&bar);
    bar.setStyleSheet(QString("uxPlaySeekingBar { qproperty-trimRangeImage: \"%1\"; "
                              "qproperty-trimRangeMargin: \"2,2,2,2\"; }")
                          .arg(path));
    // Rendering comes before the property checks, since Qt applies qproperty values when the
    // widget is polished.
    const QImage skinned = renderOf(&bar);
    EXPECT_EQ(bar.trimRangeImage(), path);
    EXPECT_EQ(bar.trimRangeMargin(), QString("2,2,2,2"));

    // With a usable range of 30 to 70, the pixel at 50 must change and the pixel at 10 must stay
    // as it was.
    const int y = bar.height() / 2;
    const int inside = bar.rangeValueToPixelPos(50);
    const int outside = bar.rangeValueToPixelPos(10);
    EXPECT_NE(skinned.pixel(inside, y), plain.pixel(inside, y));
    EXPECT_EQ(skinned.pixel(outside, y), plain.pixel(outside, y));

    QPixmap target;
    // On success the pixmap has exactly the size asked for, whatever the picture's own 12x8. An
    // empty size gives false.
    EXPECT_TRUE(bar.scaleTrimRangeImage(target, QSize(100, 8)));
    EXPECT_EQ(target.size(), QSize(100, 8));
    EXPECT_FALSE(bar.scaleTrimRangeImage(target, QSize(0, 0)));
    bar.setTrimRangeImage("");
    EXPECT_FALSE(bar.scaleTrimRangeImage(target, QSize(100, 8)));
}

TEST_F(SeekBarFixture, ShowOnlyHidesTheHandle)
{
    bar.setValue(50);
    const QImage withHandle = renderOf(&bar);
    bar.setTrimRangeShowOnly(true);
    const QImage without = renderOf(&bar);
    EXPECT_NE(withHandle, without);
    // The groove is still painted when the handle is gone.
    EXPECT_GT(distinctColours(without), 1);
}

TEST(Slider, ClickBesideTheHandleJumps)
{
    uxSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(220, 24);
    QSignalSpy actions(&slider, &QSlider::actionTriggered);
    // Position 75 is away from the handle, which rests at the minimum, so the click lands on the
    // groove.
    const int x = slider.rangeValueToPixelPos(75);
    EXPECT_EQ(slider.pixelPosToRangeValue(x), 75);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(x, slider.height() / 2));
    EXPECT_EQ(slider.value(), 75);
    // ASSERT, because reading the first entry of an empty spy would fail in the next line.
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.at(0).at(0).toInt(), int(QAbstractSlider::SliderMove));

    QTest::mouseClick(&slider, Qt::RightButton, {}, QPoint(slider.rangeValueToPixelPos(10), 12));
    EXPECT_EQ(slider.value(), 75);
}

TEST_F(SeekBarFixture, PressOnTheHandleDragsInsteadOfJumping)
{
    // With outer clicks allowed, no range can prevent a jump; the handle under the pointer has to.
    bar.setOutterTrimRangeClickable(true);
    bar.setValue(50);
    QSignalSpy actions(&bar, &QSlider::actionTriggered);
    // One pixel beside the centre, yet still on the handle.
    const QPoint onHandle = pointOf(50) + QPoint(1, 0);
    QTest::mousePress(&bar, Qt::LeftButton, {}, onHandle);
    EXPECT_TRUE(bar.isSliderDown());
    EXPECT_EQ(bar.value(), 50);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, onHandle);
    // Other slider actions are tolerated here; only the one that reports a jump must be absent.
    for (const QList<QVariant>& a : actions)
        EXPECT_NE(a.at(0).toInt(), int(QAbstractSlider::SliderMove));
}

TEST(SeekBar, VerticalBarMapsAlongItsHeight)
{
    uxPlaySeekingBar bar;
    bar.setOrientation(Qt::Vertical);
    bar.setRange(0, 100);
    bar.resize(24, 220);
    bar.setOutterTrimRangeClickable(true);
    // Pixels count downwards, so the smaller value has the larger y. The same mapping must serve
    // the click below, where x = 12 is the middle of the 24 pixel width.
    EXPECT_GT(bar.rangeValueToPixelPos(0), bar.rangeValueToPixelPos(100)); // the maximum is at the top
    const int y = bar.rangeValueToPixelPos(25);
    EXPECT_EQ(bar.pixelPosToRangeValue(y), 25);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(12, y));
    EXPECT_EQ(bar.value(), 25);
}

TEST_F(SeekBarFixture, SkinMayNameThePictureAsAUrl)
{
    // A skin may write url(...) instead of a quoted path, and the property must still hold the
    // plain path.
    const QString path = writePicture(TestEnv::newDir("seekbarurl") + "/range.png", QSize(12, 8));
    bar.setStyleSheet(QString("uxPlaySeekingBar { qproperty-trimRangeImage: url(%1); "
                              "qproperty-trimRangeMargin: \"0,3,0,3\"; }")
                          .arg(path));
    // The bar is neither shown nor rendered here, so it has to be polished by hand before the
    // sheet's properties can be read.
    bar.ensurePolished();
    EXPECT_EQ(bar.trimRangeImage(), path);
    EXPECT_EQ(bar.trimRangeMargin(), QString("0,3,0,3"));
    QPixmap target;
    EXPECT_TRUE(bar.scaleTrimRangeImage(target, QSize(50, 8)));
}
