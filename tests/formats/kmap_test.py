#!/usr/bin/env python3
"""quorvane-cli --kmap in every format, read by real readers, against the table.

The reference is the table that quorvane-cli writes as json (in both orders,
joined by assignment): every cell of every map must hold its row's value, and
every group of --sop or --pos exactly the rows its term holds, whether read
from json, drawn in the SVG (cells under its rounded rectangles, after
rsvg-convert has rendered it) or listed in the text legend.

Usage: kmap_test.py QUORVANE_CLI
"""

import json
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

import html5lib

CLI = sys.argv[1] if len(sys.argv) > 1 else "quorvane-cli"
SVG = "{http://www.w3.org/2000/svg}"

# A function given to quorvane-cli: its arguments without --kmap.
EXPRESSIONS = [
    ["a"],
    ["a ^ b"],
    ["a implies b implies c"],
    ["a&b | c&!d | !b&!d"],
    ["(a | b) & !(c = d) ^ e"],
    ["a&b&c | !d&e | !a&g | b&!e&!g"],
    ["-e", "a ^ b ^ c", "-e", "a&b | c&(a^b)"],
]

PLA = """\
.i 4
.o 2
.ilb d_0 d[1] x.2 q
.ob seg_a other
.type fd
0000 10
0100 1-
1100 11
0010 00
1010 1-
0110 10
1110 11
0001 10
1001 01
--11 --
-1-1 -0
.e
"""

# Five inputs, names longer than the corner's room in the picture.
PLA5 = """\
.i 5
.o 1
.ilb d_0 d[1] x.2 q long_name
.ob seg_a
.type fd
0000- 1
-1-1- 1
11--1 -
.e
"""


def run(*args, check=True):
    done = subprocess.run([CLI, *args], capture_output=True)
    if check and done.returncode != 0:
        raise AssertionError(f"{args}: exit {done.returncode}: {done.stderr.decode()}")
    return done


def random_expressions(count, variables, seed):
    """Sums of random products over the given letters."""
    chooser = random.Random(seed)
    made = []
    for _ in range(count):
        terms = []
        for _ in range(chooser.randint(1, 6)):
            chosen = chooser.sample(variables, chooser.randint(1, len(variables)))
            terms.append("&".join(("!" if chooser.random() < 0.5 else "") + v for v in chosen))
        made.append(["(" + variables[0] + "|!" + variables[0] + ")&(" + " | ".join(terms) + ")"])
    return made


def reference(function):
    """Inputs, outputs and {assignment tuple: [value per output]} from the table's json in both orders."""
    tables = []
    for order in ("first-fastest", "first-slowest"):
        document = json.loads(run("--format", "json", "--order", order, *function).stdout)
        inputs = document.get("inputs", document.get("variables"))
        outputs = document.get("outputs", ["Result"])
        table = {tuple(row[:len(inputs)]): row[len(inputs):] for row in document["rows"]}
        tables.append((inputs, outputs, table))
    if tables[0] != tables[1]:
        raise AssertionError(f"{function}: the table's two orders disagree")
    return tables[0]


def maps_of(function, *options):
    return json.loads(run("--kmap", "--format", "json", *options, *function).stdout)


def assignment_of(inputs, row):
    return tuple(bool(row >> k & 1) for k in range(len(inputs)))


def term_rows(term, kind, inputs):
    """The rows a term of the form holds: a product's true rows, a sum's false rows."""
    text = term.strip("()")
    constant = {"T": kind == "sop", "F": kind == "pos"}
    rows = set()
    for row in range(2 ** len(inputs)):
        if text in constant:
            held = constant[text]
        else:
            values = dict(zip(inputs, assignment_of(inputs, row)))
            literals = [(lit.lstrip("!"), not lit.startswith("!")) for lit in text.split("&" if kind == "sop" else "|")]
            if kind == "sop":
                held = all(values[name] == positive for name, positive in literals)
            else:
                held = all(values[name] != positive for name, positive in literals)
        if held:
            rows.add(row)
    return rows


def cell_at(output, m, r, c):
    return output["grid"][m][r][c]


