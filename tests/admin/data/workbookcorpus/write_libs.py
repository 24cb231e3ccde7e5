"""Writes the corpus's workbooks with the Python libraries: openpyxl,
XlsxWriter (also in its constant_memory mode, whose texts are inline),
xlwt, odfpy and pandas' writers (openpyxl, xlsxwriter and odf engines).

    write_libs.py <folder>
"""
import datetime
import os
import sys

import cases
from cases import cell, plain


def sorted_cells(sheet, covered=False):
    name, cells, merges, hrows, hcols, cov = sheet
    out = [cell(c) for c in cells] + ([cell(c) for c in cov] if covered else [])
    return sorted(out, key=lambda c: (c[0], c[1]))


# ---- openpyxl

def write_openpyxl(books, folder):
    import openpyxl
    from openpyxl.utils.datetime import CALENDAR_MAC_1904
    for book, sheets, d1904 in books:
        wb = openpyxl.Workbook()
        wb.remove(wb.active)
        if d1904:
            wb.epoch = CALENDAR_MAC_1904
        for sheet in sheets:
            ws = wb.create_sheet(sheet[0])
            for r, c, kind, value, fmt in sorted_cells(sheet):
                x = ws.cell(row=r + 1, column=c + 1)
                if kind == "rich":
                    x.value = plain(value)  # no runs in this version
                elif kind == "formula":
                    x.value = value[0]
                else:
                    x.value = value
                if fmt:
                    x.number_format = fmt
            for r1, c1, r2, c2 in sheet[2]:
                ws.merge_cells(start_row=r1 + 1, start_column=c1 + 1, end_row=r2 + 1, end_column=c2 + 1)
            for r in sheet[3]:
                ws.row_dimensions[r + 1].hidden = True
            for c in sheet[4]:
                ws.column_dimensions[cases.col_name(c)].hidden = True
        wb.save(os.path.join(folder, "openpyxl-%s.xlsx" % book))


# ---- XlsxWriter

def write_xlsxwriter(books, folder, constant_memory):
    import xlsxwriter
    for book, sheets, d1904 in books:
        path = os.path.join(folder, "xlsxwriter%s-%s.xlsx" % ("-constmem" if constant_memory else "", book))
        wb = xlsxwriter.Workbook(path, {"constant_memory": constant_memory, "date_1904": d1904,
                                        "strings_to_numbers": False, "strings_to_formulas": False,
                                        "strings_to_urls": False})
        formats = {}
        bold = wb.add_format({"bold": True})

        def fmt_of(code):
            if code is None:
                return None
            if code not in formats:
                formats[code] = wb.add_format({"num_format": code})
            return formats[code]

        for sheet in sheets:
            ws = wb.add_worksheet(sheet[0])
            merges = {(m[0], m[1]): m for m in sheet[2]}
            for c in sheet[4]:
                ws.set_column(c, c, None, None, {"hidden": True})
            rows_done = set()
            for r, c, kind, value, code in sorted_cells(sheet):
                if r not in rows_done:
                    rows_done.add(r)
                    if r in sheet[3]:
                        ws.set_row(r, None, None, {"hidden": True})
                f = fmt_of(code)
                if (r, c) in merges:
                    m = merges[(r, c)]
                    ws.merge_range(m[0], m[1], m[2], m[3], value if kind == "text" else "", f)
                    if kind == "text":
                        continue
                if kind == "text":
                    ws.write_string(r, c, value, f)
                elif kind == "rich":
                    parts = []
                    for text, b in value:
                        if b:
                            parts.append(bold)
                        parts.append(text)
                    ws.write_rich_string(r, c, *parts)
                elif kind == "num":
                    ws.write_number(r, c, value, f)
                elif kind == "date":
                    ws.write_datetime(r, c, value, f)
                elif kind == "bool":
                    ws.write_boolean(r, c, value, f)
                elif kind == "formula":
                    formula, result, rkind = value
                    ws.write_formula(r, c, formula, f, result)
            for r in sheet[3]:
                if r not in rows_done:
                    ws.set_row(r, None, None, {"hidden": True})
        wb.close()


