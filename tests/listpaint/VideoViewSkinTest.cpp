/*
 * Checks how FfVideoView takes its look from properties: picture lists written as paths joined by
 * "*", borders written as four numbers, colours, integers and default thumbnails. The fixture
 * writes small pictures of one colour each into a new folder, so reading a single pixel tells
 * which picture landed in which place. Tests set values by hand on a view that is never shown,
 * then read them back through the getters that painting code and thumbnail loaders use. The last
 * test instead polishes a view, so that the values come from the default skin, and walks the
 * view's properties by reflection.
 */
#include "FfVideoView.h"
#include "ListPaintFixtures.h"
#include "TestEnv.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QHeaderView>
#include <QMetaProperty>
#include <QPainter>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

using namespace ListPaintFixtures;

namespace {

// A null pixmap gives an invalid QColor, which equals a default-built one. A picture that did not
// load can therefore be expected in a table just as a colour can.
QColor colourOf(const QPixmap& picture)
{
    return picture.isNull() ? QColor() : picture.toImage().pixelColor(0, 0);
}

class ViewSkin : public testing::Test
{
protected:
    ViewSkin()
    {
        // The result is ignored here because these tests set their own values. The test of the
        // default skin applies it again and asserts that it worked.
        applyDefaultSkin();
        dir = TestEnv::newDir("skin-setters");
        for (const auto& [name, colour] :
             std::initializer_list<std::pair<const char*, QColor>>{{"r", Qt::red},
                                                                   {"g", Qt::green},
                                                                   {"b", Qt::blue},
                                                                   {"y", Qt::yellow},
                                                                   {"c", Qt::cyan},
                                                                   {"m", Qt::magenta},
                                                                   {"w", Qt::white}})
            paths[name] = writePicture(dir, QString(name) + ".png", QSize(4, 4), colour);
    }

    // "r*g" with each letter replaced by its picture's path; "x" names a
    // file that does not exist.
    QString list(const QString& letters) const
    {
        QStringList parts;
        // A letter with no picture is passed on as it stands, so an empty part stays empty: "x*y*"
        // becomes the missing path, the yellow path and a trailing "*", which still counts as
        // three parts.
        for (const QString& letter : letters.split('*'))
            parts << (letter == "x" ? dir + "/missing.png" : paths.value(letter, letter));
        return parts.join('*');
    }

    QString dir;
    QMap<QString, QString> paths;
};

} // namespace

