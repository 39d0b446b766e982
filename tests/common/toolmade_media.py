#!/usr/bin/python3
"""Short media files made by the tools people use, not by ffmpeg alone.

    toolmade_media.py FOLDER

writes each file into FOLDER, and FOLDER/manifest.json: one entry per file
with what it is ("whole" for a complete file, "cut" for a copy that lost its
end, "zeros" for a copy made at its full size whose end stayed zeros), its
length, its streams, what made it, whether a cut copy can be told from it
("tells": its format states its length, or its elements' sizes run past a
cut) and whether its sizes are the
placeholders a writer to a pipe leaves ("placeholders"). A file whose tool is missing is left out and its
tool named under "missing".
"""

import json
import os
import shutil
import struct
import subprocess
import sys

SECONDS = 3.0
PICTURE = "video/x-raw,width=160,height=120,framerate=25/1"
SOUND = "audio/x-raw,rate=44100,channels=2"


def gst_sources(video, audio):
    """Test picture and tone, each exactly SECONDS long."""
    v = "videotestsrc num-buffers=%d ! %s" % (int(SECONDS * 25), PICTURE)
    a = "audiotestsrc num-buffers=%d samplesperbuffer=441 ! %s" % (int(SECONDS * 100), SOUND)
    return (v if video else None), (a if audio else None)


class Maker:
    def __init__(self, folder):
        self.folder = folder
        self.entries = []
        self.missing = set()

    def path(self, name):
        return os.path.join(self.folder, name)

    def have(self, *tools):
        absent = [t for t in tools if shutil.which(t) is None]
        self.missing.update(absent)
        return not absent

    def run(self, args, stdout=None, stdin=None):
        subprocess.run(args, check=True, stdout=stdout, stdin=stdin, stderr=subprocess.DEVNULL, timeout=120)

    def ffmpeg(self, *args):
        self.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y"] + list(args))

    def gst(self, pipeline, out=None):
        """A gst-launch-1.0 pipeline; with out, its sink writes to a pipe read into that file."""
        args = ["gst-launch-1.0", "-q", "-e"] + pipeline.split()
        if out is None:
            self.run(args)
            return
        with open(self.path(out), "wb") as f:
            p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            shutil.copyfileobj(p.stdout, f)
            p.wait(120)

    def whole(self, name, made, video, audio, tells=True, placeholders=False, seconds=SECONDS):
        self.entries.append({"name": name, "kind": "whole", "made": made, "seconds": seconds,
                             "video": video, "audio": audio, "tells": tells,
                             "placeholders": placeholders})

    def copies(self, name, cut=True, zeros=False, share=0.6):
        """A copy that lost its last part, and one made at full size whose last part stayed zeros."""
        source = next(e for e in self.entries if e["name"] == name)
        data = open(self.path(name), "rb").read()
        kept = int(len(data) * share)
        forms = ([("cut", data[:kept])] if cut else []) + \
                ([("zeros", data[:kept] + bytes(len(data) - kept))] if zeros else [])
        for form, content in forms:
            copy = form + "-" + name
            with open(self.path(copy), "wb") as f:
                f.write(content)
            entry = dict(source, name=copy, kind=form, of=name, share=share)
            self.entries.append(entry)

    def write_manifest(self):
        with open(self.path("manifest.json"), "w") as f:
            json.dump({"files": self.entries, "missing": sorted(self.missing)}, f, indent=1)


