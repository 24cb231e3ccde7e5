// Writes the corpus's workbooks with the JavaScript libraries of the npm
// registry: SheetJS (xlsx: .xlsx, .xlsm, .ods, .xls of Excel 97 and of
// Excel 5, its dates as dates; .xlsb, .fods and Excel 2 for the refusals;
// no rich texts: written plain) and exceljs (its
// workbook writer, its streaming writer with and without shared texts);
// and saves a workbook again through SheetJS, read and written back in its
// own form.
//
//   node write_js.js write <cases.tsv> <folder>
//   node write_js.js resave <file> <out> [biff5]
//
// (the packages found through NODE_PATH, as make-corpus.sh installs them)
'use strict';
const fs = require('fs');
const path = require('path');

// ---- the cases (cases.py export)

function unhex(h) {
  return Buffer.from(h, 'hex').toString('utf8');
}

function readCases(file) {
  const books = [];
  let book, sheet;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!line) continue;
    const f = line.split('\t');
    if (f[0] === 'B') {
      book = {name: f[1], date1904: f[2] === '1', sheets: []};
      books.push(book);
    } else if (f[0] === 'S') {
      sheet = {name: unhex(f[1]), cells: [], covered: [], merges: [], hrows: [], hcols: []};
      book.sheets.push(sheet);
    } else if (f[0] === 'C' || f[0] === 'V') {
      const c = {r: +f[1], c: +f[2], kind: f[3], fmt: f[4] === '-' ? null : unhex(f[4])};
      if (c.kind === 'text') c.value = unhex(f[5]);
      else if (c.kind === 'rich') c.value = f[5].split(',').map((x) => [unhex(x.slice(2)), x[0] === '1']);
      else if (c.kind === 'num') c.value = +f[5];
      else if (c.kind === 'bool') c.value = f[5] === '1';
      else if (c.kind === 'date') { c.iso = f[5]; c.value = +f[6]; }
      else if (c.kind === 'formula') {
        c.formula = unhex(f[5]);
        c.rkind = f[6];
        c.result = c.rkind === 'num' ? +f[7] : c.rkind === 'text' ? unhex(f[7]) : c.rkind === 'bool' ? f[7] === '1' : f[7];
      }
      (f[0] === 'C' ? sheet.cells : sheet.covered).push(c);
    } else if (f[0] === 'M') sheet.merges.push(f.slice(1).map(Number));
    else if (f[0] === 'HR') sheet.hrows.push(+f[1]);
    else if (f[0] === 'HC') sheet.hcols.push(+f[1]);
  }
  return books;
}

// A cell's date as a Date of its day and time (in UTC, as the cases give
// them: no time zone moves them).
function isoDate(c) {
  const [d, t] = c.iso.split('T');
  const [y, m, day] = d.split('-').map(Number);
  const [hh, mm, ss] = (t || '00:00:00').split(':').map(Number);
  return new Date(Date.UTC(y, m - 1, day, hh, mm, ss));
}

const ERRORS = {'#NULL!': 0x00, '#DIV/0!': 0x07, '#VALUE!': 0x0F, '#REF!': 0x17, '#NAME?': 0x1D, '#NUM!': 0x24,
  '#N/A': 0x2A};

// ---- SheetJS

function sheetjsBook(XLSX, book) {
  const wb = XLSX.utils.book_new();
  if (book.date1904) wb.Workbook = {WBProps: {date1904: true}};
  for (const s of book.sheets) {
    const ws = {};
    let maxR = 0, maxC = 0;
    for (const c of s.cells.concat(s.covered)) {
      let x;
      if (c.kind === 'text') x = {t: 's', v: c.value};
      else if (c.kind === 'rich') x = {t: 's', v: c.value.map((r) => r[0]).join('')};
      else if (c.kind === 'num') x = {t: 'n', v: c.value};
      else if (c.kind === 'date') x = {t: 'd', v: isoDate(c)};
      else if (c.kind === 'bool') x = {t: 'b', v: c.value};
      else {
        const f = c.formula.slice(1);
        if (c.rkind === 'num') x = {t: 'n', v: c.result, f};
        else if (c.rkind === 'text') x = {t: 's', v: c.result, f};
        else if (c.rkind === 'bool') x = {t: 'b', v: c.result, f};
        else x = {t: 'e', v: ERRORS[c.result], w: c.result, f};
      }
      if (c.fmt) x.z = c.fmt;
      ws[XLSX.utils.encode_cell({r: c.r, c: c.c})] = x;
      maxR = Math.max(maxR, c.r);
      maxC = Math.max(maxC, c.c);
    }
    for (const [r1, c1, r2, c2] of s.merges) {
      (ws['!merges'] = ws['!merges'] || []).push({s: {r: r1, c: c1}, e: {r: r2, c: c2}});
      maxR = Math.max(maxR, r2);
      maxC = Math.max(maxC, c2);
    }
    for (const r of s.hrows) (ws['!rows'] = ws['!rows'] || [])[r] = {hidden: true};
    for (const c of s.hcols) (ws['!cols'] = ws['!cols'] || [])[c] = {hidden: true};
    ws['!ref'] = XLSX.utils.encode_range({s: {r: 0, c: 0}, e: {r: maxR, c: maxC}});
    XLSX.utils.book_append_sheet(wb, ws, s.name);
  }
  return wb;
}

