// The multi-select dialog before a party list prints: what it lists for each
// side, ticking, sorting, finding, and the codes that reach the report or the
// turnover list (recorded through stand-in openers), driven from the lists.
#include "core/variant.h"
#include "windowdriver.h"

#include "core/openers.h"
#include "masters/frmlistclienti.h"
#include "masters/frmlistfornitori.h"
#include "masters/frmselclifor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString kDialog = QStringLiteral("frmSelCliFor");

// The town is derived from the name, so the party "Gamma" is stored with "Comune Gamma" and a
// search by town can single it out. The province is the same for every party added here and tells
// no two apart.
void addParty(int intCode, const QString &strName, const QString &strType)
{
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo, A_CliComune, A_CliProvincia) "
                  "VALUES (?, ?, ?, ?, 'RM')",
                  {intCode, strName, strType, QStringLiteral("Comune ") + strName});
}

// Alfa (120, CLIFOR), Beta (3, FOR), Delta (12, CLI), Gamma (7, cli).
void addFixture()
{
    // The rows go in as 12, 120, 3, 7, which is neither name order nor code order, so a sorted
    // dialog cannot owe its order to the table. The customer side is to show three of them (CLI,
    // CLIFOR and the small-letter cli), the supplier side two (FOR and CLIFOR); Alfa belongs to
    // both.
    addParty(12, QStringLiteral("Delta"), QStringLiteral("CLI"));
    addParty(120, QStringLiteral("Alfa"), QStringLiteral("CLIFOR"));
    addParty(3, QStringLiteral("Beta"), QStringLiteral("FOR"));
    addParty(7, QStringLiteral("Gamma"), QStringLiteral("cli"));
}

QTreeWidget *listOf(QWidget *d) { return mChild<QTreeWidget>(d, "lvwMain"); }

// Reads column 0 from top to bottom, so the result follows the sort in force at the moment of the
// call. A dialog without the list gives an empty result.
QStringList shownCodes(QWidget *d)
{
    QStringList out;
    QTreeWidget *l = listOf(d);
    for (int i = 0; l && i < l->topLevelItemCount(); ++i)
        out << l->topLevelItem(i)->text(0);
    return out;
}

// Ticks the item of that code text with Space, as the user would.
void tick(QWidget *d, const QString &strCode)
{
    QTreeWidget *l = listOf(d);
    // The key press below names no widget, so the list must have the focus before it.
    mRefocus(l);
    // The loop only moves the current item. A code that no item shows leaves the current item as
    // it was, and Space would then toggle that one, so pass the text as displayed: "00012", not
    // "12".
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == strCode)
            l->setCurrentItem(l->topLevelItem(i));
    mKey(Qt::Key_Space);
}

ListWindow *openCustomers() { return mOpenList(&frmListClienti::RunMe, "frmListClienti"); }
ListWindow *openSuppliers() { return mOpenList(&frmListFornitori::RunMe, "frmListFornitori"); }

} // namespace

class TestSelCliFor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function, also when a failed check made it return early.
    // The TestEnv and the recorders are locals of the test functions, so they are already
    // destroyed when the lists close here.
    void cleanup() { mCloseLists(); }
    void tickedCustomersReachTheReportInDisplayOrder();
    void selectAllByCodeAndClosing();
    void supplierTurnoverGetsSuppliersAndTheGrid();
    void findAndCriteria();
    void sortComparesTheTextsAsShown();
    void noPartyOfTheSide();
    void unreadableDataFileShowsNoDialog();
    void printoutWithoutItsWindowDoesNothing();
};

