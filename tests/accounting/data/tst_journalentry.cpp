// The pure rules of a journal registration's save: the instalment plan and
// its dates, the open item of a line, the card row's text and a party's
// balance move.
#include "accounting/data/journalentry.h"

#include <QTest>

// These tests work on plain texts and numbers and open no database.
class TestJournalEntry : public QObject
{
    Q_OBJECT
private slots:
    void instalments_data();
    void instalments();
    void planOfPaymentTerm();
    void openItem();
    void cardRowTexts_data();
    void cardRowTexts();
    void balanceMoveBySides();
};

// The number after each date is month * 100 + day: 02/03 gives 302 and 30/12 gives 1230. It holds
// no year, so an instalment of January sorts below one of the December before.
void TestJournalEntry::instalments_data()
{
    QTest::addColumn<QString>("docDate");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("fixedDay");
    QTest::addColumn<QStringList>("dates");  // "dd/mm/yyyy order"
    const QString df = QStringLiteral("DF"), fm = QStringLiteral("FM");
    // DF adds calendar days: 31/01/2025 plus 30 is 02/03, since February has 28 days.
    QTest::newRow("DF from 31/01") << "31/01/2025" << df << "30;60;90;" << ""
                                   << QStringList{"02/03/2025 302", "01/04/2025 401", "01/05/2025 501"};
    // FM goes by months, 30 days as one month, and takes the last day: 31/01 gives 28/02, where
    // plain days would already reach March.
    QTest::newRow("month end from 31/01") << "31/01/2025" << fm << "30;60;90;" << ""
                                          << QStringList{"28/02/2025 228", "31/03/2025 331", "30/04/2025 430"};
    QTest::newRow("into the next year") << "30/11/2025" << df << "30;60;90;" << ""
                                        << QStringList{"30/12/2025 1230", "29/01/2026 129", "28/02/2026 228"};
    QTest::newRow("document date moved") << "01/02/2025" << df << "30;60;90;" << ""
                                         << QStringList{"03/03/2025 303", "02/04/2025 402", "02/05/2025 502"};
    // The fixed day replaces the instalment's day, never the next one's start.
    QTest::newRow("DF fixed 1") << "31/01/2025" << df << "30;60;" << "1"
                                << QStringList{"01/03/2025 301", "01/04/2025 401"};
    // The month comes from the days, then the day is replaced: 28/02 becomes 10/02.
    QTest::newRow("month end fixed 10") << "15/01/2025" << fm << "30;60;" << "10"
                                        << QStringList{"10/02/2025 210", "10/03/2025 310"};
    // A fixed day the month does not have falls back to its last day: 10/01 plus 30 is 09/02, and
    // day 31 becomes 28/02.
    QTest::newRow("DF fixed 31") << "10/01/2025" << df << "30;60;90;" << "31"
                                 << QStringList{"28/02/2025 228", "31/03/2025 331", "30/04/2025 430"};
    QTest::newRow("leap February") << "31/01/2024" << fm << "30;" << "" << QStringList{"29/02/2024 229"};
    QTest::newRow("no days DF") << "15/03/2025" << df << "" << "" << QStringList{"15/03/2025 315"};
    // Without days a month-end term stays in the document's month and falls on day 20, not on its
    // last day.
    QTest::newRow("no days month end: day 20") << "15/03/2025" << fm << "" << "" << QStringList{"20/03/2025 320"};
    // The fixed day wins over day 20 and may come before the document date itself.
    QTest::newRow("no days, fixed day") << "15/03/2025" << fm << "" << "5" << QStringList{"05/03/2025 305"};
}

void TestJournalEntry::instalments()
{
    QFETCH(QString, docDate);
    QFETCH(QString, kind);
    QFETCH(QString, days);
    QFETCH(QString, fixedDay);
    QFETCH(QStringList, dates);
    // In the list of term texts, position 1 is the payment kind, 2 the due kind, 3 the days and 5
    // the fixed day.
    const DuePlan plan = duePlanOf(QStringLiteral("P"), {"term", "RIBA", kind, days, "0", fixedDay},
                                   QStringLiteral("1.000,00"));
    QStringList got;
    // The date is cut at fixed positions, so the test data needs two-digit days and months.
    for (const DueInstalment &i : dueInstalments(plan, docDate.mid(0, 2), docDate.mid(3, 2), docDate.mid(6)))
        got << QStringLiteral("%1/%2/%3 %4").arg(i.day, i.month).arg(i.year).arg(i.order);
    QCOMPARE(got, dates);
}

