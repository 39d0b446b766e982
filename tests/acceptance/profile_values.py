#!/usr/bin/python3
"""What a user profile file says cannot reach a file outside the output.
A profile whose extra options have x264 write its picture to ".bashrc"
("dump_yuv", x264's "dump-yuv"), picked for two clips: Convert ends on the
failed list, which names each clip with the reason in the user's words, and
the home folder (the program's working folder, as for a window started from
a desktop) keeps its .bashrc. The same for a profile whose flags ask x264
for the first pass of two-pass encoding ("-flags +pass1"), whose statistics
x264 would write as x264_2pass.log beside a link planted as
x264_2pass.log.temp to .bashrc: no statistics appear in the home folder and
.bashrc is as it was. A profile whose extension holds a path
("/../../escaped.mp4"): Convert refuses both clips before anything runs,
naming the profile, and nothing is written above the destination. Runs the
installed program under an X server, a window manager and a session bus of
its own, on a fresh home, with the helpers of user_flow.py.

usage: profile_values.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import sys
from xml.sax.saxutils import quoteattr

import user_flow as flow

SHELL_SETTINGS = b"# the user's shell settings\nexport EDITOR=vi\n"
USER_GROUP = "User Defined"
DUMPING = "Dumping frames"
ESCAPING = "Escaping extension"
TWO_PASS = "Two-pass flags"


def profile_record(number, name, extension, extra):
    fields = [("Id", number), ("ProfileName", name), ("Description", "written by hand"), ("FormatExt", extension),
              ("FormatName", "mp4"), ("VideoCodecName", "libx264"), ("Width", 320), ("Height", 240),
              ("FrameRate", 25000), ("VideoBitRate", 400000), ("AudioCodecName", "aac"), ("SampleRate", 44100),
              ("AudioBitRate", 96000), ("Channel", 2), ("ExtraParam", extra)]
    return "  <Profile>\n%s  </Profile>\n" % "".join(
        "    <%s value=%s/>\n" % (key, quoteattr(str(value))) for key, value in fields)


def write_user_profiles(home):
    folder = os.path.join(home, ".local", "share", "VConv Software", "Video Converter")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "user_profile.data"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<UserProfileSet>\n')
        f.write(profile_record(10000, DUMPING, ".mp4", "-x264-params dump_yuv=.bashrc"))
        f.write(profile_record(10001, ESCAPING, "/../../escaped.mp4", ""))
        f.write(profile_record(10002, TWO_PASS, ".mp4", "-flags +pass1"))
        f.write("</UserProfileSet>\n")


def pick_for_all(name, shot):
    main = flow.main_window()
    flow.click(flow.find(flow.conversion_list(), "first", "table cell"))
    picker = flow.find(main, role="combo box")
    flow.click(picker)
    groups = flow.find(picker, "Profile groups", timeout=15)
    flow.click(flow.find(groups, USER_GROUP))
    profiles = flow.find(picker, "Profiles")
    flow.click(flow.find(profiles, name))
    flow.wait_for("the popup to close", lambda: not flow.visible(profiles), 15)
    flow.click(flow.find(main, "Apply to All", "push button"))
    flow.wait_for("%s on both rows" % name,
                  lambda: len(flow.find_all(flow.conversion_list(), name, "table cell")) == 2, 30)
    flow.screenshot(shot)


def close(window):
    flow.click(flow.find(window, "OK", "push button"))
    flow.wait_for("the main window back", lambda: not flow.showing(window) and flow.showing(flow.main_window()), 30)


def step_refused_profile(name, shots, reason, home, folder):
    pick_for_all(name, shots[0])
    before = set(os.listdir(home))
    end = flow.convert_saying_yes()
    flow.screenshot(shots[1])
    flow.check("the run does not end \"Conversion is completed.\"",
          not flow.find_all(end, "Conversion is completed.", "label"))
    cells = [c.name for c in flow.find_all(flow.find(end, role="table"), role="table cell")]
    print("  the failed list: %s" % cells)
    flow.check("the failed list names both clips with the reason", cells == ["first", reason, "second", reason],
          repr(cells))
    close(end)
    with open(os.path.join(home, ".bashrc"), "rb") as f:
        flow.check("the home folder's .bashrc is as it was", f.read() == SHELL_SETTINGS)
    flow.check("nothing new in the home folder", set(os.listdir(home)) == before,
          repr(sorted(set(os.listdir(home)) - before)))
    flow.check("no output in the destination", not os.path.isdir(folder) or os.listdir(folder) == [],
          repr(os.listdir(folder) if os.path.isdir(folder) else []))


def step_escaping_profile(folder):
    pick_for_all(ESCAPING, "03-escaping-picked")
    above = os.path.dirname(os.path.dirname(os.path.abspath(folder)))
    before = set(os.listdir(above))
    flow.click(flow.find(flow.main_window(), "Convert", "push button", description="Convert checked item(s)"))
    dialog = flow.wait_for("the list of files that cannot be converted",
                           lambda: next((w for w in flow.windows()
                                         if flow.find_all(w, "Could not perform conversion for the following "
                                                          "file(s):", "label")), None), 60)
    flow.screenshot("04-escaping-refused")
    # The second row lies below the list's fold.
    cells = [c.name for c in flow.find_all(flow.find(dialog, role="table"), role="table cell", only_showing=False)]
    print("  the refused list: %s" % cells)
    reason = ("The profile \"%s\" gives the file extension \"/../../escaped.mp4\", which is not one part of a "
              "file name. Please choose another profile." % ESCAPING)
    flow.check("the refusal names the profile for each clip", len(cells) == 4 and cells[1] == reason and
          cells[3] == reason, repr(cells))
    close(dialog)
    flow.check("nothing written above the destination", set(os.listdir(above)) == before,
          repr(sorted(set(os.listdir(above)) - before)))
    flow.check("no conversion dialog opened", not any(flow.find_all(w, "Pause", "push button") for w in flow.windows()))


def run_all():
    def body(program, home, env, root):
        media = flow.movies(home)
        with open(os.path.join(home, ".bashrc"), "wb") as f:
            f.write(SHELL_SETTINGS)
        write_user_profiles(home)
        with flow.program_session(home, env):
            flow.step_add_files(media)
            folder = flow.destination()
            print("destination: %s" % folder, flush=True)
            print("step: a profile's encoder option that names a file", flush=True)
            step_refused_profile(DUMPING, ("01-dumping-picked", "02-dumping-ended"),
                                 "The profile's extra option \"-x264-params\" sets \"dump_yuv\", which the encoder "
                                 "may read as a file to write or read; it cannot be used.", home, folder)
            print("step: a profile's flags that ask for a pass of two-pass encoding", flush=True)
            os.symlink(os.path.join(home, ".bashrc"), os.path.join(home, "x264_2pass.log.temp"))
            step_refused_profile(TWO_PASS, ("05-two-pass-picked", "06-two-pass-ended"),
                                 "The profile's extra option \"-flags\" asks for a pass of two-pass encoding "
                                 "(\"+pass1\"), whose statistics file the encoder would write or read; it cannot be "
                                 "used.", home, folder)
            flow.check("no statistics in the home folder",
                  not any(n.startswith("x264_2pass.log") and n != "x264_2pass.log.temp" for n in os.listdir(home)),
                  repr(sorted(os.listdir(home))))
            print("step: a profile's extension that holds a path", flush=True)
            step_escaping_profile(folder)

    return flow.run_script("pv-", body)


if __name__ == "__main__":
    sys.exit(run_all())