class Cells(unittest.TestCase):
    def check_cells(self, function):
        inputs, outputs, table = reference(function)
        document = maps_of(function)
        self.assertEqual(document["inputs"], inputs)
        self.assertIsNone(document["form"])
        self.assertEqual([o["output"] for o in document["outputs"]], outputs)
        for j, output in enumerate(document["outputs"]):
            axes = [(output[a + "Inputs"], output[a + "Labels"]) for a in ("map", "row", "column")]
            for names, labels in axes:
                self.assertEqual(len(labels), 2 ** len(names))
                self.assertEqual(len(set(labels)), len(labels))
                for i, label in enumerate(labels):  # Gray code: each differs from the next in one digit
                    following = labels[(i + 1) % len(labels)]
                    if len(labels) > 1:
                        self.assertEqual(sum(a != b for a, b in zip(label, following)), 1, labels)
            self.assertEqual(sorted(output["mapInputs"] + output["rowInputs"] + output["columnInputs"],
                                    key=inputs.index), inputs)
            rows = []
            for m, map_label in enumerate(output["mapLabels"]):
                for r, row_label in enumerate(output["rowLabels"]):
                    for c, column_label in enumerate(output["columnLabels"]):
                        values = {}
                        for (names, _), label in zip(axes, (map_label, row_label, column_label)):
                            values.update({name: digit == "1" for name, digit in zip(names, label)})
                        assignment = tuple(values[name] for name in inputs)
                        cell = cell_at(output, m, r, c)
                        self.assertEqual(cell["row"], sum(1 << k for k, v in enumerate(assignment) if v))
                        self.assertEqual(cell["value"], table[assignment][j], (function, m, r, c))
                        rows.append(cell["row"])
            self.assertEqual(sorted(rows), list(range(2 ** len(inputs))))
        return inputs, outputs, table, document

    def check_text(self, function, document, table, inputs):
        """The text map, cell by cell, in both symbol sets, against the json's grid and the table."""
        for symbols, (true, false) in (("10", ("1", "0")), ("TF", ("T", "F"))):
            text = run("--kmap", "--symbols", symbols, *function).stdout.decode()
            if symbols == "10":
                self.assertEqual(run("--kmap", *function).stdout.decode(), text)  # 1 and 0 by default
            blocks = text.split("\n\n")
            self.assertEqual(len(blocks), len(document["outputs"]))
            for j, (block, output) in enumerate(zip(blocks, document["outputs"])):
                lines = block.splitlines()
                self.assertTrue(lines[0].startswith(output["output"] + ": "), lines[0])
                maps = len(output["mapLabels"])
                grid_lines = lines[2 if maps > 1 else 1:][:1 + len(output["rowLabels"])]
                self.assertEqual(grid_lines[0].split()[-len(output["columnLabels"]):], output["columnLabels"])
                for r, line in enumerate(grid_lines[1:]):
                    words = line.split()
                    width = len(output["columnLabels"]) + (1 if output["rowInputs"] else 0)
                    self.assertEqual(len(words), maps * width, line)
                    for m in range(maps):
                        cells = words[m * width:(m + 1) * width][-len(output["columnLabels"]):]
                        for c, written in enumerate(cells):
                            value = table[assignment_of(inputs, cell_at(output, m, r, c)["row"])][j]
                            self.assertEqual(written, {True: true, False: false, None: "-"}[value])

    def test_every_function_of_one_and_two_variables(self):
        for n, letters in ((1, "a"), (2, "ab")):
            for f in range(2 ** 2 ** n):
                true_rows = [r for r in range(2 ** n) if f >> r & 1]
                terms = ["&".join(("" if r >> k & 1 else "!") + letters[k] for k in range(n)) for r in true_rows]
                # (a|!a) keeps every variable a column, even of a constant.
                tautology = "&".join(f"({v}|!{v})" for v in letters)
                function = [tautology + "&(" + (" | ".join(terms) or "F") + ")"]
                with self.subTest(function=function):
                    inputs, _, table, document = self.check_cells(function)
                    self.check_text(function, document, table, inputs)

    def test_expressions_functions_and_random_ones_of_up_to_six_variables(self):
        cases = EXPRESSIONS + random_expressions(6, list("abc"), 3) + random_expressions(6, list("abcd"), 4) \
            + random_expressions(6, list("abcde"), 5) + random_expressions(6, list("abcdeg"), 6)
        for function in cases:
            with self.subTest(function=function):
                inputs, _, table, document = self.check_cells(function)
                self.check_text(function, document, table, inputs)

    def test_a_file_with_dont_cares_and_names_that_are_no_letters(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "seg.pla")
            with open(path, "w") as out:
                out.write(PLA)
            function = ["--from", path]
            inputs, _, table, document = self.check_cells(function)
            self.check_text(function, document, table, inputs)
            self.assertIn(None, [cell["value"] for grid in document["outputs"][0]["grid"] for row in grid for cell in row])
            self.assertTrue(run("--kmap", *function).stdout.decode().startswith(
                "seg_a: rows d_0 d[1], columns x.2 q\nd_0 d[1]\\x.2 q 00 01 11 10\n"))


