#!/usr/bin/env bash
# Converts the same 10,000 mixed quantities with `quantora-cli --batch` and with GNU units
# (`units -t`, one process reading have/want line pairs), prints both whole-process times and
# their ratio, and the time of a one-shot quantora-cli conversion.
#
# Usage: bench/cli_batch_vs_units.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
cli=${CLI:-$build/quantora-cli}
[ -x "$cli" ] || { echo "build quantora-cli first (scripts/run or cmake --build $build)" >&2; exit 2; }
if ! command -v units >/dev/null; then
    echo "Installing GNU units (Debian package units)"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq units >/dev/null ||
        { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq units >/dev/null; }
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One table of conversions: category, quantity, from, to (Quantora names), then the same
# as a have/want pair for GNU units. Each is repeated with varying numbers up to 10,000 lines.
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
random.seed(7)
table = [
    ("Length", "{x}", "foot", "meter", "{x} ft", "m"),
    ("Length", "{x}", "mile", "kilometer", "{x} mile", "km"),
    ("Length", "{x}", "inch", "millimeter", "{x} inch", "mm"),
    ("Length", "{x} foot + 3 inch", "", "inch", "{x} ft + 3 inch", "inch"),
    ("Length", "{x} yard + 2 foot + 7 inch", "", "meter", "{x} yard + 2 ft + 7 inch", "m"),
    ("Mass", "{x}", "pound", "kilogram", "{x} lb", "kg"),
    ("Mass", "{x}", "ounce", "gram", "{x} oz", "g"),
    ("Mass", "{x}", "stone", "pound", "{x} stone", "lb"),
    ("Volume", "{x}", "gallon (US)", "liter", "{x} gallon", "liter"),
    ("Volume", "{x}", "cup (US)", "milliliter", "{x} cup", "ml"),
    ("Volume", "{x}", "foot\u00b3", "meter\u00b3", "{x} ft^3", "m^3"),
    ("Pressure", "{x}", "bar", "psi (pound-force/inch\u00b2)", "{x} bar", "psi"),
    ("Pressure", "{x}", "atmosphere (standard)", "kilopascal", "{x} atm", "kPa"),
    ("Pressure", "{x}", "torr", "pascal", "{x} torr", "Pa"),
    ("Temperature", "{x}", "Celsius", "Fahrenheit", "tempC({x})", "tempF"),
    ("Temperature", "{x}", "Fahrenheit", "Kelvin", "tempF({x})", "tempK"),
    ("Speed", "{x}", "mile/hour", "kilometer/hour", "{x} mph", "kph"),
    ("Energy", "{x}", "kilowatt-hour", "megajoule", "{x} kWh", "MJ"),
    ("Length", "({x} + 2) * 3", "foot", "meter", "({x} + 2) * 3 ft", "m"),
    ("Mass", "{x} / 4 + 1.5", "pound", "gram", "({x} / 4 + 1.5) lb", "g"),
]
with open(f"{work}/quantora.txt", "w") as q, open(f"{work}/units.txt", "w") as u:
    for i in range(10000):
        cat, quantity, src, dst, have, want = table[i % len(table)]
        x = str(round(random.uniform(0.1, 500), 3))
        q.write(f"{cat}\t{quantity.format(x=x)}\t{src}\t{dst}\n")
        u.write(f"{have.format(x=x)}\n{want}\n")
PY

# Microseconds from bash's own clock, so that taking the time starts no process.
# The fastest of ten runs of a command, in milliseconds.
best_ms() {
    local best=""
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        local start=${EPOCHREALTIME/./}
        "$@" >/dev/null 2>&1 || true
        local end=${EPOCHREALTIME/./}
        local ms=$((end - start))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    printf '%d.%03d' $((best / 1000)) $((best % 1000))
}

# A program folder of its own, with the shipped database as the working one.
cp "$cli" "$work/quantora-cli"
cp "$build/default.dat" "$work/default.dat"
cp "$build/default.dat" "$work/units.dat"
cp "$build/default.aliases" "$work/default.aliases"
quantora_batch() { "$work/quantora-cli" --batch <"$work/quantora.txt"; }
units_batch() { units -t <"$work/units.txt"; }
one_shot() { "$work/quantora-cli" -c Length -f foot -t meter 3; }
# The everyday way: symbols, and the category found from them.
one_shot_symbols() { "$work/quantora-cli" -f ft -t m 3; }
one_shot_side_by_side() { "$work/quantora-cli" -t cm "5 ft 11 in"; }
units_one() { units -t '3 ft' m; }

