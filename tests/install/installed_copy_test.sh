#!/bin/sh
# An installed copy at work: installs the build into a temporary prefix (the shipped database
# with its aliases beside it), converts with the installed quantora-cli and the installed
# default.dat, starts the installed window offscreen with a temporary home and checks that it
# keeps the user's files in the XDG folders, writing nothing under the prefix. Also validates
# the desktop entry and the AppStream file.
# Usage: installed_copy_test.sh <build folder>
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/quantora bin/quantora-cli share/quantora/default.dat \
    share/quantora/default.aliases share/quantora/help/index.html \
    share/quantora/help/metric.html \
    share/applications/quantora.desktop share/icons/hicolor/scalable/apps/quantora.svg \
    share/metainfo/org.quantora.Quantora.metainfo.xml; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/quantora.desktop" ||
        fail "desktop-file-validate"
else
    echo "desktop-file-validate is not installed (package desktop-file-utils): not checked"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.quantora.Quantora.metainfo.xml" \
        >/dev/null || fail "appstreamcli validate"
else
    echo "appstreamcli is not installed (package appstream): not checked"
fi

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
touch "$work/installed"

result=$("$prefix/bin/quantora-cli" -c Length -f foot -t meter 3) || fail "quantora-cli failed"
[ "$result" = "0.9144" ] || fail "quantora-cli gave '$result'"
[ ! -e "$XDG_CONFIG_HOME" ] && [ ! -e "$XDG_DATA_HOME" ] || fail "quantora-cli made the user's folders"

# The window, ended by the session as at logout. Until it has set up its own handling, the
# signal is ignored (inherited from this shell), so it is sent until the window has gone.
(
    trap '' TERM
    exec "$prefix/bin/quantora" >"$work/window.log" 2>&1
) &
window=$!
tries=0
while kill -0 "$window" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 150 ] || {
        kill -KILL "$window"
        fail "the window did not end"
    }
    sleep 0.2
    kill -TERM "$window" 2>/dev/null || true
done
status=0
wait "$window" || status=$?
[ "$status" -eq 0 ] || fail "the window ended with status $status: $(cat "$work/window.log")"

[ -s "$XDG_DATA_HOME/quantora/units.dat" ] || fail "units.dat is not in XDG_DATA_HOME/quantora"
[ -s "$XDG_CONFIG_HOME/quantora/quantora.ini" ] ||
    fail "quantora.ini is not in XDG_CONFIG_HOME/quantora"
written=$(find "$prefix" -newer "$work/installed" -type f)
[ -z "$written" ] || fail "written under the prefix: $written"

# The command line reads the window's database from the user's folder now.
chmod u+w "$XDG_DATA_HOME/quantora/units.dat"
printf 'damaged' >"$XDG_DATA_HOME/quantora/units.dat"
message=$("$prefix/bin/quantora-cli" -c Length -f foot -t meter 3 2>&1 >/dev/null) || true
case "$message" in
*corrupted*) ;;
*) fail "quantora-cli did not read units.dat from XDG_DATA_HOME: '$message'" ;;
esac
echo "installed copy: ok"
