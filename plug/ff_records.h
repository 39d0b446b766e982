#pragma once

// Records that cross between libvidcore, the engine modules and the engines.
// Every deliverable compiles this one definition; the layout is packed and
// pinned below, so a record copied whole in one binary reads the same in all.
// Pointer fields are 8 bytes on x86-64: every offset after one moves by 4
// compared with the 32-bit layout the engines were first written for.

#include <cstddef>
#include <cstdint>

class FfConvertEvent;
class FfPreviewEvent;

#pragma pack(push, 1)

struct AVAudioInfo
{
    int index; // stream number in the file
    int id;    // id within a disc structure
    int sampleRate;
    int channels;
    char channelLayout[32];
    char codec[32];
    int bitrate;
    char language[10];
};

struct AVSubtitleInfo
{
    int index;
    int id;
    char language[10];
};

enum
{
    AV_MAX_AUDIO_STREAMS = 64,
    AV_MAX_SUBTITLE_STREAMS = 64
};

struct AVFileMediaInfo
{
    double duration;
    int videoCount;
    int videoId; // the container's id of the video stream
    int videoIndex;
    int rotation; // display rotation, degrees clockwise
    int width;
    int height;
    int darNum;
    int darDen;
    int sarNum;
    int sarDen;
    int fpsNum;
    int fpsDen;
    char videoCodec[32];
    int videoBitrate;
    int interlaced;
    int audioCount;
    AVAudioInfo audio[AV_MAX_AUDIO_STREAMS];
    int subtitleCount;
    AVSubtitleInfo subtitle[AV_MAX_SUBTITLE_STREAMS];
};

struct AVFileThumbnail
{
    int gotPicture;
    int width;
    int height;
    int byteLength;
    unsigned char* pixels; // RGB, top row first
};

struct AVWaterMark
{
    const char* file;
    int x;
    int y;
    int width;
    int height;
    int transparency;
};

struct AVVideo3D
{
    int in3D;
    int sdarW;
    int sdarH;
    int out3D;
    int depth;
    int swap;
};

struct AVEffect
{
    int brightness;
    int contrast;
    int saturation;
    int hue;
};

struct AVCropAndPad
{
    int cropLeft;
    int cropTop;
    int cropRight;
    int cropBottom;
    int padLeft;
    int padTop;
    int padRight;
    int padBottom;
};

struct CIEffect
{
    double brightness;
    double contrast;
    double hue;
    double saturation;
    int volume; // 256 = 100 %
    int deinterlace;
};

struct CICrop
{
    int left;
    int top;
    int width;
    int height;
};

struct CIExtAudio
{
    char file[512];
    int stream;
    AVFileMediaInfo mediaInfo;
};

enum
{
    CI_FLAG_EFFECT = 0x2,
    CI_FLAG_TRIM = 0x4,
    CI_FLAG_CROP = 0x8,
    CI_FLAG_WATERMARK = 0x10,
    CI_FLAG_3D = 0x20,
    CI_FLAG_VIDEO_INDEX = 0x10000,
    CI_FLAG_AUDIO_INDEX = 0x20000,
    CI_FLAG_SUBTITLE_INDEX = 0x40000,
    // The trim length is what was asked for, to the frame: none of the
    // editors' whole-second rounding applies (a length typed on a command line).
    CI_FLAG_EXACT_LENGTH = 0x80000,
    CI_FLAGS_PROBED = 0x7001E,
    CI_MAX_EXT_AUDIO = 8
};

struct CIInput
{
    char file[512];
    int flags;
    CIEffect effect;
    double startOffset;
    double trimStart;
    double trimLength;
    CICrop crop;
    int zoom;
    const char* wmFile; // borrowed from the owning item
    int wmX;
    int wmY;
    int wmW;
    int wmH;
    int wmTrans;
    int in3D;
    int sdarW;
    int sdarH;
    int out3D;
    int depth;
    int swap;
    int videoIdx;
    int audioIdx;
    int subIdx;
    AVFileMediaInfo mediaInfo;
    int reserved;
    int hasExtAudio;
    int extCount;
    CIExtAudio extAudio[CI_MAX_EXT_AUDIO];
};

