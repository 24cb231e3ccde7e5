// Numbering of the documents of a working year: next number, number taken,
// date before the previous number's, over the real tables of the data file.
#include "core/db.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "testharness.h"

#include <QTest>

#include <memory>

namespace {

// Inserts an invoice header; returns its identity.
qint64 addInvoice(qint64 number, int year, const char *day = "01", const char *month = "01",
                  const char *kind = "ACC")
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, "
                                 "A_FattTipo) VALUES (?, ?, ?, ?, ?)"),
                  {number, year, QString::fromLatin1(day), QString::fromLatin1(month), QString::fromLatin1(kind)});
    return TestEnv::query(QStringLiteral("SELECT max(I_CodFattura) FROM tb_fatture_main")).number(0, 0);
}

qint64 addCreditNote(qint64 number, int year, const char *day = "01", const char *month = "01")
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_notecredito_main (I_NumNotaCredito, N_NotCrAnno, A_NotCrGiorno, "
                                 "A_NotCrMese) VALUES (?, ?, ?, ?)"),
                  {number, year, QString::fromLatin1(day), QString::fromLatin1(month)});
    return TestEnv::query(QStringLiteral("SELECT max(I_CodNotaCredito) FROM tb_notecredito_main")).number(0, 0);
}

// Invoices and credit notes numbered as one sequence: the service over two tables.
NumberingConfig sharedSequence()
{
    NumberingConfig cfg = invoiceNumbering();
    cfg.tables << creditNoteNumbering().tables;
    return cfg;
}

} // namespace

class TestNumbering : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nextNumberOfTheYear();
    void nextNumberOverSharedTables();
    void numberTaken_data();
    void numberTaken();
    void dateBeforePrevious_data();
    void dateBeforePrevious();
    void failedStatementReported();
    void readyConfigurationsMatchSchemaAndMessages();

private:
    std::unique_ptr<TestEnv> m_env;
    DbConn m_conn;
};

void TestNumbering::init()
{
    m_env = std::make_unique<TestEnv>();
    DbError err;
    QVERIFY(dbOpen(m_conn, err));
}

void TestNumbering::cleanup()
{
    mCloseDb(m_conn);
    m_env.reset();
}

void TestNumbering::nextNumberOfTheYear()
{
    const NumberingConfig cfg = invoiceNumbering();
    DbError err;
    qint64 next = 0;
    QVERIFY(nextDocumentNumber(m_conn, cfg, 2024, next, err));
    QCOMPARE(next, 1);

    // The three invoice kinds share the sequence; other years never count;
    // gaps are not filled.
    addInvoice(1, 2024, "01", "01", "ACC");
    addInvoice(2, 2024, "01", "01", "IMM");
    const qint64 seventh = addInvoice(7, 2024, "01", "01", "DIF");
    addInvoice(50, 2023);
    QVERIFY(nextDocumentNumber(m_conn, cfg, 2024, next, err));
    QCOMPARE(next, 8);
    QVERIFY(nextDocumentNumber(m_conn, cfg, 2025, next, err));
    QCOMPARE(next, 1);

    // Deleting the highest number proposes it again.
    TestEnv::exec(QStringLiteral("DELETE FROM tb_fatture_main WHERE I_CodFattura = ?"), {seventh});
    QVERIFY(nextDocumentNumber(m_conn, cfg, 2024, next, err));
    QCOMPARE(next, 3);
    QVERIFY(!err.failed());
}

void TestNumbering::nextNumberOverSharedTables()
{
    const NumberingConfig cfg = sharedSequence();
    DbError err;
    qint64 next = 0;
    QVERIFY(nextDocumentNumber(m_conn, cfg, 2024, next, err));
    QCOMPARE(next, 1);
    addCreditNote(4, 2024);
    QVERIFY(nextDocumentNumber(m_conn, cfg, 2024, next, err));
    QCOMPARE(next, 5);
    addInvoice(9, 2024);
    addCreditNote(12, 2023);
    QVERIFY(nextDocumentNumber(m_conn, cfg, 2024, next, err));
    QCOMPARE(next, 10);
}

