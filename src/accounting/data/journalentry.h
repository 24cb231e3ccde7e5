#pragma once
// A journal registration as the save writes it and the load reads it back,
// and the pure rules of its save: the instalment plan of its payment term,
// the dates of the instalments, the open item of a line, the card row of a
// party line and the move of a party's yearly balance.
//
// Amounts are texts in the form the wizard shows ("1.000,00"); days and
// months two-digit texts.
#include "core/vatlines.h"

#include <QList>
#include <QString>
#include <QStringList>

// Movements that carry VAT lines, and the sides of the two party kinds.
bool blnJournalMovementHasVat(const QString &strMovement);

// One VAT slot of the header (three at most): a line of the VAT-line editor.
using JournalVatSlot = VatLine;

// One account line, as the lines grid holds it.
struct JournalEntryLine
{
    qint64 id = 0;          // the stored line's identity; 0 for a line not yet stored
    QString groupType;      // "C" customers, "F" suppliers, else an ordinary account
    QString accountType;    // of an ordinary account ("I" VAT)
    QString groupDescription;
    QString group;
    QString account;        // the party's code on a "C"/"F" line
    QString description;    // the account's description or the party's name
    QString note;
    QString dare;           // "1.000,00"; "0,00" on the side not used
    QString avere;
    QString sign;           // "D" or "A"
    QString itemMovement;   // the movement of the settled document, or ""
    QString item;           // the settled document, number "/" year, or ""

    bool blnParty() const { return groupType == u"C" || groupType == u"F"; }
};

// The open item of a line: the number before the first "/" of its cell and
// the year after it, "0" and "0" without a "/".
struct JournalOpenItem
{
    QString number = QStringLiteral("0");
    QString year = QStringLiteral("0");
};
JournalOpenItem journalOpenItem(const QString &strCell);

// The instalment plan of a registration's payment term.
struct DuePlan
{
    QString paymentKind;                   // "RIBA", ...; "" without a term
    QString dueKind = QStringLiteral("DF");// "DF" counts from the date, anything else to the month's end
    QList<int> dueDays{0};                 // at least one
    QString fixedDay;                      // "" without one
    QStringList amounts;                   // one per due day
};

// The plan of a payment term's record (description, payment kind, due-date
// kind, due days "30;60;90;", commercial year, fixed day): without a code or
// a record one instalment of day 0 from the date itself ("DF"); due days that
// give none count as the single day 0. The total ("1.000,00") is split into
// as many amounts as due days, the last taking the rest.
DuePlan duePlanOf(const QString &strPaymentCode, const QStringList &lstPaymentRecord, const QString &strTotal);

// One instalment of the plan.
struct DueInstalment
{
    QString day;    // "02"
    QString month;  // "03"
    int year = 0;
    QString amount;
    int order = 0;  // month * 100 + day
};

// The instalments of the plan from the document date: each one counts its
// days from the previous one's date as its days gave it, before the fixed
// day replaced its day (so that a fixed day never holds the next instalment
// back); for "DF" from that date itself, for any other kind from day 20 of
// its month to the end of the month reached. No shift leaves that reference
// date. No instalment when the document date is not a date.
QList<DueInstalment> dueInstalments(const DuePlan &plan, const QString &strDay, const QString &strMonth,
                                    const QString &strYear);

// A customer or supplier line as written, with the identity of its stored
// line.
struct PartyLine
{
    qint64 lineId = 0;
    QString partyCode;
    QString partyName;
    QString groupType;  // "C" or "F"
    QString note;
    QString dare;
    QString avere;
    QString sign;
    QString itemNumber = QStringLiteral("0");
    QString itemYear = QStringLiteral("0");
};

// The description and document kind (N_ScInsDoc) of a party line's card
// row: an invoice 1, a credit note 2, anything else 0 with the reason's
// description; a note, when there is one, is the description.
struct CardRowText
{
    QString description;
    int documentKind = 0;
};
CardRowText cardRowText(const QString &strGroupType, const QString &strMovement, const QString &strNote,
                        const QString &strDocumentNumber, const QString &strDocumentDate,
                        const QString &strReasonDescription);

// The move of the party's yearly balance by one of its lines: Dare minus
// Avere, as a number.
double partyBalanceMove(const PartyLine &line);

// The header and lines of a registration.
struct JournalEntry
{
    qint64 id = 0;              // I_CodRegistrazione of a stored registration
    qint64 number = 0;
    QString day;                // "03"
    QString month;              // "02"
    int year = 0;
    QString reasonCode;
    QString reasonDescription;
    QString movement;           // "GE", "VE", "NC", "AC", "NF"
    QString protocol;           // the protocol box; "0" for "GE"
    QString documentNumber;
    QString docDay;             // all three "" without a document date
    QString docMonth;
    QString docYear;
    QString paymentCode;
    QString paymentDescription; // of the looked-up term, "" without one
    QString vatCode;
    QString vatDescription;     // the VAT code's record; "" without one
    QString vatRate;            // "0" out of scope
    QString vatShare;
    QString total;              // "1.000,00"
    QString taxableTotal;       // "" for "GE"
    QString vatTotal;
    QString outOfScopeTotal;
    JournalVatSlot vatSlots[3];
    QList<JournalEntryLine> lines;

    // Of a modification: the identities of the stored lines removed, and
    // whether the instalments are written again (a change mark set or the
    // number changed).
    QList<qint64> removedLineIds;
    bool blnRewriteDueDates = true;
    // The number and protocol the registration had when it was opened (its
    // instalments stored under another protocol go when they are rewritten).
    qint64 originalNumber = 0;
    qint64 originalProtocol = 0;

    DuePlan duePlan;

    // The document date as day "/" month "/" year, "" without one.
    QString documentDate() const;
    // The first party line (its code, or "" without one).
    const JournalEntryLine *firstPartyLine() const;
};

// The supplier of a purchase registration as its purchase document stores
// it (fields without a value as empty text).
struct PurchaseSupplier
{
    QString code{};
    QString name{};
    QString street{};
    QString postCode{};
    QString town{};
    QString province{};
    QString phone{};
    QString vatNumber{};
};
