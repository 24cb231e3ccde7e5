#pragma once
// The registers of the sales invoices and credit notes: the statement that
// reads one period of the working year, the kind texts of the invoice
// register, and the delete of one document in its own transaction.
//
// A period is the code of the register's period list: -1 the 50 highest
// numbers (read in descending order), 0 the whole year, -10 to -13 the
// quarters, 1 to 12 a month. The month is stored as text, with or without
// its leading zero, so a month matches both forms ("3" and "03").
#include "core/db.h"
#include "core/dbtexts.h"
#include "core/sharedroutines.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The columns of a register's table that its statement reads: identity,
// number, day, month and year (the date is built as day/month/year), then
// the further columns in grid order.
struct RegisterTable
{
    QString table;
    QString identity;
    QString number;
    QString day;
    QString month;
    QString year;
    QStringList further;

    static const RegisterTable &invoices();     // kind, reason, customer, taxable, VAT, total
    static const RegisterTable &creditNotes();  // reason, customer, taxable, VAT, total
};

struct RegisterStatement
{
    QString sql;
    QVariantList params;
};

// The statement of one period: the year and every month text are bound.
RegisterStatement mRegisterStatement(const RegisterTable &t, int intYear, int lngPeriodo);

// Reads a period on a connection of its own: true with rows; false with no
// row or on failure (err says which).
bool mblnReadRegister(const RegisterTable &t, int intYear, int lngPeriodo, DbRows &rows, DbError &err);
// The same read as texts (the cells as DbRows::text gives them).
bool mblnReadRegisterTexts(const RegisterTable &t, int intYear, int lngPeriodo, DbTexts &texts, DbError &err);

// "Accompagnatoria", "Immediata", "Differita" for a stored kind in any case;
// the empty text for any other.
QString mstrInvoiceKindText(const QString &strStoredKind);
// The kind code a register row names: the first three letters of its kind
// text, upper-cased ("ACC", "IMM", "DIF").
QString mstrInvoiceKindCode(const QString &strKindText);

enum class DocumentDeleteStatus {
    Deleted,     // every statement ran and the transaction committed
    NotDeleted,  // a kind that names no invoice: nothing ran
    Failed,      // a statement, the begin or the commit failed: nothing changed
};

struct DocumentDeleteResult
{
    DocumentDeleteStatus status = DocumentDeleteStatus::Failed;
    DbError error;
    bool ok() const { return status == DocumentDeleteStatus::Deleted; }
};

class SalesRegisterStore
{
public:
    // One invoice of the year by number: a "DIF" first gives back the
    // delivery notes it holds (their invoice number and year become 0),
    // then the rows and the header go. Any kind code but "ACC", "IMM" and
    // "DIF" writes nothing.
    static DocumentDeleteResult deleteInvoice(const DbConn &conn, qint64 lngNumber, int intYear,
                                              const QString &strKindCode);
    static DocumentDeleteResult deleteInvoice(qint64 lngNumber, int intYear, const QString &strKindCode);

    // One credit note of the year by number: its rows, then its header.
    static DocumentDeleteResult deleteCreditNote(const DbConn &conn, qint64 lngNumber, int intYear);
    static DocumentDeleteResult deleteCreditNote(qint64 lngNumber, int intYear);

    // The delete statements of one document, in order, each bound to
    // number and year, inside the caller's transaction or one of their own;
    // the first failure rolls everything back.
    static DocumentDeleteResult deleteByNumber(const DbConn &conn, const QStringList &lstStatements, qint64 lngNumber,
                                               int intYear);
    static DocumentDeleteResult deleteByNumber(const QStringList &lstStatements, qint64 lngNumber, int intYear);
};
