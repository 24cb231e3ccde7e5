// The texts of a long list read straight from its statement: the same texts
// as the values' (DbRows::text) for every kind of cell, in the statement's
// order, however the conversion is split.
#include "core/db.h"
#include "core/dbtexts.h"
#include "testharness.h"

#include <QTest>

namespace {

// The cells of DbRows, row by row, as texts.
QList<QStringList> valueTexts(const DbRows &rows)
{
    QList<QStringList> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.colCount(); ++c)
            cells << rows.text(c, r);
        out << cells;
    }
    return out;
}

// Reads sql on a connection of its own. The caller must look at err: an empty list can mean a
// failed open, a failed statement or simply no rows. The rows are built after the connection is
// closed, so DbTexts must hold its texts without needing the statement any more.
QList<QStringList> textsOf(const QString &sql, const QVariantList &params, DbError &err)
{
    DbConn conn;
    if (!dbOpen(conn, err))
        return {};
    DbTexts texts;
    dbQueryTexts(conn, sql, params, texts, err);
    mCloseDb(conn);
    return mlstTextRows(texts);
}

} // namespace

class TestDbTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cellsReadAsTheirValuesText_data();
    void cellsReadAsTheirValuesText();
    void longListKeepsItsOrderAndTexts();
    void sameStatementReadAgainLongerOrShorter();
    void noRowsAndFailure();
    void holdsInCapitalsAsToUpperDoes_data();
    void holdsInCapitalsAsToUpperDoes();
};

void TestDbTexts::cellsReadAsTheirValuesText_data()
{
    // expr is pasted into the SELECT as SQL, so texts carry their own single quotes; text is what
    // the cell must read as.
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole number") << "12" << "12";
    QTest::newRow("largest whole number") << "9223372036854775807" << "9223372036854775807";
    QTest::newRow("negative") << "-40" << "-40";
    QTest::newRow("real") << "2.5" << "2.5";
    QTest::newRow("real without decimals") << "3.0" << "3";
    QTest::newRow("null") << "NULL" << "";
    QTest::newRow("empty text") << "''" << "";
    // The last character takes four bytes in UTF-8 and two units in a QString, so a conversion
    // that counts one unit a character would cut or shift the text.
    QTest::newRow("accents and beyond") << "'perché € \xF0\x9F\x98\x80'" << QString::fromUtf8("perché € \xF0\x9F\x98\x80");
    QTest::newRow("blob") << "x'414243'" << "ABC";
    QTest::newRow("number as text") << "'00012'" << "00012";
}

void TestDbTexts::cellsReadAsTheirValuesText()
{
    QFETCH(QString, expr);
    QFETCH(QString, text);
    TestEnv env;
    // The bound second column shows that the cell after the tested one still starts in the right
    // place, above all after a Null or an empty text.
    const QString sql = QStringLiteral("SELECT ") + expr + QStringLiteral(", ?");
    DbError err;
    const QList<QStringList> rows = textsOf(sql, {QStringLiteral("after")}, err);
    QVERIFY(!err.failed());
    QCOMPARE(rows, (QList<QStringList>{{text, QStringLiteral("after")}}));
    QCOMPARE(rows, valueTexts(TestEnv::query(sql, {QStringLiteral("after")})));
}

void TestDbTexts::longListKeepsItsOrderAndTexts()
{
    // Enough rows for the conversion to be split; short texts that repeat
    // (shared) beside unique ones, Nulls and numbers.
    TestEnv env;
    // The recursive part counts i from 1 to 30011 and the list is sorted downwards, so row r holds
    // i = 30011 - r.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30011) "
        "SELECT i, 'Cliente ' || (30011 - i), CASE i % 3 WHEN 0 THEN 'MI' WHEN 1 THEN 'RM' ELSE 'mi' END, "
        "CASE WHEN i % 7 = 0 THEN NULL ELSE printf('%05d', i % 100) END, i * 0.5, "
        "CASE WHEN i % 1000 = 0 THEN 'Città ' || i ELSE 'Milano' END FROM n ORDER BY i DESC");
    DbError err;
    const QList<QStringList> rows = textsOf(sql, {}, err);
    QVERIFY(!err.failed());
    QCOMPARE(rows.size(), 30011);
    // For i = 30011: 30011 - i is 0, i % 3 is 2 (mi), i % 7 is 2 so the fourth cell is not Null, i
    // % 100 is 11 and half of i is 15005.5.
    QCOMPARE(rows.first(), (QStringList{"30011", "Cliente 0", "mi", "00011", "15005.5", "Milano"}));
    QCOMPARE(rows.at(11), (QStringList{"30000", "Cliente 11", "MI", "00000", "15000", QString::fromUtf8("Città 30000")}));
    QVERIFY(rows == valueTexts(TestEnv::query(sql)));
}

