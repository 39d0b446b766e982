#!/usr/bin/python3
"""Switches the installed converter to German the way a user does (Tools,
Language, Deutsch, clicked) on the screen size the README names, and reads
Qt's own file chooser: its columns, stock buttons and the sizes and dates of
the files, which must all be German and open wide enough to show; an output
folder typed into its chooser, taken with one click on Auswählen; names
typed in quotes into Add File's chooser, which adds exactly those, each
refused in one German sentence; the Profile Settings' bit rates in kbit/s,
and a user profile saved there showing its picture on the clip's row, also
after a restart; the clip's properties in German units; then the
Edit dialog, which opens into the screen's height and shows no channels for
the clip, which has no sound, and its preview: after the clip's end Step goes
on from the held picture and Stop comes back to it, a seek on it is where Play
goes on from, and a 3D change while it plays keeps it going from where it is.
Runs under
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
# Long enough to change a setting while it plays on from a seek to its first quarter.
CLIP_SECONDS = 8
# A user profile saved from the clip's settings.
USER_PROFILE = "Mein Profil"
# A channel apart from the others by this much is a picture's colour, not text's grey.
PICTURE_SATURATION = 60
CLOCK = re.compile(r"^(\d\d):(\d\d):(\d\d)/\d\d:\d\d:\d\d$")


def make_clip(folder):
    os.makedirs(folder)
    path = os.path.join(folder, "clip.mp4")
    flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=duration=%d:size=160x120:rate=10" % CLIP_SECONDS,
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


def make_named_files(folder):
    """Sixty files alike in name, no media: c00.mp4 to c59.mp4."""
    os.makedirs(folder)
    for n in range(60):
        with open(os.path.join(folder, "c%02d.mp4" % n), "w") as f:
            f.write("Not a clip: notes %d.\n" % n)
    return folder


def add_typed_names(folder, count):
    """Add File, the folder's path typed and Return, then count of its names
    typed in quotes and Return: the add takes exactly those files. They are
    no media, so the add's result lists each with one German sentence, none
    of FFmpeg's words in it."""
    names = ["c%02d.mp4" % n for n in range(count)]
    dialog, wid = flow.open_window(flow.find(flow.main_window(), "Datei hinzufügen", "push button"),
                                   "Videodatei wählen")
    field = flow.find(dialog, "Dateiname:", "text")
    flow.click(field)
    flow.xdotool("key", "ctrl+a")
    flow.xdotool("type", "--delay", 20, folder + "/")
    flow.xdotool("key", "Return")
    files = flow.find(dialog, role="tree")
    flow.wait_for("the folder's files listed", lambda: flow.find_all(files, "c00.mp4", "table cell") and not
                  flow.text_of(field), 30)
    typed = " ".join('"%s"' % n for n in names)
    flow.xdotool("type", "--delay", 20, typed)
    flow.wait_for("the names typed", lambda: flow.text_of(field) == typed, 30)
    flow.screenshot("typed-names-%d" % count)
    flow.xdotool("key", "Return")
    flow.wait_for("the chooser to close", lambda: wid not in flow.x_windows(), 30)
    result = flow.wait_for("the add's result", lambda: next(
        (w for w in flow.windows() if w.name == "Datei hinzufügen" and flow.find_all(w, role="table")), None), 120)
    flow.screenshot("add-result-%d" % count)
    table = flow.find(result, role="table")
    rows = {}
    # The rows scrolled out of sight too.
    for c in flow.find_all(table, role="table cell", only_showing=False):
        x, y = flow.extents(c)[:2]
        rows.setdefault(y, []).append((x, c.name))
    rows = [[name for _, name in sorted(row)] for _, row in sorted(rows.items())]
    print("  the add's result: %s" % rows, flush=True)
    flow.click(flow.find(result, "OK", "push button"))
    flow.wait_for("the add's result to close", lambda: not flow.showing(result), 30)
    listed = sorted(os.path.basename(r[0]) for r in rows if r)
    if listed != names:
        raise flow.StepFailed("typed %s, the add took %s" % (names, listed))
    reason = "Die Datei konnte nicht geladen werden. Die Datei ist beschädigt oder keine Mediendatei."
    wrong = [r for r in rows if r[-1] != reason]
    if wrong:
        raise flow.StepFailed("reasons not %r: %s" % (reason, wrong))


