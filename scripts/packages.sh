#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Sourced or run by run.sh and test.sh.
set -euo pipefail

CORVANE_PACKAGES=(cmake make g++ qt6-base-dev qt6-svg-dev libqcustomplot-dev libeigen3-dev fonts-liberation2
                  libgtest-dev libbenchmark-dev clang-format)

corvane_install_packages() {
    local missing=()
    local p
    for p in "${CORVANE_PACKAGES[@]}"; do
        if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo"
        else
            echo "These packages are missing and this account cannot install them. Run as root:" >&2
            echo "  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
    fi
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    corvane_install_packages
fi
