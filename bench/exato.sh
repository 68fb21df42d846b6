#!/usr/bin/env bash
# Annealing against the exact method (column generation) on vehicle schedules:
# runs `qzt_cli diaria --metodo exato`, which first runs the annealing with
# the shipped settings and then the exact method from its schedule, and
# prints one table row per schedule.
#
# Usage: bench/exato.sh [ARQ.vei[:SEGUNDOS] | FEED.zip@AAAA-MM-DD[:SEGUNDOS] ...]
#   A GTFS feed is imported for that date first (`qzt_cli importar-gtfs`).
#   Without arguments, the depot-scale set, each with its own time limit:
#   a generated schedule of about 350 tasks (60 s), the shipped sample (554
#   tasks, 60 s), a depot imported from a generated GTFS feed (5 routes, seed
#   2: about 520 tasks on 9 relief points, 120 s), generated schedules of
#   about 1,000 tasks (300 s) and 2,000 tasks (600 s) (qzt_gerar_vei, seed 1),
#   and the real schedules in ../shared/data (relative to the repository
#   root, 120 s) when that folder exists.
#
# Each schedule runs with the shipped parameter files, nTrip set to one crew
# per three tasks (so the annealing is never short of crews), on the
# working-day type. Columns: tasks, annealing fObj and crews, exact fObj,
# bound, gap, crews, seconds to a 1 % and 0.5 % gap ("-": not reached), the
# time limit and the exact method's seconds, the processor seconds of the
# whole run (annealing included), peak memory of the whole run (MB) and the
# load average when the row started (the machine may be shared: a row's
# wall-clock seconds hold only when the load stays below the cores).
#
# Environment: QZT_BIN (default build/bin), TEMPO (time limit in seconds for
# files given without one, default 120), TIPO (U, D or S; default U), LINHAS
# (threads of the exact searches, `--linhas`; default 1, so that a row is one
# core's figure: the batch tool's own default is one per core, at most 4).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${QZT_BIN:-$raiz/build/bin}"
tempo="${TEMPO:-120}"
tipo="${TIPO:-U}"
linhas="${LINHAS:-1}"
cli="$bin/qzt_cli"
[ -x "$cli" ] || { echo "exato.sh: $cli não existe; compile o projeto antes" >&2; exit 1; }

trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

casos=()  # "arquivo.vei:segundos"
if [ $# -eq 0 ]; then
  "$bin/qzt_gerar_vei" --veiculos 50 --semente 1 --saida "$trabalho/gerada_50_veiculos.vei" >/dev/null 2>&1
  casos+=("$trabalho/gerada_50_veiculos.vei:60")
  casos+=("$raiz/dados/amostras/amostra_80_veiculos.vei:60")
  "$bin/qzt_gerar_gtfs" --rotas 5 --semente 2 --saida "$trabalho/gtfs_5_rotas.zip" >/dev/null
  casos+=("$trabalho/gtfs_5_rotas.zip@2024-01-03:120")
  "$bin/qzt_gerar_vei" --veiculos 145 --semente 1 --saida "$trabalho/gerada_145_veiculos.vei" >/dev/null 2>&1
  casos+=("$trabalho/gerada_145_veiculos.vei:300")
  "$bin/qzt_gerar_vei" --veiculos 300 --semente 1 --saida "$trabalho/gerada_300_veiculos.vei" >/dev/null 2>&1
  casos+=("$trabalho/gerada_300_veiculos.vei:600")
  for real in "$raiz"/../shared/data/*.vei; do
    [ -f "$real" ] && casos+=("$real:120")
  done
else
  for a in "$@"; do
    case "$a" in
      *:[0-9]*) casos+=("$a") ;;
      *) casos+=("$a:$tempo") ;;
    esac
  done
fi

valor() { grep -m1 "^$1: " "$2" | sed "s/^$1: //" || true; }

printf "| %-34s | %5s | %8s | %5s | %8s | %8s | %7s | %5s | %7s | %7s | %5s | %6s | %6s | %5s | %5s |\n" \
  schedule tasks "SA fObj" crews "CG fObj" bound gap crews "1 % s" "0.5 % s" limit "CG s" "CPU s" MB load
for caso in "${casos[@]}"; do
  arquivo="${caso%:*}"
  limite="${caso##*:}"
  pasta="$trabalho/pasta"
  rm -rf "$pasta" && mkdir -p "$pasta/Resultados"
  cp -r "$bin/Arquivos" "$pasta/"
  nome="$(basename "$arquivo")"
  vei="$arquivo"
  if [[ "$arquivo" == *@* ]]; then
    vei="$trabalho/importada.vei"
    "$cli" --pasta "$pasta" importar-gtfs --feed "${arquivo%@*}" --data "${arquivo##*@}" --saida "$vei" \
      >/dev/null 2>&1
    nome="$(basename "${arquivo%@*}") ${arquivo##*@}"
  fi
  # Task count: evaluate with a one-level annealing.
  echo "SAN	1	0.5	1	0.9	1	true	false" > "$pasta/Arquivos/SimAnn.par"
  "$cli" --pasta "$pasta" diaria --vei "$vei" --tipo "$tipo" > "$trabalho/contar" 2>/dev/null
  n=$(valor nTarefas "$trabalho/contar")
  ntrip=$(( n / 3 > 2 ? n / 3 : 2 ))
  cp "$bin/Arquivos/SimAnn.par" "$pasta/Arquivos/"
  awk -v n="$ntrip" 'BEGIN{FS=OFS="\t"} {$3=n; print}' "$bin/Arquivos/QZT_ED.par" | tr -d '\n' > "$pasta/Arquivos/QZT_ED.par"
  # The annealing alone, then the exact method after the same annealing.
  # A run that fails leaves its row with empty fields instead of ending the table.
  "$cli" --pasta "$pasta" diaria --vei "$vei" --tipo "$tipo" > "$trabalho/sa" 2>/dev/null || true
  carga="$(cut -d' ' -f1 /proc/loadavg)"
  /usr/bin/time -f "%M %U %S" -o "$trabalho/mem" "$cli" --pasta "$pasta" diaria --vei "$vei" --tipo "$tipo" \
    --metodo exato --tempo-limite "$limite" --linhas "$linhas" > "$trabalho/exato" 2>/dev/null || true
  read -r kb usuario sistema < <(tail -1 "$trabalho/mem")
  printf "| %-34s | %5s | %8s | %5s | %8s | %8s | %7s | %5s | %7s | %7s | %5s | %6s | %6s | %5s | %5s |\n" \
    "$nome" "$n" "$(valor fObj "$trabalho/sa")" "$(valor nTripUsadas "$trabalho/sa")" \
    "$(valor fObj "$trabalho/exato")" "$(valor limiteInferior "$trabalho/exato")" \
    "$(valor gap "$trabalho/exato" | cut -c1-7)" "$(valor nTripUsadas "$trabalho/exato")" \
    "$(valor segundosGap1 "$trabalho/exato")" "$(valor segundosGap05 "$trabalho/exato")" "$limite" \
    "$(valor segundosExato "$trabalho/exato")" "$(awk -v u="$usuario" -v s="$sistema" 'BEGIN{printf "%.0f", u + s}')" \
    "$(( kb / 1024 ))" "$carga"
done