void TestNumbering::numberTaken_data()
{
    QTest::addColumn<bool>("shared");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("editedTable");  // empty: a new document
    QTest::addColumn<bool>("editedIsFirstInvoice");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("proposal");

    // Stored: invoices 1 and 5 of 2024, invoice 8 of 2023, credit note 6 of 2024.
    QTest::newRow("free number") << false << qint64(2) << 2024 << QString() << false << false << 0 << QString();
    QTest::newRow("new, taken: proposal") << false << qint64(5) << 2024 << QString() << false << true << 176 << "6";
    QTest::newRow("taken in another year only") << false << qint64(8) << 2024 << QString() << false << false << 0
                                                 << QString();
    QTest::newRow("edited keeps its own number") << false << qint64(1) << 2024 << "tb_fatture_main" << true << false
                                                 << 0 << QString();
    QTest::newRow("edited takes another's number") << false << qint64(5) << 2024 << "tb_fatture_main" << true
                                                   << true << 175 << QString();
    QTest::newRow("other table outside the sequence") << false << qint64(6) << 2024 << QString() << false << false
                                                      << 0 << QString();
    QTest::newRow("shared: taken in the other table") << true << qint64(6) << 2024 << QString() << false << true
                                                      << 176 << "7";
    // The identity excluded belongs to the invoice table: a credit note with
    // the same identity as the edited invoice still takes its number.
    QTest::newRow("shared: exclusion only in the edited table") << true << qint64(6) << 2024 << "tb_fatture_main"
                                                                << false << true << 175 << QString();
}

void TestNumbering::numberTaken()
{
    QFETCH(bool, shared);
    QFETCH(qint64, number);
    QFETCH(int, year);
    QFETCH(QString, editedTable);
    QFETCH(bool, editedIsFirstInvoice);
    QFETCH(bool, taken);
    QFETCH(int, message);
    QFETCH(QString, proposal);

    const qint64 first = addInvoice(1, 2024);
    addInvoice(5, 2024);
    addInvoice(8, 2023);
    const qint64 note = addCreditNote(6, 2024);

    NumberedDocument edited{editedTable, editedIsFirstInvoice ? first : note};
    NumberingCheck out;
    DbError err;
    QVERIFY(documentNumberTaken(m_conn, shared ? sharedSequence() : invoiceNumbering(), year, number,
                                editedTable.isEmpty() ? nullptr : &edited, out, err));
    QVERIFY(!err.failed());
    QCOMPARE(out.blnApplies, taken);
    QCOMPARE(out.intMessage, message);
    QCOMPARE(out.strProposal, proposal);
    QVERIFY(!out.proposalError.failed());
}

void TestNumbering::dateBeforePrevious_data()
{
    QTest::addColumn<QString>("config");   // "invoice", "journal" or "shared"
    QTest::addColumn<qint64>("below");     // 0: the highest number of the year
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QDate>("previous");

    // Stored invoices of 2024: 3 on 10/03, 7 on 20/05, 9 with a day that is
    // not a number; 2023: 4 on 31/12. Credit note 5 of 2024 on 15/04.
    // Registrations of 2024: 2 on 10/02, 6 on 01/06.
    const QDate d0310(2024, 3, 10), d0520(2024, 5, 20), d0415(2024, 4, 15);
    QTest::newRow("next lower number, not number - 1") << "invoice" << qint64(5) << QDate(2024, 3, 9) << true << d0310;
    QTest::newRow("same day passes") << "invoice" << qint64(5) << d0310 << false << d0310;
    QTest::newRow("later day passes") << "invoice" << qint64(5) << QDate(2024, 3, 11) << false << d0310;
    QTest::newRow("the next number is not looked at") << "invoice" << qint64(5) << QDate(2024, 12, 31) << false
                                                      << d0310;
    QTest::newRow("lowest number: nothing before") << "invoice" << qint64(3) << QDate(2024, 1, 1) << false << QDate();
    QTest::newRow("previous of another year never") << "invoice" << qint64(2) << QDate(2024, 1, 1) << false
                                                    << QDate();
    QTest::newRow("previous date not a date") << "invoice" << qint64(10) << QDate(2024, 1, 1) << false << QDate();
    QTest::newRow("own date invalid") << "invoice" << qint64(5) << QDate() << false << d0310;
    QTest::newRow("shared: previous from the other table") << "shared" << qint64(6) << QDate(2024, 4, 14) << true
                                                           << d0415;
    QTest::newRow("shared: highest below over both") << "shared" << qint64(8) << QDate(2024, 5, 19) << true << d0520;
    QTest::newRow("new registration: the highest of the year") << "journal" << qint64(0) << QDate(2024, 5, 31) << true
                                                               << QDate(2024, 6, 1);
    QTest::newRow("edited registration: below its number") << "journal" << qint64(6) << QDate(2024, 5, 31) << false
                                                           << QDate(2024, 2, 10);
}

