// Articles: the list and the small-style entry window, driven with keys from
// the list, checked in the data file: an article saved with its unit picked
// from the unit picker and its VAT code typed, the line limit of the
// description, the checks of the save, a change, the code boxes checked
// when left, an article deleted behind
// the list, the numeric sort, the delete, the article picker and the export.
#include "core/variant.h"
#include "windowdriver.h"
#include "codeboxcheck.h"

#include "admin/adminwiring.h"
#include "admin/data/importexport.h"
#include "masters/frmanaarticolo.h"
#include "masters/frmlistarticoli.h"
#include "search/searchwindows.h"
#include "ui/filedialogs.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

const QString kEntry = QStringLiteral("frmAnaArticolo");
const QString kCrLf = QStringLiteral("\r\n");

ListWindow *openList() { return mOpenList(&frmListArticoli::RunMe, "frmListArticoli"); }

QPlainTextEdit *descOf(QWidget *w) { return mChild<QPlainTextEdit>(w, "txtDescrizione"); }

// Gives the description box the focus, empties it and types the lines,
// pressing Enter between them.
void typeLines(QWidget *w, const QStringList &lines)
{
    QPlainTextEdit *box = descOf(w);
    box->setFocus(Qt::MouseFocusReason);
    box->clear();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines.at(i));
    }
}

void addMasters()
{
    TestEnv::exec("INSERT INTO tb_unita_misura (A_CodUnitaMisura, A_UmDescrizione) VALUES "
                  "('PZ', ' pezzi '), ('KG', 'chilogrammi')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('IVA22', 'iva ordinaria', '22,00', 0)");
}

void addArticle(qint64 id, const QString &code, const QString &desc, const QString &unit = QStringLiteral("PZ"),
                const QString &vat = QString())
{
    TestEnv::exec("INSERT INTO tb_articoli (I_CodArticolo, A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, "
                  "A_DesUnitaMisura, A_CodIva) VALUES (?, ?, ?, ?, 'pezzi', ?)",
                  {id, code, desc, unit, vat});
}

DbRows articles()
{
    return TestEnv::query("SELECT I_CodArticolo, A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, "
                          "A_DesUnitaMisura, A_CodIva FROM tb_articoli ORDER BY I_CodArticolo");
}

} // namespace

class TestArticoli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The lists open the import and export window through its opener.
    void initTestCase() { mWireAdminWindows(); }
    void cleanup()
    {
        mCloseLists();
        mSetFileDialogAnswer(nullptr);
    }
    void articleSavedWithPickedUnitAndTypedVat();
    void descriptionLineLimit();
    void saveChecks_data();
    void saveChecks();
    void modifyReloadsAndRewritesTheRow();
    void codeBoxesCheckedWhenLeft();
    void articleDeletedBehindTheList();
    void sortDeleteAndPicker();
    void exportFromTheList();
    void pastedNonCodesInEveryCodeBox();
};

