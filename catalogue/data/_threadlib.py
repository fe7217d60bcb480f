"""Shared helpers of the thread data generators (not a generator itself)."""
from fractions import Fraction

INCH = 25.4

# --- Pipe sizes of ASME B1.20.1: nominal size -> (tpi, pipe outside diameter in inches) --------------
PIPE = [("1/16", 27, 0.3125), ("1/8", 27, 0.405), ("1/4", 18, 0.540), ("3/8", 18, 0.675),
        ("1/2", 14, 0.840), ("3/4", 14, 1.050), ("1", 11.5, 1.315), ("1 1/4", 11.5, 1.660),
        ("1 1/2", 11.5, 1.900), ("2", 11.5, 2.375), ("2 1/2", 8, 2.875), ("3", 8, 3.500),
        ("3 1/2", 8, 4.000), ("4", 8, 4.500), ("5", 8, 5.563), ("6", 8, 6.625), ("8", 8, 8.625),
        ("10", 8, 10.750), ("12", 8, 12.750)]


def fraction_text(inches):
    """1.375 -> "1 3/8", 0.5 -> "1/2", 2 -> "2"."""
    f = Fraction(inches).limit_denominator(64)
    whole, rest = divmod(f, 1)
    if rest == 0:
        return str(whole)
    if whole == 0:
        return f"{rest.numerator}/{rest.denominator}"
    return f"{whole} {rest.numerator}/{rest.denominator}"


def mm(inches, digits=4):
    return round(inches * INCH, digits)


def num(x):
    """A pitch or size as the shortest text: 1.5 -> "1.5", 2.0 -> "2"."""
    return f"{x:g}"


class Sizes:
    """Collects ThreadSizes rows of one standard, numbering them in display order per pitch."""

    def __init__(self, conn, standard):
        self.conn = conn
        self.standard = standard
        self.order = {}

    def add(self, pitch, designation, nom, sides="EI", eff=None, minor=None, height=None,
            length_ext=None, length_int=None, ipf=None):
        n = self.order.get(pitch, 0) + 1
        self.order[pitch] = n
        self.conn.execute(
            "INSERT INTO ThreadSizes (Standard, Pitch, Designation, Sides, SortOrder, NomDia, EffDia,"
            " MinorDia, ProfileHeight, ThreadLengthExt, ThreadLengthInt, IPF)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
            (self.standard, pitch, designation, sides, n, nom, eff, minor, height, length_ext,
             length_int, ipf))
