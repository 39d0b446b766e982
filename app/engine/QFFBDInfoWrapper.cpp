/*
 * Passes questions about discs, playlists and single stream files to a library whose functions are
 * looked up by name. The library and its function pointers are static and shared by the instances,
 * while the disc and file handles belong to one instance. A disc must be open before its playlists
 * are counted, and counted before their ids can be read. Single files work the same way, as asking
 * for a stream count sets the bound for later stream queries. Stream records go through a zeroed
 * library struct and are then copied to the caller's struct.
 */
#include "QFFBDInfoWrapper.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstring>

// The library writes straight into this struct, so its layout must not move: three 4-byte integers
// and 16 characters make 28 bytes.
static_assert(sizeof(QFFBDInfoWrapper::LibStream) == 28, "libbluscan fills 28 bytes");
static_assert(offsetof(QFFBDInfoWrapper::LibStream, codec) == 8, "codec code at offset 8");
static_assert(offsetof(QFFBDInfoWrapper::LibStream, language) == 12, "language at offset 12");

// Replacing the library changes these pointers for the existing instances as well. A null pointer
// means that the function is not available.
QLibrary* QFFBDInfoWrapper::m_pLibBD = nullptr;
QFFBDInfoWrapper::BDInfoUnicodeFunc QFFBDInfoWrapper::m_pfBDInfoUnicode = nullptr;
QFFBDInfoWrapper::BDCacheInitFunc QFFBDInfoWrapper::m_pfBDCacheInit = nullptr;
QFFBDInfoWrapper::BDCacheResetFunc QFFBDInfoWrapper::m_pfBDCacheReset = nullptr;
QFFBDInfoWrapper::BDInfoOpenFunc QFFBDInfoWrapper::m_pfBDInfoOpen = nullptr;
QFFBDInfoWrapper::BDHandleFunc QFFBDInfoWrapper::m_pfBDIfoClose = nullptr;
QFFBDInfoWrapper::BDCountFunc QFFBDInfoWrapper::m_pfBDIfoPlaylistCount = nullptr;
QFFBDInfoWrapper::BDIdFunc QFFBDInfoWrapper::m_pfBDInfoPlaylistId = nullptr;
QFFBDInfoWrapper::BDPlaylistOpenFunc QFFBDInfoWrapper::m_pfBDPlaylistOpen = nullptr;
QFFBDInfoWrapper::BDHandleFunc QFFBDInfoWrapper::m_pfBDPlaylistClose = nullptr;
QFFBDInfoWrapper::BDCountFunc QFFBDInfoWrapper::m_pfBDPlaylistHas3D = nullptr;
QFFBDInfoWrapper::BDDurationFunc QFFBDInfoWrapper::m_pfBDPlaylistDuration = nullptr;
QFFBDInfoWrapper::BDStreamCountFunc QFFBDInfoWrapper::m_pfBDPlaylistStreamCount = nullptr;
QFFBDInfoWrapper::BDStreamFunc QFFBDInfoWrapper::m_pfBDPlaylistStream = nullptr;
QFFBDInfoWrapper::BDCountFunc QFFBDInfoWrapper::m_pfBDPlaylistClipCount = nullptr;
QFFBDInfoWrapper::BDIdFunc QFFBDInfoWrapper::m_pfBDPlaylistClipId = nullptr;
QFFBDInfoWrapper::BDFileOpenFunc QFFBDInfoWrapper::m_pfBDFileOpen = nullptr;
QFFBDInfoWrapper::BDHandleFunc QFFBDInfoWrapper::m_pfBDFileClose = nullptr;
QFFBDInfoWrapper::BDStreamCountFunc QFFBDInfoWrapper::m_pfBDFileStreamCount = nullptr;
QFFBDInfoWrapper::BDStreamFunc QFFBDInfoWrapper::m_pfBDFileStream = nullptr;

namespace {

// Indexed by the codec code of the library record, so the order is part of the interface: code 3
// gives "AC3". A new name must go at the position of its code.
const char* const kCodecNames[] = {"NONE",   "MP3",     "LPCM",  "AC3",         "DTS",
                                   "TRUEHD", "AC3PLUS", "DTSHD", "DTSHD_MASTER"};

template <class F> void resolve(QLibrary* lib, const char* name, F& f)
{
    f = reinterpret_cast<F>(lib->resolve(name));
}

// A NUL would cut the text short and name another file.
bool hasNul(const QString& s)
{
    return s.contains(QChar(0));
}

} // namespace

