#!/usr/bin/python3
"""Types times into the trim time fields of the installed converter the way a
user does: a click (or a double-click) on the hours, minutes or seconds of a
field or beside its text, digits, Tab; then reads every field of the row back
from the accessibility tree. A time that cannot be taken must be refused in a
box. First the Clip dialog of the shipped product, whose preview clock reads
a Start typed on an NTSC clip, then the
trim page of the basic editor, which a product without the segment editor
shows (the same tree with that product parameter); there a short clip,
played to its end, holds its first picture, and a step on it turns Set start
on. Runs under an X server,
a window manager and a session bus of its own, on a fresh home, with the
helpers of user_flow.py.

usage: time_fields.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import re
import shutil
import sys
import traceback

import user_flow as flow

# A clip past an hour, so that every section can be typed: 01:01:10. One
# frame a second keeps it small.
CLIP_SECONDS = 3670

HOURS, MINUTES, SECONDS = 0, 3, 6
# Clicks beside the text: in the field's blank right of the digits (where
# many people click), and left of them.
RIGHT, LEFT = "right", "left"

# (what, field, clicks, digits, the row's fields after Tab). A click is a
# section's first character or a side of the text, and whether it is a
# double-click. Every case changes the value, so none passes by itself.
CLIP_CASES = [
    ("End, a click right of the digits", "End:", [(RIGHT, False)], "05",
     {"Start:": "00:00:00", "End:": "01:01:05", "Duration:": "01:01:05"}),
    ("End's minutes", "End:", [(MINUTES, False)], "00",
     {"Start:": "00:00:00", "End:": "01:00:05", "Duration:": "01:00:05"}),
    ("Start, a click left of the digits", "Start:", [(LEFT, False)], "01",
     {"Start:": "01:00:00", "End:": "01:00:05", "Duration:": "00:00:05"}),
    ("Start, focused on its hours, then a click right of the digits", "Start:",
     [(HOURS, False), (RIGHT, False)], "02",
     {"Start:": "01:00:02", "End:": "01:00:05", "Duration:": "00:00:03"}),
    ("Duration, a double-click right of the digits", "Duration:", [(RIGHT, True)], "30",
     {"Start:": "01:00:02", "End:": "01:00:32", "Duration:": "00:00:30"}),
    ("End's seconds, double-clicked", "End:", [(SECONDS, True)], "40",
     {"Start:": "01:00:02", "End:": "01:00:40", "Duration:": "00:00:38"}),
    ("Start's hours, double-clicked", "Start:", [(HOURS, True)], "00",
     {"Start:": "00:00:02", "End:": "01:00:40", "Duration:": "01:00:38"}),
]

TRIM_CASES = [
    ("End Time, a click right of the digits", "End Time:", [(RIGHT, False)], "05",
     {"Start Time:": "00:00:00", "End Time:": "01:01:05", "Select Length:": "01:01:05"}),
    ("Start Time, a click left of the digits", "Start Time:", [(LEFT, False)], "01",
     {"Start Time:": "01:00:00", "End Time:": "01:01:05", "Select Length:": "00:01:05"}),
    ("Select Length's minutes", "Select Length:", [(MINUTES, False)], "00",
     {"Start Time:": "01:00:00", "End Time:": "01:00:05", "Select Length:": "00:00:05"}),
    ("End Time's seconds, double-clicked", "End Time:", [(SECONDS, True)], "30",
     {"Start Time:": "01:00:00", "End Time:": "01:00:30", "Select Length:": "00:00:30"}),
    ("Start Time, focused on its minutes, then a double-click right of the digits", "Start Time:",
     [(MINUTES, False), (RIGHT, True)], "10",
     {"Start Time:": "01:00:10", "End Time:": "01:00:30", "Select Length:": "00:00:20"}),
]

# A time that cannot be taken is refused in a box that names it; the fields
# keep what they showed. (what, field, clicks, digits, the box's first words)
CLIP_REFUSED = ("End, 99 typed as its seconds", "End:", [(RIGHT, False)], "99", '"01:00:99" is not a time')
TRIM_REFUSED = ("Select Length, 75 typed as its seconds", "Select Length:", [(RIGHT, False)], "75",
                '"00:00:75" is not a time')

# Each field that reads wrong is told and the run goes on.
failures = flow.failures


def make_clip(folder):
    os.makedirs(folder)
    path = os.path.join(folder, "long.mp4")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
              "testsrc=duration=%d:size=320x240:rate=1" % CLIP_SECONDS, "-f", "lavfi", "-i",
              "sine=frequency=440:duration=%d:sample_rate=8000" % CLIP_SECONDS, "-c:v", "libx264",
              "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "16k", path])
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


def make_short_clip(folder):
    """Two seconds, played to its end while the test waits."""
    path = os.path.join(folder, "short.mp4")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=duration=2:size=320x240:rate=25",
              "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", path])
    return path


def add_clip(path):
    flow.add_typed_path(path, "long")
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


def click_at(field, where, double):
    """Clicks the middle of a section's first character, as the text
    interface places it on the screen, or the field's blank beside the text:
    a few pixels right of its last character or left of its first."""
    text = field.queryText()
    last = text.characterCount - 1
    x, y, w, h = text.getCharacterExtents({RIGHT: last, LEFT: 0}.get(where, where),
                                          flow.pyatspi.DESKTOP_COORDS)
    if w <= 0 or h <= 0:
        raise flow.StepFailed("%s shows no character for %s" % (flow.describe(field), where))
    fx, fy, fw, fh = flow.extents(field)
    if where == RIGHT:
        px = x + w + 4
        if px >= fx + fw - 20:
            raise flow.StepFailed("%s has no blank right of its text to click" % flow.describe(field))
    elif where == LEFT:
        px = max(fx + 2, x - 3)
    else:
        px = x + w // 2
    if double:
        flow.point_at(px, y + h // 2, "click", "--repeat", 2, "--delay", 80, 1)
    else:
        flow.point_at(px, y + h // 2, "click", 1)
    flow.wait_for("%s to take the focus" % flow.describe(field),
                  lambda: field.getState().contains(flow.pyatspi.STATE_FOCUSED), 10)


def read(dialog, names):
    return {n: flow.text_of(f) for n, f in fields(dialog, names).items()}


def type_into(dialog, names, name, clicks, digits):
    shown = fields(dialog, names)
    for where, double in clicks:
        click_at(shown[name], where, double)
    flow.xdotool("type", "--delay", 60, digits)
    flow.xdotool("key", "Tab")


def type_each(dialog, cases, shot_name):
    names = list(cases[0][4])
    for number, (what, name, clicks, digits, want) in enumerate(cases, 1):
        try:
            type_into(dialog, names, name, clicks, digits)
            try:
                flow.wait_for("the fields to show %s" % want, lambda: read(dialog, names) == want, 5)
            except flow.StepFailed:
                raise flow.StepFailed("%s: typed %s, Tab: the fields show %s, want %s"
                                      % (what, digits, read(dialog, names), want))
            print("  %s: %s" % (what, read(dialog, names)), flush=True)
        except Exception as e:
            if not isinstance(e, flow.StepFailed):
                traceback.print_exc()
            print("  FAILED: %s" % e, flush=True)
            failures.append(str(e))
        finally:
            flow.screenshot("%s-%d" % (shot_name, number))


def box_saying(words):
    for w in flow.windows():
        for label in flow.find_all(w, role="label"):
            if (label.name or "").startswith(words):
                return w
    return None


def type_refused(dialog, names, case, shot):
    """A text that is no time of the field is not dropped in silence: a box
    names it, and the fields keep what they showed."""
    what, name, clicks, digits, words = case
    try:
        before = read(dialog, names)
        type_into(dialog, names, name, clicks, digits)
        try:
            box = flow.wait_for("a box saying %s" % words, lambda: box_saying(words), 10)
        except flow.StepFailed:
            raise flow.StepFailed("%s: typed %s, Tab: no box says it was not taken; the fields show %s"
                                  % (what, digits, read(dialog, names)))
        flow.screenshot(shot)
        flow.click(flow.find(box, "OK", "push button"))
        flow.wait_for("the box to close", lambda: not box_saying(words), 10)
        if read(dialog, names) != before:
            raise flow.StepFailed("%s: the fields show %s, want %s as before"
                                  % (what, read(dialog, names), before))
        print("  %s: refused in a box, the fields keep %s" % (what, before), flush=True)
    except Exception as e:
        if not isinstance(e, flow.StepFailed):
            traceback.print_exc()
        print("  FAILED: %s" % e, flush=True)
        failures.append(str(e))


def clip_dialog():
    main = flow.main_window()
    flow.click(flow.find(main, "Clip", "push button", description="Clip current item into one or more segments"))
    dialog = flow.window("Clip")
    flow.find(dialog, "End:", "spin button")
    flow.screenshot("clip-opened")
    type_each(dialog, CLIP_CASES, "clip")
    type_refused(dialog, list(CLIP_CASES[0][4]), CLIP_REFUSED, "clip-refused")
    flow.close_without_saving(dialog)


# NTSC's rate: no picture starts at a whole second, the one shown at 23 s
# began before it.
NTSC_CLIP_SECONDS = 40
CLOCK = re.compile(r"^\d\d:\d\d:\d\d$")


def make_ntsc_clip(folder):
    path = os.path.join(folder, "ntsc.mp4")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
              "testsrc=duration=%d:size=320x240:rate=30000/1001" % NTSC_CLIP_SECONDS, "-c:v", "libx264",
              "-preset", "ultrafast", "-pix_fmt", "yuv420p", path])
    return path


def preview_clock(dialog):
    """The preview's clock: the first time the dialog shows as a label."""
    times = [l.name for l in flow.find_all(dialog, role="label") if CLOCK.match(l.name or "")]
    return times[0] if times else None


