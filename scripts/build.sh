#!/usr/bin/env bash
# Configures (once) and builds into build/; with --configure it only configures (the build's own
# time can then be measured apart, as scripts/measure-build.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
    # Optimised like a release but without debug information: the tests and the program run the same
    # code, and a clean machine builds in about three quarters of the time. A developer who wants to
    # profile configures a build folder of their own with RelWithDebInfo.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
fi
if [ "${1:-}" = "--configure" ]; then
    exit 0
fi
cmake --build build -j "$(nproc)"
