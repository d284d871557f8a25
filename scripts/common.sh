# Sourced by the other scripts. ZEPS_BUILD_DIR moves the build folders.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
builds=${ZEPS_BUILD_DIR:-$PWD/build}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# need PACKAGE...: installs those of the Debian packages that are missing.
need() {
  local package missing=() sudo=()
  for package; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure PRESET [CMAKE_OPTION...]: prepares $builds/PRESET and names it in $build.
configure() {
  if ! grep -qw avx2 /proc/cpuinfo || ! grep -qw fma /proc/cpuinfo; then
    echo "zeps needs an x86-64 processor with AVX2 and FMA, and this one lacks them." >&2
    exit 1
  fi
  need g++ cmake ninja-build libgtest-dev libgmock-dev
  [[ $1 != clang ]] || need clang
  build=$builds/$1
  cmake --preset "$1" -B "$build" --log-level=WARNING -DZEPS_WERROR="${CI:-false}" -DZEPS_AREAS= "${@:2}" >/dev/null
}

# The arguments as a CMake list.
list() { (IFS=';' && echo "$*"); }
