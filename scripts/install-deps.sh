#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run (only the missing ones).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libbox2d-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libtinygltf-dev fonts-dejavu-core
  xvfb xauth mesa-utils libgl1-mesa-dri
  python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
