/*
 * Moves lists between the database and files: five lists can be written out as a workbook or a
 * tab-delimited text, and customers can be read back in. An export looks up its entry in a fixed
 * table, builds a SELECT from it, closes the connection once the rows are in memory and only then
 * writes the file. The blank customer template takes the same path with a condition that matches
 * no row. The import opens the database first, reads, filters and sorts the source in memory, then
 * inserts everything in one transaction. Failures travel back in the result, with done set only at
 * the very end of a job.
 */
#include "admin/data/importexport.h"

#include "admin/data/textsource.h"
#include "admin/data/workbookreader.h"

#include "core/openers.h"

#include "core/db.h"
#include "core/dbstatement.h"
#include "core/schema.h"
#include "core/globals.h"
#include "core/jobprogress.h"
#include "core/sharedroutines.h"
#include "core/systemerror.h"
#include "core/variant.h"
#include "core/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pairs what is selected with what is shown. The position in the list links the two, since the
// SELECT gives no aliases and the headings are written separately from the rows.
struct ExportColumn
{
    // Goes into the SELECT text as written, so it may be an expression as well as a column name:
    // the date columns join day, month and year with slashes.
    const char *expr;
    const char *heading;
};

// Describes one exportable list. The strings that form the statement are pasted into it unquoted;
// the working year is the one value that is bound.
struct ExportDef
{
    const char *table;      // source table
    const char *filter;     // WHERE text ("" none); "?" is the working year
    // Must agree with filter: true exactly when the filter holds one "?", because one value is
    // bound when it is set and none otherwise.
    bool blnYear;           // the filter takes the working year
    const char *sheet;      // worksheet name
    // ORDER BY columns used for ordByCode; order2 serves every other value of the sort argument.
    const char *order1;
    const char *order2;
    QList<ExportColumn> cols;
};

// The pointer leads into a static table, so it stays valid for the life of the program and is not
// to be freed.
const ExportDef *mpExportDef(int intTipoDati)
{
    // The entries stand in the order of eTipoDati, which starts at 1: datInvoices is 4 and takes
    // defs[3], the tb_fatture_main entry. The customer columns also fix the cell order that the
    // import expects, so moving one of them means changing the import's widths and parameter
    // positions too.
    static const ExportDef defs[5] = {
        {"tb_clienti", "UPPER(A_CliTipo) IN ('CLI','CLIFOR')", false, "Clienti", "I_CodCliente",
         "A_CliRagioneSociale, I_CodCliente",
         {{"A_CliRagioneSociale", "Ragione Sociale"},
          {"A_CliIndirizzo", "Indirizzo"},
          {"A_CliCap", "Cap"},
          {"A_CliComune", "Comune"},
          {"A_CliProvincia", "Provincia"},
          {"A_CliCodiceFiscale", "Codice fiscale"},
          {"A_CliPartitaIva", "Partita Iva"},
          {"A_CliTelefono", "Telefono"},
          {"A_CliFax", "Fax"},
          {"A_CliEmail", "EMail"},
          {"A_CliCellulare", "Cellulare"},
          {"A_CliNote", "Note"}}},
        {"tb_articoli", "", false, "Articoli", "A_CodArticolo", "A_ArtDescrizione, A_CodArticolo",
         {{"A_CodArticolo", "Codice"},
          {"A_ArtDescrizione", "Descrizione"},
          {"A_DesUnitaMisura", "Desc UnitaMisura"},
          {"A_CodUnitaMisura", "Cod UnitaMisura"},
          {"A_CodIva", "Cod IVA"}}},
        // Both forms sort one customer's notes by number, so that the
        // workbook and the text file list them alike.
        {"tb_bolle_main", "N_BollaAnno = ?", true, "DDT", "I_NumBolla", "A_BollaCliente, I_NumBolla",
         {{"CAST(I_NumBolla AS TEXT)", "Numero"},
          {"A_BollaGiorno || '/' || A_BollaMese || '/' || CAST(N_BollaAnno AS TEXT)", "Data"},
          {"A_BollaCausale", "Causale"},
          {"A_BollaCliente", "Cliente"}}},
        {"tb_fatture_main", "N_FattAnno = ?", true, "Fatture", "I_NumFattura", "A_FattCliente, A_FattTipo",
         {{"CAST(I_NumFattura AS TEXT)", "Numero"},
          {"A_FattGiorno || '/' || A_FattMese || '/' || CAST(N_FattAnno AS TEXT)", "Data"},
          {"A_FattTipo", "Tipo"},
          {"A_FattCausale", "Causale"},
          {"A_FattCliente", "Cliente"},
          {"A_FattImponibileTot", "Imponibile €"},
          {"A_FattIvaTot", "Iva €"},
          {"A_FattTotale", "Totale €"}}},
        {"tb_notecredito_main", "N_NotCrAnno = ?", true, "Note_di_Credito", "I_NumNotaCredito",
         "A_NotCrCliente",
         {{"CAST(I_NumNotaCredito AS TEXT)", "Numero"},
          {"A_NotCrGiorno || '/' || A_NotCrMese || '/' || CAST(N_NotCrAnno AS TEXT)", "Data"},
          {"A_NotCrCausale", "Causale"},
          {"A_NotCrCliente", "Cliente"},
          {"A_NotCrImponibileTot", "Imponibile €"},
          {"A_NotCrIvaTot", "Iva €"},
          {"A_NotCrTotale", "Totale €"}}},
    };
    // The type arrives as a plain int, so a value outside the enum is possible; it gives null,
    // which callers turn into an empty answer.
    if (intTipoDati < 1 || intTipoDati > 5)
        return nullptr;
    return &defs[intTipoDati - 1];
}

