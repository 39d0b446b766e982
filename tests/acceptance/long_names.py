#!/usr/bin/python3
"""Long names where the program says why it could not convert, in English on
a screen of 1600x1000 and in German on one of 1280x800. A source with a
200-character name, converted into a small tmpfs that cannot hold its output:
the failed list's reason names the output whole, its last characters ('.mp4"')
drawn inside the reason's cell, also after the column divider is dragged.
Then an output folder with a 245-character path, chosen through the folder
dialog and replaced with a plain file: Convert says it cannot be created in
a box as wide as a broken name makes every box, two thirds of the screen.
Runs the installed program under an X server, a window manager and a session
bus of its own, on a fresh home, with the helpers of user_flow.py.

usage: long_names.py PROGRAM SCREENSHOT_FOLDER [en|de]
"""

import os
import subprocess
import sys

import user_flow as flow

TEXTS = {
    "en": {"destination": "Destination:", "add": "Add File", "chooser": "Select Video File", "file name": "File name:", "browse": "Browse",
           "folder chooser": "Select Output Folder", "choose": "Choose", "yes": "Yes",
           "convert": "Convert checked item(s)", "failed": "Failed to convert the following file(s):",
           "full": "No space left on device", "not created": 'The output folder "%s" cannot be created.'},
    "de": {"destination": "Ziel:", "add": "Datei hinzufügen", "chooser": "Videodatei wählen", "file name": "Dateiname:",
           "browse": "Durchsuchen", "folder chooser": "Ausgabeordner wählen", "choose": "Auswählen", "yes": "Ja",
           "convert": "Angehakte Einträge umwandeln",
           "failed": "Folgende Dateien konnten nicht umgewandelt werden:", "full": None,
           "not created": 'Der Ausgabeordner "%s" kann nicht angelegt werden.'},
}
# A name the reason must show whole: 200 characters, no blank in it.
STEM = ("a_long_recording_of_the_summer_holiday_by_the_sea_with_the_whole_family_" * 3)[:200]
# Less than the output of the clip needs.
DISK_SIZE = "64k"
# The longest folder path the test builds toward: each piece a name of its own.
FOLDER_PATH_LENGTH = 245
# A channel differs by more than this from the cell's own colour where a glyph is drawn.
INK = 96
# Pixels of a reason's cell kept clear of text at its right and bottom edges.
MARGIN = 2
DRAG = 150
# The folder's sentence takes no more lines than this in a box as wide as the
# rule makes it; broken every few names, as a narrow box broke it, it took ten.
BOX_LINES = 3
# The list's frame around its rows.
FRAME = 1


def make_clip(folder):
    os.makedirs(folder)
    path = os.path.join(folder, STEM + ".mp4")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=duration=2:size=320x240:rate=25",
              "-f", "lavfi", "-i", "sine=duration=2", "-c:v", "mpeg4", "-c:a", "aac", path])
    return path


def mount_small_disk(folder):
    """A tmpfs too small for the output; None where this machine cannot mount one."""
    os.makedirs(folder)
    done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%s,mode=0777" % DISK_SIZE, "tmpfs", folder],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if done.returncode != 0:
        return done.stdout.decode(errors="replace").strip() or "mount failed"
    return None


def long_folder(base):
    """A folder path of FOLDER_PATH_LENGTH characters under base, its last
    piece not made yet."""
    path = base
    n = 0
    while len(path) < FOLDER_PATH_LENGTH - 40:
        piece = "a_long_nested_output_folder_%d" % n
        path = os.path.join(path, piece)
        n += 1
    last = "last_folder_"
    last += "x" * (FOLDER_PATH_LENGTH - len(path) - 1 - len(last))
    path = os.path.join(path, last)
    os.makedirs(path)
    return path


def add_typed(texts, path):
    """Add File, the path typed into the file dialog's name field, Return."""
    flow.click(flow.find(flow.main_window(), texts["add"], "push button"))
    dialog = flow.window(texts["chooser"])
    field = flow.find(dialog, texts["file name"], "text")
    flow.click(field)
    flow.xdotool("type", "--delay", 10, path)
    flow.wait_for("the path typed", lambda: flow.text_of(field) == path, 30)
    flow.xdotool("key", "Return")
    flow.wait_for("the clip in the conversion list", lambda: flow.find_all(flow.conversion_list(), STEM,
                                                                           "table cell"), 120)


def choose_destination(texts, folder):
    flow.click(flow.find(flow.main_window(), texts["browse"], "push button"))
    flow.choose_typed_folder(flow.window(texts["folder chooser"]), folder, texts["choose"], listed=False)
    label = flow.find(flow.main_window(), texts["destination"], "label")
    flow.wait_for("the destination %s" % folder, lambda: folder in [flow.text_of(t) for t in flow.find_all(
        label.parent, role="text")], 15)


