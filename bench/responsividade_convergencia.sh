#!/usr/bin/env bash
# What the live convergence chart costs a daily run: the iteration rate of the
# daily schedule window with its chart, of the same window without it
# (QZT_SEM_CONVERGENCIA=1) and of qzt_cli, one after the other in each round
# (so that the load of a shared machine weighs on all three alike); prints
# each round, the medians and the ratios.
# Usage: bench/responsividade_convergencia.sh [build-dir] [rounds] [file.vei] [U|D|S]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$raiz/build}" && pwd)"
vezes="${2:-5}"
vei="${3:-$build/bin/Amostras/amostra_80_veiculos.vei}"
tipo="${4:-U}"
source "$raiz/bench/janela_comum.sh"
janela() { medir_janela "$vei" "$tipo"; }
rg=(); rs=(); rc=()
for ((i = 1; i <= vezes; i++)); do
  rg+=("$(janela 2>/dev/null | taxa iteracoesPorSegundo)")
  rs+=("$(QZT_SEM_CONVERGENCIA=1 janela 2>/dev/null | taxa iteracoesPorSegundo)")
  rc+=("$("$build/bin/qzt_cli" diaria --vei "$vei" --tipo "$tipo" 2>/dev/null | taxa iteracoesPorSegundo)")
  echo "rodada $i: com gráfico ${rg[-1]} it/s, sem gráfico ${rs[-1]} it/s, qzt_cli ${rc[-1]} it/s"
done
mg="$(printf '%s\n' "${rg[@]}" | mediana)"
ms="$(printf '%s\n' "${rs[@]}" | mediana)"
mc="$(printf '%s\n' "${rc[@]}" | mediana)"
pct() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f%%", 100 * a / b }'; }
echo "mediana: com gráfico $mg, sem gráfico $ms, qzt_cli $mc it/s"
echo "com gráfico / qzt_cli $(pct "$mg" "$mc"), sem gráfico / qzt_cli $(pct "$ms" "$mc"), com / sem $(pct "$mg" "$ms")"
