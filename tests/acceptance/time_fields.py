#!/usr/bin/python3
"""Types times into the trim time fields of the installed converter the way a
user does: a click (or a double-click) on the hours, minutes or seconds of a
field, digits, Tab; then reads every field of the row back from the
accessibility tree. First the Clip dialog of the shipped product, then the
trim page of the basic editor, which a product without the segment editor
shows (the same tree with that product parameter). Runs under an X server,
a window manager and a session bus of its own, on a fresh home, with the
helpers of user_flow.py.

usage: time_fields.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

import user_flow as flow

# A clip past a minute, so that minutes can be typed: 00:01:10.
CLIP_SECONDS = 70

HOURS, MINUTES, SECONDS = 0, 3, 6

# (what, field, section, double-click, digits, the row's fields after Tab)
CLIP_CASES = [
    ("End's seconds", "End:", SECONDS, False, "05",
     {"Start:": "00:00:00", "End:": "00:01:05", "Duration:": "00:01:05"}),
    ("End's minutes", "End:", MINUTES, False, "00",
     {"Start:": "00:00:00", "End:": "00:00:05", "Duration:": "00:00:05"}),
    ("Start's seconds", "Start:", SECONDS, False, "02",
     {"Start:": "00:00:02", "End:": "00:00:05", "Duration:": "00:00:03"}),
    ("Duration's seconds", "Duration:", SECONDS, False, "30",
     {"Start:": "00:00:02", "End:": "00:00:32", "Duration:": "00:00:30"}),
    ("End's seconds, double-clicked", "End:", SECONDS, True, "40",
     {"Start:": "00:00:02", "End:": "00:00:40", "Duration:": "00:00:38"}),
    ("Start's hours", "Start:", HOURS, False, "00",
     {"Start:": "00:00:02", "End:": "00:00:40", "Duration:": "00:00:38"}),
]

TRIM_CASES = [
    ("End Time's seconds", "End Time:", SECONDS, False, "05",
     {"Start Time:": "00:00:00", "End Time:": "00:01:05", "Select Length:": "00:01:05"}),
    ("Start Time's seconds", "Start Time:", SECONDS, False, "02",
     {"Start Time:": "00:00:02", "End Time:": "00:01:05", "Select Length:": "00:01:03"}),
    ("Select Length's minutes", "Select Length:", MINUTES, False, "00",
     {"Start Time:": "00:00:02", "End Time:": "00:00:05", "Select Length:": "00:00:03"}),
    ("End Time's seconds, double-clicked", "End Time:", SECONDS, True, "30",
     {"Start Time:": "00:00:02", "End Time:": "00:00:30", "Select Length:": "00:00:28"}),
]

failures = []


def make_clip(folder):
    os.makedirs(folder)
    path = os.path.join(folder, "long.mp4")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
              "testsrc=duration=%d:size=320x240:rate=10" % CLIP_SECONDS, "-f", "lavfi", "-i",
              "sine=frequency=440:duration=%d" % CLIP_SECONDS, "-c:v", "libx264", "-preset", "ultrafast",
              "-pix_fmt", "yuv420p", "-c:a", "aac", path])
    return path


def product_without_segment_editor(tree, folder):
    """A copy of the installed tree whose product edits with the basic editor."""
    copy = os.path.join(folder, "VideoConverter")
    shutil.copytree(tree, copy, symlinks=True)
    extend = os.path.join(copy, "Resources", "cfg", "product_extend.xml")
    with open(extend) as f:
        text = f.read()
    switched = text.replace('name="corvaneProduct" value="1"', 'name="corvaneProduct" value="0"')
    if switched == text:
        raise flow.StepFailed("the product file names no segment editor switch")
    with open(extend, "w") as f:
        f.write(switched)
    return copy


def add_clip(path):
    """Add File, the path typed into the file dialog's name field, Return."""
    main = flow.main_window()
    flow.click(flow.find(main, "Add File", "push button", description="Add file(s)"))
    dialog = flow.window("Select Video File")
    flow.click(flow.find(dialog, "File name:", "text"))
    flow.xdotool("type", "--delay", 20, path)
    flow.xdotool("key", "Return")
    flow.wait_for("the clip in the conversion list",
                  lambda: flow.find_all(flow.conversion_list(), "long", "table cell"), 120)
    flow.click(flow.find(flow.conversion_list(), "long", "table cell"))


def fields(dialog, names):
    found = {}
    for f in flow.find_all(dialog, role="spin button"):
        if f.name in names and flow.visible(f):
            found[f.name] = f
    missing = [n for n in names if n not in found]
    if missing:
        raise flow.StepFailed("no time field named %s" % ", ".join(missing))
    return found