def convert(texts):
    """Convert; a question whether the disk holds the output is answered Yes."""
    flow.click(flow.find(flow.main_window(), role="push button", description=texts["convert"]))


def failed_list(texts):
    while True:
        shown = flow.wait_for("the failed list", lambda: next(
            (w for w in flow.windows() if flow.find_all(w, texts["failed"], "label")
             or flow.find_all(w, texts["yes"], "push button")), None), 180)
        if flow.find_all(shown, texts["failed"], "label"):
            return shown
        flow.screenshot("disk-question")
        flow.click(flow.find(shown, texts["yes"], "push button"))
        flow.wait_for("the question to close", lambda: not flow.showing(shown), 30)


def drawn(area):
    """The area (x, y, width, height) of the screen as drawn: a test for
    text's ink at a pixel, and the rows of pixels its lines take, top to
    bottom."""
    x, y, w, h = area
    image = flow.screenshot(area=(x, y, x + w, y + h)).convert("RGB")
    colours = {}
    for p in image.getdata():
        colours[p] = colours.get(p, 0) + 1
    paper = max(colours, key=colours.get)

    def ink(px, py):
        p = image.getpixel((px, py))
        return max(abs(p[i] - paper[i]) for i in range(3)) > INK
    bands = []
    for py in range(h):
        if any(ink(px, py) for px in range(w)):
            if bands and bands[-1][1] == py:
                bands[-1][1] = py + 1
            else:
                bands.append([py, py + 1])
    return ink, bands


def text_lines(label):
    return len(drawn(flow.extents(label))[1])


def rows_area(table):
    """Where the table shows its rows: inside its frame, below its headers."""
    x, y, w, h = flow.extents(table)
    top = max(sum(flow.extents(c)[1::2]) for c in flow.find_all(table, role="table column header"))
    return x + FRAME, top, w - 2 * FRAME, y + h - FRAME - top


def shown_part(cell, table):
    """The part of the cell the table shows, and how far the cell reaches
    below it."""
    x, y, w, h = flow.extents(cell)
    ax, ay, aw, ah = rows_area(table)
    top, bottom = max(y, ay), min(y + h, ay + ah)
    return (x, top, w, bottom - top), y + h - bottom


def cut_at_edge(cell, table):
    """Where the cell's text is cut, as drawn: below the list's edge, a line
    running past the cell's right edge leaves glyphs at that edge, and a line
    cut by its bottom edge is drawn lower than its other lines. None when
    clear."""
    area, below = shown_part(cell, table)
    if below > 0:
        return "its last %d px below the list's edge" % below
    ink, bands = drawn(area)
    w, h = area[2:]
    if any(ink(px, py) for py in range(h) for px in range(w - MARGIN, w)):
        return "glyphs at the cell's right edge"
    if not bands:
        return "no text drawn"
    tallest = max(b - a for a, b in bands)
    if bands[-1][1] == h and bands[-1][1] - bands[-1][0] < tallest:
        return "the last of %d lines cut by the bottom edge (%dx%d)" % (len(bands), w, h)
    return None


def reason_shown_whole(texts, dialog, name, path):
    rows = flow.table_rows(dialog)
    print("  the failed list: %s" % rows, flush=True)
    row = next((r for r in rows if r and r[0] == STEM), None)
    if not row or len(row) < 2:
        raise flow.StepFailed("the failed list does not name the source: %s" % rows)
    reason = row[-1]
    if '"%s"' % path not in reason or (texts["full"] and texts["full"] not in reason):
        raise flow.StepFailed("the reason %r does not name %s as the disk's full" % (reason, path))
    table = flow.find(dialog, role="table")
    cell = flow.find(table, reason, "table cell")

    def scrolled_to_its_end():
        """A reason taller than the list is read with the mouse wheel."""
        (x, y, w, h), below = shown_part(cell, table)
        if below <= 0:
            return True
        flow.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
        flow.xdotool("click", 5)
        return False
    try:
        flow.wait_for("the reason's end scrolled into the list", scrolled_to_its_end, 20)
        flow.wait_for("the reason drawn whole", lambda: not cut_at_edge(cell, table), 10)
    except flow.StepFailed:
        raise flow.StepFailed("%s: the reason is cut: %s" % (name, cut_at_edge(cell, table)))
    finally:
        flow.screenshot(name)
    return table, cell


