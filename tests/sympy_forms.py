#!/usr/bin/env python3
"""Minimal forms by sympy, for comparison with Quorvane's.

Reads lines "N M1 M2 ..." (a function of N variables true on the listed
minterms, variable k being bit k of a minterm) and prints, per line,
"SOP-terms SOP-literals POS-terms POS-literals seconds" of sympy's SOPform
and POSform. With --sop-only it prints "SOP-terms SOP-literals seconds".
"""
import sys
import time

from sympy import And, Not, Or, symbols
from sympy.logic import POSform, SOPform


def terms_and_literals(expr, outer):
    if expr in (True, False):
        return 0, 0
    terms = expr.args if isinstance(expr, outer) else (expr,)
    literals = 0
    for term in terms:
        if isinstance(term, (And, Or)):
            literals += len(term.args)
        else:
            literals += 1
    return len(terms), literals


def main():
    sop_only = "--sop-only" in sys.argv
    for line in sys.stdin:
        fields = [int(x) for x in line.split()]
        if not fields:
            continue
        n, minterms = fields[0], fields[1:]
        # sympy's variable list is most significant first.
        names = symbols(" ".join("x%d" % k for k in range(n)))
        if n == 1:
            names = (names,)
        variables = list(reversed(names))
        rows = [[(m >> k) & 1 for k in reversed(range(n))] for m in minterms]
        start = time.perf_counter()
        sop = SOPform(variables, rows)
        result = list(terms_and_literals(sop, Or))
        if not sop_only:
            pos = POSform(variables, rows)
            result += list(terms_and_literals(pos, And))
        result.append(time.perf_counter() - start)
        print(" ".join(str(x) for x in result), flush=True)


if __name__ == "__main__":
    main()
