#!/usr/bin/env python3
"""Minimal forms by sympy, for comparison with Quorvane's.

Reads lines "FORM N M1 M2 ...": FORM is sop or pos, the function has N
variables and is true on the minterms listed (variable k is bit k of a
minterm). Prints, per line, "TERMS LITERALS SECONDS" of sympy's SOPform or
POSform.
"""
import sys
import time

from sympy import And, Or, symbols
from sympy.logic import POSform, SOPform


def terms_and_literals(expr, outer):
    if expr in (True, False):
        return 0, 0
    terms = expr.args if isinstance(expr, outer) else (expr,)
    literals = sum(len(t.args) if isinstance(t, (And, Or)) else 1 for t in terms)
    return len(terms), literals


def main():
    for line in sys.stdin:
        fields = line.split()
        if not fields:
            continue
        form, n, minterms = fields[0], int(fields[1]), [int(x) for x in fields[2:]]
        variables = [symbols("x%d" % k) for k in reversed(range(n))]
        rows = [[(m >> k) & 1 for k in reversed(range(n))] for m in minterms]
        start = time.perf_counter()
        if form == "sop":
            terms, literals = terms_and_literals(SOPform(variables, rows), Or)
        else:
            terms, literals = terms_and_literals(POSform(variables, rows), And)
        print(terms, literals, time.perf_counter() - start, flush=True)


if __name__ == "__main__":
    main()
