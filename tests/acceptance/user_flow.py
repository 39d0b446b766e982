#!/usr/bin/python3
"""Drives the installed converter the way a user does: input events on the real
widgets and the real file dialog, under an X server with a window manager
(openbox) and a session bus of its own, on a fresh home. Widgets are found
through the accessibility tree (AT-SPI) and clicked with xdotool; the screen is
read from screenshots, and where a window opens from the X server. Nothing
calls into the program.

usage: user_flow.py PROGRAM SCREENSHOT_FOLDER
"""

import contextlib
import hashlib
import inspect
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

SCREEN = (1600, 1000)
STEP_TIMEOUT = 60
# Scales every time-out; below 1 while developing the test, above on a slow machine.
PATIENCE = float(os.environ.get("VC_ACCEPTANCE_PATIENCE", "1"))

program = None
shots = None
# Every file a script keeps beside the screenshots starts with this; scripts
# that share a folder keep to their own.
shot_prefix = ""
display = None
pyatspi = None
app = None
main = None
program_pid = None
main_xid = None
failures = []
# Off by this many pixels a window still counts as centred over its owner.
CENTRE_SLACK = 3


class StepFailed(Exception):
    pass


def check(what, condition, detail=""):
    """A check that does not end the run: printed, and counted when it fails."""
    print("check: %s: %s" % (what, "ok" if condition else "FAILED " + detail), flush=True)
    if not condition:
        failures.append(what)


# ---------------------------------------------------------------- waiting