void TestDbTexts::sameStatementReadAgainLongerOrShorter()
{
    // A statement read again is sized from its last read: here its texts
    // grow far past that, shrink, come back after a short read and after
    // a read of values, always the values' texts.
    TestEnv env;
    // ?1 is the number of rows and must be at least 1, as the first row comes without a test. With
    // ab as ?2, i = 1 gives b, i = 2 an empty text, i = 5 Null and i = 7 the whole ab.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "SELECT i, CASE WHEN i % 5 = 0 THEN NULL ELSE substr(?2, 1 + i % 7) END, ?2 || i, '' FROM n");
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // 300 plain letters and two others: 302 units in a QString but 305 bytes in UTF-8, so a size
    // taken in units falls short of the bytes.
    const QString longText = QString(300, u'x') + QString::fromUtf8("è€");
    const struct
    {
        int rows;
        QString text;
        bool blnValuesFirst;
    } reads[] = {{300, QStringLiteral("ab"), false}, {300, longText, false},   {2000, longText, false},
                 {400, QStringLiteral("c"), false},  {10, longText, false},    {3000, QString(), false},
                 {500, longText, true},              {500, QStringLiteral("d"), false}};
    for (const auto &read : reads) {
        const QVariantList params{read.rows, read.text};
        const QList<QStringList> expected = valueTexts(TestEnv::query(sql, params));
        if (read.blnValuesFirst) {
            DbRows rows;
            QVERIFY(dbQuery(conn, sql, params, rows, err));
        }
        DbTexts texts;
        QVERIFY(dbQueryTexts(conn, sql, params, texts, err));
        QCOMPARE(texts.rowCount(), read.rows);
        QVERIFY2(mlstTextRows(texts) == expected, qPrintable(QStringLiteral("%1 rows of %2").arg(read.rows).arg(read.text.size())));
    }
    mCloseDb(conn);
}

void TestDbTexts::noRowsAndFailure()
{
    TestEnv env;
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    DbTexts texts;
    QVERIFY(dbQueryTexts(conn, QStringLiteral("SELECT 1, 2"), {}, texts, err));
    QCOMPARE(texts.rowCount(), 1);
    // No row gives false just as a failure does; only err tells them apart. The row of the read
    // before must be gone from texts.
    QVERIFY(!dbQueryTexts(conn, QStringLiteral("SELECT 1 WHERE 0"), {}, texts, err));
    QVERIFY(!err.failed());
    QCOMPARE(texts.rowCount(), 0);
    // Fills texts again, so that the empty container after the failure below is the failure's
    // doing.
    QVERIFY(dbQueryTexts(conn, QStringLiteral("SELECT 1, 2"), {}, texts, err));
    QVERIFY(!dbQueryTexts(conn, QStringLiteral("SELECT nothing FROM no_table"), {}, texts, err));
    QCOMPARE(err.intMessage, 100);
    QVERIFY(err.strDetails.contains(QStringLiteral("no_table")));
    QCOMPARE(texts.rowCount(), 0);
    QVERIFY(mlstTextRows(texts).isEmpty());
    mCloseDb(conn);
    QCOMPARE(env.messages().count(), 0);
}

void TestDbTexts::holdsInCapitalsAsToUpperDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("holds");
    QTest::newRow("small letters") << "cliente 49997" << "TE 4999" << true;
    QTest::newRow("at the end") << "Rossi" << "SSI" << true;
    QTest::newRow("whole text") << "ab" << "AB" << true;
    QTest::newRow("longer than the text") << "ab" << "ABC" << false;
    QTest::newRow("not there") << "Bianchi" << "ROSSI" << false;
    QTest::newRow("signs as they are") << "a-b c/d" << "B C/" << true;
    QTest::newRow("empty text") << "" << "A" << false;
    QTest::newRow("accented text") << "Società Acme" << "SOCIETÀ" << true;
    QTest::newRow("accented find") << "CANTÙ" << "CANTÙ" << true;
    QTest::newRow("accent is no plain letter") << "Cantù" << "CANTU" << false;
    // The long s is not ASCII but its capital is the plain S, so bytes beyond ASCII can't be
    // passed over as never matching a plain letter.
    QTest::newRow("long s in capitals") << QStringLiteral("\u017Fole") << "SOLE" << true;
    // Capitals can be longer than the text: sharp s becomes SS, so 14 characters hold a find of
    // 15. Comparing the lengths in characters would wrongly rule this out.
    QTest::newRow("sharp s in capitals") << "strasse straße" << "STRASSE STRASSE" << true;
}

void TestDbTexts::holdsInCapitalsAsToUpperDoes()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, holds);
    // Qt's own toUpper confirms the row first, so a failure in the next line lies with
    // mblnHoldsInCapitals and not with the data.
    QCOMPARE(text.toUpper().contains(find), holds);
    QCOMPARE(mblnHoldsInCapitals(text.toUtf8(), find), holds);
}

QTEST_GUILESS_MAIN(TestDbTexts)
#include "tst_dbtexts.moc"
