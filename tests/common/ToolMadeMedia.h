#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Short files made by the tools people use (GStreamer's muxers, mkvmerge and
// mkvpropedit, SoX, LAME, FLAC, oggenc, opusenc, a tag library), written once
// per build tree by tests/common/toolmade_media.py, and copies of them cut
// short or left with zeros at their end.
namespace ToolMadeMedia {

struct File
{
    QString name;     // in folder()
    QString kind;     // "whole", "cut" (lost its end), "zeros" (made at full size, its end zeros)
    QString made;     // by what
    QString of;       // a copy: the whole file it was made from
    double share = 1; // a copy: the part of the whole file's bytes it keeps
    double seconds = 0;
    bool video = false, audio = false;
    bool tells = false;        // a cut copy can be told: its length or its elements' sizes are stated
    bool placeholders = false; // its sizes are those a writer to a pipe leaves
};

// The folder of the files, made on first use; empty when it cannot be made.
QString folder();

// Every file made, in the order made.
std::vector<File> files();

// Tools the maker did not find, whose files are missing.
QStringList missingTools();

} // namespace ToolMadeMedia
