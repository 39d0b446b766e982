/*
 * Keeps opened DVDs in a table under integer handles and describes the titles of one title set at
 * a time. dvdinfo_load_dvd opens a disc; dvdinfo_load_ifo then reads a title set into the Dvd, and
 * the title, stream and video getters answer from what it stored. g_tableLock guards the table,
 * while each Dvd's own lock, taken through with, serialises the calls on that disc. The callbacks
 * and the parse mode act during dvdinfo_load_ifo, so they must be set before it.
 */
#include "dvdinfo.h"

#include "dvdcore.h"
#include "ff_records.h"

#include <dvdread/ifo_read.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// An audio stream that the title's program chain marks as present.
struct Audio
{
    // The loader's code, or 0 for a format outside its five.
    int format;
    int channels;
    int sampleRate;
    int streamId;
    std::string language;
    int codeExtension;
};

struct Subpicture
{
    int streamId;
    std::string language;
    int codeExtension;
};

struct Title
{
    int id; // disc-wide, from 1
    std::vector<double> chapters;
    // The sum of the chapters' lengths, in seconds.
    double length = 0;
    // All chapters' cells in order; they also tell whether two titles are the same.
    std::vector<dvdcore::Cell> cells;
    std::vector<Audio> audio;
    std::vector<Subpicture> subpictures;
};

struct Dvd
{
    // The IFO handles were opened from the reader, so they are closed before it. Each may be null
    // after a load that failed halfway.
    ~Dvd()
    {
        if (vts)
            ifoClose(vts);
        if (vmg)
            ifoClose(vmg);
        if (reader)
            DVDClose(reader);
    }

    // Recursive because the callbacks run while it is held: one that calls back in with the same
    // handle would otherwise block its own thread.
    std::recursive_mutex lock;
    dvd_reader_t* reader = nullptr;
    ifo_handle_t* vmg = nullptr;
    ifo_handle_t* vts = nullptr;
    // A nonzero answer stops the load, whereas it is a zero answer from menu that does.
    dvdinfo_cancel_cb cancel = nullptr;
    dvdinfo_menu_cb menu = nullptr;
    // Modes 1 and 3 drop a title whose cells equal an earlier one's, and 2 keeps it; 3 also walks
    // the menus.
    int mode = 1;
    std::vector<Title> titles;
};

std::mutex g_tableLock;
std::map<int, std::shared_ptr<Dvd>> g_table;
int g_lastHandle = 0;

// The shared pointer keeps the Dvd alive even if another thread unloads the handle right after the
// table lock is released.
std::shared_ptr<Dvd> find(int handle)
{
    std::lock_guard<std::mutex> guard(g_tableLock);
    auto it = g_table.find(handle);
    return it == g_table.end() ? nullptr : it->second;
}

// Two letters, the first in the high byte: 0x656e gives "en". A type other than 1, or a byte that
// is no ASCII letter, gives an empty text.
std::string language(int type, uint16_t code)
{
    const char a = static_cast<char>(code >> 8);
    const char b = static_cast<char>(code & 0xff);
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (type != 1 || !letter(a) || !letter(b))
        return std::string();
    return std::string{a, b};
}

