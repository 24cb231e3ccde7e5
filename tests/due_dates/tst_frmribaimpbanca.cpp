// The own-bank assignment dialog driven as a user drives it: its filters
// from the list's indexes, the confirmation before the missing choice, an
// assignment to ticked receipts checked in the data file, the empty new bank,
// the assignment rolled back whole, the result, and the select-all toggle.
#include "windowdriver.h"
#include "duedatesfixture.h"

#include "due_dates/frmribaimpbanca.h"
#include "ui/checklist.h"

#include <QRadioButton>
#include <QTreeWidget>

using namespace duefixture;

namespace {

// One string per row: the six columns joined by "|", plus "|x" when the row is ticked. An
// unpresented receipt without a bank ends in "||", so endsWith("|x") is a reliable test for a
// tick.
QStringList itemTexts(QTreeWidget *lvw)
{
    QStringList out;
    for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvw->topLevelItem(i);
        out << item->text(0) + "|" + item->text(1) + "|" + item->text(2) + "|" + item->text(3) + "|" +
                   item->text(4) + "|" + item->text(5) + (item->checkState(0) == Qt::Checked ? "|x" : "");
    }
    return out;
}

// The index is the row's current position in the list and must exist, since topLevelItem gives
// null past the end.
void tick(QTreeWidget *lvw, int index) { lvw->topLevelItem(index)->setCheckState(0, Qt::Checked); }

// One query per code keeps the banks in the order of the codes, which a single IN query would not
// promise. Duplicate banks stay, so three receipts at one bank give its number three times.
QString banksOf(const QList<qint64> &codes)
{
    QStringList out;
    for (qint64 c : codes)
        out << mlstFirstRow("SELECT I_CodBanca FROM tb_scadenze WHERE I_CodScadenza = ?", {c}).value(0);
    return out.join(',');
}

} // namespace

class TestFrmRiBaImpBanca : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so an assignment made in
    // one test can't reach the next.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_f = mBuildFixture();
        mUseWorkingYear(kYear);
    }
    // Drops the environment before the next init builds its own. Without it the new one would be
    // constructed while the old one still lived.
    void cleanup() { m_env.reset(); }

    void filtersFromTheListsIndexes_data();
    void filtersFromTheListsIndexes();
    void confirmationThenMissingChoice();
    void assignsAndTakesAway();
    void failedAssignmentRollsBack();
    void selectAllToggle();

private:
    std::unique_ptr<TestEnv> m_env;
    Fixture m_f;
};

// view 3 is March and 12 December; tipo 0 keeps the unpresented receipts, 1 the presented ones, 2
// both. Bank 0 is "Qualsiasi", and an index past the end falls back to it: with 7, March shows
// both the receipt without a bank and the one at Banca Beta.
void TestFrmRiBaImpBanca::filtersFromTheListsIndexes_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("bankText");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Marzo entrambe Alfa")
        << 3 << 2 << 1 << "Banca Alfa - Ag. Centro"
        << QStringList{"14/3/2025|Bianchi|12/2025|900,00|*|Banca Alfa - Ag. Centro"};
    QTest::newRow("bank index past the end")
        << 3 << 0 << 7 << "Qualsiasi"
        << QStringList{"15/03/2025|ROSSI SPA|7/2025|1.200,00||", "16/03/2025|Bianchi|12/2025|980,50||Banca Beta"};
    QTest::newRow("Dicembre, nothing presented") << 12 << 1 << 0 << "Qualsiasi" << QStringList{};
}

