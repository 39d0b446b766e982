#pragma once

#include <string>
#include <vector>

class MkTrackFile;

// Writes the movie at path from finished track files, with the mov muxer;
// with no tracks, a movie header alone. 0 or an MK_ERR_ code.
int mkWriteMovie(const std::string& path, const std::vector<const MkTrackFile*>& tracks);