void TestArticoli::articleSavedWithPickedUnitAndTypedVat()
{
    TestEnv env;
    addMasters();
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Lista Articoli"));
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale articoli: 0"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "esporta"})
        QVERIFY2(!list->toolButton(QString::fromLatin1(k))->isEnabled(), k);

    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        seen << w->windowTitle() << mFocusName();
        mType(w, "txtCodice", QStringLiteral(" V-100 "));
        typeLines(w, {QStringLiteral("  Vite zincata"), QStringLiteral("testa esagonale ")});
        // The unit from its picker (F11 in the unit box), the second row.
        QStringList units;
        mWhenPicker(QStringLiteral("frmListSearchUnitaMisura"), 1, units);
        mChild<QLineEdit>(w, "txtCodUnitaMisura")->setFocus(Qt::MouseFocusReason);
        mKey(Qt::Key_F11);
        seen << QString::number(units.size()) << mText(w, "txtCodUnitaMisura") << mText(w, "txtDesUnitaMisura")
             << mFocusNameIn(w);
        mRefocus(mChild<QLineEdit>(w, "txtCodUnitaMisura"));
        // The VAT code typed in another letter case takes the stored one.
        mType(w, "txtCodIva", QStringLiteral("iva22"));
        mTab();
        seen << mText(w, "txtCodIva") << mText(w, "txtDesIva");
        mKey(Qt::Key_F2);
        seen << mText(w, "txtCodice") << descOf(w)->toPlainText() << mText(w, "txtCodUnitaMisura")
             << mText(w, "txtCodIva") << mFocusName() << QString::number(w->isVisible());
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(seen, (QStringList{"Nuovo articolo", "txtCodice", "2", "PZ", "pezzi", "txtCodUnitaMisura", "IVA22",
                                "iva ordinaria", "", "", "", "", "txtCodice", "1"}));

    const DbRows r = articles();
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.text(1, 0), QStringLiteral("V-100"));
    QCOMPARE(r.text(2, 0), QStringLiteral("Vite zincata") + kCrLf + QStringLiteral("testa esagonale"));
    QCOMPARE(r.text(3, 0), QStringLiteral("PZ"));
    QCOMPARE(r.text(4, 0), QStringLiteral("pezzi"));   // the unit's description, trimmed
    QCOMPARE(r.text(5, 0), QStringLiteral("IVA22"));
    QCOMPARE(mGridTexts(g), QStringList{r.text(0, 0) + "|V-100|" + r.text(2, 0) + "|PZ"});
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale articoli: 1"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "esporta"})
        QVERIFY2(list->toolButton(QString::fromLatin1(k))->isEnabled(), k);
}

void TestArticoli::descriptionLineLimit()
{
    TestEnv env;
    addMasters();
    FlexGrid *g = nullptr;
    ListWindow *list = openList();
    QVERIFY(list);
    g = mMainGrid(list);
    QStringList lines;
    for (int i = 1; i <= 13; ++i)
        lines << QStringLiteral("riga %1").arg(i);
    int typedBreaks = -1;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtCodice", QStringLiteral("A1"));
        mType(w, "txtCodUnitaMisura", QStringLiteral("PZ"));
        // Typed: Enter goes in up to 10 line breaks (11 lines); the next
        // ones are refused and their lines run on in the last one.
        typeLines(w, lines);
        typedBreaks = int(descOf(w)->toPlainText().count(u'\n'));
        mKey(Qt::Key_F2);
        // Pasted: 12 line breaks, stored with the first 10 and blanks for
        // the last two.
        mType(w, "txtCodice", QStringLiteral("A2"));
        mType(w, "txtCodUnitaMisura", QStringLiteral("PZ"));
        descOf(w)->setPlainText(lines.mid(0, 13).join(u'\n'));
        mKey(Qt::Key_F2);
        // Trimmed of its blanks only: the last line break stays.
        mType(w, "txtCodice", QStringLiteral("A3"));
        mType(w, "txtCodUnitaMisura", QStringLiteral("PZ"));
        typeLines(w, {"  riga uno", "riga due", "  "});
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(typedBreaks, 10);
    const DbRows r = articles();
    QCOMPARE(r.rowCount(), 3);
    QCOMPARE(r.text(2, 2), QStringLiteral("riga uno\r\nriga due\r\n"));
    QCOMPARE(r.text(2, 0), lines.mid(0, 10).join(kCrLf) + kCrLf + QStringLiteral("riga 11riga 12riga 13"));
    QCOMPARE(r.text(2, 1), lines.mid(0, 10).join(kCrLf) + kCrLf + QStringLiteral("riga 11 riga 12 riga 13"));
    QCOMPARE(r.text(2, 1).count(kCrLf), 10);
    QCOMPARE(mGridTexts(g).size(), 3);
}

