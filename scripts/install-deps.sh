#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test the converter.
# Does nothing when everything is already there.
set -euo pipefail

# What configuring and building needs; "install-deps.sh build" installs these
# alone.
build_packages=(
  build-essential clang libclang-rt-dev cmake ninja-build ccache pkg-config git
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libqt5sql5-sqlite libqt5webkit5-dev libqt5svg5-dev qt5-image-formats-plugins
  libboost-thread-dev libboost-system-dev libboost-date-time-dev
  libcue-dev libdvdread-dev libbluray-dev
  ffmpeg libavformat-dev libavcodec-dev libavutil-dev libavfilter-dev
  libavdevice-dev libswscale-dev libswresample-dev
  libgtest-dev libgmock-dev googletest
  libxcb1-dev sqlite3 fonts-dejavu-core
)
# What the tests use besides: an X session, and the tools that make their media.
test_packages=(
  dvdauthor xvfb xauth xdotool openbox fonts-dejavu-extra
  dbus-daemon at-spi2-core python3-pyatspi python3-pil
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly mkvtoolnix sox lame flac vorbis-tools opus-tools python3-mutagen
  e2fsprogs mount util-linux
)
packages=("${build_packages[@]}")
[ "${1:-}" = build ] || packages+=("${test_packages[@]}")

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
