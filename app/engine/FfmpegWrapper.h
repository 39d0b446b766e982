#pragma once

#include <QString>

class QLibrary;

// Capability questions of the application: QuickTime codecs through the
// movie-encoder library, hardware encoding (never here).
class FfmpegWrapper
{
public:
    FfmpegWrapper() {}

    static bool isCUDASystemSupported();
    static void checkATISupported();
    static bool isATISystemSupported();
    static bool isATIHardwareSupported();

    // Asks libmovenc beside the application, loaded once on the first call;
    // false when the library or its function is missing.
    static bool isCPVideoCodecExist(const QString& codec);

private:
    typedef int (*VideoCodecExistFunc)(const char*);

    static bool m_bCUDAChecked;
    static bool m_bCUDASystemSupported;
    static bool m_bATIChecked;
    static bool m_bATISystemSupported;
    static bool m_bATIHardwareSuported;
    static QLibrary* m_pCPMovEncoder;
    static VideoCodecExistFunc m_pCPVideoCodecExist;
};