void TestSelCliFor::tickedCustomersReachTheReportInDisplayOrder()
{
    TestEnv env;
    addFixture();
    OpenerRecorder report(QStringLiteral("rptListClienti"));
    ListWindow *list = openCustomers();
    QVERIFY(list);
    QStringList seen;
    // The handler is set before the action is triggered, because the trigger comes back only when
    // the dialog has closed. It runs in between and fills the captured list, which is compared
    // afterwards.
    mWhenDialog(kDialog, [&](QWidget *d) {
        QVERIFY(d);
        seen << d->windowTitle() << mChild<QLabel>(d, "lblDesc")->text() << shownCodes(d).join(u',')
             << listOf(d)->topLevelItem(0)->text(1) << listOf(d)->headerItem()->text(5);
        // OK with nothing ticked: 353, the dialog stays.
        mClick(d, "cmdOK");
        seen << QString::number(d->isVisible());
        // Ticked as 12 and then 7 while the list shows 120, 12, 7. After the header click it shows
        // 7, 12, 120, so the report's 7, 12 matches the order on screen at OK and not the order of
        // ticking.
        tick(d, QStringLiteral("00012"));
        tick(d, QStringLiteral("00007"));
        // A header click sorts by that column, descending first here.
        QTest::mouseClick(listOf(d)->header()->viewport(), Qt::LeftButton, {},
                          QPoint(listOf(d)->header()->sectionViewportPosition(1) + 5, 5));
        seen << shownCodes(d).join(u',');
        mClick(d, "cmdOK");
    });
    list->toolButton(QStringLiteral("anteprima_lista"))->trigger();
    // Alfa, Delta, Gamma is the name order, hence 00120, 00012, 00007. The "1" is the visibility
    // after the refused OK. The last entry is the list sorted by name downwards: Gamma, Delta,
    // Alfa.
    QCOMPARE(seen, (QStringList{"Lista Clienti", "Clienti (3):", "00120,00012,00007", "Alfa", "Pr.", "1",
                                "00007,00012,00120"}));
    QCOMPARE(env.messages().ids(), QList<int>{353});
    QCOMPARE(env.messages().last().text, QStringLiteral("Selezionare almeno un elemento."));
    QCOMPARE(report.calls.size(), 1);
    QCOMPARE(report.calls.at(0).value(0).toString(), QStringLiteral("ListClienti_Order_RagSoc"));
    // The dialog shows "00007", but the code travels on without its leading zeros. Alfa, left
    // unticked, is absent.
    QCOMPARE(report.calls.at(0).value(1).toStringList(), (QStringList{"7", "12"}));
}

void TestSelCliFor::selectAllByCodeAndClosing()
{
    TestEnv env;
    addFixture();
    OpenerRecorder report(QStringLiteral("rptListClienti"));
    ListWindow *list = openCustomers();
    QVERIFY(list);
    QStringList seen;
    mWhenDialog(kDialog, [&](QWidget *d) {
        QVERIFY(d);
        auto *all = mChild<QPushButton>(d, "cmdSelezionaTutti");
        mClick(d, "cmdSelezionaTutti");
        seen << all->text() << all->toolTip();
        // Unticking one by hand does not change what the button does next.
        tick(d, QStringLiteral("00120"));
        mClick(d, "cmdSelezionaTutti");
        // The second click unticks everything although one item was already unticked by hand: the
        // button follows its own last action, not the items. A check state of 0 is Qt::Unchecked.
        seen << all->text() << QString::number(listOf(d)->topLevelItem(1)->checkState(0));
        // The third click ticks all items again, so that OK has three codes to hand over.
        mClick(d, "cmdSelezionaTutti");
        // "Codice" sorts ascending by the five-digit text.
        auto *cmb = mChild<QComboBox>(d, "cmbCriterio");
        cmb->setCurrentIndex(0);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is sent by hand to make the dialog sort.
        emit cmb->activated(0);
        seen << shownCodes(d).join(u',') << mFocusName();
        mClick(d, "cmdOK");
    });
    list->findChild<QAction *>(QStringLiteral("anteprima_lista_codice"))->trigger();
    QCOMPARE(seen, (QStringList{"Deseleziona &Tutti", "Deseleziona tutti gli elementi", "Seleziona &Tutti", "0",
                                "00007,00012,00120", "txtValore"}));
    QCOMPARE(report.calls.size(), 1);
    QCOMPARE(report.calls.at(0).value(0).toString(), QStringLiteral("ListClienti_Order_Codice"));
    // Padding makes the text order equal the number order: 00007, 00012, 00120. Unpadded texts
    // would sort as 12, 120, 7.
    QCOMPARE(report.calls.at(0).value(1).toStringList(), (QStringList{"7", "12", "120"}));

    // Esc closes without a choice and nothing is printed; a new run starts
    // afresh.
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    QStringList fresh;
    mWhenDialog(kDialog, [&](QWidget *d) {
        QVERIFY(d);
        // Read before anything is touched: the button offers to tick, no criterion is chosen (-1)
        // and the first item is unticked, although the previous run ended with all items ticked.
        fresh << mChild<QPushButton>(d, "cmdSelezionaTutti")->text()
              << QString::number(mChild<QComboBox>(d, "cmbCriterio")->currentIndex())
              << QString::number(listOf(d)->topLevelItem(0)->checkState(0));
        tick(d, QStringLiteral("00012"));
        mKey(Qt::Key_Escape);
    });
    list->findChild<QAction *>(QStringLiteral("anteprima_lista_ragsoc"))->trigger();
    QCOMPARE(fresh, (QStringList{"Seleziona &Tutti", "-1", "0"}));
    QCOMPARE(report.calls.size(), 1);

    // The list starts with a leftover entry, to show that closing the dialog empties it instead of
    // leaving the caller's old codes in place.
    QStringList codes{"stale"};
    mWhenDialog(kDialog, [&](QWidget *d) {
        QVERIFY(d);
        tick(d, QStringLiteral("00012"));
        mClick(d, "cmdChiudi");
    });
    QCOMPARE(frmSelCliFor::RunMe(1, codes), 0);
    QVERIFY(codes.isEmpty());
}

