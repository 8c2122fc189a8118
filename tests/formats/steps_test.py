#!/usr/bin/env python3
"""The step columns of quorvane-cli --steps in every format, read by a real
reader of that format: each step's header is its text (or, where a format
numbers it, [N] with the text in the legend), and each step's values are the
table of that text on its own, looked up by the variables' values. Also the
runs that --steps cannot serve, refused with their reason.

Usage: steps_test.py QUORVANE_CLI
"""

import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

import html5lib

CLI = sys.argv[1] if len(sys.argv) > 1 else "quorvane-cli"

LONG = "(a or b or c or d or e or g) and not (a and b and c and d and e and g) or h"
EXPRESSIONS = [
    "(p implies q) and (q implies r)",
    "!a & b | c ^ d => e <=> g",
    "(a & b) | (a & b) | !!c",
    LONG,
]


def run(*args, check=True):
    done = subprocess.run([CLI, *args], capture_output=True)
    if check and done.returncode != 0:
        raise AssertionError(f"{args}: exit {done.returncode}: {done.stderr.decode()}")
    return done


def own_table(text):
    """The plain table of text: its variables and a map from their values to the result."""
    lines = run("--", text).stdout.decode().splitlines()
    variables = lines[0].split()[:-1]
    values = {}
    for line in lines[1:]:
        cells = [c == "T" for c in line.split()]
        values[tuple(cells[:-1])] = cells[-1]
    return variables, values


def html_parts(text):
    document = html5lib.parse(text, namespaceHTMLElements=False)
    return document


def texts(elements):
    return ["".join(e.itertext()) for e in elements]


def bools(cells, true="T"):
    return [c.strip() == true for c in cells]


# Each reader returns (legend, header, rows): legend a map from [N] to its
# text, header the columns' names, rows lists of bools.

def read_text(text):
    lines = text.split("\n")
    assert lines[-1] == "", "the terminal's text ends with a line break"
    legend = {}
    while re.match(r"\[\d+\] ", lines[0]):
        name, _, step = lines.pop(0).partition(" ")
        legend[name] = step
    if legend:
        assert lines.pop(0) == "", "an empty line after the legend"
    header, rows = lines[0], lines[1:-1]
    # Each value stands under its column's name, which runs up to the space
    # before the next value's column.
    starts = [m.start() for m in re.finditer("[TF]", rows[0])]
    for row in rows:
        assert [m.start() for m in re.finditer("[TF]", row)] == starts, row
    assert all(header[start - 1] == " " for start in starts[1:]), header
    names = [header[a:b - 1] for a, b in zip(starts, starts[1:])] + [header[starts[-1]:]]
    return legend, names, [bools(row.split()) for row in rows], header, rows


def read_markdown(text):
    rendered = subprocess.run(["cmark-gfm", "--extension", "table"], input=text.encode(),
                              capture_output=True, check=True).stdout.decode()
    document = html_parts(rendered)
    legend = {}
    for paragraph in document.findall(".//p"):
        for line in "".join(paragraph.itertext()).splitlines():
            name, _, step = line.partition(" ")
            legend[name] = step
    table = document.find(".//table")
    header = texts(table.find("thead/tr").findall("th"))
    rows = [bools(texts(tr.findall("td"))) for tr in table.findall("tbody/tr")]
    return legend, header, rows


LATEX_ESCAPES = [("{[}", "["), ("{]}", "]"), ("\\&", "&"), ("\\textbar{}", "|"), ("\\textless{}", "<"),
                 ("\\textgreater{}", ">"), ("\\textasciicircum{}", "^"), ("\\_", "_")]


def latex_text(source):
    for escaped, plain in LATEX_ESCAPES:
        source = source.replace(escaped, plain)
    return source


def read_latex(text):
    lines = text.splitlines()
    legend = {}
    while lines[0].startswith("\\noindent "):
        entry = lines.pop(0)
        assert entry.endswith("\\par"), entry
        name, _, step = latex_text(entry[len("\\noindent "):-len("\\par")]).partition(" ")
        legend[name] = step
    if legend:
        assert lines.pop(0) == ""
    assert lines[0].startswith("\\begin{tabular}{") and lines[-1] == "\\end{tabular}", text
    assert lines[2] == "\\hline"

    def fields(line):
        assert line.endswith(" \\\\"), line
        # An escaped & is no column's end.
        return [latex_text(f.strip()) for f in re.split(r"(?<!\\)&", line[:-3])]

    return legend, fields(lines[1]), [bools(fields(line)) for line in lines[3:-1]]


