#!/usr/bin/python3
"""Sources as the tools people use write them, added through the real file
dialog of the installed converter and converted: an M4A a tag library left
with its freed cover space as padding at its end, WAVs GStreamer and SoX
and an AVI ffmpeg wrote to a pipe, whose sizes are placeholders, and a
Matroska file GStreamer wrote to a pipe, which states no length at all. The
list shows each as long as its sound, and each converts so. Beside them, a
SoX WAV that lost its last 60 ms fails, the failed list saying where it
stops against the length its header states; and a GStreamer MP4 whose sound
ends at 30 s of its 60 s picture, trimmed in the Clip dialog to 40-50 s,
converts to 10 s of picture and of sound; a program stream of four minutes
as a DVD recorder writes one, trimmed there to 5 s from 3:20, converts to
5 s that start on the picture a player shows at 3:20. Runs under an X
server, a window manager and a session bus of its own, on a fresh home,
with the helpers of user_flow.py.

usage: tool_made_sources.py PROGRAM SCREENSHOT_FOLDER
"""

import json
import math
import os
import shutil
import sys

import time_fields
import user_flow as flow

MAKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common", "toolmade_media.py")
SOURCES = ("tagged.m4a", "gst-wavenc-pipe.wav", "sox-pipe.wav", "ffmpeg-pipe.avi",
           "gst-matroskamux-pipe.mkv")
SHOWN = "00:00:03"
# SoX's 3 s WAV without its last 2 % (60 ms): its header still says 3 s.
CUT, CUT_REASON = "sox-short.wav", "The source is incomplete: it ended after 2.9 of 3.0 s."
# 60 s of picture, its sound only the first 30 s.
LATE = "late-sound.mp4"
# A DVD recorder's program stream: MPEG-2 pictures in groups of twelve with
# B-frames, MPEG sound, four minutes at 25 frames a second; each picture
# shows its number in bars of light or dark, one per bit from the left.
PROGRAM, PROGRAM_BITS, PROGRAM_SIZE = "recorder.mpg", 14, (224, 48)
PROGRAM_START, PROGRAM_PART, RATE = 200, 5, 25
CLIP_FIELDS = ["Start:", "End:", "Duration:"]


def make_sources(folder, scratch):
    flow.run(["/usr/bin/python3", MAKER, scratch])
    os.makedirs(folder)
    for name in SOURCES:
        shutil.copy(os.path.join(scratch, name), folder)
    with open(os.path.join(scratch, "sox.wav"), "rb") as f:
        whole = f.read()
    with open(os.path.join(folder, CUT), "wb") as f:
        f.write(whole[:len(whole) * 98 // 100])
    flow.run(["gst-launch-1.0", "-q", "-e", "videotestsrc", "num-buffers=1500", "!",
              "video/x-raw,width=160,height=120,framerate=25/1", "!", "x264enc", "speed-preset=ultrafast", "!",
              "h264parse", "!", "mp4mux", "name=mux", "!", "filesink", "location=" + os.path.join(folder, LATE),
              "audiotestsrc", "num-buffers=3000", "samplesperbuffer=441", "!", "audio/x-raw,rate=44100,channels=2",
              "!", "lamemp3enc", "!", "mpegaudioparse", "!", "mux."])
    # A pixel a bar, drawn large.
    bars = "color=s=%dx2:r=%d:d=240,geq=lum='if(mod(floor(N/pow(2,X)),2),235,16)':cb=128:cr=128," \
           "scale=%d:%d:flags=neighbor" % ((PROGRAM_BITS, RATE) + PROGRAM_SIZE)
    flow.run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i", bars,
              "-f", "lavfi", "-i", "sine=d=240", "-c:v", "mpeg2video", "-g", "12", "-bf", "2", "-q:v", "2",
              "-c:a", "mp2", "-f", "vob", os.path.join(folder, PROGRAM)])
    return [os.path.join(folder, name) for name in SOURCES + (CUT, LATE, PROGRAM)]


def check_outputs(folder):
    outputs = sorted(f for f in os.listdir(folder) if not f.startswith(".")) if os.path.isdir(folder) else []
    for source in SOURCES:
        stem = os.path.splitext(source)[0]
        matching = [o for o in outputs if o.startswith(stem)]
        if not matching:
            raise flow.StepFailed("no output named after %s in %s" % (source, outputs))
        got = float(flow.probe(os.path.join(folder, matching[0]))["format"]["duration"])
        if abs(got - 3.0) > 0.3:
            raise flow.StepFailed("%s lasts %.2f s, its source 3.00 s" % (matching[0], got))
        print("output %s: %.2f s" % (matching[0], got), flush=True)


