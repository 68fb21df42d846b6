#!/usr/bin/env bash
# The monthly optimiser against the monthly annealing on the bench month: the
# three daily schedules that bench/escalas_mensais.sh makes from a vehicle
# schedule (default: the shipped sample, 171 crews), March 2003 without
# holidays, the shipped monthly parameters. For each seed: qzt_cli mensal with
# the annealing at factory settings (9 million moves) and with --metodo otimo
# (the same work budget); prints fObj, processor seconds, the bound and the gap.
# SEM_SA=1 skips the annealing at factory settings.
# Optional: FATORES="10 100" also runs the annealing with 10 and 100 times the
# moves per temperature level (100 times takes minutes of processor time).
#
# Usage: bench/mensal_otimo.sh [build-dir] [file.vei] [seeds...]   (default: build, sample, 1 2 3)
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$raiz/build}"
vei="${2:-$raiz/dados/amostras/amostra_80_veiculos.vei}"
shift 2 || shift $# || true
sementes=("$@")
[ ${#sementes[@]} -eq 0 ] && sementes=(1 2 3)
bin="$build/bin"
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

echo "== $(bash "$raiz/bench/escalas_mensais.sh" "$build" "$vei" "$trabalho/mes")"
pasta() {  # base folder with the annealing's moves per level times $1
  local d="$trabalho/base$1"
  if [ ! -d "$d" ]; then
    mkdir -p "$d/Resultados"
    cp -r "$bin/Arquivos" "$d/"
    printf 'SAN\t%d\t0.95\t1000\t0.1\t600\ttrue\ttrue' $((50000 * $1)) > "$d/Arquivos/SimAnn.par"
  fi
  echo "$d"
}
rodar() {  # fator semente [opções...]
  local f="$1" s="$2"
  shift 2
  /usr/bin/time -f "%U" -o "$trabalho/tempo" "$bin/qzt_cli" --pasta "$(pasta "$f")" mensal \
    --du "$trabalho/mes/du.esd" --sab "$trabalho/mes/sab.esd" --df "$trabalho/mes/df.esd" --mes 3/2003 \
    --semente "$s" "$@" > "$trabalho/saida" 2>/dev/null
  local fobj limite gap relax
  fobj=$(grep '^fObj:' "$trabalho/saida" | cut -d' ' -f2)
  limite=$(grep '^limiteInferior:' "$trabalho/saida" | cut -d' ' -f2 || true)
  gap=$(grep '^gap:' "$trabalho/saida" | cut -d' ' -f2 || true)
  relax=$(grep '^fObjRelaxacao:' "$trabalho/saida" | cut -d' ' -f2 || true)
  echo "fObj $fobj, processador $(cat "$trabalho/tempo") s${limite:+, limiteInferior $limite, gap $gap}${relax:+, da relaxação $relax}"
}
for s in "${sementes[@]}"; do
  [ -n "${SEM_SA:-}" ] || echo "semente $s: sa     $(rodar 1 "$s")"
  echo "semente $s: otimo  $(rodar 1 "$s" --metodo otimo)"
  for f in ${FATORES:-}; do
    echo "semente $s: sa x$f $(rodar "$f" "$s")"
  done
done
