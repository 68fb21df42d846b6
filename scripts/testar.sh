#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest,
# then builds the same tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-asan/) and runs them again. QZT_SEM_SANITIZADORES=1 skips the second
# pass (for quick local runs). The first build treats compiler warnings as
# errors (QZT_WERROR), as CI does.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/compilar.sh" "$raiz/build" -DQZT_WERROR=ON
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
(cd "$raiz/build" && ctest --output-on-failure -j "$(nproc)")

if [ "${QZT_SEM_SANITIZADORES:-0}" != "1" ]; then
  echo "== Testes com AddressSanitizer e UndefinedBehaviorSanitizer (build-asan/)" >&2
  bash "$raiz/scripts/compilar.sh" "$raiz/build-asan" -DQZT_SANITIZE=ON -DQZT_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  (cd "$raiz/build-asan" && ctest --output-on-failure -j "$(nproc)")
fi
