/*
 * Checks by pixels that the Default skin draws the preview panel and its control bar properly.
 * Every tool button is put into four states and grabbed; the helpers then separate background from
 * picture and measure its extent and colour, so blank, clipped or identical states fail. The
 * volume sliders are compared muted and unmuted in the same way. The style sheet belongs to the
 * whole application, so the fixture loads it before a test builds its widgets and clears it
 * afterwards.
 */
#include "FfVideoControlBar.h"
#include "FfVideoPlayer.h"
#include "ui_FfVideoControlBar.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString shotPath(const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
}

// Counts every pixel without skipping, because a button is small and its lines are thin.
int skinColourCount(const QImage& image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

// Sum of the three channel differences, from 0 for equal colours to 765 between black and white.
// The limits of 60 and 90 used below are on this scale.
int difference(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The button's background, taken at its left edge inside any hover frame.
QColor groundOf(const QImage& image)
{
    return image.pixelColor(2, image.height() / 2);
}

// Where the pixels that stand out from the background lie: the picture.
// The button's frame, its outer line and rounded corners, is not looked at.
QRect pictureArea(const QImage& image)
{
    const QColor ground = groundOf(image);
    const int corner = 6;
    const QRect inside = image.rect().adjusted(1, 1, -1, -1);
    // Starts empty and grows into the bounding box of the pixels found. If none stand out it stays
    // a null rectangle, which no rectangle contains, so the clipping check fails as well as the
    // size check.
    QRect area;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const bool inCorner =
                (x < corner || x >= image.width() - corner) && (y < corner || y >= image.height() - corner);
            if (!inCorner && difference(image.pixelColor(x, y), ground) > 90)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The picture's ink: the pixel furthest from the background.
QColor inkOf(const QImage& image)
{
    const QColor ground = groundOf(image);
    // Starting from the background itself means a blank button gives its background colour back.
    QColor ink = ground;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (difference(image.pixelColor(x, y), ground) > difference(ink, ground))
                ink = image.pixelColor(x, y);
    return ink;
}

struct States
{
    QImage normal, hover, pressed, disabled;
};

// Through the parent, so that what the button leaves transparent shows the
// background a user sees there.
QImage shot(QToolButton* button)
{
    return button->parentWidget()->grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

States grabStates(QToolButton* button)
{
    States s;
    button->setEnabled(true);
    s.normal = shot(button);
    // Makes the style draw the hover look without moving a pointer. It stays set for the pressed
    // grab, as a real press happens under the mouse, so the order of these steps matters. The
    // button is left disabled, and the caller enables it again.
    button->setAttribute(Qt::WA_UnderMouse, true);
    s.hover = shot(button);
    button->setDown(true);
    s.pressed = shot(button);
    button->setDown(false);
    button->setAttribute(Qt::WA_UnderMouse, false);
    button->setEnabled(false);
    s.disabled = shot(button);
    return s;
}

class PlayerSkinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        uxSrcMgr* resources = uxSrcMgr::instance();
        ASSERT_TRUE(resources->isSkinInstalled("Default")) << "the Default skin is not in the built tree";
        resources->setCurrentSkin("Default");
        ASSERT_FALSE(qApp->styleSheet().isEmpty());
    }
    // Without this the skin would stay on for later tests in the same process.
    void TearDown() override { qApp->setStyleSheet(QString()); }

    // Every button of the widget, each shown in each state, shows a picture
    // that fits inside it, and the states look different.
    static void expectPictures(QWidget* widget, int buttons)
    {
        const QList<QToolButton*> found = widget->findChildren<QToolButton*>();
        // findChildren also returns hidden buttons, so the count covers those that replace one
        // another, such as Play and Pause.
        ASSERT_EQ(found.size(), buttons);
        for (QToolButton* button : found) {
            // A hidden button has to be shown and laid out before its geometry can be grabbed.
            button->show();
            QCoreApplication::processEvents();
            const States s = grabStates(button);
            const std::string name = button->objectName().toStdString();
            const QSize icon = button->iconSize();
            // Two spare pixels on either side, the same margin the clipping check below takes off
            // the image.
            EXPECT_GE(button->width(), icon.width() + 4) << name << " is cramped";
            EXPECT_GE(button->height(), icon.height() + 4) << name << " is cramped";

            const std::pair<const char*, const QImage*> states[] = {{"normal", &s.normal},
                                                                    {"hover", &s.hover},
                                                                    {"pressed", &s.pressed},
                                                                    {"disabled", &s.disabled}};
            for (const auto& [state, image] : states) {
                EXPECT_GE(skinColourCount(*image), 3) << name << " " << state << " is blank";
                const QRect area = pictureArea(*image);
                const QRect inner = image->rect().adjusted(2, 2, -2, -2);
                EXPECT_TRUE(inner.contains(area)) << name << " " << state << ": the picture is clipped";
                // The longer side counts, so a narrow picture such as a bar passes. For an icon 24
                // pixels wide, at least 12 are needed.
                EXPECT_GE(qMax(area.width(), area.height()), icon.width() / 2)
                    << name << " " << state << ": the picture is missing or shrunk";
            }
            EXPECT_NE(s.hover, s.normal) << name << ": hover looks like normal";
            EXPECT_NE(s.pressed, s.hover) << name << ": pressed looks like hover";
            EXPECT_NE(s.disabled, s.normal) << name << ": disabled looks like normal";
            // Not only the frame changes: the picture is drawn in another colour.
            EXPECT_GT(difference(inkOf(s.disabled), inkOf(s.normal)), 60) << name;
            EXPECT_GT(difference(inkOf(s.hover), inkOf(s.normal)), 60) << name;
            button->setEnabled(true);
        }
    }
};

} // namespace

TEST_F(PlayerSkinTest, PreviewPanelButtonsShowTheirPictureInEveryState)
{
    FfVideoPlayer player;
    player.resize(420, 400);
    player.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(player.grab().save(shotPath("player-panel")));
    expectPictures(&player, 9);
}

TEST_F(PlayerSkinTest, FullScreenControlBarButtonsShowTheirPictureInEveryState)
{
    FfVideoPlayer player;
    FfVideoControlBar* bar = player.controlBar();
    // The bar is a window of its own here, so it gets its width by hand and its height from its
    // layout.
    bar->resize(640, bar->sizeHint().height());
    bar->show();
    QCoreApplication::processEvents();
    const QImage band = bar->grab().toImage();
    ASSERT_TRUE(band.save(shotPath("player-controlbar")));
    // The bar is a dark band under light pictures, whatever lies behind it.
    EXPECT_LT(qGray(band.pixel(bar->width() / 2, bar->height() - 3)), 64);
    expectPictures(bar, 10);
}

TEST_F(PlayerSkinTest, VolumeSlidersLookDisabledWhileMuted)
{
    FfVideoPlayer player;
    player.resize(420, 400);
    player.show();
    FfVideoControlBar* bar = player.controlBar();
    bar->resize(640, bar->sizeHint().height());
    bar->show();
    QCoreApplication::processEvents();
    QSlider* sliders[] = {player.findChild<QSlider*>("previewVolume"), bar->form()->previewVolume};
    auto look = [](QSlider* slider) {
        return slider->parentWidget()
            ->grab(slider->geometry())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QImage loud[2];
    // Both sliders are grabbed before the first mute, since muting the panel changes the two
    // together.
    for (int i = 0; i < 2; ++i)
        loud[i] = look(sliders[i]);
    player.setPreviewVolume(false, 60);
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(sliders[i]->isEnabled());
        const QImage muted = look(sliders[i]);
        // The filled part of the groove, left of the handle at 60 %.
        const QPoint filled(sliders[i]->width() / 4, sliders[i]->height() / 2);
        // At 60 % the handle stands well right of a quarter of the width, so this point lies in
        // the filled part. Muted, it must be clearly away from the accent colour.
        EXPECT_GT(difference(muted.pixelColor(filled), QColor("#2f80ed")), 90)
            << sliders[i]->objectName().toStdString() << " still shows the accent colour while muted";
        player.setPreviewVolume(true, 60);
        // Compares one pixel and not the whole slider, because the first grabs were made at the
        // starting volume and the handle may have stood elsewhere.
        EXPECT_EQ(look(sliders[i]).pixelColor(filled), loud[i].pixelColor(filled));
        // Mutes again for the next round, which begins by expecting a disabled slider.
        player.setPreviewVolume(false, 60);
    }
}
