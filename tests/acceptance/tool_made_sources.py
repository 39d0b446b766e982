#!/usr/bin/python3
"""Sources as the tools people use write them, added through the real file
dialog of the installed converter and converted: an M4A a tag library left
with its freed cover space as padding at its end, WAVs GStreamer and SoX
and an AVI ffmpeg wrote to a pipe, whose sizes are placeholders, and a
Matroska file GStreamer wrote to a pipe, which states no length at all. The
list shows each as long as its sound, and each converts so. Runs under an X server, a window manager and a session bus of its own,
on a fresh home, with the helpers of user_flow.py.

usage: tool_made_sources.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import shutil
import sys

import user_flow as flow

MAKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common", "toolmade_media.py")
SOURCES = ("tagged.m4a", "gst-wavenc-pipe.wav", "sox-pipe.wav", "ffmpeg-pipe.avi",
           "gst-matroskamux-pipe.mkv")
SHOWN = "00:00:03"


def make_sources(folder, scratch):
    flow.run(["/usr/bin/python3", MAKER, scratch])
    os.makedirs(folder)
    for name in SOURCES:
        shutil.copy(os.path.join(scratch, name), folder)
    return [os.path.join(folder, name) for name in SOURCES]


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


def run_all():
    def body(program, home, env, root):
        sources = make_sources(os.path.join(home, "Music"), os.path.join(root, "made"))
        with flow.program_session(home, env):
            print("step: add the tool-made sources", flush=True)
            for path in sources:
                flow.add_typed_path(path, os.path.splitext(os.path.basename(path))[0])
            flow.screenshot("01-listed")
            check_listed_lengths()
            print("step: convert them", flush=True)
            check_outputs(flow.step_convert())

    return flow.run_script("tm-", body)


if __name__ == "__main__":
    sys.exit(run_all())
