#!/usr/bin/env bash
# Annealing against the exact method (column generation) on vehicle schedules:
# runs `qzt_cli diaria --metodo exato`, which first runs the annealing with
# the shipped settings and then the exact method from its schedule, and
# prints one table row per schedule.
#
# Usage: bench/exato.sh [ARQ.vei ...]
#   Without arguments: the shipped sample, generated schedules of about 100,
#   200, 350 and 1,000 tasks (qzt_gerar_vei, seed 1) and the real schedules in
#   ../shared/data (relative to the repository root), when that folder exists.
#
# Each schedule runs with the shipped parameter files, nTrip set to one crew
# per three tasks (so the annealing is never short of crews), on the
# working-day type. Columns: tasks, annealing fObj and crews, exact fObj,
# bound, gap, crews, seconds to a 1 % and 0.5 % gap ("-": not reached), the
# exact method's seconds, peak memory of the whole run (MB).
#
# Environment: QZT_BIN (default build/bin), TEMPO (time limit in seconds,
# default 120), TIPO (U, D or S; default U).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${QZT_BIN:-$raiz/build/bin}"
tempo="${TEMPO:-120}"
tipo="${TIPO:-U}"
cli="$bin/qzt_cli"
[ -x "$cli" ] || { echo "exato.sh: $cli não existe; compile o projeto antes" >&2; exit 1; }

trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

arquivos=("$@")
if [ ${#arquivos[@]} -eq 0 ]; then
  arquivos+=("$raiz/dados/amostras/amostra_80_veiculos.vei")
  for veiculos in 15 29 50 145; do
    saida="$trabalho/gerada_${veiculos}_veiculos.vei"
    "$bin/qzt_gerar_vei" --veiculos "$veiculos" --semente 1 --saida "$saida" >/dev/null 2>&1
    arquivos+=("$saida")
  done
  for real in "$raiz"/../shared/data/*.vei; do
    [ -f "$real" ] && arquivos+=("$real")
  done
fi

valor() { grep -m1 "^$1: " "$2" | sed "s/^$1: //"; }

printf "| %-36s | %5s | %8s | %5s | %8s | %8s | %7s | %5s | %7s | %7s | %6s | %5s |\n" \
  schedule tasks "SA fObj" crews "CG fObj" bound gap crews "1 % s" "0.5 % s" "CG s" MB
for vei in "${arquivos[@]}"; do
  pasta="$trabalho/pasta"
  rm -rf "$pasta" && mkdir -p "$pasta/Resultados"
  cp -r "$bin/Arquivos" "$pasta/"
  # Task count: evaluate with a one-level annealing.
  echo "SAN	1	0.5	1	0.9	1	true	false" > "$pasta/Arquivos/SimAnn.par"
  "$cli" --pasta "$pasta" diaria --vei "$vei" --tipo "$tipo" > "$trabalho/contar" 2>/dev/null
  n=$(valor nTarefas "$trabalho/contar")
  ntrip=$(( n / 3 > 2 ? n / 3 : 2 ))
  cp "$bin/Arquivos/SimAnn.par" "$pasta/Arquivos/"
  awk -v n="$ntrip" 'BEGIN{FS=OFS="\t"} {$3=n; print}' "$bin/Arquivos/QZT_ED.par" | tr -d '\n' > "$pasta/Arquivos/QZT_ED.par"
  # The annealing alone, then the exact method after the same annealing.
  "$cli" --pasta "$pasta" diaria --vei "$vei" --tipo "$tipo" > "$trabalho/sa" 2>/dev/null
  /usr/bin/time -f "%M" -o "$trabalho/mem" "$cli" --pasta "$pasta" diaria --vei "$vei" --tipo "$tipo" \
    --metodo exato --tempo-limite "$tempo" > "$trabalho/exato" 2>/dev/null
  printf "| %-36s | %5s | %8s | %5s | %8s | %8s | %7s | %5s | %7s | %7s | %6s | %5s |\n" \
    "$(basename "$vei")" "$n" "$(valor fObj "$trabalho/sa")" "$(valor nTripUsadas "$trabalho/sa")" \
    "$(valor fObj "$trabalho/exato")" "$(valor limiteInferior "$trabalho/exato")" \
    "$(valor gap "$trabalho/exato" | cut -c1-7)" "$(valor nTripUsadas "$trabalho/exato")" \
    "$(valor segundosGap1 "$trabalho/exato")" "$(valor segundosGap05 "$trabalho/exato")" \
    "$(valor segundosExato "$trabalho/exato")" "$(( $(tail -1 "$trabalho/mem") / 1024 ))"
done
