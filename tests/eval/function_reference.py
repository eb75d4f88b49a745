#!/usr/bin/python3
"""Compares every function of QEL Math, and its powers and factorials, with
mpmath at 50 digits: over each domain and its edges (0, +-1, huge, tiny,
half-integers, the multiples of pi/12 in degrees and in radians), with the
errors outside it.

    tests/eval/function_reference.py BINARY [--verbose]

The lines run in one plain-mode run of BINARY at DEC 17 with only results
shown. A result is right when it is the exact value rounded to seventeen
significant digits, give or take a few units of the last place of the
80-bit number it was computed in; a result below 1 is multiplied by a power
of ten first, so that all seventeen digits show. The argument is the
80-bit number that the program holds for it, as the token of the line
writes it; the base of a power is the decimal its text writes. Exits 77
(skipped) without mpmath, 1 when a result is wrong.
"""

import random
import subprocess
import sys
from fractions import Fraction

try:
    import mpmath
    from mpmath import mpf
except ImportError:
    print("skipped: mpmath (python3-mpmath) is not installed")
    sys.exit(77)

mpmath.mp.dps = 50
PI = mpmath.pi
LARGEST = mpf(2) ** 16384 * (1 - mpf(2) ** -64)
SMALLEST = mpf(2) ** -16445  # the smallest subnormal
OVERFLOW = "Error: Overflow."
OPERATOR_OVERFLOW = "Error: Overflow"
EXPONENTIAL = "Error: Cannot calculate exponential."


def extended(value):
    """The 80-bit number nearest to value."""
    with mpmath.workprec(64):
        return +mpf(value)


def extended_op(op, a, b):
    """One operation of the 80-bit type, rounded once."""
    with mpmath.workprec(64):
        return op(mpf(a), mpf(b))


def seventeen(value):
    """The seventeen significant digits of a token, as a decimal text."""
    if value == 0:
        return "0"
    return mpmath.nstr(mpf(value), 17, strip_zeros=False)


def digit_allowance(value):
    """What the token's digits may add to the half unit of rounding, in
    units of the seventeenth digit. From 10^17 up to 2^64 a token keeps the
    first seventeen digits and rounds them by the fraction, a quirk kept on
    purpose; a value less than 10^-16 of itself below a power of ten is
    written as that power, a threshold of the digits kept on purpose too;
    and the conversion reaches a large or small decimal exponent
    through one rounded division or multiplication by ten per decade, which
    moves the last digit by up to a few tenths of a unit near the ends of
    the range."""
    magnitude = abs(value)
    exponent = int(mpmath.floor(mpmath.log10(magnitude)))
    allowance = 0.02 + abs(exponent) / 15000
    if mpf(10) ** 17 <= magnitude < mpf(2) ** 64:
        allowance += 1
    if abs(magnitude / mpf(10) ** (exponent + 1) - 1) < mpf(10) ** -16:
        allowance += 10
    return allowance


def agrees(value, exact):
    """value within 2*10^-16 of exact, relative to it."""
    if exact == 0:
        return value == 0
    return abs(value - exact) <= mpf(2) * mpf(10) ** -16 * abs(exact)


def held(value):
    """What a token holds for value: its seventeen digits, read back."""
    return extended(seventeen(value))


def as_text(value):
    """Seventeen digits as expression text: plain, or m*10^e."""
    if value == 0:
        return "0"
    exponent = int(mpmath.floor(mpmath.log10(abs(value))))
    if -6 <= exponent <= 16:
        return mpmath.nstr(mpf(value), 17, min_fixed=-10000, max_fixed=10000)
    mantissa = mpmath.nstr(mpf(value) / mpf(10) ** exponent, 17)
    return f"({mantissa}*10^{exponent})"


class Cases:
    def __init__(self):
        # (line, expected value or message, extended units allowed; 0: exact)
        self.lines = []

    def value(self, line, expected, units=4, overflow=OVERFLOW):
        if abs(mpf(expected)) > LARGEST:
            self.error(line, overflow)
        else:
            self.lines.append((line, mpf(expected), units))

    def error(self, line, message):
        self.lines.append((line, message, 0))

    def exact(self, line, expected):
        self.lines.append((line, mpf(expected), 0))


