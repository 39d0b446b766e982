/*
 * Measures the time from a seek to the right frame, in the preview engine and in a plain
 * libavcodec loop over the same clip. The engine's callbacks fill g_shown under its lock, and
 * Engine::seek waits there, while Plain decodes from the calling thread. For each time, measure
 * runs both sides and compares the frame times they give, and report prints medians and ratios.
 * Every round does random jumps first, then small forward steps. Wrong frames make the exit code
 * 1, but a missed aim is only printed.
 */
#include "BenchStats.h"
#include "playcore.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using BenchStats::median;
using BenchStats::percentile;

// A steady clock never goes backwards, so setting the system time cannot distort a measurement.
typedef std::chrono::steady_clock Clock;

// Sets the clip's length and the range of the seeks. clipPath finds a kept clip by file name
// alone, so delete the kept clips after changing this.
const double kClipSeconds = 60;
// The engine counts a frame this little before the time as at it.
const double kFrameTimeSlack = 0.0005;

double msSince(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Processor milliseconds of this process, all threads: a busy machine
// disturbs them less than the wall clock.
double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // User and system time together, in milliseconds: 1 s and 250000 us add up to 1250.
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The clip is made once and kept in the build folder: x264 at its default
// preset takes a while for a minute of 1080p.
QString clipPath(const QString& container)
{
    const QString path = QDir(SEEK_CLIP_DIR).filePath("seek-clip." + container);
    if (QFile::exists(path))
        return path;
    printf("making a %g s 1080p H.264 clip (%s)...\n", kClipSeconds, qPrintable(container));
    fflush(stdout);
    // Written under another name and renamed only on success, so an interrupted run leaves nothing
    // that the exists check would take for a finished clip. The container comes last again because
    // ffmpeg chooses the format by the extension, as in seek-clip.mp4.part.mp4.
    const QString partial = path + ".part." + container;
    const QString seconds = QString::number(kClipSeconds);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(qEnvironmentVariable("VC_FFMPEG", VC_FFMPEG_PROGRAM),
            {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
             "testsrc2=size=1920x1080:rate=25:duration=" + seconds, "-f", "lavfi", "-i",
             "sine=frequency=440:sample_rate=48000:duration=" + seconds, "-c:v", "libx264", "-pix_fmt",
             "yuv420p", "-c:a", "aac", partial});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
        !QFile::rename(partial, path)) {
        QFile::remove(partial);
        return QString();
    }
    return path;
}

// What the engine hands over, from its thread.
struct Shown
{
    // Guards all the fields below, which the callbacks write and Engine reads.
    std::mutex lock;
    std::condition_variable changed;
    bool seekDone = false;
    bool got = false;
    double seconds = -1;
    Clock::time_point at;
};
// Global, because the play callback has no context argument to carry it; so only one Engine can be
// measured at a time.
Shown g_shown;

