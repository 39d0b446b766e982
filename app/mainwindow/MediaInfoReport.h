#pragma once

#include "ff_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The per-file media-information report of the hidden diagnostic command.
namespace MediaInfoReport {

// The report's text in UTF-8: "label TAB : TAB value" lines ended by CR LF,
// the audio section only when the file has audio. Tabs and line breaks in
// the probe's texts become blanks, so every value stays on its line.
QByteArray text(const AVFileMediaInfo& info, qint64 fileSize);

// Appends the files under folder, depth first, files before sub-folders,
// each sorted by name; symlinked folders are not entered. False, leaving
// the list alone, when the folder does not exist.
bool scanFolder(QStringList& list, const QString& folder);

// Where the report of file goes: its path below source, under save, with
// ".txt" added; a file that is the source itself reports as its own name.
// Empty when the result would not lie under save.
QString reportPath(const QString& source, const QString& file, const QString& save);

// Replaces path's content with bytes, whole or not at all.
bool write(const QString& path, const QByteArray& bytes);

} // namespace MediaInfoReport
