#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Pure rules of the library: names and codes of the disc's files.
namespace BluscanFormat {

// BLUSCAN_KIND_* of a stream coding type; -1 for streams we do not list
// (interactive graphics, unknown codings).
int kindOf(uint8_t codingType);

// BLUSCAN_CODEC_* of an audio coding type.
int codecOf(uint8_t codingType);

// The number of a playlist id: "00800.mpls", "800" or "00800"; -1 otherwise.
long playlistNumber(const std::string& id);

// The stem of a stream file name ("00012" of "00012.m2ts"); empty unless it
// is five digits with the m2ts suffix.
std::string streamFileStem(const std::string& name);

// Whether a playlist file declares a stereoscopic (MVC) stream table in its
// extension data. Reads only inside the given bytes.
bool playlistIs3D(const uint8_t* data, size_t size);

} // namespace BluscanFormat
