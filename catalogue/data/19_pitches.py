"""Pitch lists, drawn from the size tables: every pitch a standard has a size for, on each side
the size is offered for. The BSW list is kept under the 55-degree family key "W", which is how
the pitch list of BSW is asked for. Millimetre lists are shown finest first; tpi lists are
sorted by the program.
"""


def populate(conn, source_dir):
    rows = conn.execute(
        "SELECT t.Standard, t.Pitch, t.Sides, s.PitchUnit FROM ThreadSizes t"
        " JOIN Standards s ON s.Designation = t.Standard").fetchall()
    lists = {}
    for standard, pitch, sides, unit in rows:
        key = "W" if standard == "BSW" else standard
        for ei in sides:
            lists.setdefault((key, ei), {})[pitch] = unit
    # Families whose size is typed: the pitches of their taper data.
    for standard, table in (("H90", "TaperH90"), ("VAM", "TaperVAM")):
        for (pitch,) in conn.execute(f"SELECT Pitch FROM {table} WHERE Standard = ?", (standard,)):
            for ei in "EI":
                lists.setdefault((standard, ei), {})[pitch] = "tpi"
    for (key, ei), pitches in sorted(lists.items()):
        for order, pitch in enumerate(sorted(pitches), 1):
            conn.execute("INSERT INTO Pitches (Standard, EI, Pitch, Unit, SortOrder) VALUES (?,?,?,?,?)",
                         (key, ei, pitch, pitches[pitch], order))