// The table pins two rules. The number of parts decides whether a list loads: itemBgImage ignores
// two parts and takes three, while itemBranchOpenImage ignores four. A part that fails to load
// leaves the picture already in its place: after "r*g*b", setting "x*y*" replaces only the second
// picture and gives red, yellow, blue.
TEST_F(ViewSkin, PictureListsLoadByPartCountAndKeepPicturesAFailedLoadWouldLose)
{
    struct Case
    {
        const char* property;
        FfVideoView::SkinPictureList list;
        // With two values the second is laid over the first: "r*g*b*y" then "c*m*w" gives cyan,
        // magenta and white, and the fourth place keeps yellow because the shorter list does not
        // reach it.
        QStringList values; // set in this order
        QList<QColor> pictures;
    };
    const QColor none;
    const Case cases[] = {
        {"itemBgImage", FfVideoView::SkinItemBg, {"r*g"}, {none, none, none, none}},
        {"itemBgImage", FfVideoView::SkinItemBg, {"r*g*b"}, {Qt::red, Qt::green, Qt::blue, none}},
        {"itemBgImage",
         FfVideoView::SkinItemBg,
         {"r*g*b*y", "c*m*w"},
         {Qt::cyan, Qt::magenta, Qt::white, Qt::yellow}},
        {"subItemBgImage",
         FfVideoView::SkinSubItemBg,
         {"r*g*b*y*c"},
         {Qt::red, Qt::green, Qt::blue, Qt::yellow}},
        {"itemBranchOpenImage", FfVideoView::SkinBranchOpen, {"r*g*b*y"}, {none, none, none}},
        {"itemBranchCloseImage", FfVideoView::SkinBranchClose, {"r*g*b"}, {Qt::red, Qt::green, Qt::blue}},
        {"itemMoveUpImage", FfVideoView::SkinMoveUp, {"r*g"}, {none, none, none}},
        {"itemMoveDownImage", FfVideoView::SkinMoveDown, {"r*g*b", "x*y*"}, {Qt::red, Qt::yellow, Qt::blue}},
        {"listItemPlayImage", FfVideoView::SkinListPlay, {"r*g"}, {Qt::red, Qt::green}},
        {"listItemPauseImage", FfVideoView::SkinListPause, {"r*g", "x*b"}, {Qt::red, Qt::blue}},
        {"itemSeperatorLine", FfVideoView::SkinSeparator, {"r*g*b*y"}, {Qt::red, Qt::green, Qt::blue}},
        {"viewBgImage", FfVideoView::SkinViewBg, {"r", "x"}, {Qt::red}},
    };
    // A new view for each case keeps pictures of an earlier one from filling places that this case
    // expects to be empty.
    for (const Case& c : cases) {
        FfVideoView view;
        for (const QString& value : c.values)
            ASSERT_TRUE(view.setProperty(c.property, list(value))) << c.property;
        // The value is kept as set, whether or not it loaded anything.
        EXPECT_EQ(view.property(c.property).toString(), list(c.values.last())) << c.property;
        // The length of the expected list sets how many places are read, so a picture beyond it,
        // such as the fourth of itemSeperatorLine's four parts, is not looked at.
        for (int i = 0; i < c.pictures.size(); ++i)
            EXPECT_EQ(colourOf(view.skinPicture(c.list, i)), c.pictures[i]) << c.property << " picture " << i;
    }
}

// Ties the position in the list to the getter that returns it. For the move-up button the parts
// are the plain, H and D pictures in that order; for the separator they are plain, H and S.
// Swapping two of them in the view would show here as a wrong colour.
TEST_F(ViewSkin, DelegatesReadTheButtonPicturesTheSkinLoaded)
{
    FfVideoView view;
    view.setProperty("itemMoveUpImage", list("r*g*b"));
    view.setProperty("itemSeperatorLine", list("c*m*w"));
    view.setProperty("reportItemPlayImage", list("y*r"));
    EXPECT_EQ(colourOf(view.imgMoveUpImage()), QColor(Qt::red));
    EXPECT_EQ(colourOf(view.imgMoveUpImageH()), QColor(Qt::green));
    EXPECT_EQ(colourOf(view.imgMoveUpImageD()), QColor(Qt::blue));
    EXPECT_EQ(colourOf(view.imgItemSeperatorLine()), QColor(Qt::cyan));
    EXPECT_EQ(colourOf(view.imgItemSeperatorLineH()), QColor(Qt::magenta));
    EXPECT_EQ(colourOf(view.imgItemSeperatorLineS()), QColor(Qt::white));
    EXPECT_EQ(colourOf(view.imgReportItemPlayImage()), QColor(Qt::yellow));
    EXPECT_EQ(colourOf(view.imgReportItemPlayImageH()), QColor(Qt::red));
    // Nothing set this picture and the view is not polished, so it must still be null rather than
    // borrow one from another list.
    EXPECT_TRUE(view.imgDeleteImage().isNull());
}

