#!/usr/bin/env bash
# Installs what is missing, builds, installs the tree into out/VideoConverter
# and starts the converter from it (under a virtual X server when there is no
# display).
set -euo pipefail
cd "$(dirname "$0")/.."

# The test programs are most of a fresh build, and their tools most of the
# packages; scripts/test.sh builds and installs them.
VC_DEPS=program VC_PROGRAM_ONLY=1 bash scripts/build.sh

program=out/VideoConverter/bin/videoconverter
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$@"
fi
exec "$program" "$@"
