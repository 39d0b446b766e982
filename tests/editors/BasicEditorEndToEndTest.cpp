/*
 * Takes two copies of a clip through the whole path: they are added to the list, edited in the
 * dialog, converted, and the resulting files are measured. Both entries get the same edits except
 * for the watermark, a picture for the first and a text for the second, so one loop can check both
 * results. The edit dialog and the message boxes hold up the code that opens them, so their
 * answers are set up before that call. The hooks used for this are global and are cleared after
 * use.
 */
#include "BasicEditorSupport.h"
#include "FfProfileModel.h"
#include "FfVideoEditDlg.h"
#include "FfVideoForm.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoPlayer.h"
#include "FfVideoView.h"
#include "ListTestSupport.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "VideoConverterDlg.h"
#include "uxFileUtils.h"
#include "uxLongTimeEdit.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using BasicEditorSupport::answerNextDialog;
using BasicEditorSupport::child;

namespace {

// The hooks are plain functions that capture nothing, so what they hand out and what they record
// passes through these globals.
QStringList g_basicPicture;
QStringList g_boxes;

QStringList chooseBasicPicture(const QString&, const QString&, const QString&)
{
    return g_basicPicture;
}

void answerOk(uxMessageBox* box)
{
    g_boxes << box->labelInfo();
    // The box is closed from a zero timer, so done() comes when events are next handled and not in
    // the middle of the hook. With the box as context, the call is dropped if the box is destroyed
    // first.
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

struct Rgb
{
    double r = 0, g = 0, b = 0;
    double light() const { return (r + g + b) / 3; }
};

// The mean colour of a rectangle of an rgb24 frame of the given width.
Rgb meanOf(const QByteArray& frame, int frameWidth, const QRect& rect)
{
    Rgb sum;
    // bottom() and right() of a QRect are the last row and column inside it, hence the <=. A
    // rectangle at y 200 with height 30 covers rows 200 to 229.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Rows follow each other without padding, three bytes to a pixel: in a frame 320 wide,
            // pixel (2, 1) starts at (320 + 2) * 3 = 966.
            const int at = (y * frameWidth + x) * 3;
            // Where char is signed, a full channel of 255 would be added as -1 without the cast.
            sum.r += static_cast<unsigned char>(frame[at]);
            sum.g += static_cast<unsigned char>(frame[at + 1]);
            sum.b += static_cast<unsigned char>(frame[at + 2]);
        }
    }
    // The rectangle must lie inside the frame and hold at least one pixel, since n divides the
    // sums.
    const double n = double(rect.width()) * rect.height();
    return Rgb{sum.r / n, sum.g / n, sum.b / n};
}

// The edits both entries get: the section from 1 to 3 s, the left half of
// the picture filling the frame, double volume, and an opaque watermark
// 40 pixels in from the top left corner.
void editCommon(FfVideoEditDlg* d)
{
    child<uxLongTimeEdit>(d, "tmTrimStart")->setValue(1);
    child<uxLongTimeEdit>(d, "tmTrimEnd")->setValue(3);
    // The aspect ratio is released before the width changes, so the height stays at the full 240
    // and the crop becomes exactly the left half.
    child<QCheckBox>(d, "chkKeepAspectRatio")->setChecked(false);
    child<QSpinBox>(d, "spinCropWidth")->setValue(160);
    auto* zoom = child<QComboBox>(d, "cmbZoomMode");
    // Chosen by the stored value and not by position, because the value is what ends up in the
    // record's zoom field.
    zoom->setCurrentIndex(zoom->findData(0));
    child<QSpinBox>(d, "spxOutputVolume")->setValue(200);
    child<QCheckBox>(d, "chkWatermarkEnable")->setChecked(true);
    child<QSpinBox>(d, "spinWatermarkTransparent")->setValue(0);
}

// Called once the kind of watermark is chosen, and before the picture or the text gives the box
// its size.
void placeBox(FfVideoEditDlg* d)
{
    child<QSpinBox>(d, "spinWatermarkLeft")->setValue(40);
    child<QSpinBox>(d, "spinWatermarkTop")->setValue(40);
}

} // namespace