def wait_for(what, condition, timeout=STEP_TIMEOUT, interval=0.2):
    """Polls condition until it returns something true; fails naming what."""
    deadline = time.monotonic() + timeout * PATIENCE
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = condition()
            if value:
                return value
        except StepFailed:
            raise
        except Exception as e:  # the tree changes under us while we read it
            last_error = e
        time.sleep(interval)
    raise StepFailed("timed out waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))


# ---------------------------------------------------------------- processes


def start_x_server():
    """Xvfb names the display it took itself (-displayfd); -noreset keeps it
    from resetting when its last client leaves, when it refuses connections."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
         "-noreset"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as f:
        number = f.readline().strip()
    if not number:
        raise StepFailed("Xvfb did not start")
    return xvfb, ":" + number.decode()


def start_window_manager():
    """Openbox, a reparenting window manager as users have: it places windows
    that give no position of their own, and moves the program's windows into
    frames of its own. Ready once it runs its start-up command."""
    wm = subprocess.Popen(["openbox", "--sm-disable", "--startup", "echo vc-wm-ready"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
    ready = threading.Event()

    def drain():
        for line in wm.stdout:
            if b"vc-wm-ready" in line:
                ready.set()
    threading.Thread(target=drain, daemon=True).start()
    if not ready.wait(30 * PATIENCE):
        end_group(wm)
        raise StepFailed("openbox did not start")
    return wm


def start_session_bus():
    # Its own process group, so that the services it starts (the accessibility
    # bus and registry) end with it.
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
    address = bus.stdout.readline().decode().strip()
    if not address:
        raise StepFailed("the session bus did not start")
    return bus, address


def start_desktop(root, processes):
    """A fresh home under root, an X server, a window manager and a session
    bus, each put into processes as it starts (for end_group, whatever fails
    later); returns the home and the program's environment."""
    global display, pyatspi
    home = os.path.join(root, "home")
    for d in ("home", "home/.config", "home/.local/share", "home/.cache", "runtime"):
        os.makedirs(os.path.join(root, d), mode=0o700)
    xvfb, display = start_x_server()
    processes.append(xvfb)
    os.environ.update(DISPLAY=display, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                      XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                      XDG_RUNTIME_DIR=os.path.join(root, "runtime"), LANG="C.UTF-8")
    for v in ("QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "SESSION_MANAGER"):
        os.environ.pop(v, None)
    processes.append(start_window_manager())
    bus, address = start_session_bus()
    processes.append(bus)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
    import pyatspi as atspi
    pyatspi = atspi
    # The accessibility bus and its registry start when first asked for. Up
    # before the program, they are not started by the program's own first
    # calls, which a loaded machine can keep past their time limit: the
    # program then never joins the bus.
    wait_for("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0).childCount >= 0)
    return home, env


def run_script(prefix, body):
    """The frame of a lean acceptance script: PROGRAM and SCREENSHOT_FOLDER
    from its command line, the folder's files starting with prefix removed,
    a fresh desktop under a temporary root, and body(program, home, env,
    root) run on it. Prints the failures; 1 when there were any."""
    global program, shots, shot_prefix
    program, shots = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shot_prefix = prefix
    os.makedirs(shots, exist_ok=True)
    for f in os.listdir(shots):
        if f.startswith(prefix):
            os.remove(os.path.join(shots, f))
    root = tempfile.mkdtemp(prefix="vc-acceptance-")
    processes = []
    try:
        home, env = start_desktop(root, processes)
        body(program, home, env, root)
    except Exception as e:
        if not isinstance(e, StepFailed):
            traceback.print_exc()
        failures.append("the run: %s" % e)
    finally:
        for process in reversed(processes):
            end_group(process)
        shutil.rmtree(root, ignore_errors=True)
    if failures:
        print("\n%d failure(s):\n  %s" % (len(failures), "\n  ".join(failures)))
    return 1 if failures else 0


@contextlib.contextmanager
def program_session(home, env, log_name="program"):
    """The program started on home with its main window shown. On the way
    out a failure is kept as a screenshot and the windows' trees while they
    still show, the program is ended and judged, and its log is kept."""
    global main, main_xid
    main = main_xid = None
    proc = start_program(home, env)
    try:
        main_window()
        yield proc
    except Exception:
        keep_failure("failed")
        raise
    finally:
        end_program(proc)
        log = os.path.join(home, "program.log")
        if os.path.exists(log):
            shutil.copy(log, os.path.join(shots, shot_prefix + log_name + ".log"))
            if failures:
                with open(log, errors="replace") as f:
                    lines = f.readlines()
                report = sanitizer_report(lines)
                if report:
                    print("the program's sanitizer report:\n  " + "  ".join(report))
                else:
                    print("the program's last words:\n  " + "  ".join(lines[-15:]))


def expect_running(proc):
    """Fails the step where the program has ended of itself."""
    if proc.poll() is not None:
        raise StepFailed("the program ended with %s" % proc.returncode)


def keep_failure(name):
    """The screen and the windows' trees as a step failed; best effort."""
    try:
        screenshot(name)
        with open(os.path.join(shots, shot_prefix + name + ".txt"), "w") as f:
            for w in windows():
                f.write("\n".join(dump(w, limit=40)) + "\n")
    except Exception:
        pass


def end_group(process):
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


# The sanitizer build's programs end with this code on a finding.
SANITIZER_EXIT_CODE = 86


def end_program(proc):
    """Asks the program to quit as the end of a session does (SIGTERM, which it
    answers by saving and quitting) and judges how it ended: anything but a
    clean exit fails the run."""
    if proc is None:
        return
    if proc.poll() is None:
        os.kill(proc.pid, signal.SIGTERM)
        try:
            proc.wait(STEP_TIMEOUT * PATIENCE)
        except subprocess.TimeoutExpired:
            failures.append("the program did not end on SIGTERM")
    end_group(proc)
    try:
        os.killpg(proc.pid, signal.SIGKILL)  # whatever it left running
    except (ProcessLookupError, PermissionError):
        pass
    code = proc.returncode
    if code == SANITIZER_EXIT_CODE:
        failures.append("the program ended on a sanitizer finding (exit code %d)" % code)
    elif code is not None and code < 0:
        failures.append("the program ended by signal %s" % signal.Signals(-code).name)
    elif code:
        failures.append("the program ended with exit code %d" % code)


def sanitizer_report(lines):
    """The report of a sanitizer finding in the program's output, if any."""
    for i, line in enumerate(lines):
        if "ERROR: AddressSanitizer" in line or "ERROR: LeakSanitizer" in line or "runtime error:" in line:
            return lines[i:i + 80]
    return []


def run(args, **kw):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


# ---------------------------------------------------------------- media


def make_media(folder):
    """Two short clips with video and sound, and neighbours of other kinds.
    Five scripts use them: where VC_ACCEPTANCE_MEDIA names a folder (the
    build's, when ctest runs them) they are made there once and copied into
    each fresh home, which on a busy machine saves a minute of ffmpeg."""
    kept = os.environ.get("VC_ACCEPTANCE_MEDIA")
    if not kept:
        write_media(folder)
        return
    # Made again whenever the way they are made changes.
    made = os.path.join(kept, hashlib.sha1(inspect.getsource(write_media).encode()).hexdigest()[:10])
    if not os.path.isdir(made):
        os.makedirs(kept, exist_ok=True)
        partial = tempfile.mkdtemp(prefix="partial-", dir=kept)
        try:
            write_media(os.path.join(partial, "media"))
            os.rename(os.path.join(partial, "media"), made)
        except OSError:
            if not os.path.isdir(made):  # not another run's, made first
                raise
        finally:
            shutil.rmtree(partial, ignore_errors=True)
    shutil.copytree(made, folder)


def movies(home):
    """home's Movies folder, where a user keeps clips, with those of make_media."""
    folder = os.path.join(home, "Movies")
    make_media(folder)
    return folder


def write_media(folder):
    os.makedirs(folder)

    def ffmpeg(seconds, name, *codec):
        run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
             "testsrc=duration=%s:size=320x240:rate=25" % seconds, "-f", "lavfi", "-i",
             "sine=frequency=440:duration=%s" % seconds, *codec, os.path.join(folder, name)])

    ffmpeg(2, "first.mp4", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac")
    ffmpeg(3, "second.mp4", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac")
    ffmpeg(1, "third.mkv", "-c:v", "mpeg4", "-c:a", "aac")
    run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=duration=1",
         os.path.join(folder, "tune.mp3")])
    run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=duration=1",
         os.path.join(folder, "tune.wav")])
    with open(os.path.join(folder, "tune.cue"), "w") as f:
        f.write('FILE "tune.wav" WAVE\n  TRACK 01 AUDIO\n    TITLE "Tune"\n    INDEX 01 00:00:00\n')


