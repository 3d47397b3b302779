#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
#   tools/install-deps.sh        what `make test` and `make run` need
#   tools/install-deps.sh fuzz   the same and clang with libFuzzer, for `make fuzz`
#   tools/install-deps.sh bench  the same and valgrind, for `make bench`
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libboost-graph-dev libglibmm-2.4-dev
  libtinyxml-dev librapidxml-dev zlib1g-dev libjpeg-dev libpng-dev
  libegl-dev libgles-dev libegl1 libgles1 libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev libvorbis-dev
  nlohmann-json3-dev
)

# Tools only one make target needs.
case "${1:-}" in
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  bench) packages+=(valgrind) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
