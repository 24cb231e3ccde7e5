"""The workbooks of the corpus, as one description that every writer follows
as far as it can: the sheets, their cells (kind, value, number format), the
merged ranges, the hidden rows and columns, and the workbooks of 1904 dates.

A cell is (row, column, kind, value, format, extra):
  text     a text
  rich     a text of runs: value is a list of (text, bold)
  num      a number (also a percentage, a currency, a time: by its format)
  date     a datetime.datetime, shown by its format
  bool     True or False
  formula  value is (formula, result, result kind: num, text, bool, err)
Every format is written in the codes of the Office Open XML form.
"""
import datetime

D = datetime.datetime


def long_text():
    """32,767 characters, lines of plain words (ASCII, so that the old
    binary form keeps one byte a character)."""
    words = ("cliente fornitore fattura nota credito debito consegna ordine "
             "magazzino articolo prezzo sconto").split()
    out, i, n = [], 0, 0
    while n < 32767:
        out.append(words[i % len(words)] + ("\n" if i % 17 == 16 else " "))
        n += len(out[-1])
        i += 1
    text = "".join(out)[:32766]
    return text + "Z"


TEXTS = [
    (0, 0, "text", "Testo semplice"),
    (0, 1, "text", "riga uno\nriga due"),
    (1, 0, "text", "  spazi davanti e dietro  "),
    (1, 1, "text", "tra    molti   spazi\te\t\ttab"),
    (2, 0, "text", "a_x000D_b e _x005F_ scritti"),
    (2, 1, "text", "ritorno\r\na capo"),
    (3, 0, "text", "<tag> & \"virgolette\" 'apici'"),
    (3, 1, "text", "àèéìòù € — 😀 ß"),
    (4, 0, "text", " "),
    (4, 1, "text", "riga\n\nvuota in mezzo"),
    (5, 0, "text", "  riga uno\nriga due  "),
    (5, 1, "text", "00123"),
    (6, 0, "text", "1,5"),
    (6, 1, "text", "+39 06 1234567"),
    (7, 0, "text", "TRUE"),
    (7, 1, "text", "\ttab davanti"),
    (8, 0, "text", "fine con a capo\n"),
    (8, 1, "text", "_x0041_"),
]

LONG = [
    (0, 0, "text", long_text()),
    (1, 0, "text", "dopo il testo lungo"),
]

NUMBERS = [
    (0, 0, "num", 0), (0, 1, "num", 1), (0, 2, "num", -1),
    (1, 0, "num", 42), (1, 1, "num", 1234.5), (1, 2, "num", -0.0001),
    (2, 0, "num", 12345678901), (2, 1, "num", 123456789012345), (2, 2, "num", 0.1 + 0.2),
    (3, 0, "num", 1e-10), (3, 1, "num", 1e20), (3, 2, "num", 3.14159265358979),
    (4, 0, "num", 1 / 3), (4, 1, "num", 2 / 3), (4, 2, "num", -1234567.891),
    (5, 0, "num", 1234.5, "0.00"), (5, 1, "num", 1234567.891, "#,##0.00"), (5, 2, "num", 0.000123, "0.00E+00"),
    (6, 0, "num", 1.75, "# ?/?"), (6, 1, "num", 7, "000"), (6, 2, "num", -5.5, "0.0;[Red]-0.0"),
]

FORMATS = [
    (0, 0, "num", 0.22, "0%"), (0, 1, "num", 0.125, "0.0%"), (0, 2, "num", -0.05, "0%"), (0, 3, "num", 1.5, "0.00%"),
    (1, 0, "num", 1234.5, '#,##0.00 "€"'), (1, 1, "num", -99.99, "[$€-410] #,##0.00"),
    (1, 2, "num", 1000000, '"$"#,##0.00'),
    (2, 0, "bool", True), (2, 1, "bool", False),
    (3, 0, "num", 42, "@"), (3, 1, "text", "testo"),
]

