#!/usr/bin/env python3
"""Checks that CI runs every test at least once.

  scripts/ci-runs-every-test.py FRESH CI_PLAIN CI_SANITIZER

FRESH is a build folder with the default settings (scripts/test.sh's build/),
CI_PLAIN and CI_SANITIZER the folders .ci/run built (build-ci, build-ci-asan),
each built. A test of FRESH is one gtest test of a program, or a test ctest
runs itself; CI's shards are listed through their program and gtest filter.
The sanitizer build runs the labels .ci/run names there, the plain build all of
its own. Prints what either side runs that the other does not, and what both
CI builds run; fails where a test of FRESH runs in neither.
"""
import json
import os
import subprocess
import sys
from collections import defaultdict

SANITIZER_LABELS = {"engine", "bridge", "conversion", "mainwindow", "editors", "sanitizer"}


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def listed(program, gtest_filter):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    args = [program, "--gtest_list_tests"] + ([f"--gtest_filter={gtest_filter}"] if gtest_filter else [])
    out = subprocess.run(args, env=env, capture_output=True, text=True, check=True).stdout
    names, suite = set(), None
    for line in out.splitlines():
        if not line.strip() or line.startswith("Running main"):
            continue
        if line.startswith(" "):
            names.add(suite + line.split("#")[0].strip())
        else:
            suite = line.split("#")[0].strip()
    return names


def tests_of(folder, labels=None):
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=folder, capture_output=True, text=True,
                           check=True)
    found = set()
    shards = defaultdict(set)
    for test in json.loads(shown.stdout)["tests"]:
        props = properties(test)
        if labels is not None and not set(props.get("LABELS", [])) & labels:
            continue
        command = test.get("command") or []
        env = dict(e.split("=", 1) for e in props.get("ENVIRONMENT", []) if "=" in e)
        filters = [a.split("=", 1)[1] for a in command if a.startswith("--gtest_filter=")]
        if filters:
            found.add((os.path.basename(command[0]), filters[0]))
        elif "GTEST_TOTAL_SHARDS" in env:
            key = (command[0], env.get("GTEST_FILTER", ""), int(env["GTEST_TOTAL_SHARDS"]))
            shards[key].add(int(env["GTEST_SHARD_INDEX"]))
        else:
            found.add(("ctest", test["name"]))
    for (program, gtest_filter, total), indices in shards.items():
        if indices != set(range(total)):
            sys.exit(f"{program}: shards {sorted(indices)} of {total}")
        found |= {(os.path.basename(program), name) for name in listed(program, gtest_filter)}
    return found


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    fresh = tests_of(sys.argv[1])
    plain = tests_of(sys.argv[2])
    sanitizer = tests_of(sys.argv[3], SANITIZER_LABELS)
    ci = plain | sanitizer
    print(f"{len(fresh)} tests in {sys.argv[1]}; CI runs {len(plain)} in the plain build, "
          f"{len(sanitizer)} in the sanitizer build, {len(plain & sanitizer)} of them in both")
    for what, names in (("in both CI builds", plain & sanitizer), ("run by CI alone", ci - fresh),
                        ("run by neither CI build", fresh - ci)):
        for program, name in sorted(names):
            print(f"{what}: {program} {name}")
    if fresh - ci:
        sys.exit(f"{len(fresh - ci)} tests run in neither CI build")


main()
