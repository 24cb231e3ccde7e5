// Units of measure: the list and the small-style entry window, driven with
// keys from the list, checked in the data file: the first units into an
// empty list, the checks of the save, a change that keeps or takes a code,
// a unit deleted behind the list, the batch delete and the unit picker.

#include "core/variant.h"
#include "windowdriver.h"

#include "masters/frmlistunitamisura.h"
#include "search/searchwindows.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QStatusBar>

namespace {

const QString kEntry = QStringLiteral("frmAnaUnitaMisura");

ListWindow *openList() { return mOpenList(&frmListUnitaMisura::RunMe, "frmListUnitaMisura"); }

void addUnits()
{
    TestEnv::exec("INSERT INTO tb_unita_misura (I_CodUnitaMisura, A_CodUnitaMisura, A_UmDescrizione) VALUES "
                  "(1, 'PZ', 'Pezzi'), (2, 'KG', 'Chilogrammi'), (3, 'MT', 'Metri')");
}

} // namespace

class TestUnitaMisura : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { mCloseLists(); }
    void firstUnitsIntoAnEmptyList();
    void modifyKeepsOrTakesACode();
    void unitDeletedBehindTheList();
    void deleteThreeSelectedRows();
};

void TestUnitaMisura::firstUnitsIntoAnEmptyList()
{
    TestEnv env;
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    QCOMPARE(list->windowTitle(), QString::fromUtf8("Lista Unità di Misura"));
    QCOMPARE(mRowsPanelText(list), QString::fromUtf8("Totale unità di misura: 0"));
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QVERIFY(!list->toolButton(QStringLiteral("elimina"))->isEnabled());
    QVERIFY(!g->isEnabled());

    QStringList seen;
    QList<int> ids;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        seen << w->windowTitle() << mFocusName()
             << QString::number(mChild<QWidget>(w, "cmdProponiCodice")->isVisible());
        // Blanks only are missing.
        mType(w, "txtCodice", QStringLiteral("   "));
        mType(w, "txtDescrizione", QStringLiteral("Pezzi"));
        mKey(Qt::Key_F2);
        seen << mFocusName();
        mType(w, "txtCodice", QStringLiteral(" PZ "));
        mType(w, "txtDescrizione", QStringLiteral("  "));
        mKey(Qt::Key_F2);
        seen << mFocusName();
        ids = env.messages().ids();
        env.messages().clear();
        mType(w, "txtDescrizione", QStringLiteral(" Pezzi "));
        mKey(Qt::Key_Return);
        seen << mText(w, "txtCodice") << mText(w, "txtDescrizione") << mFocusName() << w->windowTitle();
        // The same code in another letter case: 129 with the error icon.
        mType(w, "txtCodice", QStringLiteral("pz"));
        mType(w, "txtDescrizione", QStringLiteral("Doppione"));
        mKey(Qt::Key_F2);
        seen << mFocusName();
        // An apostrophe goes through as typed.
        mType(w, "txtCodice", QStringLiteral("C'F"));
        mType(w, "txtDescrizione", QStringLiteral("Confezioni d'uso"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(ids, (QList<int>{127, 128}));
    QCOMPARE(env.messages().ids(), QList<int>{129});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    QCOMPARE(seen, (QStringList{QString::fromUtf8("Nuova unità di misura"), "txtCodice", "0", "txtCodice",
                                "txtDescrizione", "", "", "txtCodice", QString::fromUtf8("Nuova unità di misura"),
                                "txtCodice"}));

    const DbRows r = TestEnv::query("SELECT I_CodUnitaMisura, A_CodUnitaMisura, A_UmDescrizione FROM tb_unita_misura "
                                    "ORDER BY I_CodUnitaMisura");
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.text(1, 0), QStringLiteral("PZ"));
    QCOMPARE(r.text(2, 0), QStringLiteral("Pezzi"));
    QCOMPARE(r.text(1, 1), QStringLiteral("C'F"));
    QCOMPARE(r.text(2, 1), QStringLiteral("Confezioni d'uso"));
    // The first unit filled the blank row; the second was appended and
    // selected; the entry window writes its own count text.
    QCOMPARE(mGridTexts(g), (QStringList{r.text(0, 0) + "|PZ|Pezzi", r.text(0, 1) + "|C'F|Confezioni d'uso"}));
    QCOMPARE(g->tag(), QString());
    QCOMPARE(g->row(), 2);
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale unita di misura: 2"));
    QVERIFY(g->isEnabled());
    QVERIFY(list->toolButton(QStringLiteral("modifica"))->isEnabled());
    QVERIFY(list->toolButton(QStringLiteral("anteprima_lista"))->isEnabled());

    // Both are found in the unit picker, in the order of the table.
    QStringList picked;
    mWhenPicker(QStringLiteral("frmListSearchUnitaMisura"), 2, picked);
    QString strCodice, strDescrizione;
    QCOMPARE(frmListSearchUnitaMisura::RunMe(strCodice, strDescrizione), -1);
    QCOMPARE(picked, (QStringList{"PZ|Pezzi", "C'F|Confezioni d'uso"}));
    QCOMPARE(strCodice, QStringLiteral("C'F"));
    QCOMPARE(strDescrizione, QStringLiteral("Confezioni d'uso"));
}

void TestUnitaMisura::modifyKeepsOrTakesACode()
{
    TestEnv env;
    addUnits();
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    // Ordered by description: Chilogrammi, Metri, Pezzi.
    QCOMPARE(mGridTexts(g), (QStringList{"2|KG|Chilogrammi", "3|MT|Metri", "1|PZ|Pezzi"}));

    QStringList loaded;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        auto *cod = mChild<QLineEdit>(w, "txtCodice");
        loaded << w->windowTitle() << mText(w, "txtCodice") << mText(w, "txtDescrizione")
               << QString::number(cod->isReadOnly()) << mFocusName();
        // Another unit's code: 129; its own code passes.
        mType(w, "txtCodice", QStringLiteral("pz"));
        mKey(Qt::Key_F2);
        loaded << mFocusName();
        mType(w, "txtCodice", QStringLiteral("kg"));
        mType(w, "txtDescrizione", QStringLiteral("chili"));
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);   // row 1: KG
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(loaded, (QStringList{QString::fromUtf8("Modifica unità di misura"), "KG", "Chilogrammi", "0",
                                  "txtCodice", "txtCodice"}));
    QCOMPARE(env.messages().ids(), QList<int>{129});
    QCOMPARE(mGridTexts(g).at(0), QStringLiteral("2|kg|chili"));
    QCOMPARE(mRowsPanelText(list), QString::fromUtf8("Totale unità di misura: 3"));
    QCOMPARE(TestEnv::query("SELECT A_CodUnitaMisura, A_UmDescrizione FROM tb_unita_misura WHERE I_CodUnitaMisura = 2")
                 .text(1, 0),
             QStringLiteral("chili"));

    // Ins in a window opened for a change: the save inserts a new unit and
    // leaves the one first shown as it was; the window stays open.
    env.messages().clear();
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    g->setRow(2);
    QStringList afterIns;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        mKey(Qt::Key_Insert);
        afterIns << mText(w, "txtCodice") << mChild<QLabel>(w, "lblAction")->text();
        mType(w, "txtCodice", QStringLiteral("LT"));
        mType(w, "txtDescrizione", QStringLiteral("Litri"));
        mKey(Qt::Key_F2);
        afterIns << QString::number(w->isVisible());
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(afterIns, (QStringList{"", QString::fromUtf8("Nuova unità di misura"), "1"}));
    QCOMPARE(TestEnv::query("SELECT A_UmDescrizione FROM tb_unita_misura WHERE I_CodUnitaMisura = 3").text(0, 0),
             QStringLiteral("Metri"));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_unita_misura WHERE A_CodUnitaMisura = 'LT'").number(0, 0), 1);
    QCOMPARE(mGridTexts(g).size(), 4);
}

