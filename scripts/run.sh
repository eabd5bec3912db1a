#!/usr/bin/env bash
# Installs what is missing, builds Corvane and starts it.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"

corvane_install_packages
corvane_configure "$CORVANE_ROOT/build"
cmake --build "$CORVANE_ROOT/build" --parallel "$(corvane_jobs)" --target Corvane
exec "$CORVANE_ROOT/build/Corvane" "$@"
