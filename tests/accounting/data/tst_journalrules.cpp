// The arithmetic of a journal registration: amounts typed in two boxes, the
// VAT of a line and the VAT totals, the first VAT line from the total, the
// proposed line amounts and the checks of the lines against the total.
#include "accounting/data/journalrules.h"

#include <QTest>

using Box = TypedAmount::Fault;

namespace {

JournalLine line(const char *groupType, const char *accountType, const char *side, const char *dare = "",
                 const char *avere = "", const char *account = "x")
{
    JournalLine l;
    l.groupType = QLatin1String(groupType);
    l.accountType = QLatin1String(accountType);
    l.side = QLatin1String(side);
    l.account = QLatin1String(account);
    l.dare = QLatin1String(dare);
    l.avere = QLatin1String(avere);
    return l;
}

// "dare|avere|item movement|item" of every line, joined by spaces.
QString cells(const QList<JournalLine> &lines)
{
    QStringList out;
    for (const JournalLine &l : lines)
        out << QStringList{l.dare, l.avere, l.itemMovement, l.item}.join(u'|');
    return out.join(u' ');
}

} // namespace

class TestJournalRules : public QObject
{
    Q_OBJECT
private slots:
    void lineVat_data();
    void lineVat();
    void lineVatStopsEarly();
    void vatLine_data();
    void vatLine();
    void firstVatLine_data();
    void firstVatLine();
    void vatTotals();
    void accountLineAmount_data();
    void accountLineAmount();
    void registrationTotal_data();
    void registrationTotal();
    void headerNumbers();
    void lineAmounts_data();
    void lineAmounts();
    void proposedOnceItemFollowsProtocol();
    void vatLinesAgainstTotal();
    void accountLinesCheck_data();
    void accountLinesCheck();
};

void TestJournalRules::lineVat_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("vat");
    QTest::newRow("1.234,56 at 22,00") << "1234" << "56" << "22,00" << "271,60";
    QTest::newRow("81,97 at 22") << "81" << "97" << "22" << "18,03";
    QTest::newRow("0,25 at 10: a final 5 goes up") << "0" << "25" << "10" << "0,03";
    QTest::newRow("0,05 at 10") << "0" << "05" << "10" << "0,01";
    QTest::newRow("-0,50 at 22 keeps its sign") << "-0" << "50" << "22" << "-0,11";
    QTest::newRow("100 at 4") << "100" << "" << "4,00" << "4,00";
    QTest::newRow("out of scope") << "100" << "00" << "0" << "0,00";
    QTest::newRow("empty whole part, decimals 5") << "" << "5" << "100" << "0,50";
    QTest::newRow("a minus before the decimals goes") << "" << "-5" << "100" << "0,50";
}

void TestJournalRules::lineVat()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(QString, rate);
    QFETCH(QString, vat);
    const LineVat r = ::lineVat(whole, decimals, true, rate, QString(), false);
    QCOMPARE(r.outcome, LineVat::Outcome::Computed);
    QCOMPARE(r.vat, vat);
    QCOMPARE(vatOfAmount(r.taxable, rate), vat);
}

void TestJournalRules::lineVatStopsEarly()
{
    using O = LineVat::Outcome;
    const LineVat letters = ::lineVat("12a", "00", true, "22", {}, true);
    QCOMPARE(letters.outcome, O::NotNumber);
    QCOMPARE(letters.faultyBox, Box::Whole);
    QCOMPARE(::lineVat("12", "x", true, "22", {}, true).faultyBox, Box::Decimals);
    QCOMPARE(::lineVat("-", "", true, "22", {}, true).outcome, O::NotNumber);
    QCOMPARE(::lineVat("0", "00", true, "22", {}, true).outcome, O::NoTaxable);
    QCOMPARE(::lineVat("12", "", false, "", {}, true).outcome, O::NoVatCode);
    // Leaving the box unchanged keeps a VAT typed by hand; the VAT code
    // chosen again computes it anew.
    const LineVat first = ::lineVat("12", "5", true, "22", {}, false);
    QCOMPARE(first.taxable, QStringLiteral("12,5"));
    QCOMPARE(::lineVat("12", "5", true, "22", first.taxable, false).outcome, O::Unchanged);
    QCOMPARE(::lineVat("12", "5", true, "22", first.taxable, true).vat, QStringLiteral("2,75"));
    QCOMPARE(::lineVat("12", "-5", true, "22", {}, true).decimalsBox, QStringLiteral("5"));
}

