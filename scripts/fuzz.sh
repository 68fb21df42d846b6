#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/; every library with
# coverage, AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for
# the given number of seconds (default 60), one after the other, starting from
# its saved corpus fuzz/corpus/<target>. New interesting inputs go to
# build-fuzz/corpus/<target>; a crash, hang or leak stops the target and leaves
# its input in build-fuzz/falhas/ (once fixed, copy it into
# fuzz/corpus/<target>/regressao/ so that ctest replays it from then on).
#
# Usage: scripts/fuzz.sh [seconds] [target...]
#        scripts/fuzz.sh --minimizar [target...]
# --minimizar merges the saved corpus and build-fuzz/corpus/<target> into a
# fresh folder (libFuzzer's -merge=1: only inputs that add coverage) and makes
# that the saved corpus. The subfolders sementes/ (named seeds from the
# generator and the test data) and regressao/ (inputs that once failed) are
# kept as they are.
# Targets: parametros aux vei esd saed exato (default: all); fuzz/<target>.dict holds the
# words of each file format.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/instalar-dependencias.sh"
# clang and its runtime (libFuzzer, sanitizers), only needed here.
faltando=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done
if [ ${#faltando[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}"
fi

minimizar=0
segundos=60
if [ "${1:-}" = "--minimizar" ]; then
  minimizar=1
  shift
elif [ $# -gt 0 ]; then
  segundos="$1"
  shift
fi
alvos=("$@")
[ ${#alvos[@]} -eq 0 ] && alvos=(parametros aux vei esd saed exato)

dir="$raiz/build-fuzz"
# The targets write their input to a file: keep that in memory when possible.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
CC=clang CXX=clang++ cmake -S "$raiz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQZT_FUZZ=ON -DQZT_GUI=OFF -DQZT_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${alvos[@]/#/fuzz_}"
mkdir -p "$dir/falhas"
falhou=()

for alvo in "${alvos[@]}"; do
  salvo="$raiz/fuzz/corpus/$alvo"
  novos="$dir/corpus/$alvo"
  mkdir -p "$novos" "$salvo"
  if [ $minimizar -eq 1 ]; then
    # The kept subfolders (sementes/: named seeds, regressao/: inputs that
    # once failed) count as already present, so that the merge adds only what
    # they do not cover.
    fresco="$dir/minimo/$alvo"
    rm -rf "$fresco"
    mkdir -p "$fresco"
    guardados=()
    for sub in sementes regressao; do
      [ -d "$salvo/$sub" ] || continue
      for f in "$salvo/$sub"/*; do
        [ -f "$f" ] || continue
        cp "$f" "$fresco/$sub-$(basename "$f")"
        guardados+=("$fresco/$sub-$(basename "$f")")
      done
    done
    soltos="$dir/minimo/$alvo-soltos"
    rm -rf "$soltos"
    mkdir -p "$soltos"
    find "$salvo" -maxdepth 1 -type f -exec cp {} "$soltos"/ \;
    (cd "$dir" && "$dir/fuzz/fuzz_$alvo" -merge=1 -timeout=10 -rss_limit_mb=2048 \
        "$fresco" "$soltos" "$novos" 2>&1 | grep -E '^MERGE-OUTER: [0-9]+ new files' >&2 || true)
    [ ${#guardados[@]} -gt 0 ] && rm -f "${guardados[@]}"
    find "$salvo" -maxdepth 1 -type f -delete
    find "$fresco" -maxdepth 1 -type f -exec cp {} "$salvo"/ \;
    echo "== $alvo: $(find "$salvo" -maxdepth 1 -type f | wc -l) arquivos no corpus salvo" >&2
    continue
  fi
  echo "== $alvo: ${segundos}s (registro em build-fuzz/registros/$alvo.log)" >&2
  mkdir -p "$dir/registros"
  registro="$dir/registros/$alvo.log"
  dic=()
  [ -f "$raiz/fuzz/$alvo.dict" ] && dic=(-dict="$raiz/fuzz/$alvo.dict")
  if (cd "$dir" && "$dir/fuzz/fuzz_$alvo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
        -use_value_profile=1 "${dic[@]}" -artifact_prefix="$dir/falhas/$alvo-" -print_final_stats=1 \
        "$novos" "$salvo" >"$registro" 2>&1); then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$registro" >&2 || true
  else
    falhou+=("$alvo")
    grep -E -A40 '^==[0-9]+==ERROR|runtime error|ALARM|deadly signal' "$registro" | head -n 60 >&2 || tail -n 40 "$registro" >&2
  fi
done
if [ ${#falhou[@]} -gt 0 ]; then
  echo "== falhas em: ${falhou[*]} (entradas em build-fuzz/falhas/)" >&2
  exit 1
fi