def gst_files(m):
    if not m.have("gst-launch-1.0"):
        return
    v, a = gst_sources(True, True)
    x264 = "x264enc speed-preset=ultrafast key-int-max=25 ! h264parse"
    mp3 = "lamemp3enc ! mpegaudioparse"
    muxed = [
        ("gst-mp4mux.mp4", "GStreamer mp4mux", x264, mp3, "mp4mux", True),
        ("gst-qtmux.mov", "GStreamer qtmux", "jpegenc", mp3, "qtmux", True),
        ("gst-matroskamux.mkv", "GStreamer matroskamux", x264, "vorbisenc", "matroskamux", True),
        ("gst-webmmux.webm", "GStreamer webmmux", "vp8enc deadline=1", "vorbisenc", "webmmux", True),
        ("gst-avimux.avi", "GStreamer avimux", "jpegenc", mp3, "avimux", True),
        ("gst-oggmux.ogv", "GStreamer oggmux", "theoraenc", "vorbisenc", "oggmux", False),
        ("gst-flvmux.flv", "GStreamer flvmux", x264, mp3, "flvmux streamable=false", True),
    ]
    for name, made, venc, aenc, mux, tells in muxed:
        m.gst("%s ! %s ! %s name=mux ! filesink location=%s %s ! %s ! mux."
              % (v, venc, mux, m.path(name), a, aenc))
        m.whole(name, made, True, True, tells)
    m.gst("%s ! wavenc ! fdsink fd=1" % a, out="gst-wavenc-pipe.wav")
    # Written to a pipe, a RIFF writer cannot go back to fill its sizes in;
    # Matroska's has sizes for "unknown".
    m.whole("gst-wavenc-pipe.wav", "GStreamer wavenc to a pipe", False, True, False, True)
    m.gst("%s ! %s ! matroskamux streamable=true name=mux ! fdsink fd=1 %s ! vorbisenc ! mux."
          % (v, x264, a), out="gst-matroskamux-pipe.mkv")
    # Its elements' sizes tell a cut, where no length is stated.
    m.whole("gst-matroskamux-pipe.mkv", "GStreamer matroskamux to a pipe", True, True)
    m.gst("%s ! wavenc ! filesink location=%s" % (a, m.path("gst-wavenc.wav")))
    m.whole("gst-wavenc.wav", "GStreamer wavenc", False, True)
    for name in ("gst-mp4mux.mp4", "gst-qtmux.mov", "gst-matroskamux.mkv", "gst-webmmux.webm",
                 "gst-avimux.avi", "gst-oggmux.ogv", "gst-flvmux.flv", "gst-wavenc-pipe.wav",
                 "gst-matroskamux-pipe.mkv"):
        m.copies(name, zeros=name.endswith((".mkv", ".webm", ".mp4", ".avi")))


def mkvtoolnix_files(m, source):
    if not m.have("mkvmerge", "mkvpropedit"):
        return
    m.run(["mkvmerge", "-q", "-o", m.path("mkvmerge.mkv"), source])
    m.whole("mkvmerge.mkv", "mkvmerge", True, True)
    # The property editor adds an attachment at the end: here a file of zeros.
    zeros = m.path("zeros.bin")
    with open(zeros, "wb") as f:
        f.write(bytes(12000))
    shutil.copy(m.path("mkvmerge.mkv"), m.path("mkvpropedit-attachment.mkv"))
    m.run(["mkvpropedit", "-q", m.path("mkvpropedit-attachment.mkv"), "--add-attachment", zeros])
    os.remove(zeros)
    m.whole("mkvpropedit-attachment.mkv", "mkvpropedit --add-attachment", True, True)
    # An editor that blanks the last element in place, without shrinking
    # the file, leaves a Void element of zeros at the end.
    data = bytearray(open(m.path("mkvpropedit-attachment.mkv"), "rb").read())
    at = data.rfind(b"\x19\x41\xa4\x69")  # Attachments
    if at > 0:
        size_len = 8 - (data[at + 4]).bit_length() + 1
        body = at + 4 + size_len
        total = len(data) - at
        # Void: ID 0xEC, an 8-byte size, zeros.
        void = b"\xec" + bytes([0x01]) + (total - 9).to_bytes(7, "big")
        data[at:] = void + bytes(total - len(void))
        del body
        with open(m.path("mkv-void-at-end.mkv"), "wb") as f:
            f.write(data)
        m.whole("mkv-void-at-end.mkv", "mkvmerge, its last element blanked to a Void", True, True)
    m.copies("mkvmerge.mkv", zeros=True)


