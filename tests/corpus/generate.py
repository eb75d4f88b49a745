#!/usr/bin/env python3
"""Writes a corpus of whole-program runs for byte-for-byte comparisons.

Each case is a folder with the standard input of one run (`stdin`), its
command-line arguments, one per line (`args`), and any script files it runs.
The same seed always writes the same corpus.

    generate.py SEED FOLDER
"""

import os
import random
import sys

FUNCTIONS_OF_ONE = ["SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "ACOT", "COT",
                    "ASEC", "SEC", "ACSC", "CSC", "DEG", "RAD", "LN", "LOG",
                    "EXP", "SQRT", "ABS", "TRUNC", "ROUND"]
FUNCTIONS_OF_TWO = ["COMB", "COMBR", "DISP", "DISPR"]
FUNCTION_TEXTS = ["X^2", "X^3-2X", "SIN(X)", "X^X", "1/X", "-X", "X-0.5",
                  "2(X+1)", "|X|", "X!", "SQRT(X)", "A*X", "X^2+A"]


class Expressions:
    def __init__(self, rng):
        self.rng = rng

    def number(self):
        r = self.rng.random()
        if r < 0.4:
            return str(self.rng.randint(0, 12))
        if r < 0.6:
            return str(self.rng.randint(13, 100000))
        if r < 0.85:
            return "%d.%s" % (self.rng.randint(0, 99),
                              "".join(self.rng.choice("0123456789")
                                      for _ in range(self.rng.randint(1, 5))))
        if r < 0.95:
            return self.rng.choice(["0.5", "0.25", "1.5", "100", "1000000",
                                    "999999", "0.1", "0.001", "2.50", "10.0"])
        return self.rng.choice(["ANS", "PI", "X", "A", "B", "a", "pi"])

    def postfix(self, atom):
        r = self.rng.random()
        if r < 0.06:
            return atom + "!"
        if r < 0.11:
            return atom + "%"
        if r < 0.16:
            return atom + "\u00b0"
        if r < 0.19:
            return atom + "'"
        return atom

    def call(self, depth):
        r = self.rng.random()
        if r < 0.55:
            return "%s(%s)" % (self.rng.choice(FUNCTIONS_OF_ONE), self.expr(depth + 1))
        if r < 0.7:
            return "%s(%d,%d)" % (self.rng.choice(FUNCTIONS_OF_TWO),
                                  self.rng.randint(0, 9), self.rng.randint(0, 5))
        if r < 0.8:
            args = [self.expr(depth + 1) for _ in range(self.rng.randint(1, 4))]
            return "MEAN(%s)" % ",".join(args)
        if r < 0.85:
            args = [str(self.rng.randint(1, 4)) for _ in range(self.rng.randint(1, 3))]
            return "PERM(%s)" % ",".join(args)
        text = self.rng.choice(FUNCTION_TEXTS)
        x = self.number()
        kind = self.rng.choice(["VAL", "DERIV", "INT"])
        if kind == "INT":
            return 'INT("%s",%s,%s,%d)' % (text, x, self.rng.randint(1, 4),
                                           self.rng.randint(1, 20))
        return '%s("%s",%s)' % (kind, text, x)

    def atom(self, depth):
        r = self.rng.random()
        if depth > 3 or r < 0.45:
            return self.postfix(self.number())
        if r < 0.65:
            return self.postfix("(%s)" % self.expr(depth + 1))
        if r < 0.72:
            return "|%s|" % self.expr(depth + 1)
        if r < 0.8:
            return "-" + self.atom(depth + 1)
        return self.call(depth)

    def expr(self, depth=0):
        parts = [self.atom(depth)]
        for _ in range(self.rng.randint(0, 3 if depth < 2 else 1)):
            op = self.rng.choice(["+", "-", "*", "/", "^", "", " "])
            parts.append(op)
            parts.append(self.atom(depth))
        return "".join(parts)