def probe(path):
    out = run(["ffprobe", "-v", "error", "-show_entries", "format=duration:stream=codec_type,codec_name",
               "-of", "json", path]).stdout
    return json.loads(out)


# ---------------------------------------------------------------- screen and input


def screenshot(name=None, area=None):
    """The screen, or the area (left, top, right, bottom) of it; saved under
    name when one is given."""
    from PIL import ImageGrab
    image = ImageGrab.grab(bbox=area, xdisplay=display)
    if name and shots:
        image.save(os.path.join(shots, shot_prefix + name + ".png"))
    return image


def xdotool(*args):
    run(["xdotool", *[str(a) for a in args]], env=dict(os.environ, DISPLAY=display))


def x_windows():
    """The program's shown top-level windows, by X id, asked of the X server."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program_pid)],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=dict(os.environ, DISPLAY=display))
    return set(found.stdout.decode().split())


def x_geometry(wid):
    """Where the X server shows the window: (x, y, width, height) on the
    screen. The accessibility bus puts every top-level window at (0, 0) under
    a reparenting window manager."""
    out = run(["xdotool", "getwindowgeometry", "--shell", wid], env=dict(os.environ, DISPLAY=display)).stdout
    values = dict(line.split("=", 1) for line in out.decode().split() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def settled_geometry(wid):
    """The window's geometry once the window manager has done with it."""
    last = [None]

    def same_twice():
        now = x_geometry(wid)
        same = now == last[0]
        last[0] = now
        return now if same else None
    return wait_for("window %s to settle" % wid, same_twice, 15, interval=0.3)


def x_window_of(acc, among):
    """The X window, among the given ids, of the accessible window: the one of
    its size, as the accessible's place is not to be trusted."""
    def look():
        w, h = extents(acc)[2:]
        hits = [x for x in among if x_geometry(x)[2:] == (w, h)]
        return hits[0] if len(hits) == 1 else None
    return wait_for("the X window of %s" % describe(acc), look, 15)


