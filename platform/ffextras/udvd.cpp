#include "udvd.h"

#include "FfxPesTime.h"
#include "dvdcore.h"
#include "ffextras.h"

#include <dvdread/ifo_read.h>
#include <dvdread/nav_read.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPrefix[] = "udvd:";
const int kBlock = DVD_VIDEO_LB_LEN;
const int kAvioBuffer = 32 * kBlock;
// Blocks read at once straight into the caller's buffer.
const int kMaxBlocksPerRead = 256;

bool parseNumber(const char*& p, int maximum, int* value)
{
    if (*p < '0' || *p > '9')
        return false;
    long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > maximum)
            return false;
    }
    *value = static_cast<int>(v);
    return true;
}

// The presentation start and end of the VOBU whose NAV pack is this sector.
bool vobuTimes(const unsigned char* sector, uint32_t* start, uint32_t* end = nullptr)
{
    static const unsigned char kPci[] = {0x00, 0x00, 0x01, 0xbf};
    if (std::memcmp(sector + 0x26, kPci, sizeof kPci) != 0 || sector[0x2c] != 0)
        return false;
    pci_t pci;
    navRead_PCI(&pci, const_cast<unsigned char*>(sector) + 0x2d);
    *start = pci.pci_gi.vobu_s_ptm;
    if (end)
        *end = pci.pci_gi.vobu_e_ptm;
    return true;
}

// Calls visit(pos, end) for each packet of a pack, with its start and end;
// stops at one that runs past the sector.
template <typename Visit> void forEachPacket(unsigned char* sector, Visit visit)
{
    int pos = 14 + (sector[13] & 7);
    while (pos + 9 <= kBlock && !sector[pos] && !sector[pos + 1] && sector[pos + 2] == 1) {
        const int end = pos + 6 + (sector[pos + 4] << 8 | sector[pos + 5]);
        if (end > kBlock)
            return;
        visit(pos, end);
        pos = end;
    }
}

// Moves the clock of an MPEG-2 pack and the times of its packets by delta.
void shiftPack(unsigned char* sector, int64_t delta)
{
    if (sector[0] || sector[1] || sector[2] != 1 || sector[3] != 0xba || (sector[4] & 0xc4) != 0x44)
        return;
    // The clock's base is laid out as a time field, less its prefix.
    int64_t scr = (int64_t(sector[4] & 0x38) << 27) | (int64_t(sector[4] & 0x03) << 28) |
                  (int64_t(sector[5]) << 20) | (int64_t(sector[6] & 0xf8) << 12) |
                  (int64_t(sector[6] & 0x03) << 13) | (int64_t(sector[7]) << 5) | (sector[8] >> 3);
    scr = FfxPesTime::Wrapped(scr + delta);
    sector[4] = static_cast<unsigned char>(0x44 | ((scr >> 27) & 0x38) | ((scr >> 28) & 0x03));
    sector[5] = static_cast<unsigned char>(scr >> 20);
    sector[6] = static_cast<unsigned char>(0x04 | ((scr >> 12) & 0xf8) | ((scr >> 13) & 0x03));
    sector[7] = static_cast<unsigned char>(scr >> 5);
    sector[8] = static_cast<unsigned char>((sector[8] & 0x07) | ((scr << 3) & 0xf8));
    forEachPacket(sector, [sector, delta](int pos, int end) {
        const int id = sector[pos + 3];
        const bool timed = id != 0xbb && id != 0xbe && id != 0xbf && (sector[pos + 6] & 0xc0) == 0x80;
        const int times = timed ? sector[pos + 7] >> 6 : 0;
        if (times >= 2 && pos + 14 <= end)
            FfxPesTime::Write(sector + pos + 9, FfxPesTime::Read(sector + pos + 9) + delta);
        if (times == 3 && pos + 19 <= end)
            FfxPesTime::Write(sector + pos + 14, FfxPesTime::Read(sector + pos + 14) + delta);
    });
}

bool isAudio(int streamId, int substream)
{
    return (streamId >= 0xc0 && streamId <= 0xdf) ||
           (streamId == 0xbd &&
            ((substream >= 0x80 && substream <= 0x8f) || (substream >= 0xa0 && substream <= 0xaf)));
}

