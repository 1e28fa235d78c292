# Shared by scripts/run and scripts/test: installs what the build needs, once.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev locales)
# The window: Qt 6 Widgets with PrintSupport and Test; a virtual display and a font for
# screenshots and for starting the window where no desktop runs.
packages+=(qt6-base-dev xvfb xauth fonts-dejavu-core)
# The checks of the installed desktop entry and AppStream description.
packages+=(desktop-file-utils appstream)
# Printed tables: a narrow face near the layout's own, and poppler's tools, with which the
# tests read back the PDF files the program writes.
packages+=(fonts-dejavu-extra poppler-utils)

install_missing() {
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# The tests read numbers under a locale with a decimal comma as well.
ensure_comma_locale() {
    if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen 2>/dev/null || true
        grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
        locale-gen >/dev/null
    fi
}

# build/ is built as users run the programs and as the benchmarks measure them.
normal_build=(-DCMAKE_BUILD_TYPE=Release)

configure() { # folder, extra cmake arguments...
    local dir=$1
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
}

configure_and_build() { # folder, extra cmake arguments...
    configure "$@"
    cmake --build "$root/$1" -j"$(nproc)"
}
