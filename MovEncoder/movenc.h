#pragma once

/* libmovenc: whether a QuickTime video codec can be written, and building
   blocks that write QuickTime movies from raw frames and sound. Every
   function here is exported under its plain name; results are 0 or an
   MK_ERR_ code unless said otherwise. */

#include "MkErrors.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MOVENC_API __attribute__((visibility("default")))

/* 1 when name is a codec of the table and FFmpeg can write it, else 0. */
MOVENC_API int VideoCodecExist(const char* name);
/* Opens the codec type's encoder at the size the codec is usually used at. */
MOVENC_API int ImgConv_Test_Codec(uint32_t codecType);

/* The movie writer. The path is UTF-8; a file there stays until the save
   succeeds, then the movie replaces it. */
typedef struct MvCreater MvCreater;
MOVENC_API MvCreater* MvCreater_Create(const char* path);
MOVENC_API int MvCreater_Start_Video(MvCreater* movie, uint16_t width, uint16_t height, int32_t timeScale);
MOVENC_API int MvCreater_Stop_Video(MvCreater* movie);
MOVENC_API int MvCreater_Start_Audio(MvCreater* movie, int32_t timeScale);
MOVENC_API int MvCreater_Stop_Audio(MvCreater* movie);
MOVENC_API int MvCreater_Save(MvCreater* movie);
/* Saves when not saved yet, and removes every temporary file. */
MOVENC_API void MvCreater_Destroy(MvCreater* movie);

typedef struct MvRect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
} MvRect;

/* The picture converter. The caller fills bounds, frame rate, codec type
   and data rate (bytes per second, 0 for the encoder's own) before
   ImgConv_Start; frames are "2vuy" (UYVY 4:2:2) with rows of width x 2 bytes. */
typedef struct ImgConv
{
    MvCreater* movie;
    MvRect bounds;
    double frameRate;
    uint32_t codecType;
    int32_t dataRate;
    void* state;
} ImgConv;
MOVENC_API ImgConv* ImgConv_Create(MvCreater* movie);
MOVENC_API int ImgConv_Start(ImgConv* conv);
MOVENC_API int ImgConv_Convert(ImgConv* conv, const void* frame, uint32_t size);
MOVENC_API int ImgConv_Stop(ImgConv* conv);
MOVENC_API void ImgConv_Destroy(ImgConv* conv);

/* The sound converter. Formats are "twos", "sowt", "raw ", "in24", "in32",
   "fl32" and "fl64" in and out, and "aac " out; rates are whole hertz. */
typedef struct AudConv AudConv;
MOVENC_API AudConv* AudConv_Create(MvCreater* movie);
MOVENC_API int AudConv_Set_Input(AudConv* conv, uint16_t channels, uint32_t sampleRate, uint16_t bits,
                                 uint32_t format);
MOVENC_API int AudConv_Set_Output(AudConv* conv, uint16_t channels, uint32_t sampleRate, uint16_t bits,
                                  uint32_t format);
/* *bytes: the input bytes wanted per buffer; on return those the converter takes. */
MOVENC_API int AudConv_Start(AudConv* conv, uint32_t* bytes);
MOVENC_API int AudConv_Convert(AudConv* conv, const void* sound, uint32_t frames);
MOVENC_API int AudConv_Stop(AudConv* conv);
MOVENC_API void AudConv_Destroy(AudConv* conv);

/* The encoder function table. */
typedef struct MovEncoderAudioParams
{
    int32_t inChannels;
    int32_t inSampleRate;
    int32_t inBitsPerSample;
    uint32_t inFormat;
    int32_t outChannels;
    int32_t outSampleRate;
    int32_t outBitsPerSample;
    uint32_t outFormat;
    int32_t framesPerBuffer; /* in: wanted; out: the most one encode may pass */
} MovEncoderAudioParams;

typedef struct MovEncoderVideoParams
{
    int32_t width;
    int32_t height;
    double frameRate;
    uint32_t codecType;
    int32_t dataRate;
} MovEncoderVideoParams;

typedef struct MovEncoderInstance MovEncoderInstance;

/* Seven functions, in this order; results 0 or -1, or null from start. */
typedef struct MovEncoderFuncs
{
    void (*release)(struct MovEncoderFuncs* table);
    MovEncoderInstance* (*start)(const char* path);
    int (*createAudio)(MovEncoderInstance* encoder, MovEncoderAudioParams* params);
    int (*createVideo)(MovEncoderInstance* encoder, const MovEncoderVideoParams* params);
    int (*encodeAudio)(MovEncoderInstance* encoder, const void* sound, uint32_t frames);
    int (*encodeVideo)(MovEncoderInstance* encoder, const void* frame, uint32_t size);
    /* Ends the instance, whatever the result. */
    int (*flush)(MovEncoderInstance* encoder);
} MovEncoderFuncs;

MOVENC_API MovEncoderFuncs* CreateMovEncoder(void);

#ifdef __cplusplus
}
#endif