TEST_F(ViewSkin, BordersColoursAndNumbersStartUnsetAndKeepOnlyWellFormedValues)
{
    FfVideoView view;
    // The text matches a null QRect, whose left and top are 0 and whose right and bottom are -1.
    // The bottom height below starts at -1 for the same reason.
    EXPECT_EQ(view.property("itemBgImageBorder").toString(), "0,-1,-1,0");
    EXPECT_EQ(view.openItemBottomHeight(), -1);
    EXPECT_EQ(view.itemFontColor(), QColor(0, 0, 0, 255));
    EXPECT_EQ(view.profileFontColorI(), QColor(0, 0, 0, 255));
    EXPECT_EQ(view.itemOffsetY(), 0);

    struct Case
    {
        const char* value;
        const char* readBack;
    };
    // The cases share one view, so their order matters. The second, third and fourth have the
    // wrong number of parts and must leave the first case's "1,2,3,4" in place. The last has four
    // parts and is taken, with "a" read as 0.
    const Case cases[] = {{"1,2,3,4", "1,2,3,4"},
                          {"1,2,3", "1,2,3,4"},
                          {"", "1,2,3,4"},
                          {"5,6,7,8,9", "1,2,3,4"},
                          {"a,6,7,8", "0,6,7,8"}};
    for (const Case& c : cases) {
        view.setProperty("openItemBgBottomImageBorder", QString(c.value));
        EXPECT_EQ(view.property("openItemBgBottomImageBorder").toString(), c.readBack) << c.value;
    }
    // The height is the third number of the bottom picture's border, here the 7 of "0,6,7,8" left
    // by the last case.
    EXPECT_EQ(view.openItemBottomHeight(), 7);

    view.setProperty("itemFontColorS", QColor("#123456"));
    view.setProperty("subItemSeperatorMargin", 9);
    EXPECT_EQ(view.itemFontColorS(), QColor("#123456"));
    EXPECT_EQ(view.subItemSeperatorMargin(), 9);
}

TEST_F(ViewSkin, DefaultThumbnailsFallBackOnceAndKeepWhatLoaded)
{
    FfVideoView view;
    EXPECT_TRUE(view.imgThumbChapterImage().isNull());
    // With nothing set, the video thumbnail still yields a 160 x 120 picture, whereas the chapter
    // thumbnail just above stays null. Callers cannot count on a fallback for every kind.
    const QImage fallback = view.imgThumbVideoImage();
    ASSERT_FALSE(fallback.isNull());
    EXPECT_EQ(fallback.size(), QSize(160, 120));
    view.setThumbVideoImage(dir + "/missing.png");
    EXPECT_EQ(view.thumbVideoImage(), dir + "/missing.png");
    // The failed load stores the new path but must not touch the image. QImage compares by
    // content, so this holds even if the getter returns a different copy.
    EXPECT_EQ(view.imgThumbVideoImage(), fallback);
    view.setThumbVideoImage(paths["g"]);
    EXPECT_EQ(view.imgThumbVideoImage().pixelColor(0, 0), QColor(Qt::green));
    view.setProperty("thumbOutput3DImage", paths["m"]);
    EXPECT_EQ(view.imgThumbOutput3DImage().pixelColor(0, 0), QColor(Qt::magenta));
}

// Two threads read thumbnails, as loaders do, while this thread keeps replacing them. A read may
// see the old or the new picture, but it must see a whole one.
TEST_F(ViewSkin, DefaultThumbnailsAreSafeWhileLoadersReadAndTheSkinChanges)
{
    FfVideoView view;
    const QString big = writePicture(dir, "big.png", QSize(64, 48), Qt::red);
    const QString small = writePicture(dir, "small.png", QSize(32, 24), Qt::blue);
    // These are atomic because both readers and the test's own thread use them at the same time.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> reads{0};
    auto reader = [&] {
        while (!stop) {
            const QImage video = view.imgThumbVideoImage();
            const QImage audio = view.imgThumbAudioImageSmall();
            const QSize s = video.size();
            // The three sizes are the big picture, the small one and the 160 x 120 fallback, which
            // a reader can still meet before the loop below sets its first picture. Another size
            // would mean a broken read.
            if (s != QSize(64, 48) && s != QSize(32, 24) && s != QSize(160, 120))
                ++wrong;
            if (audio.isNull())
                ++wrong;
            ++reads;
        }
    };
    QThread* a = QThread::create(reader);
    QThread* b = QThread::create(reader);
    a->start();
    b->start();
    // The two thumbnails swap in opposite phase: at i = 0 the video one is small and the audio one
    // big, at i = 1 the reverse.
    for (int i = 0; i < 300; ++i) {
        view.setThumbVideoImage(i % 2 ? big : small);
        view.setThumbAudioImageSmall(i % 2 ? small : big);
    }
    // The readers loop until this is set, so it must come before the waits. The waits must come
    // before the deletes, because a QThread may not be destroyed while it runs.
    stop = true;
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_EQ(wrong, 0);
    // If no read had finished, a count of zero wrong ones would prove nothing.
    EXPECT_GT(reads, 0);
}

