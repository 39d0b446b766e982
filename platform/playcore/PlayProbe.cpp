/*
 * Collects duration, streams, aspect, rotation and interlacing of one input, and a small picture
 * on request. The address is resolved and opened with the log tapped for the reader's complaint,
 * the duration comes from the first source able to state it, and a loop over the streams fills the
 * tables. The chosen video stream is described last, because its rotation and duration steer the
 * decoding of a picture. The caller's info record is written only on success, while failures leave
 * their text in a per-thread string.
 */
#include "PlayProbe.h"

#include "FfPtr.h"
#include "FfxLogTap.h"
#include "FfxProbeCache.h"
#include "PlayOptions.h"
#include "PlayRenderer.h"
#include "ffxinput.h"
#include "udvd.h"

extern "C" {
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const int kMaxPacketsForPicture = 600;

// One string per thread, so probes running side by side do not overwrite each other's reason; it
// has to be read on the thread that probed.
thread_local std::string t_lastError;

// Joins FFmpeg's text for the code with the line heard in the log, unless there is none or it says
// the same.
std::string openErrorText(int rc, const std::string& url, const std::string& heard)
{
    char text[AV_ERROR_MAX_STRING_SIZE + 64] = {};
    ffx_error_text(rc, url.c_str(), text, sizeof text);
    std::string error = text;
    if (!heard.empty() && heard != error)
        error += " (" + heard + ")";
    return error;
}

// libavformat presents cover art as a video stream; the disposition keeps it from being counted or
// chosen as the picture.
bool isPictureStream(const AVStream* st)
{
    return st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

const char* languageOf(const AVStream* st)
{
    const AVDictionaryEntry* e = av_dict_get(st->metadata, "language", nullptr, 0);
    return e ? e->value : "";
}

// Bit rates are 64-bit in libavformat and int in the record: too large a rate becomes INT_MAX, a
// negative one 0.
int clampBitrate(int64_t rate)
{
    return rate > INT_MAX ? INT_MAX : (rate < 0 ? 0 : static_cast<int>(rate));
}

// Progressive and unknown both give 0 here; the probe settles the unknown case by looking at a
// decoded frame.
int interlaceOf(AVFieldOrder order)
{
    switch (order) {
    case AV_FIELD_TT:
    case AV_FIELD_BB:
    case AV_FIELD_TB:
    case AV_FIELD_BT:
        return 1;
    default:
        return 0;
    }
}

// The first picture decoded from where the file is read now.
FramePtr firstPicture(AVFormatContext* fmt, int index, AVCodecContext* dec)
{
    PacketPtr pkt(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    // Packets of all streams count towards the limit, so sound between the pictures uses it up
    // too.
    for (int n = 0; n < kMaxPacketsForPicture; ++n) {
        const int rc = av_read_frame(fmt, pkt.get());
        if (rc < 0) {
            // At the end of the file an empty packet drains the decoder, which may still hold a
            // picture back for reordering. A file with very few frames gives its picture only this
            // way.
            avcodec_send_packet(dec, nullptr);
            return avcodec_receive_frame(dec, frame.get()) == 0 ? std::move(frame) : FramePtr();
        }
        if (pkt->stream_index == index) {
            // A refused packet is not an error: the loop simply goes on, so damaged data at the
            // start does not cost the picture.
            avcodec_send_packet(dec, pkt.get());
            if (avcodec_receive_frame(dec, frame.get()) == 0) {
                av_packet_unref(pkt.get());
                return frame;
            }
        }
        av_packet_unref(pkt.get());
    }
    return FramePtr();
}

// The first picture of the stream at or after about a tenth of the file;
// the file's first where no key frame follows that point (a stream with a
// single key frame, as some players write when they transcode).
FramePtr decodePicture(AVFormatContext* fmt, int index, double duration)
{
    AVStream* st = fmt->streams[index];
    CodecPtr dec = openDecoder(st);
    if (!dec)
        return FramePtr();
    // Files under five seconds, or of unknown length (0), are read from where they stand, without
    // a seek.
    if (duration >= 5) {
        const int64_t start = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0;
        // Seconds become AV_TIME_BASE units, offset by the file's own start time. A 100 s file
        // aims at 10 s; a two-hour file would give 720 s and is held to 30 s.
        const int64_t target = static_cast<int64_t>(std::min(duration * 0.1, 30.0) * AV_TIME_BASE) + start;
        if (avformat_seek_file(fmt, -1, INT64_MIN, target, target, 0) >= 0) {
            if (FramePtr frame = firstPicture(fmt, index, dec.get()))
                return frame;
            // The failed try may have drained the decoder, and a drained decoder accepts no
            // packets until it is flushed.
            avcodec_flush_buffers(dec.get());
        }
        seekToStart(fmt);
    }
    return firstPicture(fmt, index, dec.get());
}

bool writeThumbnail(const AVFrame* frame, const AVFileMediaInfo& info, AVFileThumbnail* t)
{
    // Computed in 64 bits, since width * height * 3 could overflow an int. The record's rows are
    // packed RGB, three bytes a pixel.
    const int64_t need = int64_t(t->width) * t->height * 3;
    if (!t->pixels || t->width <= 0 || t->height <= 0 || t->byteLength < need)
        return false;
    if (info.rotation) {
        // Turned upright and letterboxed as the preview shows it.
        PlayRenderer renderer;
        renderer.setRotation(info.rotation);
        PlayRenderer::Picture picture;
        if (t->width < 2 || t->height < 2 ||
            !renderer.render(frame, PlaySettings(), t->width, t->height, &picture))
            return false;
        memset(t->pixels, 0, static_cast<size_t>(need));
        for (int row = 0; row < picture.height; ++row) {
            for (int col = 0; col < picture.width; ++col) {
                // The renderer gives BGR in padded rows, so source rows advance by stride and
                // target rows by the record's width, with red and blue exchanged.
                const unsigned char* bgr = &picture.data[size_t(row) * picture.stride + size_t(col) * 3];
                unsigned char* rgb = t->pixels + (size_t(row) * t->width + col) * 3;
                rgb[0] = bgr[2];
                rgb[1] = bgr[1];
                rgb[2] = bgr[0];
            }
        }
        t->gotPicture = 1;
        return true;
    }
    int x, y, w, h;
    PlayProbe::fitInto(t->width, t->height, frame->width, frame->height, info.darNum, info.darDen, &x, &y, &w,
                       &h);
    SwsPtr sws(sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), w, h,
                              AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!sws)
        return false;
    uint8_t* data[4];
    int linesize[4];
    if (av_image_alloc(data, linesize, w, h, AV_PIX_FMT_RGB24, 32) < 0)
        return false;
    sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, data, linesize);
    // Clearing the whole box makes the bars around the fitted picture black.
    memset(t->pixels, 0, static_cast<size_t>(need));
    // The scaler's rows are padded; the record's rows are packed.
    for (int row = 0; row < h; ++row)
        memcpy(t->pixels + (size_t(y + row) * t->width + x) * 3, data[0] + size_t(row) * linesize[0],
               size_t(w) * 3);
    av_freep(&data[0]);
    t->gotPicture = 1;
    return true;
}

} // namespace