void TestJournalRules::vatLine_data()
{
    QTest::addColumn<QStringList>("boxes");  // taxable whole, decimals, VAT whole, decimals
    QTest::addColumn<QString>("rate");       // "" for no VAT code
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("cells");      // rate|taxable|VAT
    using F = VatLineEntry::Fault;
    QTest::newRow("grouped cells") << QStringList{"1000", "", "220", "5"} << "22,00" << 0 << int(F::None)
                                   << "22,00|1.000,00|220,50";
    QTest::newRow("negative taxable and VAT") << QStringList{"-0", "50", "-0", "11"} << "22,00" << 2 << int(F::None)
                                              << "22,00|-0,50|-0,11";
    QTest::newRow("out of scope: VAT 0 whatever typed")
        << QStringList{"50", "", "9", ""} << "0" << 0 << int(F::None) << "0|50,00|0,00";
    QTest::newRow("taxable letters: 161") << QStringList{"5x", "", "1", ""} << "22" << 0
                                          << int(F::TaxableNotNumber) << "||";
    QTest::newRow("taxable zero: 159") << QStringList{"0", "00", "1", ""} << "22" << 0 << int(F::TaxableEmpty)
                                       << "||";
    QTest::newRow("no VAT code: 159") << QStringList{"5", "", "1", ""} << "" << 0 << int(F::NoVatCode) << "||";
    QTest::newRow("VAT letters: 161") << QStringList{"5", "", "1", "x"} << "22" << 0 << int(F::VatNotNumber)
                                      << "||";
    QTest::newRow("VAT zero in scope: 159") << QStringList{"5", "", "0", "00"} << "22" << 0 << int(F::VatEmpty)
                                            << "||";
    QTest::newRow("a fourth line: 275") << QStringList{"5", "", "1", ""} << "22" << 3 << int(F::TooManyLines)
                                        << "||";
}

void TestJournalRules::vatLine()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, rate);
    QFETCH(int, lines);
    const VatLineEntry r = readVatLine(boxes[0], boxes[1], !rate.isEmpty(), rate, boxes[2], boxes[3], true, lines);
    QTEST(int(r.fault), "fault");
    QTEST(QStringList({r.rate, r.taxable, r.vat}).join(u'|'), "cells");
    // Rewriting a line of a full grid is no fourth line.
    if (lines == 3)
        QVERIFY(readVatLine(boxes[0], boxes[1], true, rate, boxes[2], boxes[3], false, lines).ok());
}

void TestJournalRules::firstVatLine_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("outOfScope");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("vat");
    QTest::newRow("122,00 at 22") << "122,00" << "22,00" << false << "100,00" << "22,00";
    QTest::newRow("100,00 at 22") << "100,00" << "22,00" << false << "81,97" << "18,03";
    QTest::newRow("out of scope") << "100,00" << "22,00" << true << "100,00" << "0,00";
    QTest::newRow("grouped total") << "1.220,00" << "22,00" << false << "1000,00" << "220,00";
}

void TestJournalRules::firstVatLine()
{
    QFETCH(QString, total);
    QFETCH(QString, rate);
    QFETCH(bool, outOfScope);
    const ProposedVatLine line = proposeFirstVatLine(total, rate, outOfScope);
    QTEST(line.taxable, "taxable");
    QTEST(line.vat, "vat");
}