def settings_line(rng):
    return rng.choice(["DEC %d" % rng.randint(0, 12), "DEC", "EXT ON", "EXT OFF",
                       "EXT", "RESULTONLY ON", "RESULTONLY OFF", "RESULTONLY",
                       "COLOR OFF", "COLOR ON", "COLOR", "DELAY 0", "DELAY",
                       "SET A=%d" % rng.randint(-5, 9), "SET B=1/3", "SET",
                       "SET A", "SET B=", "SET A+=2", "SET A*=3", "SET X",
                       "dec 3", "  Dec   2  ", "DEC -1", "DEC 2.5", "DEC $A",
                       "SET LN=1", "SET 2A=1", "FILE", "HELP", "HELP FUNCTIONS",
                       "5----3", "x++", "2**3", "SET C=A^2+B"])


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
        f.write(text)


def case(root, number, stdin, args=(), files=None):
    folder = os.path.join(root, "case%04d" % number)
    os.makedirs(folder)
    write(folder, "stdin", stdin)
    write(folder, "args", "".join(a + "\n" for a in args))
    for name, text in (files or {}).items():
        write(folder, name, text)


def expression_batches(rng, root, first, count):
    expressions = Expressions(rng)
    for n in range(count):
        lines = ["SET A=2", "SET B=-3"]
        for _ in range(100):
            lines.append(settings_line(rng) if rng.random() < 0.12 else expressions.expr())
        case(root, first + n, "\n".join(lines) + "\n")


def output_file_cases(rng, root, first):
    expressions = Expressions(rng)
    forms = [["FILE out.txt"], ["FILE XML page.xhtml"],
             ["FILE out.txt", "WRITE ON", "1+1", "FILE XML out.txt"],
             ["FILE XML page.xhtml", "WRITE ON", "1/0", "REWRITE", "2^3(4)"]]
    for n, form in enumerate(forms):
        lines = list(form) + ["WRITE ON"]
        for _ in range(60):
            r = rng.random()
            if r < 0.1:
                lines.append("WRITE " + expressions.expr())
            elif r < 0.15:
                lines.append(rng.choice(["WRITE OFF", "WRITE ON", "WRITE", "REWRITE"]))
            else:
                lines.append(expressions.expr())
        case(root, first + n, "\n".join(lines) + "\n")


SCRIPTS = [
    # A counting loop with output and an inner label.
    ("SET X=0\n:TOP\nSET X+=1\nIF X<25 GOTO TOP\nPRINT X\nECHO \" done\"\n", ""),
    # Input from the keyboard and a jump chosen by it.
    ("ECHO \"Give a number\"\nSET N=INPUT$\n:LOOP\nSET N-=1\nPRINT N\nECHO \"\"\n"
     "IF N>0 GOTO LOOP\nGOTO INPUT$\nECHO \"not here\"\n:END\nECHO \"end\"\n",
     "7\nEND\n"),
    # Keys, errors, commands and expressions.
    ("' a comment\nKEY$\nDEC 2\n1/3\nFOO+1\n1/0\nSET\nWRITE ON\n2(3+4)\nIF 1 GOTO X\n"
     "IF 2>1 GOTO L\nECHO \"skipped\"\n:l\nPRINT  \"quoted\"\nPRINT ANS+1\nEND\nECHO \"after\"\n",
     "ab"),
    # Nested scripts and a fall-through to a missing label.
    ("SET S=0\nSET I=0\n:A\nSET I+=1\nSET S+=I^2\nIF I<40 GOTO A\nECHO S\nEXEC inner.qel\n"
     "GOTO NOWHERE\nECHO \"never\"\n", ""),
]
INNER = "ECHO \"inner\"\nSET T=S/7\nPRINT T\nECHO \"\"\n"


def script_cases(root, first):
    for n, (script, answers) in enumerate(SCRIPTS):
        files = {"main.qel": script, "inner.qel": INNER}
        case(root, first + 2 * n, "EXEC main.qel\n" + answers + "ANS\nSET\n", files=files)
        case(root, first + 2 * n + 1, answers, args=["--plain", "main.qel"], files=files)


def main():
    seed, root = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(seed)
    os.makedirs(root)
    expression_batches(rng, root, 0, 100)
    output_file_cases(rng, root, 100)
    script_cases(root, 200)


if __name__ == "__main__":
    main()
