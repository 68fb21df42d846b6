#!/usr/bin/env bash
# The iteration rate of a monthly run in the monthly roster window against the
# batch run of qzt_cli mensal on the same three daily schedules, month and
# settings (the shipped parameter files, the same initial roster), one after
# the other, several times; prints each rate, the medians and their ratio, and
# the window's responsiveness figures of the last round (longest gap in its
# event processing during the run, time from "Interromper" to the end of the
# run). The daily schedules are made from the vehicle schedule by
# bench/escalas_mensais.sh; the month is March 2003 with holidays on the 12th,
# 20th and 21st.
# Usage: bench/responsividade_mensal.sh [build-dir] [rounds] [file.vei]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$raiz/build}" && pwd)"
vezes="${2:-5}"
vei="${3:-$build/bin/Amostras/amostra_80_veiculos.vei}"
source "$raiz/bench/janela_comum.sh"
escalas="$(mktemp -d)"
trap 'rm -rf "$escalas"' EXIT
echo "escalas diárias: $(bash "$raiz/bench/escalas_mensais.sh" "$build" "$vei" "$escalas")"
mes=3/2003
feriados=12,20,21
janela() {
  local args=(mensal "$escalas/du.esd" "$escalas/sab.esd" "$escalas/df.esd" "$mes" "$feriados")
  medir_janela "${args[@]}"
}
lote() {
  local base
  base="$(mktemp -d)"
  mkdir -p "$base/Resultados"
  cp -r "$build/bin/Arquivos" "$base/"
  "$build/bin/qzt_cli" --pasta "$base" mensal --du "$escalas/du.esd" --sab "$escalas/sab.esd" \
    --df "$escalas/df.esd" --mes "$mes" --feriados "$feriados" 2>/dev/null
  rm -rf "$base"
}
rj=(); rc=()
for ((i = 1; i <= vezes; i++)); do
  saida_janela="$(janela 2>/dev/null)"
  rj+=("$(echo "$saida_janela" | taxa iteracoesPorSegundo)")
  rc+=("$(lote | taxa iteracoesPorSegundo)")
  echo "rodada $i: janela ${rj[-1]} it/s, qzt_cli ${rc[-1]} it/s"
done
mj="$(printf '%s\n' "${rj[@]}" | mediana)"
mc="$(printf '%s\n' "${rc[@]}" | mediana)"
echo "mediana: janela $mj it/s, qzt_cli $mc it/s, razão $(awk -v a="$mj" -v b="$mc" 'BEGIN { printf "%.1f%%", 100 * a / b }')"
echo "$saida_janela" | grep -E "maiorIntervaloEventosMs|latenciaInterromperMs"
