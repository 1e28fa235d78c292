#!/usr/bin/env python3
# Measures how much of another converter's vocabulary the shipped units answer to.
#
# The other program's units file is read (the format of units.dat in the Debian package
# convertall: "name = [number] expression  # comment" under "[type]" headings, every unit
# resolving to the primitive units kg, m, s, K, A, mol, cd, rad, sr, bit and the unitless
# "unit"; nonlinear units are written "[unit] equations"). For each name of a linear unit with a
# dimension (nonlinear scales and plain numbers left out) quantora-cli is asked
#   1. to convert 1 of the name into itself: it finds a unit, lists the units the name could
#      mean (ambiguous), or finds nothing;
#   2. to convert 1 of the name into a reference name of the same dimension, the one most others
#      agree with: the result must be the ratio the other file gives, to 1e-6, for the same size.
# Gas flows that the other file counts as pressure times volume per time are compared as amounts
# per time by the ideal gas law, at the reference temperature of the shipped unit.
#
# Usage: tools/vocabulary_coverage.py UNITS_FILE [QUANTORA_CLI]   (default: build/quantora-cli)
# Prints the counts, then every name that is not found at the same size, with the reason.

import collections
import json
import math
import re
import subprocess
import sys

GAS_CONSTANT = 8.31446261815324
# The reference temperatures of the shipped standard flows, in kelvin.
GAS_FLOWS = {'sccm': 273.15, 'sccs': 273.15, 'slpm': 273.15, 'slph': 273.15,
             'scfh': (459.67 + 60) / 1.8, 'scfm': (459.67 + 60) / 1.8}


class Quantity:
    """A value with the powers of the primitive units."""

    def __init__(self, value, dims=None):
        self.value = value
        self.dims = {k: e for k, e in (dims or {}).items() if e}

    @staticmethod
    def of(x):
        return x if isinstance(x, Quantity) else Quantity(float(x))

    def __mul__(self, other):
        other = Quantity.of(other)
        dims = dict(self.dims)
        for k, e in other.dims.items():
            dims[k] = dims.get(k, 0) + e
        return Quantity(self.value * other.value, dims)

    __rmul__ = __mul__

    def __truediv__(self, other):
        return self * Quantity.of(other) ** -1

    def __rtruediv__(self, other):
        return Quantity.of(other) * self ** -1

    def __pow__(self, n):
        return Quantity(self.value ** n, {k: e * n for k, e in self.dims.items()})


def read_definitions(path):
    """name -> (expression, type heading), in file order."""
    logical, pending = [], ''
    for line in open(path, encoding='utf-8').read().split('\n'):
        if line.endswith('\\'):
            pending += line[:-1] + ' '
        else:
            logical.append(pending + line)
            pending = ''
    definitions, heading = {}, None
    for line in logical:
        text = line.strip()
        if not text or text.startswith('#'):
            continue
        if re.fullmatch(r'\[(.*)\]', text):
            heading = text[1:-1]
            continue
        name, rest = text.split('=', 1)
        definitions[' '.join(name.split())] = (rest.split('#')[0].strip(), heading)
    return definitions


def evaluate_all(definitions):
    """name -> Quantity, or None for a nonlinear unit (or one built on one)."""
    # Longest names first, so that "lb troy" is not read as "lb" and a stray word.
    names = sorted((n for n in definitions if n != '1'), key=len, reverse=True)
    values = {}

    def evaluate(name):
        if name in values:
            return values[name]
        expression = definitions[name][0]
        if expression.startswith('['):
            result = None
        elif expression == '!':
            result = Quantity(1, {name: 1})
        elif expression == '!!':
            result = Quantity(1)
        else:
            text, env = expression, {'PI': math.pi}
            for other in names:
                pattern = r'(?<![\w.])' + re.escape(other) + r'(?!\w)'
                if re.search(pattern, text):
                    key = 'U%d_' % len(env)
                    env[key] = other
                    text = re.sub(pattern, ' ' + key + ' ', text)
            text = re.sub(r'\bpi\b', ' PI ', text.replace('^', '**'))
            # Terms side by side multiply: "2 pi*radian", "1/16.0 pound".
            text = re.sub(r'([\w.)])\s+(?=[\w(])', r'\1*', text.strip())
            result = None
            for key, other in list(env.items()):
                if key != 'PI':
                    env[key] = evaluate(other)
                    if env[key] is None:
                        break
            else:
                result = Quantity.of(eval(text, {}, env))
        values[name] = result
        return result

    return {name: evaluate(name) for name in definitions}


