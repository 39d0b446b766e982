#!/usr/bin/python3
"""A user profile file whose elements nest 60,000 deep, handed to a user, ended
every start of the program inside Qt's XML reader before any window showed.
On a fresh home holding such a user_profile.data (a profile of its own beside
the nesting), the program starts and its log says why the file is not read;
the profile box offers the catalogue's groups and none of the file's profiles,
a catalogue profile is picked for two clips added through the file dialog, and
after the program quits the file is as it was. Runs with the helpers of
user_flow.py.

usage: deep_profiles.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import sys

import user_flow as flow

DEPTH = 60000
HANDED = "Handed beside the nest"
USER_GROUP = "User Defined"
REASON = "its elements nest deeper than 256 levels"


def deep_user_profiles():
    record = ('<Profile><Id value="10000"/><ProfileName value="%s"/><FormatExt value="mp4"/>'
              '<FormatName value="mp4"/><VideoCodecName value="libx264"/></Profile>' % HANDED)
    levels = DEPTH - 1
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<UserProfileSet>' + record + "<n>" * levels +
            "</n>" * levels + "</UserProfileSet>\n").encode()


def step_profiles_offered():
    """The profile box's popup: the file's profile is in no group; a profile of
    the catalogue is picked and given to both rows."""
    main = flow.main_window()
    flow.click(flow.find(flow.conversion_list(), "first", "table cell"))
    picker = flow.find(main, role="combo box")
    flow.click(picker)
    groups = flow.find(picker, "Profile groups", timeout=15)
    user = flow.find_all(groups, USER_GROUP)
    if user:
        flow.click(user[0])
        profiles = flow.find(picker, "Profiles")
        flow.screenshot("04-user-group")
        flow.check("the refused file's profile is not offered", not flow.find_all(profiles, HANDED, only_showing=False))
    flow.click(flow.find(groups, flow.PROFILE_GROUP))
    profiles = flow.find(picker, "Profiles")
    flow.click(flow.find(profiles, flow.PROFILE))
    flow.wait_for("the popup to close", lambda: not flow.visible(profiles), 15)
    flow.click(flow.find(main, "Apply to All", "push button"))
    flow.wait_for("the picked profile on both rows",
                  lambda: len(flow.find_all(flow.conversion_list(), flow.PROFILE, "table cell")) == 2, 30)
    flow.screenshot("05-profile-picked")


def run_all():
    def body(program, home, env, root):
        folder = os.path.join(home, ".local", "share", "VConv Software", "Video Converter")
        os.makedirs(folder, exist_ok=True)
        handed = os.path.join(folder, "user_profile.data")
        text = deep_user_profiles()
        with open(handed, "wb") as f:
            f.write(text)
        media = flow.movies(home)
        with flow.program_session(home, env) as proc:
            print("step: the window shows", flush=True)
            flow.screenshot("00-started")
            with open(os.path.join(home, "program.log"), errors="replace") as f:
                said = [line.strip() for line in f if handed in line]
            flow.check("the log says why the file is not read", len(said) == 1 and said[0].endswith(REASON), repr(said))
            print("step: two clips added, a profile of the catalogue picked for them", flush=True)
            flow.step_add_files(media)
            step_profiles_offered()
            flow.expect_running(proc)
        with open(handed, "rb") as f:
            flow.check("the handed file is as it was", f.read() == text)

    return flow.run_script("dp-", body)


if __name__ == "__main__":
    sys.exit(run_all())
