/*
 * Answers the C calls of bluscan.h with data that libbluray reads from a disc. Opening a disc
 * lists its playlists; opening a playlist or a stream file reads everything about it at once into
 * an immutable record, and the later queries only look into that record. Handles are raw pointers
 * registered in global sets, and each call that takes one looks it up there under the global lock.
 * With the cache on, records are shared between handles and the cache maps through shared_ptr.
 */
#include "bluscan.h"

#include "BluscanFormat.h"

#include <libbluray/bluray.h>
#include <libbluray/clpi_data.h>
#include <libbluray/filesystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

struct StreamSet
{
    // Indexed by BLUSCAN_KIND_*, whose values 0 to 2 must therefore stay in step with the array's
    // size.
    std::vector<BluscanStream> kinds[3];
};

struct PlaylistData
{
    uint32_t ticks = 0;
    bool is3D = false;
    std::vector<std::string> clipIds;
    StreamSet streams;
};

struct FileData
{
    StreamSet streams;
};

struct Playlist;

struct Disc
{
    BLURAY* bd = nullptr;
    std::string path;
    std::vector<std::string> ids;
    // The handles still open on this disc, kept so that closing it can delete them and leave no
    // playlist with a dangling disc pointer.
    std::set<Playlist*> playlists;
};

struct Playlist
{
    Disc* disc = nullptr;
    // Shared with the cache, so clearing the cache leaves an open playlist's data, and the text
    // pointers given out from it, intact.
    std::shared_ptr<const PlaylistData> data;
};

struct File
{
    std::shared_ptr<const FileData> data;
};

// One lock for every call: handles are checked against the live sets, so a
// stale or foreign handle is refused instead of followed.
std::mutex g_lock;
bool g_unicode = false;
bool g_cacheOn = false;
std::set<Disc*> g_discs;
std::set<Playlist*> g_playlists;
std::set<File*> g_files;
std::map<std::string, std::shared_ptr<const PlaylistData>> g_playlistCache;
std::map<std::string, std::shared_ptr<const FileData>> g_fileCache;

// The handle is only compared as a pointer value and not dereferenced, so a closed or null one
// gives null here.
template <class T> T* live(const std::set<T*>& set, void* handle)
{
    T* p = static_cast<T*>(handle);
    return set.count(p) ? p : nullptr;
}

void addStream(StreamSet& set, uint8_t codingType, uint16_t pid, const char* lang)
{
    const int kind = BluscanFormat::kindOf(codingType);
    // Must come before kinds is indexed, as an unlisted coding has kind -1.
    if (kind < 0)
        return;
    BluscanStream s;
    // Zeroing the record also terminates language: at most 3 of its 16 bytes are written below.
    std::memset(&s, 0, sizeof s);
    s.pid = pid;
    s.coding_type = codingType;
    s.codec = kind == BLUSCAN_KIND_AUDIO ? BluscanFormat::codecOf(codingType) : BLUSCAN_CODEC_NONE;
    if (lang)
        std::memcpy(s.language, lang, strnlen(lang, 3));
    set.kinds[kind].push_back(s);
}

void addStreams(StreamSet& set, const BLURAY_STREAM_INFO* streams, int count)
{
    for (int i = 0; streams && i < count; ++i) {
        char lang[4] = {};
        std::memcpy(lang, streams[i].lang, 3);
        addStream(set, streams[i].coding_type, streams[i].pid, lang);
    }
}

std::vector<std::string> listPlaylists(BLURAY* bd)
{
    std::vector<std::pair<long, std::string>> found;
    BD_DIR_H* dir = bd_open_dir(bd, "BDMV/PLAYLIST");
    if (dir) {
        BD_DIRENT entry;
        while (dir->read(dir, &entry) == 0) {
            entry.d_name[sizeof entry.d_name - 1] = '\0';
            const std::string name = entry.d_name;
            const long number = BluscanFormat::playlistNumber(name);
            // playlistNumber also takes "800" or "00800"; the length of 10 leaves only names of
            // the form "00800.mpls".
            if (number >= 0 && name.size() == 10)
                found.emplace_back(number, name);
        }
        dir->close(dir);
    }
    // Pairs sort by number first and by name only between equal numbers, which gives the ascending
    // order that the index of BDInfoPlaylistId relies on.
    std::sort(found.begin(), found.end());
    std::vector<std::string> ids;
    for (const auto& f : found)
        ids.push_back(f.second);
    return ids;
}

