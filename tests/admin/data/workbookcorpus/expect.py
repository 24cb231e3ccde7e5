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


_CONDITION = re.compile(r"^(<=|>=|<>|<|>|=)(.+)$")
_COMPARE = {
    "<=": lambda v, b: v <= b, ">=": lambda v, b: v >= b, "<>": lambda v, b: v != b,
    "<": lambda v, b: v < b, ">": lambda v, b: v > b, "=": lambda v, b: v == b,
}


def _sections(code):
    """The sections of a number format's code (at most three, the one of
    texts left out), each as the zeros it pads a whole number to (0: none;
    a section with decimals, an exponent, a fraction, thousands, a text, a
    percent or a date or time unit pads nothing) and its condition (an
    operator and a bound, or None), the literals passed over."""
    out = []
    zeros, plain, condition = 0, True, None
    i = 0
    lower = code.lower()
    while i < len(code):
        ch = code[i]
        if ch == ";":
            out.append((zeros if plain and zeros >= 2 else 0, condition))
            if len(out) == 3:
                return out
            zeros, plain, condition = 0, True, None
        elif ch == '"':
            end = code.find('"', i + 1)
            if end < 0:
                break
            i = end
        elif ch in "\\_*":
            i += 1
        elif ch == "[":
            end = code.find("]", i + 1)
            if end < 0:
                break
            inside = code[i + 1:end]
            m = _CONDITION.match(inside)
            if inside and all(c in "hHmMsS" for c in inside):
                plain = False
            elif m:
                try:
                    condition = (m.group(1), float(m.group(2)))
                except ValueError:
                    pass
            i = end
        elif lower.startswith("general", i):
            i += 6
        elif lower.startswith("am/pm", i) or lower.startswith("a/p", i):
            plain = False
            i += 2 if code[i + 1] == "/" else 4
        elif ch in "dDyYeEgGmMhHsS%.,/?@":
            plain = False
        elif ch == "0":
            zeros += 1
        i += 1
    out.append((zeros if plain and zeros >= 2 else 0, condition))
    return out


def padded_digits(v, code):
    """The digits a whole number shows under its format's code at least:
    those of the section that shows it (by its condition; without
    conditions, of two sections the first shows zero and above, of three
    the first those above zero and the second those below)."""
    sections = _sections(code)
    if len(sections) == 1:
        return sections[0][0]
    conditions = any(c is not None for _, c in sections)
    for k, (digits, condition) in enumerate(sections):
        if conditions:
            shows = condition is None or _COMPARE[condition[0]](v, condition[1])
        elif k == 0:
            shows = v >= 0 if len(sections) == 2 else v > 0
        elif k == 1 and len(sections) == 3:
            shows = v < 0
        else:
            shows = True
        if shows:
            return digits
    return 0


def padded_text(v, digits):
    """A whole number under a format that pads its whole part with zeros,
    as it shows ("007"); any other number as number_text gives it."""
    out = number_text(v)
    if digits <= 0 or not math.isfinite(v) or v != math.floor(v) or abs(v) >= 1e15:
        return out
    sign = "-" if out.startswith("-") else ""
    return sign + out[len(sign):].rjust(min(digits, 255), "0")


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
    return padded_text(v, padded_digits(v, code))


def text(t):
    """A text as it stands, its lines joined by line feeds (a line ended by
    a carriage return, with or without a line feed, as one ended by a line
    feed)."""
    return t.replace("\r\n", "\n").replace("\r", "\n")


def escape(t):
    return t.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t").replace("\r", "\\r")
