#pragma once

#include "FfPtr.h"

#include <atomic>
#include <string>

// One input file: its demuxer and the decoders of the chosen video and audio
// streams, giving decoded frames in file order.
class MediaReader
{
public:
    enum Kind
    {
        Video,
        Audio,
        End,
        Error
    };
    enum
    {
        None = -2,
        Best = -1
    };

    // Stream numbers of the file, Best or None. 0 on success.
    int open(const std::string& url, int playlist, int videoStream, int audioStream, bool skipNonReference);
    Kind next(AVFrame* frame);
    // Goes to the key frame at or before the time; decoders are flushed.
    bool seek(double seconds);
    // Until endCatchUp, frames shown before the time are not wanted: video
    // frames no other frame refers to are not decoded when skipNonReference,
    // and no sound is decoded.
    void catchUp(double seconds, bool skipNonReference);
    void endCatchUp();
    // The latest time of a video frame that may have been skipped since
    // catchUp; below 0 for none.
    double skippedUpTo() const { return m_skippedUpTo; }
    // The time of the last key frame at or before the time as the file's
    // index knows it; below 0 when the index does not tell.
    double keyFrameBefore(double seconds) const;
    // Every frame has been given: frames come again only after a seek.
    bool atEnd() const { return m_flushed; }
    // Video frames the decoder has given since the file was opened.
    long videoFrames() const { return m_videoFrames; }
    // Seconds of the file (from its start) of a decoded frame.
    double secondsOf(const AVFrame* frame, Kind kind) const;

    // The stream's place among the file's text subtitle streams; -1 when it
    // is not a text subtitle stream.
    int textSubtitleOrdinal(int streamIndex) const;
    // Whether the stream is a subtitle track of pictures (DVD, Blu-ray).
    bool isPictureSubtitle(int streamIndex) const;
    // The file's stream number of the video decoded; -1 without one.
    int videoIndex() const { return m_videoIndex; }
    double startSeconds() const { return m_start; }

    bool hasVideo() const { return m_video != nullptr; }
    // Clockwise degrees that turn the video upright.
    int rotation() const;
    bool hasAudio() const { return m_audio != nullptr; }
    double frameDuration() const { return m_frameDuration; }

private:
    // The codec's description of a subtitle stream; null for other streams.
    const AVCodecDescriptor* subtitleCodec(int streamIndex) const;

    FormatPtr m_fmt;
    CodecPtr m_video;
    CodecPtr m_audio;
    PacketPtr m_packet;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    bool m_flushed = false;
    bool m_videoDone = false;
    bool m_audioDone = false;
    bool m_catchingUp = false;
    bool m_skipBefore = false;
    double m_catchUpTo = 0;
    double m_skippedUpTo = -1;
    bool m_soundDropped = false;
    AVDiscard m_skipFrame = AVDISCARD_DEFAULT;
    std::atomic<long> m_videoFrames{0};
    double m_start = 0;
    double m_frameDuration = 0.04;
};
