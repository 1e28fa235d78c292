#!/bin/sh
# The user guide holds together: the pages the program opens exist (the contents, the metric
# prefixes, and the about box's links), and every link between pages leads to a page and, where
# it names one, to an anchor of that page.
# Usage: help_links_test.sh <help folder>
set -eu
help=$1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

for page in index.html metric.html files.html command-line.html; do
    [ -f "$help/$page" ] || fail "$page is missing"
done
grep -q 'id="problems"' "$help/files.html" || fail "files.html has no anchor problems"

for file in "$help"/*.html; do
    for link in $(grep -o 'href="[^"]*"' "$file" | sed 's/^href="//; s/"$//'); do
        case "$link" in
        *:*) continue ;; # another scheme: not a page of the guide
        esac
        page=${link%%#*}
        anchor=
        case "$link" in
        *#*) anchor=${link#*#} ;;
        esac
        [ -n "$page" ] || page=$(basename "$file")
        if [ ! -f "$help/$page" ]; then
            fail "$(basename "$file") links to the missing $page"
        elif [ -n "$anchor" ] && ! grep -q "id=\"$anchor\"" "$help/$page"; then
            fail "$(basename "$file") links to the missing anchor $page#$anchor"
        fi
    done
done
[ "$status" -eq 0 ] && echo "help links: ok"
exit "$status"
