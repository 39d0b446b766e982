#pragma once

#include "ff_records.h"

#include <QSize>
#include <QString>

class QFFConverterWrapper;

// One file to one output as vc-convert runs it, shared with the benchmark
// that times the engine inside a running program.
struct ConvertJob
{
    QString input;
    QString output;
    QString format = "mp4";
    QString vcodec = "libx264";
    QString acodec = "aac";
    QString extra;
    QSize size; // empty: the input's
    double rate = 25;
    int vbitrate = 2000000;
    int abitrate = 128000;
    bool trim = false;
    double trimStart = 0;
    double trimLength = -1; // negative: to the end
    bool soundOnly = false; // as a sound profile: no picture written

    enum Described
    {
        Ready,
        InputUnreadable,
        OptionRefused
    };
    // The input record as a probe fills it, and the output record. The probe
    // is remembered, so the engine is served the same one when the job starts.
    Described describe(CIInput* in, COOutput* out, QString* error) const;
};

// Runs one described job through a fresh bridge of the loaded conversion
// module, in the calling thread's event loop; 0 when it succeeded, 128 + the
// signal when SIGTERM, SIGINT, SIGHUP or SIGQUIT stopped it, else 1 and *why
// is the engine's reason when it gave one.
int runConvertJob(const QString& presetFolder, const COOutput& out, const CIInput& in, bool quiet,
                  QString* why = nullptr);
