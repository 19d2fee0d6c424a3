#!/usr/bin/env python3
"""Lists C++ functions longer than a limit (default 80 lines, signature to closing brace).

usage: tools/funktionslaengen.py [--max N] [--alle] PATH...
Exits 1 when a function is over the limit. A rough parser: it skips comments, string
and character literals, and tells function bodies from namespace, class and other
blocks by the text in front of the brace.
"""
import argparse
import os
import re
import sys


def entkommentieren(text):
    """The text with comments and literals blanked out, line ends kept."""
    aus = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            aus.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            aus.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            ende = ")" + (m.group(1) if m else "") + '"'
            j = text.find(ende, i)
            j = n if j < 0 else j + len(ende)
            aus.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            aus.append(c + " " * (j - i - 2) + c if j - i >= 2 else text[i:j])
            i = j
        else:
            aus.append(c)
            i += 1
    return "".join(aus)


def funktionen(text):
    """(name, first line, last line) of every function body outside another function."""
    t = entkommentieren(text)
    stapel = []  # kinds of the open blocks
    kopfbeginn = 0  # where the text in front of the next brace starts
    ergebnis = []
    offen = []  # (start offset, name) of the open function bodies
    for i, c in enumerate(t):
        if c == ";" or c == "}":
            if c == "}" and stapel:
                art = stapel.pop()
                if art == "func":
                    start, name = offen.pop()
                    if t[i + 1 :].lstrip()[:1] in ("(", ",", ")"):
                        continue  # a lambda called or passed in a declaration: part of it
                    ergebnis.append((name, t.count("\n", 0, start) + 1, t.count("\n", 0, i) + 1))
            if not any(a == "func" for a in stapel):
                kopfbeginn = i + 1
        elif c == "{":
            kopf = t[kopfbeginn:i]
            if any(a in ("func", "other") for a in stapel):
                stapel.append("other")
                continue
            if re.search(r"\bnamespace\b", kopf) or re.search(r'\bextern\s*$', kopf):
                stapel.append("ns")
            elif re.search(r"\b(class|struct|union|enum)\b[^()]*$", kopf):
                stapel.append("class")
            elif ")" in kopf or re.search(r"\]\s*$", kopf):
                stapel.append("func")
                ohne = kopf.lstrip()
                start = kopfbeginn + (len(kopf) - len(ohne))
                m = re.search(r"([~\w:]+)\s*\(", ohne)
                offen.append((start, m.group(1) if m else ohne.split("\n")[0].strip()[:40]))
            else:
                stapel.append("other")
            if stapel[-1] != "func":
                kopfbeginn = i + 1
    return ergebnis


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--max", type=int, default=80)
    ap.add_argument("--alle", action="store_true", help="list every function with its length")
    ap.add_argument("pfade", nargs="+")
    a = ap.parse_args()
    dateien = []
    for p in a.pfade:
        if os.path.isdir(p):
            for wurzel, _, namen in os.walk(p):
                dateien += [os.path.join(wurzel, n) for n in namen if n.endswith((".cpp", ".h"))]
        else:
            dateien.append(p)
    zu_lang = 0
    for d in sorted(dateien):
        with open(d, encoding="latin-1") as f:
            text = f.read()
        for name, von, bis in funktionen(text):
            laenge = bis - von + 1
            if a.alle or laenge > a.max:
                print(f"{d}:{von}: {name} {laenge}")
            zu_lang += laenge > a.max
    return 1 if zu_lang else 0


if __name__ == "__main__":
    sys.exit(main())
