#!/usr/bin/env python3
"""Runs the examples of the macro reference (docs/*.md, docs/ja/*.md) through
tovhost.exe and compares the answers the pages state with what the library
gives, so that a page cannot drift from the program.

The notation is the one docs/index.md explains under "Reading this reference":

- A fenced block marked ```tov is an example macro; it runs in a fresh empty
  folder, must end with exit code 0 and must not report an error.
- In such a block, a line `CALL(args)   → answer` calls and compares: a quoted
  answer is the text the call returns, written as it is printed (no escapes),
  a bare number the integer it returns.  Anything after the answer (a comment
  in parentheses) is not compared.
- An answer in parentheses, `→ ("21")`, depends on a person or on the machine:
  that call is not made.
- A block whose first line starts with `# needs ` (a person, a plug-in, ...)
  is not run; like the calls not made, it is only read by the host (inside
  `if 0`), so that its syntax, export names and argument counts are checked.
- A fenced block marked ```output after an example macro is what it prints
  (lines compared without their trailing blanks).
- Each Japanese page must hold the same fenced blocks as its English twin,
  and name the same exports (those `tovhost --list` gives).

Usage: check-docs.py [--bin DIR] [--docs DIR] [PAGE.md ...]
Needs a running Wine world (scripts/world.sh) and scripts/wine-run.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ARROW = "\u2192"
MARK = "@@tovdoc@@"


def fenced_blocks(path):
    """[(info, first line number, [lines])] of a Markdown page's fenced blocks."""
    blocks = []
    cur = None
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if cur is None:
                m = re.match(r"^```\s*(\S*)\s*$", line)
                if m:
                    cur = (m.group(1), n + 1, [])
            elif line.startswith("```"):
                blocks.append(cur)
                cur = None
            else:
                cur[2].append(line)
    if cur is not None:
        raise SystemExit(f"{path}:{cur[1] - 1}: fenced block never closed")
    return blocks


def result_kinds(run):
    """Export name -> "text" or "integer", from `tovhost --list`."""
    kinds = {}
    for line in run(["--list"], None).stdout.splitlines():
        m = re.match(r"^([A-Z_0-9]+)\(.*\)\s*->\s*(\w+)", line)
        if m:
            kinds[m.group(1)] = m.group(2)
    return kinds


def parse_answer(text):
    """(kind, value) of the answer part of a call line: "text", "integer",
    "person" (in parentheses: the call is not made) or "bad" (unreadable)."""
    text = text.strip()
    if text.startswith("("):
        return ("person", None)
    m = re.match(r'^"(.*)"(\s+\(.*\))?\s*$', text)
    if m:
        return ("text", m.group(1))
    m = re.match(r"^(-?\d+)(\s+\(.*\))?\s*$", text)
    if m:
        return ("integer", m.group(1))
    return ("bad", text)


def macro_of(lines):
    """The macro text to run and the checks [(line index, call, kind, value)]."""
    out = []
    checks = []
    for i, line in enumerate(lines):
        if ARROW not in line:
            out.append(line)
            continue
        call, answer = line.split(ARROW, 1)
        kind, value = parse_answer(answer)
        if kind == "person":
            # Not made, but read: the host reads the whole macro before it
            # runs, so a misspelt export or argument count still fails.
            out.extend(["if 0", "  " + call.strip(), "end"])
            continue
        checks.append((i, call.strip(), kind, value))
        out.append(f'print "{MARK}{len(checks) - 1}{MARK}", {call.strip()}, "{MARK}end{MARK}"')
    return "\n".join(out) + "\n", checks


