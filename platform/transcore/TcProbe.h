#pragma once

#include <string>
#include <vector>

struct TcStreamInfo
{
    char type = 'o'; // 'v', 'a', 's' or 'o' for other
    std::string codec;
    int width = 0, height = 0;
    int sarNum = 0, sarDen = 0;
    bool bitmapSubtitle = false;
};

struct TcFileInfo
{
    double duration = 0;
    std::vector<TcStreamInfo> streams;
};

class TcProbe
{
public:
    // The local path of an engine address: "ufile:" and "file:" are removed,
    // a bare path stays; other schemes are not files the program can read.
    static bool PathOf(const std::string& address, std::string* path, std::string* error);

    static bool Probe(const std::string& path, TcFileInfo* info, std::string* error);
};
