#!/usr/bin/env bash
# Measures `qzt_cli importar-gtfs` on generated GTFS feeds (zip archives made by
# build/bin/qzt_gerar_gtfs, seed 1, 30 stops a trip) or on the feeds given.
#
# Usage: bench/importar_gtfs.sh [FEED.zip|PASTA DATA [OPÇÕES] ...]
#   Without arguments: feeds of 40 and 400 routes, working day 2024-03-05, with
#   the feed's blocks and with every vehicle from the optimiser
#   (--blocos otimizar); the largest also with every timepoint as a relief
#   point. With arguments: each feed, its date and (optionally, as one word
#   with commas for spaces) its options, e.g. "--blocos,otimizar".
#
# Printed per feed: size, trips of the day, vehicle blocks, fleet, deadhead
# minutes, relief points, tasks at
# the shipped tTTrip (a frozen daily run on the imported schedule), the median
# of REPETICOES (default 3) imports of the wall-clock and processor time, and
# the peak memory (when /usr/bin/time is there). The machine is shared: quote
# medians.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${QZT_BIN:-$raiz/build/bin}"
repeticoes="${REPETICOES:-3}"
cli="$bin/qzt_cli"
[ -x "$cli" ] || { echo "importar_gtfs.sh: $cli não existe; compile o projeto antes" >&2; exit 1; }

trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

casos=()  # "feed|data|opções"
if [ $# -eq 0 ]; then
  for rotas in 40 400; do
    "$bin/qzt_gerar_gtfs" --rotas "$rotas" --paradas 30 --semente 1 --saida "$trabalho/feed_$rotas.zip" >/dev/null
    casos+=("$trabalho/feed_$rotas.zip|2024-03-05|")
    casos+=("$trabalho/feed_$rotas.zip|2024-03-05|--blocos otimizar")
  done
  casos+=("$trabalho/feed_400.zip|2024-03-05|--pontos horarios")
else
  while [ $# -ge 2 ]; do
    opcoes=""
    if [ $# -ge 3 ] && [ "${3#--}" != "$3" ]; then opcoes="${3//,/ }"; casos+=("$1|$2|$opcoes"); shift 3
    else casos+=("$1|$2|"); shift 2; fi
  done
fi

tem_time=0
[ -x /usr/bin/time ] && tem_time=1
mediana() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
valor() { sed -n "s/^$1: //p" "$2"; }

printf '%-40s %5s %8s %8s %6s %7s %7s %8s %9s %9s %8s\n' feed MB viagens veiculos frota desloc pontos tarefas "s(real)" "s(CPU)" "pico MB"
for caso in "${casos[@]}"; do
  IFS='|' read -r feed data opcoes <<< "$caso"
  reais=() cpus=() picos=()
  for _ in $(seq "$repeticoes"); do
    inicio="$(date +%s.%N)"
    if [ "$tem_time" -eq 1 ]; then
      # shellcheck disable=SC2086
      /usr/bin/time -f '%U %M' -o "$trabalho/tempo.txt" \
        "$cli" importar-gtfs --feed "$feed" --data "$data" $opcoes --saida "$trabalho/dia.vei" > "$trabalho/saida.txt" 2>/dev/null
      read -r cpu pico < <(tail -n 1 "$trabalho/tempo.txt")
      cpus+=("$cpu") picos+=("$pico")
    else
      # shellcheck disable=SC2086
      "$cli" importar-gtfs --feed "$feed" --data "$data" $opcoes --saida "$trabalho/dia.vei" > "$trabalho/saida.txt" 2>/dev/null
    fi
    fim="$(date +%s.%N)"
    reais+=("$(awk -v a="$inicio" -v b="$fim" 'BEGIN { printf "%.2f", b - a }')")
  done
  base="$trabalho/base"
  rm -rf "$base"
  mkdir -p "$base/Resultados"
  cp -r "$bin/Arquivos" "$base/"
  printf 'SAN\t1\t0.5\t1\t1\t1\ttrue\tfalse' > "$base/Arquivos/SimAnn.par"
  tarefas="$("$cli" --pasta "$base" diaria --vei "$trabalho/dia.vei" --tipo U 2>/dev/null | sed -n 's/^nTarefas: //p' || true)"
  mb="$(du -m "$feed" | cut -f1)"
  nome="$(basename "$feed")${opcoes:+ ($opcoes)}"
  printf '%-40s %5s %8s %8s %6s %7s %7s %8s %9s %9s %8s\n' "$nome" "$mb" \
    "$(valor viagens "$trabalho/saida.txt")" "$(valor veiculos "$trabalho/saida.txt")" \
    "$(valor frota "$trabalho/saida.txt")" "$(valor deslocamento "$trabalho/saida.txt")" \
    "$(valor pontos "$trabalho/saida.txt")" "${tarefas:--}" \
    "$(printf '%s\n' "${reais[@]}" | mediana)" \
    "$( [ "$tem_time" -eq 1 ] && printf '%s\n' "${cpus[@]}" | mediana || echo -)" \
    "$( [ "$tem_time" -eq 1 ] && awk -v k="$(printf '%s\n' "${picos[@]}" | mediana)" 'BEGIN { printf "%.1f", k / 1024 }' || echo -)"
done