void TestFrmRiBaImpBanca::filtersFromTheListsIndexes()
{
    QFETCH(int, view);
    QFETCH(int, tipo);
    QFETCH(int, bank);
    QFETCH(QString, bankText);
    QFETCH(QStringList, items);
    QStringList seen;
    QString banca, desc, nuova;
    bool blnOption = false;
    // The handler has to be set before RunMe, which returns only once the dialog is closed. What
    // the widgets show is copied into locals here and compared afterwards. If no dialog comes,
    // banca stays empty and fails its comparison, even for December, where an empty list is
    // expected.
    mWhenDialog("frmRiBaImpBanca", [&](QWidget *w) {
        if (!w)
            return;
        seen = itemTexts(mChild<QTreeWidget>(w, "lvwMain"));
        banca = mChild<QComboBox>(w, "cmbBanca")->currentText();
        desc = mChild<QLabel>(w, "lblDesc")->text();
        nuova = mChild<QComboBox>(w, "cmbNuovaBanca")->currentText();
        // The option button is found by its number, so tipo 2 looks at optTipo_2.
        blnOption = mChild<QRadioButton>(w, QStringLiteral("optTipo_%1").arg(tipo).toLatin1().constData())->isChecked();
        mClick(w, "cmdChiudi");
    });
    // 0 tells the caller that nothing was assigned; the tests that do assign expect -1.
    QCOMPARE(frmRiBaImpBanca::RunMe(view, tipo, bank), 0);
    QCOMPARE(seen, items);
    QCOMPARE(banca, bankText);
    QCOMPARE(desc, QStringLiteral("RIBA (%1):").arg(items.size()));
    // No new bank is preselected, although the filter may already name one.
    QCOMPARE(nuova, QString());
    QVERIFY(blnOption);
}

void TestFrmRiBaImpBanca::confirmationThenMissingChoice()
{
    const QString before = mstrRowsOf("SELECT * FROM tb_scadenze ORDER BY 1");
    // Answers the first confirmation only; the second click goes on as a Yes.
    m_env->messages().answerNext(vbNo);
    mWhenDialog("frmRiBaImpBanca", [&](QWidget *w) {
        if (!w)
            return;
        mClick(w, "cmdAssegna");                 // No: nothing more
        // 355 is the confirmation and 354 the warning about the missing choice. The question comes
        // first, so a No never reaches the warning.
        QCOMPARE(m_env->messages().ids(), QList<int>{355});
        mClick(w, "cmdAssegna");                 // Yes, nothing ticked
        QCOMPARE(m_env->messages().ids(), (QList<int>{355, 355, 354}));
        QCOMPARE(m_env->messages().last().kind, int(MsgKind::Warning));
        QVERIFY(w->isEnabled());
        mClick(w, "cmdChiudi");
    });
    QCOMPARE(frmRiBaImpBanca::RunMe(0, 2, 0), 0);
    // Compared again after closing, to show that closing adds no message of its own.
    QCOMPARE(m_env->messages().ids(), (QList<int>{355, 355, 354}));
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_scadenze ORDER BY 1"), before);
}

void TestFrmRiBaImpBanca::assignsAndTakesAway()
{
    // "Tutte", "&Entrambe", "Qualsiasi": paidYesterday, today, tomorrow, next1, next2.
    QStringList after;
    mWhenDialog("frmRiBaImpBanca", [&](QWidget *w) {
        if (!w)
            return;
        auto *lvw = mChild<QTreeWidget>(w, "lvwMain");
        QCOMPARE(lvw->topLevelItemCount(), 5);
        // Rows 1 and 3 are today and next1. The unticked tomorrow, row 2, is at Banca Beta from
        // the start, so all three codes must read Beta after the assignment.
        tick(lvw, 1);
        tick(lvw, 3);
        // Entry 0 of the new bank is the empty one, 1 is Banca Alfa and 2 is Banca Beta.
        mChild<QComboBox>(w, "cmbNuovaBanca")->setCurrentIndex(2);
        mClick(w, "cmdAssegna");
        QCOMPARE(banksOf(mCodesOf(m_f, "today,next1,tomorrow")),
                 QStringLiteral("%1,%1,%1").arg(m_f.banks.beta));
        // Taken between the two assignments, because the second one reloads the list again.
        after = itemTexts(lvw);
        // The empty new bank takes the bank away.
        tick(lvw, 0);
        mChild<QComboBox>(w, "cmbNuovaBanca")->setCurrentIndex(0);
        mClick(w, "cmdAssegna");
        // Taking the bank away stores 0 in I_CodBanca, not NULL.
        QCOMPARE(banksOf(mCodesOf(m_f, "paidYesterday")), QStringLiteral("0"));
        QVERIFY(w->isVisible());
        mClick(w, "cmdChiudi");
    });
    QCOMPARE(frmRiBaImpBanca::RunMe(0, 2, 0), -1);
    QCOMPARE(after.at(1), QStringLiteral("15/03/2025|ROSSI SPA|7/2025|1.200,00||Banca Beta"));
    QCOMPARE(after.at(3), QStringLiteral("31/01/2026|Neri|40/2025|100,00||Banca Beta"));   // reloaded unticked
    // One confirmation for each assignment; success shows no message.
    QCOMPARE(m_env->messages().ids(), (QList<int>{355, 355}));
}

