#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the test suite. --sanitize builds into build-asan/
# with the address and undefined-behaviour sanitizers.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"

build="$CORVANE_ROOT/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
    build="$CORVANE_ROOT/build-asan"
    export CORVANE_EXTRA_CXXFLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    extra=(-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
           -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
           -DCORVANE_TEST_TIMEOUT=300)
    export LSAN_OPTIONS="suppressions=$CORVANE_ROOT/scripts/lsan.supp:print_suppressions=0"
    # An allocation the allocator cannot serve returns null (bad_alloc from new) as it does without the
    # sanitizer, so the tests of out-of-memory paths run there too.
    export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
fi

phase_start=$SECONDS
phase() {
    local now=$SECONDS
    echo "== $1: $((now - phase_start)) s"
    phase_start=$now
}

corvane_install_packages
phase "install"

# Every source is in the project's format (scripts/format.sh applies it).
if ! unformatted=$(cd "$CORVANE_ROOT" && git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror 2>&1); then
    echo "Sources not in the project's format (run scripts/format.sh):" >&2
    echo "$unformatted" | grep -E '^[^ ].*: (error|warning):' | cut -d: -f1 | sort -u >&2
    exit 1
fi

# Every nested event loop goes through the platform seams.
banned='\.exec\(|QMessageBox::|QInputDialog::|QFileDialog::get|processEvents\(|QDesktopServices::'
if hits=$(cd "$CORVANE_ROOT" && grep -rnE "$banned" --include='*.cpp' --include='*.h' . \
        | grep -vE '^\./(platform|tests|build[^/]*)/' ); then
    echo "Direct modal calls outside platform/ (use the seams):" >&2
    echo "$hits" >&2
    exit 1
fi

# Qt-free folders (listed once, in CMakeLists.txt) include no Qt header; subfolders are targets of their own.
qt_free_dirs=$(sed -n '/^set(CORVANE_QT_FREE_DIRS/,/)/p' "$CORVANE_ROOT/CMakeLists.txt" \
    | sed -e 's/set(CORVANE_QT_FREE_DIRS//' -e 's/)//')
for dir in $qt_free_dirs; do
    [ -d "$CORVANE_ROOT/$dir" ] || continue
    if hits=$(find "$CORVANE_ROOT/$dir" -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) -print0 \
            | xargs -0 -r grep -nE '^\s*#\s*include\s*<Q[A-Za-z]*>' ); then
        echo "Qt header included in the Qt-free folder $dir:" >&2
        echo "$hits" >&2
        exit 1
    fi
done

corvane_configure "$build" "${extra[@]}"
phase "configure"

cmake --build "$build" --parallel "$(corvane_jobs)"
phase "build"

ctest --test-dir "$build" --parallel "$(corvane_jobs)" --output-on-failure --timeout 120
phase "test"
