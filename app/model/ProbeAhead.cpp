/*
 * Worker threads claim queued files in order through m_nextToProbe and store each result under its
 * index, where take waits for it. Moving m_nextToTake forward opens the window for more work. One
 * mutex guards the paths, results and positions; one condition variable serves workers and taker
 * alike, hence notify_all.
 */
#include "ProbeAhead.h"

ProbeAhead::ProbeAhead(Probe probe, int threads, int ahead)
    : m_probe(std::move(probe)), m_ahead(qMax(1, ahead))
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back(&ProbeAhead::work, this);
}

ProbeAhead::~ProbeAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Set under the lock, so a worker about to wait cannot miss the notice.
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void ProbeAhead::queue(const QStringList& paths)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_paths = paths;
        m_results.clear();
        m_results.resize(size_t(paths.size()));
        m_nextToProbe = m_nextToTake = 0;
    }
    m_changed.notify_all();
}

ProbeAhead::Result ProbeAhead::take(const QString& path)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // Normally the next queued file; files left out since (gone from a
    // folder) are skipped.
    const int n = m_threads.empty() ? -1 : m_paths.indexOf(path, m_nextToTake);
    if (n < 0) {
        // The lock is released so that the workers go on meanwhile; the probe function must
        // therefore bear concurrent calls.
        lock.unlock();
        return m_probe(path);
    }
    for (; m_nextToTake < n; ++m_nextToTake)
        m_results[size_t(m_nextToTake)].reset();
    m_nextToTake = n + 1;
    m_changed.notify_all();
    m_changed.wait(lock, [this, n] { return m_results[size_t(n)] != nullptr; });
    Result result = std::move(*m_results[size_t(n)]);
    m_results[size_t(n)].reset();
    return result;
}

void ProbeAhead::work()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] {
            // With m_ahead 2 and m_nextToTake 3, files 3 and 4 may be claimed; file 5 waits for
            // the next take.
            return m_stopping || (m_nextToProbe < m_paths.size() && m_nextToProbe < m_nextToTake + m_ahead);
        });
        if (m_stopping)
            return;
        const int n = m_nextToProbe++;
        const QString path = m_paths.at(n);
        lock.unlock();
        auto result = std::make_unique<Result>(m_probe(path));
        lock.lock();
        m_results[size_t(n)] = std::move(result);
        m_changed.notify_all();
    }
}