def expect_centred(what, wid, owner_what, owner):
    """The window opens centred over the one it belongs to (an X id, or where
    it was when it hid before the window opened)."""
    x, y, w, h = settled_geometry(wid)
    ox, oy, ow, oh = owner if isinstance(owner, tuple) else settled_geometry(owner)
    off_x, off_y = (x + w // 2) - (ox + ow // 2), (y + h // 2) - (oy + oh // 2)
    print("  %s at (%d,%d) %dx%d over %s at (%d,%d) %dx%d" % (what, x, y, w, h, owner_what, ox, oy, ow, oh))
    if abs(off_x) > CENTRE_SLACK or abs(off_y) > CENTRE_SLACK:
        raise StepFailed("%s opens at (%d,%d) %dx%d, off the centre of %s at (%d,%d) %dx%d by (%d,%d)"
                         % (what, x, y, w, h, owner_what, ox, oy, ow, oh, off_x, off_y))


def extents(widget):
    box = widget.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(widget):
    x, y, w, h = extents(widget)
    if w <= 0 or h <= 0:
        raise StepFailed("%s has no area on the screen" % describe(widget))
    return x + w // 2, y + h // 2


def point_at(x, y, *then):
    """Moves the pointer to (x, y), then runs the xdotool commands then (a
    click), in one xdotool process. The server hands the program the
    pointer's entry before the press, in the order they happen: once the
    pointer is there, the press may follow. xdotool's synchronous move waits
    some 15 s for a pointer already at its target to leave, so the pointer
    steps on the pixel beside it first."""
    xdotool("mousemove", x - 1 if x > 0 else x + 1, y, "mousemove", "--sync", x, y, *then)


def click(widget, modifier=None, button=1):
    x, y = centre(widget)
    if modifier:
        point_at(x, y, "keydown", modifier, "click", button, "keyup", modifier)
    else:
        point_at(x, y, "click", button)


def distinct_colours(image, box):
    x, y, w, h = box
    return len(set(image.crop((x, y, x + w, y + h)).getdata()))


# ---------------------------------------------------------------- accessibility tree


def describe(acc):
    try:
        return "%s %r" % (acc.getRoleName(), acc.name)
    except Exception:
        return "<gone>"


def children(acc):
    try:
        return [c for c in acc if c is not None]
    except Exception:
        return []


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def visible(acc):
    try:
        return showing(acc) and extents(acc)[2] > 0
    except Exception:
        return False


def matches(acc, name, role, description, prefix):
    try:
        if role and acc.getRoleName() != role:
            return False
        if name is not None:
            if prefix and not acc.name.startswith(name):
                return False
            if not prefix and acc.name != name:
                return False
        if description is not None and acc.description != description:
            return False
        return True
    except Exception:
        return False


def find_all(root, name=None, role=None, description=None, prefix=False, only_showing=True, skip=()):
    """Every descendant of root that matches, in the tree's order; does not
    look inside widgets whose role is in skip (long lists and tables)."""
    found = []
    stack = list(reversed(children(root)))
    while stack:
        acc = stack.pop()
        if only_showing and not showing(acc):
            continue
        if matches(acc, name, role, description, prefix):
            found.append(acc)
        try:
            if acc.getRoleName() in skip:
                continue
        except Exception:
            continue
        stack.extend(reversed(children(acc)))
    return found


def find(root, name=None, role=None, description=None, prefix=False, timeout=STEP_TIMEOUT, skip=()):
    what = " ".join(x for x in (role or "widget", repr(name) if name is not None else "",
                                "described %r" % description if description else "") if x)

    def look():
        r = root() if callable(root) else root
        # A widget being rebuilt (the profile list after a group click) can
        # show in the tree before it has a place on the screen.
        hits = [h for h in find_all(r, name, role, description, prefix, skip=skip) if visible(h)]
        return hits[0] if hits else None
    return wait_for(what, look, timeout)


def windows():
    return [w for w in children(app) if showing(w)]


def window(name, role=None, timeout=STEP_TIMEOUT, prefix=False):
    def look():
        for w in windows():
            if matches(w, name, role, None, prefix):
                return w
        return None
    return wait_for("window %r" % name, look, timeout)


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return acc.name


def dump(acc, depth=0, limit=8, out=None):
    out = out if out is not None else []
    if depth > limit:
        return out
    try:
        out.append("%s%s %r desc=%r %s" % ("  " * depth, acc.getRoleName(), acc.name, acc.description,
                                          extents(acc) if depth else ""))
    except Exception:
        return out
    for c in children(acc)[:80]:
        dump(c, depth + 1, limit, out)
    return out


# ---------------------------------------------------------------- steps


def start_program(home, env):
    global program_pid
    proc = subprocess.Popen([program], cwd=home, env=env, stdout=open(os.path.join(home, "program.log"), "w"),
                            stderr=subprocess.STDOUT, start_new_session=True)
    program_pid = proc.pid

    def look():
        if proc.poll() is not None:
            raise StepFailed("the program ended with %s before its window showed" % proc.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for a in children(desktop):
            try:
                if a.get_process_id() == proc.pid:
                    return a
            except Exception:
                pass
        return None
    global app
    try:
        app = wait_for("the program on the accessibility bus", look, 90)
    except StepFailed:
        end_group(proc)
        raise
    return proc


def preview_set_ups():
    """How many preview runs the program has set up so far, as its log says."""
    with open(os.path.join(os.environ["HOME"], "program.log"), errors="replace") as f:
        return f.read().count("cmd line:")


CONVERT_BUTTONS = (("Convert", "Convert checked item(s)"), ("Umwandeln", "Angehakte Einträge umwandeln"))


def main_window():
    """The window with the Convert button, in English or German (a program
    started again keeps the language chosen); its dialogs share its title."""
    global main, main_xid
    if main is None:
        main = wait_for("the main window", lambda: next(
            (w for w in windows() for name, description in CONVERT_BUTTONS
             if find_all(w, name, "push button", description)), None))
        # The program's one shown X window at this point.
        shown = wait_for("the main window's X window", lambda: x_windows(), 30)
        main_xid = max(shown, key=lambda w: x_geometry(w)[2] * x_geometry(w)[3])
    return main


def double_click(widget):
    point_at(*centre(widget), "click", "--repeat", 2, "--delay", 80, 1)


def cell_names(table):
    """The names in the file view's Name column."""
    left = extents(find(table, "Name", "table column header", timeout=5))[0]
    return [c.name for c in find_all(table, role="table cell") if extents(c)[0] == left]


def step_add_files(media):
    """Add File opens the file dialog; the user opens the media folder, clicks
    one clip, ctrl-clicks the other, and opens them."""
    main = main_window()
    click(find(main, "Add File", "push button", description="Add file(s)"))
    dialog = window("Select Video File")
    screenshot("01-file-dialog")
    files = find(dialog, "Files", "tree")
    double_click(find(files, os.path.basename(media), "table cell"))
    wait_for("the media folder to open", lambda: "tune.cue" in cell_names(files) or "first.mp4" in cell_names(files))
    try:
        first = find(files, "first.mp4", "table cell", timeout=5)
    except StepFailed:
        screenshot("01-file-dialog-filter")
        raise StepFailed("the file dialog's default filter hides the .mp4 clips: it lists %s"
                         % sorted(cell_names(files)))
    click(first)
    click(find(files, "second.mp4", "table cell"), modifier="ctrl")
    name_field = find(dialog, "File name:", "text")
    wait_for("both clips in the file-name field",
             lambda: "first.mp4" in text_of(name_field) and "second.mp4" in text_of(name_field), 15)
    screenshot("02-clips-picked")
    click(find(dialog, "Open", "push button"))
    wait_for("the file dialog to close", lambda: not showing(dialog), 30)
    wait_for("two rows in the conversion list", lambda: len(list_rows()) == 2, 120)
    screenshot("03-clips-listed")


def add_typed_path(path, row):
    """Add File, the path typed into the file dialog's name field, Return;
    waits for the row named row in the conversion list."""
    click(find(main_window(), "Add File", "push button", description="Add file(s)"))
    dialog = window("Select Video File")
    click(find(dialog, "File name:", "text"))
    xdotool("type", "--delay", 20, path)
    xdotool("key", "Return")
    wait_for("%s in the conversion list" % row, lambda: find_all(conversion_list(), row, "table cell"), 120)


def completer_list(field):
    """The name completer's list shown under the chooser's name field: an X
    window of the field's width just below it (it is not on the accessibility
    bus)."""
    x, y, w, h = extents(field)
    for wid in x_windows():
        wx, wy, ww, wh = x_geometry(wid)
        if wx == x and ww == w and y + h - 2 <= wy <= y + h + 4:
            return wid
    return None


def type_into(field, text, delay=20):
    """The field clicked, emptied and text typed into it; waits until it
    holds the text."""
    click(field)
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", delay, text)
    wait_for("%r typed" % text, lambda: text_of(field) == text, 15)


def choose_typed_folder(dialog, folder, choose, listed=True):
    """The folder typed into the chooser's name field; once the field holds
    it, and the name completer's list shows under it when listed, one click on
    choose (the button's name). Waits for the chooser to close."""
    field = wait_for("the chooser's name field", lambda: next(
        (t for t in find_all(dialog, role="text") if visible(t)), None), 30)
    type_into(field, folder)
    if listed:
        wait_for("the name completer's list", lambda: completer_list(field), 15)
    screenshot("typed-folder")
    click(find(dialog, choose, "push button"))
    wait_for("the chooser to close after one click on %s" % choose, lambda: not showing(dialog), 15)


def conversion_list():
    return find(main_window(), role="tree", skip=("tree", "list"))


def table_rows(dialog):
    """The rows of the dialog's table, each a list of its cells' texts."""
    table = find(dialog, role="table")
    cells = [c for c in find_all(table, role="table cell")]
    rows = {}
    for c in cells:
        x, y = extents(c)[:2]
        rows.setdefault(y, []).append((x, c.name))
    return [[name for _, name in sorted(row)] for _, row in sorted(rows.items())]


def list_rows():
    """The source-name cells of the conversion list, one per row."""
    return [c for c in find_all(conversion_list(), role="table cell") if c.name in ("first", "second")]


PROFILE_GROUP = "Common Video"
PROFILE = "MP4 MPEG-4 Video (*.mp4)"


def step_pick_profile():
    """The profile box's popup: a group on the left, its profiles on the
    right; Apply to All gives the pick to both rows."""
    main = main_window()
    click(find(conversion_list(), "first", "table cell"))
    picker = find(main, role="combo box")
    click(picker)
    groups = find(picker, "Profile groups", timeout=15)
    screenshot("04-profile-popup")
    click(find(groups, PROFILE_GROUP))
    profiles = find(picker, "Profiles")
    click(find(profiles, PROFILE))
    wait_for("the popup to close", lambda: not visible(profiles), 15)
    click(find(main, "Apply to All", "push button"))
    wait_for("the picked profile on both rows", lambda: len(find_all(conversion_list(), PROFILE, "table cell")) == 2,
             30)
    screenshot("05-profile-picked")


def destination():
    main = main_window()
    label = find(main, "Destination:", "label")
    fields = [t for t in find_all(label.parent, role="text")]
    if not fields:
        raise StepFailed("no destination field beside its label")
    return text_of(fields[0])


def completed_box():
    hits = [w for w in windows() if find_all(w, "Conversion is completed.", "label")]
    return hits[0] if hits else None


def answer_replace_questions(shown_before):
    """Each output that exists already is asked about; Yes, clicked, replaces it."""
    answered = 0
    while True:
        question = wait_for("a replace question or the end of the run",
                            lambda: completed_box() or next((w for w in windows()
                                                             if w.name == "Confirm File Replace"), None), 180)
        if question.name != "Confirm File Replace":
            return answered
        wid = x_window_of(question, x_windows() - shown_before)
        expect_centred("\"Confirm File Replace\"", wid, "the main window", main_xid)
        screenshot("10-replace-question-%d" % (answered + 1))
        click(find(question, "Yes", "push button"))
        wait_for("the replace question to close", lambda: wid not in x_windows(), 30)
        answered += 1


def step_convert(replacing=False):
    """Convert runs the list into the destination folder; the end is told
    in a message box answered with OK. The conversion dialog opens centred
    over the main window, the message over the conversion dialog."""
    folder = destination()
    shown_before = x_windows()
    # The main window hides while the conversion runs.
    main_at = settled_geometry(main_xid)
    click(find(main_window(), "Convert", "push button", description="Convert checked item(s)"))
    if replacing and answer_replace_questions(shown_before) == 0:
        raise StepFailed("converting again into the same files asked nothing")
    done = wait_for("\"Conversion is completed.\"", completed_box, 180)
    screenshot("11-converted-again" if replacing else "06-converted")
    new = x_windows() - shown_before
    conversion = x_window_of(next(w for w in windows() if find_all(w, "Pause", "push button")), new)
    box = x_window_of(done, new - {conversion})
    expect_centred("the conversion dialog", conversion, "the main window", main_at)
    expect_centred("\"Conversion is completed.\"", box, "the conversion dialog", conversion)
    click(find(done, "OK", "push button"))
    wait_for("the main window back", lambda: not showing(done) and showing(main_window()), 30)
    return folder


def step_check_outputs(folder, media):
    """Each clip has its output: a video stream of the picked profile and the
    clip's length."""
    outputs = sorted(f for f in os.listdir(folder) if f.endswith(".mp4")) if os.path.isdir(folder) else []
    if len(outputs) != 2:
        raise StepFailed("expected two outputs in %s, found %s" % (folder, outputs))
    for source in ("first.mp4", "second.mp4"):
        stem = source[:-4]
        matching = [o for o in outputs if o.startswith(stem)]
        if not matching:
            raise StepFailed("no output named after %s in %s" % (source, outputs))
        want = float(probe(os.path.join(media, source))["format"]["duration"])
        info = probe(os.path.join(folder, matching[0]))
        video = [s for s in info["streams"] if s["codec_type"] == "video"]
        if not video:
            raise StepFailed("%s has no video stream" % matching[0])
        if video[0]["codec_name"] != "mpeg4":
            raise StepFailed("%s has %s video, not the picked profile's mpeg4" % (matching[0], video[0]["codec_name"]))
        got = float(info["format"]["duration"])
        if abs(got - want) > 0.3:
            raise StepFailed("%s lasts %.2f s, its source %.2f s" % (matching[0], got, want))
        print("output %s: %s video, %.2f s (source %.2f s)" % (matching[0], video[0]["codec_name"], got, want))


def convert_saying_yes(on_question=lambda question: None):
    """Convert, and Yes to each replace question, which on_question sees
    first; the window that ends the run: the failed list or the completed
    box."""
    shown_before = x_windows()
    click(find(main_window(), "Convert", "push button", description="Convert checked item(s)"))
    while True:
        end = wait_for("a replace question or the end of the run", lambda: next(
            (w for w in windows() if w.name == "Confirm File Replace" or
             find_all(w, "Failed to convert the following file(s):", "label") or
             find_all(w, "Conversion is completed.", "label")), None), 180)
        if end.name != "Confirm File Replace":
            return end
        wid = x_window_of(end, x_windows() - shown_before)
        on_question(end)
        click(find(end, "Yes", "push button"))
        wait_for("the replace question to close", lambda: wid not in x_windows(), 30)


def step_changed_after_the_question(folder):
    """Convert once more; while the question about the second clip's output
    is shown, another file takes that output's name. Yes agreed to replace the
    file asked about, not the one that came since: the run leaves that file
    as it is and the failed list names the clip with the reason; the first
    clip's output is replaced."""
    second = next(os.path.join(folder, f) for f in sorted(os.listdir(folder)) if f.startswith("second"))
    first = next(os.path.join(folder, f) for f in sorted(os.listdir(folder)) if f.startswith("first"))
    first_before = os.stat(first).st_ino
    came = b"another file, made while the question was open\n"
    swapped = []

    def another_file_comes(question):
        if any(os.path.basename(second) in (label.name or "") for label in find_all(question, role="label")):
            with open(second + ".new", "wb") as f:
                f.write(came)
            os.replace(second + ".new", second)
            swapped.append(second)
            screenshot("12-question-then-another-file")

    question = convert_saying_yes(another_file_comes)
    if not swapped:
        raise StepFailed("no replace question named %s" % second)
    if find_all(question, "Conversion is completed.", "label"):
        raise StepFailed("the run completed: the file that came under %s after the question was replaced" % second)
    screenshot("13-failed-list")
    table = find(question, role="table")
    cells = [c.name for c in find_all(table, role="table cell")]
    print("  the failed list: %s" % cells)
    if not cells or cells[0] != "second" or len(cells) < 2 or "another file took the output's name" not in cells[1].lower():
        raise StepFailed("the failed list does not name the second clip with the reason: %s" % cells)
    with open(second, "rb") as f:
        if f.read() != came:
            raise StepFailed("the file that came under %s after the question was changed" % second)
    if os.stat(first).st_ino == first_before or abs(float(probe(first)["format"]["duration"]) - 2.0) > 0.3:
        raise StepFailed("the first clip's output was not replaced by a new conversion")
    click(find(question, "OK", "push button"))
    wait_for("the main window back", lambda: not showing(question) and showing(main_window()), 30)


def step_source_swapped_after_it_was_added(folder, media):
    """A source's name made a link to another video once the list holds it
    (as another user may do in a shared folder). Convert, Yes to each
    question: the failed list names the clip and says its name leads to
    another file now; its output is left as it was and nothing of the other
    video is written; the other clip converts. The clip is put back after."""
    source = os.path.join(media, "second.mp4")
    kept = source + ".kept"
    other = os.path.join(os.path.dirname(media), "another-video.mp4")
    run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=duration=1:size=320x240:rate=25",
         "-c:v", "mpeg4", other])
    before = {f: os.stat(os.path.join(folder, f)) for f in os.listdir(folder)}
    second = next(f for f in sorted(before) if f.startswith("second"))
    first = next(f for f in sorted(before) if f.startswith("first"))
    os.rename(source, kept)
    os.symlink(other, source)
    try:
        end = convert_saying_yes()
        if find_all(end, "Conversion is completed.", "label"):
            raise StepFailed("the run completed: the clip whose name leads to another video now was converted")
        screenshot("14-failed-list-swapped-source")
        cells = [c.name for c in find_all(find(end, role="table"), role="table cell")]
        print("  the failed list: %s" % cells)
        if cells[:1] != ["second"] or len(cells) < 2 or "leads to another file now" not in cells[1]:
            raise StepFailed("the failed list does not name the second clip with the reason: %s" % cells)
        after = {f: os.stat(os.path.join(folder, f)) for f in os.listdir(folder)}
        if sorted(after) != sorted(before):
            raise StepFailed("the output folder held %s, now %s" % (sorted(before), sorted(after)))
        was, now = before[second], after[second]
        if (was.st_ino, was.st_size, was.st_mtime_ns) != (now.st_ino, now.st_size, now.st_mtime_ns):
            raise StepFailed("%s was written from the video the clip's name leads to now" % second)
        if after[first].st_ino == before[first].st_ino or abs(float(probe(os.path.join(folder, first))
                                                                     ["format"]["duration"]) - 2.0) > 0.3:
            raise StepFailed("the first clip's output was not replaced by a new conversion")
        click(find(end, "OK", "push button"))
        wait_for("the main window back", lambda: not showing(end) and showing(main_window()), 30)
    finally:
        os.remove(source)
        os.rename(kept, source)


