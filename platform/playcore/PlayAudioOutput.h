#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Plays 16-bit interleaved sound on the system's sound server when there is
// one. The server's client library is loaded at run time; without it, or
// without a server, blocks are dropped quietly.
class PlayAudioOutput
{
public:
    PlayAudioOutput() = default;
    ~PlayAudioOutput();
    PlayAudioOutput(const PlayAudioOutput&) = delete;
    PlayAudioOutput& operator=(const PlayAudioOutput&) = delete;

    // Queues a block; opens the device for this format when it changes.
    void write(const unsigned char* data, int length, int rate, int channels);
    // Drops what is queued (pause, seek).
    void flush();
    void close();

    // What is waiting for the device, and whether blocks of the current format
    // are being dropped because no device opened.
    std::size_t queuedBlocks() const;
    bool dropping() const;

private:
    void run();

    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::vector<unsigned char>> m_queue;
    bool m_stop = false;
    bool m_flush = false;
    bool m_failed = false;
    int m_rate = 0;
    int m_channels = 0;
};