void TestJournalRules::vatTotals()
{
    const VatTotals t = ::vatTotals({{"22,00", "1.000,00", "220,00"}, {"0", "50,00", "9,00"}, {"", "", ""}});
    QCOMPARE((QStringList{t.taxable, t.outOfScope, t.vat, t.computedTotal}),
             (QStringList{"1.000,00", "50,00", "220,00", "1.270,00"}));
    // A code stored at 0,00 is in scope; many small sums stay exact.
    QList<VatGridRow> tenths(10, {"0,00", "0,10", "0,00"});
    QCOMPARE(::vatTotals(tenths).taxable, QStringLiteral("1,00"));
    const VatTotals empty = ::vatTotals({});
    QCOMPARE((QStringList{empty.taxable, empty.outOfScope, empty.vat, empty.computedTotal}),
             (QStringList{"0,00", "0,00", "0,00", "0,00"}));
}

void TestJournalRules::accountLineAmount_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("dare");
    QTest::addColumn<QString>("avere");
    using F = AccountLineAmount::Fault;
    QTest::newRow("1234567/5") << "1234567" << "5" << "D" << int(F::None) << 0 << "1.234.567,50" << "0,00";
    QTest::newRow("empty/5") << "" << "5" << "D" << int(F::None) << 0 << "0,50" << "0,00";
    QTest::newRow("-12/empty") << "-12" << "" << "D" << int(F::None) << 0 << "-12,00" << "0,00";
    QTest::newRow("007/empty") << "007" << "" << "A" << int(F::None) << 0 << "0,00" << "7,00";
    QTest::newRow("-0/50 on A") << "-0" << "50" << "A" << int(F::None) << 0 << "0,00" << "-0,50";
    QTest::newRow("0/00 is empty: 159") << "0" << "00" << "D" << int(F::Empty) << 0 << "" << "";
    QTest::newRow("-0/empty is empty: 159") << "-0" << "" << "D" << int(F::Empty) << 0 << "" << "";
    QTest::newRow("minus alone: 161") << "-" << "" << "D" << int(F::NotNumber) << int(Box::Whole) << "" << "";
    QTest::newRow("decimals not digits: 161") << "1" << "5a" << "D" << int(F::NotNumber) << int(Box::Decimals)
                                              << "" << "";
    QTest::newRow("no side: 159 Segno") << "1" << "" << "" << int(F::NoSide) << 0 << "" << "";
}

void TestJournalRules::accountLineAmount()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(QString, side);
    const AccountLineAmount r = readAccountLineAmount(whole, decimals, side);
    QTEST(int(r.fault), "fault");
    QTEST(int(r.faultyBox), "box");
    QTEST(r.dare, "dare");
    QTEST(r.avere, "avere");
}

void TestJournalRules::registrationTotal_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("wholeBox");
    QTest::addColumn<QString>("shown");
    using F = RegistrationTotal::Fault;
    QTest::newRow("-12/5: the minus leaves the box") << "-12" << "5" << int(F::None) << "12" << "12,50";
    QTest::newRow("007") << "007" << "" << int(F::None) << "007" << "7,00";
    QTest::newRow("empty/5") << "" << "5" << int(F::None) << "" << "0,50";
    QTest::newRow("grouped") << "1234" << "5" << int(F::None) << "1234" << "1.234,50";
    QTest::newRow("0/00: 159") << "0" << "00" << int(F::Empty) << "0" << "";
    QTest::newRow("both empty: 159") << "" << "" << int(F::Empty) << "" << "";
    QTest::newRow("letters: 161") << "1x" << "" << int(F::NotNumber) << "1x" << "";
    QTest::newRow("beyond 32 bits: 161") << "2147483648" << "" << int(F::NotNumber) << "2147483648" << "";
    QTest::newRow("largest 32-bit whole") << "2147483647" << "" << int(F::None) << "2147483647"
                                         << "2.147.483.647,00";
}