def read_html(text):
    document = html_parts(text)
    legend = dict(zip(texts(document.findall(".//dl/dt")), texts(document.findall(".//dl/dd"))))
    table = document.find(".//table")
    header = texts(table.find("thead/tr").findall("th"))
    rows = [bools(texts(tr.findall("td"))) for tr in table.find("tbody").findall("tr")]
    return legend, header, rows


def read_separated(text, delimiter):
    records = list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter, strict=True))
    return {}, records[0], [bools(record) for record in records[1:]]


def read_json(text, expression):
    document = json.loads(text)
    assert document["expression"] == expression
    assert set(document) == {"expression", "variables", "steps", "rows"}, set(document)
    steps = subprocess.run(["jq", ".steps | length"], input=text.encode(), capture_output=True,
                           check=True).stdout.decode()
    assert int(steps) == len(document["steps"])
    for row in document["rows"]:
        assert all(isinstance(v, bool) for v in row), row
    return {}, document["variables"] + document["steps"] + ["Result"], document["rows"]


def read_pla(text):
    legend, keywords, rows = {}, {}, []
    for line in text.splitlines():
        if line.startswith("# "):
            name, _, step = line[2:].partition(" ")
            legend[name] = step
        elif line.startswith("."):
            key, _, value = line.partition(" ")
            keywords[key] = value
        else:
            inputs, outputs = line.split()
            rows.append([c == "1" for c in inputs + outputs])
    assert int(keywords[".o"]) == len(keywords[".ob"].split())
    assert int(keywords[".p"]) == len(rows)
    return legend, keywords[".ilb"].split() + keywords[".ob"].split(), rows


def read(fmt, text, expression):
    if fmt == "text":
        return read_text(text)[:3]
    if fmt == "csv":
        return read_separated(text, ",")
    if fmt == "tsv":
        return read_separated(text, "\t")
    if fmt == "markdown":
        return read_markdown(text)
    if fmt == "latex":
        return read_latex(text)
    if fmt == "html":
        return read_html(text)
    if fmt == "json":
        return read_json(text, expression)
    return read_pla(text)


NUMBERED_IF_LONG = {"text", "markdown", "latex", "html"}
FORMATS = ["text", "csv", "tsv", "markdown", "latex", "html", "json", "pla"]


