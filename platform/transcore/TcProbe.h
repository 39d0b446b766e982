#pragma once

#include <memory>
#include <string>
#include <vector>

struct TcStreamInfo
{
    char type = 'o'; // 'v', 'a', 's' or 'o' for other
    std::string codec;
    int width = 0, height = 0;
    int sarNum = 0, sarDen = 0;
    bool bitmapSubtitle = false;
    bool attachedPicture = false; // cover art: one picture, not a video
    double begin = 0;             // seconds from the file's start
    double end = 0;               // the same, 0 when the file does not say
    // One frame's time where the file counts the picture's frames and they
    // fill its length at its rate, so that no frame lasts longer; 0 where a
    // frame may (a slower part, a picture held at the end).
    double frameTime = 0;
};

struct TcFileInfo
{
    double duration = 0;
    bool durationGuessed = false; // from the bitrate, not stated by the file
    // Compressed streams that end in zeros: a download into a file made at
    // its full size that stopped.
    bool endsInZeros = false;
    // A NUT file ends neither in its index nor in a whole packet: it lost
    // its end.
    bool endLost = false;
    // The file holds less than its own header states (a download that
    // stopped): wherever a part of it ends, its streams stop at the cut.
    bool shortOfHeader = false;
    // Its own sizes say so, however little it lacks; its media stops at
    // heldEnd where they tell (0 where they do not).
    bool headerCut = false;
    double heldEnd = 0;
    // Its length is only what its reader found in it (fragments no index
    // counts): it states none of its own.
    bool lengthFound = false;
    // Its reader drops part of its sound (FfxFragments): the program is
    // told to keep it (soundKept), unless that would also keep what an edit
    // list skips at the sound's start; then its sound cannot be read whole.
    bool soundKept = false;
    bool soundReadShort = false;
    // Its pictures' decode times run backwards (FfxDecodeOrder): the program
    // is told to go by their presentation times alone.
    bool decodeTimesIgnored = false;
    std::vector<TcStreamInfo> streams;

    // Whether a part from seek, of length (0: to the end), reaches into what
    // its own sizes say it lacks: such a part holds less than it asks for.
    bool reachesLoss(double seek, double length) const;
};

// A local source the run holds open from its probe to its end: the program
// reads the file that was probed, through the descriptor, however its name
// changes meanwhile (swapped for a link to another file).
struct TcHeldFile
{
    int fd = -1;
    TcHeldFile() = default;
    TcHeldFile(const TcHeldFile&) = delete;
    TcHeldFile& operator=(const TcHeldFile&) = delete;
    ~TcHeldFile();
};

// How the ffmpeg program reads one input: "<options> -i <url>", and what the
// engine writes into its standard input for it.
struct TcInputSource
{
    std::string path; // the local file read, empty for discs read otherwise
    std::string disc; // the disc image or folder behind a disc address
    std::vector<std::string> options;
    std::string url;
    std::string feedAddress;                // a "udvd:" address the engine writes into a pipe of the program
    std::shared_ptr<const TcHeldFile> held; // a local file, read through its descriptor
    // The picture the input's watermark overlays, held from its check.
    std::shared_ptr<const TcHeldFile> watermark;
    // Where the program seeks for a trim's start, when earlier than the
    // start: from there it reads the key frame the start's picture is
    // decoded from; 0: it reads from the file's start without a seek.
    // Below 0: at the start itself.
    double seekFrom = -1;
    // The earliest time the program reads from there, below 0 when not known.
    double seekLands = -1;
    // A program stream is read from the pack at this byte on, as a file that
    // begins there, its times counted from seekFrom; below 0: read whole. A
    // DVD title is fed into the pipe from there.
    // The program numbers its streams as it meets them there: streamsFrom
    // gives the number of each of the file's streams.
    long long fromByte = -1;
    std::vector<int> streamsFrom;
    // The program moves a picture's times by the seek in the picture's own
    // units, to the nearest: where those are coarser than a millisecond (a
    // frame of an AVI or DV file), the reader's first time and that unit,
    // for the move to be a whole number of them. 0 elsewhere.
    double readerStart = 0;
    double pictureUnit = 0;

    static TcInputSource File(const std::string& path, std::shared_ptr<const TcHeldFile> held = nullptr,
                              const TcFileInfo& info = TcFileInfo());
    bool fed() const { return !feedAddress.empty(); }
    // The address the program opens for the input at url.
    std::string within(const std::string& url) const;
    // The program's number of the file's stream.
    int streamRead(int stream) const;
};

class TcProbe
{
public:
    // The local path of an engine address: "ufile:" and "file:" are removed,
    // a bare path stays; other schemes are not files the program can read.
    static bool PathOf(const std::string& address, std::string* path, std::string* error);

    // Opens the file and probes it through what it holds: *held keeps it
    // open. The name must still lead to the file the program described to
    // its user under it (its probe by name), if any; what that file holds
    // now is for this probe to read.
    static bool Probe(const std::string& path, std::shared_ptr<const TcHeldFile>* held, TcFileInfo* info,
                      std::string* error);
    static bool Probe(const std::string& path, TcFileInfo* info, std::string* error);

    // Opens a picture that the graph overlays (a watermark) as a source is
    // opened and checks through what it holds that it is one: the program
    // reads that file, whatever its name leads to by then.
    static bool HoldPicture(const std::string& path, std::shared_ptr<const TcHeldFile>* held,
                            std::string* error);

    // Files as PathOf reads them, and the disc addresses: "udvd:"/"dvd:"
    // (title or chapter, fed as a program stream, the IFO's length),
    // "ubf:"/"bf:" (the stream file) and "ubd:"/"bd:" (the playlist through
    // the bluray protocol, or its clips joined by the concat demuxer when the
    // protocol refuses the disc; the disc's length).
    static bool Open(const std::string& address, TcInputSource* source, TcFileInfo* info, std::string* error);

    // Where the program starts reading for a trim from `start`: seekFrom,
    // seekLands and, for a program stream, fromByte and streamsFrom of the
    // source. The program reads a key frame of the video stream at or before
    // `start` ahead of any later picture. Readers without an index (MPEG
    // transport and program streams) land near the time, often past that
    // key frame: the seek is tried again earlier until it lands before one.
    // seekFrom is `start` when it lands well there, or when no earlier seek
    // within reach does; 0 where the program reads from the file's start
    // without a seek (a file whose key frames carry no decoding time, where a
    // seek to its start may land anywhere). seekLands: the earliest time of a
    // picture or sound the program reads from there, which may lie well
    // before it.
    //
    // An MPEG program stream leaves the presentation time out of some
    // pictures, which the reader counts on from the pictures before; after
    // a seek it counts from a guess, up to three frames off. It is read from
    // a pack a few groups of pictures before the start, from which its
    // pictures come out timed as from the file's start, or from its start
    // where none within reach does. Without a video stream (-1), an ASF
    // file's sound (WMA) is read from a second or more before `start`, from
    // where the program reads its first packet half a second before it at
    // the least: the decoder gives nothing of the first frames it reads.
    // Any other sound is read from `start`. A DVD title is fed from a VOBU a
    // few seconds before `start`, by the title set's table of them, from
    // which the program times its pictures as from an earlier VOBU; from its
    // start where none within reach does.
    static void PlaceSeek(TcInputSource* source, int videoStream, double start);
};