// None stands for an extension that cannot be written, and makes the public functions return
// before the database is opened.
enum class Form { None, Workbook, Text };

// Covers the forms that can be written, which are fewer than those that can be read: "xlsx" gives
// Workbook, while "ods" and "xls" give None although the import accepts them.
Form mFormOfExtension(const QString &strEstensione)
{
    const QString ext = strEstensione.toUpper();
    if (ext == QLatin1String("XLSX"))
        return Form::Workbook;
    if (ext == QLatin1String("TXT"))
        return Form::Text;
    return Form::None;
}

// Quotes a value only where a reader would otherwise split or misread it. A quote inside a value
// is harmless unless it comes first: Bar "Sole" stays as it is, while "Sole" Bar becomes """Sole""
// Bar".
QString mstrTextField(const QString &s)
{
    if (s.contains(QLatin1Char('\t')) || s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'))
        || s.startsWith(QLatin1Char('"'))) {
        QString q = s;
        // The inner quotes are doubled before the outer pair is added; the other way round the
        // enclosing quotes would be doubled as well.
        q.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }
    return s;
}

// Renames strFrom over strTo; false with a description.
bool mblnRenameOver(const QString &strFrom, const QString &strTo, QString &strError)
{
    // rename replaces an existing target in one step, provided both names are on the same file
    // system; mpFileBeside sees to that by using the target's own folder.
    if (std::rename(QFile::encodeName(strFrom).constData(), QFile::encodeName(strTo).constData()) != 0) {
        strError = QStringLiteral("Impossibile sostituire il file: %1").arg(mstrSystemError(errno));
        return false;
    }
    return true;
}

// A file created beside strPath under a unique hidden name, removed unless
// it was renamed over strPath.
std::unique_ptr<QTemporaryFile> mpFileBeside(const QString &strPath, QString &strError)
{
    // For a target /dati/lista.xlsx the template is /dati/.lista.xlsx.XXXXXX, whose X's are
    // replaced by QTemporaryFile with characters that make the name unique.
    const QFileInfo fi(strPath);
    auto tmp = std::make_unique<QTemporaryFile>(fi.absolutePath() + QStringLiteral("/.") + fi.fileName()
                                                + QStringLiteral(".XXXXXX"));
    // Opening is what creates the file and settles its real name, so fileName() is of use to the
    // caller only after this.
    if (!tmp->open()) {
        strError = QStringLiteral("Impossibile creare il file: %1").arg(mstrFileError(*tmp));
        return nullptr;
    }
    return tmp;
}