// Longer text is cut to size - 1 bytes, so the zeroed field keeps its terminator; size must be at
// least 1.
void copyText(char* field, size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The format codes of the loader: 1 AC-3, 2 MPEG-1, 3 MPEG-2, 4 LPCM, 5 DTS.
void describeAudio(const audio_attr_t& attr, int number, Audio* out)
{
    // Each format has its own base for the stream id, to which the stream's number is added: DTS
    // number 1 gives 0x89.
    switch (attr.audio_format) {
    case 0:
        out->format = 1;
        out->streamId = 0x80 + number;
        break;
    case 2:
        out->format = 2;
        out->streamId = 0x1c0 + number;
        break;
    case 3:
        out->format = 3;
        out->streamId = 0x1c0 + number;
        break;
    case 4:
        out->format = 4;
        out->streamId = 0xa0 + number;
        break;
    case 6:
        out->format = 5;
        out->streamId = 0x88 + number;
        break;
    default:
        out->format = 0;
        out->streamId = 0x80 + number;
        break;
    }
    // The attribute stores one less than the count: 5 means six channels.
    out->channels = attr.channels + 1;
    out->sampleRate = attr.sample_frequency == 1 ? 96000 : 48000;
    out->language = language(attr.lang_type, attr.lang_code);
    out->codeExtension = attr.code_extension;
}

void describeStreams(const ifo_handle_t* vts, const pgc_t* pgc, Title* title)
{
    const vtsi_mat_t* mat = vts->vtsi_mat;
    if (!mat || !pgc)
        return;
    // libdvdread's arrays hold 8 audio and 32 subpicture entries, so a larger count in a damaged
    // IFO must not index past them.
    const int audioCount = std::min<int>(mat->nr_of_vts_audio_streams, 8);
    for (int k = 0; k < audioCount; ++k) {
        const uint16_t control = pgc->audio_control[k];
        // The top bit marks the stream as present in this program chain. The number comes from the
        // lower bits rather than from k: 0x8100 is present as number 1.
        if (!(control & 0x8000))
            continue;
        Audio a;
        describeAudio(mat->vts_audio_attr[k], (control >> 8) & 7, &a);
        title->audio.push_back(a);
    }
    const bool wide = mat->vts_video_attr.display_aspect_ratio == 3;
    const int subpCount = std::min<int>(mat->nr_of_vts_subp_streams, 32);
    for (int k = 0; k < subpCount; ++k) {
        const uint32_t control = pgc->subp_control[k];
        if (!(control & 0x80000000u))
            continue;
        // The control word carries a number for each display shape: 0x80010000 gives 1 for a 16:9
        // title set and 0 for a 4:3 one.
        const int number = wide ? (control >> 16) & 0x1f : (control >> 24) & 0x1f;
        const subp_attr_t& attr = mat->vts_subp_attr[k];
        title->subpictures.push_back(
            {0x20 + number, language(attr.type, attr.lang_code), attr.code_extension});
    }
}

// Sums the program chains over all language units; a missing IFO, table or unit adds nothing.
int menuCount(const ifo_handle_t* ifo)
{
    const pgci_ut_t* ut = ifo ? ifo->pgci_ut : nullptr;
    int n = 0;
    for (int i = 0; ut && ut->lu && i < ut->nr_of_lus; ++i)
        n += ut->lu[i].pgcit ? ut->lu[i].pgcit->nr_of_pgci_srp : 0;
    return n;
}

bool cancelled(const Dvd& dvd)
{
    return dvd.cancel && dvd.cancel() != 0;
}

// Reports every menu program chain of the disc and the title set; false
// when the callback or the cancel question stops the walk.
bool walkMenus(const Dvd& dvd, const ifo_handle_t* vts)
{
    // Disc menus and title set menus share one numbering: with 3 and 2 of them the callback sees 1
    // to 5 of 5.
    const int total = menuCount(dvd.vmg) + menuCount(vts);
    for (int current = 1; current <= total; ++current) {
        if (cancelled(dvd) || (dvd.menu && dvd.menu(current, total) == 0))
            return false;
    }
    return true;
}

// A result of 0 makes readTitles leave out every title of the set, since no cell can end before
// sector 0.
uint32_t vobBlocks(dvd_reader_t* reader, int titleSet)
{
    dvd_file_t* file = DVDOpenFile(reader, titleSet, DVD_READ_TITLE_VOBS);
    if (!file)
        return 0;
    const ssize_t blocks = DVDFileSize(file);
    DVDCloseFile(file);
    return blocks > 0 ? static_cast<uint32_t>(blocks) : 0;
}

// Lists of different lengths are unequal; lastVobu is not compared.
bool sameCells(const std::vector<dvdcore::Cell>& a, const std::vector<dvdcore::Cell>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const dvdcore::Cell& x, const dvdcore::Cell& y) {
                          return x.first == y.first && x.last == y.last;
                      });
}

// False when cancelled; titles the tables cannot describe are left out.
bool readTitles(Dvd& dvd, int titleSet, ifo_handle_t* vts, std::vector<Title>* titles)
{
    const tt_srpt_t* srpt = dvd.vmg->tt_srpt;
    const uint32_t blocks = vobBlocks(dvd.reader, titleSet);
    for (int i = 0; srpt && srpt->title && i < srpt->nr_of_srpts; ++i) {
        if (cancelled(dvd))
            return false;
        const title_info_t& info = srpt->title[i];
        if (info.title_set_nr != titleSet)
            continue;
        Title t;
        // The position in the disc's whole title table, so ids may skip numbers within one title
        // set.
        t.id = i + 1;
        const int chapters = dvdcore::chapterCount(vts, info.vts_ttn);
        bool whole = chapters > 0;
        // The first chapter that cannot be read clears whole and ends the loop; the title is then
        // dropped along with the cells gathered so far.
        for (int k = 0; whole && k < chapters; ++k) {
            double length = 0;
            whole = dvdcore::chapterCells(vts, info.vts_ttn, k, &t.cells, &length);
            t.chapters.push_back(length);
            t.length += length;
        }
        // A cell's last sector is inclusive: with 1000 blocks, 999 is the highest that fits.
        whole = whole && !t.cells.empty() &&
                std::all_of(t.cells.begin(), t.cells.end(),
                            [&](const dvdcore::Cell& c) { return c.last < blocks; });
        if (!whole)
            continue;
        // Compares with the titles already kept, so the first of several equal ones stays.
        if (dvd.mode != 2 && std::any_of(titles->begin(), titles->end(),
                                         [&](const Title& o) { return sameCells(o.cells, t.cells); }))
            continue;
        describeStreams(vts, dvdcore::titlePgc(vts, info.vts_ttn), &t);
        titles->push_back(std::move(t));
    }
    return true;
}

