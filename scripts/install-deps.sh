#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test the converter.
# Does nothing when everything is already there.
#   install-deps.sh program  what building and running the program needs, and
#                            a virtual X server where there is no display
#                            (scripts/run.sh)
#   install-deps.sh build    what configuring and building everything needs,
#                            the test programs and the sanitizer build too
#   install-deps.sh          all of that and the tests' tools
set -euo pipefail

# The program's build and its run: compilers, Qt, the engine libraries, the
# ffmpeg program the conversion engine runs, sqlite3 for the profile database,
# Qt's own translations and a font.
program_packages=(
  build-essential clang cmake ninja-build pkg-config
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libqt5sql5-sqlite libqt5webkit5-dev libqt5svg5-dev qt5-image-formats-plugins
  libboost-thread-dev libboost-system-dev libboost-date-time-dev
  libcue-dev libdvdread-dev libbluray-dev
  ffmpeg libavformat-dev libavcodec-dev libavutil-dev libavfilter-dev
  libavdevice-dev libswscale-dev libswresample-dev
  libxcb1-dev sqlite3 fonts-dejavu-core
)
# Where the program is started without a display, scripts/run.sh starts it
# under xvfb-run.
display_packages=(xvfb xauth)
# The test programs' framework, the sanitizer build's runtime and its linker.
build_packages=(libgtest-dev libgmock-dev googletest libclang-rt-dev lld)
# What the tests use besides: an X session, and the tools that make their
# media and the file systems they mount (XFS for power cuts, FAT through
# FUSE); and a developer's tools.
test_packages=(
  dvdauthor xvfb xauth xdotool openbox fonts-dejavu-extra
  dbus-daemon at-spi2-core python3-pyatspi python3-pil
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly mkvtoolnix sox lame flac vorbis-tools opus-tools python3-mutagen
  e2fsprogs xfsprogs dosfstools fusefat mount util-linux git ccache
)
packages=("${program_packages[@]}")
case "${1:-}" in
  program)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      packages+=("${display_packages[@]}")
    fi
    ;;
  build) packages+=("${build_packages[@]}") ;;
  "") packages+=("${build_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh [program|build]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# force-unsafe-io: dpkg skips its sync after each file; a crash mid-install
# is mended by running the script again, and a fresh machine installs in less
# time.
apt-get install -y -q --no-install-recommends -o Dpkg::Options::=--force-confdef \
  -o Dpkg::Options::=--force-confold -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
