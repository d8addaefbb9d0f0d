# Shared set-up of the run and test scripts (sourced): installs what a fresh
# Debian 12 machine lacks, then configures and builds the client.
# LORVANE_BUILD_DIR picks the build folder (default: build/ in the source tree).

LORVANE_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LORVANE_BUILD_DIR=${LORVANE_BUILD_DIR:-$LORVANE_SOURCE_DIR/build}

lorvane_packages=(
    cmake g++ qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-webengine-dev qt6-tools-dev qt6-websockets-dev
    qt6-httpserver-dev
    qt6-translations-l10n xvfb xauth fonts-noto-cjk dbus clang libclang-rt-14-dev
    weston qt6-wayland desktop-file-utils appstream dpkg-dev file libxtst-dev xdotool
)

lorvane_install_packages() {
    local missing=()
    for package in "${lorvane_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
}

lorvane_build() {
    cmake -S "$LORVANE_SOURCE_DIR" -B "$LORVANE_BUILD_DIR" "$@"
    cmake --build "$LORVANE_BUILD_DIR" -j"$(nproc)"
}

# The engine refuses to run as root with its sandbox on.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
