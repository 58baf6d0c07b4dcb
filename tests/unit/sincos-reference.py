#!/usr/bin/env python3
"""Writes SinCosReference.h: angles across the whole range that SinCos accepts, each with its
sine and cosine rounded once to 64 significant bits from a 400-bit computation (mpmath), as the
stored bits of the 80-bit format, so that the table means the same on every processor. A row
whose sine or cosine lies too close to the halfway point between two neighbours for 400 bits to
tell which is nearer says so. Run it again only to change the table; the tests read the header
it writes."""
import random
import sys

from mpmath import mp, mpf, sin, cos, pi, floor, log

mp.prec = 400


def to_extended(value):
    """The nearest value with a 64-bit significand, as a C++ hex literal."""
    if value == 0:
        return "0.0L"
    sign = "-" if value < 0 else ""
    magnitude = abs(value)
    exponent = int(floor(log(magnitude, 2)))
    significand = int(mp.nint(magnitude / mpf(2) ** (exponent - 63)))
    if significand == 1 << 64:
        significand >>= 1
        exponent += 1
    return f"{sign}0x{significand:016x}p{exponent - 63}L"


def exact(literal):
    body = literal.rstrip("L")
    sign = -1 if body.startswith("-") else 1
    body = body.lstrip("-")
    if body in ("0.0", "0"):
        return mpf(0)
    digits, power = body[2:].split("p")
    return sign * mpf(int(digits, 16)) * mpf(2) ** int(power)


def convergent_numerators(target, limit):
    """Numerators p of the continued-fraction convergents p/q of target with p < limit: the
    integers that lie closest to a multiple of π/2."""
    numerators = []
    h0, h1 = 0, 1
    x = target
    while True:
        a = int(floor(x))
        h0, h1 = h1, a * h1 + h0
        if h1 >= limit:
            return numerators
        numerators.append(h1)
        x = 1 / (x - a)


angles = []
angles += ["0.0L", "-0.0L", "0x1p-60L", "-0x1p-30L", "0.5L", "1.0L", "-0.785L", "3.0L"]
angles += [to_extended(pi), to_extended(pi / 2), to_extended(-pi / 4), to_extended(2 * pi)]
angles += ["9150.0L", "-9150.0L", "0x1p20L", "-0x1p20L", "0x100001p0L", "1e15L", "0x1p62L",
           "-0x1p62L", "0xffffffffffffffffp-1L"]
# The angles a drawing asks for: seed i turned by i times each of the three steps.
for step in (2 * pi * ((1 + mp.sqrt(5)) / 2), 2 * pi * mpf(21) / 34, 2 * pi * mpf(34) / 55):
    step_double = float(step)
    for i in (1, 7, 450, 899, 900):
        angles.append(to_extended(i * mpf(step_double)))
# Integers nearest a multiple of π/2: the hardest cases of any reduction.
for p in convergent_numerators(pi / 2, 1 << 63):
    if p > 1:
        angles.append(f"0x{p:x}p0L")
        angles.append(f"-0x{p:x}p0L")
# Doubles nearest multiples of π/2 below and above 2^20.
for k in (1, 2, 3, 17, 5826, 660000, 1 << 40, (1 << 61) + 12345):
    angles.append(to_extended(mpf(float(k * pi / 2))))
randomness = random.Random(20261222)
for _ in range(200):
    exponent = randomness.randint(-20, 62)
    significand = randomness.getrandbits(63) | (1 << 63)
    sign = randomness.choice(["", "-"])
    angles.append(f"{sign}0x{significand:016x}p{exponent - 63}L")
# Angles beyond 2^63, up to the largest finite one, each worked out with as many more bits as
# its exponent has.
angles += ["0x1p63L", "-0x1p63L", "0xffffffffffffffffp16320L", "-0x8000000000000000p16320L"]
for _ in range(40):
    exponent = randomness.randint(63, 16383)
    significand = randomness.getrandbits(63) | (1 << 63)
    sign = randomness.choice(["", "-"])
    angles.append(f"{sign}0x{significand:016x}p{exponent - 63}L")


def bits(literal):
    """The stored bits of a literal with a 64-bit significand: sign and biased exponent, then
    the significand with its leading bit."""
    value = exact(literal)
    if value == 0:
        return "{0x8000, 0x0}" if literal.startswith("-") else "{0x0000, 0x0}"
    sign = 0x8000 if value < 0 else 0
    magnitude = abs(value)
    exponent = int(floor(log(magnitude, 2)))
    significand = int(magnitude / mpf(2) ** (exponent - 63))
    assert mpf(significand) * mpf(2) ** (exponent - 63) == magnitude
    return f"{{0x{sign | (exponent + 16383):04x}, 0x{significand:016x}}}"


def too_close(value):
    """Whether value lies within 2^-300 of its 64-bit unit from a halfway point."""
    if value == 0:
        return False
    magnitude = abs(value)
    exponent = int(floor(log(magnitude, 2)))
    scaled = magnitude / mpf(2) ** (exponent - 63)
    return abs(scaled - floor(scaled) - mpf(0.5)) < mpf(2) ** -300


out = sys.stdout
out.write("// Made by sincos-reference.py; change that script, not this table.\n")
out.write("// Each row: an angle, its sine and its cosine, rounded once to 64 significant bits, as\n")
out.write("// stored bits; and whether a value lay too close to a rounding boundary to be sure.\n")
out.write("#pragma once\n\n#include \"Math/Extended.h\"\n\nnamespace SinCosReference {\n\n")
out.write("struct TRow {\n  Math::TExtendedBits Angle;\n  Math::TExtendedBits Sin;\n"
          "  Math::TExtendedBits Cos;\n  bool TooClose;\n};\n\n")
out.write("inline constexpr TRow Rows[] = {\n")
for literal in dict.fromkeys(angles):
    if "x" not in literal and literal not in ("0.0L", "-0.0L"):
        literal = to_extended(mpf(literal.rstrip("L")))  # as the compiler rounds it
    value = exact(literal)
    size = int(floor(log(abs(value), 2))) if value != 0 else 0
    with mp.workprec(mp.prec + (size if size > 62 else 0)):
        sine = "-0.0L" if literal == "-0.0L" else to_extended(sin(value))  # keeps -0's sign
        close = "true" if too_close(sin(value)) or too_close(cos(value)) else "false"
        cosine = to_extended(cos(value))
    out.write(f"    {{{bits(literal)}, {bits(sine)}, {bits(cosine)}, {close}}},\n")
out.write("};\n\n}  // namespace SinCosReference\n")
