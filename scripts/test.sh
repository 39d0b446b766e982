#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (or those of the
# labels given, e.g. scripts/test.sh engine bridge). VC_SKIP_LABELS leaves
# out the tests of the labels it names; VC_BUILT=1 runs the tests of a build
# already made (.ci/run); VC_TEST_JOBS runs that many at once (one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

[ -n "${VC_BUILT:-}" ] || bash scripts/build.sh

build_dir=${VC_BUILD_DIR:-build}
labels=()
if [ $# -gt 0 ]; then
  labels=(-L "^($(IFS='|'; echo "$*"))\$")
fi
if [ -n "${VC_SKIP_LABELS:-}" ]; then
  read -ra skip <<<"$VC_SKIP_LABELS"
  labels+=(-LE "^($(IFS='|'; echo "${skip[*]}"))\$")
fi
cd "$build_dir"
status=0
ctest --output-on-failure --parallel "${VC_TEST_JOBS:-$(nproc)}" "${labels[@]}" || status=$?
if [ "$status" -ne 0 ] && [ -s Testing/Temporary/LastTestsFailed.log ]; then
  # A long log is often read from its end: repeat there what each failed test said last.
  cut -d: -f2- Testing/Temporary/LastTestsFailed.log | while read -r name; do
    echo "---- last lines of $name"
    awk -v n="$name" '$0 ~ "Testing: "n"$" {on=1; next} on && $0 ~ "^\""n"\" end time" {exit} on' \
      Testing/Temporary/LastTest.log > "last-$name.log"
    # A sanitizer's finding is far above the end of the log: show its head too.
    grep -a '^\[  FAILED  \]' "last-$name.log" | sort -u || true
    grep -a -A 30 -E '^(==[0-9]+==ERROR|[^ ]+: runtime error)' "last-$name.log" | head -n 60 || true
    grep -a -v '^-*$' "last-$name.log" | tail -n 25
  done
fi
exit "$status"