def click_section(field, section, double):
    """Clicks the middle of the section's first character, as the text
    interface places it on the screen."""
    text = field.queryText()
    x, y, w, h = text.getCharacterExtents(section, flow.pyatspi.DESKTOP_COORDS)
    if w <= 0 or h <= 0:
        raise flow.StepFailed("%s shows no character %d" % (flow.describe(field), section))
    flow.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
    time.sleep(0.1)
    if double:
        flow.xdotool("click", "--repeat", 2, "--delay", 80, 1)
    else:
        flow.xdotool("click", 1)
    time.sleep(0.2)


def type_each(dialog, cases, shot_prefix):
    names = list(cases[0][5])
    for number, (what, name, section, double, digits, want) in enumerate(cases, 1):
        try:
            shown = fields(dialog, names)
            click_section(shown[name], section, double)
            flow.xdotool("type", "--delay", 60, digits)
            flow.xdotool("key", "Tab")

            def read():
                return {n: flow.text_of(f) for n, f in fields(dialog, names).items()}
            try:
                flow.wait_for("the fields to show %s" % want, lambda: read() == want, 5)
            except flow.StepFailed:
                raise flow.StepFailed("%s: typed %s, Tab: the fields show %s, want %s"
                                      % (what, digits, read(), want))
            print("  %s: %s" % (what, read()), flush=True)
        except Exception as e:
            if not isinstance(e, flow.StepFailed):
                traceback.print_exc()
            print("  FAILED: %s" % e, flush=True)
            failures.append(str(e))
        finally:
            flow.screenshot("%s-%d" % (shot_prefix, number))


def close_without_saving(dialog):
    flow.click(flow.find(dialog, "Cancel", "push button"))
    try:
        question = flow.wait_for("the save question", lambda: next(
            (w for w in flow.windows() if flow.find_all(w, "No", "push button")), None), 10)
        flow.click(flow.find(question, "No", "push button"))
    except flow.StepFailed:
        pass
    flow.wait_for("the dialog to close", lambda: not flow.showing(dialog), 30)


def clip_dialog():
    main = flow.main_window()
    flow.click(flow.find(main, "Clip", "push button", description="Clip current item into one or more segments"))
    dialog = flow.window("Clip")
    flow.find(dialog, "End:", "spin button")
    flow.screenshot("tf-clip-opened")
    type_each(dialog, CLIP_CASES, "tf-clip")
    close_without_saving(dialog)


def trim_page():
    main = flow.main_window()
    flow.click(flow.find(main, "Edit", "push button"))
    dialog = flow.window("Edit")
    flow.click(flow.find(dialog, "Trim", "page tab"))
    flow.find(dialog, "End Time:", "spin button")
    flow.screenshot("tf-trim-opened")
    type_each(dialog, TRIM_CASES, "tf-trim")
    close_without_saving(dialog)


def session(program, home, env, clip, step):
    flow.program = program
    flow.main = None
    flow.main_xid = None
    proc = flow.start_program(home, env)
    try:
        flow.main_window()
        add_clip(clip)
        step()
    finally:
        flow.end_program(proc)
        shutil.copy(os.path.join(home, "program.log"),
                    os.path.join(flow.shots, "time-fields-%s.log" % step.__name__))


def run_all():
    program, flow.shots = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(flow.shots, exist_ok=True)
    for f in os.listdir(flow.shots):
        if f.startswith(("tf-", "time-fields-")):
            os.remove(os.path.join(flow.shots, f))
    tree = os.path.dirname(os.path.dirname(program))
    root = tempfile.mkdtemp(prefix="vc-time-fields-")
    started = []
    try:
        home = flow.make_home(root)
        clip = make_clip(os.path.join(home, "Movies"))
        basic = product_without_segment_editor(tree, root)
        env = flow.start_session(root, home, started)
        print("step: the Clip dialog's time fields", flush=True)
        session(program, home, env, clip, clip_dialog)
        print("step: the basic editor's trim fields", flush=True)
        session(os.path.join(basic, "bin", os.path.basename(program)), home, env, clip, trim_page)
    except Exception as e:
        if not isinstance(e, flow.StepFailed):
            traceback.print_exc()
        failures.append("the run: %s" % e)
        try:
            flow.screenshot("tf-failed")
        except Exception:
            pass
    finally:
        failures.extend(flow.failures)
        flow.end_session(started)
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        print("\n%d failure(s):\n  %s" % (len(failures), "\n  ".join(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(run_all())