// Audio is multiplexed ahead of the video it plays with, so the first
// sectors of a chapter carry the end of the previous chapter's sound. Those
// packets become padding, which keeps every byte offset and lets the
// chapter start where its pictures start.
void padAudioBefore(unsigned char* sector, uint32_t startPtm)
{
    if (sector[0] || sector[1] || sector[2] != 1 || sector[3] != 0xba)
        return;
    forEachPacket(sector, [sector, startPtm](int pos, int end) {
        const int payload = pos + 9 + sector[pos + 8];
        const bool hasPts = (sector[pos + 6] & 0xc0) == 0x80 && (sector[pos + 7] & 0x80) && pos + 14 <= end;
        if (hasPts && payload < end && isAudio(sector[pos + 3], sector[payload]) &&
            FfxPesTime::Read(sector + pos + 9) < int64_t(startPtm))
            sector[pos + 3] = 0xbe;
    });
}

int readPacket(void* opaque, uint8_t* buffer, int size)
{
    const int n = udvd_read(static_cast<udvd_stream*>(opaque), buffer, size);
    return n == 0 ? AVERROR_EOF : n;
}

int64_t seekPacket(void* opaque, int64_t offset, int whence)
{
    return udvd_seek(static_cast<udvd_stream*>(opaque), offset, whence & ~AVSEEK_FORCE);
}

} // namespace

struct udvd_stream
{
    ~udvd_stream()
    {
        if (file)
            DVDCloseFile(file);
        if (reader)
            DVDClose(reader);
    }

    dvd_reader_t* reader = nullptr;
    dvd_file_t* file = nullptr;
    std::vector<dvdcore::Cell> cells;
    std::vector<int64_t> starts; // byte offset of each cell in the stream
    // What each cell's times are moved by (90 kHz), for the cells read so
    // far: a cell whose times start again below where the cell before ended
    // goes on from there, as a player plays it.
    std::vector<int64_t> shifts;
    std::vector<int64_t> vobus; // the byte of each VOBU in the stream
    int64_t size = 0;
    int64_t pos = 0;
    double seconds = 0;
    bool padEarlyAudio = false;
    uint32_t startPtm = 0;
    unsigned char block[DVD_VIDEO_LB_LEN];
};

