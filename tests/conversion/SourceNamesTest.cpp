/*
 * Checks, from a table of cases, the labels a run gives its sources: the bare listed name while it
 * is unique, otherwise the name behind as much of the folder path as tells the sources apart. The
 * paths are plain strings; the test creates no files for them.
 */
#include "SourceNames.h"

#include <gtest/gtest.h>

namespace {

// Each case: the sources as "name|path", and how the run names them.
TEST(SourceNames, ASourceIsNamedAsTheListShowsItWithItsFolderWhereNamesRepeat)
{
    const struct
    {
        // One "name|path" string per source; the order matters, since labels are compared place by
        // place.
        QStringList sources;
        QStringList shown;
        const char* what;
    } cases[] = {
        {{"my clip 021|/m/Sub One/my clip 021.mp3", "other|/m/Sub One/other.mp3"},
         {"my clip 021", "other"},
         "names that do not repeat stay as listed"},
        {{"clip|/m/A/clip.mp4", "clip|/m/B/clip.mp4", "clip|/m/C/clip.mp4", "clip|/m/D/clip.mp4"},
         {"A/clip", "B/clip", "C/clip", "D/clip"},
         "four clips in four folders"},
        {{"clip|/m/Sub One/x/clip.mp4", "clip|/m/Sub Two/clip.mp4"},
         {"Sub One/x/clip", "Sub Two/clip"},
         "the folders below the one they share"},
        {{"clip|/m/Music/clip.mp3", "clip|/m/Music/Live/clip.mp3", "solo|/m/solo.mp3"},
         {"Music/clip", "Live/clip", "solo"},
         "a source right in the shared folder takes that folder's name"},
        {{"clip|/m/Music/clip.mp3", "clip|/m/Music/clip.wav"},
         {"Music/clip.mp3", "Music/clip.wav"},
         "the same folder: the file's own name"},
        {{"Title_2|udvd:/discs/A//2", "Title_2|udvd:/discs/B//2"},
         {"A/Title_2", "B/Title_2"},
         "disc titles by their disc's folder"},
        {{"Merged 1|", "Merged 1|"}, {"Merged 1", "Merged 1"}, "no path: the name alone"},
        {{"cut93|/m/cut93.mp4"}, {"cut93"}, "a lone source"},
        {{"clip|/a/clip.mp4", "clip|/b/clip.mp4"}, {"a/clip", "b/clip"}, "folders that share only the root"},
    };
    for (const auto& c : cases) {
        QVector<SourceNames::Source> sources;
        // Splits at the first bar only, so a later bar would stay in the path. "Merged 1|" gives
        // the name "Merged 1" and an empty path.
        for (const QString& s : c.sources)
            sources.append({s.section('|', 0, 0), s.section('|', 1)});
        // Joining both lists lets one comparison cover the number, order and text of the labels,
        // and a failure prints them whole.
        EXPECT_EQ(SourceNames::shown(sources).join(", ").toStdString(), c.shown.join(", ").toStdString())
            << c.what;
    }
}

} // namespace