// title is a position from 0 in the loaded list, not the disc-wide id. The pointer lasts until the
// titles are replaced, so it is used under the Dvd's lock.
const Title* titleOf(const Dvd& dvd, int title)
{
    return title >= 0 && title < static_cast<int>(dvd.titles.size()) ? &dvd.titles[title] : nullptr;
}

// Runs f on the DVD under its lock, or answers fallback without one.
template <class R, class F> R with(int handle, R fallback, F f)
{
    // Holding this pointer keeps the Dvd from being destroyed while f runs. The table lock is free
    // again by then, so a long load does not hold up other discs.
    std::shared_ptr<Dvd> dvd = find(handle);
    if (!dvd)
        return fallback;
    std::lock_guard<std::recursive_mutex> guard(dvd->lock);
    return f(*dvd);
}

} // namespace

extern "C" {

int dvdinfo_load_dvd(const char* path)
{
    auto dvd = std::make_shared<Dvd>();
    dvd->reader = dvdcore::open(path);
    // openIfo answers null for a null reader, so one test below covers both failures, and the
    // Dvd's destructor closes whatever did open.
    dvd->vmg = dvdcore::openIfo(dvd->reader, 0);
    if (!dvd->vmg || !dvd->vmg->vmgi_mat || !dvd->vmg->tt_srpt)
        return 0;
    std::lock_guard<std::mutex> guard(g_tableLock);
    // Wraps from 0x7fffffff to 1 and skips handles still in use, so a handle is never 0, the
    // answer for failure.
    do {
        g_lastHandle = g_lastHandle == 0x7fffffff ? 1 : g_lastHandle + 1;
    } while (g_table.count(g_lastHandle));
    g_table[g_lastHandle] = dvd;
    return g_lastHandle;
}

void dvdinfo_unload_dvd(int handle)
{
    // Declared before wait so that it is destroyed after it: the mutex must be unlocked before the
    // Dvd that contains it can go.
    std::shared_ptr<Dvd> dvd;
    {
        std::lock_guard<std::mutex> guard(g_tableLock);
        auto it = g_table.find(handle);
        if (it == g_table.end())
            return;
        // Taken out of the table first, so new calls no longer find the handle; the table lock is
        // then released before the wait below.
        dvd = it->second;
        g_table.erase(it);
    }
    // Waits for a call still running on another thread.
    std::lock_guard<std::recursive_mutex> wait(dvd->lock);
}

int dvdinfo_set_parse_cb(int handle, dvdinfo_cancel_cb callback)
{
    return with(handle, 0, [&](Dvd& d) {
        d.cancel = callback;
        return 1;
    });
}

int dvdinfo_set_menu_parse_cb(int handle, dvdinfo_menu_cb callback)
{
    return with(handle, 0, [&](Dvd& d) {
        d.menu = callback;
        return 1;
    });
}

int dvdinfo_set_parse_mode(int handle, int mode)
{
    return with(handle, 0, [&](Dvd& d) {
        // A mode out of range leaves the former one in force.
        if (mode < 1 || mode > 3)
            return 0;
        d.mode = mode;
        return 1;
    });
}

int dvdinfo_get_parse_mode(int handle)
{
    return with(handle, 1, [](Dvd& d) { return d.mode; });
}

int dvdinfo_get_title_set_num(int handle)
{
    return with(handle, 0, [](Dvd& d) { return static_cast<int>(d.vmg->vmgi_mat->vmg_nr_of_title_sets); });
}

int dvdinfo_load_ifo(int handle, int titleSet)
{
    return with(handle, 0, [&](Dvd& d) {
        // The former title set goes before the new number is even checked, so a failed call does
        // not leave its titles on show.
        d.titles.clear();
        if (d.vts) {
            ifoClose(d.vts);
            d.vts = nullptr;
        }
        if (titleSet < 1 || titleSet > d.vmg->vmgi_mat->vmg_nr_of_title_sets || cancelled(d))
            return 0;
        ifo_handle_t* vts = dvdcore::openIfo(d.reader, titleSet);
        // The getters rely on this check: dvdinfo_get_video_info reads vtsi_mat without testing
        // it.
        if (!vts || !vts->vtsi_mat || !vts->vts_ptt_srpt || !vts->vts_pgcit) {
            if (vts)
                ifoClose(vts);
            return 0;
        }
        std::vector<Title> titles;
        // In mode 3 the menus are reported before any title is read, and a stop in either walk
        // fails the whole load.
        if ((d.mode == 3 && !walkMenus(d, vts)) || !readTitles(d, titleSet, vts, &titles)) {
            ifoClose(vts);
            return 0;
        }
        // Only here does the Dvd take over vts; the failing paths above close it themselves.
        d.vts = vts;
        d.titles = std::move(titles);
        return 1;
    });
}

// Zero also before a title set is loaded; valid title positions run from 0 to one less than this.
int dvdinfo_get_title_num(int handle)
{
    return with(handle, 0, [](Dvd& d) { return static_cast<int>(d.titles.size()); });
}

int dvdinfo_get_title_id(int handle, int title)
{
    return with(handle, 0, [&](Dvd& d) {
        const Title* t = titleOf(d, title);
        return t ? t->id : 0;
    });
}

double dvdinfo_get_title_time(int handle, int title)
{
    return with(handle, 0.0, [&](Dvd& d) {
        const Title* t = titleOf(d, title);
        return t ? t->length : 0.0;
    });
}

int dvdinfo_get_title_parts_num(int handle, int title)
{
    return with(handle, 0, [&](Dvd& d) {
        const Title* t = titleOf(d, title);
        return t ? static_cast<int>(t->chapters.size()) : 0;
    });
}

double dvdinfo_get_title_part_time(int handle, int title, int part)
{
    return with(handle, 0.0, [&](Dvd& d) {
        const Title* t = titleOf(d, title);
        return t && part >= 0 && part < static_cast<int>(t->chapters.size()) ? t->chapters[part] : 0.0;
    });
}

int dvdinfo_get_video_info(int handle, dvd_video_info_s* info)
{
    return with(handle, 0, [&](Dvd& d) {
        if (!info || !d.vts)
            return 0;
        const video_attr_t& v = d.vts->vtsi_mat->vts_video_attr;
        const bool pal = v.video_format == 1;
        static const int kWidths[] = {720, 704, 352, 352};
        *info = dvd_video_info_s();
        // picture_size is a two-bit field, so it stays within the four widths.
        info->width = kWidths[v.picture_size];
        // Only size 3 halves the height: it gives 352 x 288 for PAL and 352 x 240 otherwise, while
        // size 2 keeps the full 576 or 480 lines.
        info->height = (pal ? 576 : 480) / (v.picture_size == 3 ? 2 : 1);
        info->aspectNum = v.display_aspect_ratio == 3 ? 16 : 4;
        info->aspectDen = v.display_aspect_ratio == 3 ? 9 : 3;
        // A fraction, because 30000 / 1001 (about 29.97) has no exact decimal form.
        info->fpsNum = pal ? 25 : 30000;
        info->fpsDen = pal ? 1 : 1001;
        info->format = v.video_format;
        info->codec = v.mpeg_version == 0 ? 1 : 2;
        return 1;
    });
}

int dvdinfo_get_audio_stream_cnt(int handle, int title)
{
    return with(handle, 0, [&](Dvd& d) {
        const Title* t = titleOf(d, title);
        return t ? static_cast<int>(t->audio.size()) : 0;
    });
}

int dvdinfo_get_audio_stream_info(int handle, int title, int stream, dvd_audio_info_s* info)
{
    return with(handle, 0, [&](Dvd& d) {
        const Title* t = titleOf(d, title);
        // Tested before the record is cleared, so a failed call leaves the caller's *info as it
        // was.
        if (!info || !t || stream < 0 || stream >= static_cast<int>(t->audio.size()))
            return 0;
        const Audio& a = t->audio[stream];
        *info = dvd_audio_info_s();
        info->format = a.format;
        info->channels = a.channels;
        info->sampleRate = a.sampleRate;
        info->streamId = a.streamId;
        copyText(info->language, sizeof info->language, a.language);
        info->codeExtension = a.codeExtension;
        return 1;
    });
}

int dvdinfo_get_subp_stream_cnt(int handle, int title)
{
    return with(handle, 0, [&](Dvd& d) {
        const Title* t = titleOf(d, title);
        return t ? static_cast<int>(t->subpictures.size()) : 0;
    });
}

int dvdinfo_get_subp_stream_info(int handle, int title, int stream, dvd_subtitle_info_s* info)
{
    return with(handle, 0, [&](Dvd& d) {
        const Title* t = titleOf(d, title);
        // stream counts the subpictures present in this title from 0; the number within streamId
        // may differ from it.
        if (!info || !t || stream < 0 || stream >= static_cast<int>(t->subpictures.size()))
            return 0;
        const Subpicture& s = t->subpictures[stream];
        *info = dvd_subtitle_info_s();
        info->streamId = s.streamId;
        copyText(info->language, sizeof info->language, s.language);
        info->codeExtension = s.codeExtension;
        return 1;
    });
}

} // extern "C"