void TestJournalEntry::planOfPaymentTerm()
{
    // Without a term: one instalment from the date itself.
    DuePlan p = duePlanOf(QString(), {"term", "RIBA", "FM", "30;", "0", "5"}, QStringLiteral("50,00"));
    // The empty term code overrides the texts passed with it: FM, "30;" and fixed day 5 are
    // ignored, and one instalment carries the whole amount.
    QCOMPARE(p.dueKind, QStringLiteral("DF"));
    QCOMPARE(p.dueDays, QList<int>{0});
    QVERIFY(p.paymentKind.isEmpty() && p.fixedDay.isEmpty());
    QCOMPARE(p.amounts, QStringList{"50,00"});
    p = duePlanOf(QStringLiteral("R3"), {"Riba", "RIBA", "DF", "30;60;90;", "0", ""}, QStringLiteral("1.000,00"));
    QCOMPARE(p.paymentKind, QStringLiteral("RIBA"));
    QCOMPARE(p.dueDays, QList<int>({30, 60, 90}));
    // 1.000,00 / 3 is rounded to 333,33; the last instalment takes the rest, 333,34, so the sum
    // stays exact.
    QCOMPARE(p.amounts, QStringList({"333,33", "333,33", "333,34"}));
    // A last day without ";" is not taken; 1,00 in eight.
    p = duePlanOf(QStringLiteral("R8"), {"x", "", "DF", "1;2;3;4;5;6;7;8;9", "0", ""}, QStringLiteral("1,00"));
    // The 9 has no closing ";", which leaves eight days. 1,00 / 8 = 0,125 is rounded up to 0,13;
    // seven of them make 0,91 and the last one gets 0,09.
    QCOMPARE(p.amounts, QStringList({"0,13", "0,13", "0,13", "0,13", "0,13", "0,13", "0,13", "0,09"}));
    // A date that is none gives no instalment.
    QVERIFY(dueInstalments(p, QStringLiteral("31"), QStringLiteral("02"), QStringLiteral("2025")).isEmpty());
}

void TestJournalEntry::openItem()
{
    // An empty text means no open item and gives "0" for both parts, not empty texts.
    const JournalOpenItem none = journalOpenItem(QString());
    QCOMPARE(none.number + "|" + none.year, QStringLiteral("0|0"));
    const JournalOpenItem item = journalOpenItem(QStringLiteral("15/2024"));
    QCOMPARE(item.number + "|" + item.year, QStringLiteral("15|2024"));
}

// Kind 1 is an invoice, 2 a credit note, 0 neither. The party type and the movement have to fit
// together for a document text to be built.
void TestJournalEntry::cardRowTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("movement");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("kind");
    QTest::newRow("sale") << "C" << "VE" << "" << "Emessa Ft. n° 15 del 31/01/2025" << 1;
    QTest::newRow("sale credit note") << "C" << "NC" << "" << "Emessa Not. Cr. n° 15 del 31/01/2025" << 2;
    QTest::newRow("purchase") << "F" << "AC" << "" << "Ricevuta Ft. n° 15 del 31/01/2025" << 1;
    QTest::newRow("purchase credit note") << "F" << "NF" << "" << "Ricevuta Not. Cr. n° 15 del 31/01/2025" << 2;
    QTest::newRow("general customer") << "C" << "GE" << "" << "Incasso" << 0;
    QTest::newRow("general supplier") << "F" << "GE" << "" << "Incasso" << 0;
    // VE belongs to customers, so a supplier's line in a sale falls back to the reason's text and
    // kind 0.
    QTest::newRow("supplier in a sale") << "F" << "VE" << "" << "Incasso" << 0;
    // The note replaces the text alone; the document kind still comes from type and movement.
    QTest::newRow("a note wins, kind kept") << "C" << "VE" << "l'acconto" << "l'acconto" << 1;
}

void TestJournalEntry::cardRowTexts()
{
    QFETCH(QString, type);
    QFETCH(QString, movement);
    QFETCH(QString, note);
    QFETCH(QString, description);
    QFETCH(int, kind);
    // The last argument is the reason's text, used when there is neither a note nor a document
    // text.
    const CardRowText t = cardRowText(type, movement, note, QStringLiteral("15"), QStringLiteral("31/01/2025"),
                                      QStringLiteral("Incasso"));
    QCOMPARE(t.description, description);
    QCOMPARE(t.documentKind, kind);
}

// Dare raises the party's balance and avere lowers it.
void TestJournalEntry::balanceMoveBySides()
{
    PartyLine l;
    l.dare = QStringLiteral("1.000,00");
    l.avere = QStringLiteral("0,00");
    QCOMPARE(partyBalanceMove(l), 1000.0);
    l.dare = QStringLiteral("0,00");
    l.avere = QStringLiteral("1.234,56");
    // The amount text is parsed with its grouping point and decimal comma, then negated because it
    // stands in avere.
    QCOMPARE(partyBalanceMove(l), -1234.56);
}

QTEST_GUILESS_MAIN(TestJournalEntry)
#include "tst_journalentry.moc"