void TestJournalRules::registrationTotal()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    const RegistrationTotal r = readRegistrationTotal(whole, decimals);
    QTEST(int(r.fault), "fault");
    QTEST(r.wholeBox, "wholeBox");
    QTEST(r.shown, "shown");
}

void TestJournalRules::headerNumbers()
{
    QCOMPARE(wholeNumberFieldMessage(" "), 159);
    QCOMPARE(wholeNumberFieldMessage("12a"), 161);
    QCOMPARE(wholeNumberFieldMessage("2147483648"), 161);
    QCOMPARE(wholeNumberFieldMessage("99999999999999999999999"), 161);
    QCOMPARE(wholeNumberFieldMessage("2147483647"), 0);

    // The document number of a sales registration becomes the protocol: a
    // number that would not fit is refused, never replaced by another.
    QCOMPARE(checkNumericDocumentNumber("-15", 303).text, QStringLiteral("15"));
    QCOMPARE(checkNumericDocumentNumber("0013", 303).text, QStringLiteral("13"));
    QCOMPARE(checkNumericDocumentNumber("12A", 303).intMessage, 303);
    QCOMPARE(checkNumericDocumentNumber("12A", 333).intMessage, 333);
    QCOMPARE(checkNumericDocumentNumber("2147483648", 303).intMessage, 161);
    QCOMPARE(checkNumericDocumentNumber("12345678901", 303).intMessage, 161);
    QCOMPARE(checkNumericDocumentNumber("2147483647", 303).text, QStringLiteral("2147483647"));
}

void TestJournalRules::lineAmounts_data()
{
    QTest::addColumn<QString>("movement");
    QTest::addColumn<QList<JournalLine>>("lines");
    QTest::addColumn<QString>("outOfScope");
    QTest::addColumn<QString>("expected");
    const QList<JournalLine> sales{line("C", "", "D"), line("", "N", "A"), line("", "I", "A")};
    const QList<JournalLine> purchase{line("", "N", "D"), line("F", "", "A"), line("", "I", "D")};
    QTest::newRow("VE") << "VE" << sales << "0,00" << "122,00||VE|13/2026 |100,00|| |22,00||";
    QTest::newRow("NC mirrors") << "nc" << sales << "0,00" << "|122,00|NC|13/2026 100,00||| 22,00|||";
    QTest::newRow("AC") << "AC" << purchase << "0,00" << "100,00||| |122,00|AC|13/2026 22,00|||";
    QTest::newRow("NF") << "NF" << purchase << "0,00" << "|100,00|| 122,00||NF|13/2026 |22,00||";
    QTest::newRow("out of scope joins the taxable line")
        << "VE" << sales << "10,00" << "122,00||VE|13/2026 |110,00|| |22,00||";
    QTest::newRow("GE: first D and first A")
        << "GE" << QList<JournalLine>{line("", "", "D"), line("C", "", "D"), line("", "", "A"), line("", "", "A")}
        << "0,00" << "122,00||| ||| |122,00|| |||";
}

void TestJournalRules::lineAmounts()
{
    QFETCH(QString, movement);
    QFETCH(QList<JournalLine>, lines);
    QFETCH(QString, outOfScope);
    const LineProposalInput input{movement, false, "122,00", "22,00", "100,00", outOfScope, "13", "2026"};
    proposeLineAmounts(lines, input);
    QTEST(cells(lines), "expected");
}

void TestJournalRules::proposedOnceItemFollowsProtocol()
{
    QList<JournalLine> lines{line("C", "", "D", "120,00"), line("", "N", "A", "", "98,00"),
                             line("", "I", "A", "", "22,00")};
    const LineProposalInput input{"VE", true, "122,00", "22,00", "100,00", "0,00", "14", "2026"};
    proposeLineAmounts(lines, input);
    QCOMPARE(cells(lines), QStringLiteral("120,00|||14/2026 |98,00|| |22,00||"));
    QList<JournalLine> general{line("", "", "D", "5,00"), line("", "", "A", "", "5,00")};
    LineProposalInput proposed;
    proposed.movement = QStringLiteral("GE");
    proposed.blnAlreadyProposed = true;
    proposed.total = QStringLiteral("122,00");
    proposeLineAmounts(general, proposed);
    QCOMPARE(cells(general), QStringLiteral("5,00||| |5,00||"));
    QList<JournalLine> none;
    proposeLineAmounts(none, input);
    QVERIFY(none.isEmpty());
}