def parse(shown):
    """The number a result line shows."""
    text = shown.strip()
    if text.startswith("(") and "*10^" in text:
        mantissa, exponent = text[1:-1].split("*10^")
        return mpf(mantissa) * mpf(10) ** int(exponent)
    return mpf(text)


def scaled(line, expected):
    """The line and its expected value, a result from 10^-17 up to 1 moved to
    [1, 10): fixed point shows seventeen decimals, not seventeen digits."""
    if isinstance(expected, str) or expected == 0 or not mpf(10) ** -17 <= abs(expected) < 1:
        return line, expected
    places = -int(mpmath.floor(mpmath.log10(abs(expected))))
    return f"({line})*10^{places}", expected * mpf(10) ** places


def right(shown, expected, units):
    if isinstance(expected, str):
        return shown == expected
    try:
        value = parse(shown)
    except ValueError:
        return False
    if expected == 0 or units == 0:
        return value == expected
    if abs(expected) < SMALLEST / 2:
        return value == 0
    lastPlace = mpf(10) ** (mpmath.floor(mpmath.log10(abs(expected))) - 16)
    extendedUnit = abs(expected) * mpf(2) ** -63
    allowed = lastPlace * (mpf(1) / 2 + digit_allowance(expected)) + max(units, 1) * extendedUnit + SMALLEST
    return abs(value - expected) <= allowed


# ---------------------------------------------------------------- functions

def spread(rng, count, low, high):
    """Seventeen-digit values of both signs, their magnitudes spread evenly
    over the powers of ten from 10^low to 10^high. Those from 10^17 up to
    2^64 are left out: m*10^e there has a fraction that the quirk of their
    tokens rounds by, so that the argument held is not m*10^e."""
    values = []
    while len(values) < count:
        value = held(rng.choice([1, -1]) * mpf(10) ** rng.uniform(low, high))
        if not mpf(10) ** 17 <= abs(value) < mpf(2) ** 64:
            values.append(as_text(value))
    return values


def exact_fraction(value):
    sign, mantissa, exponent, _ = mpf(value)._mpf_
    fraction = Fraction(mantissa) * Fraction(2) ** exponent
    return -fraction if sign else fraction


EDGES = ["0", "1", "-1", "0.5", "-0.5", "1.5", "-2.5", "2", "10", "100.5", "0.1", "-0.7",
         "(1*10^-10)", "(-3*10^-300)", "(1*10^-4000)", "(1*10^10)", "(-1*10^15)",
         "(7*10^18)", "(1*10^30)", "(-2.5*10^300)", "(1*10^4000)"]


def value_of(text):
    """The 80-bit number a token of the text holds: m*10^e is computed by the
    program as m times 10^e, which rounds to the same seventeen digits."""
    if text.startswith("("):
        mantissa, exponent = text[1:-1].split("*10^")
        return held(mpf(mantissa) * mpf(10) ** int(exponent))
    return extended(text)


def arguments(rng):
    return EDGES + spread(rng, 150, -20, 20)


def inverse_trigonometry(cases, rng):
    inside = ["0", "1", "-1", "0.5", "-0.5", "0.70710678118654752", "-0.86602540378443865",
              "0.9999999999", "-0.99999999999999999", "0.00000001", "(1*10^-300)",
              "(-1*10^-4000)"] + [as_text(held(rng.uniform(-1, 1))) for _ in range(40)]
    outside = ["1.0000000000000001", "-1.0000000001", "2", "-2", "(1*10^30)", "(-1*10^4000)"]
    for text in inside:
        x = value_of(text)
        cases.value(f"ASIN({text})", mpmath.asin(x))
        cases.value(f"ACOS({text})", mpmath.acos(x))
    for text in outside:
        cases.error(f"ASIN({text})", "Error: ASIN: Argument must be within [-1,+1].")
        cases.error(f"ACOS({text})", "Error: ACOS: Argument must be within [-1,+1].")
    secants = ["1", "-1", "1.0000000001", "-1.0000000000000001", "1.5", "-1.9999999999", "2",
               "-2.0000000001", "3", "(1*10^30)", "(-1*10^4000)", "(1*10^-10)"]
    secants = [t for t in secants if abs(value_of(t)) >= 1] + \
        spread(rng, 40, 0, 30)
    for text in secants:
        x = value_of(text)
        cases.value(f"ASEC({text})", mpmath.acos(1 / x))
        cases.value(f"ACSC({text})", mpmath.asin(1 / x))
    for text in ["0", "0.5", "-0.9999999999", "(1*10^-10)"]:
        cases.error(f"ASEC({text})", "Error: ASEC: Argument must be outside ]-1,+1[.")
        cases.error(f"ACSC({text})", "Error: ACSC: Argument must be outside ]-1,+1[.")
    for text in arguments(rng):
        x = value_of(text)
        cases.value(f"ATAN({text})", mpmath.atan(x))
        # The arc-cotangent in ]0, pi[.
        cases.value(f"ACOT({text})", PI / 2 if x == 0 else mpmath.atan(1 / x) + (PI if x < 0 else 0))