QFFBDInfoWrapper::QFFBDInfoWrapper(QObject* parent) : QObject(parent)
{
    ensureLibrary();
}

QFFBDInfoWrapper::~QFFBDInfoWrapper()
{
    // The object closes its own file and disc. Playlist handles were given to the caller, who has
    // to return them through closePlaylist while the library is still loaded.
    closeBDFile();
    if (m_disc && m_pfBDIfoClose)
        m_pfBDIfoClose(m_disc);
}

void QFFBDInfoWrapper::ensureLibrary()
{
    // The pointer is set even after a failed load, so later constructions do not try again.
    if (!m_pLibBD)
        loadLibrary(QCoreApplication::applicationDirPath() + "/libbluscan.so");
}

bool QFFBDInfoWrapper::loadLibrary(const QString& filePath)
{
    // Handles opened through the old library have to be closed before this point, because its
    // close functions are replaced below.
    if (m_pLibBD) {
        m_pLibBD->unload();
        delete m_pLibBD;
    }
    m_pLibBD = new QLibrary(filePath);
    const bool loaded = m_pLibBD->load();
    QLibrary* lib = loaded ? m_pLibBD : nullptr;
    // The pointer is cleared before the lookup. After a failed load no pointer is left into the
    // old library, and the operations find null and give their empty answers.
    auto get = [lib](const char* name, auto& f) {
        f = nullptr;
        if (lib)
            resolve(lib, name, f);
    };
    get("BDInfoUnicode", m_pfBDInfoUnicode);
    get("BDCacheInit", m_pfBDCacheInit);
    get("BDCacheReset", m_pfBDCacheReset);
    get("BDInfoOpen", m_pfBDInfoOpen);
    get("BDInfoClose", m_pfBDIfoClose);
    get("BDInfoPlaylistCount", m_pfBDIfoPlaylistCount);
    get("BDInfoPlaylistId", m_pfBDInfoPlaylistId);
    get("BDPlaylistOpen", m_pfBDPlaylistOpen);
    get("BDPlaylistClose", m_pfBDPlaylistClose);
    get("BDPlaylistHas3D", m_pfBDPlaylistHas3D);
    get("BDPlaylistDuration", m_pfBDPlaylistDuration);
    get("BDPlaylistStreamCount", m_pfBDPlaylistStreamCount);
    get("BDPlaylistStream", m_pfBDPlaylistStream);
    get("BDPlaylistClipCount", m_pfBDPlaylistClipCount);
    get("BDPlaylistClipId", m_pfBDPlaylistClipId);
    get("BDFileOpen", m_pfBDFileOpen);
    get("BDFileClose", m_pfBDFileClose);
    get("BDFileStreamCount", m_pfBDFileStreamCount);
    get("BDFileStream", m_pfBDFileStream);
    // This setup runs once for each library that loads, before a disc or file can be opened
    // through it.
    if (loaded) {
        if (m_pfBDInfoUnicode)
            m_pfBDInfoUnicode(1);
        initBDCache(true);
    }
    return loaded;
}

bool QFFBDInfoWrapper::initBDCache(bool on)
{
    return m_pfBDCacheInit ? m_pfBDCacheInit(on ? 1 : 0) != 0 : on;
}

void QFFBDInfoWrapper::resetBDCache()
{
    if (m_pfBDCacheReset)
        m_pfBDCacheReset();
}

bool QFFBDInfoWrapper::openBDDisc(const QString& path)
{
    // Opening also requires the close function, so that no disc is opened that could not be
    // released.
    if (!m_pfBDInfoOpen || !m_pfBDIfoClose)
        return false;
    // The old disc is closed before the new path is tested, so a refused path leaves no disc open.
    // The count goes back to 0 with it, since it described the old disc.
    if (m_disc) {
        m_pfBDIfoClose(m_disc);
        m_disc = nullptr;
        m_playlistCount = 0;
    }
    if (path.isEmpty() || hasNul(path))
        return false;
    m_disc = m_pfBDInfoOpen(path.toUtf8().constData());
    return m_disc != nullptr;
}

int QFFBDInfoWrapper::getPlaylistCount()
{
    if (!m_pfBDIfoPlaylistCount || !m_disc)
        return 0;
    // A negative answer counts as 0. The stored value is the bound that getPlaylistID tests, so
    // this must be called after opening a disc and before reading ids.
    m_playlistCount = qMax(0, m_pfBDIfoPlaylistCount(m_disc));
    return m_playlistCount;
}