TEST(BasicEditorEndToEnd, TwoEntriesEditedThroughTheListConvertAsEdited)
{
    const QString dir = TestEnv::newDir("basic-editor-e2e");
    const QString first = dir + "/halves1.mp4", second = dir + "/halves2.mp4";
    // The colour checks at the end rely on this clip being red on the left and blue on the right.
    ASSERT_TRUE(BasicEditorSupport::makeHalvesClip(first, 4));
    ASSERT_TRUE(QFile::copy(first, second));
    QImage green(100, 60, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    const QString picture = dir + "/green.png";
    ASSERT_TRUE(green.save(picture));

    FfProfileModel catalogue;
    const QModelIndex profile = ListTestSupport::loadCatalogue(&catalogue);
    ASSERT_TRUE(catalogue.profileByModelIndex(profile));
    ListTestSupport::setProductParameters({{"enableVideoInput", "1"}, {"corvaneProduct", "0"}});
    uxSrcMgr::instance()->publishConversionLogDir();
    // Declared before the form that is given a pointer to it, so it is destroyed after the form.
    FfVideoPlayer player;
    FfVideoForm form;
    form.setFfVideoPlayer(&player);
    FfVideoModel* model = form.ffVideoModel();
    model->setProfileModel(&catalogue);
    form.resize(700, 400);
    form.show();
    ASSERT_TRUE(ListTestSupport::addFiles(model, {first, second}, {profile})) << model->rowCount();

    uxFileUtils::setChooserHook(chooseBasicPicture);
    g_basicPicture = QStringList{picture};
    QSize frames[2];
    for (int row = 0; row < 2; ++row) {
        FfVideoModelItem* entry = model->itemByModelIndex(model->index(row, 0));
        ASSERT_TRUE(entry);
        form.ffVideoView()->setCurrentItem(model->index(row, 0));
        const COOutput* out = entry->output(0, false);
        // The frame the watermark box is measured in: the output's own size, or the source's 320 x
        // 240 when the output has none. The checks on the converted files scale the box from it.
        frames[row] = out->width > 0 && out->height > 0 ? QSize(out->width, out->height) : QSize(320, 240);
        const bool withPicture = row == 0;
        // onActEdit returns only after the dialog has closed, so the edits are lined up before the
        // call.
        answerNextDialog<FfVideoEditDlg>([withPicture](FfVideoEditDlg* d) {
            editCommon(d);
            if (withPicture) {
                child<QRadioButton>(d, "radioWatermarkPic")->setChecked(true);
                placeBox(d);
                child<QToolButton>(d, "btnWatermarkPicSel")->click();
            } else {
                child<QRadioButton>(d, "radioWatermarkText")->setChecked(true);
                placeBox(d);
                QTest::keyClicks(child<QLineEdit>(d, "edtWatermarkText"), "WWW");
            }
        });
        form.onActEdit();
        const CIInput* in = entry->input();
        EXPECT_DOUBLE_EQ(in->trimStart, 1.0) << row;
        EXPECT_DOUBLE_EQ(in->trimLength, 2.0) << row;
        // Double volume is 2 * 256 = 512. The unary plus passes a promoted copy, where EXPECT_EQ
        // would otherwise bind a reference to the field itself.
        EXPECT_EQ(+in->effect.volume, 512) << row;
        EXPECT_EQ(in->zoom, 0) << row;
        EXPECT_EQ(QRect(in->crop.left, in->crop.top, in->crop.width, in->crop.height), QRect(0, 0, 160, 240));
        ASSERT_NE(in->wmFile, nullptr) << row;
        // The dialog has closed by now, so the file must outlive it. This matters most for the
        // text row, whose picture was drawn during the edit.
        EXPECT_TRUE(QFileInfo::exists(QString::fromUtf8(in->wmFile))) << row;
    }
    uxFileUtils::setChooserHook(nullptr);
    const CIInput* pictureInput = model->itemByModelIndex(model->index(0, 0))->input();
    const CIInput* textInput = model->itemByModelIndex(model->index(1, 0))->input();
    EXPECT_EQ(QString::fromUtf8(pictureInput->wmFile), picture);
    const QRect pictureBox(pictureInput->wmX, pictureInput->wmY, pictureInput->wmW, pictureInput->wmH);
    const QRect textBox(textInput->wmX, textInput->wmY, textInput->wmW, textInput->wmH);
    EXPECT_EQ(pictureBox.topLeft(), QPoint(40, 40));
    // A newly chosen picture keeps its own size up to a quarter of the frame each way. In a 320 x
    // 240 frame, 100 x 60 becomes 80 x 60.
    EXPECT_EQ(pictureBox.size(), QSize(qMin(100, frames[0].width() / 4), qMin(60, frames[0].height() / 4)));
    // The size of the text depends on the font in use, so only a lower bound is checked.
    EXPECT_GT(textBox.width(), 10);
    EXPECT_GT(textBox.height(), 10);

    const QString output = TestEnv::newDir("basic-editor-e2e-out");
    QList<QModelIndex> items;
    double total = 0;
    ASSERT_TRUE(form.prepareConvert(output, items, total));
    ASSERT_EQ(items.size(), 2);
    g_boxes.clear();
    uxMessageBox::setRunHook(answerOk);
    {
        // The inner scope destroys the dialog while answerOk is still installed, and the output
        // folder is read only after that.
        VideoConverterDlg run;
        run.setVideoModel(model);
        run.setDestination(output);
        run.setConvertItemsList(items);
        run.setTotalConvertLength(int(total));
        run.startConvert();
        run.exec();
    }
    uxMessageBox::setRunHook(nullptr);
    EXPECT_TRUE(g_boxes.contains("Conversion is completed.")) << g_boxes.join(" | ").toStdString();

    // Sorted by name, so made[0] comes from halves1 and made[1] from halves2, and the index
    // matches the row in the list.
    const QStringList made = QDir(output).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(made.size(), 2) << made.join(", ").toStdString();
    const double sourceVolume = BasicEditorSupport::meanVolume(first);
    ASSERT_FALSE(std::isnan(sourceVolume));
    for (int row = 0; row < 2; ++row) {
        const QString path = output + "/" + made[row];
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(made[row].startsWith(row == 0 ? "halves1" : "halves2"));
        EXPECT_NEAR(MediaFixtures::durationOf(path), 2.0, 0.1);
        // Doubling the amplitude raises the level by 20 * log10(2), about 6.02 dB.
        EXPECT_NEAR(BasicEditorSupport::meanVolume(path) - sourceVolume, 6.0, 1.0);

        const QJsonObject video = MediaFixtures::firstStream(path, "video");
        const int w = video["width"].toInt(), h = video["height"].toInt();
        ASSERT_GT(w, 0);
        const QByteArray frame = MediaFixtures::frameOf(path, "rgb24");
        // meanOf indexes the frame without checks of its own, so the size must be exactly three
        // bytes for each pixel.
        ASSERT_EQ(frame.size(), w * h * 3);
        // Outside the box the left half fills the frame: red everywhere.
        const QRect box = row == 0 ? pictureBox : textBox;
        const QSize reference = frames[row];
        // The box was stored in pixels of the reference frame and is scaled to the size that came
        // out: with a reference 320 wide and a file 640 wide, x 40 becomes 80.
        const QRect inFrame(box.x() * w / reference.width(), box.y() * h / reference.height(),
                            box.width() * w / reference.width(), box.height() * h / reference.height());
        // Samples at the bottom right, just past the centre and at the bottom left, away from the
        // box near the top left. The first two would be blue if the crop had been ignored.
        for (const QRect& outside : {QRect(w - 40, h - 40, 30, 30), QRect(w / 2 + 10, h / 2 + 10, 30, 30),
                                     QRect(4, h - 40, 30, 30)}) {
            const Rgb c = meanOf(frame, w, outside);
            EXPECT_GT(c.r, 180);
            EXPECT_LT(c.g, 60);
            EXPECT_LT(c.b, 60) << "the blue half was cropped away";
        }
        // Four pixels are taken off each side, so blurring from scaling and compression at the
        // edge of the box stays out of the mean.
        const Rgb inside = meanOf(frame, w, inFrame.adjusted(4, 4, -4, -4));
        if (row == 0) {
            EXPECT_GT(inside.g, 180);
            EXPECT_LT(inside.r, 80);
        } else {
            // The letters cover only part of the box, so it is compared with bare background and
            // not with a fixed level. Pure red has a mean of 85 and white one of 255, so even thin
            // strokes raise it.
            const Rgb red = meanOf(frame, w, QRect(w - 40, h - 40, 30, 30));
            EXPECT_GT(inside.light(), red.light() + 10) << "white text lightens its box";
        }
    }
}
