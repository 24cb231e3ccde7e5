"""LibreOffice Calc, headless, driven over UNO (python3-uno):

    lo.py write <folder>            the corpus's workbooks written by Calc
                                    itself, in .xlsx, .ods and .xls; and its
                                    workbook with an embedded chart
    lo.py convert <folder> <file>.. each file opened and saved again by Calc
                                    in the three forms
    lo.py expect <file>..           beside each file, <file>.tsv: the text of
                                    every cell as Calc shows it, in the
                                    program's text rule (expect.py)

Calc runs with a profile of its own in a temporary folder, so that no
setting of the user's changes what it writes or shows.
"""
import math
import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.lang import Locale

import cases
import expect
from cases import cell, plain

FILTERS = [("xlsx", "Calc MS Excel 2007 XML"), ("ods", "calc8"), ("xls", "MS Excel 97")]
# Calc's own workbooks also in its Office Open XML of the first edition.
OWN_FILTERS = FILTERS + [("ooxml.xlsx", "Calc Office Open XML")]


def pv(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Office:
    def __enter__(self):
        self.dir = tempfile.TemporaryDirectory(prefix="mervo-corpus-lo-")
        pipe = "mervo_corpus_%d" % os.getpid()
        self.proc = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "-env:UserInstallation=" + uno.systemPathToFileUrl(self.dir.name),
             "--accept=pipe,name=%s;urp;" % pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(200):
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                time.sleep(0.25)
        else:
            raise RuntimeError("LibreOffice does not answer")
        self.ctx = ctx
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        return self

    def set_config(self, path, **values):
        """Settings of the profile Calc runs with, under the node path."""
        provider = self.ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.configuration.ConfigurationProvider", self.ctx)
        access = provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationUpdateAccess",
                                                      (pv("nodepath", path),))
        for name, value in values.items():
            access.setPropertyValue(name, value)
        access.commitChanges()

    def __exit__(self, *exc):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.proc.wait(60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.dir.cleanup()

    def new(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (pv("Hidden", True),))

    def open(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                                 (pv("Hidden", True),))


def store(doc, path, filt):
    doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(path)), (pv("FilterName", filt),))


def format_key(doc, code):
    nf = doc.NumberFormats
    loc = Locale("en", "US", "")
    if code == "@":
        code = "@"
    key = nf.queryKey(code, loc, False)
    if key == -1:
        key = nf.addNew(code, loc)
    return key


