#!/usr/bin/python3
"""A CUE sheet whose second track starts after its sound file has ended, added
through the real file dialog of the installed converter: Convert refuses that
track before anything runs, and the refusal names the track and the times in
the user's words; nothing is written. Runs under an X server, a window manager
and a session bus of its own, on a fresh home, with the helpers of
user_flow.py.

usage: late_track.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import sys

import user_flow as flow


def make_sheet(folder):
    """Two seconds of sound; the sheet's second track starts at 5 s."""
    os.makedirs(folder)
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=duration=2",
              os.path.join(folder, "tune.wav")])
    path = os.path.join(folder, "late.cue")
    with open(path, "w") as f:
        f.write('FILE "tune.wav" WAVE\n'
                '  TRACK 01 AUDIO\n    TITLE "Opening"\n    INDEX 01 00:00:00\n'
                '  TRACK 02 AUDIO\n    TITLE "Hidden"\n    INDEX 01 00:05:00\n')
    return path


def add_sheet(path):
    flow.add_typed_path(path, "late.cue")
    flow.screenshot("01-listed")


def refused_on_convert(destination):
    before = set(os.listdir(destination)) if os.path.isdir(destination) else set()
    flow.click(flow.find(flow.main_window(), "Convert", "push button", description="Convert checked item(s)"))
    dialog = flow.wait_for("the list of files that cannot be converted",
                           lambda: next((w for w in flow.windows()
                                         if flow.find_all(w, "Could not perform conversion for the following "
                                                          "file(s):", "label")), None), 60)
    reason = flow.wait_for("the late track's reason",
                           lambda: next((c for c in flow.find_all(dialog, role="table cell")
                                         if "after the end of its file" in (c.name or "")), None), 30)
    flow.screenshot("02-refused")
    want = "starts at 5.00 s, after the end of its file at 2.00 s, so it can't be converted."
    if want not in reason.name or "Hidden" not in reason.name:
        raise flow.StepFailed("the reason reads %r" % reason.name)
    # Drawn whole: the text wraps in its row rather than end in an ellipsis
    # on one line (a row of one line is as high as the header; the row fits
    # its lines tightly, so two lines are less than two headers).
    header = flow.find(dialog, "Reason", "table column header")
    if flow.extents(reason)[3] < 1.5 * flow.extents(header)[3]:
        raise flow.StepFailed("the reason's row is %d px high, one line of its text" % flow.extents(reason)[3])
    flow.click(flow.find(dialog, "OK", "push button"))
    flow.wait_for("the list to close", lambda: not flow.showing(dialog), 30)
    after = set(os.listdir(destination)) if os.path.isdir(destination) else set()
    if after != before:
        raise flow.StepFailed("files written for a refused run: %s" % sorted(after - before))
    if any(flow.find_all(w, "Pause", "push button") for w in flow.windows()):
        raise flow.StepFailed("the conversion dialog opened after the refusal")


def run_all():
    def body(program, home, env, root):
        sheet = make_sheet(os.path.join(home, "Music"))
        with flow.program_session(home, env):
            print("step: a late CUE track is refused before the run", flush=True)
            add_sheet(sheet)
            refused_on_convert(flow.destination())

    return flow.run_script("lt-", body)


if __name__ == "__main__":
    sys.exit(run_all())
