#pragma once

struct TcInputSource;

// How the program reads an input whose part begins after its start, and how
// the times it reads reach the graph: from where the program seeks, counted
// a lead later, and taken back by the shift there, so that the part's start
// is the graph's zero.
struct TcTrimStart
{
    // The program reads the input from its first byte, or from the first
    // byte of the program stream's pack it is given as the file, without a
    // seek.
    bool fromStart = true;
    // Where it seeks ("-ss") where it does.
    double seek = 0;
    // What it adds to each time it reads ("-itsoffset").
    double lead = 0;
    // What the graph takes from those times.
    double shift = 0;

    // For a part from `start` (above 0) of the source, read from where the
    // probe placed it.
    static TcTrimStart Of(double start, const TcInputSource& source);
};
