#pragma once
// The purchase registration of the journal that the purchase tests share:
// "AC" number 1 of reason "1", registered on 05/03 of the year with protocol
// 6, document "A1" of 01/03/2025, a supplier line of supplier 42 (group
// "FOR") and a cost line (group "COS") of 1.220,00, one VAT slot of
// 1.000,00 at 22,00.
#include "accounting/data/journalentry.h"

inline JournalEntry purchaseRegistration(int intYear)
{
    JournalEntry e;
    e.number = 1;
    e.reasonCode = QStringLiteral("1");
    e.day = QStringLiteral("05");
    e.month = QStringLiteral("03");
    e.year = intYear;
    e.movement = QStringLiteral("AC");
    e.protocol = QStringLiteral("6");
    e.documentNumber = QStringLiteral("A1");
    e.docDay = QStringLiteral("01");
    e.docMonth = QStringLiteral("03");
    e.docYear = QStringLiteral("2025");
    e.vatCode = QStringLiteral("22");
    e.vatDescription = QStringLiteral("Iva 22%");
    e.vatRate = QStringLiteral("22,00");
    e.vatSlots[0] = {QStringLiteral("1.000,00"), QStringLiteral("22,00"), QStringLiteral("Iva 22%"),
                     QStringLiteral("220,00"), QString()};
    e.taxableTotal = QStringLiteral("1.000,00");
    e.vatTotal = QStringLiteral("220,00");
    e.outOfScopeTotal = QStringLiteral("0,00");
    e.total = QStringLiteral("1.220,00");
    e.lines = {JournalEntryLine{}, JournalEntryLine{}};
    e.lines[0].groupType = QStringLiteral("F");
    e.lines[0].group = QStringLiteral("FOR");
    e.lines[0].account = QStringLiteral("42");
    e.lines[0].sign = QStringLiteral("A");
    e.lines[0].dare = QStringLiteral("0,00");
    e.lines[0].avere = e.total;
    e.lines[1].group = QStringLiteral("COS");
    e.lines[1].account = QStringLiteral("C01");
    e.lines[1].sign = QStringLiteral("D");
    e.lines[1].dare = e.total;
    e.lines[1].avere = QStringLiteral("0,00");
    return e;
}
