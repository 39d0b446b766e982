#!/usr/bin/python3
"""Qt's file dialog keeps its history in the user's QtProject.conf; one whose
stored list nests 100,000 deep would end the program inside Qt as the
dialog opens. On a fresh home holding such a file, the program sets it aside
as it starts; Add File opens the real file dialog, clips are picked with
clicks, the dialog opens again from the store it wrote, and the program ends
cleanly. Runs with the helpers of user_flow.py.

usage: dialog_history.py PROGRAM SCREENSHOT_FOLDER (a folder of its own: it is emptied)
"""

import glob
import os
import struct
import sys

import user_flow as flow

DEPTH = 100000


def nested_list(depth):
    """A stored variant list holding a list, depth deep, around the int 7."""
    raw = struct.pack(">II", 9, 1) * (depth - 1) + struct.pack(">II", 2, 7)
    return "@Variant(" + "".join("\\x%x" % b for b in raw) + ")"


def expect_set_aside(store, text):
    aside = glob.glob(store + ".undecodable-*")
    if os.path.exists(store) or len(aside) != 1:
        raise flow.StepFailed("the deep store was not set aside: %s is %s, beside it %s"
                              % (store, "there" if os.path.exists(store) else "gone", aside))
    with open(aside[0]) as f:
        if f.read() != text:
            raise flow.StepFailed("%s does not hold the store whole" % aside[0])


def open_and_cancel():
    flow.click(flow.find(flow.main_window(), "Add File", "push button", description="Add file(s)"))
    dialog = flow.window("Select Video File")
    flow.find(dialog, "Files", "tree")
    flow.screenshot("04-opened-again")
    flow.click(flow.find(dialog, "Cancel", "push button"))
    flow.wait_for("the file dialog to close", lambda: not flow.showing(dialog), 30)


def run_all():
    def body(program, home, env, root):
        store = os.path.join(home, ".config", "QtProject.conf")
        text = "[FileDialog]\nhistory=%s\n" % nested_list(DEPTH)
        with open(store, "w") as f:
            f.write(text)
        media = flow.movies(home)
        with flow.program_session(home, env) as proc:
            print("step: the deep store is set aside at start", flush=True)
            expect_set_aside(store, text)
            print("step: Add File opens the file dialog and picks two clips", flush=True)
            flow.step_add_files(media)
            print("step: the file dialog opens again", flush=True)
            open_and_cancel()
            flow.expect_running(proc)

    # Its screenshot folder is its own: everything in it is from this run.
    return flow.run_script("", body)


if __name__ == "__main__":
    sys.exit(run_all())