enum
{
    CO_AUDIO_AND_VIDEO = 0,
    CO_AUDIO_ONLY = 1,
    CO_VIDEO_ONLY = 2
};

struct COOutput
{
    char file[512];
    char format[32];
    int outputControl;
    char vcodec[32];
    int width;
    int height;
    int fps; // frames per second x 1000
    int vbitrate;
    int ratioW;
    int ratioH;
    char acodec[32];
    int samplerate;
    int channels;
    int abitrate;
    char extra[512];
};

// What the user was told of an output's name when the run began: the engine
// holds to it when the output's turn comes, maybe minutes later, rather than
// taking whatever lies under the name by then as agreed to.
enum
{
    CO_NAME_UNASKED = 0, // nothing was said: the engine judges the name itself
    CO_NAME_FREE = 1,    // no file lay where the name leads
    CO_NAME_REPLACE = 2  // the user agreed to replace the file below
};

struct COOutputAnswer
{
    int answer;
    // Where the name led, as the file system spells it: as long as a path the
    // system takes, since the runner's own link may lead deep below the
    // folder the record's output names.
    char file[4096];
    uint64_t device;
    uint64_t inode;
    // When the file's inode last changed: a number freed by a removed file is
    // soon given to the next one.
    int64_t changedSeconds;
    int64_t changedNanoseconds;
};

struct CI_Context
{
    char presetFolder[512];
    int preview;
    int previewWidth;
    int previewHeight;
    FfConvertEvent* event;
    int threads;
};

struct FfPreviewContext
{
    FfPreviewEvent* event;
    int originalOn;
    int originalWidth;
    int originalHeight;
    int pictureWidth;
    int pictureHeight;
    int renderOn;
    char winId[32];
    char viewId[32];
    int frameWidth;
    int frameHeight;
    int audioOn;
    CIInput input;
};

// Filled by the DVD information functions; the host reads only the words
// noted here (format and stream id of audio, stream id of subpictures, and
// the languages).
struct dvd_video_info_s
{
    int width;
    int height;
    int aspectNum;
    int aspectDen;
    int fpsNum;
    int fpsDen;
    int format;
    int codec;
};

struct dvd_audio_info_s
{
    int format;
    int channels;
    int sampleRate;
    int streamId;
    char language[16];
    int codeExtension;
};

struct dvd_subtitle_info_s
{
    int streamId;
    char language[16];
    int codeExtension;
};

#pragma pack(pop)

#define FF_PIN(type, field, off) static_assert(offsetof(type, field) == (off), #type "." #field)
#define FF_SIZE(type, size) static_assert(sizeof(type) == (size), "sizeof " #type)

FF_SIZE(AVAudioInfo, 94);
FF_PIN(AVAudioInfo, sampleRate, 8);
FF_PIN(AVAudioInfo, channelLayout, 16);
FF_PIN(AVAudioInfo, codec, 48);
FF_PIN(AVAudioInfo, bitrate, 80);
FF_PIN(AVAudioInfo, language, 84);
FF_SIZE(AVSubtitleInfo, 18);
FF_PIN(AVSubtitleInfo, language, 8);

FF_SIZE(AVFileMediaInfo, 7272);
FF_PIN(AVFileMediaInfo, videoCount, 8);
FF_PIN(AVFileMediaInfo, videoIndex, 16);
FF_PIN(AVFileMediaInfo, width, 24);
FF_PIN(AVFileMediaInfo, height, 28);
FF_PIN(AVFileMediaInfo, darNum, 32);
FF_PIN(AVFileMediaInfo, sarNum, 40);
FF_PIN(AVFileMediaInfo, fpsNum, 48);
FF_PIN(AVFileMediaInfo, fpsDen, 52);
FF_PIN(AVFileMediaInfo, videoCodec, 56);
FF_PIN(AVFileMediaInfo, videoBitrate, 88);
FF_PIN(AVFileMediaInfo, interlaced, 92);
FF_PIN(AVFileMediaInfo, audioCount, 96);
FF_PIN(AVFileMediaInfo, audio, 100);
FF_PIN(AVFileMediaInfo, subtitleCount, 6116);
FF_PIN(AVFileMediaInfo, subtitle, 6120);