class Engine
{
public:
    bool start(const QString& path)
    {
        // No notify here: what seek waits for is a frame, and the play callback wakes it.
        fp_set_seek_done_callback([](void*) {
            std::lock_guard<std::mutex> l(g_shown.lock);
            g_shown.seekDone = true;
        });
        fp_set_render_play_callback([](unsigned char*, int, int, double seconds) {
            // Taken before the lock, so that waiting for the lock does not count as seek time.
            const Clock::time_point now = Clock::now();
            std::lock_guard<std::mutex> l(g_shown.lock);
            g_shown.got = true;
            g_shown.seconds = seconds;
            g_shown.at = now;
            g_shown.changed.notify_all();
        });
        std::vector<std::string> args = {"seek_latency",
                                         "-x",
                                         "640",
                                         "-y",
                                         "360",
                                         "-vst",
                                         "0",
                                         "-ast",
                                         "1",
                                         "-sst",
                                         "0xFFFF",
                                         "ufile:" + QFile::encodeName(path).toStdString()};
        // These pointers lead into the strings of args, which must stay unchanged until fp_start
        // returns.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        {
            // The first frame answers no seek, so seekDone starts out true. Both flags are set
            // before fp_start, as the engine's thread may call back before it returns.
            std::lock_guard<std::mutex> l(g_shown.lock);
            g_shown.got = false;
            g_shown.seekDone = true;
        }
        if (fp_start(int(argv.size()), argv.data(), 1) != 0)
            return false;
        std::unique_lock<std::mutex> l(g_shown.lock);
        return g_shown.changed.wait_for(l, std::chrono::seconds(30), [] { return g_shown.got; });
    }

    // Milliseconds from the seek to the frame shown at the time; its time in
    // *seconds. Below 0 when no frame came.
    double seek(double target, double* seconds, double* cpu = nullptr)
    {
        {
            // Cleared before fp_seek; done after it, this could wipe out an answer or a frame that
            // had already come.
            std::lock_guard<std::mutex> l(g_shown.lock);
            g_shown.seekDone = false;
            g_shown.got = false;
        }
        const double cpuBefore = cpuMs();
        const Clock::time_point begin = Clock::now();
        // Rounded, not cut off, so that a product just below a whole number does not lose a
        // millisecond.
        fp_seek(static_cast<int64_t>(std::llround(target * 1000)), nullptr);
        std::unique_lock<std::mutex> l(g_shown.lock);
        // The frame that follows the answer is the one at the time.
        const auto arrived = [] { return g_shown.seekDone && g_shown.got; };
        while (!arrived()) {
            // The 30 s apply to each wait, so every frame that wakes the loop starts them again.
            // arrived is asked once more after a timeout, since the frame may have come at that
            // very moment.
            if (g_shown.changed.wait_for(l, std::chrono::seconds(30)) == std::cv_status::timeout &&
                !arrived())
                return -1;
            // A frame that came before the answer belongs to the old position; forgetting it makes
            // the loop wait for the next one.
            if (g_shown.got && !g_shown.seekDone)
                g_shown.got = false;
        }
        *seconds = g_shown.seconds;
        if (cpu)
            *cpu = cpuMs() - cpuBefore;
        // Ends at the time noted in the callback, so the delay in waking this thread is left out.
        return msSince(begin, g_shown.at);
    }

    ~Engine() { fp_clear_all(); }
};

// The plain way: seek to the key frame before, decode every frame to the
// time with libavcodec's default (automatic) threads, no scaling. With
// skipUnreferenced it leaves out the frames before the time that no other
// frame refers to: the least decoding that any exact seek from a key frame
// can do.
class Plain
{
public:
    explicit Plain(bool skipUnreferenced = false) : m_skipUnreferenced(skipUnreferenced) {}

    // Each of these calls accepts a pointer that is still null, so this also cleans up after an
    // open that stopped half-way.
    ~Plain()
    {
        avcodec_free_context(&m_dec);
        avformat_close_input(&m_fmt);
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
    }

    bool open(const QString& path)
    {
        // With the file: prefix, a colon in the path is not read as the end of a protocol name.
        if (avformat_open_input(&m_fmt, ("file:" + QFile::encodeName(path)).constData(), nullptr, nullptr) <
                0 ||
            avformat_find_stream_info(m_fmt, nullptr) < 0)
            return false;
        m_index = av_find_best_stream(m_fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (m_index < 0)
            return false;
        const AVStream* st = m_fmt->streams[m_index];
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        m_dec = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!m_dec || avcodec_parameters_to_context(m_dec, st->codecpar) < 0)
            return false;
        m_dec->pkt_timebase = st->time_base;
        // 0 lets libavcodec choose the number of threads. It must be set before avcodec_open2,
        // which replaces it with the number chosen, read back below.
        m_dec->thread_count = 0;
        if (avcodec_open2(m_dec, codec, nullptr) < 0)
            return false;
        m_threads = m_dec->thread_count;
        // Turns the container's start into seconds. Targets count from there, so seek adds it to
        // the target and takes it off each frame time; an unknown start counts as 0.
        m_start = m_fmt->start_time != AV_NOPTS_VALUE ? m_fmt->start_time / double(AV_TIME_BASE) : 0;
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();
        return m_packet && m_frame;
    }

    int threads() const { return m_threads; }

