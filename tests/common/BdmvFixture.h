#pragma once

#include <QString>

// A small Blu-ray folder that libbluray accepts, written at test time: stream
// files made by the ffmpeg program (MPEG-2 video on PID 0x1011, AC-3 audio on
// 0x1100, 192-byte packets) with clip information and playlists of our own.
//
//   BDMV/STREAM/00012.m2ts, 00013.m2ts    the same clip of clipSeconds
//   BDMV/CLIPINF/00012.clpi, 00013.clpi   video 0x1011, AC-3 0x1100 "eng",
//                                         DTS-HD MA 0x1101 "fra", PG 0x1200
//                                         "deu", IG 0x1400
//   BDMV/PLAYLIST/00800.mpls              00012 then 00013; video, AC-3 "eng",
//                                         DTS-HD MA "fra", PG "deu"
//   BDMV/PLAYLIST/00001.mpls              00013 alone, stereoscopic; video and
//                                         LPCM 0x1100 "jpn"
//   BDMV/PLAYLIST/00099.mpls              not a playlist
namespace BdmvFixture {

bool make(const QString& root, double clipSeconds);

} // namespace BdmvFixture
