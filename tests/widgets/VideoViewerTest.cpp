/*
 * Checks how uxVideoViewer places, stores and paints frames, and how the full-screen viewer shows
 * and hides a control bar. A video rectangle needs both a widget size and an input size, whichever
 * comes last, while frames are kept apart from that geometry and can be read back through
 * picture(). Painting is checked by rendering the widget into an image and probing pixels whose
 * region follows from the 640 x 480 layout.
 */
#include "WidgetTestHelpers.h"
#include "uxVideoFullScreenViewer.h"
#include "uxVideoViewer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace WidgetTest;

namespace {

// RGB32 has no transparency, so the colour that was filled in can be compared exactly with the
// pixels read back.
QImage frame(const QSize& size, const QColor& colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

} // namespace

TEST(VideoViewer, NoVideoRectangleBeforeAnInputSize)
{
    uxVideoViewer viewer;
    QSignalSpy changed(&viewer, &uxVideoViewer::videoRectChanged);
    viewer.resize(640, 480);
    viewer.setAspectRatio(uxVideoViewer::AspectRatio_16_9);
    // The area for the aspect is known from the widget alone, but without an input size there is
    // nothing to fit into it and nothing to announce.
    EXPECT_TRUE(viewer.videoRect().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(viewer.viewerRect(), QRect(0, 60, 640, 360));
}

TEST(VideoViewer, LetterboxesTheInputInsideTheAspectArea)
{
    uxVideoViewer viewer;
    viewer.resize(640, 480);
    viewer.setAspectRatio(uxVideoViewer::AspectRatio_16_9);
    // Attached after the resize and the aspect change, so the single signal belongs to
    // setInputVideo().
    QSignalSpy changed(&viewer, &uxVideoViewer::videoRectChanged);
    viewer.setInputVideo(QSize(720, 576), false, false, false);
    EXPECT_EQ(viewer.videoRect(), QRect(95, 60, 450, 360));
    // Must stop the test on failure, because the next line reads the first recorded signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toRect(), QRect(95, 60, 450, 360));

    viewer.setInputVideo(QSize(1920, 1080), true, false, false);
    EXPECT_EQ(viewer.displaySize(), QSize(3840, 1080));
    // Half-size 3D already holds both views in one frame, so the width is no longer doubled and
    // 16:9 fills the whole area.
    viewer.update3DInput(true, false, true);
    EXPECT_EQ(viewer.displaySize(), QSize(1920, 1080));
    EXPECT_EQ(viewer.videoRect(), QRect(0, 60, 640, 360));

    EXPECT_EQ(viewer.calcVideoHint(500, QSize(720, 576), 16, 9), QSize(496, 280));
    // Without a width argument the hint comes out at 640, the width of this viewer.
    EXPECT_EQ(viewer.calcVideoHint(QSize(720, 576), 16, 9), QSize(640, 360));
    EXPECT_EQ(viewer.sizeHint(), QSize(640, 360));
    EXPECT_EQ(viewer.minimumSizeHint(), QSize(320, 180));

    viewer.setInputVideo(QSize(0, 0), false, false, false); // a zero size never divides
    EXPECT_TRUE(viewer.videoRect().isEmpty());
}

TEST(VideoViewer, PaintsFrameMarginAndPadding)
{
    uxVideoViewer viewer;
    viewer.resize(640, 480);
    viewer.setAspectRatio(uxVideoViewer::AspectRatio_16_9);
    viewer.setInputVideo(QSize(720, 576), false, false, false);
    viewer.onUpdateVideo(frame(QSize(720, 576), Qt::red));
    const QImage img = renderOf(&viewer);
    EXPECT_EQ(QColor(img.pixel(320, 240)), QColor(Qt::red));
    // The area covers rows 60 to 419 and the video starts at column 95. Row 5 is therefore outside
    // the area, and column 10 at row 100 is inside it but beside the video.
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(Qt::white));    // margin
    EXPECT_EQ(QColor(img.pixel(10, 100)), QColor(Qt::black)); // padding

    viewer.setPaddingColor(Qt::blue);
    // With the frame gone, the padding colour also fills the place where the video was.
    viewer.clearVideo();
    const QImage empty = renderOf(&viewer);
    EXPECT_EQ(QColor(empty.pixel(320, 240)), QColor(Qt::blue));
    EXPECT_EQ(viewer.picture(), nullptr);
}

TEST(VideoViewer, ReusesTheFrameBufferWhileTheSizeStays)
{
    uxVideoViewer viewer;
    viewer.onUpdateVideo(frame(QSize(320, 240), Qt::red));
    const QImage* first = viewer.picture();
    ASSERT_NE(first, nullptr);
    viewer.onUpdateVideo(frame(QSize(320, 240), Qt::green));
    // The same QImage object is overwritten, so a pointer kept from picture() shows the newer
    // frame and is no snapshot.
    EXPECT_EQ(viewer.picture(), first);
    EXPECT_EQ(QColor(viewer.picture()->pixel(5, 5)), QColor(Qt::green));
    viewer.onUpdateVideo(frame(QSize(160, 120), Qt::green));
    // Only the size is compared here, since a new buffer may be given the old address.
    EXPECT_EQ(viewer.picture()->size(), QSize(160, 120));
    // A null image is ignored and the last frame stays.
    viewer.onUpdateVideo(QImage());
    EXPECT_EQ(viewer.picture()->size(), QSize(160, 120));
}

TEST(VideoViewer, StaticPictureIgnoresFrames)
{
    uxVideoViewer viewer;
    viewer.setShowStaticPicture(true, frame(QSize(100, 100), Qt::red));
    viewer.onUpdateVideo(frame(QSize(100, 100), Qt::green));
    ASSERT_NE(viewer.picture(), nullptr);
    EXPECT_EQ(QColor(viewer.picture()->pixel(1, 1)), QColor(Qt::red));

    // A file that cannot be loaded drops the earlier static picture as well, leaving none.
    viewer.setShowStaticPicture(true, QString("/nonexistent/picture.png"));
    EXPECT_EQ(viewer.picture(), nullptr);
    // Static mode has to be switched off before frames are accepted again.
    viewer.setShowStaticPicture(false, QString());
    viewer.onUpdateVideo(frame(QSize(100, 100), Qt::green));
    EXPECT_NE(viewer.picture(), nullptr);
}

TEST(VideoViewer, SkinSetsColoursThroughProperties)
{
    uxVideoViewer viewer;
    viewer.resize(320, 240);
    viewer.setStyleSheet("uxVideoViewer { qproperty-clrMargin: #102030; qproperty-clrPadding: #405060; "
                         "qproperty-aspectRatio: AspectRatio_4_3; }");
    // The qproperty values are applied when the style polishes the widget. This viewer is not
    // shown, so polishing has to be forced before they are read.
    viewer.ensurePolished();
    EXPECT_EQ(viewer.marginColor(), QColor("#102030"));
    EXPECT_EQ(viewer.paddingColor(), QColor("#405060"));
    EXPECT_EQ(viewer.aspectRatio(), uxVideoViewer::AspectRatio_4_3);
    EXPECT_TRUE(viewer.paddingBrush().isEmpty());
}

TEST(FullScreenViewer, ControlBarFollowsTheBottomEdge)
{
    uxVideoFullScreenViewer viewer;
    viewer.resize(400, 300);
    // A child counts as visible only when its parent is shown, so the bar checks below depend on
    // this.
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_TRUE(viewer.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(viewer.viewerRect(), QRect(0, 0, 400, 300));

    // Declared after the viewer that becomes its parent, so it is destroyed first and the viewer
    // does not try to delete an object on the stack.
    QWidget bar;
    bar.setMinimumHeight(30);
    viewer.setControlBar(&bar);
    EXPECT_EQ(bar.parentWidget(), &viewer);
    EXPECT_FALSE(bar.isVisible());

    viewer.checkControlBar(QPoint(10, 100));
    EXPECT_FALSE(bar.isVisible());
    // Row 296 is among the last five of 300. Row 285 is not, and keeps the bar up only because the
    // bar, at least 30 high, lies under it.
    viewer.checkControlBar(QPoint(10, 296));
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.width(), 400);
    viewer.checkControlBar(QPoint(10, 285)); // on the bar: it stays
    EXPECT_TRUE(bar.isVisible());
    viewer.checkControlBar(QPoint(10, 100));
    EXPECT_FALSE(bar.isVisible());
    viewer.checkControlBar(QPoint(-5, 299)); // outside the viewer
    EXPECT_FALSE(bar.isVisible());

    // Taking the bar away also clears its parent, so it belongs to the caller again.
    viewer.setControlBar(nullptr);
    EXPECT_EQ(bar.parentWidget(), nullptr);
    EXPECT_EQ(viewer.controlBar(), nullptr);
}
