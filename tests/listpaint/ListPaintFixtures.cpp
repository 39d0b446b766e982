/*
 * Builds what the list painting tests look at and reads the result back as numbers. A FilledList
 * applies the Default skin, loads a catalogue through the resource manager and hangs a model on
 * it; its load() then attaches a view, generates media files, loads them and appends the entries
 * in a fixed order. The two counting functions work on grabbed pictures and know nothing of the
 * list.
 */
#include "ListPaintFixtures.h"

#include "FfCUEItem.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfVideoModel.h"
#include "FfVideoView.h"
#include "LoadingFixtures.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

namespace ListPaintFixtures {

// An empty path means that the PNG could not be written. QImage::save creates no directories, so
// dir has to exist.
QString writePicture(const QString& dir, const QString& name, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir + "/" + name;
    return image.save(path, "PNG") ? path : QString();
}

bool applyDefaultSkin()
{
    // Set only by success, so a failed attempt is repeated at the next call, while after a success
    // later calls return at once without touching the skin.
    static bool applied = false;
    if (!applied) {
        uxSrcMgr::setResourcesPathOverride(QString(VC_TREE_DIR) + "/Resources");
        uxSrcMgr::instance()->setCurrentSkin("Default");
        // The skin's name alone would not show that its style sheet reached the application, so
        // both are asked for. This needs a QApplication.
        applied = uxSrcMgr::instance()->currentSkin() == "Default" && !qApp->styleSheet().isEmpty();
    }
    return applied;
}

int countNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance)
{
    int count = 0;
    // Clipping keeps pixelColor inside the image. Without any overlap the result is a null
    // rectangle, whose bottom of -1 lies above its top of 0, so the loops do not run and the count
    // is 0.
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance &&
                qAbs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

int distinctColours(const QImage& image, const QRect& rect)
{
    // A plain fill gives 1, an area outside the image 0.
    QSet<QRgb> colours;
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

std::unique_ptr<FfProfileModel> loadCatalogue()
{
    // Comes first because the paths asked for below depend on the resource override set there.
    applyDefaultSkin();
    uxSrcMgr* resources = uxSrcMgr::instance();
    auto catalogue = std::make_unique<FfProfileModel>();
    const QString user = TestEnv::newDir("profiles");
    catalogue->loadProfileFromDB(resources->profileFilePath(), 1, resources->profileIconsPath(),
                                 user + "/user.xml", user + "/recent.xml");
    return catalogue;
}

FilledList::FilledList() : catalogue(loadCatalogue()), model(std::make_unique<FfVideoModel>())
{
    // The model gets a plain pointer, so the catalogue has to outlive it.
    model->setProfileModel(catalogue.get());
    profile = catalogue->indexByGroupIDAndProfileID(10, 201);
    // Another profile writing another container, so that a change shows in
    // the entry's output record.
    const FfProfileItem* chosen = catalogue->profileByModelIndex(profile);
    // Searches the groups from the first one on. The break leaves only the inner loop; the check
    // for a valid otherProfile ends the outer one.
    for (int group = 0; chosen && !otherProfile.isValid() && group < catalogue->rowCount(); ++group) {
        const QModelIndex parent = catalogue->index(group, 0);
        for (int row = 0; row < catalogue->rowCount(parent); ++row) {
            const QModelIndex candidate = catalogue->index(row, 0, parent);
            const FfProfileItem* p = catalogue->profileByModelIndex(candidate);
            if (p && p->format_name != chosen->format_name && p->format_name != "psp") {
                otherProfile = candidate;
                break;
            }
        }
    }
    dir = TestEnv::newDir("list");
}

FilledList::~FilledList()
{
    // Drops the model while the catalogue it points to still exists, whatever the order of the
    // members.
    model.reset();
}

bool FilledList::load(FfVideoView* view, int entries)
{
    model->setFfVideoView(view);
    MediaFixtures::Clip clip;
    clip.seconds = 1.5;
    clip.width = 320;
    clip.height = 240;
    QStringList paths;
    if (!MediaFixtures::makeClip(dir + "/holiday.mp4", clip))
        return false;
    paths << dir + "/holiday.mp4";
    if (!LoadingFixtures::makeWav(dir + "/tone.wav", 2))
        return false;
    paths << dir + "/tone.wav";
    // The sheet names album.wav without a path, so both files lie in dir. Index times are minutes,
    // seconds and frames: the second track starts after one second.
    if (!LoadingFixtures::makeWav(dir + "/album.wav", 3) ||
        !LoadingFixtures::writeText(dir + "/album.cue", "FILE \"album.wav\" WAVE\n"
                                                        "  TRACK 01 AUDIO\n"
                                                        "    TITLE \"Opening\"\n"
                                                        "    INDEX 01 00:00:00\n"
                                                        "  TRACK 02 AUDIO\n"
                                                        "    TITLE \"Closing\"\n"
                                                        "    INDEX 01 00:01:00\n"))
        return false;
    paths << dir + "/album.cue";
    // Cuts from the end: 1 leaves the clip, 2 the clip and the tone. The files are generated in
    // any case.
    paths = paths.mid(0, entries);

    LoadingFixtures::Report report;
    LoadingFixtures::load(report, model.get(), paths, {profile});
    if (report.items.size() != paths.size())
        return false;
    // A sheet gets its pictures as the model's own adding gives them.
    for (FfCUEItem* sheet : report.sheets) {
        sheet->setThumbnail(model->imgThumbCueImage());
        sheet->setDecorationThumbnail(model->imgThumbCueImageSmall());
    }
    // Sorted into the order the paths were given in.
    QList<FfVideoModelItem*> ordered;
    for (const QString& path : paths) {
        // The report's lists run in parallel: the place of a path among the succeeded ones picks
        // its entry in items.
        const int at = report.succeeded.indexOf(path);
        if (at < 0)
            return false;
        ordered << report.items[at];
    }
    const bool appended = model->appendItems(ordered);
    report.items.clear();
    return appended;
}

} // namespace ListPaintFixtures
