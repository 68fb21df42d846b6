#!/usr/bin/env bash
# Runs `qzt_cli diaria` on vehicle schedules and prints, for each, the
# iterations per second and the final objective.
#
# Usage: bench/diaria.sh [ARQ.vei ...]
#   Without arguments: generated schedules of about 200, 1,000 and 5,000 tasks
#   (build/bin/qzt_gerar_vei, seed 1) and the shipped sample
#   dados/amostras/amostra_80_veiculos.vei (554 tasks).
#
# Each schedule runs with the shipped parameter files, except nTrip, set to one
# crew per seven tasks (at least 2), on the working-day type with every line
# ungrouped, REPETICOES times (default 3) with the same seed, so every run does
# the same moves and only the time varies. Printed: tasks, crews, iterations,
# the median iterations per second of wall-clock time and per second of CPU
# time (user), the initial and final objective, and the peak memory (when
# /usr/bin/time is there). The machine is shared: quote medians.
#
# Environment: QZT_BIN (default build/bin), REPETICOES, SIMANN (a SimAnn.par
# record to use instead of the shipped one, e.g. "SAN 50000 0.95 1000 0.1 10 true true").
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${QZT_BIN:-$raiz/build/bin}"
repeticoes="${REPETICOES:-3}"
cli="$bin/qzt_cli"
[ -x "$cli" ] || { echo "diaria.sh: $cli não existe; compile o projeto antes" >&2; exit 1; }

trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

arquivos=("$@")
if [ ${#arquivos[@]} -eq 0 ]; then
  [ -x "$bin/qzt_gerar_vei" ] || { echo "diaria.sh: falta $bin/qzt_gerar_vei" >&2; exit 1; }
  for veiculos in 29 145 715; do
    saida="$trabalho/gerada_${veiculos}_veiculos.vei"
    "$bin/qzt_gerar_vei" --veiculos "$veiculos" --semente 1 --saida "$saida" >/dev/null 2>&1
    arquivos+=("$saida")
  done
  arquivos+=("$raiz/dados/amostras/amostra_80_veiculos.vei")
fi

tem_time=0
[ -x /usr/bin/time ] && tem_time=1

mediana() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
valor() { sed -n "s/^$1: //p" "$2"; }

printf '%-34s %7s %6s %9s %12s %12s %12s %12s %8s\n' \
  arquivo tarefas trip iteracoes "it/s(real)" "it/s(CPU)" fObjInicial fObj "pico MB"
for vei in "${arquivos[@]}"; do
  base="$trabalho/base"
  rm -rf "$base"
  mkdir -p "$base/Resultados"
  cp -r "$bin/Arquivos" "$base/"
  # How many tasks: a run that makes no move (initial temperature = freezing).
  printf 'SAN\t1\t0.5\t1\t1\t1\ttrue\tfalse' > "$base/Arquivos/SimAnn.par"
  "$cli" --pasta "$base" diaria --vei "$vei" --tipo U > "$trabalho/contagem.txt" 2>"$trabalho/erro.txt" || {
    echo "$(basename "$vei"): $(cat "$trabalho/erro.txt")" >&2; continue; }
  tarefas="$(valor nTarefas "$trabalho/contagem.txt")"
  ntrip=$(( tarefas / 7 ))
  [ "$ntrip" -lt 2 ] && ntrip=2
  awk -v n="$ntrip" 'BEGIN { OFS = "\t" } $1 == "TED" { $3 = n } { print }' "$bin/Arquivos/QZT_ED.par" \
    | tr -d '\n' > "$base/Arquivos/QZT_ED.par"
  if [ -n "${SIMANN:-}" ]; then
    printf '%s' "$SIMANN" | tr ' ' '\t' > "$base/Arquivos/SimAnn.par"
  else
    cp "$bin/Arquivos/SimAnn.par" "$base/Arquivos/SimAnn.par"
  fi
  : > "$trabalho/real.txt"; : > "$trabalho/cpu.txt"; pico=0
  for ((r = 1; r <= repeticoes; r++)); do
    if [ "$tem_time" -eq 1 ]; then
      /usr/bin/time -f '%U %M' -o "$trabalho/tempo.txt" \
        "$cli" --pasta "$base" diaria --vei "$vei" --tipo U --semente 1 > "$trabalho/saida.txt" 2>/dev/null
      read -r usuario memoria < "$trabalho/tempo.txt"
      [ "$memoria" -gt "$pico" ] && pico="$memoria"
    else
      "$cli" --pasta "$base" diaria --vei "$vei" --tipo U --semente 1 > "$trabalho/saida.txt" 2>/dev/null
      usuario=0
    fi
    iteracoes="$(valor iteracoes "$trabalho/saida.txt")"
    valor iteracoesPorSegundo "$trabalho/saida.txt" >> "$trabalho/real.txt"
    awk -v i="$iteracoes" -v u="$usuario" 'BEGIN { if (u > 0) printf "%d\n", i / u }' >> "$trabalho/cpu.txt"
  done
  pico_mb="-"
  [ "$tem_time" -eq 1 ] && pico_mb="$(awk -v k="$pico" 'BEGIN { printf "%.1f", k / 1024 }')"
  printf '%-34s %7s %6s %9s %12s %12s %12s %12s %8s\n' \
    "$(basename "$vei")" "$tarefas" "$ntrip" "$iteracoes" \
    "$(mediana < "$trabalho/real.txt")" "$(mediana < "$trabalho/cpu.txt")" \
    "$(valor fObjInicial "$trabalho/saida.txt")" "$(valor fObj "$trabalho/saida.txt")" "$pico_mb"
done
