#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (or those of the
# labels given, e.g. scripts/test.sh engine bridge).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh

build_dir=${VC_BUILD_DIR:-build}
labels=()
if [ $# -gt 0 ]; then
  labels=(-L "^($(IFS='|'; echo "$*"))\$")
fi
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" "${labels[@]}"
