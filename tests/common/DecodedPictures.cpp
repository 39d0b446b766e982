/*
 * Decodes the pictures of a video file with the FFmpeg libraries into tightly packed raw bytes,
 * following the choices of the ffmpeg program so that the results can be compared with its output.
 * read() opens the file, picks a stream, seeks if asked and feeds packets to the decoder; each
 * decoded frame that is kept goes through a Pipeline, which turns, scales and converts it.
 * Pictures and their times are collected side by side and reach the caller only when the whole
 * read succeeds.
 */
#include "DecodedPictures.h"

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace DecodedPictures {

namespace {

// One deleter for all the FFmpeg types held here. The free functions want the address of a
// pointer, and the parameter is a copy that they may set to null.
struct Closers
{
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
    void operator()(AVFrame* f) const { av_frame_free(&f); }
    void operator()(AVPacket* p) const { av_packet_free(&p); }
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};
template <typename T> using Held = std::unique_ptr<T, Closers>;

// The first video stream that is not a cover picture, as -map 0:v:0 and
// the program's own choice take it on the files the tests make.
int videoStreamOf(const AVFormatContext* fmt)
{
    // Kept as a fallback, so a file whose only video is a cover still gives a stream; -1 means no
    // video at all.
    int cover = -1;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        if (st->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        if (!(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return int(i);
        if (cover < 0)
            cover = int(i);
    }
    return cover;
}

// The filters the program puts first to turn a picture upright.
QString uprightFilters(const AVStream* st)
{
    // Each piece returned ends in a comma, because open() always puts more filters behind it.
    const uint8_t* matrix = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return QString();
    // FFmpeg reports the angle counter-clockwise, so it is negated and then brought into 0 to 360.
    // A matrix angle of 90 gives -90, then 270, which picks the counter-clockwise transpose.
    double theta = -std::round(av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix)));
    theta -= 360 * std::floor(theta / 360 + 0.9 / 360);
    if (std::fabs(theta - 90) < 1.0)
        return "transpose=clock,";
    if (std::fabs(theta - 180) < 1.0)
        return "hflip,vflip,";
    if (std::fabs(theta - 270) < 1.0)
        return "transpose=cclock,";
    if (std::fabs(theta) > 1.0)
        return QString::asprintf("rotate=%f*PI/180,", theta);
    return QString();
}

// The program's filters for a raw output: upright, the size asked with its
// default bicubic scaler, the pixel format asked.
class Pipeline
{
public:
    // False before the first frame, and again when the size or format changes in mid-stream;
    // read() then builds a new graph.
    bool fits(const AVFrame* f) const
    {
        return m_graph && f->width == m_width && f->height == m_height && f->format == m_format;
    }

    // Replaces an earlier graph, which frees its source and sink as well. The frame's size and
    // format are stored before the graph is complete, so after a false return fits() can still say
    // yes; the caller has to give up then.
    bool open(const AVFrame* f, const AVStream* st, const Request& request)
    {
        m_graph.reset(avfilter_graph_alloc());
        m_width = f->width;
        m_height = f->height;
        m_format = f->format;
        if (!m_graph)
            return false;
        // Applies to scalers the graph inserts by itself, such as for a pixel format change. The
        // graph frees the string, so it has to come from av_strdup.
        m_graph->scale_sws_opts = av_strdup("flags=bicubic");
        const AVRational sar = f->sample_aspect_ratio.num ? f->sample_aspect_ratio : AVRational{0, 1};
        const QString source = QString("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
                                   .arg(f->width)
                                   .arg(f->height)
                                   .arg(f->format)
                                   .arg(st->time_base.num)
                                   .arg(st->time_base.den)
                                   .arg(sar.num)
                                   .arg(sar.den);
        if (avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in",
                                         source.toUtf8().constData(), nullptr, m_graph.get()) < 0 ||
            avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                         m_graph.get()) < 0)
            return false;
        // Turning comes before scaling, so the size asked for is that of the upright picture. The
        // scale is left out unless both sides are positive.
        QString chain = uprightFilters(st);
        if (request.width > 0 && request.height > 0)
            chain += QString("scale=%1:%2:flags=bicubic,").arg(request.width).arg(request.height);
        chain += QString("format=pix_fmts=%1").arg(request.pixFmt);
        AVFilterInOut* outputs = avfilter_inout_alloc();
        AVFilterInOut* inputs = avfilter_inout_alloc();
        bool ok = outputs && inputs;
        if (ok) {
            // The names are seen from outside the chain: the source's open output feeds the
            // chain's "in", and the chain's "out" ends in the sink.
            outputs->name = av_strdup("in");
            outputs->filter_ctx = m_source;
            inputs->name = av_strdup("out");
            inputs->filter_ctx = m_sink;
            ok = avfilter_graph_parse_ptr(m_graph.get(), chain.toUtf8().constData(), &inputs, &outputs,
                                          nullptr) >= 0 &&
                 avfilter_graph_config(m_graph.get(), nullptr) >= 0;
        }
        // Parsing may change both lists, and what is left of them is ours to free, after a failure
        // too.
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        return ok;
    }

    // Hands the frame on and packs what comes out: the filters hold no frame back.
    bool put(AVFrame* frame, std::vector<QByteArray>* pictures)
    {
        // The graph takes its own reference, so the caller still owns the frame and releases it.
        if (av_buffersrc_add_frame_flags(m_source, frame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
            return false;
        Held<AVFrame> out(av_frame_alloc());
        while (av_buffersink_get_frame(m_sink, out.get()) >= 0) {
            const AVPixelFormat format = AVPixelFormat(out->format);
            // Alignment 1 leaves no padding between rows: a 32x32 picture in rgb24 is exactly 3072
            // bytes.
            const int bytes = av_image_get_buffer_size(format, out->width, out->height, 1);
            QByteArray packed(bytes, Qt::Uninitialized);
            if (bytes < 0 ||
                av_image_copy_to_buffer(reinterpret_cast<uint8_t*>(packed.data()), bytes, out->data,
                                        out->linesize, format, out->width, out->height, 1) < 0)
                return false;
            pictures->push_back(packed);
            av_frame_unref(out.get());
        }
        return true;
    }

    bool active() const { return bool(m_graph); }

private:
    Held<AVFilterGraph> m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_format = -1;
};

} // namespace

// Gives an empty holder if the file does not open or its streams cannot be read. A failed
// avformat_open_input has already freed the context, so there is nothing to close then.
Opened open(const QString& path)
{
    AVFormatContext* fmt = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "scan_all_pmts", "1", 0);
    const int rc = avformat_open_input(&fmt, path.toUtf8().constData(), nullptr, &options);
    av_dict_free(&options);
    Opened opened(rc < 0 ? nullptr : fmt, [](AVFormatContext* f) { avformat_close_input(&f); });
    if (opened && avformat_find_stream_info(opened.get(), nullptr) < 0)
        opened.reset();
    return opened;
}

// *out is written only on success; a fault midway, or no picture at all, gives false and leaves it
// as it was.
bool read(const QString& path, const Request& request, Pictures* out)
{
    if (av_get_pix_fmt(request.pixFmt) == AV_PIX_FMT_NONE)
        return false;
    const Opened fmt = open(path);
    if (!fmt)
        return false;
    const int index = videoStreamOf(fmt.get());
    if (index < 0)
        return false;
    AVStream* st = fmt->streams[index];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    Held<AVCodecContext> dec(avcodec_alloc_context3(codec));
    if (!codec || !dec || avcodec_parameters_to_context(dec.get(), st->codecpar) < 0)
        return false;
    dec->pkt_timebase = st->time_base;
    if (avcodec_open2(dec.get(), codec, nullptr) < 0)
        return false;

    const double fileStart = fmt->start_time == AV_NOPTS_VALUE ? 0 : fmt->start_time / double(AV_TIME_BASE);
    // As -ss before -i: seek to the key frame before, and drop what decodes
    // before the time.
    int64_t keptFrom = AV_NOPTS_VALUE;
    // Times in the file may not start at 0, so the start is added: from = 1.5 in a file starting
    // at 1.4 s seeks to 2900000 microseconds, and keptFrom is 261000 in a 1/90000 time base. A
    // negative from reads from the beginning.
    if (request.from >= 0) {
        int64_t at = int64_t(std::llround(request.from * AV_TIME_BASE));
        if (fmt->start_time != AV_NOPTS_VALUE)
            at += fmt->start_time;
        // The upper limit is the time itself, so the seek does not aim past it. Frames decoded on
        // the way there are dropped by keptFrom.
        avformat_seek_file(fmt.get(), -1, INT64_MIN, at, at, 0);
        keptFrom = av_rescale_q(at, av_get_time_base_q(), st->time_base);
    }

    Pictures got;
    Pipeline pipeline;
    Held<AVPacket> packet(av_packet_alloc());
    Held<AVFrame> frame(av_frame_alloc());
    // A negative count means no limit.
    const auto enough = [&] { return request.count >= 0 && int(got.pictures.size()) >= request.count; };
    // Takes what the decoder has; false on a fault.
    const auto drain = [&]() {
        while (!enough()) {
            const int r = avcodec_receive_frame(dec.get(), frame.get());
            // Wanting more input, at the end, or a damaged picture, which the
            // program passes over too.
            if (r < 0)
                return true;
            const int64_t t = frame->best_effort_timestamp;
            // The filters read pts, which the decoder may leave unset where it can still estimate
            // a time.
            frame->pts = t;
            // A frame without a time cannot be compared, so it is kept.
            const bool kept = keptFrom == AV_NOPTS_VALUE || t == AV_NOPTS_VALUE || t >= keptFrom;
            if (kept) {
                if (!pipeline.fits(frame.get()) && !pipeline.open(frame.get(), st, request))
                    return false;
                const size_t before = got.pictures.size();
                if (!pipeline.put(frame.get(), &got.pictures))
                    return false;
                const double seconds =
                    t == AV_NOPTS_VALUE ? std::nan("") : t * av_q2d(st->time_base) - fileStart;
                // Adds one time for each picture the filters gave, keeping both lists the same
                // length. At 135000 ticks of 1/90000 in a file starting at 1.4 s, the time is 0.1;
                // without a timestamp it is NaN.
                got.seconds.insert(got.seconds.end(), got.pictures.size() - before, seconds);
            }
            av_frame_unref(frame.get());
        }
        return true;
    };
    bool ok = true;
    while (ok && !enough() && av_read_frame(fmt.get(), packet.get()) >= 0) {
        // A packet that does not decode is skipped, as the program does.
        if (packet->stream_index == index)
            avcodec_send_packet(dec.get(), packet.get());
        av_packet_unref(packet.get());
        // Emptying the decoder after each packet keeps it ready to accept the next one.
        ok = drain();
    }
    if (ok && !enough()) {
        // The null packet makes the decoder hand out the frames it still holds back for
        // reordering.
        avcodec_send_packet(dec.get(), nullptr);
        ok = drain();
    }
    // Both lists are cut alike, in case one frame gave more pictures than were wanted.
    if (request.count >= 0 && int(got.pictures.size()) > request.count) {
        got.pictures.resize(size_t(request.count));
        got.seconds.resize(size_t(request.count));
    }
    if (!ok || got.pictures.empty())
        return false;
    *out = std::move(got);
    return true;
}

// Overrides the count in a copy of the request, so decoding stops early. Any failure gives an
// empty array.
QByteArray first(const QString& path, const Request& request)
{
    Request one = request;
    one.count = 1;
    Pictures pictures;
    return read(path, one, &pictures) ? pictures.pictures.front() : QByteArray();
}

} // namespace DecodedPictures