FF_SIZE(AVFileThumbnail, 24);
FF_PIN(AVFileThumbnail, pixels, 16);
FF_SIZE(AVWaterMark, 28);
FF_PIN(AVWaterMark, x, 8);
FF_SIZE(AVVideo3D, 24);
FF_SIZE(AVEffect, 16);
FF_SIZE(AVCropAndPad, 32);

FF_SIZE(CIEffect, 40);
FF_PIN(CIEffect, volume, 32);
FF_PIN(CIEffect, deinterlace, 36);
FF_SIZE(CICrop, 16);
FF_SIZE(CIExtAudio, 7788);
FF_PIN(CIExtAudio, stream, 512);
FF_PIN(CIExtAudio, mediaInfo, 516);

FF_PIN(CIInput, flags, 512);
FF_PIN(CIInput, effect, 516);
FF_PIN(CIInput, startOffset, 556);
FF_PIN(CIInput, trimStart, 564);
FF_PIN(CIInput, trimLength, 572);
FF_PIN(CIInput, crop, 580);
FF_PIN(CIInput, zoom, 596);
FF_PIN(CIInput, wmFile, 600);
FF_PIN(CIInput, wmX, 604 + 4);
FF_PIN(CIInput, wmY, 608 + 4);
FF_PIN(CIInput, wmW, 612 + 4);
FF_PIN(CIInput, wmH, 616 + 4);
FF_PIN(CIInput, wmTrans, 620 + 4);
FF_PIN(CIInput, in3D, 624 + 4);
FF_PIN(CIInput, swap, 644 + 4);
FF_PIN(CIInput, videoIdx, 648 + 4);
FF_PIN(CIInput, audioIdx, 652 + 4);
FF_PIN(CIInput, subIdx, 656 + 4);
FF_PIN(CIInput, mediaInfo, 660 + 4);
FF_PIN(CIInput, reserved, 7932 + 4);
FF_PIN(CIInput, hasExtAudio, 7936 + 4);
FF_PIN(CIInput, extCount, 7940 + 4);
FF_PIN(CIInput, extAudio, 7944 + 4);
FF_SIZE(CIInput, 70248 + 4);

FF_SIZE(COOutput, 1160);
FF_PIN(COOutput, format, 512);
FF_PIN(COOutput, outputControl, 544);
FF_PIN(COOutput, vcodec, 548);
FF_PIN(COOutput, width, 580);
FF_PIN(COOutput, height, 584);
FF_PIN(COOutput, fps, 588);
FF_PIN(COOutput, vbitrate, 592);
FF_PIN(COOutput, ratioW, 596);
FF_PIN(COOutput, ratioH, 600);
FF_PIN(COOutput, acodec, 604);
FF_PIN(COOutput, samplerate, 636);
FF_PIN(COOutput, channels, 640);
FF_PIN(COOutput, abitrate, 644);
FF_PIN(COOutput, extra, 648);

FF_PIN(COOutputAnswer, file, 4);
FF_PIN(COOutputAnswer, device, 4100);
FF_PIN(COOutputAnswer, changedSeconds, 4116);
FF_SIZE(COOutputAnswer, 4132);

FF_PIN(CI_Context, preview, 512);
FF_PIN(CI_Context, previewWidth, 516);
FF_PIN(CI_Context, previewHeight, 520);
FF_PIN(CI_Context, event, 524);
FF_PIN(CI_Context, threads, 528 + 4);
FF_SIZE(CI_Context, 532 + 4);

FF_PIN(FfPreviewContext, originalOn, 4 + 4);
FF_PIN(FfPreviewContext, pictureWidth, 16 + 4);
FF_PIN(FfPreviewContext, renderOn, 24 + 4);
FF_PIN(FfPreviewContext, winId, 28 + 4);
FF_PIN(FfPreviewContext, viewId, 60 + 4);
FF_PIN(FfPreviewContext, frameWidth, 92 + 4);
FF_PIN(FfPreviewContext, audioOn, 100 + 4);
FF_PIN(FfPreviewContext, input, 104 + 4);
FF_SIZE(FfPreviewContext, 70352 + 8);

FF_PIN(dvd_audio_info_s, streamId, 12);
FF_PIN(dvd_audio_info_s, language, 16);
FF_PIN(dvd_subtitle_info_s, language, 4);

#undef FF_PIN
#undef FF_SIZE
