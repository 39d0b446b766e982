/*
 * Checks how a watermark picture is sized, drawn, stored, handed to an entry and chosen from disk.
 * The sizing tests run tables of cases through static functions and touch no files. The tests of
 * rendered text follow one file from its making in the output temp folder, through its copy to an
 * entry, to its removal. The chooser tests put real files, good and bad, in the run folder. The
 * last one replaces the file dialog and the message box with hooks, which share their answers and
 * findings with the test through file-level variables.
 */
#include "FfWatermarkHelper.h"
#include "TestEnv.h"
#include "WatermarkPicture.h"
#include "ff_records.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Builds an output record in which only the four fields that matter to the box are set. A ratio of
// 0 by 0 stands for an output without a display ratio, and a size of 0 by 0 for one without a
// frame size.
COOutput outputOf(int width, int height, int ratioW, int ratioH)
{
    COOutput out;
    // The record is cleared byte by byte first, so the fields not set below read as zero and not
    // as whatever the stack held.
    std::memset(&out, 0, sizeof out);
    out.width = width;
    out.height = height;
    out.ratioW = ratioW;
    out.ratioH = ratioH;
    return out;
}

// QDir sorts the names by default, so two lists taken at different times compare equal whenever
// the folder holds the same files.
QStringList tempFolderFiles()
{
    return QDir(uxSettings::instance()->outputTempDir()).entryList(QDir::Files);
}

// Returns the full path, or an empty string when Qt cannot save in that format. Callers must check
// for the empty string before they use the path.
QString writePicture(const QString& name, const QSize& size, const char* format, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = TestEnv::runDir() + "/" + name;
    return image.save(path, format) ? path : QString();
}

} // namespace

// The box is given in frame pixels, which need not be square. At 4:3 on 720x480 a pixel is
// (4/3)/(720/480) = 0.89 as wide as it is tall, so 60 rows become 53. At 16:9 it is 1.185, so 200
// columns become 168, the fraction dropped. After that the box is cut to the room left: from x =
// 600 in a frame of 720 that is 120.
TEST(BasicEditorWatermark, TextBoxFollowsTheOutputsPixelShapeAndTheRoomLeft)
{
    struct Case
    {
        const char* what;
        QSize picture;
        COOutput output;
        QSize frame;
        QPoint position;
        QSize box;
    } cases[] = {
        {"4:3 on 720x480 shortens the height",
         {200, 60},
         outputOf(720, 480, 4, 3),
         {720, 480},
         {0, 0},
         {200, 53}},
        {"16:9 on 720x480 narrows the width",
         {200, 60},
         outputOf(720, 480, 16, 9),
         {720, 480},
         {0, 0},
         {168, 60}},
        {"no display ratio keeps the picture's size",
         {200, 60},
         outputOf(720, 480, 0, 0),
         {720, 480},
         {0, 0},
         {200, 60}},
        {"no frame size keeps the picture's size",
         {200, 60},
         outputOf(0, 0, 16, 9),
         {720, 480},
         {0, 0},
         {200, 60}},
        {"a wide text gets exactly the room to the right",
         {500, 60},
         outputOf(720, 480, 0, 0),
         {720, 480},
         {600, 10},
         {120, 60}},
        {"a tall text gets exactly the room below",
         {100, 80},
         outputOf(720, 480, 0, 0),
         {720, 480},
         {0, 430},
         {100, 50}},
        {"an empty text has no box", {0, 0}, outputOf(720, 480, 4, 3), {720, 480}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WatermarkPicture::textBox(c.picture, &c.output, c.frame, c.position), c.box) << c.what;
}

// Each side is limited on its own, so the picture's shape may change: 640x40 in a 1280x720 frame
// becomes 320x40. The room left counts as well: at 1200,700 only 80x20 remains, less than the
// quarter of 320x180. A picture that is already smaller is not enlarged.
TEST(BasicEditorWatermark, PictureBoxIsLimitedToAQuarterOfTheFrameOnEachSide)
{
    struct Case
    {
        QSize picture;
        QSize frame;
        QPoint position;
        QSize box;
    } cases[] = {
        {{640, 480}, {1280, 720}, {0, 0}, {320, 180}}, {{100, 50}, {1280, 720}, {0, 0}, {100, 50}},
        {{640, 40}, {1280, 720}, {0, 0}, {320, 40}},   {{640, 480}, {1280, 720}, {1200, 700}, {80, 20}},
        {{0, 0}, {1280, 720}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WatermarkPicture::pictureBox(c.picture, c.frame, c.position), c.box)
            << c.picture.width() << "x" << c.picture.height() << " at " << c.position.x();
}

TEST(BasicEditorWatermark, TextPictureIsTransparentAroundTheColouredText)
{
    const QFont font("DejaVu Sans", 40, QFont::Bold);
    const QImage image = WatermarkPicture::textImage("WM", font, QColor(0, 255, 0, 200));
    ASSERT_FALSE(image.isNull());
    // The picture is exactly the text's bounding box, so the sizes worked out for the watermark
    // hold no margin of their own.
    EXPECT_EQ(image.size(), QFontMetrics(font).boundingRect("WM").size());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    int painted = 0, clear = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0) {
                ++clear;
                continue;
            }
            ++painted;
            // The colour's alpha of 200 is the ceiling: smoothed edge pixels carry less, but
            // nothing may be more solid than the colour asked for.
            EXPECT_LE(qAlpha(p), 200);
            EXPECT_EQ(qRed(p), 0);
            EXPECT_GT(qGreen(p), qBlue(p));
        }
    }
    EXPECT_GT(painted, 0);
    EXPECT_GT(clear, 0);
    EXPECT_TRUE(WatermarkPicture::textImage(QString(), font, Qt::white).isNull());
}

