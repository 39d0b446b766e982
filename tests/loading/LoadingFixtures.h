#pragma once

#include "FfLoadFilesThread.h"

#include <QList>
#include <QString>
#include <QStringList>

class FfCUEItem;
class FfVideoModel;
class FfVideoModelItem;

namespace LoadingFixtures {

// A folder of 20 files made once per run: 15 that play (video and audio of
// several containers) and 5 that do not, listed by bad().
QString mixedFolder();

struct BadFile
{
    const char* name;
    const char* reason;
};
const QList<BadFile>& bad();
int playableCount();

// A WAV file of a 440 Hz tone, the given length, made once per path.
bool makeWav(const QString& path, double seconds);
bool writeText(const QString& path, const QByteArray& text);

// What one run of the loader reported, in order, gathered on the GUI thread.
struct Report
{
    QStringList started;
    QStringList succeeded;
    QStringList failed;
    QStringList reasons;
    QList<FfVideoModelItem*> items; // entries and CUE entries, owned by the report
    QList<FfCUEItem*> sheets;
    ~Report();
};

// Runs a loader over the paths for the model and profiles and waits for it
// to end; cancelAfter > 0 cancels it when that many results have arrived.
void load(Report& report, FfVideoModel* model, const QStringList& paths, const QList<QModelIndex>& profiles,
          FfFileInputFilter* filter = nullptr, int cancelAfter = 0);

} // namespace LoadingFixtures
