#pragma once
// What the account-card benchmarks share: a statement read bare (every
// column of every row as text), the bare statements of a party's card and
// the card built from its rows as the window builds it.
#include "datagen.h"

#include "accounting/data/accountcards.h"
#include "core/amounts.h"
#include "core/db.h"

#include <sqlite3.h>

#include <QStringList>
#include <QVariant>

#include <cstdio>

// Runs a statement with whole numbers and texts bound in order and reads
// every column of every row as text; the number of rows.
struct BareReader
{
    sqlite3 *db = nullptr;
    qint64 read(const char *sql, std::initializer_list<QVariant> values)
    {
        sqlite3_stmt *st = mhBarePrepare(db, sql);
        if (!st)
            return -1;
        mBareBindValues(st, values);
        qint64 n = 0;
        qint64 chars = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                chars += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
        }
        sqlite3_finalize(st);
        return chars >= 0 ? n : -1;
    }
};

// The card rows of a party's year, summed into the balance of a stale year.
inline const char *const kBarePartyYear =
    "SELECT s.A_ScDare, s.A_ScAvere FROM tb_scheda_contabile s INNER JOIN tb_prima_nota_descrizione d "
    "ON d.I_CodDesRegistrazione = s.I_CodDesRegistrazione WHERE s.I_CodCliente = ?1 "
    "AND s.N_ScAnnoRegistrazione = ?2 AND s.I_CodDesRegistrazione <> 0 AND d.N_RegAnno = ?2";
// The card rows of a party's year as the card lists them.
inline const char *const kBarePartyRows =
    "SELECT s.I_CodSchedaContabile, s.A_ScGiornoRegistrazione || '/' || s.A_ScMeseRegistrazione || '/' || "
    "CAST(s.N_ScAnnoRegistrazione AS TEXT), s.N_ScNumDocumento, s.A_ScDataDocumento, s.A_ScDescrizione, "
    "s.A_ScDare, s.A_ScAvere, s.N_ScNumProtocollo, s.N_ScPartitaNum, s.N_ScPartitaAnno, d.I_NumRegistrazione "
    "FROM tb_scheda_contabile s INNER JOIN tb_prima_nota_descrizione d "
    "ON d.I_CodDesRegistrazione = s.I_CodDesRegistrazione WHERE s.I_CodCliente = ?1 "
    "AND s.N_ScAnnoRegistrazione = ?2 AND CAST(s.A_ScMeseRegistrazione AS INTEGER) BETWEEN 1 AND 12 "
    "AND s.I_CodDesRegistrazione <> 0 AND d.N_RegAnno = ?2 ORDER BY s.N_ScOrdine, s.I_CodSchedaContabile";

// The card as the window builds it, without the window: rows, cells,
// running balance and totals.
template <class Cells>
inline qint64 buildCard(const DbRows &rows, double dblSaldo, Cells cells)
{
    QStringList dare, avere;
    dare.reserve(rows.rowCount());
    avere.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QStringList c = cells(rows, r);
        dare << c.at(7);
        avere << c.at(8);
    }
    const CardTotals t = cardTotals(mstrCardAmountText(mdblRound(dblSaldo, true)), dare, avere);
    return t.lstRunning.size();
}