def clock_at_the_start(ntsc):
    """Start typed as 00:00:23: the preview shows the picture at 23 s, and its
    clock reads the time asked, not the picture's own start a few
    milliseconds before it."""
    flow.add_typed_path(ntsc, "ntsc")
    flow.click(flow.find(flow.conversion_list(), "ntsc", "table cell"))
    flow.click(flow.find(flow.main_window(), "Clip", "push button",
                         description="Clip current item into one or more segments"))
    dialog = flow.window("Clip")
    names = ["Start:", "End:", "Duration:"]
    flow.wait_for("the preview's clock", lambda: preview_clock(dialog), 30)
    type_into(dialog, names, "Start:", [(RIGHT, False)], "23")
    flow.wait_for("Start at 00:00:23", lambda: read(dialog, names)["Start:"] == "00:00:23", 10)
    try:
        flow.wait_for("the clock at 00:00:23", lambda: preview_clock(dialog) == "00:00:23", 20)
    finally:
        flow.screenshot("clip-clock")
        print("  Start 00:00:23: the clock reads %s" % preview_clock(dialog), flush=True)
        flow.close_without_saving(dialog)


def clip_clock(ntsc):
    def steps():
        clock_at_the_start(ntsc)
    steps.__name__ = "clip_clock"
    return steps