def choose_output_folder(folder):
    """Durchsuchen, the folder typed while the name completer lists it, one
    click on Auswählen: the chooser closes with that folder."""
    flow.click(flow.find(flow.main_window(), "Durchsuchen", "push button"))
    flow.choose_typed_folder(flow.window("Ausgabeordner wählen"), folder, "Auswählen")
    label = flow.find(flow.main_window(), "Ziel:", "label")
    chosen = [flow.text_of(f) for f in flow.find_all(label.parent, role="text")]
    if folder not in chosen:
        raise flow.StepFailed("the destination reads %s, not %s" % (chosen, folder))


def properties_in_german():
    """File, Eigenschaften on the clip: its rate and bit rate in German units,
    no English word among the values."""
    flow.click(flow.find(flow.conversion_list(), "clip", "table cell"))
    flow.click(menu_item("Datei"))
    flow.click(menu_item("Eigenschaften"))
    dialog = flow.window("Eigenschaften")
    values = flow.wait_for("the values shown", lambda: [l.name for l in flow.find_all(dialog, role="label")
                                                         if re.search(r"\d", l.name or "")], 20)
    flow.screenshot("properties")
    print("  the properties: %s" % values, flush=True)
    flow.click(flow.find(dialog, "OK", "push button"))
    flow.wait_for("the properties to close", lambda: not flow.showing(dialog), 20)
    english = [v for v in values if re.search(r"\b(fps|kbps|N/A)\b", v)]
    if english or "10 Bilder/s" not in values or not any(re.match(r"^\d+ kbit/s$", v) for v in values):
        raise flow.StepFailed("the properties read %s, want \"10 Bilder/s\" and \"kbit/s\"" % values)


def coloured(area):
    """Whether the area of the screen holds a picture's colours, where text is
    drawn in greys."""
    image = flow.screenshot(area=area).convert("RGB")
    return any(max(p) - min(p) > PICTURE_SATURATION for p in image.getdata())


def profile_settings_in_german():
    """The gear beside the profile box: the bit rates' lists read kbit/s;
    saved as a user profile ("Speichern unter...") and taken with OK, the
    clip's row shows that profile with a picture, as the catalogue's show
    theirs."""
    row = flow.find(flow.conversion_list(), "clip", "table cell")
    flow.click(row)
    dialog, wid = flow.open_window(flow.find(flow.main_window(), "Erweiterte Profileinstellungen bearbeiten",
                                             "push button"), "Profileinstellungen")
    boxes = flow.find_all(dialog, role="combo box")
    rates = [i.name for b in boxes for i in flow.find_all(b, role="list item", only_showing=False)
             if re.search(r"\d", i.name or "")] + [b.name for b in boxes if re.search(r"\d", b.name or "")]
    flow.screenshot("profile-settings")
    print("  the settings' numbers: %s" % sorted(set(rates)), flush=True)
    english = sorted(set(r for r in rates if re.search(r"\b(fps|kbps|N/A)\b", r)))
    if english or not any(re.match(r"^\d+ kbit/s$", r) for r in rates):
        raise flow.StepFailed("the Profile Settings read %s, want kbit/s" % (english or sorted(set(rates))))
    flow.click(flow.find(dialog, "Speichern unter...", "push button"))
    prompt = flow.window("Speichern unter...")
    flow.type_into(flow.find(prompt, role="text"), USER_PROFILE)
    flow.click(flow.find(prompt, "OK", "push button"))
    flow.wait_for("the name prompt to close", lambda: not flow.showing(prompt), 15)
    flow.click(flow.find(dialog, "OK", "push button"))
    flow.wait_for("the Profile Settings to close", lambda: wid not in flow.x_windows(), 15)
    expect_picture_beside_user_profile("user-profile-row")