std::shared_ptr<const PlaylistData> readPlaylist(BLURAY* bd, unsigned number)
{
    BLURAY_TITLE_INFO* info = bd_get_playlist_info(bd, number, 0);
    if (!info)
        return nullptr;
    auto data = std::make_shared<PlaylistData>();
    // libbluray counts 90,000 ticks a second and the callers 45,000: two hours are 648,000,000
    // there and 324,000,000 here. The cap, reached after about 26.5 hours, makes a longer duration
    // stick at the maximum instead of wrapping to a small one.
    data->ticks = uint32_t(std::min<uint64_t>(info->duration / 2, UINT32_MAX));
    // The ids are copied because info is freed below; strnlen stops at 5 characters even where no
    // NUL follows.
    for (uint32_t i = 0; info->clips && i < info->clip_count; ++i)
        data->clipIds.emplace_back(info->clips[i].clip_id, strnlen(info->clips[i].clip_id, 5));
    // A playlist without clips still gets a record, with no streams in it.
    if (info->clips && info->clip_count > 0) {
        const BLURAY_CLIP_INFO& first = info->clips[0];
        addStreams(data->streams, first.video_streams, first.video_stream_count);
        addStreams(data->streams, first.audio_streams, first.audio_stream_count);
        addStreams(data->streams, first.pg_streams, first.pg_stream_count);
    }
    bd_free_title_info(info);

    char file[64];
    std::snprintf(file, sizeof file, "BDMV/PLAYLIST/%05u.mpls", number);
    void* bytes = nullptr;
    int64_t size = 0;
    // The title info does not supply the 3D flag here, so the raw playlist is read again. If that
    // read fails, is3D stays false and the playlist still opens.
    if (bd_read_file(bd, file, &bytes, &size) && bytes) {
        data->is3D = BluscanFormat::playlistIs3D(static_cast<const uint8_t*>(bytes), size_t(size));
        std::free(bytes);
    }
    return data;
}

std::shared_ptr<const FileData> readClipInfo(const std::string& folder, const std::string& stem)
{
    CLPI_CL* clip = nullptr;
    // Tries the main folder with both spellings of the suffix, then the backup folder; once a clip
    // is found, the remaining names are skipped.
    for (const char* sub : {"/BDMV/CLIPINF/", "/BDMV/BACKUP/CLIPINF/"})
        for (const char* suffix : {".clpi", ".CLPI"})
            if (!clip)
                clip = bd_read_clpi((folder + sub + stem + suffix).c_str());
    if (!clip)
        return nullptr;
    auto data = std::make_shared<FileData>();
    // Streams of all the clip's programs go into one set, in program order, so an index does not
    // tell which program a stream came from.
    for (unsigned p = 0; clip->program.progs && p < clip->program.num_prog; ++p) {
        const CLPI_PROG& prog = clip->program.progs[p];
        for (unsigned s = 0; prog.streams && s < prog.num_streams; ++s)
            addStream(data->streams, prog.streams[s].coding_type, prog.streams[s].pid, prog.streams[s].lang);
    }
    bd_free_clpi(clip);
    return data;
}

// Expects g_lock to be held and a live playlist. Both sets must forget the pointer before it is
// deleted, or a later lookup would accept it.
void closePlaylist(Playlist* playlist)
{
    if (playlist->disc)
        playlist->disc->playlists.erase(playlist);
    g_playlists.erase(playlist);
    delete playlist;
}

int streamCount(const StreamSet* set, int kind)
{
    if (!set || kind < 0 || kind > 2)
        return 0;
    return int(set->kinds[kind].size());
}

int streamAt(const StreamSet* set, int kind, int index, BluscanStream* out)
{
    // streamCount gives 0 for a null set or a bad kind, so this one test also guards the access to
    // kinds below.
    if (!out || index < 0 || index >= streamCount(set, kind))
        return -1;
    *out = set->kinds[kind][size_t(index)];
    return 0;
}

} // namespace

extern "C" {

void BDInfoUnicode(int on)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_unicode = on != 0;
}

int BDCacheInit(int on)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_cacheOn = on != 0;
    // Switching off drops the records at once; switching on while already on keeps them.
    if (!g_cacheOn) {
        g_playlistCache.clear();
        g_fileCache.clear();
    }
    return g_cacheOn ? 1 : 0;
}

void BDCacheReset(void)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_playlistCache.clear();
    g_fileCache.clear();
}

void* BDInfoOpen(const char* path)
{
    if (!path || !*path)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_lock);
    BLURAY* bd = bd_open(path, nullptr);
    if (!bd)
        return nullptr;
    const BLURAY_DISC_INFO* info = bd_get_disc_info(bd);
    // bd_open can succeed on something that is no Blu-ray disc, so the handle is closed again here
    // before the call fails.
    if (!info || !info->bluray_detected) {
        bd_close(bd);
        return nullptr;
    }
    auto* disc = new Disc;
    disc->bd = bd;
    disc->path = path;
    disc->ids = listPlaylists(bd);
    g_discs.insert(disc);
    return disc;
}

void BDInfoClose(void* handle)
{
    std::lock_guard<std::mutex> lock(g_lock);
    Disc* disc = live(g_discs, handle);
    if (!disc)
        return;
    // Each pass erases the first element through closePlaylist, which is what ends the loop; an
    // iterator kept across the call would be invalid.
    while (!disc->playlists.empty())
        closePlaylist(*disc->playlists.begin());
    bd_close(disc->bd);
    g_discs.erase(disc);
    delete disc;
}

