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
converts to 10 s of picture and of sound. Runs under an X server, a window
manager and a session bus of its own, on a fresh home, with the helpers of
user_flow.py.

usage: tool_made_sources.py PROGRAM SCREENSHOT_FOLDER
"""

import json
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
    return [os.path.join(folder, name) for name in SOURCES + (CUT, LATE)]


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


def trim_past_the_sound():
    """The Clip dialog: Start 40 s typed, then a Duration of 10 s; OK."""
    flow.click(flow.find(flow.conversion_list(), "late-sound", "table cell"))
    dialog, _ = flow.open_window(flow.find(flow.main_window(), "Clip", "push button",
                                           description="Clip current item into one or more segments"), "Clip")
    names = ["Start:", "End:", "Duration:"]
    typed = [("Start:", [(time_fields.RIGHT, False)], "40",
              {"Start:": "00:00:40", "End:": "00:01:00", "Duration:": "00:00:20"}),
             ("Duration:", [(time_fields.RIGHT, True)], "10",
              {"Start:": "00:00:40", "End:": "00:00:50", "Duration:": "00:00:10"})]
    for name, clicks, digits, want in typed:
        time_fields.type_into(dialog, names, name, clicks, digits)
        flow.wait_for("the Clip dialog's fields to show %s" % want,
                      lambda: time_fields.read(dialog, names) == want, 15)
    flow.screenshot("02-trimmed")
    flow.click(flow.find(dialog, "OK", "push button"))
    flow.wait_for("the Clip dialog to close", lambda: not flow.showing(dialog), 30)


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
            print("step: convert them", flush=True)
            folder = flow.destination()
            check_failed_list(flow.convert_saying_yes())
            check_outputs(folder)
            check_late_part(folder)

    return flow.run_script("tm-", body)


if __name__ == "__main__":
    sys.exit(run_all())
