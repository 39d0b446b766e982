#!/usr/bin/python3
"""A folder typed while the name completer lists it is chosen with one click.
Then an output folder typed as "S/link/.." where link leads to another
folder, after the chooser has shown S: the folder above the link's target, as
the kernel and the shell walk it. The replace question names the file that
is replaced there, the outputs land there, and the user's file of the same
name in S stays as it was. A link of the user's own there that leads to no
file yet is asked about too, naming where it leads, and the output goes there.
Runs the installed program under an X server, a window manager and a session
bus of its own, on a fresh home, with the helpers of user_flow.py.

usage: output_paths.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import sys

import user_flow as flow

USERS_FILE = b"the user's own file, not a video"
OLD_OUTPUT = b"an older output"


def destination_field():
    label = flow.find(flow.main_window(), "Destination:", "label")
    fields = flow.find_all(label.parent, role="text")
    if not fields:
        raise flow.StepFailed("no destination field beside its label")
    return fields[0]


def choose_destination(folder, listed):
    """Browse opens the folder dialog; the path typed into its name field,
    one click on Choose, even while the name completer's list shows."""
    flow.click(flow.find(flow.main_window(), "Browse", "push button"))
    flow.choose_typed_folder(flow.window("Select Output Folder"), folder, "Choose", listed)
    return flow.text_of(destination_field())


def convert_answering():
    """Convert; each replace question is read, then answered Yes."""
    flow.click(flow.find(flow.main_window(), "Convert", "push button", description="Convert checked item(s)"))
    asked = []
    while True:
        shown = flow.wait_for("a replace question or the end of the run",
                              lambda: flow.completed_box() or next((w for w in flow.windows()
                                                                    if w.name == "Confirm File Replace"), None), 180)
        if shown.name != "Confirm File Replace":
            break
        labels = [flow.text_of(l) or l.name for l in flow.find_all(shown, role="label")]
        asked.append(" ".join(labels))
        flow.screenshot("replace-question-%d" % len(asked))
        flow.click(flow.find(shown, "Yes", "push button"))
        flow.wait_for("the replace question to close", lambda: not flow.showing(shown), 30)
    done = flow.completed_box()
    flow.screenshot("converted")
    flow.click(flow.find(done, "OK", "push button"))
    flow.wait_for("the main window back", lambda: not flow.showing(done) and flow.showing(flow.main_window()), 30)
    return asked


def run_all():
    def body(program, home, env, root):
        media = flow.movies(home)
        out = os.path.join(home, "Out")
        os.makedirs(os.path.join(out, "S"))
        os.makedirs(os.path.join(out, "T", "inner"))
        os.symlink("../T/inner", os.path.join(out, "S", "link"))
        with open(os.path.join(out, "S", "first.mp4"), "wb") as f:
            f.write(USERS_FILE)
        with open(os.path.join(out, "T", "first.mp4"), "wb") as f:
            f.write(OLD_OUTPUT)
        real_t = os.path.join(os.path.realpath(out), "T")
        os.symlink("later.mp4", os.path.join(out, "T", "second.mp4"))
        with flow.program_session(home, env):
            flow.step_add_files(media)
            flow.step_pick_profile()
            # A folder the completer lists as it is typed: the first click
            # on Choose closes the list and chooses. The chooser has then
            # listed S, where its own model would take link/.. for S.
            listed = os.path.join(out, "S")
            chosen = choose_destination(listed, True)
            flow.check("the listed folder chosen with one click", chosen == listed, chosen)
            chosen = choose_destination(os.path.join(out, "S", "link", ".."), False)
            flow.screenshot("destination")
            print("destination: %s" % chosen, flush=True)
            asked = convert_answering()

        replaced = os.path.join(real_t, "first.mp4")
        flow.check("two questions, the first for the file beside the link's target", len(asked) == 2
              and ('"%s" exists' % replaced) in asked[0], repr(asked))
        later = os.path.join(real_t, "later.mp4")
        flow.check("the second for the link that leads to no file yet, naming where it leads", len(asked) == 2
              and ('"%s" is a link to "%s", which does not exist yet' % (os.path.join(real_t, "second.mp4"), later))
              in asked[1], repr(asked))
        flow.check("the link stays", os.path.islink(os.path.join(real_t, "second.mp4")))
        flow.check("the question does not speak of the path as typed", all("link/.." not in a for a in asked),
              repr(asked))
        with open(os.path.join(out, "S", "first.mp4"), "rb") as f:
            flow.check("the user's file in S is untouched", f.read() == USERS_FILE)
        flow.check("nothing else written into S", sorted(os.listdir(os.path.join(out, "S"))) == ["first.mp4", "link"],
              repr(sorted(os.listdir(os.path.join(out, "S")))))
        for name, seconds in (("first.mp4", 2.0), ("second.mp4", 3.0)):
            path = os.path.join(real_t, name)
            try:
                got = float(flow.probe(path)["format"]["duration"])
            except Exception as e:
                got = -1
                print("probe %s: %s" % (path, e))
            flow.check("%s converted beside the link's target" % name, abs(got - seconds) < 0.3, "%.2f s" % got)

    return flow.run_script("op-", body)


if __name__ == "__main__":
    sys.exit(run_all())
