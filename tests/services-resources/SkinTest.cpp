/*
 * Checks the default skin in two ways. The first tests read its style sheets as text and verify
 * the pictures they name and the patterns the loader rewrites. Another runs the separate skin
 * probe program, which applies the sheets to widgets and prints a JSON report, and compares
 * properties, icons and sampled colours with expected values. The last one checks the pixel sizes
 * of the product pictures.
 */
#include "TestEnv.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMovie>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kSkin = QString(VC_RESOURCES_DIR) + "/uxsk/Default";

QStringList styleSheets()
{
    QStringList files;
    QDirIterator it(kSkin, {"*.css"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The directory iterator gives no fixed order; sorting keeps the order of the checks the same
    // between runs.
    files.sort();
    return files;
}

// An unreadable file gives an empty text, the same as an empty file.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A picture the way the framework uses it: animations through QMovie, the
// rest as still images.
bool loads(const QString& path, QString* why)
{
    if (path.endsWith(".gif")) {
        QMovie movie(path);
        // A GIF with one frame, or one whose frame count is unknown and reads as 0, is refused.
        if (!movie.isValid() || movie.frameCount() < 2) {
            *why = "not an animation";
            return false;
        }
        return true;
    }
    // Decodes the picture instead of trusting its name or header.
    QImageReader reader(path);
    if (reader.read().isNull()) {
        *why = reader.errorString();
        return false;
    }
    return true;
}

// The pictures a style sheet names: url(...) values, and the "*"-joined
// lists of picture names that list properties take as quoted text.
QStringList pictureNames(const QString& css)
{
    // Takes what stands between the brackets as it is. Quotes would become part of the name, which
    // then no longer starts with ":/" and fails the test below.
    static const QRegularExpression url("url\\(([^)]*)\\)");
    static const QRegularExpression quoted("qproperty-\\w+\\s*:\\s*\"([^\"]*)\"");
    QStringList names;
    auto urls = url.globalMatch(css);
    while (urls.hasNext())
        names << urls.next().captured(1);
    auto lists = quoted.globalMatch(css);
    while (lists.hasNext()) {
        // ":/a.png*:/b.png" gives two names, while a quoted value such as "6,6,6,6" gives none
        // because it does not start with ":/".
        for (const QString& part : lists.next().captured(1).split('*')) {
            if (part.startsWith(":/"))
                names << part;
        }
    }
    return names;
}

// Runs the probe with a limit of 60 seconds. Anything printed before the first brace is skipped;
// output without valid JSON gives an empty object, which the caller has to check for.
QJsonObject probeSkin(const QString& screenshot)
{
    QString out;
    const int rc = TestEnv::run(VC_SKIN_PROBE, {kSkin, screenshot}, &out, 60000);
    EXPECT_EQ(rc, 0) << out.toStdString();
    const int start = out.indexOf('{');
    return QJsonDocument::fromJson(out.mid(start).toUtf8()).object();
}

} // namespace

TEST(Skin, EveryPictureAStyleSheetNamesIsInstalledAndLoads)
{
    const QStringList sheets = styleSheets();
    // The number is exact, so adding or removing a style sheet means changing it here.
    ASSERT_EQ(sheets.size(), 5);
    for (const QString& sheet : sheets) {
        SCOPED_TRACE(sheet.toStdString());
        const QString css = readAll(sheet);
        int pictures = 0;
        for (const QString& picture : pictureNames(css)) {
            const QString name = picture.trimmed();
            // Names relative to the style sheet's folder keep the skin
            // relocatable, on disk and compiled into a resource file.
            ASSERT_TRUE(name.startsWith(":/")) << name.toStdString();
            // Drops the ":/" and looks beside the sheet: ":/close.png" in the Framework folder
            // means Framework/close.png.
            const QString path = QFileInfo(sheet).absolutePath() + "/" + name.mid(2);
            QString why;
            EXPECT_TRUE(loads(path, &why)) << name.toStdString() << ": " << why.toStdString();
            ++pictures;
        }
        EXPECT_GT(pictures, 0);
    }
}

TEST(Skin, StyleSheetTextSurvivesTheLoadersRewrites)
{
    for (const QString& sheet : styleSheets()) {
        SCOPED_TRACE(sheet.toStdString());
        QString css = readAll(sheet);
        ASSERT_FALSE(css.isEmpty());
        // Every ":/" is rewritten to the skin folder, so it may only stand in
        // a picture name.
        EXPECT_EQ(css.count(":/"), pictureNames(css).size());
        // Sizes are written {{n}} and scaled; no other braces may pair up.
        css.remove(QRegularExpression("\\{\\{\\d+\\}\\}"));
        EXPECT_FALSE(css.contains("{{"));
        EXPECT_FALSE(css.contains("}}"));
        // The size placeholders are gone by now, so the braces left are those around rules, and
        // each opening one needs its closing one.
        EXPECT_EQ(css.count('{'), css.count('}'));
    }
}

TEST(Skin, FrameworkWidgetsReceiveTheSkinsPropertiesAndPictures)
{
    const QString shot = TestEnv::newDir("skin") + "/default_skin.png";
    const QJsonObject r = probeSkin(shot);
    // Stops here when the probe gave no report, as each check below would fail for that same
    // reason.
    ASSERT_FALSE(r.isEmpty());

    for (const QJsonValue& w : r.value("warnings").toArray()) {
        // The offscreen platform's own notices say nothing about the skin.
        if (!w.toString().contains("propagateSizeHints"))
            ADD_FAILURE() << "warning: " << w.toString().toStdString();
    }
    EXPECT_TRUE(r.value("screenshotSaved").toBool());
    EXPECT_FALSE(QImage(shot).isNull());

    // The probe reports the path with the ":/" already replaced by the folder, so the picture can
    // be opened directly.
    const QImage mask(r.value("maskImage").toString());
    ASSERT_FALSE(mask.isNull());
    // The mask must be fully transparent in its top left corner and fully opaque in the middle.
    EXPECT_EQ(qAlpha(mask.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(mask.pixel(mask.width() / 2, mask.height() / 2)), 255);
    EXPECT_EQ(r.value("maskMargin").toString(), "6,6,6,6");
    EXPECT_TRUE(r.value("resizeWidgetFrame").toBool());
    EXPECT_EQ(r.value("frameResizeMargin").toString(), "3,3,3,3");

    for (const char* icon :
         {"iconInformation", "iconWarning", "iconCritical", "iconQuestion", "iconOK", "iconWrong"}) {
        const QJsonObject info = r.value(icon).toObject();
        // The default of true makes an icon that is absent from the report count as null, and so
        // as a failure.
        EXPECT_FALSE(info.value("null").toBool(true)) << icon;
        EXPECT_EQ(info.value("centreAlpha").toInt(), 255) << icon;
    }
    // The probe starts with an invalid size that would read "-1x-1", so this value can only come
    // from the style sheet.
    EXPECT_EQ(r.value("iconSize").toString(), "32x32");

    for (const char* movie : {"waitingImage", "movieImage"}) {
        QMovie m(r.value(movie).toString());
        EXPECT_TRUE(m.isValid()) << movie;
        EXPECT_GT(m.frameCount(), 1) << movie;
    }
    EXPECT_FALSE(QImage(r.value("trimRangeImage").toString()).isNull());
    EXPECT_EQ(r.value("trimRangeMargin").toString(), "0,3,0,3");
    EXPECT_EQ(r.value("grooveOutterSpace").toString(), "0,0");
    // Both values come from the same widget class: the up arrow from a button with the object name
    // btnLstGroupUp, the down arrow from one without a name.
    EXPECT_TRUE(r.value("arrowImageUp").toString().endsWith("/scroll_up.png"));
    EXPECT_TRUE(r.value("arrowImage").toString().endsWith("/scroll_down.png"));
    EXPECT_FALSE(QImage(r.value("arrowDisableImage").toString()).isNull());
    EXPECT_EQ(r.value("clrPadding").toString(), "#000000");
    EXPECT_TRUE(QColor(r.value("clrMargin").toString()).isValid());
    EXPECT_TRUE(QColor(r.value("linkFontColor").toString()).isValid());
    EXPECT_TRUE(QColor(r.value("LinkDefaultColor").toString()).isValid());

    // The close button shows its red picture; a disabled button its grey one.
    const QColor close(r.value("closeColour").toString());
    // Colours are sampled at the centre of the button in the screenshot and compared with limits,
    // not exact values.
    EXPECT_GT(close.red(), 200);
    EXPECT_LT(close.green(), 130);
    const QColor minimize(r.value("minimizeColour").toString());
    // Grey means that red and blue are nearly equal: 180 and 190 pass, 100 and 130 do not.
    EXPECT_LT(qAbs(minimize.red() - minimize.blue()), 16);
    EXPECT_FALSE(r.value("toolBarIcon").toObject().value("null").toBool(true));
    EXPECT_EQ(r.value("toolBarIconSize").toString(), "24x24");
    const QColor convert(r.value("convertColour").toString());
    EXPECT_GT(convert.blue(), 200);
    EXPECT_LT(convert.red(), 120);
    // The height is the one the layout gave the title bar after the sheet was applied, so a change
    // of its padding or button sizes can move it out of this range.
    EXPECT_GE(r.value("titleBarHeight").toInt(), 24);
    EXPECT_LE(r.value("titleBarHeight").toInt(), 32);
}

TEST(Skin, EveryProductPictureIsInstalledAtItsSize)
{
    struct Case
    {
        const char* path;
        int width;
        int height;
    };
    // Width and height are exact pixels. The German splash picture has the size of the plain one.
    const Case cases[] = {
        {"uxsk/Default/Framework/appLarge.png", 128, 128},
        {"uxsk/Default/Framework/about.png", 476, 138},
        {"uxsk/Default/Framework/initpreview.png", 320, 240},
        {"appLarge.png", 128, 128},
        {"app.png", 256, 256},
        {"splashscreen.png", 513, 288},
        {"splashscreen_de.png", 513, 288},
        {"cfg/about.png", 476, 138},
        {"cfg/initpreview.png", 320, 240},
        {"cfg/audiopreview.png", 320, 240},
        {"cfg/getting_start_bg.png", 300, 200},
        {"cfg/FfVideoEditor/video.png", 160, 120},
        {"cfg/FfVideoEditor/audio.png", 160, 120},
        {"cfg/FfVideoEditor/merge.png", 160, 120},
        {"cfg/FfVideoEditor/trim.png", 160, 120},
        {"cfg/FfVideoEditor/DVD.png", 160, 120},
        {"cfg/FfVideoEditor/BD.png", 160, 120},
        {"cfg/FfVideoEditor/cue.png", 160, 120},
    };
    for (const Case& c : cases) {
        const QImage image(QString(VC_RESOURCES_DIR) + "/" + c.path);
        // A picture that is missing or cannot be decoded has the size 0 by 0, so this check covers
        // that case too.
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.path;
    }
}
