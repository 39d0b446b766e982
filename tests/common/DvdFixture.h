#pragma once

#include <QString>
#include <vector>

// A small PAL DVD folder made with dvdauthor from clips of the ffmpeg
// program: one title set with two titles; title 1 of one chapter, title 2 of
// three; one AC-3 audio stream tagged "en", one subpicture stream tagged
// "fr" (shown in title 2 only); a first-play menu in the video manager. Made once and shared by every test
// process of the build.
namespace DvdFixture {

const double kTitle1Seconds = 2.0;
const std::vector<double> kTitle2Chapters = {1.2, 1.6, 1.0};

// The DVD folder (it holds VIDEO_TS); empty when it could not be made.
QString folder();

// When the subpicture of the DVD's title 2 shows: a white 200x40 picture
// near the top left, from 0.5 s to 1.5 s.
const double kSubpictureFrom = 0.5;
const double kSubpictureTo = 1.5;

// Muxes that picture, shown from `from` to `to` seconds (below 10), into the
// MPEG program stream in as subpicture stream 0 of out; work holds the
// picture and its description.
bool addSubpicture(const QString& work, const QString& in, const QString& out, double from = kSubpictureFrom,
                   double to = kSubpictureTo);

} // namespace DvdFixture