// Writes the headings and the (column,row) rows; false with a description.
bool mblnWriteText(const QString &strPath, const QStringList &lstHead, const DbRows &rows,
                   QString &strError)
{
    QStringList fields;
    for (const QString &h : lstHead)
        fields << mstrTextField(h);
    // The whole text is gathered in memory before any file is touched. The heading line is written
    // even when there are no rows.
    QByteArray out = fields.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    for (int r = 0; r < rows.rowCount(); ++r) {
        fields.clear();
        // DbRows is addressed column first, then row.
        for (int c = 0; c < rows.colCount(); ++c)
            fields << mstrTextField(rows.text(c, r));
        out += fields.join(QLatin1Char('\t')).toUtf8() + "\r\n";
        mJobProgress();
    }
    // Written beside the final file and renamed over it once complete.
    return mblnWriteWholeFile(
        strPath,
        [&out](QFile &file, QString &strWhy) {
            // A short write counts as a failure just as -1 does, so a full disk cannot pass for a
            // complete file.
            if (file.write(out) != out.size()) {
                strWhy = mstrFileError(file);
                return false;
            }
            return true;
        },
        strError);
}

// Works in a fixed order: reserve a temporary name, let the writer fill it, flush it to disk, set
// its permissions, read it back, rename it. Each early return leaves the target untouched, and the
// temporary file is removed when tmp goes out of scope.
bool mblnWriteWorkbook(const QString &strPath, const QString &strSheet, const QStringList &lstHead,
                       const DbRows &rows, QString &strError)
{
    // The workbook is written beside the final file and renamed over it
    // once complete.
    const std::unique_ptr<QTemporaryFile> tmp = mpFileBeside(strPath, strError);
    if (!tmp)
        return false;
    // The library opens the file itself by name, so only the name is needed here. Closing the
    // QTemporaryFile does not delete the file; that happens on destruction.
    const QByteArray tmpName = QFile::encodeName(tmp->fileName());
    tmp->close();

    lxw_workbook *wb = workbook_new(tmpName.constData());
    if (!wb) {
        strError = QStringLiteral("Impossibile creare il file.");
        return false;
    }
    // If no sheet could be made, err is set at once, which skips both loops and still reaches
    // workbook_close.
    lxw_worksheet *ws = workbook_add_worksheet(wb, strSheet.toUtf8().constData());
    lxw_error err = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (int c = 0; c < lstHead.size() && err == LXW_NO_ERROR; ++c)
        err = worksheet_write_string(ws, 0, lxw_col_t(c), lstHead.at(c).toUtf8().constData(), nullptr);
    // Each loop tests err, so the first failure stops the writing and is the one reported.
    for (int r = 0; r < rows.rowCount() && err == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < rows.colCount() && err == LXW_NO_ERROR; ++c) {
            const QString s = rows.text(c, r);
            // Empty values leave their cell unwritten. The row is shifted by one because row 0
            // holds the headings: record 0 goes to sheet row 1.
            if (!s.isEmpty())
                err = worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), s.toUtf8().constData(),
                                             nullptr);
        }
        mJobProgress();
    }
    // Has to run after a failed cell too, because it releases the workbook. It is also the call
    // that assembles the file on disk, so its own error matters when the cells went well.
    const lxw_error closeErr = workbook_close(wb);
    if (err == LXW_NO_ERROR)
        err = closeErr;
    if (err != LXW_NO_ERROR) {
        strError = QStringLiteral("Impossibile scrivere la cartella di lavoro: %1.").arg(mstrWorkbookWriterError(err));
        return false;
    }
    // The writer does not check every write of the parts it assembles: the
    // workbook is read back whole before it takes the user's file's place.
    {
        QFile check(tmp->fileName());
        // fsync makes the contents reach the disk before the rename, so that a crash shortly
        // afterwards does not leave the final name on an incomplete file. The block closes this
        // handle before the file is read back.
        if (!check.open(QIODevice::ReadWrite) || !check.flush() || ::fsync(check.handle()) != 0) {
            strError = QStringLiteral("Impossibile scrivere il file: %1").arg(mstrFileError(check));
            return false;
        }
        // The file made under its temporary name is the program's own
        // (rw-------): the workbook takes the permissions of the file it
        // replaces, or those of any new file of the user.
        if (!mblnGiveTargetPermissions(check.handle(), strPath, strError))
            return false;
    }
    // The rows read back are thrown away: only whether the reading succeeds counts, hence the
    // limit of one column.
    QList<QStringList> back;
    int intColumns = 0;
    if (!mblnReadWorkbook(tmp->fileName(), QStringLiteral("XLSX"), strSheet, 1, back, intColumns, strError))
        return false;
    if (!mblnRenameOver(tmp->fileName(), QFileInfo(strPath).absoluteFilePath(), strError))
        return false;
    // The file now bears its final name, so the temporary object has nothing left to clean up.
    tmp->setAutoRemove(false);
    return true;
}

