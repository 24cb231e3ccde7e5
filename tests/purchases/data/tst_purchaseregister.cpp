// The purchase register: a period over a year of documents (the last 50 by
// protocol, months stored with and without their zero, quarters, another
// year with the same protocols), the fourteen cells of a row, and the
// delete of one document by protocol and year in its own transaction.
#include "core/db.h"
#include "purchases/data/purchaseregister.h"
#include "testharness.h"
#include "textcolumnscheck.h"

#include <QTest>

namespace {

// The SQL texts below that spell out 2025, in cells_data and in the counts after a delete, depend
// on this value and have to change with it.
constexpr int kYear = 2025;

// Holds just the columns the tests vary. The month is text, not a number, because "3" and "03"
// must reach the table as two different values.
struct Doc
{
    qint64 protocol;
    int year;
    QString month;
    // The default lets a braced list stop after the month, as in addDoc({7, kYear, "3"}).
    QString kind = QStringLiteral("FATT");
};

void addDoc(const Doc &d)
{
    // The month is bound before the year, following the column list and not the order of Doc's
    // fields. Swapping the two would store the year as the month.
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, "
                  "A_DocTipo, A_DocFornitore, A_DocImponibileTot, A_DocIvaTot, A_DocTotale) "
                  "VALUES (?, '10', ?, ?, ?, 'rossi srl', '100,00', '22,00', '122,00')",
                  {d.protocol, d.month, d.year, d.kind});
}

// Gives the protocols of kYear for one period, in the order the register returns them. The result
// of the read is dropped because it is false for an empty period too. Only err tells a failure,
// which is printed as a warning so that the caller's comparison can be understood when it fails.
QList<qint64> read(int lngPeriodo)
{
    DbRows rows;
    DbError err;
    mblnReadPurchaseRegister(kYear, lngPeriodo, rows, err);
    if (err.failed())
        qWarning() << err.strDetails;
    QList<qint64> out;
    // The column comes first and the row second in number(), so this walks down column 1, the
    // protocol.
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.number(1, r);
    return out;
}

// Reads the first cell of the first row, which is the whole result of a SELECT COUNT(*).
qint64 count(const QString &sql) { return TestEnv::query(sql).number(0, 0); }

} // namespace

class TestPurchaseRegister : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periodsOverAYear();
    void cells_data();
    void cells();
    void deleteByProtocolAndYear();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
};

void TestPurchaseRegister::periodsOverAYear()
{
    TestEnv env;
    // 120 documents of 2025, one a month in turn, "3" and "03" in alternate
    // rounds; the first ten protocols again in 2024.
    for (int n = 1; n <= 120; ++n) {
        // Runs from 1 to 12 and starts again: n = 12 gives 12, n = 13 gives 1, n = 120 gives 12.
        // Each month therefore receives ten documents.
        const int m = (n - 1) % 12 + 1;
        // The integer division numbers the rounds from 0 to 9, and the odd ones pad the month: n =
        // 3 is in round 0 and stores "3", n = 15 is in round 1 and stores "03".
        const QString month = ((n - 1) / 12) % 2 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : QString::number(m);
        addDoc({n, kYear, month});
        // These share protocol and month with documents of 2025, so a read that forgot the year
        // would return 130 rows for the whole year instead of 120.
        if (n <= 10)
            addDoc({n, 2024, month});
    }
    const QList<qint64> last50 = read(-1);
    QCOMPARE(last50.size(), 50);
    QCOMPARE(last50.first(), 120);  // highest first: the window sorts them
    QCOMPARE(last50.last(), 71);
    QCOMPARE(read(0).size(), 120);
    // March takes every twelfth protocol from 3 on, stored in turn as "3" and "03". A filter on
    // one spelling would find five of the ten. A month comes back lowest protocol first, unlike
    // the last 50.
    QCOMPARE(read(3), (QList<qint64>{3, 15, 27, 39, 51, 63, 75, 87, 99, 111}));
    // Period -13 is October to December: three months of ten documents make 30, and (n - 1) % 12
    // is 9, 10 or 11 for each of them.
    const QList<qint64> q4 = read(-13);
    QCOMPARE(q4.size(), 30);
    for (qint64 n : q4)
        QVERIFY2((n - 1) % 12 >= 9, qPrintable(QString::number(n)));
    QCOMPARE(read(-10).size(), 30);
    // The year and every month text are bound.
    const RegisterStatement s = mRegisterStatement(purchaseRegisterTable(), kYear, -11);
    // A quarter has three months in two spellings each, which with the year makes 3 * 2 + 1 = 7
    // parameters.
    QCOMPARE(s.params.size(), 7);
    QVERIFY(!s.sql.contains(QStringLiteral("2025")));

    DbRows rows;
    DbError err;
    TestEnv::exec("DELETE FROM tb_documenti_acquisto");
    // An empty period also returns false, so a caller has to look at err to tell "no documents"
    // from a failed read.
    QVERIFY(!mblnReadPurchaseRegister(kYear, 0, rows, err));
    QVERIFY(!err.failed());
}