def drag_divider(table, cell, by):
    """The divider between the name's and the reason's headers dragged by by
    pixels; waits for the reason's cell to move with it."""
    headers = sorted(flow.find_all(table, role="table column header"), key=lambda c: flow.extents(c)[0])
    x, y, w, h = flow.extents(headers[0])
    before = flow.extents(cell)
    flow.xdotool("mousemove", "--sync", x + w - 1, y + h // 2)
    flow.xdotool("mousedown", 1)
    for step in range(1, 11):
        flow.xdotool("mousemove", "--sync", x + w - 1 + by * step // 10, y + h // 2)
    flow.xdotool("mouseup", 1)
    flow.wait_for("the reason's cell to follow the divider", lambda: flow.extents(cell)[0] != before[0], 10)


def failed_list_shows_the_name(texts, lang, disk):
    choose_destination(texts, disk)
    convert(texts)
    dialog = failed_list(texts)
    path = os.path.join(disk, STEM + ".mp4")
    table, cell = reason_shown_whole(texts, dialog, "01-failed-list", path)
    drag_divider(table, cell, -DRAG)
    reason_shown_whole(texts, dialog, "02-divider-left", path)
    drag_divider(table, cell, 2 * DRAG)
    reason_shown_whole(texts, dialog, "03-divider-right", path)
    flow.click(flow.find(dialog, "OK", "push button"))
    flow.wait_for("the failed list to close", lambda: not flow.showing(dialog), 30)


def folder_box_as_wide_as_the_rule(texts, lang, folder):
    """The chosen folder replaced by a plain file: Convert says it cannot be
    created, in a box two thirds of the screen wide."""
    choose_destination(texts, folder)
    os.rmdir(folder)
    with open(folder, "w") as f:
        f.write("a plain file where the output folder was\n")
    shown_before = flow.x_windows()
    convert(texts)
    said = texts["not created"] % folder
    box = flow.wait_for("the box that the folder cannot be created", lambda: next(
        (w for w in flow.windows() if any(flow.text_of(l) == said or l.name == said
                                          for l in flow.find_all(w, role="label"))), None), 60)
    wid = flow.x_window_of(box, flow.x_windows() - shown_before)
    x, y, w, h = flow.settled_geometry(wid)
    flow.screenshot("04-folder-box")
    label = next(l for l in flow.find_all(box, role="label") if said in (flow.text_of(l), l.name))
    lines = text_lines(label)
    print("  the box at (%d,%d) %dx%d on a screen of %dx%d, its text in %d lines"
          % (x, y, w, h, flow.SCREEN[0], flow.SCREEN[1], lines), flush=True)
    flow.click(flow.find(box, "OK", "push button"))
    flow.wait_for("the box to close", lambda: not flow.showing(box), 30)
    os.remove(folder)
    os.makedirs(folder)
    room = flow.SCREEN[0] * 2 // 3
    if w > room or w < room // 2 or lines > BOX_LINES:
        raise flow.StepFailed("the box is %d px wide in %d lines on a screen of %d px, where a broken name "
                              "takes up to %d px first" % (w, lines, flow.SCREEN[0], room))


def switch_to_german():
    for name in ("Tools", "Language", "Deutsch"):
        flow.click(flow.wait_for("the menu item %r" % name, lambda: next(
            (m for m in flow.find_all(flow.app, name) if m.getRoleName() in ("menu", "menu item")
             and flow.visible(m)), None), 20))
    flow.wait_for("the window in German", lambda: flow.find_all(flow.app, "Datei hinzufügen", "push button"), 20)


def one_language(lang):
    texts = TEXTS[lang]

    def body(program, home, env, root):
        clip = make_clip(os.path.join(home, "Movies"))
        disk = os.path.join(root, "small-disk")
        missing = mount_small_disk(disk)
        if missing:
            if os.environ.get("CI") == "true":
                raise flow.StepFailed("no tmpfs can be mounted here: %s" % missing)
            print("SKIPPED: no tmpfs can be mounted here: %s" % missing, flush=True)
            return
        try:
            folder = long_folder(home)
            with flow.program_session(home, env):
                if lang == "de":
                    switch_to_german()
                add_typed(texts, clip)
                print("step: the failed list shows the reason with the long name whole", flush=True)
                failed_list_shows_the_name(texts, lang, disk)
                print("  passed", flush=True)
                print("step: the box for a folder that cannot be created is as wide as the rule", flush=True)
                folder_box_as_wide_as_the_rule(texts, lang, folder)
                print("  passed", flush=True)
        finally:
            subprocess.run(["umount", "-l", disk])

    return flow.run_script("ln-%s-" % lang, body)


SCREENS = {"en": (1600, 1000), "de": (1280, 800)}


def run_all():
    """Each language on a desktop of its own, in a process of its own: the
    accessibility bus is joined once per process."""
    if len(sys.argv) > 3:
        flow.SCREEN = SCREENS[sys.argv[3]]
        return one_language(sys.argv[3])
    ended = [subprocess.run([sys.executable, __file__, sys.argv[1], sys.argv[2], lang]).returncode
             for lang in SCREENS]
    return 1 if any(ended) else 0


if __name__ == "__main__":
    sys.exit(run_all())
