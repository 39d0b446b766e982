/*
 * Declares the plug-in object that reads the structure of one DVD at a time through an integer
 * handle.
 */
#pragma once

#include "I_FfDVDInfo.h"

class FfDVDInfo : public I_FfDVDInfo
{
public:
    FfDVDInfo();
    ~FfDVDInfo() override;

    bool InitInstance() override;
    int test() override;

    // True once a DVD is open. Until then the queries below give 0, 0.0 or false, except
    // get_parse_mode, which gives 1.
    bool load_dvd(const char* path) override;
    int set_cancel_callback(int (*callback)()) override;
    int set_menu_parse_callback(int (*callback)(int current, int total)) override;
    int set_parse_mode(int mode) override;
    int get_parse_mode() override;
    bool load_ifo(int ifo) override;
    int get_title_num() override;
    int get_title_id(int title) override;
    double get_title_time(int title) override;
    int get_title_parts_num(int title) override;
    double get_title_part_time(int title, int part) override;
    // Fills *info only through the library; without an open DVD the record is left untouched.
    bool get_video_info(dvd_video_info_s* info) override;
    int get_audio_stream_cnt(int title) override;
    bool get_audio_stream_info(int title, int stream, dvd_audio_info_s* info) override;
    int get_subp_stream_cnt(int title) override;
    bool get_subp_stream_info(int title, int stream, dvd_subtitle_info_s* info) override;
    void UseUTF8FilePath(bool on) override;

private:
    int m_handle = 0; // of the open DVD; 0 for none
};
