#include "FfDVDInfo.h"

#include "plug_export.h"
#include "plug_module_entry.h"

// The DVD reader is not wired in yet: every question answers as with no
// DVD open.

FfDVDInfo::FfDVDInfo() = default;
FfDVDInfo::~FfDVDInfo() = default;

bool FfDVDInfo::InitInstance()
{
    return true;
}

int FfDVDInfo::test()
{
    return 1;
}

bool FfDVDInfo::load_dvd(const char*)
{
    return false;
}

int FfDVDInfo::set_cancel_callback(int (*)())
{
    return 0;
}

int FfDVDInfo::set_menu_parse_callback(int (*)(int, int))
{
    return 0;
}

int FfDVDInfo::set_parse_mode(int)
{
    return 0;
}

int FfDVDInfo::get_parse_mode()
{
    return 0;
}

bool FfDVDInfo::load_ifo(int)
{
    return false;
}

int FfDVDInfo::get_title_num()
{
    return 0;
}

int FfDVDInfo::get_title_id(int)
{
    return 0;
}

double FfDVDInfo::get_title_time(int)
{
    return 0;
}

int FfDVDInfo::get_title_parts_num(int)
{
    return 0;
}

double FfDVDInfo::get_title_part_time(int, int)
{
    return 0;
}

bool FfDVDInfo::get_video_info(dvd_video_info_s*)
{
    return false;
}

int FfDVDInfo::get_audio_stream_cnt(int)
{
    return 0;
}

bool FfDVDInfo::get_audio_stream_info(int, int, dvd_audio_info_s*)
{
    return false;
}

int FfDVDInfo::get_subp_stream_cnt(int)
{
    return 0;
}

bool FfDVDInfo::get_subp_stream_info(int, int, dvd_subtitle_info_s*)
{
    return false;
}

void FfDVDInfo::UseUTF8FilePath(bool)
{
}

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
