#!/usr/bin/env bash
# Installs what is missing, builds, and starts the converter from the
# installed tree.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh

tree=out/VideoConverter
if [ -x "$tree/bin/videoconverter" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a "$tree/bin/videoconverter" "$@"
  fi
  exec "$tree/bin/videoconverter" "$@"
fi

echo "The converter program is not built yet; checking that its library loads its engine modules:"
"${VC_BUILD_DIR:-build}/tests/bridge/plug_smoke" "$tree/bin/libvidcore.so"
