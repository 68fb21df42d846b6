#!/usr/bin/env bash
# Installs what is missing, builds the project and starts the desktop
# application with the shipped parameter files and sample data. Without a
# display it starts a virtual one (Xvfb) and says so.
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/compilar.sh" "$raiz/build"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$raiz/build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela (DISPLAY): iniciando num Xvfb virtual em :77." >&2
  Xvfb :77 -screen 0 1600x1000x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=:77
  sleep 1
fi
exec_args=("$@")
./qzt_solver "${exec_args[@]}"
