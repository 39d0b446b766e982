/*
 * Wraps the handle-based dvdinfo library as a plug-in object that holds at most one open DVD.
 * load_dvd obtains the handle, the setters and queries pass it on, and the destructor gives it
 * back. Without a handle the library is not called for a query and a fixed default is returned.
 * The exported functions at the end let a plug-in registry create and delete the object.
 */
#include "FfDVDInfo.h"

#include "dvdinfo.h"
#include "ffextras.h"
#include "plug_export.h"
#include "plug_module_entry.h"

FfDVDInfo::FfDVDInfo() = default;

FfDVDInfo::~FfDVDInfo()
{
    if (m_handle)
        dvdinfo_unload_dvd(m_handle);
    m_handle = 0;
}

// Both InitInstance and a second load_dvd close the DVD they replace, so a
// disc is never left open with no one holding it.
bool FfDVDInfo::InitInstance()
{
    if (m_handle)
        dvdinfo_unload_dvd(m_handle);
    m_handle = 0;
    return true;
}

int FfDVDInfo::test()
{
    return 1;
}

// The old DVD is closed before the new one is tried, so a failed load leaves none open rather than
// the former one.
bool FfDVDInfo::load_dvd(const char* path)
{
    if (m_handle)
        dvdinfo_unload_dvd(m_handle);
    m_handle = dvdinfo_load_dvd(path);
    return m_handle != 0;
}

// Callbacks are registered on the open handle, so they can only be set after load_dvd has
// succeeded; before that the call returns 0 and registers nothing.
int FfDVDInfo::set_cancel_callback(int (*callback)())
{
    return m_handle ? dvdinfo_set_parse_cb(m_handle, callback) : 0;
}

int FfDVDInfo::set_menu_parse_callback(int (*callback)(int, int))
{
    return m_handle ? dvdinfo_set_menu_parse_cb(m_handle, callback) : 0;
}

int FfDVDInfo::set_parse_mode(int mode)
{
    return m_handle ? dvdinfo_set_parse_mode(m_handle, mode) : 0;
}

// Unlike the other int queries, the default without a DVD is 1.
int FfDVDInfo::get_parse_mode()
{
    return m_handle ? dvdinfo_get_parse_mode(m_handle) : 1;
}

bool FfDVDInfo::load_ifo(int ifo)
{
    return m_handle && dvdinfo_load_ifo(m_handle, ifo) != 0;
}

int FfDVDInfo::get_title_num()
{
    return m_handle ? dvdinfo_get_title_num(m_handle) : 0;
}

int FfDVDInfo::get_title_id(int title)
{
    return m_handle ? dvdinfo_get_title_id(m_handle, title) : 0;
}

double FfDVDInfo::get_title_time(int title)
{
    return m_handle ? dvdinfo_get_title_time(m_handle, title) : 0.0;
}

int FfDVDInfo::get_title_parts_num(int title)
{
    return m_handle ? dvdinfo_get_title_parts_num(m_handle, title) : 0;
}

double FfDVDInfo::get_title_part_time(int title, int part)
{
    return m_handle ? dvdinfo_get_title_part_time(m_handle, title, part) : 0.0;
}

bool FfDVDInfo::get_video_info(dvd_video_info_s* info)
{
    return m_handle && dvdinfo_get_video_info(m_handle, info) != 0;
}

int FfDVDInfo::get_audio_stream_cnt(int title)
{
    return m_handle ? dvdinfo_get_audio_stream_cnt(m_handle, title) : 0;
}

bool FfDVDInfo::get_audio_stream_info(int title, int stream, dvd_audio_info_s* info)
{
    return m_handle && dvdinfo_get_audio_stream_info(m_handle, title, stream, info) != 0;
}

int FfDVDInfo::get_subp_stream_cnt(int title)
{
    return m_handle ? dvdinfo_get_subp_stream_cnt(m_handle, title) : 0;
}

bool FfDVDInfo::get_subp_stream_info(int title, int stream, dvd_subtitle_info_s* info)
{
    return m_handle && dvdinfo_get_subp_stream_info(m_handle, title, stream, info) != 0;
}

// Takes no handle, so it also works before a DVD is loaded.
void FfDVDInfo::UseUTF8FilePath(bool on)
{
    av_use_utf8_file_name(on);
}

// The pointer is converted to I_Plug* before it becomes void*. DeleteFfDVDInfo goes back through
// the same type, because a void* may only be cast back to the type it came from.
PLUG_EXPORT void* NewFfDVDInfo()
{
    return static_cast<I_Plug*>(new FfDVDInfo);
}

PLUG_EXPORT void DeleteFfDVDInfo(void* object)
{
    delete static_cast<FfDVDInfo*>(static_cast<I_Plug*>(object));
}

PLUG_EXPORT int RegisterPlug(Plug::PlugModuleManage* registry)
{
    return Plug::RegisterModule(registry, "FfDVDInfo", reinterpret_cast<void*>(&NewFfDVDInfo),
                                reinterpret_cast<void*>(&DeleteFfDVDInfo));
}