TEST(BasicEditorWatermark, RenderedTextLivesInAPrivateFileThatGoesWithTheObject)
{
    // The listing is taken before the first render and compared again at the end, so a file left
    // behind under any name is noticed, not just the one the test knows of.
    const QStringList before = tempFolderFiles();
    QString file;
    {
        WatermarkPicture picture;
        EXPECT_TRUE(picture.textFile().isEmpty());
        QSize size;
        ASSERT_TRUE(picture.renderText("Hello", QFont("DejaVu Sans", 30), Qt::white, &size));
        // The path is kept outside the block because the picture object is gone by the time the
        // last checks ask whether its file went too.
        file = picture.textFile();
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(QDir::cleanPath(QFileInfo(file).absolutePath()).toStdString(),
                  QDir::cleanPath(uxSettings::instance()->outputTempDir()).toStdString());
        EXPECT_EQ(QImage(file).size(), size);

        // An empty text writes no picture and leaves none behind.
        EXPECT_FALSE(picture.renderText(QString(), QFont("DejaVu Sans", 30), Qt::white, &size));
        EXPECT_TRUE(picture.textFile().isEmpty());
        EXPECT_FALSE(QFile::exists(file));
        // The size is written even when rendering fails, so a caller that ignores the result does
        // not go on with the size of the earlier text.
        EXPECT_EQ(size, QSize(0, 0));

        // The size pointer may be left out. The new render takes the same file name again,
        // although the empty text before it had removed the file.
        ASSERT_TRUE(picture.renderText("Again", QFont("DejaVu Sans", 30), Qt::red));
        EXPECT_EQ(picture.textFile(), file);
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(tempFolderFiles(), before);
}

// The entry gets a copy under its own name, so it does not depend on the picture object, whose
// file goes with it. The name is reserved at the first publish and kept from then on, while later
// publishes replace only the content.
TEST(BasicEditorWatermark, PublishingCopiesThePictureOntoTheEntrysOwnFile)
{
    FfWatermarkHelper entry;
    WatermarkPicture picture;
    EXPECT_FALSE(picture.publishTo(entry));
    EXPECT_TRUE(entry.textFile.isEmpty()) << "nothing rendered reserves nothing";

    ASSERT_TRUE(picture.renderText("Keep", QFont("DejaVu Sans", 30), Qt::yellow));
    ASSERT_TRUE(picture.publishTo(entry));
    ASSERT_FALSE(entry.textFile.isEmpty());
    EXPECT_NE(entry.textFile, picture.textFile());
    EXPECT_EQ(TestEnv::readFile(entry.textFile), TestEnv::readFile(picture.textFile()));

    const QString own = entry.textFile;
    ASSERT_TRUE(picture.renderText("Other text", QFont("DejaVu Sans", 30), Qt::yellow));
    // Rendering alone must not reach the entry: its file still holds the old picture until the
    // next publish.
    EXPECT_NE(TestEnv::readFile(own), TestEnv::readFile(picture.textFile()));
    ASSERT_TRUE(picture.publishTo(entry));
    EXPECT_EQ(entry.textFile, own) << "the entry keeps its one file";
    EXPECT_EQ(TestEnv::readFile(own), TestEnv::readFile(picture.textFile()));
    // The entry's file outlives the picture object, so the test has to remove it itself.
    entry.removeTextWatermarkFile();
}

TEST(BasicEditorWatermark, ChooserRefusesPathsTheEnginesCannotCarryAndFilesThatAreNoPictures)
{
    const QString png = writePicture("mark.png", {40, 30}, "PNG", Qt::green);
    ASSERT_FALSE(png.isEmpty());
    const QString text = TestEnv::runDir() + "/notes.png";
    ASSERT_TRUE(TestEnv::writeFile(text, "just words, not a picture"));
    const QString quoted = TestEnv::runDir() + "/say \"cheese\".png";
    const QString controlled = TestEnv::runDir() + "/line\nbreak.png";
    for (const QString& p : {quoted, controlled})
        ASSERT_TRUE(QFile::copy(png, p));
    // Five folder names of 200 characters bring the path past 1000 bytes, while each name stays
    // below the 255 bytes that common file systems allow for one.
    const QString longFolder = TestEnv::newDir(QString(200, 'd')) + "/" + QString(200, 'e') + "/" +
                               QString(200, 'f') + "/" + QString(200, 'g') + "/" + QString(200, 'h');
    ASSERT_TRUE(QDir().mkpath(longFolder));
    const QString tooLong = longFolder + "/mark.png";
    ASSERT_TRUE(QFile::copy(png, tooLong));
    // Percent signs travel as three bytes each: a path that fits as text may
    // not fit once encoded.
    const QString percentFolder = TestEnv::newDir(QString(160, '%')) + "/" + QString(160, '%');
    ASSERT_TRUE(QDir().mkpath(percentFolder));
    const QString percents = percentFolder + "/mark.png";
    ASSERT_TRUE(QFile::copy(png, percents));
    // Shows that the plain path is short enough, so a refusal can only come from its encoded
    // length: the 320 percent signs alone grow from 320 to 960 bytes.
    ASSERT_LT(percents.toUtf8().size(), WatermarkPicture::MaxEnginePathBytes);
    // "mark\xff.png" reads as another user's "mark\xef\xbf\xbd.png" beside it,
    // which the engine would then overlay.
    const QByteArray unheldFolder = QFile::encodeName(TestEnv::newDir("unheld-picture"));
    // The byte 0xff is not valid UTF-8 and decodes to U+FFFD, whose own UTF-8 form is ef bf bd.
    // Both names therefore become the same QString, which is why the table below expects both to
    // be refused.
    const QByteArray asked = unheldFolder + "/mark\xff.png", planted = unheldFolder + "/mark\xef\xbf\xbd.png";
    ASSERT_TRUE(QFile::copy(png, QFile::decodeName(planted)));
    ASSERT_TRUE(QFile::copy(png, QFile::decodeName(unheldFolder + "/asked.png")));
    // The copy is made under a plain name and then renamed by bytes, since a QString cannot carry
    // the byte 0xff to the file system.
    ASSERT_EQ(::rename((unheldFolder + "/asked.png").constData(), asked.constData()), 0);
    // The guard removes the file by its raw bytes too, and does so on every way out, a failed
    // ASSERT included, as that returns from the test.
    const auto removeAsked = qScopeGuard([&] { ::unlink(asked.constData()); });

    struct Case
    {
        QString path;
        bool refused;
        const char* mentions;
    } cases[] = {
        {png, false, ""},
        {quoted, true, "double quote"},
        {controlled, true, "control character"},
        {tooLong, true, "too long"},
        {percents, true, "too long"},
        {text, true, "cannot be read as a picture"},
        {TestEnv::runDir() + "/missing.png", true, "cannot be read as a picture"},
        {QFile::decodeName(asked), true, "not UTF-8 text"},
        {QFile::decodeName(planted), true, "not UTF-8 text"},
    };
    for (const Case& c : cases) {
        const QString why = WatermarkPicture::refusal(c.path);
        EXPECT_EQ(!why.isEmpty(), c.refused) << c.path.toStdString();
        EXPECT_TRUE(why.contains(c.mentions)) << why.toStdString();
    }
}

TEST(BasicEditorWatermark, TiffAndTargaPicturesCanBeRead)
{
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("tiff"));
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("tga"));
    const QString tif = writePicture("mark.tif", {64, 48}, "TIFF", Qt::blue);
    ASSERT_FALSE(tif.isEmpty());
    EXPECT_EQ(WatermarkPicture::pictureSize(tif), QSize(64, 48));
    EXPECT_TRUE(WatermarkPicture::refusal(tif).isEmpty());
    // Qt reads Targa but does not write it: an uncompressed 24-bit file by
    // hand, with the footer that Qt's reader asks for.
    QByteArray tga(18, '\0');
    tga[2] = 2;
    tga[12] = 8;
    tga[14] = 6;
    tga[16] = 24;
    // One byte for each of the three channels of 8 by 6 pixels, 144 in all, matching the width and
    // height set in the header.
    tga += QByteArray(8 * 6 * 3, '\x7f');
    // The signature has 17 characters. The length of 18 takes in the literal's closing zero byte,
    // which belongs to the footer and brings it to 26 bytes.
    tga += QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
    const QString tgaPath = TestEnv::runDir() + "/mark.tga";
    ASSERT_TRUE(TestEnv::writeFile(tgaPath, tga));
    EXPECT_EQ(WatermarkPicture::pictureSize(tgaPath), QSize(8, 6));
}