// A field of 8 bytes keeps at most 7 characters. The rest is zeroed, which terminates the text and
// leaves no old bytes behind; null text gives an empty field.
void PlayProbe::copyText(char* field, size_t size, const char* text)
{
    if (!size)
        return;
    const size_t n = strnlen(text ? text : "", size - 1);
    memcpy(field, text ? text : "", n);
    memset(field + n, 0, size - n);
}

// Takes the full box width first and falls back to the full height when that is too tall. A box of
// 320x240 with 16:9 gives 320x180 at y 30. With 9:16 the height would be 569, so it becomes 240,
// the width 135 is evened to 134, and x is 93. Without a display aspect the pixel sizes decide,
// and without a height the picture counts as square.
void PlayProbe::fitInto(int boxW, int boxH, int width, int height, int darNum, int darDen, int* x, int* y,
                        int* w, int* h)
{
    double aspect =
        (darNum > 0 && darDen > 0) ? double(darNum) / darDen : (height > 0 ? double(width) / height : 1.0);
    if (aspect <= 0)
        aspect = 1.0;
    int fw = boxW;
    int fh = static_cast<int>(std::lround(boxW / aspect));
    if (fh > boxH) {
        fh = boxH;
        fw = static_cast<int>(std::lround(boxH * aspect));
    }
    // Clearing the lowest bit makes the size even and the minimum keeps it from reaching 0. For a
    // box one pixel wide or high the caps below win over the minimum of 2.
    fw = std::max(2, std::min(boxW, fw & ~1));
    fh = std::max(2, std::min(boxH, fh & ~1));
    *w = std::min(fw, boxW);
    *h = std::min(fh, boxH);
    *x = (boxW - *w) / 2;
    *y = (boxH - *h) / 2;
}

