"""The text of a cell's value in the program's rule (the README's table of
how every kind of cell becomes its text), from what LibreOffice shows: the
value, the kind of its number format and the format's code.
"""
import datetime
import math
import re

# The kinds of com.sun.star.util.NumberFormat.
DATE, TIME, CURRENCY, PERCENT, LOGICAL = 2, 4, 8, 128, 1024


def number_text(v):
    """A comma before the decimals, no thousands points, never an exponent,
    at most 15 significant digits."""
    if not math.isfinite(v):
        return ""
    s = "%.14e" % v
    neg = s.startswith("-")
    mant, exp = s.lstrip("-").split("e")
    digits = mant.replace(".", "").rstrip("0") or "0"
    exp = int(exp)
    if digits == "0":
        return "0"
    if exp < 0:
        out = "0," + "0" * (-exp - 1) + digits
    elif exp + 1 >= len(digits):
        out = digits + "0" * (exp + 1 - len(digits))
    else:
        out = digits[:exp + 1] + "," + digits[exp + 1:]
    return "-" + out if neg else out


def time_text(secs):
    neg = secs < 0
    secs = abs(secs)
    out = "%02d:%02d" % (secs // 3600, secs // 60 % 60)
    if secs % 60:
        out += ":%02d" % (secs % 60)
    return "-" + out if neg else out


def split(v):
    days = math.floor(v)
    secs = int(math.floor((v - days) * 86400.0 + 0.5))
    if secs >= 86400:
        days += 1
        secs -= 86400
    return days, secs


def padding_zeros(code):
    """The zeros that pad the whole part of a format's first section, when
    it is a plain number format without decimals, exponent or thousands
    separator (a postcode's "00000"); 0 otherwise."""
    zeros = 0
    i = 0
    while i < len(code):
        ch = code[i]
        if ch == ";":
            break
        if ch in "\"[":
            end = code.find('"' if ch == '"' else "]", i + 1)
            if end < 0:
                return 0
            i = end
        elif ch in "\\_*":
            i += 1
        elif ch == "0":
            zeros += 1
        elif ch in ".,eE/?@":
            return 0
        i += 1
    return zeros if zeros >= 2 else 0


def padded_text(v, digits):
    """A whole number shown with at least the digits its format pads to."""
    out = number_text(v)
    if not digits or v != math.floor(v) or abs(v) >= 1e15:
        return out
    sign = "-" if out.startswith("-") else ""
    return sign + out.lstrip("-").rjust(digits, "0")


def value_text(v, kind, code, null_date):
    kind &= ~1  # the bit of a format the user defined
    if kind & LOGICAL:
        return "VERO" if v != 0 else "FALSO"
    if kind & PERCENT:
        return number_text(v * 100) + "%"
    if kind & DATE and v >= 0:
        days, secs = split(v)
        d = datetime.date(*null_date) + datetime.timedelta(days=days)
        out = "%02d/%02d/%04d" % (d.day, d.month, d.year)
        return out + " " + time_text(secs) if secs else out
    if kind & TIME:
        if re.search(r"\[[HhMmSs]+\]", code):  # an elapsed time counts past a day
            days, secs = split(v)
            return time_text(days * 86400 + secs)
        days, secs = split(v)  # a clock time shows the time of the day
        return time_text(secs)
    return padded_text(v, padding_zeros(code))


def text(t):
    """A text as it stands, its lines joined by line feeds (a line ended by
    a carriage return, with or without a line feed, as one ended by a line
    feed)."""
    return t.replace("\r\n", "\n").replace("\r", "\n")


def escape(t):
    return t.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t").replace("\r", "\\r")