# ---- xlwt

def write_xlwt(books, folder):
    import xlwt
    for book, sheets, d1904 in books:
        wb = xlwt.Workbook(encoding="utf-8")
        if d1904:
            wb.dates_1904 = True
        styles = {}

        def style_of(code):
            code = code or "General"
            if code not in styles:
                styles[code] = xlwt.easyxf(num_format_str=code)
            return styles[code]

        bold_font = xlwt.Font()
        bold_font.bold = True
        plain_font = xlwt.Font()
        for sheet in sheets:
            ws = wb.add_sheet(sheet[0], cell_overwrite_ok=True)
            merges = {(m[0], m[1]): m for m in sheet[2]}
            for r, c, kind, value, code in sorted_cells(sheet):
                st = style_of(code)
                if kind == "formula":
                    formula, result, rkind = value
                    v = xlwt.Formula(formula[1:])
                elif kind == "rich":
                    v = None
                else:
                    v = value
                if (r, c) in merges:
                    m = merges[(r, c)]
                    ws.write_merge(m[0], m[2], m[1], m[3], v, st)
                elif kind == "rich":
                    ws.write_rich_text(r, c, [(t, bold_font if b else plain_font) for t, b in value])
                else:
                    ws.write(r, c, v, st)
            for r in sheet[3]:
                ws.row(r).hidden = True
            for c in sheet[4]:
                ws.col(c).hidden = True
        wb.save(os.path.join(folder, "xlwt-%s.xls" % book))


# ---- odfpy

