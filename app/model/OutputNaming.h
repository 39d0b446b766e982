#pragma once

#include <QString>

// Naming of output files: what a base name may hold, the numbered forms that
// make a name unique, and the base names made from a source address.
namespace OutputNaming {

// The name with the characters that no file name may hold removed
// (? \ / : " | * < >) and control characters dropped.
QString sanitize(const QString& name);

// A sanitised name that can name a file: not empty, ".", or "..".
bool isUsableBaseName(const QString& sanitized);

// The name without leading dots and blanks, so that the file it names is
// not hidden and stays in its folder.
QString withoutLeadingDots(const QString& name);

// "base(n)".
QString numbered(const QString& base, int n);

// The name without a trailing "(count)" that an earlier renaming added.
QString withoutRenameSuffix(const QString& name, int count);

// The output base name of a source address: the file name before its last
// dot; for an "apple:" address the text between its last "/" and last ".".
QString baseNameOfSource(const QString& path);

// The file name of a snapshot of the named entry: "base_stamp.suffix", or
// "base_stamp(n).suffix" for n above 0. The base is the sanitised name without
// leading dots or blanks, "Snapshot" when nothing
// usable is left, and shortened so that the name fits in 255 UTF-8 bytes.
QString snapshotFileName(const QString& name, const QString& stamp, const QString& suffix, int n);

// "name-profile(video-audio)".
QString withProfileName(const QString& name, const QString& profile, const QString& videoCodec,
                        const QString& audioCodec);

} // namespace OutputNaming
