/*
 * Turns an FFmpeg result into an MK code, leaving errors it has no case for to the caller's
 * fallback.
 */
#include "MkErrors.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>

int mkErrorFromAv(int averror, int fallback)
{
    // Positive results, such as a byte count, are successes too.
    if (averror >= 0)
        return MK_NO_ERR;
    switch (averror) {
    case AVERROR(ENOMEM):
        return MK_ERR_MEMORY;
    case AVERROR(EIO):
    case AVERROR(ENOENT):
    case AVERROR(EACCES):
    case AVERROR(ENOSPC):
    case AVERROR(EROFS):
    case AVERROR(EISDIR):
    case AVERROR(EPERM):
    case AVERROR(EFBIG):
        return MK_ERR_IO;
    case AVERROR_ENCODER_NOT_FOUND:
        return MK_ERR_NO_CODEC;
    default:
        return fallback;
    }
}