// Shared by the exports and the template. Column list and headings are built in the same loop,
// which keeps them in step.
ImportExportResult writeList(const ExportDef &def, bool blnTemplate, int intTipoOrd, const QString &strPath,
                             Form form)
{
    ImportExportResult result;
    DbConn conn;
    if (!dbOpen(conn, result.dbError))
        return result;
    QStringList exprs, heads;
    for (const ExportColumn &c : def.cols) {
        exprs << QString::fromUtf8(c.expr);
        heads << QString::fromUtf8(c.heading);
    }
    QString sql = QStringLiteral("SELECT ") + exprs.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + QLatin1String(def.table);
    QVariantList params;
    if (blnTemplate) {
        // Matches nothing, so the usual path yields zero rows and the file receives only its
        // headings; neither the year nor a sort order is needed.
        sql += QStringLiteral(" WHERE 0 = 1");
    } else {
        if (*def.filter) {
            sql += QStringLiteral(" WHERE ") + QLatin1String(def.filter);
            if (def.blnYear)
                params << gintFiscalYear;
        }
        // For invoices sorted by name the statement ends with the year condition and an order on
        // A_FattCliente, A_FattTipo; sorted by code, it orders on I_NumFattura.
        sql += mstrOrderBy(QString::fromLatin1(intTipoOrd == ordByCode ? def.order1 : def.order2));
    }
    DbRows rows;
    // No row is no failure: the file then holds the headings alone.
    dbQuery(conn, sql, params, rows, result.dbError);
    // The rows are already in memory, so the connection is not held while the file is written.
    // Closing before the error test covers the failed query as well.
    mCloseDb(conn);
    if (result.dbError.failed())
        return result;
    QString strError;
    const bool ok = form == Form::Workbook
        ? mblnWriteWorkbook(strPath, QString::fromUtf8(def.sheet), heads, rows, strError)
        : mblnWriteText(strPath, heads, rows, strError);
    if (!ok) {
        // A file that could not be written is reported through the database error too, so that its
        // path and reason travel as details.
        result.dbError.intMessage = 100;
        // Both texts are filled in by a single arg call, so a path that happens to contain "%2" is
        // not taken for a placeholder.
        result.dbError.strDetails
            = QStringLiteral("Errore:\r\n%1\r\n%2").arg(QDir::toNativeSeparators(strPath), strError);
        return result;
    }
    result.done = true;
    return result;
}

} // namespace

// An unknown type gives an empty list.
QStringList mlstExportHeadings(int intTipoDati)
{
    QStringList out;
    if (const ExportDef *def = mpExportDef(intTipoDati))
        for (const ExportColumn &c : def->cols)
            out << QString::fromUtf8(c.heading);
    return out;
}

// The export names its sheet from the same table entry, and the import looks for its customers
// under this name, so changing the customers' sheet name there makes workbooks exported earlier
// unreadable for the import. An unknown type gives a null string.
QString mstrExportTableName(int intTipoDati)
{
    const ExportDef *def = mpExportDef(intTipoDati);
    return def ? QString::fromUtf8(def->sheet) : QString();
}

