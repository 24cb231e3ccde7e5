/*
 * Binds the shared numbering routines to the delivery notes: each function adds the configuration
 * from deliveryNoteNumbering() to its caller's arguments and hands back the routine's answer
 * unchanged.
 */
#include "sales/delivery_notes/data/deliverynotenumbering.h"

bool nextDdtNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err)
{
    return nextDocumentNumber(conn, deliveryNoteNumbering(), intYear, lngNext, err);
}

QString nextDdtNumberText(int intYear, DbError &err)
{
    return mstrNextDocumentNumberText(deliveryNoteNumbering(), intYear, err);
}

bool ddtNumberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                    NumberingCheck &out, DbError &err)
{
    const NumberingConfig cfg = deliveryNoteNumbering();
    // An edited note is named by its table and its id, so the configuration must list at least one
    // table. For a new note the 0 is never used, because a null pointer is passed.
    const NumberedDocument edited{cfg.tables.first().strTable, editedId.value_or(0)};
    return documentNumberTaken(conn, cfg, intYear, lngNumber, editedId ? &edited : nullptr, out, err);
}

bool ddtDateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datNote,
                           NumberingCheck &out, DbError &err)
{
    return documentDateBeforePrevious(conn, deliveryNoteNumbering(), intYear, lngNumber, datNote, out, err);
}