    // Returns the milliseconds taken, with no failure value of its own: *seconds holds the time of
    // the last frame decoded, or -1 when there was none, and the caller has to compare it.
    double seek(double target, double* seconds, double* cpu)
    {
        const double cpuBefore = cpuMs();
        const Clock::time_point begin = Clock::now();
        const int64_t ts = static_cast<int64_t>((target + m_start) * AV_TIME_BASE);
        // Stream -1 means the times are in AV_TIME_BASE units, so 12.5 s with a start of 0 is
        // 12500000. With ts also as the upper limit, the seek may not land after the target, where
        // the wanted frame would be missed.
        avformat_seek_file(m_fmt, -1, INT64_MIN, ts, ts, 0);
        // Drops the frames and references of the position before, and ends the draining that an
        // earlier seek may have begun.
        avcodec_flush_buffers(m_dec);
        const double tb = av_q2d(m_fmt->streams[m_index]->time_base);
        bool draining = false;
        *seconds = -1;
        // Frames are taken out until the decoder asks for more, and only then is a packet sent, so
        // the decoder has room for it.
        for (;;) {
            const int rc = avcodec_receive_frame(m_dec, m_frame);
            if (rc == 0) {
                *seconds = m_frame->best_effort_timestamp * tb - m_start;
                av_frame_unref(m_frame);
                // Stops at the first frame at or after the target. At 25 frames a second, a target
                // of 1.010 passes over the frame at 1.00 and ends at 1.04; a target of 1.000 ends
                // at 1.00.
                if (*seconds >= target - kFrameTimeSlack)
                    break;
                continue;
            }
            if (rc != AVERROR(EAGAIN) || draining)
                break;
            if (av_read_frame(m_fmt, m_packet) < 0) {
                // The null packet starts draining: frames held back for reordering or by decoder
                // threads still come out, and the end of the stream then leaves the loop.
                avcodec_send_packet(m_dec, nullptr);
                draining = true;
                continue;
            }
            if (m_packet->stream_index == m_index) {
                // The decoder reads the setting as the packet goes in.
                const bool early = m_skipUnreferenced && m_packet->pts != AV_NOPTS_VALUE &&
                                   m_packet->pts * tb - m_start < target - kFrameTimeSlack;
                // Uses the same limit as the stop above, so the wanted frame itself is never
                // skipped. A packet without a time is decoded in full.
                m_dec->skip_frame = early ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
                avcodec_send_packet(m_dec, m_packet);
            }
            av_packet_unref(m_packet);
        }
        const double ms = msSince(begin, Clock::now());
        *cpu = cpuMs() - cpuBefore;
        return ms;
    }

private:
    const bool m_skipUnreferenced;
    AVFormatContext* m_fmt = nullptr;
    AVCodecContext* m_dec = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    int m_index = -1;
    int m_threads = 0;
    double m_start = 0;
};

// The vectors grow together, one entry for each target, so the same index means the same seek.
struct Timings
{
    std::vector<double> engine, plain, engineCpu, plainCpu, least;
    int wrongFrames = 0;
};

// Each time through both, in turns, so a busy moment of the machine falls on both alike.
bool measure(Engine& engine, Plain& plain, Plain& least, const std::vector<double>& targets, Timings* out)
{
    // Even positions run the engine first, odd ones the plain loop.
    for (size_t i = 0; i < targets.size(); ++i) {
        double shown = -1, expected = -1;
        double e = -1, p = -1, ec = 0, pc = 0;
        if (i % 2) {
            p = plain.seek(targets[i], &expected, &pc);
            e = engine.seek(targets[i], &shown, &ec);
        } else {
            e = engine.seek(targets[i], &shown, &ec);
            p = plain.seek(targets[i], &expected, &pc);
        }
        if (e < 0) {
            fprintf(stderr, "the engine showed no frame for %.3f s\n", targets[i]);
            return false;
        }
        // Frames are 0.04 s apart, so 0.001 s absorbs rounding and still catches a neighbouring
        // frame. A wrong frame is counted and its timing kept.
        if (std::abs(shown - expected) > 0.001) {
            ++out->wrongFrames;
            fprintf(stderr, "at %.3f s the engine showed %.4f s, the frame there is %.4f s\n", targets[i],
                    shown, expected);
        }
        // Runs last at every time. Its processor time is thrown away, and a frame that differs is
        // reported but not counted as wrong.
        double leastShown = -1, unused = 0;
        out->least.push_back(least.seek(targets[i], &leastShown, &unused));
        if (std::abs(leastShown - expected) > 0.001)
            fprintf(stderr, "at %.3f s the least-decoding loop gave %.4f s\n", targets[i], leastShown);
        out->engine.push_back(e);
        out->plain.push_back(p);
        out->engineCpu.push_back(ec);
        out->plainCpu.push_back(pc);
    }
    return true;
}

