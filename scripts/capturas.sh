#!/usr/bin/env bash
# Builds the project, starts the desktop application on a virtual display
# (Xvfb) and saves PNG pictures of its windows into a folder (default
# build/capturas): the whole screen during start-up (splash) and after it
# (main window), then every window and dialog one by one (qzt_capturas).
# Usage: scripts/capturas.sh [pasta]   (QZT_TELA=LxA sets the virtual screen, default 1280x800)
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pasta="${1:-$raiz/build/capturas}"
bash "$raiz/scripts/compilar.sh" "$raiz/build"
mkdir -p "$pasta"
pasta="$(cd "$pasta" && pwd)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$raiz/build/bin"
export QZT_CAPTURAS="$pasta"
xvfb-run -a -s "-screen 0 ${QZT_TELA:-1280x800}x24" bash -c '
  set -euo pipefail
  ./qzt_solver &
  app=$!
  sleep 1.5
  import -window root "$QZT_CAPTURAS/00-tela-splash.png"
  sleep 4
  import -window root "$QZT_CAPTURAS/00-tela-principal.png"
  kill "$app"
  wait "$app" 2>/dev/null || true
  ../ferramentas/qzt_capturas "$QZT_CAPTURAS"
' 2>&1 | grep -v -e "^This plugin does not support" -e "^QStandardPaths" || true
echo "Capturas em $pasta"
