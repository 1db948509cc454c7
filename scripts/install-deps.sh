#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tonmesa need.
# Only what is missing is installed; run as root or with sudo available.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache mold pkg-config
    juce-modules-source
    libasound2-dev libcurl4-openssl-dev libhidapi-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev libxtst-dev libxdamage-dev
    libfreetype-dev libfontconfig1-dev libpng-dev libjpeg-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    xvfb xauth x11-apps imagemagick openbox icewm xfwm4 dbus-daemon
    clang libclang-rt-14-dev
)
if [ "${TONMESA_TOOLS:-0}" = 1 ]; then
    packages+=(fonttools fonts-noto-cjk-extra)
fi
# make bench counts the message thread's instructions with callgrind (it watches the
# first frames from the X server through its DAMAGE extension, as the window tests do).
if [ "${TONMESA_BENCH:-0}" = 1 ]; then
    packages+=(valgrind)
fi

# One query for all of them: a package not known to dpkg is missing as well.
declare -A installed=()
while read -r name status; do
    [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    if [ -z "${installed[$p]:-}" ]; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" != 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
