/*
 * Plays blocks of 16-bit sound through PulseAudio's simple client library, which is loaded at run
 * time. write copies blocks into a queue and starts the thread with the first one; run takes them
 * out singly and makes the server calls without holding the lock. m_mutex guards the queue, the
 * wanted format and the flags, while the stream belongs to run alone. If no stream opens, blocks
 * of that format are dropped until the format changes.
 */
#include "PlayAudioOutput.h"

#include <cstdint>
#include <dlfcn.h>

namespace {

// The few calls of the sound server's simple client API that are used here.
struct SampleSpec
{
    // The library reads this struct directly, so the order and types of the fields have to match
    // its own sample description.
    int format;
    uint32_t rate;
    uint8_t channels;
};
const int kSampleS16LE = 3;
const int kStreamPlayback = 1;
// Counted in blocks, not bytes. When the queue is full, write drops the new block instead of
// waiting.
const size_t kMaxQueued = 64;

typedef void* (*SimpleNew)(const char*, const char*, int, const char*, const char*, const SampleSpec*,
                           const void*, const void*, int*);
typedef int (*SimpleWrite)(void*, const void*, size_t, int*);
typedef int (*SimpleFlush)(void*, int*);
typedef void (*SimpleFree)(void*);

struct SoundServer
{
    SimpleNew open = nullptr;
    SimpleWrite write = nullptr;
    SimpleFlush flush = nullptr;
    SimpleFree free = nullptr;

    static const SoundServer& get()
    {
        // A local static is initialised once, even when several threads get here together.
        static const SoundServer server = load();
        return server;
    }

    static SoundServer load()
    {
        SoundServer s;
        void* lib = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return s;
        s.open = reinterpret_cast<SimpleNew>(dlsym(lib, "pa_simple_new"));
        s.write = reinterpret_cast<SimpleWrite>(dlsym(lib, "pa_simple_write"));
        s.flush = reinterpret_cast<SimpleFlush>(dlsym(lib, "pa_simple_flush"));
        s.free = reinterpret_cast<SimpleFree>(dlsym(lib, "pa_simple_free"));
        // A null open stands for any missing call, so run has to test only this one.
        if (!s.open || !s.write || !s.flush || !s.free)
            s.open = nullptr;
        return s;
    }
};

} // namespace

PlayAudioOutput::~PlayAudioOutput()
{
    // A thread still joinable when it is destroyed would end the program.
    close();
}

void PlayAudioOutput::write(const unsigned char* data, int length, int rate, int channels)
{
    if (length <= 0 || rate <= 0 || channels <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_failed && rate == m_rate && channels == m_channels)
        return;
    if (rate != m_rate || channels != m_channels) {
        m_rate = rate;
        m_channels = channels;
        m_failed = false;
        // Queued blocks carry no format; run pairs each with the current one, so blocks of the old
        // format have to go.
        m_queue.clear();
    }
    if (m_queue.size() >= kMaxQueued)
        return;
    m_queue.emplace_back(data, data + length);
    if (!m_thread.joinable())
        m_thread = std::thread(&PlayAudioOutput::run, this);
    m_wake.notify_all();
}

void PlayAudioOutput::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    // The server's own buffer is left to run, which alone holds the stream.
    m_flush = true;
    m_wake.notify_all();
}

void PlayAudioOutput::close()
{
    {
        // The lock ends with this block, before the join: run needs the mutex to see m_stop.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}

std::size_t PlayAudioOutput::queuedBlocks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

bool PlayAudioOutput::dropping() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failed;
}

void PlayAudioOutput::run()
{
    const SoundServer& server = SoundServer::get();
    void* stream = nullptr;
    int openRate = 0, openChannels = 0;
    for (;;) {
        std::vector<unsigned char> block;
        int rate, channels;
        bool flush;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_flush || !m_queue.empty(); });
            if (m_stop)
                break;
            flush = m_flush;
            m_flush = false;
            if (!m_queue.empty()) {
                block.swap(m_queue.front());
                m_queue.pop_front();
            }
            rate = m_rate;
            channels = m_channels;
        }
        // Comes before the block is written, because flush emptied the queue and this block was
        // added later.
        if (flush && stream)
            server.flush(stream, nullptr);
        // write refuses empty blocks, so this is a wake-up for a flush alone.
        if (block.empty())
            continue;
        if (stream && (rate != openRate || channels != openChannels)) {
            server.free(stream);
            stream = nullptr;
        }
        if (!stream && server.open) {
            const SampleSpec spec = {kSampleS16LE, uint32_t(rate), uint8_t(channels)};
            stream = server.open(nullptr, "Video Converter", kStreamPlayback, nullptr, "Preview", &spec,
                                 nullptr, nullptr, nullptr);
            openRate = rate;
            openChannels = channels;
        }
        if (!stream) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The format may have changed while the stream was being opened; the failure then says
            // nothing about the new one, whose blocks stay queued.
            if (rate == m_rate && channels == m_channels) {
                m_failed = true;
                m_queue.clear();
            }
            continue;
        }
        // This can wait until the server has room; without the lock held, write and flush do not
        // wait with it.
        server.write(stream, block.data(), block.size(), nullptr);
    }
    if (stream)
        server.free(stream);
}