void TestArticoli::saveChecks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<bool>("unitLast");   // the save asked in the unit box, else in the VAT box
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("focus");

    const auto row = [](const char *name, const char *code, const char *desc, const char *unit, const char *vat,
                        bool unitLast, int message, const char *focus, int key = Qt::Key_F2,
                        int kind = MsgKind::Warning) {
        QTest::newRow(name) << code << desc << unit << vat << unitLast << key << message << (message ? kind : 0)
                            << focus;
    };
    row("blank code", "  ", "Dado", "PZ", "", false, 127, "txtCodice");
    row("blank description", "D1", "   ", "PZ", "", false, 128, "txtDescrizione");
    row("blank unit", "D1", "Dado", "  ", "", true, 148, "txtCodUnitaMisura");
    row("unknown unit", "D1", "Dado", "XX", "", true, 149, "txtCodUnitaMisura");
    row("unknown VAT code", "D1", "Dado", "PZ", "IVA99", false, 150, "txtCodIva");
    row("code of another article, blanks around", " old ", "Dado", "PZ", "", false, 129, "txtCodice", Qt::Key_F2,
        MsgKind::Error);
    row("no VAT code", "D1", "Dado", "kg", "", false, 0, "txtCodice");
    // The save asked in a box whose unknown code was never looked up: the
    // save's checks come first, in their order, and only the first speaks.
    row("unit pending, blank code", "", "Dado", "XX", "", true, 127, "txtCodice");
    row("unit pending, blank code, Enter", "", "Dado", "XX", "", true, 127, "txtCodice", Qt::Key_Return);
    row("unit pending, blank description", "D1", "", "XX", "", true, 128, "txtDescrizione");
    row("VAT pending, blank code", "", "Dado", "PZ", "IVA99", false, 127, "txtCodice");
    row("VAT pending, blank unit", "D1", "Dado", "", "IVA99", false, 148, "txtCodUnitaMisura");
}

void TestArticoli::saveChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, desc);
    QFETCH(QString, unit);
    QFETCH(QString, vat);
    QFETCH(bool, unitLast);
    QFETCH(int, key);
    QFETCH(int, message);
    QFETCH(int, kind);
    QFETCH(QString, focus);

    TestEnv env;
    addMasters();
    addArticle(1, QStringLiteral("OLD"), QStringLiteral("Esistente"));
    CallerGrid c(QString::fromUtf8("<Id |<Codice |<Descrizione |<Unità di Misura"), QStringLiteral("articoli"),
                 {QStringLiteral("1|OLD|Esistente|PZ")});
    QString focusAfter;
    QString unitAfter;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtCodice", code);
        typeLines(w, {desc});
        // F2 in the box typed last, its code still to be looked up.
        if (unitLast) {
            mType(w, "txtCodIva", vat);
            mType(w, "txtCodUnitaMisura", unit);
        } else {
            mType(w, "txtCodUnitaMisura", unit);
            mType(w, "txtCodIva", vat);
        }
        mKey(key);
        focusAfter = mFocusName();
        unitAfter = mText(w, "txtCodUnitaMisura");
        mKey(Qt::Key_Escape);
    });
    frmAnaArticolo::RunMe(actNew, &c.grid, &c.panel, QString());
    const DbRows r = articles();
    if (message) {
        QCOMPARE(env.messages().ids(), QList<int>{message});
        QCOMPARE(env.messages().last().kind, kind);
        QCOMPARE(focusAfter, focus);
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(c.grid.rows(), 2);
        return;
    }
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.text(3, 1), QStringLiteral("KG"));   // as the unit table stores it
    QCOMPARE(r.text(4, 1), QStringLiteral("chilogrammi"));
    QCOMPARE(r.text(5, 1), QString());
    QCOMPARE(mGridTexts(&c.grid).at(1), r.text(0, 1) + "|D1|Dado|KG");
    QCOMPARE(c.panel.text(), QStringLiteral("Totale articoli: 2"));
    QCOMPARE(unitAfter, QString());
}

