// The accounting reasons' store (header and model lines in one
// transaction) and the rule that admits a customer or supplier line.
#include "accounting/data/reasonstore.h"
#include "core/db.h"
#include "core/variant.h"
#include "testharness.h"
#include "../reasontables.h"

#include <QTest>

namespace {

// The id decides what a save does with the line: "0" stands for a line not stored yet, which is
// inserted, and an existing I_CodScrittura changes that row. The values fill ReasonLine by
// position, so the order of the four arguments matters.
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
    // All three ids are "0", so saving this record as it stands inserts three rows. Tests that
    // modify a stored reason must put real ids in their place.
    r.lines = {line("0", "01", "5", "D"), line("0", "40", "4001", "A"), line("0", "22", "2201", "A")};
    return r;
}

// Identity of the i-th stored line, counted from 0 in ascending identity order. After saving
// sales(), lineId(1) is the 40/4001 line. The query does not filter by reason, so the index is
// meaningful only while a single reason has lines, and it shifts once a line is deleted.
qint64 lineId(int i)
{
    return TestEnv::query(QStringLiteral("SELECT I_CodScrittura FROM tb_causali_contabili_descrizione "
                                         "ORDER BY I_CodScrittura LIMIT 1 OFFSET ?"),
                          {i})
        .number(0, 0);
}

} // namespace

// Qt Test runs each private slot as a test, except init, cleanup and the _data slots, which supply
// the rows for the test whose name they extend.
class TestReasonStore : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and before each row of a data-driven one, so inserted codes such as V1
    // can recur from row to row.
    void init() { m_env = std::make_unique<TestEnv>(); }
    // Runs even when a check has ended the test early. Releasing the environment here matters
    // because the assignment in init() would otherwise build the new one before destroying the
    // old.
    void cleanup() { m_env.reset(); }

    void newReasonWithItsLines();
    void modifyRemovesChangesAndAdds();
    void failedLineLeavesEverything();
    void reasonGoneWritesNothing();
    void codeAndOtherDefault();
    void partyLineRule_data();
    void partyLineRule();
    void loadDescribesTheLines();
    void defaultMarks_data();
    void defaultMarks();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestReasonStore::newReasonWithItsLines()
{
    // An empty second argument saves a new reason; a code there names the stored reason to change.
    QVERIFY(ReasonStore::save(sales(), QString()).ok());
    // The default flag is stored as -1 for true and 0 for false.
    QCOMPARE(mlstReasonHeader(QStringLiteral("VEN")), (QStringList{"VEN", "Vendite", "VE", "-1"}));
    QCOMPARE(mlstReasonLines(QStringLiteral("VEN")), (QStringList{"01/5/D", "40/4001/A", "22/2201/A"}));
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
    // The identity is read before the save, while the 40/4001 line still exists at offset 1.
    r.lstRemovedIds = {QString::number(lineId(1)), QStringLiteral("0")};
    // The lower-case code must still find VEN, since codes are matched without regard to case.
    QVERIFY(ReasonStore::save(r, QStringLiteral("ven")).ok());
    QCOMPARE(mlstReasonHeader(QStringLiteral("VEN")), (QStringList{"VEN", "Vendite Italia", "VE", "0"}));
    QCOMPARE(mlstReasonLines(QStringLiteral("VEN")), (QStringList{"01/6/D", "22/2201/A", "41/4101/A"}));
}

