// The register of the delivery notes (period statement, invoicing state,
// delete of one note) and the data of the printed note (Bolla_Dati and its
// rows), on a temporary data file.
#include "testharness.h"

#include "core/dataenv.h"
#include "core/variant.h"
#include "sales/delivery_notes/data/deliverynoteprintdata.h"
#include "sales/delivery_notes/data/deliverynoteregister.h"

#include <QtTest>

namespace {

// The year under test. Several tests also store notes in kYear - 1, so a query that loses its year
// condition changes a count or a result.
constexpr int kYear = 2025;

// Stores one header and exactly one row, so a note adds 1 to the count of each table. The month is
// stored as the text passed in, which lets a test mix "3" and "03"; the day is fixed at '05'.
void insertDdt(int intNumber, int intYear, const QString &strMonth, int intLink)
{
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, A_BollaCausale, "
                  "A_BollaCliente, N_BollaNumFattura) VALUES (?, ?, '05', ?, 'vendita', 'rossi spa', ?)",
                  {intNumber, intYear, strMonth, intLink});
    TestEnv::exec("INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_DescBollaArticolo) VALUES (?, ?, 'x')",
                  {intNumber, intYear});
}

// The table name is put into the SQL text because a placeholder can't stand for an identifier, so
// pass only literal names. The year is bound as usual.
int count(const char *table, int intYear)
{
    return TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE N_BollaAnno = ?").arg(QLatin1String(table)),
                          {intYear})
        .at(0, 0)
        .toInt();
}

} // namespace

// The slots that touch the database each build their own TestEnv, so none relies on notes left by
// another or on the order of the slots.
class TestDeliveryNoteRegister : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with statusCodesAndTexts by the _data suffix; renaming one means renaming
    // the other.
    void statusCodesAndTexts_data();
    void statusCodesAndTexts();
    void periodsOfTheYear();
    void deleteTakesHeaderAndRowsTogether();
    void printDataJoinsAsStored();
    void printDataOfAMissingNote();
};

void TestDeliveryNoteRegister::statusCodesAndTexts_data()
{
    QTest::addColumn<QVariant>("link");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // A positive link is an invoice number and gives "A", and exactly -1 gives "N". Zero, null and
    // other negatives such as -2 give an empty code and an empty text.
    QTest::newRow("invoice 12") << QVariant(12) << "A" << "Allegato a fattura";
    QTest::newRow("not to attach") << QVariant(-1) << "N" << "Da non allegare a fattura";
    QTest::newRow("open") << QVariant(0) << "" << "";
    QTest::newRow("null") << QVariant() << "" << "";
    QTest::newRow("-2") << QVariant(-2) << "" << "";
}

void TestDeliveryNoteRegister::statusCodesAndTexts()
{
    QFETCH(QVariant, link);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(mstrDdtStatusCode(link), code);
    QCOMPARE(mstrDdtStatusText(code), text);
    // The printed state is compared upper-cased.
    QCOMPARE(mstrDdtStatusText(code.toLower()), text);
}