def convert_ones(cli, pairs):
    """quantora-cli's answer to converting 1 `from` into `to`, for each pair."""
    text = ''.join('\t1\t%s\t%s\n' % pair for pair in pairs)
    run = subprocess.run([cli, '--format', 'scientific', '--digits', '12', '--batch'],
                         input=text.encode(), capture_output=True)
    return run.stdout.decode('utf-8', 'replace').split('\n')[:len(pairs)]


def compare(got, want):
    try:
        rel = abs(float(got) - want) / abs(want)
    except ValueError:
        return ('noconv', got)
    return ('same' if rel < 1e-6 else 'differs', 'got %.10g, the other file %.10g' % (float(got), want))


def main():
    cli = sys.argv[2] if len(sys.argv) > 2 else 'build/quantora-cli'
    definitions = read_definitions(sys.argv[1])
    values = evaluate_all(definitions)
    units = [(n, definitions[n][1], q) for n, q in values.items() if q is not None and q.dims]

    found = {}
    for (name, _, _), answer in zip(units, convert_ones(cli, [(n, n) for n, _, _ in units])):
        if answer.startswith('ambiguous'):
            found[name] = ('ambiguous', answer)
        elif answer.startswith('unknown'):
            found[name] = ('unresolved', answer)
        else:
            found[name] = ('resolves', answer)

    verdicts = {}
    gas = [u for u in units if u[0] in GAS_FLOWS and found[u[0]][0] == 'resolves']
    for (name, _, q), answer in zip(gas, convert_ones(cli, [(u[0], 'mol/s') for u in gas])):
        verdicts[name] = compare(answer, q.value / (GAS_CONSTANT * GAS_FLOWS[name]))

    by_dimension = collections.defaultdict(list)
    for unit in units:
        if found[unit[0]][0] == 'resolves' and unit[0] not in GAS_FLOWS:
            by_dimension[json.dumps(sorted(unit[2].dims.items()))].append(unit)
    for group in by_dimension.values():
        # References: names of value 1 first (coherent SI units), then the shortest names.
        references = sorted(group, key=lambda u: (abs(math.log10(u[2].value)) > 1e-12,
                                                  len(u[0])))[:10]
        tried = []
        for ref_name, _, ref in references:
            answers = convert_ones(cli, [(u[0], ref_name) for u in group])
            verdict = {u[0]: compare(a, u[2].value / ref.value) for u, a in zip(group, answers)}
            tried.append((sum(v[0] == 'same' for v in verdict.values()), verdict))
        tried.sort(key=lambda t: -t[0])
        for name, _, _ in group:
            # The most agreed reference that converts with this name at all.
            verdicts[name] = next((v[name] for _, v in tried if v[name][0] != 'noconv'),
                                  tried[0][1][name])

    counts = collections.Counter()
    report = []
    for name, heading, _ in units:
        state, detail = found[name]
        if state == 'resolves':
            state, detail = verdicts[name]
        counts[state] += 1
        if state != 'same':
            report.append('%-10s %-24s [%s] %s' % (state, name, heading, detail))
    total = len(units)
    print('names of linear units with a dimension:', total, dict(counts))
    good = counts['same'] + counts['ambiguous']
    print('same size or the ambiguity list: %d/%d = %.1f%%' % (good, total, 100.0 * good / total))
    listed = total - counts['unresolved']
    print('a unit or the ambiguity list: %d/%d = %.1f%%' % (listed, total, 100.0 * listed / total))
    print()
    print('\n'.join(report))


if __name__ == '__main__':
    main()