TRIGONOMETRY = {
    "SIN": mpmath.sin, "COS": mpmath.cos, "TAN": mpmath.tan,
    "COT": lambda x: 1 / mpmath.tan(x), "SEC": lambda x: 1 / mpmath.cos(x),
    "CSC": lambda x: 1 / mpmath.sin(x),
}


def exact_trigonometry(name, k):
    """The value at k*pi/12 when it is exact (0, 1/2, 1, 2 with a sign), None
    when it is not, or a pole."""
    sine = {0: 0, 2: Fraction(1, 2), 6: 1, 10: Fraction(1, 2), 12: 0, 14: Fraction(-1, 2),
            18: -1, 22: Fraction(-1, 2)}
    s = sine.get(k % 24)
    c = sine.get((k + 6) % 24)
    tangent = {0: 0, 3: 1, 6: "pole", 9: -1}
    if name == "SIN":
        return s
    if name == "COS":
        return c
    if name == "TAN":
        return tangent.get(k % 12)
    if name == "COT":
        return tangent.get((6 - k) % 12)
    reciprocal = c if name == "SEC" else s
    if reciprocal is None:
        return None
    return "pole" if reciprocal == 0 else 1 / Fraction(reciprocal)


def degrees(amount, per_degree=1):
    """The angle of the program's degree, minute and second marks, as held."""
    radians = extended_op(lambda a, b: a / b, amount, per_degree)
    radians = extended_op(lambda a, b: a / b, radians, 180)
    return held(extended_op(lambda a, b: a * b, radians, extended(PI)))


def trigonometry(cases, rng):
    for text in arguments(rng) + ["3.1415926535897932", "1.5707963267948966", "-6.2831853071795865",
                                  "3.14159265358979", "1.57079632679"]:
        x = value_of(text)
        k = int(mpmath.nint(x * 12 / PI))
        exact = x == 0 or abs(x) < 10 ** 9 and agrees(x, k * PI / 12)
        for name, f in TRIGONOMETRY.items():
            expected = exact_trigonometry(name, k) if exact else None
            add_trigonometry(cases, f"{name}({text})", f(x) if expected is None else expected)
    # The multiples of pi/12 in radians as their seventeen digits, then as
    # the program's PI makes them, then in degrees, minutes and seconds.
    # From 10^9 radians on, only the argument itself counts.
    multiples = list(range(-48, 49)) + [120, 1200, -1201, 12000, 123456, 10 ** 6, 12 * 10 ** 6 + 3,
                                        3819718634 - 2, 3819718634 + 6, 12 * 10 ** 9, 10 ** 12 + 6]
    for k in multiples:
        x = k * PI / 12
        for name, f in TRIGONOMETRY.items():
            expected = exact_trigonometry(name, k) if abs(x) < 10 ** 9 else None
            add_trigonometry(cases, f"{name}({as_text(x)})", f(held(x)) if expected is None else expected)
            if abs(k) <= 48 and expected is not None:
                add_trigonometry(cases, f"{name}(PI*{k}/12)" if k % 12 else f"{name}(PI*{k // 12})", expected)
            held_degrees = degrees(15 * k)
            add_trigonometry(cases, f"{name}({15 * k}\u00b0)",
                             f(held_degrees) if expected is None else expected)
            if abs(k) <= 24:
                add_trigonometry(cases, f"{name}({15 * 60 * k}')",
                                 f(degrees(15 * 60 * k, 60)) if expected is None else expected)
    for text, x in [("180.0000001\u00b0", degrees(mpf("180.0000001"))),
                    ("90.00000000001\u00b0", degrees(mpf("90.00000000001"))),
                    ("29.999999999\u00b0", degrees(mpf("29.999999999")))]:
        for name, f in TRIGONOMETRY.items():
            add_trigonometry(cases, f"{name}({text})", f(x))