void TestNumbering::dateBeforePrevious()
{
    QFETCH(QString, config);
    QFETCH(qint64, below);
    QFETCH(QDate, date);
    QFETCH(bool, earlier);
    QFETCH(QDate, previous);

    addInvoice(3, 2024, "10", "03");
    addInvoice(7, 2024, "20", "05");
    addInvoice(9, 2024, "xx", "06");
    addInvoice(4, 2023, "31", "12");
    addCreditNote(5, 2024, "15", "04");
    for (const auto &[number, day, month] : {std::tuple{2, "10", "02"}, std::tuple{6, "01", "06"}})
        TestEnv::exec(QStringLiteral("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, "
                                     "A_RegMese) VALUES (?, 2024, ?, ?)"),
                      {number, QString::fromLatin1(day), QString::fromLatin1(month)});

    const NumberingConfig cfg = config == QLatin1String("journal") ? journalNumbering()
                                : config == QLatin1String("shared") ? sharedSequence()
                                                                    : invoiceNumbering();
    NumberingCheck out;
    DbError err;
    QVERIFY(documentDateBeforePrevious(m_conn, cfg, 2024, below ? std::optional<qint64>(below) : std::nullopt, date,
                                       out, err));
    QVERIFY(!err.failed());
    QCOMPARE(out.blnApplies, earlier);
    QCOMPARE(out.intMessage, earlier ? cfg.intEarlierDateMessage : 0);
    QCOMPARE(out.datPrevious, previous);
}

void TestNumbering::failedStatementReported()
{
    NumberingConfig cfg = invoiceNumbering();
    cfg.tables.first().strTable = QStringLiteral("tb_missing");
    DbError err;
    qint64 next = -5;
    QVERIFY(!nextDocumentNumber(m_conn, cfg, 2024, next, err));
    QCOMPARE(err.intMessage, 100);
    QVERIFY(err.strDetails.contains(QLatin1String("tb_missing")));
    QCOMPARE(next, -5);

    NumberingCheck out;
    err.clear();
    QVERIFY(!documentNumberTaken(m_conn, cfg, 2024, 1, nullptr, out, err));
    QVERIFY(err.failed());
    QVERIFY(!out.blnApplies);
    err.clear();
    QVERIFY(!documentDateBeforePrevious(m_conn, cfg, 2024, 5, QDate(2024, 1, 1), out, err));
    QVERIFY(err.failed());
    QVERIFY(!out.blnApplies);

    // A configuration without tables is refused, not run.
    err.clear();
    QVERIFY(!nextDocumentNumber(m_conn, NumberingConfig(), 2024, next, err));
    QVERIFY(err.failed());
    // Nothing of it is shown.
    QCOMPARE(m_env->messages().count(), 0);
}

void TestNumbering::readyConfigurationsMatchSchemaAndMessages()
{
    const std::pair<const char *, NumberingConfig> configs[] = {
        {"invoices", invoiceNumbering()},       {"credit notes", creditNoteNumbering()},
        {"delivery notes", deliveryNoteNumbering()}, {"quotes", quoteNumbering()},
        {"journal", journalNumbering()},        {"purchase protocols", purchaseProtocolNumbering()},
    };
    for (const auto &[name, cfg] : configs) {
        QVERIFY2(cfg.tables.size() == 1, name);
        const NumberedTable &t = cfg.tables.first();
        const DbRows info = TestEnv::query(QStringLiteral("PRAGMA table_info(%1)").arg(t.strTable));
        QStringList columns;
        for (int i = 0; i <= info.ubound(); ++i)
            columns << info.text(1, i);
        for (const QString &c : {t.strNumberColumn, t.strYearColumn, t.strIdentityColumn, t.strDayColumn,
                                 t.strMonthColumn})
            QVERIFY2(columns.contains(c), qPrintable(t.strTable + QLatin1Char('.') + c));
        QVERIFY2(info.number(5, int(columns.indexOf(t.strIdentityColumn))) == 1, name);  // the key
        QVERIFY2(mstrLoadMessage(cfg.intTakenMessage).startsWith(QString::fromUtf8("Esiste già")), name);
        QVERIFY2(!mstrLoadMessage(cfg.intTakenMessage).contains(QLatin1Char('@')), name);
        QVERIFY2(mstrLoadMessage(cfg.intTakenProposalMessage).startsWith(QString::fromUtf8("Esiste già")), name);
        QVERIFY2(mstrLoadMessage(cfg.intTakenProposalMessage).contains(QLatin1Char('@')), name);
        QVERIFY2(mstrLoadMessage(cfg.intEarlierDateMessage).contains(QLatin1String("inferiore alla data")), name);
    }
}

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
