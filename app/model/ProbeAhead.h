#pragma once

#include "ff_records.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Probes the files a loader will ask for next on a few threads of its own, a
// bounded number of files ahead, and hands the results over in the order the
// files were queued. A file asked for out of that order is probed on the
// asking thread.
class ProbeAhead
{
public:
    struct Result
    {
        bool ok = false;
        QString reason;
        std::unique_ptr<AVFileMediaInfo> info;
        QImage thumbnail;
        bool hasThumbnail = false;
    };
    using Probe = std::function<Result(const QString& path)>;

    ProbeAhead(Probe probe, int threads, int ahead);
    // Waits for the probes that are running; the rest are not started.
    ~ProbeAhead();
    ProbeAhead(const ProbeAhead&) = delete;
    ProbeAhead& operator=(const ProbeAhead&) = delete;

    // The files that will be asked for, in that order. Called once, before
    // the first take.
    void queue(const QStringList& paths);
    Result take(const QString& path);

private:
    void work();

    Probe m_probe;
    int m_ahead;
    std::mutex m_lock;
    std::condition_variable m_changed;
    QStringList m_paths;
    std::vector<std::unique_ptr<Result>> m_results;
    int m_nextToProbe = 0;
    int m_nextToTake = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
