/*
 * Abstract interface for reading a disc's titles, parts and streams, with details written into
 * records the caller supplies. Host and module meet through the virtual table, so reordering or
 * inserting methods breaks binaries built against the earlier order.
 */
#pragma once

#include "ff_records.h"
#include "plug_kernel.h"

class I_FfDVDInfo : public I_Plug
{
public:
    virtual bool load_dvd(const char* path) = 0;
    /* The callback receives no context pointer, so any state it needs must be reachable
       statically. */
    virtual int set_cancel_callback(int (*callback)()) = 0;
    virtual int set_menu_parse_callback(int (*callback)(int current, int total)) = 0;
    virtual int set_parse_mode(int mode) = 0;
    virtual int get_parse_mode() = 0;
    virtual bool load_ifo(int ifo) = 0;
    virtual int get_title_num() = 0;
    virtual int get_title_id(int title) = 0;
    virtual double get_title_time(int title) = 0;
    virtual int get_title_parts_num(int title) = 0;
    virtual double get_title_part_time(int title, int part) = 0;
    virtual bool get_video_info(dvd_video_info_s* info) = 0;
    virtual int get_audio_stream_cnt(int title) = 0;
    virtual bool get_audio_stream_info(int title, int stream, dvd_audio_info_s* info) = 0;
    virtual int get_subp_stream_cnt(int title) = 0;
    virtual bool get_subp_stream_info(int title, int stream, dvd_subtitle_info_s* info) = 0;
    virtual void UseUTF8FilePath(bool on) = 0;
    virtual ~I_FfDVDInfo() = default;
};
