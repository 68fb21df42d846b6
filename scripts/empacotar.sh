#!/usr/bin/env bash
# Builds the Debian package build-deb/qzt_<version>_amd64.deb: installs what is
# missing (the build's packages and the packaging tools), builds the programs in
# build-deb/ (Release, no tests), checks the desktop entry and the AppStream
# metadata with Debian's validators and runs CPack, whose dependencies come
# from dpkg-shlibdeps, then prints lintian's report on the package (for the
# packager to read; it does not stop the script). Extra arguments go to CMake,
# among them the maintainer: -DQZT_MANTENEDOR="Nome <e-mail>". Install the
# result with
#   apt-get install ./build-deb/qzt_<version>_amd64.deb
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$raiz/scripts/instalar-dependencias.sh" dpkg-dev file desktop-file-utils appstream lintian
dir="$raiz/build-deb"
id=org.qzt.Solver

desktop-file-validate "$raiz/packaging/$id.desktop"
appstreamcli validate --no-net --explain "$raiz/packaging/$id.metainfo.xml"

cmake -S "$raiz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DQZT_BENCH=OFF -DQZT_GUI=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"

# The release the metadata announces is the one packaged.
versao="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")"
if ! grep -q "<release version=\"$versao\"" "$raiz/packaging/$id.metainfo.xml"; then
  echo "packaging/$id.metainfo.xml não anuncia a versão $versao" >&2
  exit 1
fi

rm -f "$dir"/qzt_*.deb
(cd "$dir" && cpack -G DEB)
deb="$dir/qzt_${versao}_amd64.deb"
test -f "$deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Recommends\|Maintainer\):/\1:/p'
lintian --info "$deb" >&2 || true
echo "$deb"
