#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The length a source's own header states, where the file holds less than
// the header promises: a reader that estimates the length from the data that
// is there can never find such a file short.
//   WAV   data size by the bytes a sample frame takes and the sample rate;
//         for compressed sound, the fact chunk's samples by the sample rate
//   AVI   the video stream's length (or the main header's frame count) by
//         its frame time, and the sound stream's by its own rate
//   FLAC  total samples by the sample rate; cut where its last frame
//         ends before them or does not end in its own CRC
//   MP3   the Xing, Info or VBRI frame count by samples per frame, also
//         where the file is as long as the header says but zeros fill
//         the end of the stream its byte count gives
//   FLV   the metadata's duration
// A header whose own size fields say the file is whole states nothing here,
// so that a complete file with a wrong length in its header still converts;
// nor does one whose sizes a writer to a pipe left as placeholders (WAV,
// AIFF, AVI): whatever length a reader derives from those, the file has as
// much as its data.
// Sizes in the file are never trusted: every read is bounded.
struct AVIOContext;
struct FfxWalk;

class FfxHeaderLength
{
public:
    // Reads up to n bytes at offset into buffer, returns how many it read.
    using Reader = std::function<size_t(uint64_t offset, unsigned char* buffer, size_t n)>;
    // The bytes of a reader's open file, read where it is seekable; the
    // caller puts its position back.
    static Reader ReaderOf(AVIOContext* pb);

    double seconds = 0; // 0 when the header states no length
    char stream = 0;    // the stream it belongs to: 'v', 'a', or 0 for the whole file
    // The sound's, where the header states it beside the picture's (AVI).
    double soundSeconds = 0;
    // The file's own sizes run past its end, its frames stop in zeros, or
    // its last frame ends before the samples its header counts: it holds
    // less than it states, however little.
    bool cut = false;
    // Where a cut file's media stops, where its structure tells it (whole
    // sample frames of PCM, whole picture chunks of an AVI, whole FLAC
    // frames, whole MP3 frames counted as its header counts them, the
    // latest frame of an FLV's whole tags); 0 where it does not.
    double heldSeconds = 0;
    bool streamed = false; // its sizes are placeholders: it states no length
    // A streamed file's length by the data it holds: its samples of a fixed
    // size by its byte rate (PCM in WAV and AIFF), or its picture chunks by
    // their rate (AVI); that of the blocks of a Matroska file that states no
    // length; a whole MP3's frames that its header counts, for a reader that
    // guesses its length; 0 where unknown.
    double dataSeconds = 0;
    // The file ends before its media begins: a FLAC file in or right after
    // its metadata blocks, where no frame follows.
    bool endsInHeaders = false;

    // Asks the walk of the file's structure where its container has one.
    static FfxHeaderLength Parse(const Reader& read, uint64_t fileSize, const FfxWalk& walk);

    // The file ends in at least kZeroTail zero bytes where its container's
    // own structure says data should be: a download into a file made at its
    // full size that stopped. Walked for MP4 and QuickTime boxes, RIFF and
    // AIFF chunks and Matroska elements, zeros in padding, in a complete
    // element that holds no media (tags, an attachment), at the end of an
    // ID3 chunk (its tag's padding, the media all before it) or after the
    // structure's own end are no cut; in a file of another kind they are.
    // Only meaningful where the streams are compressed, unless
    // *whateverTheMedia says the zeros lie where the container's own framing
    // is (DV's blocks), which is never zeros. The structure is asked of the
    // walk of it that the file's other questions share.
    static const size_t kZeroTail = 8192;
    static bool EndsInZeros(const Reader& read, uint64_t fileSize, const FfxWalk& walk,
                            bool* whateverTheMedia = nullptr);
};
