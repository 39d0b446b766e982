#pragma once

#include <QObject>
#include <QString>

class QLibrary;

// Blu-ray discs and folders through libbluscan, loaded by name from the
// application folder on the first construction. Every operation tests its
// function first, so a missing library or function gives false, 0, an empty
// text or a null handle.
class QFFBDInfoWrapper : public QObject
{
    Q_OBJECT

public:
    struct StreamInfo_s
    {
        int pid;
        char codec[32];    // audio: the codec name, NUL-padded
        char language[12]; // at most 10 characters of the disc's code
    };

    // The stream record the library fills.
    struct LibStream
    {
        qint32 pid;
        qint32 reserved;
        qint32 codec;
        char language[16];
    };

    enum StreamKind
    {
        KindVideo = 0,
        KindAudio = 1,
        KindSubtitle = 2
    };

    explicit QFFBDInfoWrapper(QObject* parent = nullptr);
    ~QFFBDInfoWrapper() override;

    static bool initBDCache(bool on);
    static void resetBDCache();

    bool openBDDisc(const QString& path);
    int getPlaylistCount();
    QString getPlaylistID(int index);
    bool openPlaylist(const QString& id, void*& playlist);
    void closePlaylist(void* playlist);
    bool getPlaylistHas3D(void* playlist);
    double getPlaylistDuration(void* playlist);
    int getPlaylistVideoStreamCount(void* playlist);
    int getPlaylistAudioStreamCount(void* playlist);
    int getPlaylistSubtitleStreamCount(void* playlist);
    int getPlaylistClipCount(void* playlist);
    QString getPlaylistClipId(void* playlist, int index);
    bool getPlaylistAudioStreamInfo(void* playlist, int index, StreamInfo_s* info);
    bool getPlaylistSubtitleStreamInfo(void* playlist, int index, StreamInfo_s* info);

    bool openBDFile(const QString& discPath, const QString& fileName);
    void closeBDFile();
    int getBDFileVideoStreamCount();
    int getBDFileAudioStreamCount();
    int getBDFileSubtitleStreamCount();
    bool getBDFileAudioStreamInfo(int index, StreamInfo_s* info);
    bool getBDFileSubtitleStreamInfo(int index, StreamInfo_s* info);

    // The library's ticks (45,000 per second, unsigned) in seconds.
    static double ticksToSeconds(quint32 ticks);
    // "NONE" to "DTSHD_MASTER" for codes 0 to 8, null otherwise.
    static const char* codecName(int code);
    // Copies what the caller gets of a library record: the packet id, at most
    // 10 characters of the language and, for audio, the codec name.
    static void copyStream(const LibStream& from, bool audio, StreamInfo_s* to);

    // Loads the library from a file in place of the one loaded on the first
    // construction (tests use fakes and missing files). True when it loaded.
    static bool loadLibrary(const QString& filePath);

private:
    static void ensureLibrary();
    bool streamInfo(void* playlist, int kind, int index, StreamInfo_s* info);
    bool fileStreamInfo(int kind, int index, int bound, StreamInfo_s* info);

    typedef void (*BDInfoUnicodeFunc)(int);
    typedef int (*BDCacheInitFunc)(int);
    typedef void (*BDCacheResetFunc)();
    typedef void* (*BDInfoOpenFunc)(const char*);
    typedef void (*BDHandleFunc)(void*);
    typedef int (*BDCountFunc)(void*);
    typedef const char* (*BDIdFunc)(void*, int);
    typedef void* (*BDPlaylistOpenFunc)(void*, const char*);
    typedef quint32 (*BDDurationFunc)(void*);
    typedef int (*BDStreamCountFunc)(void*, int);
    typedef int (*BDStreamFunc)(void*, int, int, LibStream*);
    typedef void* (*BDFileOpenFunc)(const char*, const char*);

    static QLibrary* m_pLibBD;
    static BDInfoUnicodeFunc m_pfBDInfoUnicode;
    static BDCacheInitFunc m_pfBDCacheInit;
    static BDCacheResetFunc m_pfBDCacheReset;
    static BDInfoOpenFunc m_pfBDInfoOpen;
    static BDHandleFunc m_pfBDIfoClose;
    static BDCountFunc m_pfBDIfoPlaylistCount;
    static BDIdFunc m_pfBDInfoPlaylistId;
    static BDPlaylistOpenFunc m_pfBDPlaylistOpen;
    static BDHandleFunc m_pfBDPlaylistClose;
    static BDCountFunc m_pfBDPlaylistHas3D;
    static BDDurationFunc m_pfBDPlaylistDuration;
    static BDStreamCountFunc m_pfBDPlaylistStreamCount;
    static BDStreamFunc m_pfBDPlaylistStream;
    static BDCountFunc m_pfBDPlaylistClipCount;
    static BDIdFunc m_pfBDPlaylistClipId;
    static BDFileOpenFunc m_pfBDFileOpen;
    static BDHandleFunc m_pfBDFileClose;
    static BDStreamCountFunc m_pfBDFileStreamCount;
    static BDStreamFunc m_pfBDFileStream;

    void* m_disc = nullptr;
    int m_playlistCount = 0;
    void* m_file = nullptr;
    int m_fileVideoCount = 0;
    int m_fileAudioCount = 0;
    int m_fileSubtitleCount = 0;
};
