#pragma once

#include "MkTrackFile.h"

#include <memory>
#include <string>
#include <vector>

// The movie writer behind MvCreater_*: one video and one sound track open at
// a time, each written into a temporary file beside the target; saving puts
// the tracks that got samples into the target.
class MovieCreater
{
public:
    // Null with *error set when no file can be made beside path.
    static MovieCreater* create(const char* path, int* error);
    // Removes every temporary file; the target is left as the last save made it.
    ~MovieCreater();
    MovieCreater(const MovieCreater&) = delete;
    MovieCreater& operator=(const MovieCreater&) = delete;

    int startVideo(int width, int height, int32_t timeScale);
    int stopVideo();
    int startAudio(int32_t timeScale);
    int stopAudio();
    int save();

    // The open tracks, null when none is.
    MkTrackFile* videoTrack() const { return m_video.get(); }
    MkTrackFile* audioTrack() const { return m_audio.get(); }

private:
    explicit MovieCreater(const std::string& target) : m_target(target) {}
    int startTrack(std::unique_ptr<MkTrackFile>* slot, const char* tag);
    int stopTrack(std::unique_ptr<MkTrackFile>* slot);

    std::string m_target;
    std::string m_savePath;
    std::unique_ptr<MkTrackFile> m_video;
    std::unique_ptr<MkTrackFile> m_audio;
    std::vector<std::unique_ptr<MkTrackFile>> m_finished;
    bool m_saved = false;
};
