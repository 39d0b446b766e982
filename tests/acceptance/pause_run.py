#!/usr/bin/python3
"""Pauses a run of many short clips at many moments, the way a user does:
clicks on Pause with the pointer (xdotool), while an output converts, while
the next is set up, between two. Each click must hold the run: Continue
shows, the clock stands and no output is finished while it shows; Continue
goes on. The folder added also holds files that are no media and clips cut
short, so the add's result and the run's failed list are read too: each
failure names its source as the list shows it, with its folder where names
repeat, and the failed list is exported through the real file dialog.
Runs under an X server, a window manager and a session bus of its own, on
a fresh home, with the helpers of user_flow.py.

usage: pause_run.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import shutil
import sys
import time

import user_flow as flow

CLIPS = 44
# Seconds between Continue (or the start) and the next click on Pause.
CLICK_DELAYS = [0.6, 0.05, 1.3, 0.3, 0.9, 0.15, 1.6, 0.45, 0.0, 1.1]
# Clicks the run must have taken for the test to count.
ENOUGH_CLICKS = 6
# How long a held run is watched for anything moving.
HOLD_WATCH = 2.5

def make_media(folder):
    """A folder of half-second clips, two files that are no media, and three
    sources named "clip" in four sub-folders, three of them cut short."""
    os.makedirs(folder)
    short = os.path.join(folder, "part 01.mp4")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=duration=0.5:size=96x64:rate=10",
              "-f", "lavfi", "-i", "sine=duration=0.5", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
              "yuv420p", "-c:a", "aac", short])
    for n in range(2, CLIPS + 1):
        shutil.copy(short, os.path.join(folder, "part %02d.mp4" % n))
    with open(os.path.join(folder, "notes.mp4"), "w") as f:
        f.write("Shopping list: bread, milk, tea.\n")
    with open(os.path.join(folder, "noise.mp4"), "wb") as f:
        f.write(os.urandom(20000))
    # The index first, so that the add reads the whole length; the data cut.
    whole = os.path.join(folder, "whole.mp4.tmp")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=duration=6:size=96x64:rate=10",
              "-f", "lavfi", "-i", "sine=duration=6", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
              "yuv420p", "-c:a", "aac", "-movflags", "+faststart", "-f", "mp4", whole])
    with open(whole, "rb") as f:
        data = f.read()
    for sub in ("One", "Two", "Three"):
        os.makedirs(os.path.join(folder, sub))
    shutil.copy(short, os.path.join(folder, "One", "clip.mp4"))
    for sub in ("Two", "Three"):
        with open(os.path.join(folder, sub, "clip.mp4"), "wb") as f:
            f.write(data[:len(data) // 2])
    os.remove(whole)
    # GStreamer's AVI writer stores a sound that comes in one piece ahead of
    # the picture: cut, the copy holds all of the sound and a part of the
    # picture, which must fail too.
    ahead = os.path.join(folder, "ahead.avi.tmp")
    flow.run(["gst-launch-1.0", "-q", "-e", "videotestsrc", "num-buffers=150", "!",
              "video/x-raw,width=96,height=64,framerate=25/1", "!", "jpegenc", "!", "avimux", "name=m", "!",
              "filesink", "location=" + ahead, "audiotestsrc", "num-buffers=1", "samplesperbuffer=48000", "!",
              "audio/x-raw,rate=8000,channels=1", "!", "m."])
    with open(ahead, "rb") as f:
        data = f.read()
    os.makedirs(os.path.join(folder, "Four"))
    with open(os.path.join(folder, "Four", "clip.avi"), "wb") as f:
        f.write(data[:len(data) // 2])
    os.remove(ahead)


def add_folder(media):
    """File > Add Folder, the folder typed into the folder dialog; the add's
    result names the two files that are no media in plain words."""
    main = flow.main_window()
    flow.click(flow.find(main, "File", "menu item"))
    flow.click(flow.find(main, "Add Folder", "menu item"))
    dialog = flow.window("Select Video Folder")
    flow.type_into(flow.find(dialog, role="text"), media, 10)
    flow.xdotool("key", "Return")
    result = flow.wait_for("the add's result", lambda: next(
        (w for w in flow.windows() if w.name == "Add File" and flow.find_all(w, role="table")), None), 180)
    flow.screenshot("01-add-result")
    rows = flow.table_rows(result)
    print("  the add's result: %s" % rows)
    by_name = {r[0]: r[-1] for r in rows if r}
    for name in ("notes.mp4", "noise.mp4"):
        entry = next((v for k, v in by_name.items() if k.endswith(name)), None)
        if entry is None:
            flow.failures.append("the add's result does not name %s: %s" % (name, rows))
        elif not entry.endswith("The file is damaged or is not a media file.") or "Invalid data found" in entry:
            flow.failures.append("%s is refused with %r, not in plain words" % (name, entry))
    flow.click(flow.find(result, "OK", "push button"))
    flow.wait_for("the add's result to close", lambda: not flow.showing(result), 30)
    flow.wait_for("the clips in the list", lambda: len(flow.find_all(
        flow.conversion_list(), "part %02d" % CLIPS, "table cell")) == 1, 120)


def run_window():
    hits = [w for w in flow.windows() if flow.find_all(w, "Pause", "push button", only_showing=False)]
    return hits[0] if hits else None


def finished_outputs(folder):
    """Outputs the run finished: unfinished ones carry a hidden name."""
    if not os.path.isdir(folder):
        return 0
    return len([f for f in os.listdir(folder) if f.endswith(".mp4") and not f.startswith(".")])


def run_ended(run):
    """The run disables its buttons as it ends, before its last dialogs; a
    look at its own buttons is quick where the main window's list is not."""
    buttons = flow.find_all(run, "Pause", "push button", only_showing=False) + \
        flow.find_all(run, "Continue", "push button", only_showing=False)
    return bool(buttons) and not any(flow.enabled(b) for b in buttons)


