/*
 * Opens DVDs through libdvdread without its log output and turns the IFO tables into chapters,
 * cells and lengths. open runs checkDiscFiles before libdvdread sees the path. chapterCells and
 * titlePgc go from a title and chapter through pttOf to a program chain from pgcOf, and a number
 * outside the tables comes back as null, zero or false.
 */
#include "dvdcore.h"

#include <dvdread/ifo_read.h>

#include "ffextras.h"

#include <cstdarg>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <string>
#include <strings.h>
#include <sys/stat.h>

namespace dvdcore {

namespace {

void quietLog(void*, dvd_logger_level_t, const char*, va_list)
{
}

const dvd_logger_cb kQuiet = {quietLog};

// Each half of the byte is a decimal digit: 0x59 gives 5 * 10 + 9 = 59.
int bcd(uint8_t v)
{
    return (v >> 4) * 10 + (v & 0x0f);
}

const pgc_t* pgcOf(const ifo_handle_t* vts, int pgcn)
{
    const pgcit_t* table = vts ? vts->vts_pgcit : nullptr;
    if (!table || pgcn < 1 || pgcn > table->nr_of_pgci_srp || !table->pgci_srp)
        return nullptr;
    return table->pgci_srp[pgcn - 1].pgc;
}

// Titles count from 1 but chapters from 0. chapterCount has checked the table and ttn, so the
// indexing below relies on it.
const ptt_info_t* pttOf(const ifo_handle_t* vts, int ttn, int chapter)
{
    if (chapter < 0 || chapter >= chapterCount(vts, ttn))
        return nullptr;
    return &vts->vts_ptt_srpt->title[ttn - 1].ptt[chapter];
}

bool isDiscFileName(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot && (!strcasecmp(dot, ".IFO") || !strcasecmp(dot, ".BUP") || !strcasecmp(dot, ".VOB"));
}

// libdvdread finds its files in the folder or in its VIDEO_TS, whatever the case.
int checkFolder(const std::string& folder, bool descend)
{
    // A folder that cannot be opened has nothing to refuse. VIDEO_TS is searched from the top
    // folder but not from within itself, and the first refusal ends the scan.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return 0;
    int result = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string path = folder + "/" + entry->d_name;
        if (isDiscFileName(entry->d_name))
            result = ffx_check_regular(path.c_str());
        else if (descend && !strcasecmp(entry->d_name, "VIDEO_TS"))
            result = checkFolder(path, false);
        if (result < 0)
            return result;
    }
    return 0;
}

} // namespace

int checkDiscFiles(const char* path)
{
    struct stat st;
    if (!path || !*path || stat(path, &st) != 0)
        return 0;
    if (S_ISDIR(st.st_mode))
        return checkFolder(path, true);
    return S_ISREG(st.st_mode) || S_ISBLK(st.st_mode) ? 0 : FFX_ERROR_NOT_REGULAR;
}

dvd_reader_t* open(const char* path, int* refused)
{
    // libdvdread leaks a little on every path it cannot find.
    struct stat st;
    if (!path || !*path || stat(path, &st) != 0)
        return nullptr;
    const int check = checkDiscFiles(path);
    // Left unwritten when the path is missing, so the caller must set it beforehand.
    if (refused)
        *refused = check;
    if (check < 0)
        return nullptr;
    // Its first open sets up process-wide state without a lock.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    return DVDOpen2(nullptr, &kQuiet, path);
}

ifo_handle_t* openIfo(dvd_reader_t* dvd, int titleSet)
{
    return dvd ? ifoOpen(dvd, titleSet) : nullptr;
}

double seconds(const dvd_time_t& time)
{
    double s = bcd(time.hour) * 3600.0 + bcd(time.minute) * 60.0 + bcd(time.second);
    // The top two bits tell the frame rate and the low six hold the frames in BCD: 0x52 means 12
    // frames at 25 a second, or 0.48 s. Under the other two codes the frames are not counted.
    const int frames = bcd(time.frame_u & 0x3f);
    switch (time.frame_u >> 6) {
    case 1:
        s += frames / 25.0;
        break;
    case 3:
        s += frames / (30000.0 / 1001.0);
        break;
    default:
        break;
    }
    return s;
}

int chapterCount(const ifo_handle_t* vts, int ttn)
{
    const vts_ptt_srpt_t* table = vts ? vts->vts_ptt_srpt : nullptr;
    if (!table || !table->title || ttn < 1 || ttn > table->nr_of_srpts)
        return 0;
    const ttu_t& title = table->title[ttn - 1];
    return title.ptt ? title.nr_of_ptts : 0;
}

bool chapterCells(const ifo_handle_t* vts, int ttn, int chapter, std::vector<Cell>* cells, double* length)
{
    const ptt_info_t* ptt = pttOf(vts, ttn, chapter);
    const pgc_t* pgc = ptt ? pgcOf(vts, ptt->pgcn) : nullptr;
    if (!pgc || !pgc->program_map || !pgc->cell_playback || ptt->pgn < 1 || ptt->pgn > pgc->nr_of_programs)
        return false;
    const int first = pgc->program_map[ptt->pgn - 1];
    // A chapter ends where the next program starts, or one past the last cell. With programs
    // starting at cells 1 and 4 of 6, the first covers 1 to 3 and the second 4 to 6.
    const int end = ptt->pgn < pgc->nr_of_programs ? pgc->program_map[ptt->pgn] : pgc->nr_of_cells + 1;
    if (first < 1 || first >= end || end > pgc->nr_of_cells + 1)
        return false;
    double total = 0;
    for (int c = first; c < end; ++c) {
        const cell_playback_t& cell = pgc->cell_playback[c - 1];
        // Of an angle block only the first angle plays.
        if (cell.block_type == 1 && cell.block_mode != 1)
            continue;
        // Cells already pushed stay in *cells, so a caller must discard them on false; *length is
        // then unwritten.
        if (cell.last_sector < cell.first_sector)
            return false;
        if (cells)
            cells->push_back({cell.first_sector, cell.last_sector, cell.last_vobu_start_sector});
        total += seconds(cell.playback_time);
    }
    if (length)
        *length = total;
    return true;
}

const pgc_t* titlePgc(const ifo_handle_t* vts, int ttn)
{
    const ptt_info_t* ptt = pttOf(vts, ttn, 0);
    return ptt ? pgcOf(vts, ptt->pgcn) : nullptr;
}

} // namespace dvdcore
