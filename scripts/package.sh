#!/usr/bin/env bash
# Builds every release artifact of Starquill into dist/:
#   starquill_<version>_amd64.deb                     Debian package of the Linux program
#   starquill-<version>-windows-<arch>.zip            starquill.scr and a read-me
#   starquill-<version>-windows-<arch>-setup.exe      installer (NSIS)
#   SHA256SUMS
# for <arch> x86-64 and i686. It reuses the optimised build trees (presets release,
# win64 and win32), building only what is missing, and needs the packages that
# scripts/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=2
version=$(sed -n 's/^project(Starquill VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package.sh: no project version in CMakeLists.txt" >&2; exit 1; }
dist=dist
stage=build/package
rm -rf "$dist" "$stage"
mkdir -p "$dist" "$stage"

echo "== Linux: optimised build and Debian package"
# Benchmarks are no part of a release.
cmake --preset release -DSTARQUILL_BENCH=OFF >/dev/null
cmake --build --preset release -j "$jobs"
(cd build/release && cpack -G DEB >/dev/null)
cp "build/release/packages/starquill_${version}_amd64.deb" "$dist/"

for arch in x86-64 i686; do
  case $arch in
    x86-64) preset=win64 tools=x86_64-w64-mingw32 ;;
    i686) preset=win32 tools=i686-w64-mingw32 ;;
  esac
  echo "== Windows $arch: starquill.scr, zip and installer"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target starquill
  dir=$stage/$arch
  mkdir -p "$dir"
  "$tools-strip" -o "$dir/starquill.scr" "build/$preset/platform/win32/starquill.scr"
  # The read-me with Windows line ends.
  sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/g" -e 's/$/\r/' packaging/windows/README.txt >"$dir/README.txt"
  (cd "$dir" && zip -q -X "starquill.zip" starquill.scr README.txt)
  mv "$dir/starquill.zip" "$dist/starquill-$version-windows-$arch.zip"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DARCH="$arch" -DSCR="$PWD/$dir/starquill.scr" \
    -DICON="$PWD/assets/icon/starquill.ico" -DOUTFILE="$PWD/$dist/starquill-$version-windows-$arch-setup.exe" \
    packaging/windows/starquill.nsi
done

(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "== dist/"
ls -l "$dist"