def trim_page():
    main = flow.main_window()
    flow.click(flow.find(main, "Edit", "push button"))
    dialog = flow.window("Edit")
    flow.click(flow.find(dialog, "Trim", "page tab"))
    flow.find(dialog, "End Time:", "spin button")
    flow.screenshot("trim-opened")
    type_each(dialog, TRIM_CASES, "trim")
    type_refused(dialog, list(TRIM_CASES[0][4]), TRIM_REFUSED, "trim-refused")
    flow.close_without_saving(dialog)


def set_points_after_a_step(short):
    """A short clip plays to its end in the basic editor, which holds its
    first picture with the set points off; a step on it, within the first
    second, turns Set start on there, and Set end stays off at the start."""
    flow.add_typed_path(short, "short")
    flow.click(flow.find(flow.conversion_list(), "short", "table cell"))
    set_ups = flow.preview_set_ups()
    flow.click(flow.find(flow.main_window(), "Edit", "push button"))
    dialog = flow.window("Edit")
    flow.click(flow.find(dialog, "Trim", "page tab"))
    step = flow.find(dialog, "Step", "push button")
    stop = flow.find(dialog, "Stop", "push button")
    set_start = flow.find(dialog, "Set start point", "push button")
    set_end = flow.find(dialog, "Set end point", "push button")
    # Stop is on only while the clip plays, two seconds that a loaded machine
    # can pass between two looks at the tree: the log tells the run that
    # played and the one set up again on the first picture.
    flow.wait_for("the clip played and its first picture held", lambda: flow.preview_set_ups() >= set_ups + 2
                  and not flow.enabled(stop) and flow.enabled(step), 60)
    if flow.enabled(set_start) or flow.enabled(set_end):
        raise flow.StepFailed("a set point is on for the held picture, which has no position")
    flow.click(step)
    flow.wait_for("Stop on for the stepped picture", lambda: flow.enabled(stop), 10)
    flow.wait_for("Set start on for the stepped picture", lambda: flow.enabled(set_start), 5)
    flow.screenshot("trim-stepped")
    if flow.enabled(set_end):
        raise flow.StepFailed("Set end is on at the section's start")
    print("  after a step from the held picture: Set start on, Set end off", flush=True)
    flow.close_without_saving(dialog)


def basic_editor(short):
    def steps():
        trim_page()
        set_points_after_a_step(short)
    steps.__name__ = "basic_editor"
    return steps


def session(program, home, env, clip, step):
    flow.program = program
    with flow.program_session(home, env, "program-" + step.__name__):
        add_clip(clip)
        step()


def run_all():
    def body(program, home, env, root):
        clip = make_clip(os.path.join(home, "Movies"))
        short = make_short_clip(os.path.join(home, "Movies"))
        basic = product_without_segment_editor(os.path.dirname(os.path.dirname(program)), root)
        ntsc = make_ntsc_clip(os.path.join(home, "Movies"))
        print("step: the Clip dialog's time fields", flush=True)
        session(program, home, env, clip, clip_dialog)
        print("step: the Clip dialog's preview clock after Start is typed", flush=True)
        session(program, home, env, clip, clip_clock(ntsc))
        print("step: the basic editor's trim fields", flush=True)
        session(os.path.join(basic, "bin", os.path.basename(program)), home, env, clip, basic_editor(short))

    return flow.run_script("tf-", body)


if __name__ == "__main__":
    sys.exit(run_all())
