/*
 * Collects finished tracks and writes them into one movie file. A track opens in the slot for its
 * kind, takes packets from a converter, and on stop moves to m_finished if it holds any. save
 * writes those tracks to a file beside the target and renames it into place, after which no track
 * can be started. The MvCreater_ functions cast the handle back to a MovieCreater and turn a null
 * one into an error.
 */
#include "MovieCreater.h"

#include "MkMovieFile.h"
#include "MkTempFile.h"
#include "movenc.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

MovieCreater* MovieCreater::create(const char* path, int* error)
{
    // PATH_MAX counts the ending null, so a path of that length is already too long; strnlen reads
    // no further than that.
    if (!path || !*path || strnlen(path, PATH_MAX) >= PATH_MAX) {
        *error = MK_ERR_PARAM;
        return nullptr;
    }
    struct stat st;
    // A rename could not replace a directory, so this fails now and not after all the encoding.
    if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
        *error = MK_ERR_IO;
        return nullptr;
    }
    std::unique_ptr<MovieCreater> movie(new MovieCreater(path));
    // The movie is written beside the target and renamed over it once whole,
    // so a file already there stays until then.
    *error = mkCreateFileBeside(movie->m_target, "save", ".mov", &movie->m_savePath);
    return *error == MK_NO_ERR ? movie.release() : nullptr;
}

MovieCreater::~MovieCreater()
{
    // Empty after a successful save, so this removes only a movie that never reached its target.
    if (!m_savePath.empty())
        unlink(m_savePath.c_str());
}

int MovieCreater::startTrack(std::unique_ptr<MkTrackFile>* slot, const char* tag)
{
    // The slot frees up on stop, so a further track of the same kind may follow until the movie is
    // saved.
    if (m_saved || *slot)
        return MK_ERR_STATE;
    int rc = MK_NO_ERR;
    *slot = MkTrackFile::create(m_target, tag, &rc);
    return rc;
}

int MovieCreater::stopTrack(std::unique_ptr<MkTrackFile>* slot)
{
    if (!*slot)
        return MK_NO_ERR;
    // Moved out first, so the slot is empty whatever finish returns. A track that fails or has no
    // packets is destroyed on return.
    std::unique_ptr<MkTrackFile> track = std::move(*slot);
    const int rc = track->finish();
    // A track that got no samples leaves the movie.
    if (rc == MK_NO_ERR && track->packets() > 0)
        m_finished.push_back(std::move(track));
    return rc;
}

int MovieCreater::startVideo(int width, int height, int32_t timeScale)
{
    // The size is checked here but not passed on. The exported function takes uint16_t, so a width
    // of 40000 does arrive and is refused.
    if (width < 1 || width > 32767 || height < 1 || height > 32767 || timeScale < 1)
        return MK_ERR_PARAM;
    return startTrack(&m_video, "video");
}

int MovieCreater::stopVideo()
{
    return stopTrack(&m_video);
}

int MovieCreater::startAudio(int32_t timeScale)
{
    if (timeScale < 1)
        return MK_ERR_PARAM;
    return startTrack(&m_audio, "sound");
}

int MovieCreater::stopAudio()
{
    return stopTrack(&m_audio);
}

int MovieCreater::save()
{
    if (m_saved)
        return MK_NO_ERR;
    // Tracks still open are not part of the movie yet.
    std::vector<const MkTrackFile*> tracks;
    for (const auto& t : m_finished)
        tracks.push_back(t.get());
    int rc = mkWriteMovie(m_savePath, tracks);
    if (rc == MK_NO_ERR && rename(m_savePath.c_str(), m_target.c_str()) != 0)
        rc = MK_ERR_IO;
    // The save path and the finished tracks are kept on failure, so a later save or
    // MvCreater_Destroy tries again.
    if (rc != MK_NO_ERR)
        return rc;
    // The temporary name no longer exists after the rename, and an empty path tells the destructor
    // so.
    m_savePath.clear();
    m_finished.clear();
    m_saved = true;
    return MK_NO_ERR;
}

extern "C" MvCreater* MvCreater_Create(const char* path)
{
    int error = MK_NO_ERR;
    // The error code is dropped; the caller learns of a failure only by the null.
    return reinterpret_cast<MvCreater*>(MovieCreater::create(path, &error));
}

extern "C" int MvCreater_Start_Video(MvCreater* movie, uint16_t width, uint16_t height, int32_t timeScale)
{
    return movie ? reinterpret_cast<MovieCreater*>(movie)->startVideo(width, height, timeScale)
                 : MK_ERR_PARAM;
}

extern "C" int MvCreater_Stop_Video(MvCreater* movie)
{
    return movie ? reinterpret_cast<MovieCreater*>(movie)->stopVideo() : MK_ERR_PARAM;
}

extern "C" int MvCreater_Start_Audio(MvCreater* movie, int32_t timeScale)
{
    return movie ? reinterpret_cast<MovieCreater*>(movie)->startAudio(timeScale) : MK_ERR_PARAM;
}

extern "C" int MvCreater_Stop_Audio(MvCreater* movie)
{
    return movie ? reinterpret_cast<MovieCreater*>(movie)->stopAudio() : MK_ERR_PARAM;
}

extern "C" int MvCreater_Save(MvCreater* movie)
{
    return movie ? reinterpret_cast<MovieCreater*>(movie)->save() : MK_ERR_PARAM;
}

extern "C" void MvCreater_Destroy(MvCreater* movie)
{
    if (!movie)
        return;
    MovieCreater* m = reinterpret_cast<MovieCreater*>(movie);
    // The last chance to save, with the result ignored. Tracks still open are left out, so
    // converters must be stopped before this, and they must not be used after it.
    m->save();
    delete m;
}