def shown_button(window, name):
    hits = [b for b in flow.find_all(window, name, "push button") if flow.visible(b)]
    return hits[0] if hits else None


def elapsed_text(window):
    hits = flow.find_all(window, "Elapsed time:", "label", prefix=True)
    return hits[0].name if hits else None


def length_text(window):
    hits = flow.find_all(window, "Converted length of the current file:", "label", prefix=True)
    return hits[0].name if hits else None




def pause_many_times(folder):
    """Clicks on Pause at varied moments; each must hold the run until Continue."""
    flow.click(flow.find(flow.main_window(), "Convert", "push button", description="Convert checked item(s)"))
    run = flow.wait_for("the conversion dialog", run_window, 60)
    clicks = 0
    for number, delay in enumerate(CLICK_DELAYS, 1):
        pause = flow.wait_for("Pause to show", lambda: shown_button(run, "Pause") or run_ended(run), 30)
        if run_ended(run):
            print("  the run ended before click %d" % number, flush=True)
            break
        time.sleep(delay)
        if run_ended(run):
            print("  the run ended before click %d" % number, flush=True)
            break
        flow.click(pause)
        made_at_click = finished_outputs(folder)
        try:
            flow.wait_for("Continue after the click", lambda: shown_button(run, "Continue") or run_ended(run), 5)
        except flow.StepFailed:
            flow.screenshot("click-%d-dropped" % number)
            raise flow.StepFailed("click %d on Pause (%.2f s after the last Continue) did nothing: no Continue, "
                                  "%d outputs finished since" % (number, delay,
                                                                 finished_outputs(folder) - made_at_click))
        if run_ended(run):
            print("  the run ended as click %d came" % number, flush=True)
            break
        clicks += 1
        # The output that was finishing as the click came may still land.
        made = finished_outputs(folder)
        clock = elapsed_text(run)
        flow.screenshot("paused-%d" % number)
        watched_until = time.monotonic() + HOLD_WATCH * flow.PATIENCE
        counts = set()
        while time.monotonic() < watched_until:
            counts.add(finished_outputs(folder))
            time.sleep(0.1)
        if max(counts) > made + 1 or len(set(c for c in counts if c > made)) > 1:
            raise flow.StepFailed("paused (click %d), the run went on: %d outputs finished at the click, then %s"
                                  % (number, made, sorted(counts)))
        held = finished_outputs(folder)
        if elapsed_text(run) != clock:
            raise flow.StepFailed("paused (click %d), the clock ran on: %r, then %r" % (number, clock,
                                                                                     elapsed_text(run)))
        if shown_button(run, "Continue") is None:
            raise flow.StepFailed("Continue went away while paused (click %d)" % number)
        # Every clip is a second long once rounded up, the one that waits too.
        length = length_text(run)
        if length is None or length.endswith(" 00:00:00"):
            raise flow.StepFailed("paused (click %d), the current file shows no length: %r" % (number, length))
        # Half-second clips report no progress of their own; the outputs done are.
        stop = shown_button(run, "Stop")
        if held and (stop is None or not stop.getState().contains(flow.pyatspi.STATE_ENABLED)):
            raise flow.StepFailed("paused with %d outputs finished (click %d), Stop cannot be pressed"
                                  % (held, number))
        print("  click %d after %.2f s: held with %d outputs finished (%s; %s)" % (number, delay, held, clock,
                                                                                 length), flush=True)
        flow.click(shown_button(run, "Continue"))
        flow.wait_for("Pause back after Continue", lambda: shown_button(run, "Pause") or run_ended(run), 15)
    if clicks < ENOUGH_CLICKS:
        raise flow.StepFailed("the run ended after %d clicks on Pause; %d wanted" % (clicks, ENOUGH_CLICKS))