std::string PlayProbe::lastError()
{
    return t_lastError;
}

int PlayProbe::probe(const char* address, AVFileMediaInfo* out, AVFileThumbnail* thumbnail)
{
    t_lastError.clear();
    if (!address || !out)
        return AVERROR(EINVAL);
    std::string url, file;
    int playlist;
    if (!PlayOptions::sourceOfAddress(address, &url, &playlist, &file)) {
        t_lastError = openErrorText(AVERROR(ENOENT), address, std::string());
        return AVERROR(ENOENT);
    }
    // The conversion engine will ask about the file it is added for: it gets
    // this probe's facts instead of a probe of its own.
    const bool plainFile = playlist < 0 && url == "file:" + file;
    // Taken before the file is opened, so the stamp describes the file as it was before its facts
    // were read. Inputs that are not plain files get an empty stamp.
    const FfxProbeCache::Stamp stamp = plainFile ? FfxProbeCache::Stamp::Of(file) : FfxProbeCache::Stamp();
    FormatPtr fmt;
    // The readers say what is wrong with a file only in the log ("moov atom
    // not found").
    std::string heard;
    int rc = 0;
    {
        FfxLogTap tap(
            [&heard](int level, const std::string& line) {
                // Lower levels are more severe, so this keeps errors and worse; each such line
                // replaces the one before, and the last one is reported.
                if (level > AV_LOG_ERROR)
                    return;
                heard = line;
                while (!heard.empty() && heard.back() == '.')
                    heard.pop_back();
            },
            true);
        rc = openSource(url, playlist, &fmt);
    }
    if (rc >= 0)
        rc = ffx_check_complete(fmt.get(), url.c_str());
    if (rc < 0) {
        t_lastError = openErrorText(rc, url, heard);
        return rc;
    }
    const auto facts = FfxProbeCache::Remember(file, stamp, fmt.get());

    std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo);
    // Zeroing empties the text fields and sets the counts to 0. The video index needs -1, because
    // 0 is a valid stream.
    memset(info.get(), 0, sizeof *info);
    info->videoIndex = -1;
    udvd_stream* dvd = nullptr;
    // A playlist number is only set together with a "bluray:" URL; skipping those 7 characters
    // leaves the disc path.
    const double playlistSeconds = playlist >= 0 ? ffx_bluray_seconds(url.c_str() + 7, playlist) : -1;
    if (udvd_is_address(url.c_str()) && udvd_open(url.c_str(), &dvd) == 0) {
        // The stream's timestamps jump between cells; the IFO knows the length.
        info->duration = udvd_seconds(dvd);
        udvd_close(dvd);
    } else if (playlistSeconds > 0) {
        // Clips restart their timestamps; the disc knows the playlist's length.
        info->duration = playlistSeconds;
    } else if (facts && facts->duration > 0) {
        // As the conversion judges the file: sizes a writer to a pipe left
        // as placeholders state no length, its data does.
        info->duration = facts->duration;
    } else if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) {
        info->duration = fmt->duration / double(AV_TIME_BASE);
    } else {
        // Last resort when nothing states a length: the longest stream, each converted from its
        // own time base. It stays 0 when the streams have none either.
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            const AVStream* st = fmt->streams[i];
            if (st->duration != AV_NOPTS_VALUE)
                info->duration = std::max(info->duration, st->duration * av_q2d(st->time_base));
        }
    }

    const int best = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int videoIndex = -1;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        const AVCodecParameters* par = st->codecpar;
        if (isPictureStream(st)) {
            ++info->videoCount;
            // The first picture stream is taken, then replaced when the loop reaches FFmpeg's best
            // one. If the best is cover art or there is none, the first stays.
            if (videoIndex < 0 || int(i) == best)
                videoIndex = int(i);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO && info->audioCount < AV_MAX_AUDIO_STREAMS) {
            // Streams beyond the table's size are left out and not counted, so the count is always
            // a valid bound for the table.
            AVAudioInfo& a = info->audio[info->audioCount++];
            a.index = int(i);
            a.id = st->id;
            a.sampleRate = par->sample_rate;
            a.channels = par->ch_layout.nb_channels;
            char layout[64] = "";
            av_channel_layout_describe(&par->ch_layout, layout, sizeof layout);
            copyText(a.channelLayout, sizeof a.channelLayout, layout);
            copyText(a.codec, sizeof a.codec, avcodec_get_name(par->codec_id));
            a.bitrate = clampBitrate(par->bit_rate);
            copyText(a.language, sizeof a.language, languageOf(st));
        } else if (par->codec_type == AVMEDIA_TYPE_SUBTITLE &&
                   info->subtitleCount < AV_MAX_SUBTITLE_STREAMS) {
            AVSubtitleInfo& s = info->subtitle[info->subtitleCount++];
            s.index = int(i);
            s.id = st->id;
            copyText(s.language, sizeof s.language, languageOf(st));
        }
    }

    if (videoIndex >= 0) {
        AVStream* st = fmt->streams[videoIndex];
        const AVCodecParameters* par = st->codecpar;
        info->videoIndex = videoIndex;
        info->videoId = st->id;
        info->width = par->width;
        info->height = par->height;
        AVRational sar = av_guess_sample_aspect_ratio(fmt.get(), st, nullptr);
        if (sar.num <= 0 || sar.den <= 0)
            sar = AVRational{1, 1};
        info->sarNum = sar.num;
        info->sarDen = sar.den;
        // Display aspect is the pixel size times the pixel aspect, reduced: 720x576 with 16:15
        // gives 11520:8640, which is 4:3. The products are 64-bit so that they cannot overflow.
        av_reduce(&info->darNum, &info->darDen, int64_t(par->width) * sar.num, int64_t(par->height) * sar.den,
                  1 << 20);
        AVRational fps = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
        info->fpsNum = fps.num;
        info->fpsDen = fps.den;
        copyText(info->videoCodec, sizeof info->videoCodec, avcodec_get_name(par->codec_id));
        info->videoBitrate = clampBitrate(par->bit_rate);
        info->interlaced = interlaceOf(par->field_order);
        // Sizes as the picture is shown: the engines turn it upright.
        info->rotation = ffx_upright_rotation(st);
        // A quarter turn exchanges the sides and inverts both ratios: 1920x1080 at 16:9 is
        // reported as 1080x1920 at 9:16.
        if (info->rotation == 90 || info->rotation == 270) {
            std::swap(info->width, info->height);
            std::swap(info->sarNum, info->sarDen);
            std::swap(info->darNum, info->darDen);
        }
        // Without a stated field order one frame is decoded even if no thumbnail was asked for.
        // Failing to decode it does not fail the probe; gotPicture is set only when a thumbnail
        // was written.
        const bool unknownOrder = par->field_order == AV_FIELD_UNKNOWN;
        if (thumbnail || unknownOrder) {
            FramePtr frame = decodePicture(fmt.get(), videoIndex, info->duration);
            if (frame) {
                if (unknownOrder)
                    info->interlaced = frame->interlaced_frame ? 1 : 0;
                if (thumbnail)
                    writeThumbnail(frame.get(), *info, thumbnail);
            }
        }
    }
    memcpy(out, info.get(), sizeof *info);
    return 0;
}
