/*
 * Forwards DVD queries to one engine object and brings the engine's callbacks back into Qt. The
 * callbacks are static functions without an object argument, so the bridge created last is kept in
 * a static pointer, and menu progress travels from paserDVDMenu through that bridge's PaserMenu to
 * the displayDVDMenu signal. A static cancel flag, set from the user's side, is read by the
 * callbacks to end the work. loadDVD has to succeed first, since it registers both callbacks.
 */
#include "QFFDVDInfoWrapper.h"

#include "plug_standard.h"

#include <QFileInfo>

// Recursive because paserDVDMenu emits a signal while holding it: a directly connected slot may
// create or release a bridge, which takes the lock again on the same thread.
std::recursive_mutex QFFDVDInfoWrapper::s_thisLock;
QFFDVDInfoWrapper* QFFDVDInfoWrapper::m_pThis = nullptr;
std::atomic<bool> QFFDVDInfoWrapper::m_bUserCanceled(false);

QFFDVDInfoWrapper::QFFDVDInfoWrapper(QObject* parent) : QObject(parent)
{
    m_engine.reset(static_cast<I_FfDVDInfo*>(Plug::PlugCreeateInstance("FfDVDInfo")));
    if (m_engine)
        m_engine->UseUTF8FilePath(true);
    {
        std::lock_guard<std::recursive_mutex> guard(s_thisLock);
        m_pThis = this;
    }
    // The flag is shared, so a cancel left over from an earlier load would otherwise end this one
    // at its first callback.
    m_bUserCanceled = false;
}

QFFDVDInfoWrapper::~QFFDVDInfoWrapper()
{
    releaseSrc();
}

// May be called early and again by the destructor. It waits while another thread is inside
// paserDVDMenu, so the bridge cannot vanish during that callback.
void QFFDVDInfoWrapper::releaseSrc()
{
    m_engine.release();
    // A newer bridge keeps receiving the progress.
    std::lock_guard<std::recursive_mutex> guard(s_thisLock);
    if (m_pThis == this)
        m_pThis = nullptr;
}

QString QFFDVDInfoWrapper::enginePath(const QString& path)
{
    if (QFileInfo::exists(path))
        return path;
    // The replacement works on a copy. A path such as D:\FILMS\ONE that is not found as written
    // becomes D:/FILMS/ONE.
    return QString(path).replace('\\', '/');
}

bool QFFDVDInfoWrapper::loadDVD(const QString& path)
{
    if (!m_engine || path.isEmpty())
        return false;
    // The UTF-8 bytes are a temporary that lasts only until this call returns.
    if (!m_engine->load_dvd(enginePath(path).toUtf8().constData()))
        return false;
    m_engine->set_cancel_callback(&QFFDVDInfoWrapper::isUserCancelAddDVD);
    m_engine->set_menu_parse_callback(&QFFDVDInfoWrapper::paserDVDMenu);
    return true;
}

int QFFDVDInfoWrapper::set_parse_mode(int mode)
{
    return m_engine ? m_engine->set_parse_mode(mode) : 0;
}

int QFFDVDInfoWrapper::get_parse_mode()
{
    // Without an engine the mode reads as 1, not as the 0 that set_parse_mode returns in that
    // case.
    return m_engine ? m_engine->get_parse_mode() : 1;
}

bool QFFDVDInfoWrapper::load_ifo(int titleSet)
{
    return m_engine ? m_engine->load_ifo(titleSet) : false;
}

int QFFDVDInfoWrapper::get_title_num()
{
    return m_engine ? m_engine->get_title_num() : 0;
}

int QFFDVDInfoWrapper::get_title_id(int title)
{
    return m_engine ? m_engine->get_title_id(title) : 0;
}

double QFFDVDInfoWrapper::get_title_time(int title)
{
    return m_engine ? m_engine->get_title_time(title) : 0.0;
}

int QFFDVDInfoWrapper::get_title_parts_num(int title)
{
    return m_engine ? m_engine->get_title_parts_num(title) : 0;
}

double QFFDVDInfoWrapper::get_title_part_time(int title, int part)
{
    return m_engine ? m_engine->get_title_part_time(title, part) : 0.0;
}

bool QFFDVDInfoWrapper::get_video_info(dvd_video_info_s* info)
{
    return m_engine ? m_engine->get_video_info(info) : false;
}

int QFFDVDInfoWrapper::get_audio_stream_cnt(int title)
{
    return m_engine ? m_engine->get_audio_stream_cnt(title) : 0;
}

bool QFFDVDInfoWrapper::get_audio_stream_info(int title, int stream, dvd_audio_info_s* info)
{
    return m_engine ? m_engine->get_audio_stream_info(title, stream, info) : false;
}

int QFFDVDInfoWrapper::get_subp_stream_cnt(int title)
{
    return m_engine ? m_engine->get_subp_stream_cnt(title) : 0;
}

bool QFFDVDInfoWrapper::get_subp_stream_info(int title, int stream, dvd_subtitle_info_s* info)
{
    return m_engine ? m_engine->get_subp_stream_info(title, stream, info) : false;
}

int QFFDVDInfoWrapper::isUserCancelAddDVD()
{
    return m_bUserCanceled ? 1 : 0;
}

int QFFDVDInfoWrapper::paserDVDMenu(int nCur, int nTotal)
{
    {
        std::lock_guard<std::recursive_mutex> guard(s_thisLock);
        if (m_pThis)
            m_pThis->PaserMenu(nCur, nTotal);
    }
    // Read after the signal, so a cancel made by a directly connected slot ends the parse in this
    // same callback.
    return m_bUserCanceled ? 0 : 1;
}

void QFFDVDInfoWrapper::userCanceled()
{
    // Only sets the flag. The engine stops when it next calls one of the two callbacks, so the
    // call that is running may go on for a while.
    m_bUserCanceled = true;
}

void QFFDVDInfoWrapper::setUserCanceled(bool bUserCanceled)
{
    m_bUserCanceled = bUserCanceled;
}

void QFFDVDInfoWrapper::PaserMenu(int nCur, int nTotal)
{
    emit displayDVDMenu(nCur, nTotal);
}
