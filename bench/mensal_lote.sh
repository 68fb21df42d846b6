#!/usr/bin/env bash
# The batch monthly run on generated daily schedules, at several sizes, on the
# same month (March 2003, holidays on the 12th, 20th and 21st) with the shipped
# monthly parameters and annealing settings (9 million moves).
#
# For each number of vehicles: qzt_gerar_vei makes a vehicle schedule, qzt_cli
# diaria makes its working-day schedule (with a shorter daily annealing: only
# the monthly run is measured), and the crews of that schedule are split into a
# Sunday-and-holiday schedule (the first 40%) and a Saturday schedule (the
# rest), so that the crew counts fit. Then qzt_cli mensal runs, and its summary
# is printed.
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
# Daily annealing: 5000 moves per level instead of 50000.
diaria="$trabalho/diaria"
mkdir -p "$diaria/Resultados"
cp -r "$bin/Arquivos" "$diaria/"
printf 'SAN\t5000\t0.95\t1000\t0.1\t10\ttrue\ttrue' > "$diaria/Arquivos/SimAnn.par"

linha=$(printf '=%.0s' $(seq 107))
for n in "${veiculos[@]}"; do
  d="$trabalho/v$n"
  mkdir -p "$d"
  "$bin/qzt_gerar_vei" --veiculos "$n" --semente "$n" --saida "$d/dia.vei" >/dev/null 2>&1
  # Enough daily crews for the vehicles (nTrip, the second value).
  LC_ALL=C awk -v n="$((n * 3 + 20))" '{ $3 = n; print }' OFS='\t' "$bin/Arquivos/QZT_ED.par" \
    > "$diaria/Arquivos/QZT_ED.par"
  "$bin/qzt_cli" --pasta "$diaria" diaria --vei "$d/dia.vei" --tipo U --saida "$d/du.esd" >/dev/null 2>&1
  total=$(LC_ALL=C grep -c "^$linha" "$d/du.esd" || true)
  total=$((total / 2))
  ndf=$((total * 2 / 5))
  # Split the crew blocks: banner, first ndf crews, the others.
  LC_ALL=C awk -v n="$ndf" -v L="$linha" -v dir="$d" '
    BEGIN { c = -1 }
    { x = $0; sub(/\r$/, "", x)
      if (x == L) { eq++; if (eq % 2 == 1) c++ }
      if (x == "FIM") next
      print > (c < 0 ? dir "/cab" : (c < n ? dir "/a" : dir "/b")) }' "$d/du.esd"
  { LC_ALL=C sed 's/- Dias /- Domingos /' "$d/cab"; cat "$d/a"; printf 'FIM'; } > "$d/df.esd"
  { LC_ALL=C sed 's/- Dias /- Sabados /' "$d/cab"; cat "$d/b"; printf 'FIM'; } > "$d/sab.esd"
  echo "== $n veículos: $total tripulações ($ndf de domingo e feriado, $((total - ndf)) de sábado)"
  /usr/bin/time -f "tempo total: %e s (processador: %U s), memória máxima: %M kB" \
    "$bin/qzt_cli" --pasta "$base" mensal --du "$d/du.esd" --sab "$d/sab.esd" --df "$d/df.esd" \
      --mes 3/2003 --feriados 12,20,21 --saida "$d/mar.esm" 2>"$d/progresso.txt"
  tail -n 1 "$d/progresso.txt"
done
