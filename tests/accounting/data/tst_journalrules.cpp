// The arithmetic of a journal registration: the amounts of the account lines
// and of the header, the proposed line amounts and the checks of the lines
// against the total.
#include "accounting/data/journalrules.h"

#include <QTest>

using Box = TypedAmount::Fault;

namespace {

// The account defaults to x, so a customer or supplier line passes the party check unless a row
// gives an empty or blank account. Dare and avere default to empty, the state before any amount is
// proposed.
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

// A single decimal digit counts as tenths: 5 means 50 cents. The minus belongs to the whole box
// and has to survive a zero there, so -0 with 50 gives -0,50. A zero amount counts as empty. The
// amount goes to the side asked for and the other gets 0,00; on a fault both stay empty, and a box
// is named for NotNumber alone.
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

// The header total drops the minus: -12 with 5 leaves 12 in the box and shows 12,50, where an
// account line would keep it. Leading zeros stay in the box but not in the shown text. The whole
// part must fit 32 bits, so 2147483647 passes and 2147483648 is refused. On a fault the box still
// holds what was typed.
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

// Zero stands for an accepted field, 159 for a blank one, 161 for one that is not a number or is
// above 2147483647. The long run of nines is beyond 64 bits as well, so a conversion that wraps at
// a wider type would show here.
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
    // The second argument is the message for a document number with letters in it; a number that
    // is too large answers 161 instead.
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
    // 100,00 and 10,00 give 110,00 on the N line. The total is copied as passed, so the proposal
    // does not balance the lines itself: 122,00 stands against 132,00.
    QTest::newRow("out of scope joins the taxable line")
        << "VE" << sales << "10,00" << "122,00||VE|13/2026 |110,00|| |22,00||";
    // The total goes once to the first D line and once to the first A line; the C line, second on
    // its side, gets neither an amount nor an item.
    QTest::newRow("GE: first D and first A")
        << "GE" << QList<JournalLine>{line("", "", "D"), line("C", "", "D"), line("", "", "A"), line("", "", "A")}
        << "0,00" << "122,00||| ||| |122,00|| |||";
}

void TestJournalRules::lineAmounts()
{
    QFETCH(QString, movement);
    QFETCH(QList<JournalLine>, lines);
    QFETCH(QString, outOfScope);
    // The fields are, in order, movement, already proposed, total, VAT, taxable, out of scope,
    // protocol and year. The call changes the list it is given, so that same list is compared
    // afterwards.
    const LineProposalInput input{movement, false, "122,00", "22,00", "100,00", outOfScope, "13", "2026"};
    proposeLineAmounts(lines, input);
    QTEST(cells(lines), "expected");
}

// Once amounts were proposed, those in the lines have to last: 120,00 and 98,00 stay although the
// input says 122,00 and 100,00. The item of the customer line is still refreshed from the
// protocol, here 14/2026, while its item movement is left as it was. The GE lines do not change at
// all.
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

// With true as first argument the answer is 297, although the amounts differ too. Otherwise they
// are compared by value, so 1.234,50 equals 1234,5. The difference given with 296 has no sign and
// no grouping: 100,00 against 1.334,50 gives 1234,50.
void TestJournalRules::vatLinesAgainstTotal()
{
    QCOMPARE(checkVatLines(true, "122,00", "0,00").intMessage, 297);
    const LinesCheck off = checkVatLines(false, "122,00", "121,99");
    QCOMPARE(off.intMessage, 296);
    QCOMPARE(off.argument, QStringLiteral("0,01"));
    QCOMPARE(checkVatLines(false, "1.234,50", "1234,5").intMessage, 0);
    QCOMPARE(checkVatLines(false, "100,00", "1.334,50").argument, QStringLiteral("1234,50"));
}

// Message 306 carries dare minus avere with its sign, 10,00 or -10,00; 296 comes when the two
// sides agree with each other but not with the total. The row is the index of the faulty line for
// 301, 302 and 305, and -1 when the fault belongs to the whole list.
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
    // In binary floating point 0.1 + 0.2 does not equal 0.3, so the sums have to be kept in cents
    // or rounded to them before they are compared.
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
    // A blank counts as no account. The missing party is answered first, although this list also
    // has no D line and its sides differ.
    QTest::newRow("supplier without party: 302")
        << QList<JournalLine>{line("F", "", "A", "0,00", "5,00", " ")} << "5,00" << 302 << "" << 0;
    // The second line has 5,00 in avere, so both sums agree; it is the side D on both lines that
    // gives 304.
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