DATES = [
    (0, 0, "date", D(2025, 3, 5), "dd/mm/yyyy"),
    (0, 1, "date", D(2025, 12, 31), "yyyy-mm-dd"),
    (0, 2, "date", D(2000, 2, 29), "d mmmm yyyy"),
    (1, 0, "date", D(1900, 3, 1), "dd/mm/yyyy"),
    (1, 1, "date", D(9999, 12, 31), "dd/mm/yyyy"),
    (1, 2, "date", D(2025, 3, 5, 14, 30), "dd/mm/yyyy hh:mm"),
    (2, 0, "date", D(2025, 3, 5, 14, 30, 15), "dd/mm/yyyy hh:mm:ss"),
    (2, 1, "date", D(2025, 3, 5, 12, 0), "dd/mm/yyyy"),
    (2, 2, "date", D(2025, 3, 5, 12, 0), "hh:mm"),
    (3, 0, "num", 14.5 / 24, "hh:mm"),
    (3, 1, "num", 0.75, "h:mm:ss"),
    (3, 2, "num", (9 * 3600 + 5 * 60 + 30) / 86400, "hh:mm:ss"),
    (4, 0, "num", (23 * 3600 + 59 * 60 + 59) / 86400, "hh:mm:ss"),
    (4, 1, "num", 14.5 / 24, "h:mm AM/PM"),
    (4, 2, "num", 1.5, "[h]:mm"),
    (5, 0, "num", 2.25, "[h]:mm:ss"),
    (5, 1, "num", 0.5, "[mm]:ss"),
    (5, 2, "num", 1.0, "hh:mm"),
    (6, 0, "date", D(2025, 3, 5, 18, 0), "h:mm:ss"),
    (6, 1, "num", 100 / 86400, "[ss]"),
    (6, 2, "date", D(2025, 3, 5), "mmm-yy"),
]

DATES_1904 = [
    (0, 0, "date", D(2025, 3, 5), "dd/mm/yyyy"),
    (0, 1, "date", D(2025, 3, 5, 14, 30), "dd/mm/yyyy hh:mm"),
    (1, 0, "date", D(1904, 1, 2), "dd/mm/yyyy"),
    (1, 1, "num", 1000),
    (2, 0, "num", 1.5, "[h]:mm"),
    (2, 1, "text", "date dal 1904"),
]

FORMULAS = [
    (0, 0, "num", 2),
    (0, 1, "formula", ("=A1*21", 42, "num")),
    (1, 0, "formula", ('="testo"&" unito"', "testo unito", "text")),
    (1, 1, "formula", ('=""', "", "text")),
    (2, 0, "formula", ("=1/0", "#DIV/0!", "err")),
    (2, 1, "formula", ("=NA()", "#N/A", "err")),
    (3, 0, "formula", ("=1=1", True, "bool")),
    (3, 1, "formula", ("=ASIN(2)", "#NUM!", "err")),
    (4, 0, "formula", ("=DATE(2025,3,5)", 45721, "num"), "dd/mm/yyyy"),
    (4, 1, "formula", ("=11/50", 0.22, "num"), "0%"),
    (5, 0, "formula", ('="riga"&CHAR(10)&"due"', "riga\ndue", "text")),
    (5, 1, "formula", ('=A1+"x"', "#VALUE!", "err")),
    (6, 0, "formula", ("=1=2", False, "bool")),
    (6, 1, "formula", ("=ROUND(2/3,4)", 0.6667, "num")),
]

MERGED = [
    (0, 0, "text", "Intestazione unita"),
    (1, 0, "text", "verticale"),
    (1, 1, "text", "b2"), (1, 2, "num", 5),
    (2, 1, "text", "b3"),
    (4, 0, "text", "prima della nascosta"),
    (5, 0, "text", "riga nascosta"),
    (6, 0, "text", "dopo la nascosta"),
    (0, 4, "text", "colonna nascosta"),
    (6, 4, "num", 7),
    (7, 1, "text", "unita B8:C9"),
    (9, 0, "text", "ultima"),
]
MERGED_RANGES = [(0, 0, 0, 2), (1, 0, 3, 0), (7, 1, 8, 2)]
# A value under a merged range, for the writers that keep one there.
MERGED_COVERED = [(0, 1, "text", "nascosto sotto l'unione")]

RICH = [
    (0, 0, "rich", [("grassetto", True), (" e normale", False)]),
    (1, 0, "rich", [("uno\n", False), ("due", True)]),
    (2, 0, "rich", [("prima", False), ("  spazio", True), (" fine ", False)]),
    (3, 0, "text", "semplice dopo i ricchi"),
    (4, 0, "rich", [("rosso", True), ("blu", False)]),
]

EMPTIES = [
    (0, 0, "text", ""),
    (0, 1, "formula", ('=""', "", "text")),
    (0, 2, "text", "dopo il vuoto"),
    (1, 0, "num", 1),
    (1, 1, "text", ""),
    (2, 0, "text", "ultima riga"),
]

CUSTOMERS = [
    (0, 0, "text", "Ragione Sociale"), (0, 1, "text", "Cap"), (0, 2, "text", "Comune"),
    (0, 3, "text", "Fido"), (0, 4, "text", "Cliente dal"),
    (1, 0, "text", "Rossi Srl"), (1, 1, "text", "00184"), (1, 2, "text", "Roma"),
    (1, 3, "num", 1500, '#,##0.00 "€"'), (1, 4, "date", D(2019, 6, 1), "dd/mm/yyyy"),
    (2, 0, "text", "Bianchi & Figli S.p.A."), (2, 1, "text", "20121"), (2, 2, "text", "Milano"),
    (2, 3, "num", 0), (2, 4, "date", D(2021, 11, 30), "dd/mm/yyyy"),
    (4, 0, "text", "Città d'Ìtalia"), (4, 1, "num", 10121), (4, 2, "text", "Torino"),
]