QString QFFBDInfoWrapper::getPlaylistID(int index)
{
    // Until the playlists have been counted the bound is 0, and any index is refused.
    if (!m_pfBDInfoPlaylistId || !m_disc || index < 0 || index >= m_playlistCount)
        return QString();
    return QString::fromLatin1(m_pfBDInfoPlaylistId(m_disc, index));
}

bool QFFBDInfoWrapper::openPlaylist(const QString& id, void*& playlist)
{
    if (!m_pfBDPlaylistOpen || !m_disc)
        return false;
    // The library receives the id as UTF-8. An id with a NUL is not passed on and gives a null
    // handle, the same result as a playlist that does not open.
    playlist = hasNul(id) ? nullptr : m_pfBDPlaylistOpen(m_disc, id.toUtf8().constData());
    return playlist != nullptr;
}

void QFFBDInfoWrapper::closePlaylist(void* playlist)
{
    if (m_pfBDPlaylistClose && playlist)
        m_pfBDPlaylistClose(playlist);
}

bool QFFBDInfoWrapper::getPlaylistHas3D(void* playlist)
{
    return m_pfBDPlaylistHas3D && playlist && m_pfBDPlaylistHas3D(playlist) != 0;
}

double QFFBDInfoWrapper::getPlaylistDuration(void* playlist)
{
    if (!m_pfBDPlaylistDuration || !playlist)
        return 0.0;
    return ticksToSeconds(m_pfBDPlaylistDuration(playlist));
}

int QFFBDInfoWrapper::getPlaylistVideoStreamCount(void* playlist)
{
    // The kind selects which streams are counted, and a negative answer from the library becomes
    // 0.
    return m_pfBDPlaylistStreamCount && playlist ? qMax(0, m_pfBDPlaylistStreamCount(playlist, KindVideo))
                                                 : 0;
}

int QFFBDInfoWrapper::getPlaylistAudioStreamCount(void* playlist)
{
    return m_pfBDPlaylistStreamCount && playlist ? qMax(0, m_pfBDPlaylistStreamCount(playlist, KindAudio))
                                                 : 0;
}

int QFFBDInfoWrapper::getPlaylistSubtitleStreamCount(void* playlist)
{
    return m_pfBDPlaylistStreamCount && playlist ? qMax(0, m_pfBDPlaylistStreamCount(playlist, KindSubtitle))
                                                 : 0;
}

int QFFBDInfoWrapper::getPlaylistClipCount(void* playlist)
{
    return m_pfBDPlaylistClipCount && playlist ? qMax(0, m_pfBDPlaylistClipCount(playlist)) : 0;
}

QString QFFBDInfoWrapper::getPlaylistClipId(void* playlist, int index)
{
    // The clip count is asked from the library again on each call. No bound is stored for
    // playlists, as several can be open at once, so no earlier count call is needed here.
    if (!m_pfBDPlaylistClipId || !playlist || index < 0 || index >= getPlaylistClipCount(playlist))
        return QString();
    return QString::fromLatin1(m_pfBDPlaylistClipId(playlist, index));
}

bool QFFBDInfoWrapper::getPlaylistAudioStreamInfo(void* playlist, int index, StreamInfo_s* info)
{
    return streamInfo(playlist, KindAudio, index, info);
}

bool QFFBDInfoWrapper::getPlaylistSubtitleStreamInfo(void* playlist, int index, StreamInfo_s* info)
{
    return streamInfo(playlist, KindSubtitle, index, info);
}

bool QFFBDInfoWrapper::streamInfo(void* playlist, int kind, int index, StreamInfo_s* info)
{
    if (!info || !m_pfBDPlaylistStream || !playlist || index < 0)
        return false;
    // A kind other than audio is bounded by the subtitle count. That holds for the two public
    // callers, but a third kind would need its own branch.
    const int count =
        kind == KindAudio ? getPlaylistAudioStreamCount(playlist) : getPlaylistSubtitleStreamCount(playlist);
    if (index >= count)
        return false;
    LibStream stream;
    // Fields that the library does not fill then read as 0 instead of leftover stack bytes.
    std::memset(&stream, 0, sizeof stream);
    // Only a negative result means failure; 0 is a success.
    if (m_pfBDPlaylistStream(playlist, kind, index, &stream) < 0)
        return false;
    copyStream(stream, kind == KindAudio, info);
    return true;
}

