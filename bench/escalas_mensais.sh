#!/usr/bin/env bash
# Makes the three daily schedule files of a monthly run from one vehicle
# schedule: qzt_cli diaria builds the working-day schedule (with a shorter
# daily annealing, 5000 moves per level), and its crews are split into a
# Sunday-and-holiday schedule (the first 40%) and a Saturday schedule (the
# rest), so that the crew counts fit. Writes du.esd, df.esd and sab.esd into
# the output folder and prints the crew counts.
#
# Usage: bench/escalas_mensais.sh build-dir file.vei out-dir [nTrip]
#   nTrip: daily crews available (default: three per vehicle block and twenty more)
set -euo pipefail
bin="$1/bin"
vei="$2"
d="$3"
ntrip="${4:-}"
mkdir -p "$d"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

diaria="$trabalho/diaria"
mkdir -p "$diaria/Resultados"
cp -r "$bin/Arquivos" "$diaria/"
printf 'SAN\t5000\t0.95\t1000\t0.1\t10\ttrue\ttrue' > "$diaria/Arquivos/SimAnn.par"
# Enough daily crews for the vehicles (nTrip, the second value).
if [ -z "$ntrip" ]; then
  blocos=$(LC_ALL=C grep -cw "Linha" "$vei" || true)
  ntrip=$((blocos * 3 + 20))
fi
LC_ALL=C awk -v n="$ntrip" '{ $3 = n; print }' OFS='\t' "$bin/Arquivos/QZT_ED.par" \
  > "$diaria/Arquivos/QZT_ED.par"
"$bin/qzt_cli" --pasta "$diaria" diaria --vei "$vei" --tipo U --saida "$d/du.esd" >/dev/null 2>&1

linha=$(printf '=%.0s' $(seq 107))
total=$(LC_ALL=C grep -c "^$linha" "$d/du.esd" || true)
total=$((total / 2))
ndf=$((total * 2 / 5))
# Split the crew blocks: banner, first ndf crews, the others.
LC_ALL=C awk -v n="$ndf" -v L="$linha" -v dir="$trabalho" '
  BEGIN { c = -1 }
  { x = $0; sub(/\r$/, "", x)
    if (x == L) { eq++; if (eq % 2 == 1) c++ }
    if (x == "FIM") next
    print > (c < 0 ? dir "/cab" : (c < n ? dir "/a" : dir "/b")) }' "$d/du.esd"
{ LC_ALL=C sed 's/- Dias /- Domingos /' "$trabalho/cab"; cat "$trabalho/a"; printf 'FIM'; } > "$d/df.esd"
{ LC_ALL=C sed 's/- Dias /- Sabados /' "$trabalho/cab"; cat "$trabalho/b"; printf 'FIM'; } > "$d/sab.esd"
echo "$total tripulações ($ndf de domingo e feriado, $((total - ndf)) de sábado)"