def add_trigonometry(cases, line, expected):
    if isinstance(expected, str):
        cases.error(line, OVERFLOW)
    elif isinstance(expected, (Fraction, int)):
        cases.exact(line, mpf(Fraction(expected).numerator) / Fraction(expected).denominator)
    else:
        cases.value(line, expected)


def logarithms_and_roots(cases, rng):
    for text in arguments(rng) + ["1.0000000001", "0.9999999999", "2.7182818284590452"]:
        x = value_of(text)
        cases.value(f"DEG({text})", x * 180 / PI)
        cases.value(f"RAD({text})", x * PI / 180)
        cases.value(f"ABS({text})", abs(x))
        if x > 0:
            cases.value(f"LN({text})", mpmath.log(x))
            cases.value(f"LOG({text})", mpmath.log10(x))
        else:
            cases.error(f"LN({text})", "Error: Cannot calculate natural logarithm.")
            cases.error(f"LOG({text})", "Error: Cannot calculate decimal logarithm.")
        if x >= 0:
            cases.value(f"SQRT({text})", mpmath.sqrt(x))
        else:
            cases.error(f"SQRT({text})", "Error: Cannot calculate square root.")
        if abs(x) < 1e6:
            cases.value(f"EXP({text})", mpmath.exp(x))
    cases.exact("SQRT(-0)", 0)
    for k in [-4000, -300, -17, -1, 0, 1, 3, 17, 300, 4000]:
        cases.exact(f"LOG(10^{k})", k)
    for text in ["11356.5", "-11355", "709.78", "-11400", "0.0000001", "-745.5"]:
        cases.value(f"EXP({text})", mpmath.exp(extended(text)))
    cases.error("EXP(11357)", OVERFLOW)
    cases.value("DEG((2*10^4930))", held(mpf(2) * mpf(10) ** 4930) * 180 / PI)
    cases.value("RAD((1*10^4932))", held(mpf(10) ** 4932) * PI / 180)
    for text in ["2.5", "-2.5", "3.5", "0.5", "-0.5", "2.4999999999", "-2.7", "1234567.5",
                 "(1*10^20)", "(-7.5*10^15)", "1.5"]:
        x = exact_fraction(value_of(text))
        cases.exact(f"TRUNC({text})", int(x))
        cases.exact(f"ROUND({text})", round(x))  # ties to even


def means(cases, rng):
    lists = [["1", "2", "3", "4"], ["5"], ["0.1", "0.2", "0.3"], ["(1*10^20)", "1", "(-1*10^20)"],
             ["(1*10^4000)", "(-1*10^4000)", "3"], ["-5", "3"]]
    lists += [[as_text(held(rng.uniform(-1000, 1000))) for _ in range(rng.randint(2, 10))] for _ in range(20)]
    for values in lists:
        exact = sum(exact_fraction(value_of(v)) for v in values)
        mean = mpf(exact.numerator) / exact.denominator / len(values)
        cases.value(f"MEAN({','.join(values)})", mean)


def counts(cases, rng):
    from math import comb, perm, factorial
    pairs = [(5, 2), (2000, 1), (2000, 2), (2000, 1999), (1754, 877), (1755, 1), (3000, 500),
             (60, 30), (67, 33), (10 ** 18, 1), (10 ** 18, 3), (0, 0), (7, 7), (100000, 3)]
    pairs += [(n, rng.randint(0, n)) for n in [rng.randint(0, 5000) for _ in range(30)]]
    for n, k in pairs:
        add_count(cases, f"COMB({n},{k})", comb(n, k))
        add_count(cases, f"DISP({n},{k})", perm(n, k) if k < 5000 else None)
        add_count(cases, f"COMBR({n},{k})", (1 if k == 0 else 0) if n == 0 else comb(n + k - 1, k))
        if k <= 20000:
            add_count(cases, f"DISPR({n},{k})", n ** k if n < 10 ** 6 or k < 100 else None)
    for values in [(2, 1), (1, 1, 1), (0,), (10, 10, 10), (1000, 755), (300, 300, 300, 300), (3000, 3000)]:
        total = factorial(sum(values))
        for v in values:
            total //= factorial(v)
        add_count(cases, f"PERM({','.join(map(str, values))})", total)
    for line in ["COMB(2,5)", "COMB(5,-1)", "COMB(5.5,2)"]:
        cases.error(line, "Error: Invalid argument for COMB.")


