#!/usr/bin/env bash
# Installs what is missing, then configures and builds the project in build/.
# Usage: scripts/compilar.sh [build-dir] [extra cmake options...]
# Warnings do not stop this build unless -DQZT_WERROR=ON is given
# (scripts/testar.sh gives it).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/instalar-dependencias.sh"
dir="${1:-$raiz/build}"
shift || true
cmake -S "$raiz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZT_WERROR=OFF "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