def step_preview():
    """The preview's Play button is drawn, and clicking it plays the clip in
    the preview picture."""
    main = main_window()
    click(find(conversion_list(), "second", "table cell"))
    picture = find(main, "Preview picture")
    play = find(main, role="push button", description="Play")
    image = screenshot("07-preview")
    area = extents(play)
    picture_box = box(extents(picture))
    colours = distinct_colours(image, area)
    if colours <= 8:
        image.crop(box(area)).resize((area[2] * 4, area[3] * 4)).save(
            os.path.join(shots, shot_prefix + "07-play-button.png"))
    last = [image.crop(picture_box).tobytes()]

    def settled():
        # Selecting a row may load a still into the picture; Play is judged after it.
        now = screenshot(area=picture_box).tobytes()
        same = now == last[0]
        last[0] = now
        return same
    wait_for("the preview picture to settle", settled, 30, interval=0.5)
    seen = [last[0]]
    click(play)

    def new_picture():
        # A frame of the clip: a picture of many colours not shown before.
        shot = screenshot(area=picture_box)
        if len(set(shot.getdata())) < 64 or shot.tobytes() in seen:
            return False
        seen.append(shot.tobytes())
        screenshot("08-playing")
        return True
    try:
        # A loaded machine may show only a few frames of the clip, so one new frame is enough.
        wait_for("a frame of the clip in the preview picture after Play", new_picture, 30, interval=0.05)
    finally:
        try:
            click(find(main, role="push button", description="Stop", timeout=5))
        except Exception as e:
            print("  (could not stop the preview: %s)" % e)
    if colours <= 8:
        raise StepFailed("the preview's Play button is blank on the screen: %d colour(s) in its %dx%d area "
                         "(it plays when clicked)" % (colours, area[2], area[3]))


