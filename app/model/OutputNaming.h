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

// "base(n)".
QString numbered(const QString& base, int n);

// The name without a trailing "(count)" that an earlier renaming added.
QString withoutRenameSuffix(const QString& name, int count);

// The output base name of a source address: the file name before its last
// dot; for an "apple:" address the text between its last "/" and last ".".
QString baseNameOfSource(const QString& path);

// "name-profile(video-audio)".
QString withProfileName(const QString& name, const QString& profile, const QString& videoCodec,
                        const QString& audioCodec);

} // namespace OutputNaming