void TestSelCliFor::supplierTurnoverGetsSuppliersAndTheGrid()
{
    TestEnv env;
    addFixture();
    OpenerRecorder turnover(QStringLiteral("frmStampaListCliForFatturato"));
    ListWindow *list = openSuppliers();
    QVERIFY(list);
    QStringList seen;
    mWhenDialog(kDialog, [&](QWidget *d) {
        QVERIFY(d);
        seen << d->windowTitle() << mChild<QLabel>(d, "lblDesc")->text() << shownCodes(d).join(u',');
        tick(d, QStringLiteral("00120"));
        mClick(d, "cmdOK");
    });
    list->toolButton(QStringLiteral("anteprima_lista_fatturato"))->trigger();
    // Alfa (CLIFOR) comes before Beta (FOR) by name, so 120 stands above 3. The two CLI parties do
    // not appear.
    QCOMPARE(seen, (QStringList{"Lista Fornitori", "Fornitori (2):", "00120,00003"}));
    QCOMPARE(turnover.calls.size(), 1);
    const QVariantList &args = turnover.calls.at(0);
    QCOMPARE(args.value(0).toInt(), 16);
    QCOMPARE(args.value(1).toStringList(), QStringList{"120"});
    QCOMPARE(args.value(2).toBool(), false);
    // The turnover window receives the supplier list's own grid, so the pointers themselves are
    // compared.
    QCOMPARE(args.value(3).value<QObject *>(), static_cast<QObject *>(mChild<FlexGrid>(list, "flexMain")));
}

void TestSelCliFor::findAndCriteria()
{
    TestEnv env;
    addFixture();
    QStringList seen;
    mWhenDialog(kDialog, [&](QWidget *d) {
        QVERIFY(d);
        // clearSelection can leave a current item behind, so an item counts as found only when it
        // is also selected.
        auto current = [&] {
            QTreeWidgetItem *i = listOf(d)->currentItem();
            return i && i->isSelected() ? i->text(0) : QStringLiteral("none");
        };
        // A value without a criterion: 356 and the focus to the criteria.
        mType(d, "txtValore", QStringLiteral("12"));
        mClick(d, "cmdTrova");
        seen << mFocusName();
        // "Codice": 12 finds 00120 (first in name order), then 00012, then
        // wraps to 00120 again.
        mChild<QComboBox>(d, "cmbCriterio")->setCurrentIndex(0);
        listOf(d)->clearSelection();
        // The value is a part of the text and its outer blanks are ignored: " 12 " matches 00120
        // and 00012 but not 00007. Repeating the search moves on from the last hit, and the third
        // round comes back to the first.
        for (int i = 0; i < 3; ++i) {
            mType(d, "txtValore", QStringLiteral(" 12 "));
            mClick(d, "cmdTrova");
            seen << current();
        }
        seen << mFocusName();
        // "Comune" ignores case; a value found nowhere leaves the selection.
        mChild<QComboBox>(d, "cmbCriterio")->setCurrentIndex(4);
        mType(d, "txtValore", QStringLiteral("comune gamma"));
        mClick(d, "cmdTrova");
        seen << current();
        mType(d, "txtValore", QStringLiteral("Napoli"));
        mClick(d, "cmdTrova");
        seen << current();
        mKey(Qt::Key_Escape);
    });
    QStringList codes;
    QCOMPARE(frmSelCliFor::RunMe(1, codes), 0);
    QCOMPARE(seen, (QStringList{"cmbCriterio", "00120", "00012", "00120", "lvwMain", "00007", "00007"}));
    // The single 356 belongs to the search without a criterion; the fruitless search for "Napoli"
    // adds no message.
    QCOMPARE(env.messages().ids(), QList<int>{356});
    QCOMPARE(env.messages().last().text, QStringLiteral("Selezionare un criterio di ricerca."));
}

