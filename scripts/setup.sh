# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Shared by run.sh and test.sh: install what is missing, then configure and
# build a CMake preset. Safe to run again: nothing is reinstalled or rebuilt
# needlessly. Source it; do not run it.

# Packages the editor needs to build and run (the default build also builds the tests).
ZORVAT_BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-svg-dev qt6-wayland libx11-dev libusb-1.0-0-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libcli11-dev nlohmann-json3-dev libexpat1-dev
  libgtest-dev libgmock-dev
  fonts-noto-cjk fonts-dejavu-core
  xvfb xauth
)
# Packages only the tests need.
ZORVAT_TEST_PACKAGES=(
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file lintian
  weston
  poppler-utils
  xdotool dbus at-spi2-core python3 python3-gi gir1.2-atspi-2.0
  speech-dispatcher orca
)

zorvat_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# zorvat_install_missing PKG... : apt-get installs the packages that are not installed yet.
zorvat_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "==> Installing: ${missing[*]}"
  zorvat_sudo apt-get update
  zorvat_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# zorvat_step TITLE : ends the step before (printing how long it took) and starts
# the next one. zorvat_step_times prints every step's time and the total.
ZORVAT_STEP_TITLE=
ZORVAT_STEP_START=0
ZORVAT_STEP_TIMES=()
zorvat_step() {
  zorvat_step_end
  ZORVAT_STEP_TITLE=$1
  ZORVAT_STEP_START=$SECONDS
  echo "==> $1"
}
zorvat_step_end() {
  if [ -n "$ZORVAT_STEP_TITLE" ]; then
    local took=$((SECONDS - ZORVAT_STEP_START))
    echo "==> $ZORVAT_STEP_TITLE: ${took} s"
    ZORVAT_STEP_TIMES+=("$(printf '%6d s  %s' "$took" "$ZORVAT_STEP_TITLE")")
    ZORVAT_STEP_TITLE=
  fi
}
zorvat_step_times() {
  zorvat_step_end
  echo "==> Time per step"
  if [ ${#ZORVAT_STEP_TIMES[@]} -ne 0 ]; then printf '%s\n' "${ZORVAT_STEP_TIMES[@]}"; fi
  printf '%6d s  in all\n' "$SECONDS"
}

# zorvat_build PRESET : configure (first time only) and build a preset.
zorvat_build() {
  local preset=$1
  local dir
  case "$preset" in
    default) dir=build ;;
    *) dir=build-$preset ;;
  esac
  # Configured again when the presets changed, so a changed preset takes effect.
  if [ ! -f "$dir/CMakeCache.txt" ] || [ CMakePresets.json -nt "$dir/CMakeCache.txt" ]; then
    zorvat_step "Configuring ($preset)"
    cmake --preset "$preset" >/dev/null
  fi
  zorvat_step "Building ($preset)"
  cmake --build --preset "$preset"
}