def write_odfpy(books, folder):
    from odf import number, style, table, teletype, text
    from odf.opendocument import OpenDocumentSpreadsheet

    for book, sheets, d1904 in books:
        doc = OpenDocumentSpreadsheet()
        if d1904:
            settings = table.CalculationSettings()
            settings.addElement(table.NullDate(datevalue="1904-01-01"))
            doc.spreadsheet.addElement(settings)
        bold = style.Style(name="Grassetto", family="text")
        bold.addElement(style.TextProperties(fontweight="bold"))
        doc.automaticstyles.addElement(bold)
        hidden_row = style.Style(name="RigaNascosta", family="table-row")
        doc.automaticstyles.addElement(hidden_row)
        data_styles = {}

        def cell_style(code):
            """The cell style of a data style made for the format's kind."""
            if code is None:
                return None
            if code in data_styles:
                return data_styles[code]
            n = "N%d" % len(data_styles)
            if "%" in code:
                ds = number.PercentageStyle(name=n + "d")
                ds.addElement(number.Number(decimalplaces=code.count("0") - 1 if "." in code else 0,
                                            minintegerdigits=1))
                ds.addElement(number.Text(text="%"))
            elif "€" in code or "$" in code:
                ds = number.CurrencyStyle(name=n + "d")
                ds.addElement(number.Number(decimalplaces=2, minintegerdigits=1, grouping="true"))
                ds.addElement(number.Text(text=" "))
                ds.addElement(number.CurrencySymbol(text="€" if "€" in code else "$"))
            elif code[:2] in ("[h", "[m", "[s"):
                ds = number.TimeStyle(name=n + "d", truncateonoverflow="false")
                ds.addElement(number.Hours())
                ds.addElement(number.Text(text=":"))
                ds.addElement(number.Minutes(style="long"))
            elif "h" in code and "d" not in code:
                ds = number.TimeStyle(name=n + "d")
                ds.addElement(number.Hours(style="long"))
                ds.addElement(number.Text(text=":"))
                ds.addElement(number.Minutes(style="long"))
            elif ("d" in code or "y" in code) and "[" not in code:
                ds = number.DateStyle(name=n + "d")
                ds.addElement(number.Day(style="long"))
                ds.addElement(number.Text(text="/"))
                ds.addElement(number.Month(style="long"))
                ds.addElement(number.Text(text="/"))
                ds.addElement(number.Year(style="long"))
                if "h" in code:
                    ds.addElement(number.Text(text=" "))
                    ds.addElement(number.Hours(style="long"))
                    ds.addElement(number.Text(text=":"))
                    ds.addElement(number.Minutes(style="long"))
            else:
                ds = number.NumberStyle(name=n + "d")
                ds.addElement(number.Number(decimalplaces=2, minintegerdigits=1))
            doc.automaticstyles.addElement(ds)
            cs = style.Style(name=n, family="table-cell", datastylename=n + "d")
            doc.automaticstyles.addElement(cs)
            data_styles[code] = cs
            return cs

        bool_style = number.BooleanStyle(name="Bd")
        bool_style.addElement(number.Boolean())
        doc.automaticstyles.addElement(bool_style)
        bool_cell = style.Style(name="B", family="table-cell", datastylename="Bd")
        doc.automaticstyles.addElement(bool_cell)

        def paragraphs(tc, value):
            for line in value.split("\n"):
                p = text.P()
                teletype.addTextToElement(p, line)
                tc.addElement(p)

        def make_cell(kind, value, code, covered=False):
            kw = {}
            cs = cell_style(code)
            if cs is not None:
                kw["stylename"] = cs
            ctor = table.CoveredTableCell if covered else table.TableCell
            if kind == "text":
                tc = ctor(valuetype="string", **kw)
                paragraphs(tc, value)
            elif kind == "rich":
                tc = ctor(valuetype="string", **kw)
                p = text.P()
                for t, b in value:
                    if b:
                        sp = text.Span(stylename=bold)
                        teletype.addTextToElement(sp, t)
                        p.addElement(sp)
                    else:
                        teletype.addTextToElement(p, t)
                tc.addElement(p)
            elif kind == "num":
                vt = "percentage" if code and "%" in code else "currency" if code and (
                    "€" in code or "$" in code) else "time" if code and "h" in code and "d" not in code and "[" not in code else "float"
                if vt == "time":
                    secs = round(value * 86400)
                    tc = ctor(valuetype="time", timevalue="PT%dH%02dM%02dS" % (secs // 3600, secs // 60 % 60,
                                                                                secs % 60), **kw)
                elif vt == "currency":
                    tc = ctor(valuetype="currency", currency="EUR" if "€" in code else "USD", value=value, **kw)
                else:
                    tc = ctor(valuetype=vt, value=value, **kw)
                tc.addElement(text.P(text=str(value)))
            elif kind == "date":
                tc = ctor(valuetype="date", datevalue=value.isoformat(), **kw)
                tc.addElement(text.P(text=value.isoformat()))
            elif kind == "bool":
                tc = ctor(valuetype="boolean", booleanvalue="true" if value else "false", stylename=bool_cell)
                tc.addElement(text.P(text="VERO" if value else "FALSO"))
            elif kind == "formula":
                formula, result, rkind = value
                f = "of:=" + formula[1:].replace("A1", "[.A1]").replace(",", ";")
                if rkind == "num":
                    tc = ctor(formula=f, valuetype="percentage" if code and "%" in code else "float",
                              value=result, **kw)
                    tc.addElement(text.P(text=str(result)))
                elif rkind == "bool":
                    tc = ctor(formula=f, valuetype="boolean", booleanvalue="true" if result else "false",
                              stylename=bool_cell)
                    tc.addElement(text.P(text="VERO" if result else "FALSO"))
                elif rkind == "text":
                    tc = ctor(formula=f, valuetype="string", stringvalue=result, **kw)
                    if result:
                        paragraphs(tc, result)
                else:
                    tc = ctor(formula=f, **kw)
                    tc.addElement(text.P(text=result))
            return tc

        for sheet in sheets:
            t = table.Table(name=sheet[0])
            cells = {(r, c): (kind, value, code) for r, c, kind, value, code in sorted_cells(sheet)}
            covered = {(r, c): (kind, value, code) for r, c, kind, value, code in
                       (cell(x) for x in sheet[5])}
            spans, under = {}, set()
            for r1, c1, r2, c2 in sheet[2]:
                spans[(r1, c1)] = (r2 - r1 + 1, c2 - c1 + 1)
                for r in range(r1, r2 + 1):
                    for c in range(c1, c2 + 1):
                        if (r, c) != (r1, c1):
                            under.add((r, c))
            width = max(c for _, c in list(cells) + list(under)) + 1
            height = max(r for r, _ in list(cells) + list(under)) + 1
            for c in range(width):
                t.addElement(table.TableColumn(visibility="collapse" if c in sheet[4] else "visible"))
            for r in range(height):
                tr = table.TableRow(visibility="collapse") if r in sheet[3] else table.TableRow()
                for c in range(width):
                    if (r, c) in under:
                        if (r, c) in covered:
                            tr.addElement(make_cell(*covered[(r, c)], covered=True))
                        else:
                            tr.addElement(table.CoveredTableCell())
                        continue
                    kw = {}
                    if (r, c) in cells:
                        tc = make_cell(*cells[(r, c)])
                    else:
                        tc = table.TableCell()
                    if (r, c) in spans:
                        tc.setAttribute("numberrowsspanned", spans[(r, c)][0])
                        tc.setAttribute("numbercolumnsspanned", spans[(r, c)][1])
                    tr.addElement(tc)
                t.addElement(tr)
            doc.spreadsheet.addElement(t)
        doc.save(os.path.join(folder, "odfpy-%s.ods" % book))


