/*
 * Keeps a process-wide flag as an atomic, so threads can set and read it without a lock, and
 * inspects sources through stream side data or stat.
 */
#include "ffextras.h"

#include <libavformat/avformat.h>
#include <libavutil/display.h>

#include <math.h>
#include <string.h>
#include <sys/stat.h>

#include <stdatomic.h>

static atomic_int use_utf8 = 0;

void av_use_utf8_file_name(int on)
{
    atomic_store(&use_utf8, on ? 1 : 0);
}

int av_utf8_file_name_in_use(void)
{
    return atomic_load(&use_utf8);
}

int ffx_upright_rotation(const struct AVStream* stream)
{
    const uint8_t* matrix = stream ? av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, NULL) : NULL;
    if (!matrix)
        return 0;
    const double angle = av_display_rotation_get((const int32_t*)matrix);
    if (isnan(angle))
        return 0;
    /* The matrix angle runs counterclockwise, hence the minus. Adding 360 lifts a negative
       remainder: 90 gives -90, then 270, while 45 gives 315, no quarter turn, so 0. */
    const long degrees = (lround(-angle) % 360 + 360) % 360;
    return degrees % 90 == 0 ? (int)degrees : 0;
}

int ffx_check_regular(const char* path)
{
    struct stat st;
    if (!path || !*path || stat(path, &st) != 0)
        return 0;
    return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ? 0 : FFX_ERROR_NOT_REGULAR;
}

int ffx_check_regular_url(const char* url)
{
    if (!url)
        return 0;
    if (!strncmp(url, "file:", 5))
        return ffx_check_regular(url + 5);
    /* libavformat reads "name:rest" as a protocol only when name is a word;
       anything else is a path. */
    const size_t word = strspn(url, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
    return word > 0 && url[word] == ':' ? 0 : ffx_check_regular(url);
}