TEST_F(ViewSkin, NinePatchCopiesCornersAndStretchesTheRest)
{
    // A 6 x 6 picture: 2-pixel corners red, green, blue, yellow (clockwise
    // from the top left), edges cyan, centre magenta.
    QImage source(6, 6, QImage::Format_ARGB32);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Columns 0 and 1 are left and columns 4 and 5 right, and likewise for rows, which
            // leaves a 2 x 2 centre at 2 and 3.
            const bool left = x < 2, right = x >= 4, top = y < 2, bottom = y >= 4;
            QColor c = Qt::magenta;
            if ((left || right) && (top || bottom))
                c = top ? (left ? Qt::red : Qt::green) : (left ? Qt::yellow : Qt::blue);
            else if (left || right || top || bottom)
                c = Qt::cyan;
            source.setPixelColor(x, y, c);
        }
    }
    FfVideoView view;
    QRect border;
    view.imageBorderWriteHelper(&border, "2,2,2,2");
    // The canvas is larger than the target, so painting outside the target shows up as lost black.
    QImage canvas(30, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read and before the canvas is
        // filled again.
        QPainter painter(&canvas);
        view.paintItemBackground(&painter, QRect(5, 4, 20, 12), QPixmap::fromImage(source), border);
    }
    struct Probe
    {
        int x, y;
        QColor colour;
    };
    // The target covers x 5 to 24 and y 4 to 15. Corners must keep their 2 pixels, so red ends at
    // (6,5) and the stretched centre runs from (7,6) to (22,13). The three black probes lie just
    // outside the target: left, right and below.
    const Probe probes[] = {
        {5, 4, Qt::red},       {6, 5, Qt::red},     {24, 4, Qt::green},    {23, 5, Qt::green},
        {24, 15, Qt::blue},    {5, 15, Qt::yellow}, {15, 4, Qt::cyan},     {5, 10, Qt::cyan},
        {15, 10, Qt::magenta}, {7, 6, Qt::magenta}, {22, 13, Qt::magenta}, {4, 4, Qt::black},
        {25, 10, Qt::black},   {15, 16, Qt::black},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(canvas.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;

    // Without a border only the centre is drawn, from the whole picture.
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        view.paintItemBackground(&painter, QRect(5, 4, 20, 12), QPixmap::fromImage(source), QRect());
    }
    // The whole picture is now scaled from 6 x 6 to 20 x 12. The first target pixel falls in the
    // red corner, and (15,10) maps to 10 * 6 / 20 = 3 and 6 * 6 / 12 = 3, inside the magenta
    // centre.
    EXPECT_EQ(canvas.pixelColor(5, 4), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(15, 10), QColor(Qt::magenta));
    EXPECT_EQ(canvas.pixelColor(4, 4), QColor(Qt::black));
}

