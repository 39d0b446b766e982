#!/usr/bin/python3
"""Switches the installed converter to German the way a user does (Tools,
Language, Deutsch, clicked) on the screen size the README names, and reads
Qt's own file chooser: its columns, stock buttons and the sizes and dates of
the files, which must all be German and open wide enough to show; then the
Edit dialog, which opens into the screen's height. Runs under
an X server, a window manager and a session bus of its own, on a fresh home,
with the helpers of user_flow.py.

usage: german_texts.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import re
import sys

import user_flow as flow

# 153,5 KiB, 19 Bytes; the English forms write "bytes" and a point.
GERMAN_SIZE = re.compile(r"^\d+(,\d+)? (Bytes|KiB|MiB)$")
# 15.12.26 22:45; English writes "15 Dec 2026 22:45:33".
GERMAN_DATE = re.compile(r"^\d\d\.\d\d\.\d\d \d\d:\d\d$")
# The chooser opens at least this large on a screen of 1280 x 800.
CHOOSER_SIZE = (900, 560)
# The Edit dialog takes the screen's height but for this much: its smallest
# size leaves the output a strip on a page with one picture.
EDITOR_SLACK = 20


def make_clip(folder):
    os.makedirs(folder)
    path = os.path.join(folder, "clip.mp4")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=duration=2:size=160x120:rate=10",
              "-c:v", "mpeg4", path])
    return path


def menu_item(name):
    return flow.wait_for("the menu item %r" % name, lambda: next(
        (m for w in [flow.app] for m in flow.find_all(w, name) if m.getRoleName() in ("menu", "menu item")
         and flow.visible(m)), None), 20)


def switch_to_german():
    flow.main_window()
    flow.click(menu_item("Tools"))
    flow.click(menu_item("Language"))
    flow.click(menu_item("Deutsch"))
    flow.wait_for("the window in German", lambda: flow.find_all(flow.app, "Datei hinzufügen", "push button"), 20)
    flow.screenshot("00-german")


def read_chooser(clip_folder):
    dialog, wid = flow.open_window(flow.find(flow.main_window(), "Datei hinzufügen", "push button"),
                                   "Videodatei wählen")
    x, y, w, h = flow.settled_geometry(wid)
    files = flow.find(dialog, role="tree")
    flow.double_click(flow.find(files, os.path.basename(clip_folder), "table cell"))
    clip = flow.find(files, "clip.mp4", "table cell")
    flow.screenshot("01-chooser")
    problems = []
    if w < CHOOSER_SIZE[0] or h < CHOOSER_SIZE[1]:
        problems.append("the chooser opens at %dx%d, less than %dx%d" % (w, h, CHOOSER_SIZE[0], CHOOSER_SIZE[1]))
    headers = [c.name for c in flow.find_all(files, role="table column header")]
    for wanted in ("Größe", "Typ", "Änderungsdatum"):
        if wanted not in headers:
            problems.append("no column %r among %s" % (wanted, headers))
    # The clip's row: the cells level with its name, left to right.
    top = flow.extents(clip)[1]
    row = sorted((c for c in flow.find_all(files, role="table cell") if flow.extents(c)[1] == top),
                 key=lambda c: flow.extents(c)[0])
    texts = [c.name for c in row]
    print("  the clip's row: %s; columns %s" % (texts, headers), flush=True)
    if not any(GERMAN_SIZE.match(t) for t in texts):
        problems.append("no size written in German in %s" % texts)
    if not any(GERMAN_DATE.match(t) for t in texts):
        problems.append("no date written in German in %s" % texts)
    for button in ("Öffnen", "Abbrechen"):
        if not flow.find_all(dialog, button, "push button"):
            problems.append("no button %r" % button)
    # The clip, opened, goes into the list for the next step.
    flow.click(clip)
    flow.click(flow.find(dialog, "Öffnen", "push button"))
    flow.wait_for("the chooser to close", lambda: wid not in flow.x_windows(), 30)
    flow.wait_for("the clip in the list", lambda: flow.find_all(flow.conversion_list(), "clip", "table cell"), 120)
    if problems:
        raise flow.StepFailed("; ".join(problems))


def read_editor():
    """The Edit dialog opens into the screen's height, so that its output
    picture is more than a strip, and closes unchanged."""
    dialog, wid = flow.open_window(flow.find(flow.main_window(), "Bearbeiten", "push button"), "Bearbeiten")
    x, y, w, h = flow.settled_geometry(wid)
    flow.screenshot("02-editor")
    print("  the Edit dialog at (%d,%d) %dx%d" % (x, y, w, h), flush=True)
    flow.click(flow.find(dialog, "Schließen", "push button"))
    flow.wait_for("the Edit dialog to close", lambda: wid not in flow.x_windows(), 30)
    if h < flow.SCREEN[1] - EDITOR_SLACK:
        raise flow.StepFailed("the Edit dialog opens %d px tall on a screen of %d" % (h, flow.SCREEN[1]))


def run_all():
    def body(program, home, env, root):
        clip_folder = os.path.dirname(make_clip(os.path.join(home, "Filme")))
        with flow.program_session(home, env):
            print("step: Tools, Language, Deutsch", flush=True)
            switch_to_german()
            print("step: the file chooser in German", flush=True)
            read_chooser(clip_folder)
            print("  passed", flush=True)
            print("step: the Edit dialog takes the screen's height", flush=True)
            read_editor()
            print("  passed", flush=True)

    # The README's screen: what a newcomer sees first.
    flow.SCREEN = (1280, 800)
    return flow.run_script("de-", body)


if __name__ == "__main__":
    sys.exit(run_all())