class Groups(unittest.TestCase):
    def check_groups(self, function, kind):
        inputs, outputs, table = reference(function)
        document = maps_of(function, "--" + kind)
        self.assertEqual(document["form"], kind)
        forms = run("--" + kind, *function).stdout.decode().splitlines()
        for j, output in enumerate(document["outputs"]):
            form = output["formText"] if len(outputs) == 1 else output["output"] + " = " + output["formText"]
            self.assertEqual(form, forms[j])  # the terms that --sop and --pos write
            covered = set()
            for group in output["groups"]:
                rows = term_rows(group["term"], kind, inputs)
                self.assertEqual(set(group["rows"]), rows, group)
                drawn = [cell_at(output, p["map"], r, c)["row"] for p in group["rectangles"]
                         for r in range(p["top"], p["top"] + p["height"])
                         for c in range(p["left"], p["left"] + p["width"])]
                self.assertEqual(sorted(drawn), sorted(rows), group)
                for row in rows:
                    self.assertNotEqual(table[assignment_of(inputs, row)][j], kind == "pos", (group, row))
                covered |= rows
            for row in range(2 ** len(inputs)):
                if table[assignment_of(inputs, row)][j] is (kind == "sop"):
                    self.assertIn(row, covered)
        return document

    def check_legend(self, function, kind, document):
        text = run("--kmap", "--" + kind, *function).stdout.decode()
        for output, block in zip(document["outputs"], text.split("\n\n")):
            legend = block[block.index("groups of "):].splitlines()
            self.assertEqual(legend[0], "groups of " + output["formText"] + ":")
            listed = [re.fullmatch(r"  (\S+) +rows ([0-9 ]+)", line).groups() for line in legend[1:]]
            self.assertEqual(listed, [(g["term"], " ".join(map(str, g["rows"]))) for g in output["groups"]])

    def check_svg(self, function, kind, document):
        with tempfile.TemporaryDirectory() as folder:
            picture = os.path.join(folder, "map.svg")
            run("--kmap", "--" + kind, "--format", "svg", "-o", picture, *function)
            with open(picture, "rb") as saved:
                self.assertEqual(saved.read(), run("--kmap", "--" + kind, "--format", "svg", *function).stdout)
            png = os.path.join(folder, "map.png")
            done = subprocess.run(["rsvg-convert", "-o", png, picture], capture_output=True)
            self.assertEqual(done.returncode, 0, done.stderr.decode())
            pixels = png_pixels(png)
            root = ElementTree.parse(picture).getroot()
        width, height = float(root.get("width")), float(root.get("height"))
        for shape in root.iter(SVG + "rect"):
            if shape.get("class") in ("cell", "piece"):
                x, y, w, h = (float(shape.get(a)) for a in ("x", "y", "width", "height"))
                self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height, shape.attrib)
        cells = [(int(cell.get("data-row")), *(float(cell.get(a)) for a in ("x", "y", "width", "height")))
                 for cell in root.iter(SVG + "rect") if cell.get("class") == "cell"]
        self.assertEqual(len(cells), 2 ** len(document["inputs"]) * len(document["outputs"]))
        groups = [g for g in root.iter(SVG + "g") if g.get("class") == "group"]
        expected = [(o, g) for o in range(len(document["outputs"])) for g in document["outputs"][o]["groups"]]
        self.assertEqual([g.get("data-term") for g in groups], [g["term"] for _, g in expected])
        per_output = len(cells) // len(document["outputs"])
        for element, (o, group) in zip(groups, expected):
            inside = set()
            for piece in element.iter(SVG + "rect"):
                x, y, w, h = (float(piece.get(a)) for a in ("x", "y", "width", "height"))
                for row, cx, cy, cw, ch in cells[o * per_output:(o + 1) * per_output]:
                    if x < cx + cw / 2 < x + w and y < cy + ch / 2 < y + h:
                        inside.add(row)
            self.assertEqual(sorted(inside), group["rows"], group["term"])
            colour = tuple(int(element.get("stroke")[i:i + 2], 16) for i in (1, 3, 5))
            self.assertTrue(any(near(p, colour) for p in pixels), f"{group['term']}: {colour} not painted")

    def test_every_function_of_three_variables(self):
        for f in range(256):
            terms = ["&".join(("" if r >> k & 1 else "!") + "abc"[k] for k in range(3)) for r in range(8) if f >> r & 1]
            function = ["(a|!a)&(b|!b)&(c|!c)&(" + (" | ".join(terms) or "F") + ")"]
            for kind in ("sop", "pos"):
                with self.subTest(function=function, kind=kind):
                    self.check_groups(function, kind)

    def test_expressions_functions_and_random_ones_in_every_picture(self):
        cases = EXPRESSIONS + random_expressions(4, list("abcd"), 14) + random_expressions(4, list("abcde"), 15) \
            + random_expressions(4, list("abcdeg"), 16)
        for function in cases:
            for kind in ("sop", "pos"):
                with self.subTest(function=function, kind=kind):
                    document = self.check_groups(function, kind)
                    self.check_legend(function, kind, document)
                    self.check_svg(function, kind, document)

    def test_files_with_dont_cares_and_long_names(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "seg.pla")
            for text in (PLA, PLA5):
                with open(path, "w") as out:
                    out.write(text)
                for kind in ("sop", "pos"):
                    with self.subTest(pla=text, kind=kind):
                        document = self.check_groups(["--from", path], kind)
                        self.check_legend(["--from", path], kind, document)
                        self.check_svg(["--from", path], kind, document)


