#pragma once

#include "MkOwners.h"

#include <memory>
#include <string>

// One track, written as it comes into a temporary .mov file of its own. The
// file goes when the track does.
class MkTrackFile
{
public:
    // Makes the empty file beside target; null with *error set when it cannot.
    static std::unique_ptr<MkTrackFile> create(const std::string& target, const char* tag, int* error);
    ~MkTrackFile();
    MkTrackFile(const MkTrackFile&) = delete;
    MkTrackFile& operator=(const MkTrackFile&) = delete;

    // The stream takes the encoder's parameters; timestamps of written
    // packets count in timeBase; frameRate is 0/1 for sound. 0 or an MK_ERR_ code.
    int begin(const AVCodecContext* encoder, AVRational timeBase, AVRational frameRate);
    bool begun() const { return m_out != nullptr || m_finished; }
    int write(AVPacket* packet);
    // Ends the file; a track never begun is left empty. Harmless twice.
    int finish();

    long long packets() const { return m_packets; }
    const std::string& path() const { return m_path; }
    const AVCodecParameters* params() const { return m_params.get(); }
    AVRational timeBase() const { return m_timeBase; }
    AVRational frameRate() const { return m_frameRate; }

private:
    explicit MkTrackFile(const std::string& path) : m_path(path) {}

    std::string m_path;
    MkOutputPtr m_out;
    MkParamsPtr m_params;
    AVRational m_timeBase = {0, 1};
    AVRational m_frameRate = {0, 1};
    long long m_packets = 0;
    bool m_finished = false;
};

// Opens a mov muxer on the file at path. 0 or an MK_ERR_ code.
int mkOpenMovOutput(const std::string& path, MkOutputPtr* out);