void TestJournalRules::vatLinesAgainstTotal()
{
    QCOMPARE(checkVatLines(true, "122,00", "0,00").intMessage, 297);
    const LinesCheck off = checkVatLines(false, "122,00", "121,99");
    QCOMPARE(off.intMessage, 296);
    QCOMPARE(off.argument, QStringLiteral("0,01"));
    QCOMPARE(checkVatLines(false, "1.234,50", "1234,5").intMessage, 0);
    QCOMPARE(checkVatLines(false, "100,00", "1.334,50").argument, QStringLiteral("1234,50"));
}

void TestJournalRules::accountLinesCheck_data()
{
    QTest::addColumn<QList<JournalLine>>("lines");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("row");
    QTest::newRow("balanced on the total") << QList<JournalLine>{line("", "", "D", "122,00", "0,00"),
                                                               line("", "", "A", "0,00", "122,00")}
                                           << "122,00" << 0 << "" << -1;
    QTest::newRow("Dare over Avere: 306 10,00")
        << QList<JournalLine>{line("", "", "D", "100,00", "0,00"), line("", "", "A", "0,00", "90,00")} << "100,00"
        << 306 << "10,00" << -1;
    QTest::newRow("Avere over Dare: 306 -10,00")
        << QList<JournalLine>{line("", "", "D", "90,00", "0,00"), line("", "", "A", "0,00", "100,00")} << "100,00"
        << 306 << "-10,00" << -1;
    QTest::newRow("balanced off the total: 296 22,00")
        << QList<JournalLine>{line("", "", "D", "100,00", "0,00"), line("", "", "A", "0,00", "100,00")}
        << "122,00" << 296 << "22,00" << -1;
    QTest::newRow("to the cent over many lines")
        << QList<JournalLine>{line("", "", "D", "0,10", "0,00"), line("", "", "D", "0,20", "0,00"),
                              line("", "", "A", "0,00", "0,30")}
        << "0,30" << 0 << "" << -1;
    QTest::newRow("a zero line: 305") << QList<JournalLine>{line("", "", "D", "122,00", "0,00"),
                                                            line("", "", "A", "0,00", "0,00"),
                                                            line("", "", "A", "0,00", "122,00")}
                                      << "122,00" << 305 << "" << 1;
    QTest::newRow("customer without party: 301")
        << QList<JournalLine>{line("", "", "A", "0,00", "5,00"), line("C", "", "D", "5,00", "0,00", "")} << "5,00"
        << 301 << "" << 1;
    QTest::newRow("supplier without party: 302")
        << QList<JournalLine>{line("F", "", "A", "0,00", "5,00", " ")} << "5,00" << 302 << "" << 0;
    QTest::newRow("no Avere line: 304")
        << QList<JournalLine>{line("", "", "D", "5,00", "0,00"), line("", "", "D", "0,00", "5,00")} << "5,00"
        << 304 << "" << -1;
    QTest::newRow("no line: 304") << QList<JournalLine>{} << "5,00" << 304 << "" << -1;
}

void TestJournalRules::accountLinesCheck()
{
    QFETCH(QList<JournalLine>, lines);
    QFETCH(QString, total);
    const LinesCheck r = checkAccountLines(lines, total);
    QTEST(r.intMessage, "message");
    QTEST(r.argument, "argument");
    QTEST(r.row, "row");
}

QTEST_GUILESS_MAIN(TestJournalRules)
#include "tst_journalrules.moc"