def box(extent):
    x, y, w, h = extent
    return (x, y, x + w, y + h)


def open_window(button, title):
    """Clicks button and waits for the window titled title; returns it and
    its X window, which is among those the click showed."""
    shown_before = x_windows()
    click(button)
    dialog = window(title)
    return dialog, x_window_of(dialog, x_windows() - shown_before)


def step_clip_dialog():
    """The Clip dialog opens centred over the main window; its trim bar takes
    most of its row."""
    main = main_window()
    click(find(conversion_list(), "first", "table cell"))
    dialog, wid = open_window(find(main, "Clip", "push button",
                                   description="Clip current item into one or more segments"), "Clip")
    expect_centred("the Clip dialog", wid, "the main window", main_xid)
    bar = find(dialog, "Trim bar")
    screenshot("09-clip-dialog")
    bar_width = extents(bar)[2]
    row_width = extents(bar.parent)[2]
    click(find(dialog, "Cancel", "push button"))
    wait_for("the Clip dialog to close", lambda: not showing(dialog), 30)
    if bar_width < 0.6 * row_width:
        raise StepFailed("the Clip dialog's trim bar is %d px wide in a row of %d px (%.0f %%, want at least 60 %%)"
                         % (bar_width, row_width, 100.0 * bar_width / row_width))