void TestUnitaMisura::unitDeletedBehindTheList()
{
    TestEnv env;
    addUnits();
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    const QStringList before = mGridTexts(g);
    // Deleted while its window is open: the save says so, the window stays.
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        TestEnv::exec("DELETE FROM tb_unita_misura WHERE I_CodUnitaMisura = 2");
        mType(w, "txtCodice", QStringLiteral("KG"));
        mType(w, "txtDescrizione", QStringLiteral("Chili"));
        mKey(Qt::Key_F2);
        seen << QString::number(w->isVisible());
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(seen, QStringList{"1"});
    QCOMPARE(env.messages().ids(), QList<int>{149});
    QCOMPARE(mGridTexts(g), before);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_unita_misura").number(0, 0), 2);

    // Deleted before the window opens: it opens all the same, to modify,
    // with empty boxes and no message.
    env.messages().clear();
    mRefocus(g);
    QStringList opened;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        opened << w->windowTitle() << mText(w, "txtCodice") << mText(w, "txtDescrizione");
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(opened, (QStringList{QString::fromUtf8("Modifica unità di misura"), "", ""}));
    QVERIFY(env.messages().ids().isEmpty());
    QCOMPARE(mGridTexts(g), before);
}

void TestUnitaMisura::deleteThreeSelectedRows()
{
    TestEnv env;
    addUnits();
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, A_DesUnitaMisura) "
                  "VALUES ('A1', 'Vite', 'PZ', 'Pezzi')");
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    // Selected from the last row up to the first.
    g->setRow(3);
    g->setRowSel(1);
    env.messages().answerNext(vbYes);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_unita_misura").number(0, 0), 0);
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QCOMPARE(g->rows(), 2);
    QCOMPARE(mRowsPanelText(list), QString::fromUtf8("Totale unità di misura: 0"));
    QVERIFY(!list->toolButton(QStringLiteral("modifica"))->isEnabled());
    // No usage check: the article keeps the code and description it copied.
    const DbRows a = TestEnv::query("SELECT A_CodUnitaMisura, A_DesUnitaMisura FROM tb_articoli");
    QCOMPARE(a.text(0, 0), QStringLiteral("PZ"));
    QCOMPARE(a.text(1, 0), QStringLiteral("Pezzi"));
}

QTEST_MAIN(TestUnitaMisura)
#include "tst_unitamisura.moc"