void TestFrmRiBaImpBanca::failedAssignmentRollsBack()
{
    // Only next1 fails, while today, ticked with it, could be updated by itself. That makes a
    // partial assignment visible: today has no bank at first, so a change left behind would differ
    // from the rows read before.
    mFailUpdatesOf(m_f.next1);
    const QString before = mstrRowsOf("SELECT I_CodScadenza, I_CodBanca FROM tb_scadenze ORDER BY 1");
    QStringList ticks;
    mWhenDialog("frmRiBaImpBanca", [&](QWidget *w) {
        if (!w)
            return;
        auto *lvw = mChild<QTreeWidget>(w, "lvwMain");
        tick(lvw, 1);
        tick(lvw, 3);
        mChild<QComboBox>(w, "cmbNuovaBanca")->setCurrentIndex(1);
        mClick(w, "cmdAssegna");
        // After a failure the list keeps its ticks, unlike after a successful assignment, so the
        // user can try again without choosing anew.
        ticks = itemTexts(lvw);
        QVERIFY(w->isEnabled());
        mClick(w, "cmdChiudi");
    });
    QCOMPARE(frmRiBaImpBanca::RunMe(0, 2, 0), 0);
    QCOMPARE(mstrRowsOf("SELECT I_CodScadenza, I_CodBanca FROM tb_scadenze ORDER BY 1"), before);
    QVERIFY(ticks.at(1).endsWith("|x"));
    QVERIFY(ticks.at(3).endsWith("|x"));
    // The confirmation, then a single error message for the whole assignment.
    QCOMPARE(m_env->messages().ids(), (QList<int>{355, 100}));
}

void TestFrmRiBaImpBanca::selectAllToggle()
{
    mWhenDialog("frmRiBaImpBanca", [&](QWidget *w) {
        if (!w)
            return;
        auto *lvw = mChild<QTreeWidget>(w, "lvwMain");
        auto *all = mChild<QPushButton>(w, "cmdSelezionaTutte");
        mClick(w, "cmdSelezionaTutte");
        QCOMPARE(all->text(), QStringLiteral("Deseleziona &Tutte"));
        QCOMPARE(all->toolTip(), QStringLiteral("Deseleziona tutte le RIBA"));
        QCOMPARE(mlstCheckedRows(lvw).size(), 5);
        mChild<QComboBox>(w, "cmbNuovaBanca")->setCurrentIndex(1);
        mClick(w, "cmdAssegna");
        // Reloaded unticked; the toggle follows its own clicks only.
        QCOMPARE(mlstCheckedRows(lvw).size(), 0);
        QCOMPARE(all->text(), QStringLiteral("Deseleziona &Tutte"));
        // The caption decides what a click does, not the ticks: at "Deseleziona" it unticks, even
        // with nothing ticked, and only then turns back to "Seleziona".
        mClick(w, "cmdSelezionaTutte");
        QCOMPARE(mlstCheckedRows(lvw).size(), 0);
        QCOMPARE(all->text(), QStringLiteral("Seleziona &Tutte"));
        QCOMPARE(all->toolTip(), QStringLiteral("Seleziona tutte le RIBA"));
        // Escape closes the dialog like "cmdChiudi", and RunMe still reports the earlier
        // assignment with -1.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(frmRiBaImpBanca::RunMe(0, 2, 0), -1);
    // Counts over the whole table, so it proves both that the five listed receipts went to Banca
    // Alfa and that no other instalment did.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_scadenze WHERE I_CodBanca = ?", {m_f.banks.alfa}).number(0, 0), 5);
}

// The test class is declared in this .cpp, so its moc output has to be included here as well;
// without it the class's meta-object would be undefined.
QTEST_MAIN(TestFrmRiBaImpBanca)
#include "tst_frmribaimpbanca.moc"