class Checker:
    def __init__(self, bindir, keep):
        self.bindir = bindir
        self.keep = keep
        self.tmp = tempfile.mkdtemp(prefix="tovdoc-")
        # The programs run from a folder of their own that also holds the
        # stand-in regex libraries under their default names, since the
        # bridges look for them beside the program.
        self.progdir = os.path.join(self.tmp, "bin")
        os.mkdir(self.progdir)
        for name in ("tovhost.exe", "TovelkaDLL.dll"):
            shutil.copy(os.path.join(bindir, name), self.progdir)
        for src, dst in (("bregexp_double.dll", "bregonig.dll"), ("hmjre_double.dll", "hmjre.dll")):
            p = os.path.join(bindir, "doubles", src)
            if os.path.exists(p):
                shutil.copy(p, os.path.join(self.progdir, dst))
        self.count = 0
        self.kinds = result_kinds(self.run)

    def run(self, args, cwd):
        return subprocess.run([os.path.join(HERE, "wine-run"), os.path.join(self.progdir, "tovhost.exe")] + args,
                              cwd=cwd or self.progdir, capture_output=True, timeout=120,
                              encoding="utf-8", errors="replace")

    def close(self):
        if not self.keep:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def check_block(self, where, lines, expected_output, run_layout=True):
        """A list of failure messages for one example block."""
        macro, checks = macro_of(lines)
        self.count += 1
        work = os.path.join(self.tmp, f"work{self.count}")
        os.mkdir(work)
        # A dialog an example builds must also pass the workbench's layout
        # check (no caption cut off, no overlap): the macro saves it at its end.
        layout = None
        if run_layout and "NEWDIALOG(" in macro:
            layout = "Z:" + os.path.join(work, "layout.dlg").replace("/", "\\")
            macro += f'SAVEDIALOG("{layout.replace(chr(92), chr(92) * 2)}", "")\n'
        with open(os.path.join(work, "example.tov"), "w", encoding="utf-8") as f:
            f.write(macro)
        res = self.run(["run", "example.tov"], work)
        fails = []
        stdout = res.stdout.replace("\r\n", "\n")
        got = {}
        for m in re.finditer(re.escape(MARK) + r"(\d+)" + re.escape(MARK) + r"(.*?)" + re.escape(MARK) + "end" + re.escape(MARK),
                             stdout, re.S):
            got[int(m.group(1))] = m.group(2)
        printed = re.sub(re.escape(MARK) + r"\d+" + re.escape(MARK) + r".*?" + re.escape(MARK) + "end" + re.escape(MARK) + r"\n?",
                         "", stdout, flags=re.S)
        for n, (i, call, kind, value) in enumerate(checks):
            line = where[1] + i
            if kind == "bad":
                fails.append(f"{where[0]}:{line}: cannot read the answer of {call!r}")
                continue
            name = re.match(r"^([A-Z_0-9]+)\(", call)
            want_kind = self.kinds.get(name.group(1)) if name else None
            if want_kind and want_kind != kind:
                fails.append(f"{where[0]}:{line}: {call} returns {want_kind}, the page writes it as {kind}")
            if n not in got:
                fails.append(f"{where[0]}:{line}: {call} was not reached")
            elif got[n] != value:
                fails.append(f"{where[0]}:{line}: {call} → {got[n]!r}, the page says {value!r}")
        if res.returncode != 0 or res.stderr.strip():
            fails.append(f"{where[0]}:{where[1]}: the block ended with exit code {res.returncode}: {res.stderr.strip()}")
        if layout and res.returncode == 0:
            lay = self.run(["layout", layout], work)
            if lay.returncode != 0:
                problems = lay.stdout[lay.stdout.find("check:"):].strip()
                fails.append(f"{where[0]}:{where[1]}: the dialog fails tovhost layout: {problems}")
        if expected_output is not None:
            want = [l.rstrip() for l in expected_output]
            have = [l.rstrip() for l in printed.rstrip("\n").split("\n")] if printed.strip() else []
            if want != have:
                fails.append(f"{where[0]}:{where[1]}: the block prints\n    " + "\n    ".join(have)
                             + "\n  the page shows\n    " + "\n    ".join(want))
        return fails


def named_exports(path, pattern):
    with open(path, encoding="utf-8") as f:
        return set(pattern.findall(f.read()))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default=os.path.join(ROOT, os.environ.get("TOV_BUILD", "build"), "bin"))
    ap.add_argument("--docs", default=os.path.join(ROOT, "docs"))
    ap.add_argument("--keep", action="store_true", help="keep the temporary folders")
    ap.add_argument("pages", nargs="*", help="English page names (default: all)")
    a = ap.parse_args()
    start = time.time()
    pages = a.pages or sorted(p for p in os.listdir(a.docs) if p.endswith(".md"))
    fails = []
    # Blocks by content: a Japanese page's blocks are byte-identical to its
    # twin's, so each distinct block runs once and counts for both pages.
    results = {}
    checker = Checker(a.bin, a.keep)
    # Longest first, so that STRLEN2 is not read as STRLEN.
    name_pattern = re.compile(r"(?<![A-Za-z0-9_])(" + "|".join(sorted(checker.kinds, key=len, reverse=True)) +
                              r")(?![A-Za-z0-9_])")
    ran = skipped = 0
    try:
        for page in pages:
            en = os.path.join(a.docs, page)
            ja = os.path.join(a.docs, "ja", page)
            en_blocks = fenced_blocks(en)
            if not os.path.exists(ja):
                fails.append(f"{ja}: missing Japanese twin")
            else:
                ja_blocks = fenced_blocks(ja)
                en_names, ja_names = named_exports(en, name_pattern), named_exports(ja, name_pattern)
                if en_names != ja_names:
                    fails.append(f"{ja}: names {sorted(ja_names - en_names)} that {en} does not, and not "
                                 f"{sorted(en_names - ja_names)}")
                if [(b[0], b[2]) for b in ja_blocks] != [(b[0], b[2]) for b in en_blocks]:
                    fails.append(f"{ja}: its code blocks differ from those of {en}")
                    for (bi, bl, bt), (ji, jl, jt) in zip(en_blocks, ja_blocks):
                        if (bi, bt) != (ji, jt):
                            fails.append(f"  first difference: {en}:{bl} and {ja}:{jl}")
                            break
            for k, (info, line, text) in enumerate(en_blocks):
                if info != "tov":
                    if info == "output" and (k == 0 or en_blocks[k - 1][0] != "tov"):
                        fails.append(f"{en}:{line}: an output block without an example before it")
                    continue
                if text and text[0].startswith("# needs "):
                    key = "\n".join(text) + "\0read"
                    if key not in results:
                        results[key] = checker.check_block((en, line), ["if 0"] + text + ["end"], None, False)
                    fails.extend(results[key])
                    skipped += 1
                    continue
                output = None
                if k + 1 < len(en_blocks) and en_blocks[k + 1][0] == "output":
                    output = en_blocks[k + 1][2]
                key = "\n".join(text) + "\0" + ("\n".join(output) if output is not None else "")
                if key not in results:
                    results[key] = checker.check_block((en, line), text, output)
                    ran += 1
                fails.extend(results[key])
    finally:
        checker.close()
    for f in fails:
        print(f)
    print(f"check-docs: {len(pages)} pages and their Japanese twins, {ran} example blocks run, "
          f"{skipped} needing a person or a plug-in only read, {len(fails)} problems, {time.time() - start:.0f} s")
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
