// The accounting reasons' store (header and model lines in one
// transaction) and the rule that admits a customer or supplier line.
#include "accounting/data/reasonstore.h"
#include "core/db.h"
#include "core/variant.h"
#include "testharness.h"

#include <QTest>

namespace {

QStringList lines(const QString &code)
{
    const DbRows r = TestEnv::query(QStringLiteral("SELECT A_CodGruppo, A_CodConto, A_ScritturaSegno FROM "
                                                   "tb_causali_contabili_descrizione WHERE A_CodCausale = ? "
                                                   "ORDER BY I_CodScrittura"),
                                    {code});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i) + u'/' + r.text(1, i) + u'/' + r.text(2, i);
    return out;
}

QStringList header(const QString &code)
{
    return mlstFirstRow(QStringLiteral("SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita "
                                       "FROM tb_causali_contabili_main WHERE A_CodCausale = ?"),
                        {code});
}

ReasonLine line(const QString &id, const QString &group, const QString &account, const QString &sign)
{
    return {id, group, account, sign};
}

// The worked example: a default sales reason with a customer, a revenue
// and a VAT line.
ReasonRecord sales()
{
    ReasonRecord r;
    r.strCode = QStringLiteral("VEN");
    r.strDescription = QStringLiteral("Vendite");
    r.strMovement = QStringLiteral("VE");
    r.blnDefault = true;
    r.lines = {line("0", "01", "5", "D"), line("0", "40", "4001", "A"), line("0", "22", "2201", "A")};
    return r;
}

qint64 lineId(int i)
{
    return TestEnv::query(QStringLiteral("SELECT I_CodScrittura FROM tb_causali_contabili_descrizione "
                                         "ORDER BY I_CodScrittura LIMIT 1 OFFSET ?"),
                          {i})
        .number(0, 0);
}

} // namespace

class TestReasonStore : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

    void newReasonWithItsLines();
    void modifyRemovesChangesAndAdds();
    void failedLineLeavesEverything();
    void reasonGoneWritesNothing();
    void codeAndOtherDefault();
    void partyLineRule_data();
    void partyLineRule();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestReasonStore::newReasonWithItsLines()
{
    QVERIFY(ReasonStore::save(sales(), QString()).ok());
    QCOMPARE(header(QStringLiteral("VEN")), (QStringList{"VEN", "Vendite", "VE", "-1"}));
    QCOMPARE(lines(QStringLiteral("VEN")), (QStringList{"01/5/D", "40/4001/A", "22/2201/A"}));
}

void TestReasonStore::modifyRemovesChangesAndAdds()
{
    QVERIFY(ReasonStore::save(sales(), QString()).ok());
    ReasonRecord r = sales();
    r.strDescription = QStringLiteral("Vendite Italia");
    r.blnDefault = false;
    // The first line changed, the second removed, one added; a line added
    // and removed again ("0") deletes nothing.
    r.lines = {line(QString::number(lineId(0)), "01", "6", "D"), line(QString::number(lineId(2)), "22", "2201", "A"),
               line("0", "41", "4101", "A")};
    r.lstRemovedIds = {QString::number(lineId(1)), QStringLiteral("0")};
    QVERIFY(ReasonStore::save(r, QStringLiteral("ven")).ok());
    QCOMPARE(header(QStringLiteral("VEN")), (QStringList{"VEN", "Vendite Italia", "VE", "0"}));
    QCOMPARE(lines(QStringLiteral("VEN")), (QStringList{"01/6/D", "22/2201/A", "41/4101/A"}));
}

void TestReasonStore::failedLineLeavesEverything()
{
    QVERIFY(ReasonStore::save(sales(), QString()).ok());
    TestEnv::exec(QStringLiteral("CREATE TRIGGER no_41 BEFORE INSERT ON tb_causali_contabili_descrizione "
                                 "WHEN NEW.A_CodGruppo = '41' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ReasonRecord r = sales();
    r.strDescription = QStringLiteral("Cambiata");
    r.lines = {line(QString::number(lineId(0)), "01", "9", "D"), line("0", "41", "4101", "A")};
    const StoreResult saved = ReasonStore::save(r, QStringLiteral("VEN"));
    QVERIFY(saved.failed());
    QCOMPARE(header(QStringLiteral("VEN")).at(1), QStringLiteral("Vendite"));
    QCOMPARE(lines(QStringLiteral("VEN")), (QStringList{"01/5/D", "40/4001/A", "22/2201/A"}));

    // A new reason whose line fails leaves no header either.
    ReasonRecord n = sales();
    n.strCode = QStringLiteral("NEW");
    n.lines = {line("0", "41", "1", "D")};
    QVERIFY(ReasonStore::save(n, QString()).failed());
    QCOMPARE(header(QStringLiteral("NEW")), QStringList{});
}

void TestReasonStore::reasonGoneWritesNothing()
{
    ReasonRecord r = sales();
    r.lines = {line("0", "01", "5", "D")};
    const StoreResult saved = ReasonStore::save(r, QStringLiteral("GONE"));
    QCOMPARE(saved.status, StoreResult::Status::NotFound);
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM tb_causali_contabili_descrizione")).number(0, 0), 0);
}

void TestReasonStore::codeAndOtherDefault()
{
    QVERIFY(ReasonStore::save(sales(), QString()).ok());
    QCOMPARE(ReasonStore::findCode(QStringLiteral("ven")).status, StoreResult::Status::Duplicate);
    QCOMPARE(ReasonStore::findCode(QStringLiteral("ACQ")).status, StoreResult::Status::Done);
    // Another default sale than the one being changed.
    QCOMPARE(ReasonStore::findOtherDefault(QStringLiteral("ve"), QString()).status, StoreResult::Status::Duplicate);
    QCOMPARE(ReasonStore::findOtherDefault(QStringLiteral("VE"), QStringLiteral("Ven")).status,
             StoreResult::Status::Done);
    QCOMPARE(ReasonStore::findOtherDefault(QStringLiteral("NC"), QString()).status, StoreResult::Status::Done);
}

void TestReasonStore::partyLineRule_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("movement");
    QTest::addColumn<bool>("other");
    QTest::addColumn<int>("refusal");
    QTest::newRow("C sale, first") << "C" << "VE" << false << 0;
    QTest::newRow("C credit note, second") << "c" << "NC" << true << 334;
    QTest::newRow("C purchase") << "C" << "AC" << false << 335;
    QTest::newRow("C supplier credit note") << "C" << "nf" << false << 335;
    QTest::newRow("F purchase, first") << "F" << "AC" << false << 0;
    QTest::newRow("F supplier credit note, second") << "F" << "NF" << true << 336;
    QTest::newRow("F sale") << "f" << "VE" << false << 337;
    QTest::newRow("F customer credit note") << "F" << "NC" << false << 337;
    QTest::newRow("C generic, second") << "C" << "GE" << true << 0;
    QTest::newRow("F no movement, second") << "F" << "" << true << 0;
    QTest::newRow("ordinary group, sale") << "" << "VE" << true << 0;
    QTest::newRow("other type, purchase") << "X" << "AC" << true << 0;
}

void TestReasonStore::partyLineRule()
{
    QFETCH(QString, type);
    QFETCH(QString, movement);
    QFETCH(bool, other);
    QFETCH(int, refusal);
    QCOMPARE(mintPartyLineRefusal(type, movement, other), refusal);
}

QTEST_MAIN(TestReasonStore)
#include "tst_reasonstore.moc"