namespace {

// What the two hooks and the test share: the test sets the answer before each call, and the hooks
// record what they were handed.
QStringList g_answer;
QString g_filter;
QString g_caption;
QStringList g_warnings;

QStringList answer(const QString& caption, const QString&, const QString& filter)
{
    g_caption = caption;
    g_filter = filter;
    return g_answer;
}

void noteBox(uxMessageBox* box)
{
    g_warnings << box->labelInfo();
    // The box is answered from a zero timer, so it closes once its event loop turns and not before
    // it has begun to run. With the box as context, the timer dies with it.
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

} // namespace

TEST(BasicEditorWatermark, ChooserReturnsOnlyAUsablePicture)
{
    const QString png = writePicture("chosen.png", {40, 30}, "PNG", Qt::green);
    const QString text = TestEnv::runDir() + "/chosen.txt";
    ASSERT_TRUE(TestEnv::writeFile(text, "words"));
    uxFileUtils::setChooserHook(answer);
    uxMessageBox::setRunHook(noteBox);

    g_answer = QStringList{png};
    EXPECT_EQ(WatermarkPicture::choose(nullptr, "FfVideoEditor", QString()), png);
    EXPECT_EQ(g_caption, "Select Picture");
    EXPECT_EQ(g_filter.split(";;").size(), 7);
    EXPECT_TRUE(
        g_filter.startsWith("All Supported Images (*.jpg *.jpeg *.jp2 *.j2k *.png *.bmp *.gif *.tif *.tga)"));
    EXPECT_TRUE(g_warnings.isEmpty());

    // The earlier choice is passed in as well, yet a refused file gives an empty result and not
    // that earlier path.
    g_answer = QStringList{text};
    EXPECT_TRUE(WatermarkPicture::choose(nullptr, "FfVideoEditor", png).isEmpty());
    ASSERT_EQ(g_warnings.size(), 1) << "a refused picture is explained";
    EXPECT_TRUE(g_warnings[0].contains("cannot be read as a picture"));

    // An empty list is how the file dialog reports a cancel. The count of warnings stays at the
    // one from the refusal above.
    g_answer.clear();
    EXPECT_TRUE(WatermarkPicture::choose(nullptr, "FfVideoEditor", png).isEmpty());
    EXPECT_EQ(g_warnings.size(), 1) << "cancelling says nothing";

    uxMessageBox::setRunHook(nullptr);
    uxFileUtils::setChooserHook(nullptr);
}
