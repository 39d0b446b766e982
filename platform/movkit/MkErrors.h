#pragma once

/* Results of the movie layer and of libmovenc: 0 or one of these negative
   16-bit codes, never a raw FFmpeg error. C, as libmovenc's callers read it. */
enum
{
    MK_NO_ERR = 0,
    MK_ERR_IO = -36,          /* a file could not be created, written, read or renamed */
    MK_ERR_PARAM = -50,       /* a null or out-of-range argument */
    MK_ERR_MEMORY = -108,     /* out of memory */
    MK_ERR_STATE = -2001,     /* called out of order: not started, already started, already saved */
    MK_ERR_TOO_LARGE = -2002, /* more data than the converter was set up for */
    MK_ERR_FORMAT = -2003,    /* a sound format or sample size this layer does not handle */
    MK_ERR_CODEC = -8960,     /* the encoder refused its settings or a frame */
    MK_ERR_NO_CODEC = -8961   /* an unknown codec type, or one whose encoder this FFmpeg lacks */
};

#ifdef __cplusplus
/* Our code for an FFmpeg error; fallback where no closer code fits. */
int mkErrorFromAv(int averror, int fallback);
#endif