def write_book(office, sheets, date1904, stem):
    doc = office.new()
    if date1904:
        d = uno.createUnoStruct("com.sun.star.util.Date")
        d.Year, d.Month, d.Day = 1904, 1, 1
        doc.NullDate = d
    names = doc.Sheets.getElementNames()
    for i, sheet in enumerate(sheets):
        doc.Sheets.insertNewByName(sheet[0], i)
    for n in names:
        doc.Sheets.removeByName(n)
    bool_key = format_key(doc, "BOOLEAN")
    for sheet in sheets:
        ws = doc.Sheets.getByName(sheet[0])
        for r, c, kind, value, code in [cell(x) for x in sheet[1]] + [cell(x) for x in sheet[5]]:
            x = ws.getCellByPosition(c, r)
            if kind == "text":
                x.setString(value)
            elif kind == "rich":
                x.setString(plain(value))
                text = x.getText()
                cur = text.createTextCursor()
                cur.gotoStart(False)
                for t, b in value:
                    cur.goRight(len(t.encode("utf-16-le")) // 2, True)
                    cur.setPropertyValue("CharWeight", 150.0 if b else 100.0)
                    cur.collapseToEnd()
            elif kind == "num":
                x.setValue(float(value))
            elif kind == "date":
                x.setValue(cases.serial(value, date1904))
            elif kind == "bool":
                x.setValue(1.0 if value else 0.0)
                x.NumberFormat = bool_key
            elif kind == "formula":
                x.setFormula(value[0].replace(",", ";"))
            if code:
                x.NumberFormat = format_key(doc, code)
        for r1, c1, r2, c2 in sheet[2]:
            ws.getCellRangeByPosition(c1, r1, c2, r2).merge(True)
        for r in sheet[3]:
            ws.Rows.getByIndex(r).IsVisible = False
        for c in sheet[4]:
            ws.Columns.getByIndex(c).IsVisible = False
    doc.calculateAll()
    for ext, filt in OWN_FILTERS:
        store(doc, stem + "." + ext, filt)
    doc.close(True)


def write_charts(office, stem):
    """A sheet of figures with a column chart of them embedded in it (Calc
    has no chart sheets), and a sheet of cells after it."""
    doc = office.new()
    names = doc.Sheets.getElementNames()
    doc.Sheets.insertNewByName("Vendite", 0)
    doc.Sheets.insertNewByName("Dopo il grafico", 1)
    for n in names:
        doc.Sheets.removeByName(n)
    ws = doc.Sheets.getByName("Vendite")
    ws.getCellByPosition(0, 0).setString("Mese")
    ws.getCellByPosition(1, 0).setString("Importo")
    for i, (month, amount) in enumerate(zip(["Gennaio", "Febbraio", "Marzo", "Aprile"], [1250.5, 980, 1432.25, 1100])):
        ws.getCellByPosition(0, i + 1).setString(month)
        ws.getCellByPosition(1, i + 1).setValue(amount)
    ws.getCellByPosition(0, 6).setString("Totale")
    ws.getCellByPosition(1, 6).setFormula("=SUM(B2:B5)")
    rect = uno.createUnoStruct("com.sun.star.awt.Rectangle")
    rect.X, rect.Y, rect.Width, rect.Height = 6000, 500, 12000, 8000
    ws.Charts.addNewByName("Grafico", rect, (ws.getCellRangeByName("A1:B5").getRangeAddress(),), True, True)
    after = doc.Sheets.getByName("Dopo il grafico")
    after.getCellByPosition(0, 0).setString("Città")
    after.getCellByPosition(1, 0).setValue(42)
    after.getCellByPosition(0, 1).setString("ultima riga")
    doc.calculateAll()
    for ext, filt in FILTERS:
        store(doc, stem + "." + ext, filt)
    doc.close(True)


def cell_text(doc, x):
    """The cell's text in the program's rule, or None for no text."""
    kind = x.getType().value
    if kind == "EMPTY":
        return None
    if kind == "FORMULA":
        if x.getError() != 0:
            return x.getString()
        if x.FormulaResultType2 == 2:  # a text
            return expect.text(x.getString())
    elif kind == "TEXT":
        return expect.text(x.getString())
    fmt = doc.NumberFormats.getByKey(x.NumberFormat)
    null = doc.NullDate
    return expect.value_text(x.getValue(), fmt.Type, fmt.FormatString, (null.Year, null.Month, null.Day))


def dump(doc, path):
    lines = []
    for i in range(doc.Sheets.getCount()):
        ws = doc.Sheets.getByIndex(i)
        lines.append("@\t" + ws.getName())
        cur = ws.createCursor()
        cur.gotoEndOfUsedArea(False)
        end = cur.getRangeAddress()
        for r in range(end.EndRow + 1):
            for c in range(end.EndColumn + 1):
                t = cell_text(doc, ws.getCellByPosition(c, r))
                if t:
                    lines.append(cases.a1(r, c) + "\t" + expect.escape(t))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    mode = sys.argv[1]
    with Office() as office:
        if mode == "write":
            folder = sys.argv[2]
            for book, sheets, d1904 in cases.BOOKS:
                write_book(office, sheets, d1904, os.path.join(folder, "libreoffice-" + book))
            write_charts(office, os.path.join(folder, "libreoffice-grafici"))
        elif mode == "convert":
            folder = sys.argv[2]
            for src in sys.argv[3:]:
                doc = office.open(src)
                stem = os.path.splitext(os.path.basename(src))[0]
                srcext = os.path.splitext(src)[1][1:]
                for ext, filt in FILTERS:
                    store(doc, os.path.join(folder, "%s-%s.libreoffice.%s" % (stem, srcext, ext)), filt)
                doc.close(True)
        elif mode == "expect":
            for src in sys.argv[2:]:
                doc = office.open(src)
                dump(doc, src + ".tsv")
                doc.close(True)


if __name__ == "__main__":
    main()
