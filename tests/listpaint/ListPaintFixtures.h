#pragma once

#include <QColor>
#include <QImage>
#include <QModelIndex>
#include <QSize>
#include <QString>

#include <memory>

class FfProfileModel;
class FfVideoModel;
class FfVideoView;

// Pictures, skin set-up and a filled list for the list painting tests.
namespace ListPaintFixtures {

// A PNG of one colour written into dir; its path.
QString writePicture(const QString& dir, const QString& name, const QSize& size, const QColor& colour);

// Points the resource manager at the built tree and applies its Default
// skin to the application; true when the skin is in force.
bool applyDefaultSkin();

// How many pixels of the rectangle of the picture are within tolerance of
// the colour on each channel.
int countNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance = 10);
// How many different colours the rectangle holds (a picture, not a fill).
int distinctColours(const QImage& image, const QRect& rect);

// Applies the Default skin on construction: a first member of fixtures that
// make views, so that the resource manager finds the built tree before any
// view asks it for anything.
struct DefaultSkin
{
    DefaultSkin() { applied = applyDefaultSkin(); }
    bool applied;
};

// The catalogue of the built tree, as the main window loads it.
std::unique_ptr<FfProfileModel> loadCatalogue();

// A list of three entries made from generated media: a clip with video and
// sound, a tone without picture and a CUE sheet of two tracks over a tone.
// The view is attached before loading so that entries without a picture of
// their own get the skin's default thumbnails.
struct FilledList
{
    FilledList();
    ~FilledList();
    bool load(FfVideoView* view, int entries = 3);

    std::unique_ptr<FfProfileModel> catalogue;
    std::unique_ptr<FfVideoModel> model;
    QModelIndex profile;      // the catalogue's default profile
    QModelIndex otherProfile; // another profile of the same group
    QString dir;
};

} // namespace ListPaintFixtures
