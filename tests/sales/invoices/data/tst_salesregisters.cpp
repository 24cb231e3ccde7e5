// The registers of invoices and credit notes: the months each period
// matches, the statement of a period over a year of invoices (the last 50,
// months stored with and without their zero, quarters, other years), the
// kind texts, and the delete of one document in its own transaction (a
// deferred invoice giving back its delivery notes, a failure rolling
// everything back).
#include "core/db.h"
#include "sales/invoices/data/salesregisters.h"
#include "testharness.h"

#include <QTest>

namespace {

// The year under test. Rows with the same numbers under 2024 serve as controls, so a statement
// that matched the number alone would show up as an extra or a missing row.
constexpr int kYear = 2025;

// Writes a header and one description line, because the delete tests check both tables. The month
// is stored as the text given, so "3" and "03" stay different in the table.
void addInvoice(qint64 number, int year, const QString &month, const QString &kind = QStringLiteral("ACC"))
{
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, A_FattTipo, "
                  "A_FattCausale, A_FattCliente, A_FattImponibileTot, A_FattIvaTot, A_FattTotale) "
                  "VALUES (?, '10', ?, ?, ?, 'vendita', 'rossi', '100,00', '22,00', '122,00')",
                  {number, month, year, kind});
    TestEnv::exec("INSERT INTO tb_fatture_descrizione (I_NumFattura, N_FattAnno, A_DescBollaArticolo) VALUES (?, ?, 'x')",
                  {number, year});
}

// The note's own year is kYear throughout; year is that of the invoice it points to. A note of
// 2025 can therefore point to an invoice of 2024.
void addNote(qint64 number, qint64 invoice, int year)
{
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, N_BollaNumFattura, N_BollaFatturaAnno) "
                  "VALUES (?, ?, ?, ?)",
                  {number, kYear, invoice, year});
}

QList<qint64> numbers(const DbRows &rows)
{
    QList<qint64> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.number(1, r);
    return out;
}

// The returned flag is not used, since false also stands for a register without rows. A real
// failure is only logged here, and the caller's comparison of the numbers then has to catch it.
QList<qint64> read(int lngPeriodo)
{
    DbRows rows;
    DbError err;
    mblnReadRegister(RegisterTable::invoices(), kYear, lngPeriodo, rows, err);
    if (err.failed())
        qWarning() << err.strDetails;
    return numbers(rows);
}

// Gives the link as "invoice/year", for example "7/2025". The note is found by its number alone,
// so note numbers must not repeat within a test.
QString notesOf(qint64 number)
{
    return mlstFirstRow("SELECT N_BollaNumFattura || '/' || N_BollaFatturaAnno FROM tb_bolle_main WHERE I_NumBolla = ?",
                        {number})
        .value(0);
}

qint64 count(const QString &sql) { return TestEnv::query(sql).number(0, 0); }

} // namespace

// QTest runs each slot by itself, and those that touch the tables create their own TestEnv first,
// which is why invoice 7 can be added anew in several of them. periodMonths takes its rows from
// periodMonths_data through the matching name.
class TestSalesRegisters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periodMonths_data();
    void periodMonths();
    void periodsOverAYear();
    void kindTexts();
    void deferredInvoiceGivesBackItsNotes();
    void failedHeaderDeleteRollsEverythingBack();
    void otherKindWritesNothing();
    void creditNoteDelete();
};

// Positive periods are months and the quarters count down from -10. Only months below 10 have two
// spellings, so Q1 lists six texts and Q4 three. An empty list means no month filter for -1 and 0,
// but 13 gives one as well.
void TestSalesRegisters::periodMonths_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("months");
    QTest::newRow("last 50") << -1 << QStringList();
    QTest::newRow("all") << 0 << QStringList();
    QTest::newRow("Q1") << -10 << QStringList{"1", "01", "2", "02", "3", "03"};
    QTest::newRow("Q3") << -12 << QStringList{"7", "07", "8", "08", "9", "09"};
    QTest::newRow("Q4") << -13 << QStringList{"10", "11", "12"};
    QTest::newRow("March") << 3 << QStringList{"3", "03"};
    QTest::newRow("November") << 11 << QStringList{"11"};
    QTest::newRow("no period") << 13 << QStringList();
}