def png_pixels(path):
    """The RGB(A) pixels of an 8-bit, non-interlaced PNG, as tuples, row by row."""
    with open(path, "rb") as png:
        data = png.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and interlace == 0 and colour in (2, 6), header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    pixels = []
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels.extend(tuple(line[x:x + 3]) for x in range(0, stride, channels))
        previous = line
    return pixels


def near(pixel, colour):
    return all(abs(p - c) <= 24 for p, c in zip(pixel, colour))


class Documents(unittest.TestCase):
    FUNCTIONS = [["a&b | c&!d | !b&!d"], ["a"], ["a&b&c | !d&e | !a&g | b&!e&!g"],
                 ["-e", "a ^ b ^ c", "-e", "a&b | c&(a^b)"]]

    def test_html_tables_hold_every_cell_with_its_row(self):
        for function in self.FUNCTIONS:
            for options in ([], ["--sop"], ["--symbols", "TF"]):
                with self.subTest(function=function, options=options):
                    document = maps_of(function)
                    html = run("--kmap", "--format", "html", *options, *function).stdout.decode()
                    parsed = html5lib.parse(html, namespaceHTMLElements=False)
                    tables = parsed.findall(".//table")
                    outputs = document["outputs"]
                    self.assertEqual(len(tables), sum(len(o["mapLabels"]) for o in outputs))
                    true, false = ("T", "F") if options[-1:] == ["TF"] else ("1", "0")
                    at = 0
                    for output in outputs:
                        for m in range(len(output["mapLabels"])):
                            body = tables[at].findall(".//tr")[1:]
                            at += 1
                            for r, tr in enumerate(body):
                                for c, td in enumerate(tr.findall("td")):
                                    cell = cell_at(output, m, r, c)
                                    self.assertEqual(int(td.get("data-row")), cell["row"])
                                    self.assertEqual(td.text, {True: true, False: false, None: "-"}[cell["value"]])
                    groups = sum(len(o["groups"]) for o in maps_of(function, "--sop")["outputs"])
                    drawn = [g for g in parsed.iter(SVG + "g") if g.get("class") == "group"]
                    self.assertEqual(len(parsed.findall(".//li")), groups if options == ["--sop"] else 0)
                    self.assertEqual(len(drawn), groups if options == ["--sop"] else 0)

    def test_markdown_tables_through_cmark_gfm(self):
        for function in self.FUNCTIONS:
            with self.subTest(function=function):
                document = maps_of(function)
                markdown = run("--kmap", "--format", "markdown", "--sop", *function).stdout
                done = subprocess.run(["cmark-gfm", "--extension", "table"], input=markdown, capture_output=True)
                self.assertEqual(done.returncode, 0)
                parsed = html5lib.parse(done.stdout.decode(), namespaceHTMLElements=False)
                tables = parsed.findall(".//table")
                at = 0
                for output in document["outputs"]:
                    for m in range(len(output["mapLabels"])):
                        header = [th.text for th in tables[at].findall(".//thead//th")][1:]
                        self.assertEqual(header, output["columnLabels"])
                        for r, tr in enumerate(tables[at].findall(".//tbody/tr")):
                            cells = [td.text for td in tr.findall("td")]
                            self.assertEqual(cells[0] or "", output["rowLabels"][r])
                            expected = [{True: "1", False: "0", None: "-"}[cell_at(output, m, r, c)["value"]]
                                        for c in range(len(output["columnLabels"]))]
                            self.assertEqual(cells[1:], expected)
                        at += 1
                self.assertEqual(at, len(tables))

    def test_latex_compiles_with_pdflatex_and_holds_every_cell(self):
        with tempfile.TemporaryDirectory() as folder:
            pla = os.path.join(folder, "seg.pla")
            with open(pla, "w") as out:
                out.write(PLA)
            cases = [(f, o) for f in self.FUNCTIONS for o in ([], ["--sop"], ["--pos", "--symbols", "TF"])]
            cases.append((["--from", pla], ["--sop"]))
            for function, options in cases:
                with self.subTest(function=function, options=options):
                    document = maps_of(function)
                    tex = run("--kmap", "--format", "latex", *options, *function).stdout.decode()
                    true, false = ("T", "F") if "TF" in options else ("1", "0")
                    rows = iter(re.findall(r"^(\{\}|[01]+) & (.*) \\\\$", tex, re.M))
                    for output in document["outputs"]:
                        for m in range(len(output["mapLabels"])):
                            for r, label in enumerate(output["rowLabels"]):
                                written_label, cells = next(rows)
                                self.assertEqual(written_label, label or "{}")
                                expected = [{True: true, False: false, None: "-"}[cell_at(output, m, r, c)["value"]]
                                            for c in range(len(output["columnLabels"]))]
                                self.assertEqual(cells.split(" & "), expected)
                    self.assertIsNone(next(rows, None))
                    source = os.path.join(folder, "map.tex")
                    with open(source, "w") as out:
                        out.write("\\documentclass{article}\n\\begin{document}\n" + tex + "\\end{document}\n")
                    done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "map.tex"],
                                          cwd=folder, capture_output=True)
                    self.assertEqual(done.returncode, 0, done.stdout.decode()[-2000:])
                    self.assertGreater(os.path.getsize(os.path.join(folder, "map.pdf")), 0)