def has_state(acc, state):
    try:
        return acc.getState().contains(state)
    except Exception:
        return False


def enabled(acc):
    return has_state(acc, pyatspi.STATE_ENABLED)


def step_edit_list_choice():
    """In the Edit dialog's own list the user picks the other clip and
    closes: the main list selects it, and the keys go on from it. Space
    unticks it, not the clip clicked before the dialog opened."""
    main = main_window()
    first = find(conversion_list(), "first", "table cell")
    click(first)
    wait_for("\"first\" the current row", lambda: has_state(first, pyatspi.STATE_FOCUSED), 15)
    dialog, wid = open_window(find(main, "Edit", "push button"), "Edit")
    click(find(find(dialog, role="tree"), "second", "table cell"))
    click(find(dialog, "Close", "push button"))
    wait_for("the Edit dialog to close", lambda: wid not in x_windows(), 30)
    second = find(conversion_list(), "second", "table cell")
    wait_for("\"second\" selected in the list", lambda: has_state(second, pyatspi.STATE_SELECTED), 15)
    if not has_state(first, pyatspi.STATE_CHECKED) or not has_state(second, pyatspi.STATE_CHECKED):
        raise StepFailed("both clips should be ticked before Space")
    xdotool("key", "space")
    wait_for("Space to untick a clip", lambda: not (has_state(first, pyatspi.STATE_CHECKED)
                                                    and has_state(second, pyatspi.STATE_CHECKED)), 15)
    screenshot("12-space-after-edit")
    if not has_state(first, pyatspi.STATE_CHECKED):
        raise StepFailed("Space unticked \"first\", the row clicked before the Edit dialog opened, not the "
                         "selected \"second\"")
    xdotool("key", "space")
    wait_for("Space to tick \"second\" again", lambda: has_state(second, pyatspi.STATE_CHECKED), 15)