void TestDeliveryNoteRegister::periodsOfTheYear()
{
    TestEnv env;
    // Months: 7 gets "3", 8 gets "03", the others "04". Links cycle with n % 3: 120 gives 0 and so
    // link 12, 7 gives 1 and so -1, 8 gives 2 and so 0.
    for (int n = 1; n <= 120; ++n)
        insertDdt(n, kYear, n == 7 ? QStringLiteral("3") : n == 8 ? QStringLiteral("03") : QStringLiteral("04"),
                  n % 3 == 0 ? 12 : n % 3 == 1 ? -1 : 0);
    // A March note of the year before, which would be a third row in the March result if only the
    // month were matched.
    insertDdt(119, kYear - 1, QStringLiteral("03"), 0);
    DbRows rows;
    DbError err;
    // The last 50: the highest numbers of the year, highest first.
    QVERIFY(mblnReadRegister(ddtRegisterTable(), kYear, -1, rows, err));
    // Period -1 gives at most 50 notes: 120 down to 71 is 50 rows.
    QCOMPARE(rows.rowCount(), 50);
    QCOMPARE(rows.text(1, 0), QStringLiteral("120"));
    QCOMPARE(rows.text(1, 49), QStringLiteral("71"));
    // Column 2 is day, month and year joined with slashes. Column 5 is the raw invoice link,
    // turned into a code only here: note 120 has link 12, hence "A".
    QCOMPARE(QStringList({rows.text(2, 0), rows.text(3, 0), rows.text(4, 0), mstrDdtStatusCode(rows.at(5, 0))}),
             QStringList({"05/04/2025", "vendita", "rossi spa", "A"}));
    // Period 0 is the whole year, without the limit of 50.
    QVERIFY(mblnReadRegister(ddtRegisterTable(), kYear, 0, rows, err));
    QCOMPARE(rows.rowCount(), 120);
    // March: "3" and "03", not the other year's.
    QVERIFY(mblnReadRegister(ddtRegisterTable(), kYear, 3, rows, err));
    // A month lists its notes lowest number first, the reverse of the last-50 view.
    QCOMPARE(QStringList({rows.text(1, 0), rows.text(1, 1)}), QStringList({"7", "8"}));
    QCOMPARE(rows.rowCount(), 2);
}

void TestDeliveryNoteRegister::deleteTakesHeaderAndRowsTogether()
{
    TestEnv env;
    insertDdt(3, kYear, QStringLiteral("03"), 12);
    insertDdt(4, kYear, QStringLiteral("03"), 0);
    // Same number in another year: the delete must match on number and year together.
    insertDdt(3, kYear - 1, QStringLiteral("03"), 0);
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattTipo) VALUES (12, ?, 'DIF')", {kYear});
    // A note attached to an invoice goes like any other; the invoice stays.
    QVERIFY(DdtRegisterStore::deleteDdt(3, kYear).ok());
    // Note 4 is what remains in this year, with its one row.
    QCOMPARE(count("tb_bolle_main", kYear), 1);
    QCOMPARE(count("tb_bolle_descrizione", kYear), 1);
    QCOMPARE(count("tb_bolle_main", kYear - 1), 1);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").at(0, 0).toInt(), 1);
    // Rows that cannot go keep the header too.
    TestEnv::exec("CREATE TRIGGER keep_rows BEFORE DELETE ON tb_bolle_descrizione BEGIN "
                  "SELECT RAISE(ABORT, 'rows kept'); END");
    const DocumentDeleteResult res = DdtRegisterStore::deleteDdt(4, kYear);
    // The trigger aborts the delete of the rows, and its message must reach strDetails. The counts
    // below show that a failed delete leaves both tables as they were.
    QCOMPARE(res.status, DocumentDeleteStatus::Failed);
    QVERIFY(res.error.strDetails.contains(QStringLiteral("rows kept")));
    QCOMPARE(count("tb_bolle_main", kYear), 1);
    QCOMPARE(count("tb_bolle_descrizione", kYear), 1);
}