// The texts hold accented letters and are decoded as UTF-8 at the end. Each case has to set text
// before it breaks, since the pointer starts out null.
QString mstrWorkbookWriterError(int intError)
{
    const char *text = nullptr;
    switch (lxw_error(intError)) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: text = "memoria insufficiente"; break;
    case LXW_ERROR_CREATING_XLSX_FILE: text = "il file non si può creare"; break;
    case LXW_ERROR_CREATING_TMPFILE: text = "non si può creare un file temporaneo"; break;
    case LXW_ERROR_READING_TMPFILE: text = "non si può leggere un file temporaneo"; break;
    case LXW_ERROR_ZIP_FILE_OPERATION: text = "errore di scrittura dell'archivio zip sul disco"; break;
    case LXW_ERROR_ZIP_PARAMETER_ERROR: text = "parametro non valido per l'archivio zip (errore interno)"; break;
    case LXW_ERROR_ZIP_BAD_ZIP_FILE: text = "l'archivio zip è troppo grande per la sua forma ordinaria"; break;
    case LXW_ERROR_ZIP_INTERNAL_ERROR: text = "errore interno dell'archivio zip"; break;
    case LXW_ERROR_ZIP_FILE_ADD: text = "una parte non si può aggiungere all'archivio zip"; break;
    case LXW_ERROR_ZIP_CLOSE: text = "l'archivio zip non si può chiudere"; break;
    case LXW_ERROR_FEATURE_NOT_SUPPORTED:
        text = "funzione non disponibile nel programma che scrive le cartelle di lavoro";
        break;
    case LXW_ERROR_NULL_PARAMETER_IGNORED: text = "un dato mancante è stato ignorato (errore interno)"; break;
    case LXW_ERROR_PARAMETER_VALIDATION: text = "un dato non è valido (errore interno)"; break;
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED: text = "il nome del foglio supera i 31 caratteri"; break;
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        text = "il nome del foglio contiene un carattere non ammesso ([ ] : * ? / \\)";
        break;
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE: text = "il nome del foglio inizia o finisce con un apostrofo"; break;
    case LXW_ERROR_SHEETNAME_ALREADY_USED: text = "il nome del foglio è già in uso"; break;
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED: text = "un testo supera i 32 caratteri ammessi"; break;
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED: text = "un testo supera i 128 caratteri ammessi"; break;
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED: text = "un testo supera i 255 caratteri ammessi"; break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: text = "un testo supera i 32.767 caratteri che una cella può contenere"; break;
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND: text = "un testo condiviso non si trova (errore interno)"; break;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: text = "una riga o una colonna va oltre i limiti del foglio"; break;
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED: text = "un collegamento supera la lunghezza massima"; break;
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        text = "il foglio supera il numero massimo di collegamenti";
        break;
    case LXW_ERROR_IMAGE_DIMENSIONS: text = "le dimensioni di un'immagine non si leggono"; break;
    // Codes without a text of their own, LXW_NO_ERROR among them, are answered with their number.
    default:
        return QStringLiteral("errore n. %1 del programma che scrive le cartelle di lavoro").arg(intError);
    }
    return QString::fromUtf8(text);
}

// An unknown list or form returns a result with done false and no message, before any connection
// is opened.
ImportExportResult exportListToFile(int intTipoDati, int intTipoOrd, const QString &strPathFileName,
                                    const QString &strEstensione)
{
    const ExportDef *def = mpExportDef(intTipoDati);
    const Form form = mFormOfExtension(strEstensione);
    if (!def || form == Form::None)
        return {};
    return writeList(*def, false, intTipoOrd, strPathFileName, form);
}

// The lookup can be dereferenced unchecked because datCustomers is 1, inside the table's range.
// The sort argument has no effect, as the template's statement carries no ORDER BY.
ImportExportResult writeCustomerImportTemplate(const QString &strPathFileName, const QString &strEstensione)
{
    const Form form = mFormOfExtension(strEstensione);
    if (form == Form::None)
        return {};
    return writeList(*mpExportDef(datCustomers), true, ordByName, strPathFileName, form);
}

// Chooses the reader by extension alone, without looking at the contents. The outputs are reset
// first, so a caller never sees rows left from an earlier read.
bool mblnReadSource(const QString &strPath, const QString &strEstensione, const QString &strSheet,
                    QList<QStringList> &lstRows, int &intColumns, QString &strError, int intMaxColumns)
{
    lstRows.clear();
    intColumns = 0;
    const QString ext = strEstensione.toUpper();
    if (ext == QLatin1String("XLSX") || ext == QLatin1String("ODS") || ext == QLatin1String("XLS"))
        return mblnReadWorkbook(strPath, ext, strSheet, intMaxColumns, lstRows, intColumns, strError);
    if (ext == QLatin1String("TXT"))
        return mblnReadTextSource(strPath, intMaxColumns, lstRows, intColumns, strError);
    strError = QStringLiteral("Tipo di file non riconosciuto.");
    return false;
}

