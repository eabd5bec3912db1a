#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: packages, then one configure of the build folder with fixed options.
set -euo pipefail

CORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=packages.sh
source "$CORVANE_ROOT/scripts/packages.sh"

corvane_jobs() { nproc 2>/dev/null || echo 2; }

# corvane_configure BUILD_DIR [extra cmake args...]
corvane_configure() {
    local dir="$1"
    shift
    cmake -S "$CORVANE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCORVANE_CHECKED=ON \
        -DCMAKE_CXX_FLAGS="-D_GLIBCXX_ASSERTIONS ${CORVANE_EXTRA_CXXFLAGS:-}" "$@"
}
