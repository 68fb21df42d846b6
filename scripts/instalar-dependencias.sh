#!/usr/bin/env bash
# Installs every package needed to build, run and test the project on Debian 12,
# and the packages named as arguments (scripts/empacotar.sh names its tools).
# Idempotent: installs only what is missing; runs apt-get update only when needed.
set -euo pipefail

PACOTES=(
  coinor-libclp-dev coinor-libcbc-dev
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libqt6svg6 qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libzip-dev libcsv-dev libxlsxwriter-dev liblemon-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-liberation xdg-utils
  "$@"
)

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltando+=("$p")
  fi
done

if [ ${#faltando[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Instalando: ${faltando[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}"
