#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct AVFormatContext;

// The pictures of a file's first video stream, decoded in this process as
// the ffmpeg program writes them to a rawvideo file: turned upright by the
// stream's display matrix, scaled with its bicubic scaler, in the pixel
// format asked. Starting ffmpeg costs a tenth of a second of a core, and the
// tests read back pictures thousands of times.
namespace DecodedPictures {

// The file opened and its streams found as the ffmpeg programs do it (every
// program of a transport stream scanned); null when it cannot be read.
using Opened = std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)>;
Opened open(const QString& path);

struct Request
{
    const char* pixFmt = "rgb24";
    int width = 0; // 0: the picture's own size
    int height = 0;
    double from = -1; // as ffmpeg's -ss before -i: the first picture at or after it
    int count = -1;   // as -frames:v; -1 for all
};

struct Pictures
{
    std::vector<double> seconds; // from the file's start; NaN for a frame without a time
    std::vector<QByteArray> pictures;
};

// False, with nothing read, when the file has no picture that decodes.
bool read(const QString& path, const Request& request, Pictures* out);

// The first picture the request reads; empty when there is none.
QByteArray first(const QString& path, const Request& request);

} // namespace DecodedPictures