namespace {

// The sectors a cell's last VOBU may span, looked through for its NAV pack
// where the IFO does not say where it is.
const uint32_t kVobuMostSectors = 2048;

// Where the cell's last VOBU ends; false when no NAV pack says.
bool cellEnd(udvd_stream* s, const dvdcore::Cell& cell, uint32_t* end)
{
    uint32_t begun = 0;
    if (cell.lastVobu >= cell.first && cell.lastVobu <= cell.last &&
        DVDReadBlocks(s->file, static_cast<int>(cell.lastVobu), 1, s->block) == 1 &&
        vobuTimes(s->block, &begun, end))
        return true;
    const uint32_t lowest = cell.last - std::min(cell.last - cell.first, kVobuMostSectors);
    for (uint32_t sector = cell.last + 1; sector-- > lowest;) {
        if (DVDReadBlocks(s->file, static_cast<int>(sector), 1, s->block) != 1)
            return false;
        if (vobuTimes(s->block, &begun, end))
            return true;
    }
    return false;
}

// The cell's shift: where the cell before ended, less where this one
// starts, where that is a step back, added to the shift before. Worked out
// as the reading first reaches a cell (a probe reads the first only).
int64_t shiftOf(udvd_stream* s, size_t cell)
{
    while (s->shifts.size() <= cell) {
        const size_t k = s->shifts.size();
        int64_t shift = k ? s->shifts[k - 1] : 0;
        uint32_t start = 0, ended = 0;
        if (k && DVDReadBlocks(s->file, static_cast<int>(s->cells[k].first), 1, s->block) == 1 &&
            vobuTimes(s->block, &start) && cellEnd(s, s->cells[k - 1], &ended) && ended > start)
            shift += int64_t(ended) - start;
        s->shifts.push_back(shift);
    }
    return s->shifts[cell];
}

// The VOBUs of the cells, by the title set's VOBU table.
void listVobus(const ifo_handle_t* vts, udvd_stream* s)
{
    const vobu_admap_t* table = vts ? vts->vts_vobu_admap : nullptr;
    if (!table || !table->vobu_start_sectors || table->last_byte < VOBU_ADMAP_SIZE)
        return;
    const uint32_t* first = table->vobu_start_sectors;
    const uint32_t* end = first + (table->last_byte + 1 - VOBU_ADMAP_SIZE) / sizeof(uint32_t);
    for (size_t k = 0; k < s->cells.size(); ++k) {
        const dvdcore::Cell& cell = s->cells[k];
        // A damaged table need not be sorted: a sector outside the cell is
        // no VOBU of it.
        for (const uint32_t* v = std::lower_bound(first, end, cell.first); v != end && *v <= cell.last; ++v) {
            if (*v >= cell.first)
                s->vobus.push_back(s->starts[k] + int64_t(*v - cell.first) * kBlock);
        }
    }
}

// When the VOBU at that byte of the stream starts, on the cells' running
// clock (90 kHz); false where no NAV pack is there.
bool vobuStart(udvd_stream* s, int64_t byte, int64_t* start)
{
    const size_t cell = std::upper_bound(s->starts.begin(), s->starts.end(), byte) - s->starts.begin() - 1;
    const int64_t shift = shiftOf(s, cell);
    const int64_t sector = s->cells[cell].first + (byte - s->starts[cell]) / kBlock;
    uint32_t begun = 0;
    if (DVDReadBlocks(s->file, static_cast<int>(sector), 1, s->block) != 1 || !vobuTimes(s->block, &begun))
        return false;
    *start = int64_t(begun) + shift;
    return true;
}

// An AVIOContext over the address's cells: seekable for a `from` below 0,
// else from that byte on, as a pipe.
int openAvio(AVIOContext** pb, const char* address, int64_t from)
{
    if (!pb)
        return AVERROR(EINVAL);
    *pb = nullptr;
    udvd_stream* s = nullptr;
    int r = udvd_open(address, &s);
    if (r < 0)
        return r;
    udvd_seek(s, std::max<int64_t>(0, from), SEEK_SET);
    auto* buffer = static_cast<unsigned char*>(av_malloc(kAvioBuffer));
    AVIOContext* io = buffer ? avio_alloc_context(buffer, kAvioBuffer, 0, s, readPacket, nullptr,
                                                  from < 0 ? seekPacket : nullptr)
                             : nullptr;
    if (!io) {
        av_free(buffer);
        udvd_close(s);
        return AVERROR(ENOMEM);
    }
    *pb = io;
    return 0;
}

} // namespace