void TestDeliveryNoteRegister::printDataJoinsAsStored()
{
    TestEnv env;
    // The delivery address gets a postcode and a town but no province, while the sender-side parts
    // are empty strings: empty and absent parts must give different results below.
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, A_BollaCliente, "
                  "A_BollaCap, A_BollaComune, A_BollaProvincia, A_BollaCapDest, A_BollaComuneDest, "
                  "A_BollaGiornoRitiro, A_BollaMeseRitiro, A_BollaAnnoRitiro, A_BollaPeso, N_BollaColli, "
                  "B_BollaStampaPrezzi, A_BollaDataInizioTrasporto) "
                  "VALUES (6, ?, '5', '03', 'rossi spa', '', '', '', '20100', 'milano', '', '', '', '12,50', 2, -1, "
                  "'05/03/2025')",
                  {kYear});
    const char *row = "INSERT INTO tb_bolle_descrizione (I_CodDescBolla, I_NumBolla, N_BollaAnno, A_CodArticolo, "
                      "A_DescBollaArticolo, A_DescBollaTipoArticolo, A_DescBollaPrezzo) VALUES (?, 6, ?, ?, ?, ?, ?)";
    // Row 41 goes in before row 40, so the expected order 40, 41 can't come from insertion order.
    TestEnv::exec(row, {41, kYear, "", "nota", "COMM", ""});
    TestEnv::exec(row, {40, kYear, "A1", "bullone", "SART", "9,00"});
    TestEnv::exec(row, {42, kYear - 1, "A9", "altro anno", "SART", ""});
    DataEnvironment &de = deMERVO();
    // The folder must be set before openConnection, so that the shared environment opens this
    // test's temporary data file.
    de.setConnectionFolder(env.dataFolder());
    QVERIFY(de.openConnection());
    DdtPrintData data;
    DbError err;
    QCOMPARE(readDdtPrintData(de, 6, kYear, data, err), DocumentPrintRead::Found);
    de.closeConnection();
    QCOMPARE(data.header.colCount(), 22);
    const DbRows &h = data.header;
    // Parts are joined without padding or trimming: day '5' gives "5/03/2025", three empty pickup
    // parts leave just "//", and three empty address parts leave only the four separating spaces.
    // The weight keeps its comma.
    QCOMPARE(QStringList({h.text(dpNumber, 0), h.text(dpDate, 0), h.text(dpCapTownProvince, 0),
                          h.text(dpPickupDate, 0), h.text(dpWeight, 0), h.text(dpPackages, 0),
                          h.text(dpPrintPrices, 0), h.text(dpTransportStartDate, 0)}),
             QStringList({"6", "5/03/2025", "    ", "//", "12,50", "2", "-1", "05/03/2025"}));
    // A part that holds nothing makes the joined column hold nothing.
    QVERIFY(mblnIsNull(h.at(dpDeliveryCapTownProvince, 0)));
    QCOMPARE(data.rows.colCount(), 10);
    QCOMPARE(data.rows.rowCount(), 2);
    QCOMPARE(QStringList({data.rows.text(drId, 0), data.rows.text(drCode, 0), data.rows.text(drPrice, 0),
                          data.rows.text(drDescription, 1)}),
             QStringList({"40", "A1", "9,00", "nota"}));
}

void TestDeliveryNoteRegister::printDataOfAMissingNote()
{
    TestEnv env;
    insertDdt(9, kYear - 1, QStringLiteral("03"), 0);
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno) VALUES (5, ?)", {kYear});
    DataEnvironment &de = deMERVO();
    de.setConnectionFolder(env.dataFolder());
    QVERIFY(de.openConnection());
    DdtPrintData data;
    DbError err;
    // Another year's number, and one beyond what the command takes.
    QCOMPARE(readDdtPrintData(de, 9, kYear, data, err), DocumentPrintRead::NotFound);
    // 5 + 2^32 is 4294967301, which cut to 32 bits would be 5, a note that exists in this year.
    // NotFound therefore proves the number isn't silently narrowed. The qint64 cast is needed
    // because shifting a 32-bit int by 32 is undefined.
    QCOMPARE(readDdtPrintData(de, 5 + (qint64(1) << 32), kYear, data, err), DocumentPrintRead::NotFound);
    // A note without rows is found with no rows.
    QCOMPARE(readDdtPrintData(de, 5, kYear, data, err), DocumentPrintRead::Found);
    // With no rows the result may be no array at all, so isArray is asked before rowCount.
    QVERIFY(!data.rows.isArray() || data.rows.rowCount() == 0);
    // The rows' table gone: the read fails with its error.
    TestEnv::exec("ALTER TABLE tb_bolle_descrizione RENAME TO tb_altrove");
    // Reopening makes the next read run on a connection opened after the rename.
    de.closeConnection();
    QVERIFY(de.openConnection());
    // The header of note 5 is still there, so a failure on the rows alone must give Failed, not
    // Found with no rows.
    QCOMPARE(readDdtPrintData(de, 5, kYear, data, err), DocumentPrintRead::Failed);
    QVERIFY(err.failed());
    de.closeConnection();
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestDeliveryNoteRegister)
#include "tst_deliverynoteregister.moc"
