#!/usr/bin/env bash
# The iteration rate of a daily run in the daily schedule window against the
# batch run of qzt_cli on the same schedule and settings (the shipped
# parameter files, the same initial schedule), one after the other, several
# times; prints each rate, the medians and their ratio, and the window's
# responsiveness figures of the last round (longest gap in its event
# processing during the run, time from "Interromper" to the end of the run).
# Usage: bench/responsividade_diaria.sh [build-dir] [rounds] [file.vei] [U|D|S]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$raiz/build}" && pwd)"
vezes="${2:-5}"
vei="${3:-$build/bin/Amostras/amostra_80_veiculos.vei}"
tipo="${4:-U}"
source "$raiz/bench/janela_comum.sh"
janela() { medir_janela "$vei" "$tipo"; }
rj=(); rc=()
for ((i = 1; i <= vezes; i++)); do
  saida_janela="$(janela 2>/dev/null)"
  rj+=("$(echo "$saida_janela" | taxa iteracoesPorSegundo)")
  rc+=("$("$build/bin/qzt_cli" diaria --vei "$vei" --tipo "$tipo" 2>/dev/null | taxa iteracoesPorSegundo)")
  echo "rodada $i: janela ${rj[-1]} it/s, qzt_cli ${rc[-1]} it/s"
done
mj="$(printf '%s\n' "${rj[@]}" | mediana)"
mc="$(printf '%s\n' "${rc[@]}" | mediana)"
echo "mediana: janela $mj it/s, qzt_cli $mc it/s, razão $(awk -v a="$mj" -v b="$mc" 'BEGIN { printf "%.1f%%", 100 * a / b }')"
echo "$saida_janela" | grep -E "maiorIntervaloEventosMs|latenciaInterromperMs"
