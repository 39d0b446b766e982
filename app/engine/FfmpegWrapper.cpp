/*
 * Answers capability questions from static state shared by the whole process. The hardware answers
 * come from flags that start false, while the codec question is passed to a function looked up in
 * a library at the first call.
 */
#include "FfmpegWrapper.h"

#include <QCoreApplication>
#include <QLibrary>

bool FfmpegWrapper::m_bCUDAChecked = false;
bool FfmpegWrapper::m_bCUDASystemSupported = false;
bool FfmpegWrapper::m_bATIChecked = false;
bool FfmpegWrapper::m_bATISystemSupported = false;
bool FfmpegWrapper::m_bATIHardwareSuported = false;
QLibrary* FfmpegWrapper::m_pCPMovEncoder = nullptr;
FfmpegWrapper::VideoCodecExistFunc FfmpegWrapper::m_pCPVideoCodecExist = nullptr;

bool FfmpegWrapper::isCUDASystemSupported()
{
    m_bCUDAChecked = true;
    return m_bCUDASystemSupported;
}

void FfmpegWrapper::checkATISupported()
{
    m_bATIChecked = true;
}

bool FfmpegWrapper::isATISystemSupported()
{
    if (!m_bATIChecked)
        checkATISupported();
    return m_bATISystemSupported;
}

bool FfmpegWrapper::isATIHardwareSupported()
{
    if (!m_bATIChecked)
        checkATISupported();
    return m_bATIHardwareSuported;
}

bool FfmpegWrapper::isCPVideoCodecExist(const QString& codec)
{
    if (!m_pCPMovEncoder) {
        // The object is kept even when loading fails, so a missing library is tried only once.
        m_pCPMovEncoder = new QLibrary(QCoreApplication::applicationDirPath() + "/libmovenc.so");
        if (m_pCPMovEncoder->load())
            m_pCPVideoCodecExist =
                reinterpret_cast<VideoCodecExistFunc>(m_pCPMovEncoder->resolve("VideoCodecExist"));
    }
    if (!m_pCPVideoCodecExist)
        return false;
    // The Latin-1 temporary lives until the call has returned, which keeps the pointer valid for
    // the library.
    return m_pCPVideoCodecExist(codec.toLatin1().constData()) != 0;
}