def add_count(cases, line, count):
    if count is None:
        return
    if count > LARGEST:
        cases.error(line, OVERFLOW)
    elif count < 10 ** 17:
        cases.exact(line, count)
    else:
        cases.value(line, mpf(count), units=2)


def function_texts(cases):
    texts = {
        "X^2": lambda x: x * x,
        "SIN(X)": mpmath.sin,
        "1/X": lambda x: 1 / x,
        "EXP(X)": mpmath.exp,
        "ATAN(X)": mpmath.atan,
        "SQRT(X)": mpmath.sqrt,
    }
    for text, f in texts.items():
        for point in ["0.5", "1", "2.5", "3"]:
            x = extended(point)
            cases.value(f'VAL("{text}",{point})', f(held(x)))
            step = extended("0.00001")
            above = held(extended_op(lambda a, b: a + b, x, step))
            below = held(extended_op(lambda a, b: a - b, x, step))
            quotient = (held(f(above)) - held(f(below))) / (2 * step)
            cases.value(f'DERIV("{text}",{point})', quotient, units=64)
        for low, high, n in [("0", "1", 7), ("1", "0", 7), ("0.5", "2.5", 50), ("3", "1", 20)]:
            if text in ("1/X",) and "0" in (low, high):
                cases.error(f'INT("{text}",{low},{high},{n})', "Error: Division by zero.")
                continue
            cases.value(f'INT("{text}",{low},{high},{n})', trapezoids(f, low, high, n), units=64)
    cases.error('INT("X",0,1,0.5)', "Error: Invalid argument for INT.")


def trapezoids(f, low_text, high_text, n):
    """INT's rule: from the lower bound up, each abscissa one rounded step on,
    each value of the text a token; negated over a reversed interval."""
    low, high = sorted([extended(low_text), extended(high_text)])
    step = extended_op(lambda a, b: a / b, extended_op(lambda a, b: a - b, high, low), n)
    x = low
    total = (held(f(held(low))) + held(f(held(high)))) / 2
    for _ in range(1, n):
        x = extended_op(lambda a, b: a + b, x, step)
        total += held(f(held(x)))
    integral = total * step
    return -integral if extended(low_text) > extended(high_text) else integral


# ------------------------------------------------------------ operators

def powers(cases, rng):
    bases = ["1.0000001", "0.999999", "1.5", "2", "3", "0.1", "-2.5", "10", "-1", "7.25", "1.1",
             "0.5", "-0.9"]
    exponents = [3, 5, 35, 40, 64, 100, 1000, -3, -35, 12345, 200000000, 2147483647, 2147483648,
                 4294967297, -2000000000, 10 ** 18, 2 ** 63 + 1]
    for base in bases:
        b = mpf(base)
        for n in exponents + [rng.randint(3, 10 ** 6) for _ in range(3)]:
            line = f"({base})^{n}" if n >= 0 else f"({base})^({n})"
            try:
                expected = b ** n
            except (OverflowError, ValueError):
                continue
            add_power(cases, line, expected)
    cases.value("3^35", 50031545098999707)
    for base, exponent in [("2", "0.5"), ("10", "1000.5"), ("1.0000001", "200000000.5"),
                           ("7", "1234.567"), ("0.5", "-0.25"), ("123.456", "-78.9"),
                           ("9.9", "4900.1"), ("1.000000001", "-1234567890.5")]:
        add_power(cases, f"{base}^{exponent}", mpf(base) ** extended(exponent))
    # Small exponents of bases near 1 and far from it, on both sides of
    # where exp(y ln x) takes over from the wide way.
    for _ in range(300):
        base = seventeen(mpf(10) ** rng.uniform(-3, 3))
        exponent = seventeen(rng.uniform(-2.5, 2.5))
        if extended(exponent) != int(extended(exponent)):
            add_power(cases, f"{base}^({exponent})", mpf(base) ** extended(exponent))
    # A negative base: (-1)^p |b|^(p/q) where the exponent's seventeen
    # digits agree with p/q, q odd up to 10^5.
    for base, p, q in [(-8, 1, 3), (-8, 2, 3), (-8, 4, 3), (-27, 2, 3), (-32, 2, 5), (-32, 1, 5),
                       (-64, 1, 6), (-4, 1, 2), (-2, 1, 999), (-2, 2, 999), (-3, 5, 7), (-2, 1, 1000),
                       (-10, 7, 78125), (-10, 1, 390625), (-1.5, -4, 3)]:
        exponent = held(mpf(p) / q)
        line = f"({base})^({p}/{q})"
        if q % 2 == 0 or q > 10 ** 5:
            cases.error(line, EXPONENTIAL)
        else:
            add_power(cases, line, (-1) ** p * abs(mpf(base)) ** exponent)
    cases.error("0^0", "Error: Zero with bad esponent.")
    cases.error("0^(-1)", "Error: Zero with bad esponent.")
    cases.error("(-4)^0.5", EXPONENTIAL)
    cases.error("(-8)^0.3333", EXPONENTIAL)


