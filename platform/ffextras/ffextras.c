#include "ffextras.h"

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
