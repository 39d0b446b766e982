#pragma once

#include <QString>

// The tool's own empty folder in the temporary folder ("vc-convert-XXXXXX"),
// which it names as the preset folder: nothing in it, so no preset file and
// no command-line log. The tool holds a lock on it while it lives, so that a
// later start removes the empty folders of tools that were killed.
class WorkFolder
{
public:
    WorkFolder() = default;
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Removes the stale folders, then makes and locks a new one (unlocked
    // where the file system refuses locks); *error is why it cannot.
    bool make(QString* error);
    QString path() const { return m_path; }

    // The empty folders of the pattern in folder that no live tool holds;
    // how many went.
    static int removeStale(const QString& folder);

private:
    QString m_path;
    int m_fd = -1;
};