void TestSelCliFor::sortComparesTheTextsAsShown()
{
    // Character by character, capitals before small letters and accented
    // letters after both, plain and accented texts alike.
    TestEnv env;
    const QStringList names{"zeta", QString::fromUtf8("Ètna"), "Zeta", "alfa", "Beta", QString::fromUtf8("Èdera")};
    for (int i = 0; i < names.size(); ++i)
        addParty(i + 1, names.at(i), QStringLiteral("CLI"));
    QStringList seen;
    mWhenDialog(kDialog, [&](QWidget *d) {
        QVERIFY(d);
        auto *cmb = mChild<QComboBox>(d, "cmbCriterio");
        cmb->setCurrentIndex(1);
        emit cmb->activated(1);
        QTreeWidget *l = listOf(d);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            seen << l->topLevelItem(i)->text(1);
        mKey(Qt::Key_Escape);
    });
    QStringList codes;
    QCOMPARE(frmSelCliFor::RunMe(1, codes), 0);
    // The order is that of the character codes: B (66), Z (90), a (97), z (122), È (200). The two
    // names with È are then decided by their second letter, d before t.
    QCOMPARE(seen, (QStringList{"Beta", "Zeta", "alfa", "zeta", QString::fromUtf8("Èdera"), QString::fromUtf8("Ètna")}));
}

void TestSelCliFor::noPartyOfTheSide()
{
    TestEnv env;
    // The one party is a pure supplier, so the customer side stays empty while the table is not.
    addParty(3, QStringLiteral("Beta"), QStringLiteral("FOR"));
    QStringList seen;
    mWhenDialog(kDialog, [&](QWidget *d) {
        QVERIFY(d);
        seen << mChild<QLabel>(d, "lblDesc")->text()
             << QString::number(mChild<QPushButton>(d, "cmdOK")->isEnabled())
             << QString::number(mChild<QPushButton>(d, "cmdSelezionaTutti")->isEnabled());
        mKey(Qt::Key_Escape);
    });
    QStringList codes;
    QCOMPARE(frmSelCliFor::RunMe(1, codes), 0);
    QCOMPARE(seen, (QStringList{"Clienti (0):", "0", "0"}));
    QVERIFY(codes.isEmpty());
    // The empty side is shown by the "(0)" and the two disabled buttons; no message goes with it.
    QCOMPARE(env.messages().count(), 0);
}

void TestSelCliFor::unreadableDataFileShowsNoDialog()
{
    // With false the environment has no data file that opens. RunMe then ends with message 100 and
    // result 0, and it still empties the caller's list.
    TestEnv env(false);
    ModalWatch guard;
    QStringList codes{"stale"};
    QCOMPARE(frmSelCliFor::RunMe(16, codes), 0);
    QVERIFY(codes.isEmpty());
    QCOMPARE(guard.opened(), QStringList());
    QCOMPARE(env.messages().ids(), QList<int>{100});
}

void TestSelCliFor::printoutWithoutItsWindowDoesNothing()
{
    TestEnv env;
    addFixture();
    ListWindow *list = openCustomers();
    QVERIFY(list);
    // Watching starts after the customer list is open, so that just what the two commands open is
    // counted. No OpenerRecorder is created here, and not even the selection dialog may appear.
    ModalWatch guard;
    list->toolButton(QStringLiteral("anteprima_lista"))->trigger();
    list->toolButton(QStringLiteral("anteprima_lista_fatturato"))->trigger();
    QCOMPARE(guard.opened(), QStringList());
    QCOMPARE(env.messages().count(), 0);
}

QTEST_MAIN(TestSelCliFor)
#include "tst_selclifor.moc"