def failed_list(home):
    """The run's failed list names the two cut sources by their folders, and
    its export holds the same rows."""
    dialog = flow.wait_for("the failed list", lambda: next(
        (w for w in flow.windows() if flow.find_all(w, "Failed to convert the following file(s):", "label")), None),
        300)
    flow.screenshot("02-failed-list")
    rows = flow.table_rows(dialog)
    print("  the failed list: %s" % rows)
    names = sorted(r[0] for r in rows)
    if names != ["Four/clip", "Three/clip", "Two/clip"]:
        raise flow.StepFailed("the failed list names %s, not the sources Four/clip, Three/clip and Two/clip" % names)
    lost = next(r for r in rows if r[0] == "Four/clip")
    if "incomplete" not in lost[-1]:
        raise flow.StepFailed("the cut AVI fails for another reason than its lost picture: %s" % lost)
    if any(len(r) < 2 or not r[1] for r in rows):
        raise flow.StepFailed("a failed row has no reason: %s" % rows)
    exported = os.path.join(home, "failed.txt")
    flow.click(flow.find(dialog, "Export", "push button"))
    save = flow.window("Save")
    field = flow.find(save, "File name:", "text")
    flow.click(field)
    flow.xdotool("key", "ctrl+a")
    flow.xdotool("type", "--delay", 10, exported)
    flow.wait_for("the export's name typed", lambda: flow.text_of(field) == exported, 15)
    flow.xdotool("key", "Return")
    flow.wait_for("the export written", lambda: os.path.exists(exported), 30)
    with open(exported, encoding="utf-8") as f:
        lines = f.read().splitlines()
    print("  the export: %s" % lines)
    if sorted(line.split("\t")[0] for line in lines) != names:
        raise flow.StepFailed("the export names %s, the list %s" % (lines, names))
    flow.click(flow.find(dialog, "OK", "push button"))
    flow.wait_for("the failed list to close", lambda: not flow.showing(dialog), 30)


def run_all():
    def body(program, home, env, root):
        media = os.path.join(home, "Batch")
        make_media(media)
        with flow.program_session(home, env):
            print("step: a folder of clips and files that are no media is added", flush=True)
            add_folder(media)
            folder = flow.destination()
            # Each goes on after a failure of the one before: the run still ends
            # with its failed list.
            for name, step, arg in (("Pause holds the run at every moment it is clicked", pause_many_times, folder),
                                    ("the failed list names the sources", failed_list, home)):
                print("step: %s" % name, flush=True)
                try:
                    step(arg)
                except flow.StepFailed as e:
                    print("  FAILED: %s" % e, flush=True)
                    flow.failures.append(str(e))

    return flow.run_script("pr-", body)


if __name__ == "__main__":
    sys.exit(run_all())