class Steps(unittest.TestCase):
    def test_every_format_names_each_step_and_gives_its_texts_table(self):
        for expression in EXPRESSIONS:
            variables, _ = own_table(expression)
            full = read("csv", run("--steps", "--format", "csv", "--", expression).stdout.decode(), expression)[1]
            steps = full[len(variables):-1]
            own = {step: own_table(step) for step in set(steps)}
            for fmt in FORMATS:
                with self.subTest(expression=expression, fmt=fmt):
                    text = run("--steps", "--format", fmt, "--", expression).stdout.decode()
                    legend, header, rows = read(fmt, text, expression)
                    self.assertEqual(header[:len(variables)], variables)
                    self.assertEqual(header[-1], "Result")
                    names = header[len(variables):-1]
                    for n, (name, step) in enumerate(zip(names, steps), 1):
                        numbered = fmt == "pla" or (fmt in NUMBERED_IF_LONG and len(step) > 40)
                        self.assertEqual(name, f"[{n}]" if numbered else step)
                        if numbered:
                            self.assertEqual(legend[name], step)
                    self.assertEqual(len(names), len(steps))
                    self.assertEqual(len(legend), sum(n != s for n, s in zip(names, steps)))
                    self.assertEqual(len(rows), 2 ** len(variables))
                    for row in rows:
                        assignment = dict(zip(variables, row))
                        for k, step in enumerate(steps):
                            step_variables, values = own[step]
                            key = tuple(assignment[v] for v in step_variables)
                            self.assertEqual(row[len(variables) + k], values[key], step)

    def test_the_text_table_aligns_each_value_under_its_header(self):
        for expression in EXPRESSIONS:
            with self.subTest(expression=expression):
                full = read("csv", run("--steps", "--format", "csv", "--", expression).stdout.decode(), expression)[1]
                first = 1 - len(own_table(expression)[0])  # the first step's number is 1
                names = [f"[{n}]" if len(name) > 40 else name for n, name in enumerate(full, first)]
                _, _, _, header, rows = read_text(run("--steps", "--", expression).stdout.decode())
                self.assertEqual(header, " ".join(names))
                starts = [len(" ".join(names[:k])) + (k > 0) for k in range(len(names))]
                for row in rows:
                    self.assertEqual([m.start() for m in re.finditer("[TF]", row)], starts, row)
                    self.assertEqual(len(row), starts[-1] + 1)

    def test_latex_with_a_legend_compiles(self):
        with tempfile.TemporaryDirectory() as folder:
            tabular = run("--steps", "--format", "latex", "--", LONG).stdout.decode()
            with open(os.path.join(folder, "table.tex"), "w") as out:
                out.write("\\documentclass{article}\n\\begin{document}\n" + tabular + "\\end{document}\n")
            done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "table.tex"],
                                  cwd=folder, capture_output=True)
            self.assertEqual(done.returncode, 0, done.stdout.decode()[-2000:])

    def test_verilog_has_a_port_per_step_and_compiles(self):
        for expression in EXPRESSIONS:
            with self.subTest(expression=expression), tempfile.TemporaryDirectory() as folder:
                variables, _ = own_table(expression)
                full = read("csv", run("--steps", "--format", "csv", "--", expression).stdout.decode(), expression)[1]
                module = run("--steps", "--format", "verilog", "--", expression).stdout.decode()
                with open(os.path.join(folder, "table.v"), "w") as out:
                    out.write(module)
                done = subprocess.run(["iverilog", "-Wall", "-o", "table.vvp", "table.v"], cwd=folder,
                                      capture_output=True)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(len(re.findall(r"^    output ", module, re.M)), len(full) - len(variables))

    def test_a_file_gets_the_saved_bytes_legend_included(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "table.txt")
            run("--steps", "-o", path, "--", LONG)
            with open(path, "rb") as saved:
                written = saved.read()
            shown = run("--steps", "--", LONG).stdout
            self.assertEqual(written, shown[:-1].replace(b"\n", b"\r\n"))
            self.assertTrue(written.startswith(b"[12] "), written[:80])

    def test_json_has_its_steps_even_when_there_are_none(self):
        for expression, steps in [("a", []), ("(a)", []), ("!!a", []), ("not a", []), ("not a and b", ["not a"])]:
            with self.subTest(expression=expression):
                document = json.loads(run("--steps", "--format", "json", expression).stdout)
                self.assertEqual(document["steps"], steps)
                self.assertEqual(len(document["rows"][0]), len(document["variables"]) + len(steps) + 1)

    def test_the_result_alone_selects_the_rows(self):
        expression = "a & !b"
        text = run("--steps", "--only", "false", "--format", "csv", expression).stdout.decode()
        self.assertEqual(text, "A,B,!b,Result\nF,F,T,F\nT,F,T,T\nF,T,F,F\nT,T,F,F\n".replace("T,F,T,T\n", ""))

    def test_runs_it_cannot_serve_are_refused_with_the_reason(self):
        cases = [
            (["--summary", "a & b"], "--steps cannot be used with --summary: the steps are columns of the table"),
            (["--sop", "a & b"], "--steps cannot be used with --sop: the steps are columns of the table"),
            (["--equivalent", "b", "a & b"],
             "--steps cannot be used with --equivalent: the steps are columns of the table"),
            (["-e", "a & b", "-e", "a | b"],
             "--steps cannot be used with -e: it shows the steps of one expression, given as EXPRESSION"),
            (["--from", "table.pla"], "--steps cannot be used with --from: a function read from a file has no steps"),
            (["--only", "true", "--format", "pla", "a & b"],
             "--only cannot be used with --steps in --format pla: the rows left out would give the steps wrong values"),
            (["--only", "false", "--format", "verilog", "a & b"],
             "--only cannot be used with --steps in --format verilog: the rows left out would give the steps "
             "wrong values"),
            (["--steps", "a & b"], "option --steps given twice"),
            (["--kmap", "a & b"], "--steps cannot be used with --kmap"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                done = run("--steps", *args, check=False)
                self.assertEqual((done.returncode, done.stdout, done.stderr.decode()),
                                 (2, b"", f"quorvane-cli: {message} (see quorvane-cli --help)\n"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