void TestReasonStore::failedLineLeavesEverything()
{
    QVERIFY(ReasonStore::save(sales(), QString()).ok());
    // Only inserts for group 41 are refused, so the header and the existing lines can still be
    // written, and the failure comes from one new line.
    TestEnv::exec(QStringLiteral("CREATE TRIGGER no_41 BEFORE INSERT ON tb_causali_contabili_descrizione "
                                 "WHEN NEW.A_CodGruppo = '41' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ReasonRecord r = sales();
    r.strDescription = QStringLiteral("Cambiata");
    // A valid change (account 5 to 9) goes along with the refused insert. Finding 01/5/D
    // afterwards proves that the change did not survive on its own.
    r.lines = {line(QString::number(lineId(0)), "01", "9", "D"), line("0", "41", "4101", "A")};
    const StoreResult saved = ReasonStore::save(r, QStringLiteral("VEN"));
    QVERIFY(saved.failed());
    QCOMPARE(mlstReasonHeader(QStringLiteral("VEN")).at(1), QStringLiteral("Vendite"));
    QCOMPARE(mlstReasonLines(QStringLiteral("VEN")), (QStringList{"01/5/D", "40/4001/A", "22/2201/A"}));

    // A new reason whose line fails leaves no header either.
    ReasonRecord n = sales();
    n.strCode = QStringLiteral("NEW");
    n.lines = {line("0", "41", "1", "D")};
    QVERIFY(ReasonStore::save(n, QString()).failed());
    // An empty list means that no header row exists for the code.
    QCOMPARE(mlstReasonHeader(QStringLiteral("NEW")), QStringList{});
}

void TestReasonStore::reasonGoneWritesNothing()
{
    ReasonRecord r = sales();
    r.lines = {line("0", "01", "5", "D")};
    // The record itself carries VEN, but the code to change is GONE, which is not stored. The save
    // has to report this and not fall back to inserting.
    const StoreResult saved = ReasonStore::save(r, QStringLiteral("GONE"));
    QCOMPARE(saved.status, StoreResult::Status::NotFound);
    // The whole table is counted, so a stray line would show up under either VEN or GONE.
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM tb_causali_contabili_descrizione")).number(0, 0), 0);
}

void TestReasonStore::codeAndOtherDefault()
{
    QVERIFY(ReasonStore::save(sales(), QString()).ok());
    // Duplicate means the code is taken and Done means it is free.
    QCOMPARE(ReasonStore::findCode(QStringLiteral("ven")).status, StoreResult::Status::Duplicate);
    QCOMPARE(ReasonStore::findCode(QStringLiteral("ACQ")).status, StoreResult::Status::Done);
    // Another default sale than the one being changed.
    QCOMPARE(ReasonStore::findOtherDefault(QStringLiteral("ve"), QString()).status, StoreResult::Status::Duplicate);
    // The second argument leaves a reason out of the search, again ignoring case. VEN is the one
    // default sale, so nothing else is found.
    QCOMPARE(ReasonStore::findOtherDefault(QStringLiteral("VE"), QStringLiteral("Ven")).status,
             StoreResult::Status::Done);
    // Defaults are kept per movement: the default for VE does not count for NC.
    QCOMPARE(ReasonStore::findOtherDefault(QStringLiteral("NC"), QString()).status, StoreResult::Status::Done);
}

void TestReasonStore::partyLineRule_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("movement");
    QTest::addColumn<bool>("other");
    // 0 admits the line. A C line gets 334 when it is a second one and 335 when the movement is
    // not VE or NC; an F line gets 336 and 337 likewise, with AC and NF as its movements.
    QTest::addColumn<int>("refusal");
    QTest::newRow("C sale, first") << "C" << "VE" << false << 0;
    QTest::newRow("C credit note, second") << "c" << "NC" << true << 334;
    QTest::newRow("C purchase") << "C" << "AC" << false << 335;
    QTest::newRow("C supplier credit note") << "C" << "nf" << false << 335;
    QTest::newRow("F purchase, first") << "F" << "AC" << false << 0;
    QTest::newRow("F supplier credit note, second") << "F" << "NF" << true << 336;
    QTest::newRow("F sale") << "f" << "VE" << false << 337;
    QTest::newRow("F customer credit note") << "F" << "NC" << false << 337;
    // With a generic or empty movement the rule does not apply, so even a second party line is
    // admitted.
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

void TestReasonStore::loadDescribesTheLines()
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione) VALUES ('1', 'm')"));
    TestEnv::exec(QStringLiteral("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) "
                                 "VALUES ('01', 'clienti', '1', 'c'), ('22', 'erario', '1', '')"));
    TestEnv::exec(QStringLiteral("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) "
                                 "VALUES ('2201', 'iva', '22', 'I')"));
    // The customer of the first line is gone; the revenue line's group too.
    QVERIFY(ReasonStore::save(sales(), QString()).ok());
    ReasonRecord head;
    QList<ReasonGridLine> read;
    QVERIFY(ReasonStore::load(QStringLiteral("ven"), head, read).ok());
    QCOMPARE((QStringList{head.strCode, head.strDescription, head.strMovement}), (QStringList{"VEN", "Vendite", "VE"}));
    QVERIFY(head.blnDefault);
    QStringList shown;
    for (const ReasonGridLine &l : read)
        shown << QStringList{l.strGroupType, l.strAccountType, l.strGroupDescription, l.strGroup, l.strAccount,
                             l.strDescription, l.strSign}
                     .join(u'|');
    // Three lines were saved but two come back: group 40 does not exist, so the revenue line is
    // dropped. The customer line stays because its group 01 exists, with a blank account and the
    // group's description in place of the missing customer's.
    QCOMPARE(shown, (QStringList{"c||clienti|01||clienti|D", "|I|erario|22|2201|iva|A"}));
    QCOMPARE(ReasonStore::load(QStringLiteral("NONE"), head, read).status, StoreResult::Status::NotFound);
}

void TestReasonStore::defaultMarks_data()
{
    QTest::addColumn<QStringList>("defaults");   // "code/movement", in the order read
    QTest::addColumn<QString>("self");
    // Two marks, the first for VE and the second for NC; "1" means that a different reason is the
    // default there.
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("none") << QStringList{} << "" << QStringList{"", ""};
    QTest::newRow("another sale") << QStringList{"V1/VE"} << "" << QStringList{"1", ""};
    QTest::newRow("the reason itself") << QStringList{"V1/ve", "N1/NC"} << "v1" << QStringList{"", "1"};
    // Once the reason itself is among the defaults of a movement, the mark stays blank whatever
    // else is found. The next row swaps the order to show that the reading order has no influence.
    QTest::newRow("itself first, then another") << QStringList{"V1/VE", "V2/VE"} << "V1" << QStringList{"", ""};
    QTest::newRow("another first, then itself") << QStringList{"V2/VE", "V1/VE"} << "V1" << QStringList{"", ""};
}

void TestReasonStore::defaultMarks()
{
    QFETCH(QStringList, defaults);
    QFETCH(QString, self);
    QFETCH(QStringList, marks);
    // "V1/ve" is split into code V1 and movement ve. With an empty list nothing is inserted, and
    // the marks are worked out from no rows.
    for (const QString &d : defaults)
        TestEnv::exec(QStringLiteral("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauMovimento, "
                                     "B_CauPredefinita) VALUES (?, ?, -1)"),
                      {d.section(u'/', 0, 0), d.section(u'/', 1)});
    DbRows rows;
    QVERIFY(ReasonStore::defaultReasons(rows).ok());
    QCOMPARE(mlstDefaultMarks(rows, self), marks);
}

// The Q_OBJECT class is declared in this source file, so its moc code has to be included after it
// for the test to link.
QTEST_MAIN(TestReasonStore)
#include "tst_reasonstore.moc"