class Usage(unittest.TestCase):
    def test_maps_refuse_what_they_cannot_draw_or_use(self):
        cases = [
            (["a&b&c&d&e&g&h"], "--kmap draws functions of 1 to 6 variables, and this one has 7"),
            (["-e", "a&b&c", "-e", "d|e|g|h"], "--kmap draws functions of 1 to 6 variables, and this one has 7"),
            (["t"], "--kmap draws functions of 1 to 6 variables, and this one has 0"),
            (["--summary", "a"], "--kmap cannot be used with --summary (only with --sop or --pos)"),
            (["--equivalent", "a", "a"], "--kmap cannot be used with --equivalent (only with --sop or --pos)"),
            (["--format", "csv", "a"],
             "unknown value 'csv' for --format with --kmap (accepted: text, markdown, html, latex, json, svg)"),
            (["--order", "first-slowest", "a"], "--order cannot be used with --kmap"),
            (["--true-first", "a"], "--true-first cannot be used with --kmap"),
            (["--only", "true", "a"], "--only cannot be used with --kmap"),
            (["--sop", "--syntax", "c", "a"], "--syntax cannot be used with --kmap"),
            (["--time-limit", "5", "a"], "--time-limit needs --sop or --pos"),
            (["--kmap", "a"], "option --kmap given twice"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                done = run("--kmap", *args, check=False)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                self.assertIn(message, done.stderr.decode())
                self.assertEqual(done.stderr.decode().count("\n"), 1)
        done = run("--format", "svg", "a", check=False)
        self.assertEqual((done.returncode, done.stderr.decode().splitlines()[0]),
                         (2, "quorvane-cli: --format svg needs --kmap (see quorvane-cli --help)"))

    def test_a_rejected_expression_is_the_tables_message(self):
        done = run("--kmap", "a &", check=False)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, b"")
        self.assertEqual(done.stderr.decode().splitlines()[0], run("a &", check=False).stderr.decode().rstrip("\n"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
