/*
 * Supplies clips whose picture tells the time, and works the trim dialog through mouse events on
 * its own controls. ffmpeg builds the clips from stretches of plain colour, so colourOf() on a
 * thumbnail shows which part of the source it came from. The calls that drive the dialog report
 * failure by returning false and fail no test themselves, so their result has to be checked.
 * waitUntilReady() belongs before them, since seekTo() gives up at once when the preview does not
 * exist yet.
 */
#include "SegmentTestSupport.h"

#include "FfTrimEditDialog.h"
#include "FfTrimPieceListView.h"
#include "FfTrimPieceWidget.h"
#include "FfTrimRules.h"
#include "MediaFixtures.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "uxLongTimeEdit.h"
#include "uxPlaySeekingBar.h"
#include "uxTrimSeekingBar.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace SegmentTestSupport {

namespace {

// Colours one after another (name, seconds) at the frame rate, beside a
// 6 s tone, in MP4; made once per path and run. The path, empty when it
// cannot be made.
QString colours(const QString& name, const QString& rate, const QList<QPair<QString, double>>& parts)
{
    // Keyed by the name alone, so one name must stand for one set of colours and rate. A failed
    // attempt is kept as an empty path and is not repeated during the run.
    static QMap<QString, QString> made;
    if (made.contains(name))
        return made[name];
    // One folder for every clip: making it anew would remove the clips made before.
    static const QString dir = TestEnv::newDir("segment-colours");
    const QString path = dir + "/" + name;
    QStringList args;
    QString inputs;
    for (int i = 0; i < parts.size(); ++i) {
        // The %3 is left open here and filled by the next arg(), giving for example
        // color=c=red:s=160x120:r=25:d=2.
        const QString colour = QString("color=c=%1:s=160x120:r=%2:d=%3").arg(parts[i].first, rate);
        args += {"-f", "lavfi", "-i", colour.arg(parts[i].second)};
        inputs += QString("[%1:v]").arg(i);
    }
    // The tone is the input after the colours, so its index equals their count: with three colours
    // at 0 to 2 it is 3:a.
    const QString n = QString::number(parts.size());
    args += {"-f",
             "lavfi",
             "-i",
             "sine=frequency=440:duration=6",
             "-filter_complex",
             inputs + "concat=n=" + n + ":v=1:a=0[v]",
             "-map",
             "[v]",
             "-map",
             n + ":a",
             "-c:v",
             "mpeg4",
             "-q:v",
             "3",
             "-c:a",
             "aac",
             path};
    made[name] = MediaFixtures::ffmpeg(args) && QFileInfo::exists(path) ? path : QString();
    return made[name];
}

} // namespace

QString colourClip()
{
    return colours("colours.mp4", "25", {{"red", 2}, {"lime", 2}, {"blue", 2}});
}

// A part of 0.6 s is shorter than the 0.67 s between two frames, so it yields a single frame.
QString slowColourClip()
{
    // One frame each of blue and red, at 1.5 frames a second.
    return colours("slow.mp4", "3/2", {{"blue", 0.6}, {"red", 0.6}, {"lime", 4.8}});
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    return TestEnv::waitFor(done, ms);
}

// Judges the centre pixel alone. The gap between 90 and 150 leaves room for what lossy encoding
// does to a colour, and a blend of two falls through to '?'. The clips use lime because it is full
// green at 255; the colour named green is only 128 and would miss the limit.
char colourOf(const QImage& picture)
{
    if (picture.isNull())
        return '?';
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
        return 'r';
    if (c.green() > 150 && c.red() < 90 && c.blue() < 90)
        return 'g';
    if (c.blue() > 150 && c.red() < 90 && c.green() < 90)
        return 'b';
    return '?';
}

// Gives -1 without the label, which matches no second a caller could wait for.
int shownPosition(FfTrimEditDialog* dialog)
{
    const auto* label = dialog->findChild<QLabel*>("labelCurrentTime");
    return label ? uxLongTimeEdit::secondsOf(label->text()) : -1;
}