def check_listed_lengths():
    """Each source's row shows its length: the cell on the row of its name
    that reads as a time."""
    cells = flow.find_all(flow.conversion_list(), role="table cell")
    for source in SOURCES:
        stem = os.path.splitext(source)[0]
        named = [c for c in cells if c.name == stem]
        if not named:
            raise flow.StepFailed("no row named %s in the list" % stem)
        row = flow.extents(named[0])[1]
        times = [c.name for c in cells if flow.extents(c)[1] == row and c.name.count(":") == 2]
        if times != [SHOWN]:
            raise flow.StepFailed("the list shows %s for %s, its sound lasts %s" % (times, source, SHOWN))
        print("listed %s: %s" % (source, times[0]), flush=True)


def clip(row, typed, shot):
    """The Clip dialog of the row: each (field, clicks, digits, the fields
    that must read so after it) typed in turn; OK."""
    flow.click(flow.find(flow.conversion_list(), row, "table cell"))
    dialog, _ = flow.open_window(flow.find(flow.main_window(), "Clip", "push button",
                                           description="Clip current item into one or more segments"), "Clip")
    for name, clicks, digits, want in typed:
        time_fields.type_into(dialog, CLIP_FIELDS, name, clicks, digits)
        flow.wait_for("the Clip dialog's fields to show %s" % want,
                      lambda: {k: v for k, v in time_fields.read(dialog, CLIP_FIELDS).items() if k in want} == want,
                      15)
    flow.screenshot(shot)
    flow.click(flow.find(dialog, "OK", "push button"))
    flow.wait_for("the Clip dialog to close", lambda: not flow.showing(dialog), 30)


def trim_past_the_sound():
    """Start 40 s typed, then a Duration of 10 s."""
    clip("late-sound", [("Start:", [(time_fields.RIGHT, False)], "40",
                         {"Start:": "00:00:40", "End:": "00:01:00", "Duration:": "00:00:20"}),
                        ("Duration:", [(time_fields.RIGHT, True)], "10",
                         {"Start:": "00:00:40", "End:": "00:00:50", "Duration:": "00:00:10"})], "02-trimmed")


def trim_late_in_the_program():
    """Start's minutes, then its seconds, typed to 3:20, then a Duration of 5 s."""
    clip(os.path.splitext(PROGRAM)[0],
         [("Start:", [(time_fields.MINUTES, False)], "03", {"Start:": "00:03:00"}),
          ("Start:", [(time_fields.SECONDS, True)], "20", {"Start:": "00:03:20"}),
          ("Duration:", [(time_fields.RIGHT, True)], "05",
           {"Start:": "00:03:20", "End:": "00:03:25", "Duration:": "00:00:05"})], "02-program-trimmed")


def check_failed_list(end):
    """The run ends in the failed list, which names the cut WAV alone and
    says where it stops."""
    if flow.find_all(end, "Conversion is completed.", "label"):
        raise flow.StepFailed("the run completed: %s, which lost its last 60 ms, converted as done" % CUT)
    flow.screenshot("03-failed-list")
    cells = [c.name for c in flow.find_all(flow.find(end, role="table"), role="table cell")]
    print("  the failed list: %s" % cells, flush=True)
    if cells != [os.path.splitext(CUT)[0], CUT_REASON]:
        raise flow.StepFailed("the failed list reads %s, want %s with %r" % (cells, CUT, CUT_REASON))
    flow.click(flow.find(end, "OK", "push button"))
    flow.wait_for("the main window back", lambda: not flow.showing(end) and flow.showing(flow.main_window()), 30)


def check_late_part(folder):
    """The Clip dialog's segment after the sound's end: 10 s of picture, and
    10 s of sound (silence) beside it."""
    made = [f for f in os.listdir(folder) if f.startswith(os.path.splitext(LATE)[0]) and "Segment" in f]
    if len(made) != 1:
        raise flow.StepFailed("outputs of %s: %s" % (LATE, made))
    probed = flow.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_type,duration", "-of", "json",
                       os.path.join(folder, made[0])]).stdout
    streams = {s["codec_type"]: float(s.get("duration", 0)) for s in json.loads(probed)["streams"]}
    print("output %s: %s" % (made[0], streams), flush=True)
    for kind in ("video", "audio"):
        if abs(streams.get(kind, 0) - 10.0) > 0.2:
            raise flow.StepFailed("%s's %s lasts %.2f s, the part 10 s" % (made[0], kind, streams.get(kind, 0)))
    if any(f.startswith(os.path.splitext(CUT)[0]) for f in os.listdir(folder)):
        raise flow.StepFailed("an output of the cut %s stayed" % CUT)