bool QFFBDInfoWrapper::openBDFile(const QString& discPath, const QString& fileName)
{
    if (!m_pfBDFileOpen)
        return false;
    // The open file is closed before the new names are tested, so a refused name leaves no file
    // open.
    closeBDFile();
    if (discPath.isEmpty() || hasNul(discPath) || hasNul(fileName))
        return false;
    // The two texts are encoded differently: the disc path as UTF-8, the file name as Latin-1.
    m_file = m_pfBDFileOpen(discPath.toUtf8().constData(), fileName.toLatin1().constData());
    return m_file != nullptr;
}

void QFFBDInfoWrapper::closeBDFile()
{
    if (m_pfBDFileClose && m_file)
        m_pfBDFileClose(m_file);
    // Clearing the handle makes a second close harmless. The counts are cleared so that the bounds
    // of this file cannot admit an index for the next one.
    m_file = nullptr;
    m_fileVideoCount = m_fileAudioCount = m_fileSubtitleCount = 0;
}

int QFFBDInfoWrapper::getBDFileVideoStreamCount()
{
    m_fileVideoCount =
        m_pfBDFileStreamCount && m_file ? qMax(0, m_pfBDFileStreamCount(m_file, KindVideo)) : 0;
    return m_fileVideoCount;
}

int QFFBDInfoWrapper::getBDFileAudioStreamCount()
{
    // The result is kept as the bound for getBDFileAudioStreamInfo, which refuses any index until
    // this has been called for the open file.
    m_fileAudioCount =
        m_pfBDFileStreamCount && m_file ? qMax(0, m_pfBDFileStreamCount(m_file, KindAudio)) : 0;
    return m_fileAudioCount;
}

int QFFBDInfoWrapper::getBDFileSubtitleStreamCount()
{
    // Likewise the bound for getBDFileSubtitleStreamInfo.
    m_fileSubtitleCount =
        m_pfBDFileStreamCount && m_file ? qMax(0, m_pfBDFileStreamCount(m_file, KindSubtitle)) : 0;
    return m_fileSubtitleCount;
}

bool QFFBDInfoWrapper::getBDFileAudioStreamInfo(int index, StreamInfo_s* info)
{
    return fileStreamInfo(KindAudio, index, m_fileAudioCount, info);
}

bool QFFBDInfoWrapper::getBDFileSubtitleStreamInfo(int index, StreamInfo_s* info)
{
    return fileStreamInfo(KindSubtitle, index, m_fileSubtitleCount, info);
}

bool QFFBDInfoWrapper::fileStreamInfo(int kind, int index, int bound, StreamInfo_s* info)
{
    // The bound is the count stored by the last count call, 0 after a file is opened or closed.
    // Unlike the playlist version, the library is not asked again.
    if (!info || !m_pfBDFileStream || !m_file || index < 0 || index >= bound)
        return false;
    LibStream stream;
    std::memset(&stream, 0, sizeof stream);
    if (m_pfBDFileStream(m_file, kind, index, &stream) < 0)
        return false;
    copyStream(stream, kind == KindAudio, info);
    return true;
}

double QFFBDInfoWrapper::ticksToSeconds(quint32 ticks)
{
    // Converting before dividing keeps the fraction: 67,500 ticks give 1.5 seconds.
    return double(ticks) / 45000.0;
}

const char* QFFBDInfoWrapper::codecName(int code)
{
    // The table has 9 names, so code 8 is the last one accepted and code 9 gives null.
    if (code < 0 || code >= int(sizeof kCodecNames / sizeof kCodecNames[0]))
        return nullptr;
    return kCodecNames[code];
}

void QFFBDInfoWrapper::copyStream(const LibStream& from, bool audio, StreamInfo_s* to)
{
    to->pid = from.pid;
    // Clearing the 12 bytes first ends the text with a NUL, as at most 10 are copied. strnlen
    // stops at 10 even when the library's 16 bytes hold no NUL.
    std::memset(to->language, 0, sizeof to->language);
    std::memcpy(to->language, from.language, strnlen(from.language, 10));
    // Subtitles keep whatever the caller had in the codec field, and so does audio whose code is
    // outside the table.
    if (!audio)
        return;
    if (const char* name = codecName(from.codec)) {
        std::memset(to->codec, 0, sizeof to->codec);
        // The longest name, "DTSHD_MASTER", takes 12 of the 32 bytes, so a closing NUL remains.
        std::memcpy(to->codec, name, std::strlen(name));
    }
}
