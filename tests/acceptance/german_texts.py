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
import shutil
import sys
import tempfile
import traceback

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
    flow.screenshot("de-00-german")


def read_chooser(clip_folder):
    main = flow.main_window()
    shown_before = flow.x_windows()
    flow.click(flow.find(main, "Datei hinzufügen", "push button"))
    dialog = flow.window("Videodatei wählen")
    wid = flow.x_window_of(dialog, flow.x_windows() - shown_before)
    x, y, w, h = flow.settled_geometry(wid)
    files = flow.find(dialog, role="tree")
    flow.double_click(flow.find(files, os.path.basename(clip_folder), "table cell"))
    clip = flow.find(files, "clip.mp4", "table cell")
    flow.screenshot("de-01-chooser")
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
    main = flow.main_window()
    shown_before = flow.x_windows()
    flow.click(flow.find(main, "Bearbeiten", "push button"))
    dialog = flow.window("Bearbeiten")
    wid = flow.x_window_of(dialog, flow.x_windows() - shown_before)
    x, y, w, h = flow.settled_geometry(wid)
    flow.screenshot("de-02-editor")
    print("  the Edit dialog at (%d,%d) %dx%d" % (x, y, w, h), flush=True)
    flow.click(flow.find(dialog, "Schließen", "push button"))
    flow.wait_for("the Edit dialog to close", lambda: wid not in flow.x_windows(), 30)
    if h < flow.SCREEN[1] - EDITOR_SLACK:
        raise flow.StepFailed("the Edit dialog opens %d px tall on a screen of %d" % (h, flow.SCREEN[1]))


def run_all():
    flow.program, flow.shots = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(flow.shots, exist_ok=True)
    for f in os.listdir(flow.shots):
        if f.startswith(("de-", "german-texts")):
            os.remove(os.path.join(flow.shots, f))
    root = tempfile.mkdtemp(prefix="vc-german-texts-")
    xvfb = wm = bus = proc = None
    failures = []
    try:
        home = os.path.join(root, "home")
        for d in ("home", "home/.config", "home/.local/share", "home/.cache", "runtime"):
            os.makedirs(os.path.join(root, d), mode=0o700)
        clip_folder = os.path.dirname(make_clip(os.path.join(home, "Filme")))
        flow.SCREEN = (1280, 800)
        xvfb, flow.display = flow.start_x_server()
        os.environ.update(DISPLAY=flow.display, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                          XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                          XDG_RUNTIME_DIR=os.path.join(root, "runtime"), LANG="C.UTF-8")
        for v in ("QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "SESSION_MANAGER"):
            os.environ.pop(v, None)
        wm = flow.start_window_manager()
        bus, address = flow.start_session_bus()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM="xcb")
        import pyatspi
        flow.pyatspi = pyatspi
        proc = flow.start_program(home, env)
        flow.main_window()
        print("step: Tools, Language, Deutsch", flush=True)
        switch_to_german()
        print("step: the file chooser in German", flush=True)
        read_chooser(clip_folder)
        print("  passed", flush=True)
        print("step: the Edit dialog takes the screen's height", flush=True)
        read_editor()
        print("  passed", flush=True)
    except Exception as e:
        if not isinstance(e, flow.StepFailed):
            traceback.print_exc()
        failures.append(str(e))
        print("  FAILED: %s" % e, flush=True)
        try:
            flow.screenshot("de-failed")
        except Exception:
            pass
    finally:
        try:
            flow.end_program(proc)
        except Exception as e:
            failures.append("the program's end: %s" % e)
        failures.extend(flow.failures)
        flow.end_group(bus)
        flow.end_group(wm)
        flow.end_group(xvfb)
        log = os.path.join(root, "home", "program.log")
        if os.path.exists(log):
            shutil.copy(log, os.path.join(flow.shots, "german-texts.log"))
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        print("\n%d failure(s):\n  %s" % (len(failures), "\n  ".join(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(run_all())