void TestArticoli::modifyReloadsAndRewritesTheRow()
{
    TestEnv env;
    addMasters();
    addArticle(5, QStringLiteral("A5"), QStringLiteral("Bullone\r\nM8"), QStringLiteral("PZ"), QStringLiteral("IVA22"));
    addArticle(6, QStringLiteral("B6"), QStringLiteral("Dado"), QStringLiteral("PZ"), QStringLiteral("GONE"));
    // The unit renamed after the articles were saved.
    TestEnv::exec("UPDATE tb_unita_misura SET A_UmDescrizione = 'pezzi nuovi' WHERE A_CodUnitaMisura = 'PZ'");
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    QCOMPARE(mGridTexts(g), (QStringList{"5|A5|Bullone\r\nM8|PZ", "6|B6|Dado|PZ"}));

    QStringList loaded;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        loaded << w->windowTitle() << mText(w, "txtCodice") << descOf(w)->toPlainText()
               << mText(w, "txtCodUnitaMisura") << mText(w, "txtDesUnitaMisura") << mText(w, "txtCodIva")
               << mText(w, "txtDesIva") << QString::number(mChild<QLineEdit>(w, "txtCodice")->isReadOnly())
               << mFocusName();
        // F4 proposes a code also while changing.
        mKey(Qt::Key_F4);
        const int proposed = mText(w, "txtCodice").toInt();
        loaded << QString::number(proposed >= 1000 && proposed <= 9999);
        // Another article's code: 129; a new code of its own passes.
        mType(w, "txtCodice", QStringLiteral("b6"));
        mKey(Qt::Key_F2);
        mType(w, "txtCodice", QStringLiteral("A5X"));
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);   // row 1: A5
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(loaded, (QStringList{"Modifica articolo", "A5", "Bullone\nM8", "PZ", "pezzi", "IVA22",
                                  "iva ordinaria", "0", "txtCodice", "1"}));
    QCOMPARE(env.messages().ids(), QList<int>{129});
    QCOMPARE(mGridTexts(g).at(0), QStringLiteral("5|A5X|Bullone\r\nM8|PZ"));
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale articoli: 2"));
    const DbRows r = articles();
    QCOMPARE(r.text(1, 0), QStringLiteral("A5X"));
    QCOMPARE(r.text(4, 0), QStringLiteral("pezzi nuovi"));   // the copy taken at this save
    QCOMPARE(r.text(4, 1), QStringLiteral("pezzi"));         // the other keeps its own

    // A VAT code deleted since: the code stays, its description is empty.
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    g->setRow(2);
    QStringList vat;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        vat << mText(w, "txtCodIva") << mText(w, "txtDesIva");
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(vat, (QStringList{"GONE", ""}));
}

