#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each for the
# given number of seconds (default 60), starting from its saved corpus. New
# interesting inputs go to build-fuzz/corpus/<target>; a crash leaves its input
# in build-fuzz/ (copy it into fuzz/corpus/<target>/ once fixed, so that ctest
# replays it from then on).
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/instalar-dependencias.sh"
segundos="${1:-60}"
shift || true
dir="$raiz/build-fuzz"
# The targets write their input to a file: keep that in memory when possible.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
CC=clang CXX=clang++ cmake -S "$raiz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQZT_FUZZ=ON -DQZT_GUI=OFF -DQZT_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"
alvos=("$@")
if [ ${#alvos[@]} -eq 0 ]; then
  for f in "$dir"/fuzz/fuzz_*; do alvos+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi
for alvo in "${alvos[@]}"; do
  mkdir -p "$dir/corpus/$alvo"
  echo "== $alvo: ${segundos}s" >&2
  (cd "$dir" && "$dir/fuzz/fuzz_$alvo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$dir/corpus/$alvo" "$raiz/fuzz/corpus/$alvo" 2>&1 | tail -n 12)
done