void TestSalesRegisters::periodMonths()
{
    QFETCH(int, period);
    QFETCH(QStringList, months);
    QCOMPARE(mlstPeriodMonthTexts(period), months);
    // Every month text is bound, with the year first.
    const RegisterStatement s = mRegisterStatement(RegisterTable::invoices(), kYear, period);
    // Q1 binds seven values, the year and six month texts. For -1 the year is the only one, so the
    // limit of 50 is not among the parameters.
    QCOMPARE(s.params.size(), months.size() + 1);
    QCOMPARE(s.params.value(0).toInt(), kYear);
}

void TestSalesRegisters::periodsOverAYear()
{
    TestEnv env;
    // 73 invoices of 2025, one a month in turn, the month stored with its
    // zero in every second round of the months; the same numbers in 2024.
    for (int n = 1; n <= 73; ++n) {
        const int m = (n - 1) % 12 + 1;
        // Invoice 3 is in round 0 and stores "3"; invoice 15 is in round 1 and stores "03";
        // invoice 27 is in round 2 and stores "3" again.
        const QString month = ((n - 1) / 12) % 2 == 1 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : QString::number(m);
        addInvoice(n, kYear, month);
        // If the year were ignored, these five would turn the 73 into 78 and list invoice 3 twice
        // in March.
        if (n <= 5)
            addInvoice(n, 2024, month);
    }
    QList<qint64> last50 = read(-1);
    QCOMPARE(last50.size(), 50);
    QCOMPARE(last50.first(), 73);  // highest first: the window sorts them
    // 73 down to 24 makes 50 numbers.
    QCOMPARE(last50.last(), 24);
    QCOMPARE(read(0).size(), 73);
    // A month comes back lowest number first, unlike the last 50 above.
    const QList<qint64> march = read(3);
    QCOMPARE(march, (QList<qint64>{3, 15, 27, 39, 51, 63}));  // "3" and "03" alike
    const QList<qint64> q4 = read(-13);
    // 73 invoices are six full rounds and one more January, so the quarter has 6 x 3 = 18.
    QCOMPARE(q4.size(), 18);
    for (qint64 n : q4)
        QVERIFY2((n - 1) % 12 >= 9, qPrintable(QString::number(n)));

    DbRows rows;
    DbError err;
    QVERIFY(mblnReadRegister(RegisterTable::invoices(), kYear, 1, rows, err));
    QCOMPARE(rows.text(2, 0), QStringLiteral("10/1/2025"));
    QCOMPARE(rows.text(3, 0), QStringLiteral("ACC"));
    QCOMPARE(rows.text(8, 0), QStringLiteral("122,00"));
    // No credit note in the year: no row and no failure.
    QVERIFY(!mblnReadRegister(RegisterTable::creditNotes(), kYear, 0, rows, err));
    QVERIFY(!err.failed());
}

void TestSalesRegisters::kindTexts()
{
    // Stored codes match in any letter case, and the way back gives capitals: "imm" becomes
    // "Immediata", then "IMM". Unknown and empty codes give an empty text, which has no way back
    // to check.
    const struct
    {
        const char *stored, *text;
    } cases[] = {{"ACC", "Accompagnatoria"}, {"imm", "Immediata"}, {"Dif", "Differita"}, {"XYZ", ""}, {"", ""}};
    for (const auto &c : cases) {
        const QString text = mstrInvoiceKindText(QString::fromLatin1(c.stored));
        QCOMPARE(text, QString::fromLatin1(c.text));
        if (!text.isEmpty())
            QCOMPARE(mstrInvoiceKindCode(text), QString::fromLatin1(c.stored).toUpper());
    }
}