def sound_tools(m, wav):
    if m.have("sox"):
        m.run(["sox", "-n", "-r", "44100", "-c", "2", m.path("sox.wav"), "synth", str(SECONDS), "sine", "440"])
        m.whole("sox.wav", "SoX", False, True)
        m.run(["sox", "-n", "-r", "44100", "-c", "2", m.path("sox.aiff"), "synth", str(SECONDS), "sine", "440"])
        m.whole("sox.aiff", "SoX", False, True)
        for kind in ("wav", "aiff"):
            name = "sox-pipe." + kind
            with open(m.path(name), "wb") as f:
                p = subprocess.Popen(["sox", "-n", "-r", "44100", "-c", "2", "-t", kind, "-", "synth",
                                      str(SECONDS), "sine", "440"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL)
                shutil.copyfileobj(p.stdout, f)
                p.wait(60)
            m.whole(name, "SoX to a pipe", False, True, False, True)
        for name in ("sox.wav", "sox.aiff", "sox-pipe.wav", "sox-pipe.aiff"):
            m.copies(name)
    if m.have("lame"):
        m.run(["lame", "--quiet", "-V", "4", wav, m.path("lame-vbr.mp3")])
        m.whole("lame-vbr.mp3", "LAME", False, True)
        m.run(["lame", "--quiet", "-b", "128", wav, m.path("lame-cbr.mp3")])
        m.whole("lame-cbr.mp3", "LAME", False, True)
        m.copies("lame-vbr.mp3")
        m.copies("lame-cbr.mp3")
    if m.have("flac"):
        m.run(["flac", "-s", "-f", "-o", m.path("flac.flac"), wav])
        m.whole("flac.flac", "FLAC", False, True)
        m.copies("flac.flac")
    if m.have("oggenc"):
        m.run(["oggenc", "-Q", "-o", m.path("oggenc.ogg"), wav])
        m.whole("oggenc.ogg", "oggenc", False, True, False)
        # Its pages hold a second and more each: a copy keeps one.
        m.copies("oggenc.ogg", share=0.8)
    if m.have("opusenc"):
        m.run(["opusenc", "--quiet", wav, m.path("opusenc.opus")])
        m.whole("opusenc.opus", "opusenc", False, True, False)
        m.copies("opusenc.opus")


def tagged_files(m):
    """Tagged with a cover that is then removed, as a tag editor does it; the
    tag library keeps the freed space as padding."""
    try:
        import mutagen.aiff
        import mutagen.id3
        import mutagen.mp4
        import mutagen.wave
    except ImportError:
        m.missing.add("python3-mutagen")
        return
    # Freed, it stays as padding: tag libraries keep up to about 10 KiB.
    cover = b"\xff\xd8\xff\xe0" + bytes((i * 7919) % 251 for i in range(8400))
    sources = [
        ("tagged.m4a", ["-f", "lavfi", "-i", "sine=d=%g" % SECONDS, "-c:a", "aac"], False, True),
        ("tagged.mp4", ["-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=%g" % SECONDS, "-f", "lavfi", "-i",
                        "sine=d=%g" % SECONDS, "-c:v", "mpeg4", "-c:a", "aac"], True, True),
        ("tagged-mp3.wav", ["-f", "lavfi", "-i", "sine=d=%g" % SECONDS, "-c:a", "libmp3lame", "-f", "wav"],
         False, True),
        ("tagged-ima.aifc", ["-f", "lavfi", "-i", "sine=d=%g" % SECONDS, "-c:a", "adpcm_ima_qt", "-f", "aiff"],
         False, True),
    ]
    for name, args, video, audio in sources:
        m.ffmpeg(*(args + [m.path(name)]))
        path = m.path(name)
        if name.endswith((".m4a", ".mp4")):
            f = mutagen.mp4.MP4(path)
            f["\xa9nam"] = ["Title"]
            f["covr"] = [mutagen.mp4.MP4Cover(cover, mutagen.mp4.MP4Cover.FORMAT_JPEG)]
            f.save()
            f = mutagen.mp4.MP4(path)
            del f["covr"]
            f.save()
        else:
            kind = mutagen.wave.WAVE if name.endswith(".wav") else mutagen.aiff.AIFF
            f = kind(path)
            f.add_tags()
            f.tags.add(mutagen.id3.TIT2(encoding=3, text="Title"))
            f.tags.add(mutagen.id3.APIC(encoding=3, mime="image/jpeg", type=3, desc="", data=cover))
            f.save()
            f = kind(path)
            f.tags.delall("APIC")
            f.save()
        m.whole(name, "ffmpeg, tagged by mutagen", video, audio)
        # Its tags take a third of it: a copy loses more than them.
        m.copies(name, share=0.45)
    if os.path.exists(m.path("lame-vbr.mp3")):
        # An APE tag with a cover, then ID3v1, after LAME's stream: so much
        # after the length its header states that FFmpeg takes the length from
        # the bitrate. Its zeros copy keeps them under the 8 KiB tail check.
        import mutagen.apev2
        name = "lame-vbr-ape.mp3"
        shutil.copy(m.path("lame-vbr.mp3"), m.path(name))
        ape = mutagen.apev2.APEv2()
        ape["Title"] = "Title"
        ape["Cover Art (Front)"] = mutagen.apev2.APEValue(b"cover.jpg\0" + cover[:2000], mutagen.apev2.BINARY)
        ape.save(m.path(name))
        v1 = mutagen.id3.ID3()
        v1.add(mutagen.id3.TIT2(encoding=3, text="Title"))
        v1.save(m.path(name), v1=2, v2_version=3)
        m.whole(name, "LAME, tagged by mutagen (APE, ID3v1)", False, True)
        m.copies(name, cut=False, zeros=True, share=0.6)


def ffmpeg_files(m):
    picture = ["-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=%g" % SECONDS]
    tone = ["-f", "lavfi", "-i", "sine=d=%g" % SECONDS]
    # An AVI written to a pipe: its sizes and lengths are placeholders.
    with open(m.path("ffmpeg-pipe.avi"), "wb") as f:
        m.run(["ffmpeg", "-hide_banner", "-loglevel", "error"] + picture + tone +
              ["-c:v", "mpeg4", "-c:a", "libmp3lame", "-f", "avi", "pipe:1"], stdout=f)
    m.whole("ffmpeg-pipe.avi", "ffmpeg to a pipe", True, True, False, True)
    # A chunk of padding after the AVI's index, as an editor that blanks a
    # trailing chunk in place leaves it.
    m.ffmpeg(*(picture + tone + ["-c:v", "mpeg4", "-c:a", "libmp3lame", m.path("ffmpeg-junk.avi")]))
    data = bytearray(open(m.path("ffmpeg-junk.avi"), "rb").read())
    data += b"JUNK" + struct.pack("<I", 10000) + bytes(10000)
    data[4:8] = struct.pack("<I", len(data) - 8)
    with open(m.path("ffmpeg-junk.avi"), "wb") as f:
        f.write(data)
    m.whole("ffmpeg-junk.avi", "ffmpeg, a JUNK chunk at the end", True, True)
    m.ffmpeg(*(picture + tone + ["-c:v", "mpeg4", "-c:a", "aac", "-movflags", "frag_keyframe+empty_moov",
                                 m.path("ffmpeg-fragmented.mp4")]))
    m.whole("ffmpeg-fragmented.mp4", "ffmpeg, fragmented", True, True, False)
    m.ffmpeg(*(picture + tone + ["-c:v", "mpeg4", "-c:a", "aac", "-movflags", "+faststart",
                                 m.path("ffmpeg-faststart.mp4")]))
    m.whole("ffmpeg-faststart.mp4", "ffmpeg, index first", True, True)
    m.ffmpeg(*(picture + tone + ["-c:v", "mpeg4", "-c:a", "mp2", m.path("ffmpeg.nut")]))
    m.whole("ffmpeg.nut", "ffmpeg", True, True)
    # Its index is optional: whole without it, the last packet ends the file.
    m.ffmpeg(*(picture + tone + ["-c:v", "mpeg4", "-c:a", "mp2", "-write_index", "0",
                                 m.path("ffmpeg-noindex.nut")]))
    m.whole("ffmpeg-noindex.nut", "ffmpeg -write_index 0", True, True)
    # Its Info header counts its frames and bytes, as LAME's own does.
    m.ffmpeg(*(tone + ["-c:a", "libmp3lame", m.path("ffmpeg.mp3")]))
    m.whole("ffmpeg.mp3", "ffmpeg (libmp3lame)", False, True)
    # Its metadata states its duration and its file size.
    m.ffmpeg(*(picture + tone + ["-c:v", "flv", "-c:a", "libmp3lame", m.path("ffmpeg.flv")]))
    m.whole("ffmpeg.flv", "ffmpeg", True, True)
    for name in ("ffmpeg-pipe.avi", "ffmpeg-faststart.mp4", "ffmpeg.nut", "ffmpeg-noindex.nut", "ffmpeg.mp3",
                 "ffmpeg.flv"):
        m.copies(name, zeros=name.endswith(".mp4"))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    m = Maker(folder)
    # The sound the sound tools encode, and a picture with sound that
    # mkvmerge takes in.
    wav = m.path("tone.wav")
    m.ffmpeg("-f", "lavfi", "-i", "sine=d=%g" % SECONDS, "-ac", "2", "-c:a", "pcm_s16le", wav)
    source = m.path("source.mkv")
    m.ffmpeg("-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=%g" % SECONDS, "-f", "lavfi", "-i",
             "sine=d=%g" % SECONDS, "-c:v", "mpeg4", "-c:a", "libvorbis", source)
    gst_files(m)
    mkvtoolnix_files(m, source)
    sound_tools(m, wav)
    tagged_files(m)
    ffmpeg_files(m)
    os.remove(wav)
    os.remove(source)
    m.write_manifest()


if __name__ == "__main__":
    main()
