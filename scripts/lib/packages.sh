# The Debian packages the build, the tests and the demo need. wine64 is only the 64-bit
# loader: wine, wineserver and wineboot come with the wine package. unzip installs the
# release zip into the real editor's copy.
TAVREL_PACKAGES=(cmake make g++ googletest libgtest-dev libgmock-dev libboost1.81-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 xvfb xauth zip unzip mawk time
  clang libclang-rt-14-dev)

# The commands the scripts call, each with the package that brings it ("command:package").
TAVREL_COMMANDS=(cmake:cmake ctest:cmake make:make g++:g++
  x86_64-w64-mingw32-gcc-posix:gcc-mingw-w64-x86-64-posix
  x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix
  x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64
  x86_64-w64-mingw32-objdump:binutils-mingw-w64-x86-64
  wine:wine wineserver:wine wineboot:wine xvfb-run:xvfb Xvfb:xvfb xauth:xauth unzip:unzip
  clang++:clang timeout:coreutils)

# Installs the missing packages when running as root; otherwise prints the command and stops.
tavrel_install_packages() {
  local missing=()
  local package
  for package in "${TAVREL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "== installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Stops with the command's name and its package when one of the named commands (from
# TAVREL_COMMANDS; all of them when none is named) is not on the PATH. An installed package
# does not always put its commands there (wine64 alone brings no wineserver), so the
# commands themselves are checked before anything is built.
tavrel_check_commands() {
  local wanted=("$@")
  local entry command package missing=0
  [ ${#wanted[@]} -eq 0 ] && for entry in "${TAVREL_COMMANDS[@]}"; do wanted+=("${entry%%:*}"); done
  for command in "${wanted[@]}"; do
    command -v "$command" >/dev/null 2>&1 && continue
    package=unknown
    for entry in "${TAVREL_COMMANDS[@]}"; do
      [ "${entry%%:*}" = "$command" ] && package=${entry#*:}
    done
    echo "scripts/$(basename "$0"): command not found: $command (Debian package: $package)" >&2
    missing=1
  done
  [ $missing -eq 0 ] || exit 1
}