void TestSalesRegisters::deferredInvoiceGivesBackItsNotes()
{
    TestEnv env;
    addInvoice(7, kYear, "3", "DIF");
    addInvoice(7, 2024, "3", "DIF");
    addInvoice(8, kYear, "3", "DIF");
    for (int n : {1, 2, 3})
        addNote(n, 7, kYear);
    // Notes 4 to 6 must keep their links: one has -1 in both fields, one belongs to invoice 8, and
    // one to number 7 of 2024.
    addNote(4, -1, -1);
    addNote(5, 8, kYear);
    addNote(6, 7, 2024);

    const DocumentDeleteResult res = SalesRegisterStore::deleteInvoice(7, kYear, QStringLiteral("DIF"));
    QVERIFY(res.ok());
    for (int n : {1, 2, 3})
        QCOMPARE(notesOf(n), QStringLiteral("0/0"));
    QCOMPARE(notesOf(4), QStringLiteral("-1/-1"));
    QCOMPARE(notesOf(5), QStringLiteral("8/2025"));
    QCOMPARE(notesOf(6), QStringLiteral("7/2024"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_main WHERE I_NumFattura = 7"), 1);  // 2024 stays
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_descrizione WHERE I_NumFattura = 7 AND N_FattAnno = 2025"), 0);

    // An accompanying invoice changes no delivery note.
    addInvoice(9, kYear, "3", "ACC");
    addNote(7, 9, kYear);
    QVERIFY(SalesRegisterStore::deleteInvoice(9, kYear, QStringLiteral("ACC")).ok());
    QCOMPARE(notesOf(7), QStringLiteral("9/2025"));
}

void TestSalesRegisters::failedHeaderDeleteRollsEverythingBack()
{
    TestEnv env;
    addInvoice(7, kYear, "3", "DIF");
    addNote(1, 7, kYear);
    // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction open.
    // Notes already given back or lines already deleted return only through an explicit rollback,
    // which the checks below depend on.
    TestEnv::exec("CREATE TRIGGER no_header BEFORE DELETE ON tb_fatture_main BEGIN SELECT RAISE(ABORT, 'kept'); END");
    const DocumentDeleteResult res = SalesRegisterStore::deleteInvoice(7, kYear, QStringLiteral("DIF"));
    QCOMPARE(res.status, DocumentDeleteStatus::Failed);
    QVERIFY(res.error.failed());
    QCOMPARE(notesOf(1), QStringLiteral("7/2025"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_descrizione WHERE I_NumFattura = 7"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_main WHERE I_NumFattura = 7"), 1);
}

void TestSalesRegisters::otherKindWritesNothing()
{
    TestEnv env;
    addInvoice(7, kYear, "3", "XYZ");
    // The delete takes the kind in capitals only: "acc" is refused here, although
    // mstrInvoiceKindText accepts small letters.
    for (const char *kind : {"", "XYZ", "acc"})
        QCOMPARE(SalesRegisterStore::deleteInvoice(7, kYear, QString::fromLatin1(kind)).status,
                 DocumentDeleteStatus::NotDeleted);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_main"), 1);
}

void TestSalesRegisters::creditNoteDelete()
{
    TestEnv env;
    for (int year : {kYear, 2024}) {
        TestEnv::exec("INSERT INTO tb_notecredito_main (I_NumNotaCredito, N_NotCrAnno) VALUES (4, ?)", {year});
        TestEnv::exec("INSERT INTO tb_notecredito_descrizione (I_NumNotaCredito, N_NotCrAnno) VALUES (4, ?)", {year});
    }
    QVERIFY(SalesRegisterStore::deleteCreditNote(4, kYear).ok());
    QCOMPARE(count("SELECT COUNT(*) FROM tb_notecredito_main"), 1);
    // Together with the total of 1 below, this shows that the line left is the one of 2024.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_notecredito_descrizione WHERE N_NotCrAnno = 2024"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_notecredito_descrizione"), 1);
}

QTEST_GUILESS_MAIN(TestSalesRegisters)
#include "tst_salesregisters.moc"
