#!/usr/bin/env bash
# The batch monthly run on generated daily schedules, at several sizes, on the
# same month (March 2003, holidays on the 12th, 20th and 21st) with the shipped
# monthly parameters and annealing settings (9 million moves).
#
# For each number of vehicles: qzt_gerar_vei makes a vehicle schedule and
# bench/escalas_mensais.sh its three daily schedules (a working-day schedule
# from qzt_cli diaria with a shorter daily annealing, as only the monthly run is
# measured, its crews split into a Sunday-and-holiday and a Saturday schedule
# so that the counts fit). Then qzt_cli mensal runs, and its summary is
# printed.
#
# Usage: bench/mensal_lote.sh [build-dir] [vehicles...]   (default: build, 25 75 300)
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$raiz/build}"
shift || true
veiculos=("$@")
[ ${#veiculos[@]} -eq 0 ] && veiculos=(25 75 300)
bin="$build/bin"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

base="$trabalho/base"
mkdir -p "$base/Resultados"
cp -r "$bin/Arquivos" "$base/"

for n in "${veiculos[@]}"; do
  d="$trabalho/v$n"
  mkdir -p "$d"
  "$bin/qzt_gerar_vei" --veiculos "$n" --semente "$n" --saida "$d/dia.vei" >/dev/null 2>&1
  echo "== $n veículos: $(bash "$raiz/bench/escalas_mensais.sh" "$build" "$d/dia.vei" "$d" "$((n * 3 + 20))")"
  /usr/bin/time -f "tempo total: %e s (processador: %U s), memória máxima: %M kB" \
    "$bin/qzt_cli" --pasta "$base" mensal --du "$d/du.esd" --sab "$d/sab.esd" --df "$d/df.esd" \
      --mes 3/2003 --feriados 12,20,21 --saida "$d/mar.esm" 2>"$d/progresso.txt"
  tail -n 1 "$d/progresso.txt"
done