void TestArticoli::codeBoxesCheckedWhenLeft()
{
    TestEnv env;
    addMasters();
    // The article's unit was deleted after the article was saved.
    addArticle(1, QStringLiteral("A1"), QStringLiteral("Vite"), QStringLiteral("GONE"), QStringLiteral("IVA22"));
    ListWindow *list = openList();
    QVERIFY(list);
    QStringList seen;
    QList<int> ids;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        const auto focusAndBoxes = [&](const char *cod, const char *des) {
            seen << mFocusName() + ":" + mText(w, cod) + ":" + mText(w, des);
        };
        // The unit code filled in by the load is looked up when left: unknown,
        // the focus stays and the code with it; a second Tab leaves.
        mTab();
        mTab();
        seen << mFocusName() << QString::number(mChild<QLabel>(w, "lblF9")->isVisible())
             << QString::number(mChild<QLabel>(w, "lblF11")->isVisible());
        mTab();
        focusAndBoxes("txtCodUnitaMisura", "txtDesUnitaMisura");
        mTab();
        focusAndBoxes("txtCodIva", "txtDesIva");
        // A VAT code typed wrong stays too; its description is emptied.
        mType(w, "txtCodIva", QStringLiteral("IVA99"));
        mTab();
        focusAndBoxes("txtCodIva", "txtDesIva");
        ids = env.messages().ids();
        // The save checks the unit again, before the VAT code.
        mKey(Qt::Key_F2);
        focusAndBoxes("txtCodUnitaMisura", "txtDesUnitaMisura");
        mType(w, "txtCodUnitaMisura", QStringLiteral("kg"));
        mTab();
        focusAndBoxes("txtCodUnitaMisura", "txtDesUnitaMisura");
        // The VAT picker closed without a choice leaves the focus on the
        // VAT description.
        mType(w, "txtCodIva", QString());
        mWhenDialog(QStringLiteral("frmListSearchCodiciIva"), [](QWidget *p) {
            QVERIFY(p);
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_F11);
        seen << mFocusNameIn(w);
        mRefocus(w->focusWidget());
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(ids, (QList<int>{149, 150}));
    QCOMPARE(env.messages().ids(), (QList<int>{149, 150, 149}));
    QCOMPARE(seen, (QStringList{"txtCodUnitaMisura", "1", "1", "txtCodUnitaMisura:GONE:", "txtCodIva:IVA22:iva ordinaria",
                                "txtCodIva:IVA99:", "txtCodUnitaMisura:GONE:", "txtCodIva:KG:chilogrammi",
                                "txtDesIva"}));
    const DbRows r = articles();
    QCOMPARE(r.text(3, 0), QStringLiteral("KG"));
    QCOMPARE(r.text(4, 0), QStringLiteral("chilogrammi"));
    QCOMPARE(r.text(5, 0), QString());
    QCOMPARE(mGridTexts(mMainGrid(list)), QStringList{"1|A1|Vite|KG"});
}

void TestArticoli::articleDeletedBehindTheList()
{
    TestEnv env;
    addMasters();
    addArticle(1, QStringLiteral("A1"), QStringLiteral("Vite"));
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    QStringList seen;
    QList<int> ids;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        // Deleted while its window is open.
        TestEnv::exec("DELETE FROM tb_articoli");
        seen << mText(w, "txtCodice") << descOf(w)->toPlainText() << QString::number(env.messages().count());
        mKey(Qt::Key_F2);
        ids = env.messages().ids();
        // Ins empties every box at once; the next save inserts while the
        // caption still reads "Modifica articolo".
        mKey(Qt::Key_Insert);
        seen << mText(w, "txtCodice") << descOf(w)->toPlainText() << mText(w, "txtCodUnitaMisura")
             << mChild<QLabel>(w, "lblAction")->text() << w->windowTitle();
        mType(w, "txtCodice", QStringLiteral("A2"));
        typeLines(w, {QStringLiteral("Rondella")});
        mType(w, "txtCodUnitaMisura", QStringLiteral("PZ"));
        mKey(Qt::Key_F2);
        seen << QString::number(w->isVisible());
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    // The change matched no row: said so, the grid row left alone.
    QCOMPARE(ids, QList<int>{162});
    QCOMPARE(seen, (QStringList{"A1", "Vite", "0", "", "", "", "Nuovo articolo", "Modifica articolo", "1"}));
    const DbRows r = articles();
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.text(1, 0), QStringLiteral("A2"));
    QCOMPARE(mGridTexts(g), (QStringList{"1|A1|Vite|PZ", r.text(0, 0) + "|A2|Rondella|PZ"}));
}

void TestArticoli::sortDeleteAndPicker()
{
    TestEnv env;
    addMasters();
    addArticle(1, QStringLiteral("100"), QStringLiteral("Alfa"));
    addArticle(2, QStringLiteral("2"), QStringLiteral("Beta"));
    addArticle(3, QStringLiteral("10"), QStringLiteral("Gamma"));
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzo) VALUES ('L1', '2', '5,00')");
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    auto *criterio = mChild<QComboBox>(list, "cmbCriterio");
    QCOMPARE(criterio->currentIndex(), -1);
    criterio->setFocus(Qt::MouseFocusReason);
    criterio->setCurrentIndex(0);
    Q_EMIT criterio->activated(0);   // "Codice": as numbers
    QCOMPARE(mGridTexts(g), (QStringList{"2|2|Beta|PZ", "3|10|Gamma|PZ", "1|100|Alfa|PZ"}));

    // The article a price list names goes; the price-list row stays.
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    g->setRow(1);
    g->setRowSel(1);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(mGridTexts(g), (QStringList{"3|10|Gamma|PZ", "1|100|Alfa|PZ"}));
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale articoli: 2"));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_listini_base WHERE A_CodArticolo = '2'").number(0, 0), 1);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_articoli").number(0, 0), 2);

    // The article picker finds what is left.
    QStringList picked;
    mWhenPicker(QStringLiteral("frmListSearchArticoli"), 2, picked);
    QString strCodice, strDescrizione, strUnita;
    QCOMPARE(frmListSearchArticoli::RunMe(strCodice, strDescrizione, strUnita, true), -1);
    QCOMPARE(picked, (QStringList{"100|Alfa|PZ", "10|Gamma|PZ"}));
    QCOMPARE(strCodice, QStringLiteral("10"));

    // The last two go; the list is empty again.
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    g->setRow(1);
    g->setRowSel(2);
    mKey(Qt::Key_Delete);
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale articoli: 0"));
    QVERIFY(!list->toolButton(QStringLiteral("esporta"))->isEnabled());
}

