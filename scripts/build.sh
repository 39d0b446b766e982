#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/, and installs
# the relocatable tree into out/VideoConverter.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=${VC_BUILD_DIR:-build}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${VC_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
# CMake's moc step misses headers that appear in an existing build folder;
# asking it to look again costs a few seconds and recompiles only what changed.
find "$build_dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$build_dir" --parallel "$(nproc)"
cmake --install "$build_dir" --prefix out/VideoConverter >/dev/null