# Sheet: (name, cells, merged ranges, hidden rows, hidden columns, covered cells)
SHEETS = [
    ("Vuoti", EMPTIES, [], [], [], []),
    ("Testi", TEXTS, [], [], [], []),
    ("Numeri", NUMBERS, [], [], [], []),
    ("Formati", FORMATS, [], [], [], []),
    ("Date", DATES, [], [], [], []),
    ("Formule", FORMULAS, [], [], [], []),
    ("Unite e nascoste", MERGED, MERGED_RANGES, [5], [4], MERGED_COVERED),
    ("Ricco", RICH, [], [], [], []),
    ("Città", CUSTOMERS, [], [], [], []),
]

SHEETS_1904 = [
    ("Date1904", DATES_1904, [], [], [], []),
    ("Numeri", NUMBERS[:6], [], [], [], []),
]

SHEETS_LONG = [
    ("Lungo", LONG, [], [], [], []),
]

# Workbook: (name, sheets, dates from 1904). The long text is written by
# each program once, not saved again by the others: the corpus stays small.
BOOKS = [("tutto", SHEETS, False), ("date1904", SHEETS_1904, True), ("lungo", SHEETS_LONG, False)]

# Texts of control characters, which Office Open XML writes as escapes
# (_x0001_) and the old binary form as they are: written by the writers
# that take them (XlsxWriter, xlwt), and saved again by the others.
CONTROLS = [
    (0, 0, "text", "Testo con controlli"),
    (1, 0, "text", "a\x01b"),
    (1, 1, "text", "unità\x1fseparatore"),
    (2, 0, "text", "campanello\x07"),
    (3, 0, "text", "fine"),
]
BOOKS_CONTROLS = [("controlli", [("Controlli", CONTROLS, [], [], [], [])], False)]


def cell(c):
    """(row, column, kind, value, format or None)"""
    return c[0], c[1], c[2], c[3], (c[4] if len(c) > 4 else None)


def plain(runs):
    return "".join(t for t, _ in runs)


def serial(d, date1904=False):
    origin = D(1904, 1, 1) if date1904 else D(1899, 12, 30)
    delta = d - origin
    return delta.days + delta.seconds / 86400.0


def col_name(c):
    s = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


def a1(r, c):
    return col_name(c) + str(r + 1)


def export(path, books):
    """The books as lines of tabbed fields, for the writers in other
    languages (every text in hex of its UTF-8, so that no character needs
    an escape):
      B name 1904(0/1)            a workbook
      S name                      a sheet of it
      C row col kind format v...  a cell (format: hex, or "-" for none):
          text hex | rich bold:hex,bold:hex... | num number | bool 1/0 |
          date ISO serial (in the book's system) |
          formula hex(formula) result-kind result (num number, text hex,
          bool 1/0, err the error)
      V ...                       as C, a cell covered by a merged range
      M r1 c1 r2 c2 | HR row | HC column
    """
    def hx(t):
        return t.encode("utf-8").hex()

    def fields(c, d1904):
        r, col, kind, value, code = cell(c)
        out = [str(r), str(col), kind, hx(code) if code else "-"]
        if kind == "text":
            out.append(hx(value))
        elif kind == "rich":
            out.append(",".join("%d:%s" % (b, hx(t)) for t, b in value))
        elif kind == "num":
            out.append(repr(float(value)))
        elif kind == "bool":
            out.append("1" if value else "0")
        elif kind == "date":
            out += [value.isoformat(), repr(serial(value, d1904))]
        elif kind == "formula":
            formula, result, rkind = value
            res = (repr(float(result)) if rkind == "num" else hx(result) if rkind == "text"
                   else ("1" if result else "0") if rkind == "bool" else result)
            out += [hx(formula), rkind, res]
        return out

    lines = []
    for book, sheets, d1904 in books:
        lines.append(["B", book, "1" if d1904 else "0"])
        for name, cells, merges, hrows, hcols, covered in sheets:
            lines.append(["S", hx(name)])
            lines += [["C"] + fields(c, d1904) for c in cells]
            lines += [["V"] + fields(c, d1904) for c in covered]
            lines += [["M"] + [str(x) for x in m] for m in merges]
            lines += [["HR", str(r)] for r in hrows]
            lines += [["HC", str(c)] for c in hcols]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join("\t".join(x) + "\n" for x in lines))


if __name__ == "__main__":
    import sys
    export(sys.argv[1], BOOKS + BOOKS_CONTROLS)
