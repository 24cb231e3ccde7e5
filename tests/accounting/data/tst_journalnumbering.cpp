// The registration number and the protocols proposed to a new journal
// registration, read from the registrations of the working year.
#include "accounting/data/journalnumbering.h"
#include "core/db.h"
#include "testharness.h"

#include <QTest>

namespace {

constexpr int kYear = 2026;

// Writes the row straight into the table, so the movement keeps the case it is given and no
// numbering rule comes between the test and its data.
void registration(qint64 number, int year, qint64 protocol, const char *movement)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, "
                                 "N_RegNumProtocollo, A_RegCausaleContMovimento) VALUES (?, ?, ?, ?)"),
                  {number, year, protocol, QString::fromLatin1(movement)});
}

// Numbers 1, 2, 4 and 7 of the working year holding VE 12, NC 3, AC 5 and
// NF 9 (stored in lower case); a general one with a larger protocol; one of
// another year numbered 30 with larger protocols.
void fixture()
{
    registration(1, kYear, 12, "VE");
    registration(2, kYear, 3, "NC");
    registration(4, kYear, 5, "AC");
    registration(7, kYear, 9, "nf");
    registration(5, kYear, 99, "GE");
    registration(30, kYear - 1, 40, "VE");
    registration(29, kYear - 1, 40, "AC");
}

} // namespace

// Each test function, and each data row of sequences, gets its own TestEnv from init and drops it
// in cleanup, so rows written by one case never count in the next one's highest number.
class TestJournalNumbering : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

    void sequences_data();
    void sequences();
    void emptyYear();
    void beyondThirtyTwoBits();
    void failedRead();

private:
    std::unique_ptr<TestEnv> m_env;
};

// Each expected text is the highest value of the sequence plus one. The fixture's numbers reach 7,
// so 8 comes next and the gaps at 3 and 6 are not filled. AC holds 5 and NF holds 9 in one shared
// sequence, so both get 10. The 99 on the GE row and the 40 of the year before must not leak in.
void TestJournalNumbering::sequences_data()
{
    QTest::addColumn<QString>("movement");  // "" for the registration number
    QTest::addColumn<QString>("next");
    QTest::newRow("number: gaps stay, another year ignored") << "" << "8";
    QTest::newRow("VE") << "VE" << "13";
    QTest::newRow("NC") << "NC" << "4";
    QTest::newRow("AC shares with NF") << "AC" << "10";
    QTest::newRow("NF shares with AC") << "NF" << "10";
    QTest::newRow("lower case asked") << "ve" << "13";
    QTest::newRow("GE has none") << "GE" << "";
}

void TestJournalNumbering::sequences()
{
    QFETCH(QString, movement);
    fixture();
    const NumberProposal r = movement.isEmpty() ? nextJournalNumber(kYear) : nextProtocolNumber(kYear, movement);
    QVERIFY(!r.error.failed());
    QVERIFY(!r.blnOutOfRange);
    QTEST(r.text, "next");
}

void TestJournalNumbering::emptyYear()
{
    fixture();
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    QCOMPARE(nextJournalNumber(conn, kYear + 1).text, QStringLiteral("1"));
    for (const char *movement : {"VE", "NC", "AC", "NF"})
        QCOMPARE(nextProtocolNumber(conn, kYear + 1, QLatin1String(movement)).text, QStringLiteral("1"));
}

// The highest value accepted is 2147483647. Number 2147483646 still has a successor; protocol
// 2147483647 has none, which is answered by blnOutOfRange with an empty text and is kept apart
// from a database error.
void TestJournalNumbering::beyondThirtyTwoBits()
{
    registration(2147483646, kYear, 2147483647, "VE");
    QCOMPARE(nextJournalNumber(kYear).text, QStringLiteral("2147483647"));
    const NumberProposal protocol = nextProtocolNumber(kYear, "VE");
    QVERIFY(protocol.blnOutOfRange);
    QVERIFY(protocol.text.isEmpty());
    QVERIFY(!protocol.error.failed());
    registration(2147483647, kYear, 1, "GE");
    QVERIFY(nextJournalNumber(kYear).blnOutOfRange);
}

// The error has to come with an empty text, so that a failed read cannot be taken for an empty
// year, which proposes 1.
void TestJournalNumbering::failedRead()
{
    TestEnv::exec(QStringLiteral("DROP TABLE tb_prima_nota_main"));
    const NumberProposal number = nextJournalNumber(kYear);
    QVERIFY(number.error.failed());
    QVERIFY(number.text.isEmpty());
    const NumberProposal protocol = nextProtocolNumber(kYear, "AC");
    QCOMPARE(protocol.error.intMessage, 100);
    QVERIFY(protocol.text.isEmpty());
}

QTEST_GUILESS_MAIN(TestJournalNumbering)
#include "tst_journalnumbering.moc"