// Each row pairs a complete INSERT with the fourteen texts expected from it. The document dates
// and amounts are stored as text, so the cells show how they were written and not a recomputed
// form.
void TestPurchaseRegister::cells_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("cells");
    // The VALUES lists below follow this column order, with the supplier code second and the
    // protocol third. A column added here needs a value in all five rows.
    const QString head = QStringLiteral(
        "INSERT INTO tb_documenti_acquisto (I_CodDocumento, I_CodFornitore, I_NumProtocollo, A_DocGiornoReg, "
        "A_DocMeseReg, N_DocAnnoReg, A_NumDocumento, A_DocGiorno, A_DocMese, A_DocAnno, A_DocFornitore, "
        "A_DocImponibileTot, A_DocFuoriCampoIva, A_DocIvaTot, A_DocTotale, A_DocTipo, B_DocRitAcc, A_DocRitAcc, "
        "A_DocNettoDaPagare) VALUES ");
    QTest::newRow("invoice, no withholding")
        << head + "(1, 7, 1, '10', '01', 2025, 'A/12', '08', '01', '2025', 'ROSSI srl', '150,00', '0,00', '24,00', "
                  "'174,00', 'FATT', 0, '', '')"
        << QStringList{"1", "7", "FATT", "1", "10/01/2025", "Fattura", "A/12", "08/01/2025", "ROSSI srl", "150,00",
                       "0,00", "24,00", "-0,00", "174,00"};
    // The month stored as '2' stays unpadded in "20/2/2025", the supplier gains a capital letter,
    // and a withholding made of blanks counts as zero. The amounts of a credit note carry no minus
    // sign.
    QTest::newRow("credit note as stored")
        << head + "(2, 8, 2, '20', '2', 2025, '5', '19', '02', '2025', 'bianchi', '30,00', '0,00', '6,60', '36,60', "
                  "'NOTA', 0, '   ', '')"
        << QStringList{"2", "8", "NOTA", "2", "20/2/2025", "Nota di Cr.", "5", "19/02/2025", "Bianchi", "30,00",
                       "0,00", "6,60", "-0,00", "36,60"};
    // With the flag at -1 the last cell is the stored net to pay, 1.220,00 - 200,00 = 1.020,00,
    // and no longer the document total.
    QTest::newRow("withholding: the net to pay")
        << head + "(3, 9, 3, '05', '08', 2025, '9', '01', '08', '2025', 'verdi', '1.000,00', '0,00', '220,00', "
                  "'1.220,00', 'FATT', -1, '200,00', '1.020,00')"
        << QStringList{"3", "9", "FATT", "3", "05/08/2025", "Fattura", "9", "01/08/2025", "Verdi", "1.000,00",
                       "0,00", "220,00", "-200,00", "1.020,00"};
    // The last two cells follow different columns. The withholding cell shows the amount whatever
    // the flag says, while the last cell obeys the flag: 122,00 and not 109,50.
    QTest::newRow("withholding amount without the flag")
        << head + "(4, 9, 4, '05', '08', 2025, '9', '01', '08', '2025', 'verdi', '100,00', '0,00', '22,00', "
                  "'122,00', 'FATT', 0, '12,50', '109,50')"
        << QStringList{"4", "9", "FATT", "4", "05/08/2025", "Fattura", "9", "01/08/2025", "Verdi", "100,00",
                       "0,00", "22,00", "-12,50", "122,00"};
    // The kind is compared with its case, so 'fatt' does not count as "FATT" and gets the other
    // label. A document date of three NULLs still shows its two separators.
    QTest::newRow("kind in lower case, NULLs")
        << head + "(5, NULL, 5, '05', '08', 2025, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '50,00', "
                  "'fatt', NULL, NULL, NULL)"
        << QStringList{"5", "", "fatt", "5", "05/08/2025", "Nota di Cr.", "", "//", "", "", "", "", "-0,00",
                       "50,00"};
}