int BDInfoPlaylistCount(void* handle)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const Disc* disc = live(g_discs, handle);
    return disc ? int(disc->ids.size()) : 0;
}

const char* BDInfoPlaylistId(void* handle, int index)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const Disc* disc = live(g_discs, handle);
    if (!disc || index < 0 || size_t(index) >= disc->ids.size())
        return nullptr;
    // The pointer outlives the lock: ids is not changed after BDInfoOpen, so the text stays valid
    // until the disc is closed.
    return disc->ids[size_t(index)].c_str();
}

void* BDPlaylistOpen(void* handle, const char* id)
{
    std::lock_guard<std::mutex> lock(g_lock);
    Disc* disc = live(g_discs, handle);
    if (!disc || !id)
        return nullptr;
    const long number = BluscanFormat::playlistNumber(id);
    if (number < 0)
        return nullptr;
    // Keyed by number and not by the id's text, so "800" and "00800.mpls" share one record. The
    // path keeps playlists of different discs apart.
    const std::string key = disc->path + '\n' + std::to_string(number);
    std::shared_ptr<const PlaylistData> data;
    if (g_cacheOn) {
        auto it = g_playlistCache.find(key);
        if (it != g_playlistCache.end())
            data = it->second;
    }
    if (!data) {
        data = readPlaylist(disc->bd, unsigned(number));
        // A failed read is not cached, so the next open tries the disc again.
        if (!data)
            return nullptr;
        if (g_cacheOn)
            g_playlistCache[key] = data;
    }
    auto* playlist = new Playlist;
    playlist->disc = disc;
    playlist->data = data;
    disc->playlists.insert(playlist);
    g_playlists.insert(playlist);
    return playlist;
}

void BDPlaylistClose(void* handle)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (Playlist* playlist = live(g_playlists, handle))
        closePlaylist(playlist);
}

int BDPlaylistHas3D(void* handle)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const Playlist* playlist = live(g_playlists, handle);
    // No null check on data is needed: BDPlaylistOpen registers a handle only once it has a
    // record.
    return playlist && playlist->data->is3D ? 1 : 0;
}

uint32_t BDPlaylistDuration(void* handle)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const Playlist* playlist = live(g_playlists, handle);
    return playlist ? playlist->data->ticks : 0;
}

int BDPlaylistStreamCount(void* handle, int kind)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const Playlist* playlist = live(g_playlists, handle);
    return streamCount(playlist ? &playlist->data->streams : nullptr, kind);
}

int BDPlaylistStream(void* handle, int kind, int index, BluscanStream* stream)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const Playlist* playlist = live(g_playlists, handle);
    return streamAt(playlist ? &playlist->data->streams : nullptr, kind, index, stream);
}

int BDPlaylistClipCount(void* handle)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const Playlist* playlist = live(g_playlists, handle);
    return playlist ? int(playlist->data->clipIds.size()) : 0;
}

const char* BDPlaylistClipId(void* handle, int index)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const Playlist* playlist = live(g_playlists, handle);
    if (!playlist || index < 0 || size_t(index) >= playlist->data->clipIds.size())
        return nullptr;
    return playlist->data->clipIds[size_t(index)].c_str();
}

void* BDFileOpen(const char* path, const char* name)
{
    if (!path || !*path || !name)
        return nullptr;
    // Checked before the lock is taken, as it touches no shared state.
    const std::string stem = BluscanFormat::streamFileStem(name);
    if (stem.empty())
        return nullptr;
    std::lock_guard<std::mutex> lock(g_lock);
    const std::string key = std::string(path) + '\n' + stem;
    std::shared_ptr<const FileData> data;
    if (g_cacheOn) {
        auto it = g_fileCache.find(key);
        if (it != g_fileCache.end())
            data = it->second;
    }
    if (!data) {
        // Needs no open disc, only the folder's path, so a file handle is independent of
        // BDInfoOpen and BDInfoClose.
        data = readClipInfo(path, stem);
        if (!data)
            return nullptr;
        if (g_cacheOn)
            g_fileCache[key] = data;
    }
    auto* file = new File;
    file->data = data;
    g_files.insert(file);
    return file;
}

void BDFileClose(void* handle)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (File* file = live(g_files, handle)) {
        g_files.erase(file);
        delete file;
    }
}

int BDFileStreamCount(void* handle, int kind)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const File* file = live(g_files, handle);
    return streamCount(file ? &file->data->streams : nullptr, kind);
}

int BDFileStream(void* handle, int kind, int index, BluscanStream* stream)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const File* file = live(g_files, handle);
    return streamAt(file ? &file->data->streams : nullptr, kind, index, stream);
}

} // extern "C"

// Three 4-byte integers and 16 characters make 28; a changed field or added padding stops the
// build here instead of shifting the records callers read.
static_assert(sizeof(BluscanStream) == 28, "the callers' stream record is 28 bytes");