// The forms SheetJS writes that the reader reads, and those it refuses
// (these of the whole workbook only), each under the name a user gives it
// to import it: an .xlsm, an .xlsb as .xlsx, a flat .fods as .ods.
const SHEETJS_FORMS = [['xlsx', 'xlsx'], ['xlsm', 'xlsx'], ['ods', 'ods'], ['biff8', 'xls'], ['biff5', 'xls']];
const SHEETJS_REFUSED = [['xlsb', 'xlsx'], ['fods', 'ods'], ['biff2', 'xls']];

function writeSheetjs(books, folder) {
  const XLSX = require('xlsx');
  for (const book of books) {
    const wb = sheetjsBook(XLSX, book);
    const forms = book.name === 'tutto' ? SHEETJS_FORMS.concat(SHEETJS_REFUSED) : SHEETJS_FORMS;
    for (const [type, ext] of forms) {
      const name = type === ext ? `sheetjs-${book.name}.${ext}` : `sheetjs-${type}-${book.name}.${ext}`;
      // Dates as dates: in .xlsx of the ISO form (t="d"), in the others as
      // SheetJS converts them.
      fs.writeFileSync(path.join(folder, name),
        XLSX.write(wb, {bookType: type, type: 'buffer', compression: true, cellDates: true}));
    }
  }
}

function resave(file, out, biff5) {
  const XLSX = require('xlsx');
  const wb = XLSX.readFile(file, {cellFormula: true, cellNF: true, cellStyles: true, cellDates: false});
  const ext = path.extname(file).slice(1).toLowerCase();
  const type = ext === 'xls' ? (biff5 ? 'biff5' : 'biff8') : ext;
  fs.writeFileSync(out, XLSX.write(wb, {bookType: type, type: 'buffer', compression: true}));
}

// ---- exceljs

function exceljsValue(c, date1904) {
  if (c.kind === 'text' || c.kind === 'num' || c.kind === 'bool') return c.value;
  if (c.kind === 'rich') return {richText: c.value.map(([text, bold]) => (bold ? {text, font: {bold: true}} : {text}))};
  if (c.kind === 'date') return isoDate(c);  // its own conversion to the book's serial days
  const formula = c.formula.slice(1);
  const result = c.rkind === 'err' ? {error: c.result} : c.result;
  return {formula, result, date1904};
}

function fillExceljs(ws, sheet, date1904, streaming) {
  for (const c of sheet.hcols) ws.getColumn(c + 1).hidden = true;
  const cells = sheet.cells.concat(sheet.covered).sort((a, b) => a.r - b.r || a.c - b.c);
  const rows = new Map();
  for (const c of cells) {
    if (!rows.has(c.r)) rows.set(c.r, []);
    rows.get(c.r).push(c);
  }
  const last = Math.max(...cells.map((c) => c.r), ...sheet.hrows, ...sheet.merges.map((m) => m[2]));
  for (let r = 0; r <= last; ++r) {
    if (!rows.has(r) && !sheet.hrows.includes(r)) continue;
    const row = ws.getRow(r + 1);
    if (sheet.hrows.includes(r)) row.hidden = true;
    for (const c of rows.get(r) || []) {
      const x = row.getCell(c.c + 1);
      x.value = exceljsValue(c, date1904);
      if (c.fmt) x.numFmt = c.fmt;
    }
    if (streaming) {
      // A merged range is known before its rows go out.
      for (const [r1, c1, r2, c2] of sheet.merges) if (r1 === r) ws.mergeCells(r1 + 1, c1 + 1, r2 + 1, c2 + 1);
      row.commit();
    }
  }
  if (!streaming) for (const [r1, c1, r2, c2] of sheet.merges) ws.mergeCells(r1 + 1, c1 + 1, r2 + 1, c2 + 1);
}

async function writeExceljs(books, folder) {
  const ExcelJS = require('exceljs');
  for (const book of books) {
    const wb = new ExcelJS.Workbook();
    wb.created = wb.modified = new Date(Date.UTC(2025, 0, 1));
    if (book.date1904) wb.properties.date1904 = true;
    for (const s of book.sheets) fillExceljs(wb.addWorksheet(s.name), s, book.date1904, false);
    await wb.xlsx.writeFile(path.join(folder, `exceljs-${book.name}.xlsx`));
    // The streaming writer writes no workbook of 1904 dates.
    for (const shared of book.date1904 ? [] : [true, false]) {
      const name = `exceljs-stream${shared ? '-shared' : ''}-${book.name}.xlsx`;
      const sw = new ExcelJS.stream.xlsx.WorkbookWriter({filename: path.join(folder, name), useSharedStrings: shared,
        useStyles: true});
      sw.created = sw.modified = new Date(Date.UTC(2025, 0, 1));
      for (const s of book.sheets) {
        const ws = sw.addWorksheet(s.name);
        fillExceljs(ws, s, book.date1904, true);
        ws.commit();
      }
      await sw.commit();
    }
  }
}

async function main() {
  const [mode, ...args] = process.argv.slice(2);
  if (mode === 'write') {
    const books = readCases(args[0]);
    writeSheetjs(books, args[1]);
    await writeExceljs(books, args[1]);
  } else if (mode === 'resave') {
    resave(args[0], args[1], args[2] === 'biff5');
  } else {
    throw new Error('write_js.js write <cases.tsv> <folder> | resave <file> <out> [biff5]');
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