TEST_F(ViewSkin, TheDefaultSkinSetsEveryPropertyWithPicturesThatLoad)
{
    ASSERT_TRUE(applyDefaultSkin());
    FfVideoView view;
    // Qt applies style sheet values when a widget is polished, which normally happens at its first
    // show. This forces it without a window.
    view.ensurePolished();
    const QMetaObject* meta = view.metaObject();
    int checked = 0;
    // Starting after QTreeView's own properties leaves those added by the classes derived from it.
    for (int i = QTreeView::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(&view);
        SCOPED_TRACE(property.name());
        switch (value.type()) {
        case QVariant::String:
            EXPECT_FALSE(value.toString().isEmpty());
            break;
        // Black is the value a colour starts with, so a skin that really set black would fail here
        // too.
        case QVariant::Color:
            EXPECT_NE(value.value<QColor>(), QColor(0, 0, 0)) << "still the starting black";
            break;
        // An integer is accepted whatever its value, since 0 may be a real setting. It still adds
        // to the count.
        case QVariant::Int:
            break;
        default:
            ADD_FAILURE() << "unexpected type " << value.typeName();
        }
        ++checked;
    }
    // Adding or removing a property changes this number, so it must be updated together with the
    // view and the default skin.
    EXPECT_EQ(checked, 61);
    EXPECT_GT(view.itemSeperatorMargin(), 0);
    EXPECT_EQ(view.openItemBottomHeight(), 8);

    const QPixmap pictures[] = {
        view.imgItemSeperatorLine(),    view.imgItemSeperatorLineH(),    view.imgItemSeperatorLineS(),
        view.imgListItemPlayImage(),    view.imgListItemPlayImageH(),    view.imgReportItemPlayImage(),
        view.imgReportItemPlayImageH(), view.imgListItemPauseImage(),    view.imgListItemPauseImageH(),
        view.imgReportItemPauseImage(), view.imgReportItemPauseImageH(), view.imgProfileSettingImage(),
        view.imgProfileSettingImageH(), view.imgDeleteImage(),           view.imgDeleteImageH(),
        view.imgMoveUpImage(),          view.imgMoveUpImageH(),          view.imgMoveUpImageD(),
        view.imgMoveDownImage(),        view.imgMoveDownImageH(),        view.imgMoveDownImageD(),
        view.imgViewBgImage(),          view.imgViewBgBrush(),
    };
    for (const QPixmap& p : pictures)
        EXPECT_FALSE(p.isNull());
    for (int list = 0; list < FfVideoView::SkinPictureListCount; ++list) {
        // Gives the number of pictures per list from its place in the enum, so reordering the enum
        // breaks this. Lists up to SkinViewBrush have one, those up to SkinFirstSubItemBg four,
        // except SkinOpenItemBgBottom with three, those from SkinListPlay to SkinDelete two, and
        // the rest three.
        const int count =
            list <= FfVideoView::SkinViewBrush                                                     ? 1
            : list <= FfVideoView::SkinFirstSubItemBg && list != FfVideoView::SkinOpenItemBgBottom ? 4
            : list >= FfVideoView::SkinListPlay && list <= FfVideoView::SkinDelete                 ? 2
                                                                                                   : 3;
        for (int i = 0; i < count; ++i)
            EXPECT_FALSE(view.skinPicture(FfVideoView::SkinPictureList(list), i).isNull())
                << list << " " << i;
    }
    const QImage images[] = {
        view.imgThumbVideoImage(),       view.imgThumbAudioImage(),
        view.imgThumbMergeImage(),       view.imgThumbTrimImage(),
        view.imgThumbTrimMergeImage(),   view.imgThumbDVDImage(),
        view.imgThumbBDImage(),          view.imgThumbCueImage(),
        view.imgThumbChapterImage(),     view.imgThumbVideoImageSmall(),
        view.imgThumbAudioImageSmall(),  view.imgThumbMergeImageSmall(),
        view.imgThumbTrimImageSmall(),   view.imgThumbTrimMergeImageSmall(),
        view.imgThumbDVDImageSmall(),    view.imgThumbBDImageSmall(),
        view.imgThumbCueImageSmall(),    view.imgThumbChapterImageSmall(),
        view.imgThumbOutput2DImage(),    view.imgThumbOutput2DImageSmall(),
        view.imgThumbOutput3DImage(),    view.imgThumbOutput3DImageSmall(),
        view.imgThumbOutputAudioImage(), view.imgThumbOutputAudioImageSmall(),
    };
    for (const QImage& image : images)
        EXPECT_FALSE(image.isNull());
    EXPECT_EQ(view.imgThumbChapterImageSmall().size(), QSize(48, 36));
    EXPECT_EQ(view.imgThumbOutput2DImageSmall().size(), QSize(21, 18));

    EXPECT_EQ(view.header()->property("sectionFontColor").value<QColor>(), QColor("#1f2328"));
}
