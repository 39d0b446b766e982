#!/usr/bin/python3
"""Stop, then Yes, in the middle of a run of two clips, first in English, then
after Tools, Language, Deutsch with Enter in place of the click on Yes (Yes is
the question's default, as Stop asked for it): a box says what the run made (one of the two
outputs) and that the unfinished one was removed, and the folder holds just
the one made. Runs under an X server, a window manager and a session bus of
its own, on a fresh home, with the helpers of user_flow.py.

usage: stop_run.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import sys

import user_flow as flow

TEXTS = {
    "en": {"convert": "Convert checked item(s)", "stop": "Stop", "yes": "Yes", "creating": "Creating File: ",
           "question": "Are you sure to stop conversion?",
           "said": "The conversion was stopped.\nOutputs made: 1 of 2.\nThe unfinished output was removed."},
    "de": {"convert": "Angehakte Einträge umwandeln", "stop": "Stopp", "yes": "Ja",
           "creating": "Datei wird erstellt: ", "question": None,
           "said": "Die Umwandlung wurde gestoppt.\nErstellte Ausgaben: 1 von 2.\n"
                   "Die unfertige Ausgabe wurde entfernt."},
}


def make_media(folder):
    """A short clip and a long one, named as user_flow's Add File picks them.
    The long one outlasts the clicks from its start to Yes on any machine: a
    minute of it ended first on two cores while other tests ran beside."""
    os.makedirs(folder)
    for seconds, name in ((2, "first.mp4"), (300, "second.mp4")):
        flow.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                  "testsrc=duration=%d:size=320x240:rate=25" % seconds, "-f", "lavfi", "-i",
                  "sine=duration=%d" % seconds, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                  "-c:a", "aac", os.path.join(folder, name)])


def menu_item(name):
    return flow.wait_for("the menu item %r" % name, lambda: next(
        (m for m in flow.find_all(flow.app, name) if m.getRoleName() in ("menu", "menu item")
         and flow.visible(m)), None), 20)


def switch_to_german():
    flow.click(menu_item("Tools"))
    flow.click(menu_item("Language"))
    flow.click(menu_item("Deutsch"))
    flow.wait_for("the window in German", lambda: flow.find_all(flow.app, "Datei hinzufügen", "push button"), 20)


def run_window():
    hits = [w for w in flow.windows() if flow.find_all(w, "Pause", "push button", only_showing=False)]
    return hits[0] if hits else None


def stop_in_the_middle(lang, folder, by_enter=False):
    """Convert; Stop, then Yes (clicked, or Enter), once the long clip converts."""
    texts = TEXTS[lang]
    for name in os.listdir(folder) if os.path.isdir(folder) else []:
        os.remove(os.path.join(folder, name))
    flow.click(flow.find(flow.main_window(), role="push button", description=texts["convert"]))
    run = flow.wait_for("the conversion dialog", run_window, 60)
    flow.wait_for("the long clip converting", lambda: flow.find_all(
        run, texts["creating"] + "second.mp4", "label") and os.path.exists(os.path.join(folder, "first.mp4")), 120)
    stop = flow.find(run, texts["stop"], "push button")
    flow.wait_for("Stop enabled", lambda: flow.enabled(stop), 60)
    flow.click(stop)
    question = flow.wait_for("the stop question", lambda: next(
        (w for w in flow.windows() if w is not run and flow.find_all(w, texts["yes"], "push button")), None), 30)
    if texts["question"] and not flow.find_all(question, texts["question"], "label"):
        raise flow.StepFailed("the stop question reads otherwise")
    if by_enter:
        flow.wait_for("the stop question active",
                      lambda: flow.has_state(question, flow.pyatspi.STATE_ACTIVE), 30)
        flow.xdotool("key", "Return")
    else:
        flow.click(flow.find(question, texts["yes"], "push button"))
    said = texts["said"]
    box = flow.wait_for("the box after the stop", lambda: next(
        (w for w in flow.windows() if flow.find_all(w, said.split("\n")[0], "label", prefix=True)), None), 60)
    flow.screenshot("%s-01-stopped" % lang)
    label = flow.find(box, said.split("\n")[0], "label", prefix=True)
    if label.name != said:
        raise flow.StepFailed("the box after the stop reads %r, not %r" % (label.name, said))
    made = sorted(os.listdir(folder))
    if made != ["first.mp4"]:
        raise flow.StepFailed("the folder holds %s after the stop, not the one output made" % made)
    flow.click(flow.find(box, "OK", "push button"))
    flow.wait_for("the main window back", lambda: not flow.showing(box) and flow.showing(flow.main_window()), 30)
    flow.screenshot("%s-02-main-window" % lang)


def run_all():
    def body(program, home, env, root):
        media = os.path.join(home, "Videos")
        make_media(media)
        with flow.program_session(home, env):
            print("step: two clips added with a profile", flush=True)
            flow.step_add_files(media)
            flow.step_pick_profile()
            folder = flow.destination()
            print("step: Stop, then Yes, says what the run made", flush=True)
            stop_in_the_middle("en", folder)
            print("step: the same in German, with Enter in the question", flush=True)
            switch_to_german()
            stop_in_the_middle("de", folder, by_enter=True)

    return flow.run_script("sr-", body)


if __name__ == "__main__":
    sys.exit(run_all())
