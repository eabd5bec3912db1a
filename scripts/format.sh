#!/usr/bin/env bash
# Formats every C++ source of the project with the project's .clang-format.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
git ls-files '*.cpp' '*.h' | xargs -r clang-format -i
