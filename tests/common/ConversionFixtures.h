#pragma once

#include "ff_records.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <sys/types.h>

// Records and process checks shared by the conversion tests.
namespace ConversionFixtures {

// An input record as a probe would fill it: the address as given, chosen
// video and audio streams (an audio index below 0 for none), no effects.
std::unique_ptr<CIInput> input(const QByteArray& address, double seconds, int width = 320, int height = 240,
                               int videoIdx = 0, int audioIdx = 1);

// The input record of a plain file.
std::unique_ptr<CIInput> fileInput(const QString& path, double seconds = 2.0, bool audio = true);

// An MP4 output at 25 fps with AAC stereo sound at 44.1 kHz.
COOutput mp4Output(const QString& path, const char* vcodec, int width, int height, int vbitrate,
                   int abitrate);

// Children of this process (or of parent) that run the ffmpeg program; the
// state letter and pid of the last one found go to *state and *child.
int ffmpegChildren(char* state = nullptr, pid_t parent = 0, pid_t* child = nullptr);

// The ffmpeg process pid has ended (gone, or dead and waiting to be reaped).
bool ffmpegEnded(pid_t pid);

} // namespace ConversionFixtures