bool seekTo(FfTrimEditDialog* dialog, int seconds)
{
    auto* bar = dialog->findChild<uxTrimSeekingBar*>("trimSeekingBar");
    auto* preview = dialog->findChild<QFFPreviewWrapper*>();
    if (!bar || !preview)
        return false;
    uxPlaySeekingBar* play = bar->playSeekingBar();
    // Queued to this thread after the dialog's own slot, so a frame seen
    // here has already reached the dialog.
    QObject receiver;
    QList<double> frames;
    QObject::connect(
        preview, &QFFPreviewWrapper::gotOutputRender, &receiver, [&frames](double t) { frames << t; },
        Qt::QueuedConnection);
    // When the bar is already at the second nothing is clicked, so no new frame can be demanded
    // below; position and label must still agree.
    const bool moved = play->value() != seconds;
    if (moved) {
        const int along = play->rangeValueToPixelPos(seconds);
        QTest::mouseClick(play, Qt::LeftButton, Qt::NoModifier, QPoint(along, play->height() / 2));
    }
    // Preview, label and frame are updated at different times, so all of them must agree. Seeking
    // to 2 takes a frame from 1.8 up to just under 3; a frame at 3.5 from an earlier position
    // would satisfy frameServes() but not the upper limit.
    const bool there = waitFor([&] {
        int position = -1;
        preview->GetProgress(&position);
        const bool framed = std::any_of(frames.begin(), frames.end(), [seconds](double t) {
            return FfTrimRules::frameServes(t, seconds) && t < seconds + 1;
        });
        return position == seconds && shownPosition(dialog) == seconds && (framed || !moved);
    });
    if (!there) {
        int position = -1;
        preview->GetProgress(&position);
        qWarning("seek to %d: bar at %d of %d..%d (%d px), preview at %d, shown %d", seconds, play->value(),
                 play->minimum(), play->maximum(), play->width(), position, shownPosition(dialog));
    }
    return there;
}

bool dragStartHandle(FfTrimEditDialog* dialog, int seconds)
{
    auto* bar = dialog->findChild<uxTrimSeekingBar*>("trimSeekingBar");
    if (!bar)
        return false;
    QToolButton* handle = bar->startButton();
    const QPoint inHandle(handle->width() / 2, handle->height() / 2);
    const QPoint from = handle->mapToGlobal(inHandle);
    // The handle sits left of its value; the bar reads the value half a
    // handle to the right of the cursor.
    const QPoint to(bar->playSeekingBar()->calcGlobalPosByValue(seconds) - handle->width() / 2, from.y());
    // With a handle 10 px wide and the second at x = 200, the cursor goes to 195 and the bar reads
    // 195 + 5 = 200.
    QMouseEvent press(QEvent::MouseButtonPress, inHandle, from, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    // As in a real drag, the move is caused by no button but carries the left one as held; the
    // release then has none held.
    QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    // The local position is worked out again, because the handle may have moved under the cursor
    // since.
    QMouseEvent release(QEvent::MouseButtonRelease, handle->mapFromGlobal(to), to, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
    return bar->trimStart() == seconds;
}

// The right colour is not enough: a thumbnail not marked exact counts as not showing it, and so
// does a null row.
bool showsColour(const FfTrimPieceWidget* row, char colour)
{
    return row && row->isExactThumbnail() && colourOf(row->thumbnail()) == colour;
}

bool waitUntilReady(FfTrimEditDialog* dialog)
{
    auto* list = dialog->findChild<FfTrimPieceListView*>("frmTrimPieceList");
    // The preview is looked up anew in each round, as it may appear only during the wait, while
    // the list must exist from the start. An empty list never becomes ready, having no current
    // row.
    return list && waitFor([&] {
               if (!dialog->findChild<QFFPreviewWrapper*>() || !list->currentItem())
                   return false;
               for (int i = 0; i < list->itemCount(); ++i) {
                   if (!list->itemByIndex(i)->isExactThumbnail())
                       return false;
               }
               return true;
           });
}

} // namespace SegmentTestSupport