void TestArticoli::exportFromTheList()
{
    TestEnv env;
    addMasters();
    addArticle(1, QStringLiteral("C3"), QStringLiteral("Alfa"), QStringLiteral("PZ"), QStringLiteral("IVA22"));
    addArticle(2, QStringLiteral("A1"), QStringLiteral("Gamma"));
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    auto *criterio = mChild<QComboBox>(list, "cmbCriterio");
    criterio->setCurrentIndex(1);
    addArticle(3, QStringLiteral("B2"), QStringLiteral("Beta"), QStringLiteral("KG"));

    QTemporaryDir out;
    QString answer;
    int asked = 0;
    mSetFileDialogAnswer([&](QFileDialog &) {
        ++asked;
        return answer;
    });
    const auto readBack = [](const QString &path) {
        QList<QStringList> rows;
        int cols = 0;
        QString err;
        if (!mblnReadSource(path, QStringLiteral("txt"), QString(), rows, cols, err))
            qWarning() << err;
        return rows;
    };

    // A cancelled choice exports nothing and does not reload.
    list->toolButton(QStringLiteral("esporta"))->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(mGridTexts(g).size(), 2);
    QCOMPARE(criterio->currentIndex(), 1);

    // The drop-down, by code: every article, no reload.
    answer = out.filePath(QStringLiteral("codice.txt"));
    list->toolButton(QStringLiteral("esp_codice"))->trigger();
    QList<QStringList> rows = readBack(answer);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0), (QStringList{"Codice", "Descrizione", "Desc UnitaMisura", "Cod UnitaMisura", "Cod IVA"}));
    QCOMPARE(rows.at(1), (QStringList{"A1", "Gamma", "pezzi", "PZ", ""}));
    QCOMPARE(rows.at(2).value(0), QStringLiteral("B2"));
    QCOMPARE(rows.at(3), (QStringList{"C3", "Alfa", "pezzi", "PZ", "IVA22"}));
    QCOMPARE(mGridTexts(g).size(), 2);
    QCOMPARE(criterio->currentIndex(), 1);

    // The button, by description: then the list reloads and the criterion
    // is cleared.
    answer = out.filePath(QStringLiteral("descrizione.txt"));
    list->toolButton(QStringLiteral("esporta"))->trigger();
    rows = readBack(answer);
    QStringList codes;
    for (int i = 1; i < rows.size(); ++i)
        codes << rows.at(i).value(0);
    QCOMPARE(codes, (QStringList{"C3", "B2", "A1"}));
    QCOMPARE(mGridTexts(g), (QStringList{"1|C3|Alfa|PZ", "3|B2|Beta|KG", "2|A1|Gamma|PZ"}));
    QCOMPARE(criterio->currentIndex(), -1);
    QCOMPARE(env.messages().count(), 0);
}

void TestArticoli::pastedNonCodesInEveryCodeBox()
{
    TestEnv env;
    addMasters();
    CallerGrid c(QString::fromUtf8("<Id |<Codice |<Descrizione |<Unità di Misura"), QStringLiteral("articoli"));
    QStringList faults, tried;
    mWhenDialog(kEntry, [&](QWidget *w) {
        faults = mlstPastedCodeFaults(env, w, tried);
        mKey(Qt::Key_Escape);
    });
    frmAnaArticolo::RunMe(actNew, &c.grid, &c.panel, QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    tried.sort();
    QCOMPARE(tried, QStringList({"txtCodIva", "txtCodUnitaMisura"}));
}

QTEST_MAIN(TestArticoli)
#include "tst_articoli.moc"
