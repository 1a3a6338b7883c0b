#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; only what is missing.
set -euo pipefail
packages=(
    g++ cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-pdf-dev libgl-dev
    firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
    libgtest-dev libgmock-dev
    libxlsxwriter-dev libzip-dev libfreexl-dev libpcre2-dev zlib1g-dev libjpeg-dev
    fonts-dejavu-core fonts-liberation2 poppler-utils unzip
    qt6-translations-l10n
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
