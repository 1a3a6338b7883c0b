#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo databases (once) and starts the program on them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
demo="$PWD/demo"
export FIREBIRD_LOCK="$demo/lock"
mkdir -p "$FIREBIRD_LOCK"
# The demo tool builds the databases and QUVA.INI only when they are missing.
build/vesko-demo "$demo" "$PWD/db"
# QUVA.INI is read from the executable's folder, so the program runs from a copy beside it.
mkdir -p "$demo/bin"
cp -f build/vesko "$demo/bin/vesko"
cd "$demo/bin"
exec ./vesko "${VESKO_MARKER:-/QUVA}" demo "Usuário de Demonstração" "$@"