// Prints the line of one set; true when its aim is met.
bool report(const char* name, const Timings& t, double aim)
{
    // Below 1 the engine is faster: 40 ms against 100 ms gives 0.40, which meets an aim of 0.5 and
    // misses one of 0.2.
    const double ratio = median(t.engine) / median(t.plain);
    const bool met = ratio <= aim;
    printf("%-15s engine median %6.1f ms, p90 %6.1f ms | plain median %6.1f ms, p90 %6.1f ms | ratio %.2f "
           "(p90 %.2f), aim <= %.2f %s\n",
           name, median(t.engine), percentile(t.engine, 0.9), median(t.plain), percentile(t.plain, 0.9),
           ratio, percentile(t.engine, 0.9) / percentile(t.plain, 0.9), aim, met ? "met" : "MISSED");
    printf("%-15s processor time: engine median %6.1f ms | plain median %6.1f ms | ratio %.2f\n", "",
           median(t.engineCpu), median(t.plainCpu), median(t.engineCpu) / median(t.plainCpu));
    printf("%-15s least (plain, unreferenced frames skipped): median %6.1f ms | ratio %.2f\n", "",
           median(t.least), median(t.least) / median(t.plain));
    return met;
}

// The first number in the file is the load over the last minute; -1 stands for a file that is
// absent or unreadable.
double loadAverage()
{
    double load = -1;
    if (FILE* f = fopen("/proc/loadavg", "r")) {
        if (fscanf(f, "%lf", &load) != 1)
            load = -1;
        fclose(f);
    }
    return load;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Seeks of the paused preview engine against a plain libavcodec loop.");
    parser.addHelpOption();
    const QCommandLineOption containerOpt("container", "mp4 (default) or mkv.", "name", "mp4");
    const QCommandLineOption countOpt("count", "Seeks of each kind (default 40).", "n", "40");
    const QCommandLineOption roundsOpt("rounds", "Rounds, each with other times (default 1).", "n", "1");
    parser.addOptions({containerOpt, countOpt, roundsOpt});
    parser.process(app);
    // With at least two seeks, both orders in measure occur.
    const int count = std::max(2, parser.value(countOpt).toInt());
    const int rounds = std::max(1, parser.value(roundsOpt).toInt());

    const QString path = clipPath(parser.value(containerOpt));
    if (path.isEmpty()) {
        fprintf(stderr, "cannot make the clip\n");
        return 1;
    }
    Plain plain, least(true);
    if (!plain.open(path) || !least.open(path)) {
        fprintf(stderr, "cannot decode %s\n", qPrintable(path));
        return 1;
    }
    Engine engine;
    if (!engine.start(path)) {
        fprintf(stderr, "the engine cannot show %s\n", qPrintable(path));
        return 1;
    }
    printf("clip %s; %u cores, load %.1f; plain decoder threads %d\n", qPrintable(path),
           std::thread::hardware_concurrency(), loadAverage(), plain.threads());

    bool allMet = true;
    int wrong = 0;
    for (int round = 0; round < rounds; ++round) {
        // Fixed seeds repeat the same times from one run of the bench to the next, while each
        // round gets its own.
        std::mt19937 random(1234 + round);
        // Rounded to whole milliseconds, the unit fp_seek is given, so both sides aim at the same
        // time: 12.3456 becomes 12.346.
        const auto uniform = [&](double from, double to) {
            return std::round(std::uniform_real_distribution<double>(from, to)(random) * 1000) / 1000;
        };
        std::vector<double> jumps, steps;
        for (int i = 0; i < count; ++i)
            jumps.push_back(uniform(0, kClipSeconds - 1));
        // A handle dragged forwards from somewhere in the first quarter.
        const double from = uniform(1, kClipSeconds / 4);
        double at = from;
        for (int i = 0; i < count; ++i) {
            // Stops one second before the end. With 40 steps from 15 s at the latest, the highest
            // possible time is 55 s; a larger count can reach 59 s and then repeats it.
            at = std::min(kClipSeconds - 1, at + uniform(0.2, 1.0));
            steps.push_back(at);
        }
        Timings a, b;
        if (!measure(engine, plain, least, jumps, &a))
            return 1;
        double unused = 0;
        // Brings the engine to the start of the drag, untimed, so that the first step is a short
        // one forwards and not a leap from the last random time. The plain loops need no such
        // move, as they begin at a key frame each time.
        engine.seek(from, &unused);
        if (!measure(engine, plain, least, steps, &b))
            return 1;
        if (rounds > 1)
            printf("round %d (load %.1f)\n", round + 1, loadAverage());
        // report stands before the &&, so its lines are printed even after an aim was missed.
        allMet = report("(a) random", a, 0.5) && allMet;
        allMet = report("(b) forward", b, 0.2) && allMet;
        wrong += a.wrongFrames + b.wrongFrames;
        fflush(stdout);
    }
    printf("frames not the one at the time: %d\n", wrong);
    printf(allMet ? "aims met\n" : "aims MISSED\n");
    return wrong ? 1 : 0;
}