extern "C" {

int udvd_is_address(const char* url)
{
    return url && std::strncmp(url, kPrefix, sizeof kPrefix - 1) == 0;
}

int udvd_parse_address(const char* address, char* device, size_t deviceSize, int* title, int* chapter)
{
    if (!udvd_is_address(address) || !device || !title || !chapter)
        return AVERROR(EINVAL);
    const char* rest = address + sizeof kPrefix - 1;
    const char* slash = std::strrchr(rest, '/');
    if (!slash || slash == rest)
        return AVERROR(EINVAL);
    const char* p = slash + 1;
    int t = 0;
    int c = 0;
    if (!parseNumber(p, 99, &t) || t < 1)
        return AVERROR(EINVAL);
    if (*p == ':') {
        ++p;
        if (!parseNumber(p, 999, &c) || c < 1)
            return AVERROR(EINVAL);
    }
    if (*p)
        return AVERROR(EINVAL);
    const size_t length = static_cast<size_t>(slash - rest);
    if (length + 1 > deviceSize)
        return AVERROR(ENAMETOOLONG);
    std::memcpy(device, rest, length);
    device[length] = '\0';
    *title = t;
    *chapter = c;
    return 0;
}

int udvd_open(const char* address, udvd_stream** stream)
{
    if (!stream)
        return AVERROR(EINVAL);
    *stream = nullptr;
    std::vector<char> device(address ? std::strlen(address) + 1 : 1);
    int title = 0;
    int chapter = 0;
    int r = udvd_parse_address(address, device.data(), device.size(), &title, &chapter);
    if (r < 0)
        return r;

    auto* s = new udvd_stream;
    int refused = 0;
    s->reader = dvdcore::open(device.data(), &refused);
    ifo_handle_t* vmg = dvdcore::openIfo(s->reader, 0);
    ifo_handle_t* vts = nullptr;
    r = refused < 0 ? refused : AVERROR(ENOENT);
    if (vmg && vmg->tt_srpt && vmg->tt_srpt->title && title > vmg->tt_srpt->nr_of_srpts)
        r = UDVD_ERROR_NO_TITLE;
    else if (vmg && vmg->tt_srpt && vmg->tt_srpt->title) {
        const title_info_t& info = vmg->tt_srpt->title[title - 1];
        vts = dvdcore::openIfo(s->reader, info.title_set_nr);
        const int chapters = dvdcore::chapterCount(vts, info.vts_ttn);
        const int first = chapter ? chapter - 1 : 0;
        const int end = chapter ? chapter : chapters;
        bool ok = first < chapters && end <= chapters;
        if (vts && chapters > 0 && chapter > chapters)
            r = UDVD_ERROR_NO_CHAPTER;
        for (int k = first; ok && k < end; ++k) {
            double length = 0;
            ok = dvdcore::chapterCells(vts, info.vts_ttn, k, &s->cells, &length);
            s->seconds += length;
        }
        if (ok && !s->cells.empty())
            s->file = DVDOpenFile(s->reader, info.title_set_nr, DVD_READ_TITLE_VOBS);
        if (s->file) {
            const ssize_t blocks = DVDFileSize(s->file);
            r = 0;
            for (const dvdcore::Cell& cell : s->cells) {
                if (blocks <= 0 || cell.last >= static_cast<uint64_t>(blocks))
                    r = AVERROR_INVALIDDATA;
                s->starts.push_back(s->size);
                s->size += (static_cast<int64_t>(cell.last) - cell.first + 1) * kBlock;
            }
            listVobus(vts, s);
        }
    }
    if (vts)
        ifoClose(vts);
    if (vmg)
        ifoClose(vmg);
    if (r == 0 && chapter > 1) {
        if (DVDReadBlocks(s->file, static_cast<int>(s->cells[0].first), 1, s->block) != 1)
            r = AVERROR(EIO);
        else
            s->padEarlyAudio = vobuTimes(s->block, &s->startPtm);
    }
    if (r < 0) {
        delete s;
        return r;
    }
    *stream = s;
    return 0;
}

void udvd_close(udvd_stream* stream)
{
    delete stream;
}

int udvd_read(udvd_stream* s, uint8_t* buffer, int size)
{
    if (!s || !buffer || size < 0)
        return AVERROR(EINVAL);
    int done = 0;
    while (done < size && s->pos < s->size) {
        const size_t cell =
            std::upper_bound(s->starts.begin(), s->starts.end(), s->pos) - s->starts.begin() - 1;
        const int64_t inCell = s->pos - s->starts[cell];
        const int64_t cellBlocks = static_cast<int64_t>(s->cells[cell].last) - s->cells[cell].first + 1;
        const int block = static_cast<int>(s->cells[cell].first + inCell / kBlock);
        const int offset = static_cast<int>(inCell % kBlock);
        const int want = size - done;
        const int64_t shift = shiftOf(s, cell);
        if (offset == 0 && want >= kBlock) {
            const int64_t count =
                std::min<int64_t>({want / kBlock, cellBlocks - inCell / kBlock, kMaxBlocksPerRead});
            const ssize_t got = DVDReadBlocks(s->file, block, static_cast<size_t>(count), buffer + done);
            if (got <= 0)
                return done ? done : AVERROR(EIO);
            // Shifted first: a later cell's sound, whose times started
            // again, is not taken for sound from before the chapter.
            for (ssize_t i = 0; i < got; ++i) {
                if (shift)
                    shiftPack(buffer + done + i * kBlock, shift);
                if (s->padEarlyAudio)
                    padAudioBefore(buffer + done + i * kBlock, s->startPtm);
            }
            done += static_cast<int>(got) * kBlock;
            s->pos += static_cast<int64_t>(got) * kBlock;
        } else {
            if (DVDReadBlocks(s->file, block, 1, s->block) != 1)
                return done ? done : AVERROR(EIO);
            if (shift)
                shiftPack(s->block, shift);
            if (s->padEarlyAudio)
                padAudioBefore(s->block, s->startPtm);
            const int n = std::min(kBlock - offset, want);
            std::memcpy(buffer + done, s->block + offset, static_cast<size_t>(n));
            done += n;
            s->pos += n;
        }
    }
    return done;
}

int64_t udvd_seek(udvd_stream* s, int64_t offset, int whence)
{
    if (!s)
        return AVERROR(EINVAL);
    int64_t target;
    switch (whence) {
    case AVSEEK_SIZE:
        return s->size;
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = s->pos + offset;
        break;
    case SEEK_END:
        target = s->size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (target < 0)
        return AVERROR(EINVAL);
    s->pos = std::min(target, s->size);
    return s->pos;
}

int64_t udvd_size(const udvd_stream* s)
{
    return s ? s->size : 0;
}

double udvd_seconds(const udvd_stream* s)
{
    return s ? s->seconds : 0.0;
}

int64_t udvd_vobu_before(udvd_stream* s, double seconds)
{
    int64_t first = 0;
    if (!s || s->vobus.empty() || s->vobus[0] != 0 || !(seconds > 0) || !vobuStart(s, 0, &first))
        return 0;
    const int64_t target = first + std::llround(std::min(seconds, 1e6) * 90000);
    // The cells' clock runs on: the VOBUs' starts only grow.
    size_t found = 0;
    size_t after = s->vobus.size();
    while (after - found > 1) {
        const size_t mid = found + (after - found) / 2;
        int64_t start = 0;
        if (!vobuStart(s, s->vobus[mid], &start))
            return 0;
        (start <= target ? found : after) = mid;
    }
    return s->vobus[found];
}

int udvd_avio_open(AVIOContext** pb, const char* address)
{
    return openAvio(pb, address, -1);
}

int udvd_avio_open_from(AVIOContext** pb, const char* address, int64_t from)
{
    return from < 0 ? AVERROR(EINVAL) : openAvio(pb, address, from);
}

void udvd_avio_close(AVIOContext** pb)
{
    if (!pb || !*pb)
        return;
    udvd_stream* s = static_cast<udvd_stream*>((*pb)->opaque);
    av_freep(&(*pb)->buffer);
    avio_context_free(pb);
    udvd_close(s);
}

int udvd_avio_owns(const AVIOContext* pb)
{
    return pb && pb->read_packet == readPacket;
}

int udvd_feed_fd(const char* address, int fd, int (*stop)(void*), void* opaque)
{
    return udvd_feed_from(address, 0, fd, stop, opaque);
}

int udvd_feed_from(const char* address, int64_t from, int fd, int (*stop)(void*), void* opaque)
{
    if (from < 0)
        return AVERROR(EINVAL);
    udvd_stream* s = nullptr;
    int r = udvd_open(address, &s);
    if (r < 0)
        return r;
    udvd_seek(s, from, SEEK_SET);

    // A reader that quits must not kill the process: take SIGPIPE on this
    // thread only, and drop the one a failed write leaves pending.
    sigset_t pipeSet;
    sigset_t old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);

    std::vector<uint8_t> buffer(kMaxBlocksPerRead * kBlock);
    while (r == 0) {
        if (stop && stop(opaque)) {
            r = AVERROR_EXIT;
            break;
        }
        const int n = udvd_read(s, buffer.data(), static_cast<int>(buffer.size()));
        if (n <= 0) {
            r = n;
            break;
        }
        for (int written = 0; written < n && r == 0;) {
            const ssize_t w = write(fd, buffer.data() + written, static_cast<size_t>(n - written));
            if (w >= 0)
                written += static_cast<int>(w);
            else if (errno != EINTR)
                r = AVERROR(errno);
        }
    }
    if (r == AVERROR(EPIPE) && !sigismember(&old, SIGPIPE)) {
        const timespec zero = {0, 0};
        sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    udvd_close(s);
    return r;
}

} // extern "C"