// Nothing is written until the source has been read, checked and sorted; from then on, any return
// before the commit leaves the table without the new customers.
ImportExportResult importCustomersFromFile(const QString &strPathFileName, const QString &strEstensione)
{
    // The number of customer columns in the export table. The width table, the row padding and the
    // parameter positions below all rely on it.
    constexpr int kCells = 12;
    const QString ext = strEstensione.toUpper();
    const bool blnText = ext == QLatin1String("TXT");
    const bool blnBook = ext == QLatin1String("XLSX") || ext == QLatin1String("XLS")
        || ext == QLatin1String("ODS");

    ImportExportResult result;
    DbConn conn;
    if (!dbOpen(conn, result.dbError))
        return result;
    // Checked after the database has opened, so a connection failure is reported first even for an
    // unknown kind of file.
    if (!blnText && !blnBook) {
        result.message = 100;
        return result;
    }

    // A source file or folder that cannot be opened.
    DbConn src;
    // This only establishes that the source opens; the rows come from mblnReadSource, which takes
    // the path and not this connection. For a text source it is the containing folder that is
    // opened.
    const bool blnOpened = blnText
        ? dbOpenTextFolder(src, QFileInfo(strPathFileName).absolutePath(), result.dbError)
        : dbOpenSpreadsheet(src, strPathFileName, result.dbError);
    if (!blnOpened)
        return result;
    QList<QStringList> rows;
    int intColumns = 0;
    QString strError;
    const bool blnRead = mblnReadSource(strPathFileName, ext, mstrExportTableName(datCustomers), rows,
                                        intColumns, strError, kCells);
    // Closed before the outcome of the read is examined, so that both outcomes release it.
    mCloseDb(src);
    // Fills the shared result in place and returns a copy, so the caller can return the call
    // directly.
    const auto fileFailure = [&](const QString &strWhy) {
        result.dbError.intMessage = blnText ? 104 : 103;
        result.dbError.strDetails = QStringLiteral("Errore:\r\n%1\r\n%2")
                                        .arg(QDir::toNativeSeparators(strPathFileName), strWhy);
        return result;
    };
    if (!blnRead)
        return fileFailure(strError);
    // The first row is headings.
    if (!rows.isEmpty())
        rows.removeFirst();
    // A text source always yields its twelve columns; a workbook must have
    // them.
    if (!blnText && !rows.isEmpty() && intColumns < kCells) {
        result.message = 100;
        return result;
    }
    // r.isEmpty() must come first, since at(0) needs at least one cell. Only a truly empty name
    // drops the row; one made of spaces is kept.
    rows.removeIf([](const QStringList &r) { return r.isEmpty() || r.at(0).isEmpty(); });
    // Nothing to import (an empty file, the blank template) is no failure:
    // the job ends with nothing to show.
    if (rows.isEmpty()) {
        result.done = true;
        return result;
    }
    // Rows may be shorter than the sheet: one with five cells gets seven null strings, so that
    // cells 0 to 11 can be read below without a bounds check.
    for (QStringList &r : rows)
        while (r.size() < kCells)
            r << QString();
    // In the order of their names whatever their case (as a comparison
    // without case orders them: code point by code point, each folded),
    // rows of one name in the order the file gives them. Each name is
    // folded once, not at every comparison.
    std::vector<std::pair<std::u32string, qsizetype>> order;
    // Holds pairs of folded name and row index. Only these pairs are sorted; rows keeps the order
    // of the file.
    order.reserve(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        std::u32string key;
        const QString &name = rows.at(i).at(0);
        key.reserve(std::size_t(name.size()));
        // Going through UCS-4 folds a character outside the basic plane as one code point instead
        // of as two surrogates.
        for (const char32_t c : QStringView(name).toUcs4())
            key += QChar::toCaseFolded(c);
        order.emplace_back(std::move(key), i);
    }
    // Compares the key alone and leaves ties to the stable sort: rossi, Bianchi, ROSSI become
    // Bianchi, rossi, ROSSI.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    // The column order is not that of the file: town and province come before the postal code, and
    // Partita Iva before Codice fiscale. The 32 placeholders must match both this column list and
    // the length of params.
    static const QString sql = QStringLiteral(
        "INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, "
        "A_CliCap, A_CliPartitaIva, A_CliCodiceFiscale, A_CliTelefono, A_CliFax, A_CliEmail, "
        "A_CliCellulare, A_CliNote, A_CodPagamento, I_CodBanca, A_CodListino, A_CodIva, A_CliFido, "
        "A_CodAgente, A_CliProvvigione, A_CliIndirizzoDest, A_CliComuneDest, A_CliProvinciaDest, "
        "A_CliCapDest, A_CodVettore, A_CodPorto, A_CliIndirizzoInvioFatt, A_CliComuneInvioFatt, "
        "A_CliProvinciaInvioFatt, A_CliCapInvioFatt, A_CliTipo, A_CodConto, A_CodContoFor) VALUES (")
        + mstrPlaceholders(32) + QStringLiteral(")");

    // Every customer or none: a failed insert or commit rolls back.
    TransactionScope transaction(conn);
    if (!transaction.active()) {
        result.message = 100;
        return result;
    }
    const QString empty = QStringLiteral("");
    // Each value is cut to the width of its column in the data file, in
    // characters; the entry window shows whatever was stored, whatever its
    // own boxes take.
    const auto cell = [](const QStringList &r, int intCell) {
        using W = PartyTextWidths;
        // Listed in the order of the file's cells, not of the statement's columns, because the
        // index is the cell number.
        static constexpr int widths[kCells] = {W::ragioneSociale, W::indirizzo, W::cap,      W::comune,
                                               W::provincia,      W::codiceFiscale, W::partitaIva, W::telefono,
                                               W::fax,            W::email,     W::cellulare, W::note};
        return mstrLeftChars(r.at(intCell), widths[intCell]);
    };
    // One statement for every customer, its values given anew for each:
    // those no file gives stay as they are.
    DbStatement insert(conn, sql);
    // One value for each of the 32 columns. Position 13 is the bank code, a number, and position
    // 29 is the customer type; neither is changed in the loop.
    QVariantList params{empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty,
                        empty, empty, 0,     empty, empty, empty, empty, empty, empty, empty, empty,
                        empty, empty, empty, empty, empty, empty, empty, QStringLiteral("CLI"), empty, empty};
    // Every position filled from the file is assigned anew in each round, so no value of one
    // customer carries over to the next.
    for (const auto &[key, at] : order) {
        const QStringList &r = rows.at(at);
        const QString name = cell(r, 0), addr = cell(r, 1), cap = cell(r, 2), town = cell(r, 3),
                      prov = cell(r, 4);
        // The order of the statement's columns.
        params[0] = name;
        // The address goes to three places: the customer's own, the destination at 19 and the
        // invoice mailing address at 25. Town, province and postal code follow the same pattern.
        params[1] = params[19] = params[25] = addr;
        params[2] = params[20] = params[26] = town;
        params[3] = params[21] = params[27] = prov;
        params[4] = params[22] = params[28] = cap;
        // Cells 5 and 6 change places here, because the file gives Codice fiscale before Partita
        // Iva.
        params[5] = cell(r, 6);
        params[6] = cell(r, 5);
        // From telephone to notes, cells 7 to 11, file and statement agree in position.
        for (int c = 7; c < kCells; ++c)
            params[c] = cell(r, c);
        // Leaving here skips the commit, so the customers already inserted are rolled back as the
        // transaction goes out of scope.
        if (!insert.exec(params, result.dbError))
            return result;
    }
    if (!transaction.commit()) {
        result.message = 100;
        return result;
    }
    result.done = true;
    return result;
}

// The window receives its arguments by position, so their order here is part of the agreement with
// it. Its return value is dropped, and the caller learns nothing of the outcome.
void mRunImportExport(int eTipoComando, int eTipoDati, int eTipoOrd, const QString &strPathFileName,
                      const QString &strFileName, const QString &strEstensione)
{
    QVariantList args{eTipoComando, eTipoDati, eTipoOrd, strPathFileName, strFileName, strEstensione};
    mintRunWindow(QStringLiteral("frmImportaEsporta"), args);
}