# ---- pandas

def pandas_frames():
    import pandas as pd
    D = datetime.datetime
    customers = pd.DataFrame({
        "Ragione Sociale": ["Rossi Srl", "Bianchi & Figli", "  Verdi  ", "Neri\nsecondo rigo", None],
        "Cap": ["00184", "20121", "10121", "", "80100"],
        "Fido": [1500.0, 0.0, -12.5, float("nan"), 1234567.891],
        "Ordini": [3, 0, 12, 7, 12345678901],
        "Cliente dal": [D(2019, 6, 1), D(2021, 11, 30, 14, 30), None, D(2000, 2, 29), D(1999, 12, 31, 23, 59, 59)],
        "Attivo": [True, False, True, False, True],
        "Note": ["tra    spazi\te tab", "riga uno\nriga due", " ", "àèé € 😀", "fine"],
    })
    kinds = pd.DataFrame({
        "intero": [1, -2, 0],
        "decimale": [0.1 + 0.2, 1 / 3, 1e-10],
        "giorno": [datetime.date(2025, 3, 5), datetime.date(2025, 12, 31), datetime.date(1900, 3, 1)],
        "testo": ["_x000D_ letterale", "<&>", "TRUE"],
    })
    return [("Clienti", customers, False), ("Tipi", kinds, True)]


def write_pandas(folder):
    import pandas as pd
    frames = pandas_frames()
    for engine, ext in (("openpyxl", "xlsx"), ("xlsxwriter", "xlsx"), ("odf", "ods")):
        path = os.path.join(folder, "pandas-%s.%s" % (engine, ext))
        with pd.ExcelWriter(path, engine=engine) as writer:
            for name, frame, index in frames:
                frame.to_excel(writer, sheet_name=name, index=index)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_openpyxl(cases.BOOKS, folder)
    write_xlsxwriter(cases.BOOKS + cases.BOOKS_CONTROLS, folder, False)
    write_xlsxwriter(cases.BOOKS + cases.BOOKS_CONTROLS, folder, True)
    write_xlwt(cases.BOOKS + cases.BOOKS_CONTROLS, folder)
    write_odfpy(cases.BOOKS, folder)
    write_pandas(folder)


if __name__ == "__main__":
    main()