lines=$(quantora_batch 2>/dev/null | grep -c -v -E '^(unknown|invalid|no unit|illegal)' || true)
echo "quantora-cli answered $lines of 10000 lines with a result"
q=$(best_ms quantora_batch)
g=$(best_ms units_batch)
o=$(best_ms one_shot)
os=$(best_ms one_shot_symbols)
ob=$(best_ms one_shot_side_by_side)
go=$(best_ms units_one)
echo "10,000 conversions, whole process: quantora-cli --batch ${q} ms, GNU units -t ${g} ms"
python3 -c "print('ratio (GNU units / quantora-cli): %.1f' % ($g / $q))"
echo "one conversion, whole process: quantora-cli ${o} ms, GNU units ${go} ms"
echo "one conversion by symbols, whole process: -f ft -t m ${os} ms, -t cm \"5 ft 11 in\" ${ob} ms"

# Ten everyday conversions written three ways, 10,000 lines each: full names with the
# category, symbols with the category, symbols without it (the category found from the
# units); and the same conversions for GNU units. The runs alternate between the four, and the
# fastest of ten of each counts.
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
random.seed(11)
everyday = [
    ("Length", "foot", "meter", "ft", "m", "ft", "m"),
    ("Length", "mile", "kilometer", "mi", "km", "mile", "km"),
    ("Length", "inch", "centimeter", "in", "cm", "inch", "cm"),
    ("Mass", "pound", "kilogram", "lb", "kg", "lb", "kg"),
    ("Mass", "ounce", "gram", "oz", "g", "oz", "g"),
    ("Volume", "gallon (US)", "liter", "gal", "L", "gallon", "liter"),
    ("Speed", "mile/hour", "kilometer/hour", "mph", "km/h", "mph", "km/hr"),
    ("Pressure", "psi (pound-force/inch\u00b2)", "kilopascal", "psi", "kPa", "psi", "kPa"),
    ("Energy", "kilowatt-hour", "megajoule", "kWh", "MJ", "kWh", "MJ"),
    ("Temperature", "Fahrenheit", "Celsius", "\u00b0F", "\u00b0C", "tempF({x})", "tempC"),
]
files = {name: open(f"{work}/{name}.txt", "w", encoding="utf-8")
         for name in ("names", "symbols", "bare", "gnu")}
for i in range(10000):
    cat, full_from, full_to, sym_from, sym_to, have, want = everyday[i % len(everyday)]
    x = str(round(random.uniform(0.1, 500), 3))
    files["names"].write(f"{cat}\t{x}\t{full_from}\t{full_to}\n")
    # A temperature is a point on a scale, not an amount of a unit: its unit goes in FROM.
    quantity, src = (x, sym_from) if cat == "Temperature" else (f"{x} {sym_from}", "")
    files["symbols"].write(f"{cat}\t{quantity}\t{src}\t{sym_to}\n")
    files["bare"].write(f"\t{quantity}\t{src}\t{sym_to}\n")
    have = have.format(x=x) if "{x}" in have else f"{x} {have}"
    files["gnu"].write(f"{have}\n{want}\n")
for f in files.values():
    f.close()
PY
names_batch() { "$work/quantora-cli" --batch <"$work/names.txt"; }
symbols_batch() { "$work/quantora-cli" --batch <"$work/symbols.txt"; }
bare_batch() { "$work/quantora-cli" --batch <"$work/bare.txt"; }
gnu_batch() { units -t <"$work/gnu.txt"; }
for kind in names symbols bare; do
    answered=$("${kind}_batch" 2>/dev/null | grep -c -E '^-?[0-9]' || true)
    echo "everyday lines by $kind: $answered of 10000 answered with a number"
done
declare -A best=()
for _ in 1 2 3 4 5 6 7 8 9 10; do
    for kind in names symbols bare gnu; do
        start=${EPOCHREALTIME/./}
        "${kind}_batch" >/dev/null 2>&1 || true
        end=${EPOCHREALTIME/./}
        ms=$((end - start))
        if [ -z "${best[$kind]:-}" ] || [ "$ms" -lt "${best[$kind]}" ]; then best[$kind]=$ms; fi
    done
done
show() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
echo "10,000 everyday lines, whole process (fastest of ten, alternated):"
echo "  full names with a category:   $(show "${best[names]}") ms"
echo "  symbols with a category:      $(show "${best[symbols]}") ms"
echo "  symbols without a category:   $(show "${best[bare]}") ms"
echo "  GNU units -t, same conversions: $(show "${best[gnu]}") ms"
python3 -c "
n, s, b, g = ${best[names]}, ${best[symbols]}, ${best[bare]}, ${best[gnu]}
print('GNU units / symbols without a category: %.1f (target at least 10)' % (g / b))
print('symbols with a category / full names: %.2f (target at most 1.5)' % (s / n))
print('GNU units / full names: %.1f' % (g / n))"
