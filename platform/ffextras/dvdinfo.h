#ifndef DVDINFO_H
#define DVDINFO_H

#ifdef __cplusplus
extern "C" {
#endif

/* DVD information over libdvdread. A DVD is known by a handle, a positive
   32-bit value; 0 means no DVD. Titles are numbered from 0 within the loaded
   title set; dvdinfo_get_title_id gives the disc-wide title number used in
   "udvd:" addresses. Chapters are numbered from 0. Stream ids are those that
   libavformat reports for the streams of an MPEG program stream: 0x80 + n
   for AC-3, 0x88 + n for DTS, 0xa0 + n for LPCM, 0x1c0 + n for MPEG audio
   and 0x20 + n for subpictures.

   Parse modes: 1 and 3 leave out titles that repeat an earlier title's
   cells; 2 lists every title as the disc does; 3 also walks the menus,
   reporting (current, total) to the menu callback, which answers non-zero
   while the walk may go on. The cancel callback answers non-zero once the
   user has cancelled; both stop dvdinfo_load_ifo, which then fails. */

struct dvd_video_info_s;
struct dvd_audio_info_s;
struct dvd_subtitle_info_s;

typedef int (*dvdinfo_cancel_cb)(void);
typedef int (*dvdinfo_menu_cb)(int current, int total);

int dvdinfo_load_dvd(const char* path);
void dvdinfo_unload_dvd(int handle);
int dvdinfo_set_parse_cb(int handle, dvdinfo_cancel_cb callback);
int dvdinfo_set_menu_parse_cb(int handle, dvdinfo_menu_cb callback);
int dvdinfo_set_parse_mode(int handle, int mode);
int dvdinfo_get_parse_mode(int handle);
int dvdinfo_load_ifo(int handle, int title_set);
int dvdinfo_get_title_num(int handle);
int dvdinfo_get_title_id(int handle, int title);
double dvdinfo_get_title_time(int handle, int title);
int dvdinfo_get_title_parts_num(int handle, int title);
double dvdinfo_get_title_part_time(int handle, int title, int part);
int dvdinfo_get_video_info(int handle, struct dvd_video_info_s* info);
int dvdinfo_get_audio_stream_cnt(int handle, int title);
int dvdinfo_get_audio_stream_info(int handle, int title, int stream, struct dvd_audio_info_s* info);
int dvdinfo_get_subp_stream_cnt(int handle, int title);
int dvdinfo_get_subp_stream_info(int handle, int title, int stream, struct dvd_subtitle_info_s* info);

/* Number of title sets of the DVD; 0 for no DVD. */
int dvdinfo_get_title_set_num(int handle);

#ifdef __cplusplus
}
#endif

#endif
