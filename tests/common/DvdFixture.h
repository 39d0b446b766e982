#pragma once

#include <QString>
#include <vector>

// A small PAL DVD folder made with dvdauthor from clips of the ffmpeg
// program: one title set with two titles; title 1 of one chapter, title 2 of
// three; one AC-3 audio stream tagged "en", one subpicture stream tagged
// "fr" (shown in title 2 only); a first-play menu in the video manager. Made once and shared by every test process of the build.
namespace DvdFixture {

const double kTitle1Seconds = 2.0;
const std::vector<double> kTitle2Chapters = {1.2, 1.6, 1.0};

// The DVD folder (it holds VIDEO_TS); empty when it could not be made.
QString folder();

} // namespace DvdFixture