def expect_picture_beside_user_profile(shot):
    cell = flow.wait_for("the user profile on the clip's row", lambda: next(
        (c for c in flow.find_all(flow.conversion_list(), role="table cell") if USER_PROFILE in (c.name or "")),
        None), 15)
    # Away from the row, which draws its profile as a box while the pointer is over it.
    flow.xdotool("mousemove", "--sync", 1, 1)
    x, y, w, h = flow.extents(cell)
    picture = (x, y, x + min(w, h), y + h)
    try:
        flow.wait_for("a picture beside the user profile's name", lambda: coloured(picture), 10)
    finally:
        flow.screenshot(shot)


def user_profile_after_a_restart(clip):
    """Started again, the clip added anew and the user profile picked in the
    profile box's User Defined group: the row shows the profile's picture."""
    flow.click(flow.find(flow.main_window(), "Datei hinzufügen", "push button"))
    dialog = flow.window("Videodatei wählen")
    flow.type_into(flow.find(dialog, "Dateiname:", "text"), clip)
    flow.xdotool("key", "Return")
    flow.click(flow.wait_for("the clip in the list", lambda: next(
        iter(flow.find_all(flow.conversion_list(), "clip", "table cell")), None), 120))
    picker = flow.find(flow.main_window(), role="combo box")
    flow.click(picker)
    flow.click(flow.find(flow.find(picker, "Profilgruppen", timeout=15), "Benutzerdefiniert"))
    profiles = flow.find(picker, "Profile")
    flow.click(flow.find(profiles, USER_PROFILE, prefix=True))
    flow.wait_for("the popup to close", lambda: not flow.visible(profiles), 15)
    expect_picture_beside_user_profile("user-profile-row-restarted")


def open_editor():
    """The Edit dialog opens into the screen's height, so that its output
    picture is more than a strip."""
    dialog, wid = flow.open_window(flow.find(flow.main_window(), "Bearbeiten", "push button"), "Bearbeiten")
    x, y, w, h = flow.settled_geometry(wid)
    flow.screenshot("02-editor")
    print("  the Edit dialog at (%d,%d) %dx%d" % (x, y, w, h), flush=True)
    if h < flow.SCREEN[1] - EDITOR_SLACK:
        raise flow.StepFailed("the Edit dialog opens %d px tall on a screen of %d" % (h, flow.SCREEN[1]))
    return dialog


def no_channels_without_sound(dialog):
    """The clip has no sound, and the output is written without: both panes
    show a dash for the channels, the output its frame."""
    channels = [l.name for l in flow.find_all(dialog, "Kanäle:", "label", prefix=True)]
    frames = [l.name for l in flow.find_all(dialog, "Auflösung:", "label", prefix=True)]
    print("  the panes: %s; %s" % (channels, frames), flush=True)
    if channels != ["Kanäle: -", "Kanäle: -"]:
        raise flow.StepFailed("the panes show %s for a clip without sound" % channels)
    if not any(re.match(r"^Auflösung: \d+\*\d+$", f) for f in frames):
        raise flow.StepFailed("no output frame among %s" % frames)


def clock(dialog):
    """The preview's clock in seconds, or None while it is not shown."""
    for label in flow.find_all(dialog, role="label"):
        m = CLOCK.match(label.name or "")
        if m:
            return int(m.group(1)) * 3600 + int(m.group(2)) * 60 + int(m.group(3))
    return None


def follow_clock(dialog, what, past, lowest):
    """Waits for the clock to pass past while the preview plays, and fails
    if it shows less than lowest on the way."""
    seen = []

    def passed():
        now = clock(dialog)
        if now is not None and (not seen or seen[-1] != now):
            seen.append(now)
        if now is not None and now < lowest:
            raise flow.StepFailed("%s: the clock went back to %d s" % (what, now))
        return now is not None and now > past
    try:
        flow.wait_for("%s: the clock past %d s" % (what, past), passed, CLIP_SECONDS + 10, 0.1)
    except flow.StepFailed as e:
        raise flow.StepFailed("%s (read %s)" % (e, seen))
    if not flow.find_all(dialog, "Pause", "push button"):
        raise flow.StepFailed("%s: the preview stopped at %d s" % (what, seen[-1]))
    return seen[-1]