// Sends one stored row through both reads, the typed rows and the plain texts, and expects the
// same fourteen cells, so a change to one formatter must be made in the other as well.
void TestPurchaseRegister::cells()
{
    QFETCH(QString, insert);
    QFETCH(QStringList, cells);
    TestEnv env;
    TestEnv::exec(insert);
    DbRows rows;
    DbError err;
    QVERIFY(mblnReadPurchaseRegister(kYear, 0, rows, err));
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(purchaseRegisterCells(rows, 0), cells);
    // The register window reads the same period as texts.
    DbTexts texts;
    QVERIFY(mblnReadPurchaseRegisterTexts(kYear, 0, texts, err));
    QStringList read = mlstTextRows(texts).value(0);
    // Rewrites the list in place: before this call it holds the stored texts, after it the cells.
    purchaseRegisterTextCells(read);
    QCOMPARE(read, cells);
    mCheckTextColumns(texts, 0, read, purchaseRegisterTextCols());
}

// Of the three documents, one shares only the protocol with the deleted one and one only the year,
// so a condition lacking either column would remove a row too many.
void TestPurchaseRegister::deleteByProtocolAndYear()
{
    TestEnv env;
    addDoc({7, kYear, "3"});
    addDoc({7, 2024, "3"});
    addDoc({8, kYear, "3"});
    // The journal registration and the instalments of protocol 7 stay.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo) VALUES (1, ?, 7)",
                  {kYear});
    // Tied to the document by protocol and year alone, so a delete that followed that tie into the
    // other tables would lower the counts below.
    TestEnv::exec("INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno) VALUES (7, ?)", {kYear});

    QVERIFY(PurchaseRegisterStore::deletePurchaseDocument(7, kYear).ok());
    QCOMPARE(count("SELECT COUNT(*) FROM tb_documenti_acquisto WHERE I_NumProtocollo = 7 AND N_DocAnnoReg = 2025"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_documenti_acquisto WHERE I_NumProtocollo = 7 AND N_DocAnnoReg = 2024"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_documenti_acquisto WHERE I_NumProtocollo = 8"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_main"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze_acquisti"), 1);
    // Gone meanwhile: nothing to delete, and still deleted.
    QVERIFY(PurchaseRegisterStore::deletePurchaseDocument(7, kYear).ok());
}

void TestPurchaseRegister::failuresChangeNothing_data()
{
    QTest::addColumn<QString>("fault");
    // The trigger makes the DELETE itself fail, before any commit is tried.
    QTest::newRow("statement") << "CREATE TRIGGER keep BEFORE DELETE ON tb_documenti_acquisto "
                                  "BEGIN SELECT RAISE(ABORT, 'kept'); END";
    // A deferred check that only the commit makes.
    QTest::newRow("commit") << "COMMIT";
}

void TestPurchaseRegister::failuresChangeNothing()
{
    QFETCH(QString, fault);
    TestEnv env;
    addDoc({7, kYear, "3"});
    // The store is handed this connection instead of using the overload without one, because the
    // commit fault is armed on a connection and must be on the one that deletes.
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // "COMMIT" is only a marker compared here and never run as SQL. The other value is a real
    // statement that creates the trigger.
    if (fault == u"COMMIT") {
        QVERIFY(mblnArmCommitFault(conn, QStringLiteral("tb_documenti_acquisto")));
    } else {
        TestEnv::exec(fault);
    }
    const DocumentDeleteResult r = PurchaseRegisterStore::deletePurchaseDocument(conn, 7, kYear);
    if (fault == u"COMMIT")
        mDisarmCommitFault(conn);
    mCloseDb(conn);
    QCOMPARE(r.status, DocumentDeleteStatus::Failed);
    // Both faults end in the same status and message, so a caller need not know whether the
    // statement or the commit failed.
    QCOMPARE(r.error.intMessage, 100);
    // Counted after the connection is closed, so it sees what was really kept in the data file.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_documenti_acquisto"), 1);
}

QTEST_MAIN(TestPurchaseRegister)
#include "tst_purchaseregister.moc"
