#!/usr/bin/python3
"""Makes every workbook's expected table of the desktop corpus again:
beside each file of files/, <file>.tsv, the text of every cell as
LibreOffice shows it, in the program's text rule (the workbook corpus's
lo.py and expect.py), or, for a file protected by a password that
LibreOffice does not open without asking for it, the reader's refusal.

    tests/admin/data/desktopcorpus/expect-corpus.py [file...]

Without files, every file of files/. It needs Debian's
libreoffice-calc-nogui, python3-uno and python3-olefile, and runs with
Debian's python3 (/usr/bin/python3); the test (tst_workbookcorpus) needs
none of them. A file LibreOffice cannot open otherwise, or one with a
sheet of more than MAX_CELLS cells in its used area, is named and left
without a table (and out of the corpus).
"""
import io
import os
import struct
import sys
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(here), "workbookcorpus"))

import lo  # noqa: E402

# The reader's sentence for a workbook protected by a password.
PROTECTED = ("Il file non si può leggere: è protetto da una password. Aprirlo nel programma che lo ha salvato, "
             "togliere la password e salvarlo di nuovo (in Excel: File, Informazioni, Proteggi cartella di lavoro, "
             "Crittografa con password, lasciando la password vuota; in LibreOffice: File, Salva con nome, senza "
             "\"Salva con password\").")
# The sheet a refusal is asked for: the first sheet's usual name.
REFUSED_SHEET = "Sheet1"
# The corpus keeps to small sheets: the test reads every cell of each.
MAX_CELLS = 20000


def largest_sheet(doc):
    most = 0
    for i in range(doc.Sheets.getCount()):
        cur = doc.Sheets.getByIndex(i).createCursor()
        cur.gotoEndOfUsedArea(False)
        end = cur.getRangeAddress()
        most = max(most, (end.EndRow + 1) * (end.EndColumn + 1))
    return most


def encrypted(path):
    """Whether the file is a workbook encrypted with a password: an .xlsx in
    a compound file (EncryptionInfo), an .xls with a FILEPASS record, an
    .ods whose manifest holds encryption data."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"PK\x03\x04":
        try:
            z = zipfile.ZipFile(io.BytesIO(data))
            return b"encryption-data" in z.read("META-INF/manifest.xml")
        except (KeyError, zipfile.BadZipFile):
            return False
    if data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
        return False
    import olefile
    ole = olefile.OleFileIO(io.BytesIO(data))
    if ole.exists("EncryptionInfo"):
        return True
    for name in ("Workbook", "Book"):
        if ole.exists(name):
            s = ole.openstream(name).read()
            p = 0
            while p + 4 <= len(s):
                kind, size = struct.unpack_from("<HH", s, p)
                if kind == 0x2F:
                    return True
                if kind == 0x0A:  # EOF of the globals
                    break
                p += 4 + size
    return False


def main():
    folder = os.path.join(here, "files")
    files = sys.argv[1:] or sorted(os.path.join(folder, f) for f in os.listdir(folder)
                                   if f.rsplit(".", 1)[-1] in ("xlsx", "xls", "ods"))
    with lo.Office() as office:
        # Calc computes no formula of an .xlsx or .ods again on opening: a
        # formula shows the result its file holds, as the program that
        # saved it showed it. What Calc still computes again (a volatile
        # function, an .xls formula) is judged in exceptions.tsv.
        office.set_config("/org.openoffice.Office.Calc/Formula/Load", OOXMLRecalcMode=1, ODFRecalcMode=1)
        for path in files:
            doc = None
            try:
                doc = office.open(path)
            except Exception:
                pass
            if doc is None:
                if encrypted(path):
                    with open(path + ".tsv", "w", encoding="utf-8", newline="\n") as f:
                        f.write("@\t%s\n!\t%s\n" % (REFUSED_SHEET, PROTECTED))
                else:
                    print("not opened by LibreOffice:", path, file=sys.stderr)
                continue
            if largest_sheet(doc) > MAX_CELLS:
                print("a sheet too large for the corpus:", path, file=sys.stderr)
            else:
                lo.dump(doc, path + ".tsv")
            doc.close(True)
            print(os.path.basename(path), flush=True)


if __name__ == "__main__":
    main()