def play_on_from_the_held_picture(dialog):
    """The clip plays on its own to its end and holds its first picture;
    Step goes on from it and Stop after the step comes back to it; a
    click on the play bar seeks there, and Play goes on from that
    point, with no new set-up; ticking 3D while it plays keeps it going."""
    bar = flow.find(dialog, "Wiedergabeposition", "slider")
    flow.find(dialog, "Pause", "push button", timeout=20)
    flow.wait_for("the clip played to its end, back at 0 s", lambda: clock(dialog) == 0 and flow.find_all(
        dialog, "Wiedergabe", "push button"), CLIP_SECONDS + 30)
    flow.wait_for("the play bar enabled on the held picture", lambda: flow.enabled(bar), 10)
    step = flow.find(dialog, "Schritt", "push button")
    stop = flow.find(dialog, "Stopp", "push button")
    flow.wait_for("Step enabled on the held picture", lambda: flow.enabled(step), 10)
    if flow.enabled(stop):
        raise flow.StepFailed("Stop is enabled on the held picture, where a stop comes back to")
    flow.click(step)
    flow.wait_for("Stop enabled on the stepped picture", lambda: flow.enabled(stop), 10)
    flow.screenshot("03-stepped")
    flow.click(stop)
    flow.wait_for("Stop back to the held picture at 0 s", lambda: not flow.enabled(stop) and clock(dialog) == 0
                  and flow.enabled(step) and flow.enabled(bar), 20)
    before = flow.preview_set_ups()
    x, y, w, h = flow.extents(bar)
    flow.point_at(x + w // 4, y + h // 2, "click", 1)
    sought = flow.wait_for("the clock to follow a click on the play bar",
                           lambda: clock(dialog) if clock(dialog) else None, 10)
    flow.screenshot("04-sought")
    print("  sought to %d s on the held picture" % sought, flush=True)
    flow.click(flow.find(dialog, "Wiedergabe", "push button"))
    at = follow_clock(dialog, "Play after the seek", sought, sought)
    flow.click(flow.find(dialog, "3D-Einstellungen einschalten", "check box"))
    print("  3D ticked at %d s" % at, flush=True)
    follow_clock(dialog, "a 3D change while playing", at + 1, at)
    flow.screenshot("05-3d-playing")
    if flow.preview_set_ups() != before:
        raise flow.StepFailed("the preview was set up %d time(s) anew between the seek and the 3D change"
                              % (flow.preview_set_ups() - before))


def run_all():
    def body(program, home, env, root):
        clip_folder = os.path.dirname(make_clip(os.path.join(home, "Filme")))
        named_folder = make_named_files(os.path.join(home, "Notizen"))
        with flow.program_session(home, env):
            print("step: Tools, Language, Deutsch", flush=True)
            switch_to_german()
            print("step: the file chooser in German", flush=True)
            read_chooser(clip_folder)
            print("  passed", flush=True)
            print("step: names typed in quotes add exactly those files, refused in German", flush=True)
            add_typed_names(named_folder, 7)
            print("  passed", flush=True)
            print("step: a typed output folder chosen with one click", flush=True)
            choose_output_folder(clip_folder)
            print("  passed", flush=True)
            print("step: the Profile Settings in German; a user profile saved there shows its picture",
                  flush=True)
            profile_settings_in_german()
            print("  passed", flush=True)
            print("step: the properties in German", flush=True)
            properties_in_german()
            print("  passed", flush=True)
            print("step: the Edit dialog takes the screen's height", flush=True)
            dialog = open_editor()
            print("  passed", flush=True)
            print("step: no channels for a clip without sound", flush=True)
            no_channels_without_sound(dialog)
            print("  passed", flush=True)
            print("step: Step and Stop on the held picture; Play goes on from a seek on it, and through a 3D "
                  "change", flush=True)
            play_on_from_the_held_picture(dialog)
            print("  passed", flush=True)
            flow.close_without_saving(dialog, "Schließen", "Nein")
        with flow.program_session(home, env, "program-restarted"):
            print("step: after a restart, the user profile picked for a row shows its picture", flush=True)
            user_profile_after_a_restart(os.path.join(clip_folder, "clip.mp4"))
            print("  passed", flush=True)

    # The README's screen: what a newcomer sees first.
    flow.SCREEN = (1280, 800)
    return flow.run_script("de-", body)


if __name__ == "__main__":
    sys.exit(run_all())
