// The silent readers of the settings row: the letterhead of the documents
// and the working settings of the login.
#include "core/db.h"
#include "core/settingsrow.h"
#include "testharness.h"

#include <QTest>

class TestSettingsRow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void letterheadFields();
    void letterheadFlags_data();
    void letterheadFlags();
    void noRowAndFailure();

private:
    // Owned by the class: made in init() and deleted in cleanup() for every test function and data
    // row.
    TestEnv *m_env = nullptr;
    DbConn m_conn;
};

void TestSettingsRow::init()
{
    m_env = new TestEnv;
    // Clears the settings table so that the row a test inserts is the only one, and
    // noRowAndFailure() finds none.
    TestEnv::exec("DELETE FROM tb_impostazioni");
    DbError err;
    QVERIFY(dbOpen(m_conn, err));
}

void TestSettingsRow::cleanup()
{
    mCloseDb(m_conn);
    // The readers must stay silent, so no message may have been recorded. This is read before the
    // environment is deleted.
    QCOMPARE(m_env->messages().count(), 0);
    delete m_env;
    m_env = nullptr;
}

void TestSettingsRow::letterheadFields()
{
    TestEnv::exec("INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpCap, A_ImpComune, A_ImpProvincia, "
                  "A_ImpPIva, A_ImpCodFisc, A_ImpTelefono, A_ImpFax, A_ImpNote, A_ImpLogo, B_ImpAddDati, "
                  "B_ImpAddLogo, A_ImpAltezzaInt, N_ImpIntestFontSize, N_ImpIntestFontColor) VALUES ('Norvane Srl', "
                  "'Via Roma 1', '20100', 'Milano', 'MI', '0123', 'RSS', '02 1', '02 2', 'Note', '/logo.png', -1, 0, "
                  "'1800', 12, 255)");
    Letterhead l;
    DbError err;
    QCOMPARE(readLetterhead(m_conn, l, err), LetterheadRead::Found);
    QCOMPARE(l.companyName, QString("Norvane Srl"));
    QCOMPARE(l.address, QString("Via Roma 1"));
    QCOMPARE(l.capTownProvince, QString("20100   Milano   MI"));
    QCOMPARE(l.vatNumber, QString("0123"));
    QCOMPARE(l.taxCode, QString("RSS"));
    QCOMPARE(l.phone, QString("02 1"));
    QCOMPARE(l.fax, QString("02 2"));
    QCOMPARE(l.notes, QString("Note"));
    QCOMPARE(l.logoFile, QString("/logo.png"));
    QVERIFY(l.addCompanyData);
    QVERIFY(!l.addLogo);
    QCOMPARE(l.storedHeight, QString("1800"));
    // Size and colour are optional; value_or(0) turns an unset one into a failed comparison.
    QCOMPARE(l.fontSize.value_or(0), 12.0);
    QCOMPARE(l.fontColor.value_or(0), 255);
}

// Stored forms of a yes/no column and how they are read: NULL, 0 and blank text mean no, while -1
// and a text such as Vero mean yes.
void TestSettingsRow::letterheadFlags_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("flag");
    QTest::newRow("null") << vntNull() << false;
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("yes") << QVariant(-1) << true;
    QTest::newRow("blank text") << QVariant("  ") << false;
    QTest::newRow("text") << QVariant("Vero") << true;
}

void TestSettingsRow::letterheadFlags()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, flag);
    // The province has no value: the joined line is empty; size and colour
    // are not set.
    TestEnv::exec("INSERT INTO tb_impostazioni (A_ImpCap, A_ImpComune, B_ImpAddDati, B_ImpAddLogo) "
                  "VALUES ('20100', 'Milano', ?, ?)",
                  {stored, stored});
    Letterhead l;
    DbError err;
    QCOMPARE(readLetterhead(m_conn, l, err), LetterheadRead::Found);
    QCOMPARE(l.addCompanyData, flag);
    QCOMPARE(l.addLogo, flag);
    // Postcode and town are there, yet one missing part empties the whole line instead of leaving
    // a partial address.
    QCOMPARE(l.capTownProvince, QString());
    QVERIFY(!l.fontSize);
    QVERIFY(!l.fontColor);
    QCOMPARE(l.storedHeight, QString());
}

void TestSettingsRow::noRowAndFailure()
{
    Letterhead l;
    DbError err;
    QCOMPARE(readLetterhead(m_conn, l, err), LetterheadRead::NoRow);
    QVERIFY(!err.failed());
    WorkingSettings w;
    // The 9 shows that the reader writes the field: without a row it succeeds and sets the
    // defaults, 2 decimals, no bold and prices printed.
    w.decimalsMoney = 9;
    QVERIFY(readWorkingSettings(m_conn, w, err));
    QCOMPARE(w.decimalsMoney, 2);
    QVERIFY(!w.printBold);
    QVERIFY(w.printPricesOnDeliveryNotes);

    // Renaming the table makes the statements fail, which separates an error from a missing row.
    TestEnv::exec("ALTER TABLE tb_impostazioni RENAME TO tb_altro");
    QCOMPARE(readLetterhead(m_conn, l, err), LetterheadRead::Failed);
    QCOMPARE(err.intMessage, 100);
    QVERIFY(err.strDetails.contains("tb_impostazioni"));
    // Cleared so that the 100 checked next comes from the second reader.
    err.clear();
    // Here the 9 must survive: a failed read leaves the caller's value as it was.
    w.decimalsMoney = 9;
    QVERIFY(!readWorkingSettings(m_conn, w, err));
    QCOMPARE(err.intMessage, 100);
    QCOMPARE(w.decimalsMoney, 9);
}

QTEST_GUILESS_MAIN(TestSettingsRow)
#include "tst_settingsrow.moc"