def close_without_saving(dialog, close="Cancel", no="No"):
    """Closes dialog with its button close, answering no when it asks whether
    to save the changes."""
    click(find(dialog, close, "push button"))
    try:
        question = wait_for("the save question", lambda: next(
            (w for w in windows() if find_all(w, no, "push button")), None), 10)
        click(find(question, no, "push button"))
    except StepFailed:
        pass
    wait_for("the dialog to close", lambda: not showing(dialog), 30)


def attempt(name, step, *args):
    """Runs one step; a failure is recorded with a screenshot, and the run
    goes on where later steps do not depend on it."""
    print("step: %s" % name, flush=True)
    try:
        result = step(*args)
        print("  passed", flush=True)
        return True, result
    except Exception as e:
        if not isinstance(e, StepFailed):
            traceback.print_exc()
        print("  FAILED: %s" % e, flush=True)
        failures.append("%s: %s" % (name, e))
        keep_failure("failed-" + step.__name__)
        return False, None


def run_all():
    def body(program, home, env, root):
        media = movies(home)
        with program_session(home, env):
            screenshot("00-started")
            ok, _ = attempt("Add File lists and picks two clips", step_add_files, media)
            if ok:
                ok, _ = attempt("the profile box picks a profile", step_pick_profile)
            if ok:
                ok, folder = attempt("Convert runs", step_convert)
            if ok:
                ok, _ = attempt("ffprobe checks the outputs", step_check_outputs, folder, media)
            if ok:
                ok, _ = attempt("Convert again replaces the outputs after a question", step_convert, True)
            if ok:
                ok, _ = attempt("ffprobe checks the replaced outputs", step_check_outputs, folder, media)
            if ok:
                attempt("a file that came under an output's name after the question is not replaced",
                        step_changed_after_the_question, folder)
                attempt("a clip whose name leads to another video after it was added is not converted",
                        step_source_swapped_after_it_was_added, folder, media)
            later = [("the preview's Play button is drawn and plays", step_preview),
                     ("the Clip dialog's trim bar fills its row", step_clip_dialog),
                     ("the keys go on from the clip picked in the Edit dialog's list", step_edit_list_choice)]
            for name, step in later:
                if list_rows_safe():
                    attempt(name, step)
                else:
                    print("step: %s\n  SKIPPED: the clips are not in the list" % name)
                    failures.append("%s: not run" % name)

    return run_script("flow-", body)


def list_rows_safe():
    # Without waiting: the list is hidden until something is added.
    for tree in find_all(main_window(), role="tree", skip=("tree", "list")):
        if len([c for c in find_all(tree, role="table cell") if c.name in ("first", "second")]) == 2:
            return True
    return False


if __name__ == "__main__":
    sys.exit(run_all())