def add_power(cases, line, expected):
    cases.value(line, expected, overflow=OPERATOR_OVERFLOW)


def factorials(cases, rng):
    numbers = list(range(0, 30)) + [100, 170, 171, 1000, 1754] + [rng.randint(30, 1754) for _ in range(15)]
    for n in numbers:
        add_factorial(cases, f"{n}!", mpmath.factorial(n))
        half = mpf(n) + mpf(1) / 2
        add_factorial(cases, f"({n}.5)!", mpmath.gamma(half + 1))
    add_factorial(cases, "(-0.5)!", mpmath.sqrt(PI))
    add_factorial(cases, "(7/2)!", mpmath.gamma(mpf(9) / 2))
    cases.value("(1/2)!*10000", held(mpmath.gamma(mpf(3) / 2)) * 10000)
    cases.error("1755!", OPERATOR_OVERFLOW)
    cases.error("(-1)!", "Error: Cannot calculate factorial.")
    cases.error("2.3!", "Error: Cannot calculate factorial.")


def add_factorial(cases, line, expected):
    if expected < 10 ** 17 and expected == int(expected):
        cases.exact(line, expected)
    else:
        cases.value(line, expected, overflow=OPERATOR_OVERFLOW)


def rnd_lines():
    return [("RND(6)", range(0, 6)), ("RND(1)", range(0, 1)), ("RND(-3.9)", range(-2, 1))]


# ------------------------------------------------------------------ run

def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    binary = sys.argv[1]
    verbose = "--verbose" in sys.argv
    rng = random.Random(25)
    cases = Cases()
    for generate in [inverse_trigonometry, trigonometry, logarithms_and_roots, means, counts, powers,
                     factorials]:
        generate(cases, rng)
    function_texts(cases)
    lines = [scaled(line, expected) + (units,) for line, expected, units in cases.lines]
    too_long = [line for line, _, _ in lines if len(line) > 234]
    assert not too_long, too_long
    script = ["RESULTONLY ON", "DEC 17"] + [line for line, _, _ in lines] + [line for line, _ in rnd_lines()]
    run = subprocess.run([binary, "--plain"], input="\n".join(script) + "\n", capture_output=True,
                         text=True, timeout=600)
    blocks = run.stdout.split("\n\n")[2:]
    wrong = 0
    for (line, expected, units), shown in zip(lines, blocks):
        shown = shown.strip()
        if not right(shown, expected, units):
            wrong += 1
            if verbose or wrong <= 40:
                want = expected if isinstance(expected, str) else mpmath.nstr(expected, 20)
                print(f"wrong: {line}\n  shown {shown}\n  right {want}")
    for (line, allowed), shown in zip(rnd_lines(), blocks[len(lines):]):
        if not (shown.strip().lstrip("-").isdigit() and int(shown) in allowed):
            wrong += 1
            print(f"wrong: {line}\n  shown {shown}")
    total = len(lines) + len(rnd_lines())
    print(f"{total} cases, {wrong} wrong")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