def picture_number(path, seconds):
    """The number the picture at the time shows, read from its bars: across
    the middle rows, which a profile that keeps the picture's shape in a
    taller frame leaves inside the picture."""
    width, height = PROGRAM_SIZE[0], 9
    gray = flow.run(["ffmpeg", "-v", "error", "-ss", "%.3f" % seconds, "-i", path, "-frames:v", "1", "-vf",
                     "crop=iw:ih/16,scale=%d:%d" % (width, height), "-pix_fmt", "gray", "-f", "rawvideo",
                     "-"]).stdout
    if len(gray) < width * height:
        raise flow.StepFailed("no picture at %.2f s in %s" % (seconds, path))
    number = 0
    for bit in range(PROGRAM_BITS):
        # The middle half of the bar, away from its edges.
        left, right = (4 * bit + 1) * width // (4 * PROGRAM_BITS), (4 * bit + 3) * width // (4 * PROGRAM_BITS)
        values = [gray[y * width + x] for y in range(height // 4, height * 3 // 4 + 1) for x in range(left, right)]
        mean = sum(values) / len(values)
        if 80 < mean < 170:
            raise flow.StepFailed("bar %d of the picture at %.2f s in %s reads as neither: %d"
                                  % (bit, seconds, path, mean))
        number |= (1 << bit) if mean >= 170 else 0
    return number


def shown_at(source, seconds):
    """The number of the picture a player shows at the time: the last one
    that starts at or before it, on a clock that starts with the file's
    first packet (here its sound, ahead of its first picture)."""
    probed = json.loads(flow.run(["ffprobe", "-v", "error", "-show_entries",
                                  "format=start_time:stream=codec_type,start_time", "-of", "json",
                                  source]).stdout)
    first = float(probed["format"]["start_time"])
    picture = [float(s["start_time"]) for s in probed["streams"] if s["codec_type"] == "video"][0]
    return int(math.floor((seconds + first - picture) * RATE + 1e-6))


def check_program_part(folder, source):
    """The Clip dialog's 5 s from 3:20: as long, its first picture the one
    a player shows at 3:20 of the source, its last 5 s on."""
    made = [f for f in os.listdir(folder) if f.startswith(os.path.splitext(PROGRAM)[0]) and "Segment" in f]
    if len(made) != 1:
        raise flow.StepFailed("outputs of %s: %s" % (PROGRAM, made))
    output = os.path.join(folder, made[0])
    got = float(flow.probe(output)["format"]["duration"])
    first, last = picture_number(output, 0), picture_number(output, PROGRAM_PART - 1.0 / RATE)
    print("output %s: %.2f s, pictures %d to %d" % (made[0], got, first, last), flush=True)
    if abs(got - PROGRAM_PART) > 0.2:
        raise flow.StepFailed("%s lasts %.2f s, the part %d s" % (made[0], got, PROGRAM_PART))
    want = shown_at(source, PROGRAM_START)
    if (first, last) != (want, want + PROGRAM_PART * RATE - 1):
        raise flow.StepFailed("%s shows pictures %d to %d, a player shows %d to %d there"
                              % (made[0], first, last, want, want + PROGRAM_PART * RATE - 1))


def run_all():
    def body(program, home, env, root):
        sources = make_sources(os.path.join(home, "Music"), os.path.join(root, "made"))
        with flow.program_session(home, env):
            print("step: add the tool-made sources", flush=True)
            for path in sources:
                flow.add_typed_path(path, os.path.splitext(os.path.basename(path))[0])
            flow.screenshot("01-listed")
            check_listed_lengths()
            print("step: trim the part after the sound's end", flush=True)
            trim_past_the_sound()
            print("step: trim the program stream a few minutes in", flush=True)
            trim_late_in_the_program()
            print("step: convert them", flush=True)
            folder = flow.destination()
            check_failed_list(flow.convert_saying_yes())
            check_outputs(folder)
            check_late_part(folder)
            check_program_part(folder, sources[-1])

    return flow.run_script("tm-", body)


if __name__ == "__main__":
    sys.exit(run_all())
