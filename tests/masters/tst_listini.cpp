// Price lists: the net price of a sale condition, the entry window with its
// conditions tab, the save of header and rows in one transaction, and the
// list window with its delete, driven as a user works and checked in the
// data file.
#include "core/globals.h"
#include "core/variant.h"
#include "windowdriver.h"

#include "masters/frmanalistino.h"
#include "masters/frmlistlistini.h"
#include "ui/entrywindow.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Window name passed to mWhenDialog, so that a script runs inside the entry window while RunMe, or
// the key that opened it, is still waiting for it to close.
const QString kEntry = QStringLiteral("frmAnaListino");
// The order matters: value i of a "a|b|c|d|e" string goes to field i, and grid columns 2 to 6
// follow the same order. Each name is completed to two boxes, "txt" + name + "Int" and "txt" +
// name + "Dec".
const char *const kFields[5] = {"CondVenPrezzoLis", "CondVenRibasso", "CondVenSconto1", "CondVenSconto2",
                                "CondVenSconto3"};

ListWindow *openList() { return mOpenList(&frmListListini::RunMe, "frmListListini"); }

// Stands in for the grid and rows panel of a list window, so that RunMe can be called directly.
// Each row is "id|code|description|date"; without rows the grid starts out empty, and the second
// argument is the noun of the panel text "Totale listini: 0".
CallerGrid listCaller(const QStringList &rows = {})
{
    return CallerGrid(QStringLiteral("<ID |<Codice |<Descrizione |< Data creazione"), QStringLiteral("listini"),
                      rows);
}

FlexGrid *conditions(QWidget *w) { return mChild<FlexGrid>(w, "flexCondVenArticoli"); }
QTabWidget *tabs(QWidget *w) { return mChild<QTabWidget>(w, "tabMain"); }

// Unit and VAT code are fixed because the tests vary only code and description. Descriptions are
// passed in lower case on purpose: the conditions grid shows "vite" as "Vite", and its rows start
// out sorted by description, not by code.
void addArticle(const QString &strCode, const QString &strDesc)
{
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, "
                  "A_DesUnitaMisura, A_CodIva) VALUES (?, ?, 'PZ', 'Pezzi', '22')",
                  {strCode, strDesc});
}

void addList(const QString &strCode, const QString &strDesc)
{
    // Every list gets the same creation date, so lists added this way can be told apart by code,
    // description or order of insertion, but not by date.
    TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione, A_LisDataCrezione) VALUES (?, ?, ?)",
                  {strCode, strDesc, QStringLiteral("01/02/2024")});
}

// A stored condition: "list|markdown|d1|d2|d3|net".
void addCondition(const QString &strList, const QString &strArticle, const QString &strCells)
{
    // strCells must hold exactly six cells, that is five bars, because the statement has eight
    // placeholders and two are taken by the codes. "3,00|||||3,00" is a list price of 3,00, four
    // empty cells and a net of 3,00.
    QVariantList v{strList, strArticle};
    for (const QString &c : strCells.split(u'|'))
        v << c;
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisSconto1, A_LisSconto2, A_LisSconto3, A_LisPrezzo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  v);
}

// The rows of tb_listini_base, "list|article|six conditions", in key order.
QStringList storedRows()
{
    // The sort makes the result independent of the order in which rows were written, so tests can
    // compare the whole list at once and also notice a row too many.
    const DbRows r = TestEnv::query(
        "SELECT A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, A_LisSconto1, A_LisSconto2, "
        "A_LisSconto3, A_LisPrezzo FROM tb_listini_base ORDER BY A_CodListino, A_CodArticolo");
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        // DbRows::text takes the column first and the row second, the reverse of textMatrix on the
        // grid.
        for (int c = 0; c < 8; ++c)
            cells << r.text(c, i);
        out << cells.join(u'|');
    }
    return out;
}

// Returns "code|description" as the table holds it, which can differ from the grids, where a saved
// description gets a capital first letter.
QStringList storedLists()
{
    const DbRows r = TestEnv::query(
        "SELECT A_CodListino, A_LisDescrizione FROM tb_listini ORDER BY A_CodListino");
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i) + u'|' + r.text(1, i);
    return out;
}

// Types the five values, each "whole,decimals", "whole" or empty, into the
// condition boxes (both boxes of every field are typed, so an empty value
// leaves both empty).
void typeCondition(QWidget *w, const QString &strValues)
{
    const QStringList values = strValues.split(u'|');
    for (int i = 0; i < 5; ++i) {
        // value(i) gives an empty string past the end of the list, so a string with fewer than
        // five values empties the remaining boxes instead of failing.
        const QString v = values.value(i);
        // Without a comma the index is -1 and the whole text goes to the "Int" box. ",5" gives
        // index 0, hence an empty whole part and "5" as decimals; "12,5" gives "12" and "5".
        const int comma = int(v.indexOf(u','));
        const QByteArray name = QByteArray("txt") + kFields[i];
        // The joined QByteArray is a temporary that lives until the end of the full statement, so
        // the pointer from constData() is valid for the call but must not be kept in a variable.
        mType(w, (name + "Int").constData(), comma < 0 ? v : v.left(comma));
        mType(w, (name + "Dec").constData(), comma < 0 ? QString() : v.mid(comma + 1));
    }
}

// Cells 2 to 7 of a row of the condition grid.
QString conditionOf(FlexGrid *g, int row)
{
    QStringList cells;
    for (int c = 2; c < 8; ++c)
        cells << g->textMatrix(row, c);
    return cells.join(u'|');
}

// Has to come before a switch to the conditions tab in a new list, because that tab is enabled
// only once both code and description are filled.
void typeHeader(QWidget *w, const QString &strCode, const QString &strDesc)
{
    mType(w, "txtAnaCodice", strCode);
    mType(w, "txtAnaDescrizione", strDesc);
}

} // namespace

// Each test builds its own TestEnv and fills it with the add helpers. Entry windows are driven by
// a script handed to mWhenDialog before the call or key that opens them; the script mostly
// collects what it sees in a list, and the test compares that list and the tables after the window
// has closed.
class TestListini : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row, also when a check
    // failed and returned early, so no list window is carried into the next test.
    void cleanup() { mCloseLists(); }
    void netPrice_data();
    void netPrice();
    void rejectedConditions_data();
    void rejectedConditions();
    void newListFromTheListWritesOneRowPerArticle();
    void modifyRewritesRowsAndInsertsTheOthers();
    void storedDecimalsAreShownAndKept();
    void headerRulesAndMissingList();
    void forcedRowFailureLeavesNothingWritten();
    void keysOnTheConditionsTab();
    void deleteRemovesHeaderAndRowsTogether();
    void noArticlesSavesTheHeaderOnly();
    void listCriteriaAndFind();
    void listWithoutDataFileShowsNoRows();
    void newListFromAModificationJoinsTheCallersList();
    void conditionCriterionSortsAmountsAsText();
};

void TestListini::netPrice_data()
{
    // Typed: list price, markdown, discounts 1 to 3 ("whole,decimals").
    // Written: the six cells of the row, the net price last.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // 100 less the markdown of 10 is 90; less 10 % is 81; less 5 % is 76,95. The markdown is an
    // amount, the discounts are percentages.
    QTest::newRow("markdown then two discounts") << "100,00|10,00|10|5|" << "100,00|10,00|10,00|5,00||76,95";
    // Each discount works on what the one before left: 50, 45, 40,50, 36,45. Adding them up to 30
    // % would give 35,00.
    QTest::newRow("three discounts one after another") << "50,00||10|10|10" << "50,00||10,00|10,00|10,00|36,45";
    // 1,00 less 87,50 % is 0,125, exactly halfway between two cents, and must become 0,13.
    QTest::newRow("a final 5 goes up") << "1,00||87,50||" << "1,00||87,50|||0,13";
    // 10 less 12 is below zero. The typed cells are still written and no message appears; only the
    // net cell and the label stay empty.
    QTest::newRow("markdown above the price: no net") << "10,00|12,00|||" << "10,00|12,00||||";
    QTest::newRow("markdown equal to the price: no net") << "10,00|10,00|||" << "10,00|10,00||||";
    // 10 less 33,33 % is 6,667, rounded to 6,67.
    QTest::newRow("a third off") << "10,00||33,33||" << "10,00||33,33|||6,67";
    // 0,01 less 60 % is 0,004, which rounds to zero; a zero net is written as an empty cell, not
    // as "0,00".
    QTest::newRow("rounds to nothing") << "0,01||60||" << "0,01||60,00|||";
    QTest::newRow("leading zeros dropped") << "007||||" << "7,00|||||7,00";
    QTest::newRow("decimals completed") << "0012,5||||" << "12,50|||||12,50";
    // An empty whole part with decimals counts as 0, so ",5" is a valid price of 0,50.
    QTest::newRow("decimals only") << ",5||||" << "0,50|||||0,50";
    // A discount typed without decimals is completed ("10" becomes "10,00" above), but "12,5"
    // stays as typed, while a price of "12,5" becomes "12,50". 100 less 12,5 % is 87,50.
    QTest::newRow("discount decimals as typed, zero markdown empty") << "100|0,00|12,5||"
                                                                     << "100,00||12,5|||87,50";
    // Five empty values are accepted without a message, which is what lets a user step over
    // articles that have no price.
    QTest::newRow("nothing set") << "||||" << "|||||";
}

void TestListini::netPrice()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TestEnv env;
    addArticle(QStringLiteral("A01"), QStringLiteral("vite"));
    CallerGrid c = listCaller();
    QString row, label;
    // The script is set up first because RunMe returns only after the window is closed; row and
    // label are filled by the script and checked afterwards.
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        typeHeader(w, QStringLiteral("L1"), QStringLiteral("base"));
        tabs(w)->setCurrentIndex(1);
        typeCondition(w, typed);
        mKey(Qt::Key_F12);
        // F12 has priced the current row, which is row 1 as there is one article. The cells are
        // read before Escape, while the window is still open.
        row = conditionOf(conditions(w), 1);
        label = mChild<QLabel>(w, "lblCondVenPrezzo")->text();
        mKey(Qt::Key_Escape);
    });
    frmAnaListino::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(env.messages().ids(), QList<int>{});
    QCOMPARE(row, written);
    // section from index 5 takes the sixth cell, the net price. For "10,00|12,00||||" that is
    // empty, so the label must be empty too.
    QCOMPARE(label, written.section(u'|', 5));
}

// Each row gives the values, the message number expected, the field name quoted in its text and
// the box that must receive the focus.
void TestListini::rejectedConditions_data()
{
    // Values as pasted into the boxes (whole part, decimals per value).
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("focus");
    QTest::newRow("markdown without list price") << "|5,00|||" << 159 << "Prezzo listino"
                                                 << "txtCondVenPrezzoLisInt";
    QTest::newRow("list price 0 counts as empty") << "0,00||10||" << 159 << "Prezzo listino"
                                                  << "txtCondVenPrezzoLisInt";
    QTest::newRow("discount 2 alone") << "10,00|||5|" << 159 << "Sconto 1" << "txtCondVenSconto1Int";
    // The gap is what gets reported: with discounts 1 and 3 set, 2 is the missing one.
    QTest::newRow("discounts 1 and 3") << "10,00||5||5" << 159 << "Sconto 2" << "txtCondVenSconto2Int";
    // Here both 1 and 2 are missing and the first gap is named, so the focus goes to discount 1.
    QTest::newRow("discount 3 alone") << "10,00||||5" << 159 << "Sconto 1" << "txtCondVenSconto1Int";
    // A discount of 0,00 counts as not set, just as a list price of 0,00 does, so discount 2 has
    // nothing before it.
    QTest::newRow("discount 1 of zeros") << "10,00||0,00|10|" << 159 << "Sconto 1" << "txtCondVenSconto1Int";
    // Message 126 is for text that is not a number, and the focus goes to the exact box: "1a" sits
    // in the whole part, while "x0" in the next row sits in the decimals.
    QTest::newRow("letters in a whole part") << "10,00|1a|||" << 126 << "Ribasso" << "txtCondVenRibassoInt";
    QTest::newRow("letters in decimals") << "10,x0||||" << 126 << "Prezzo listino" << "txtCondVenPrezzoLisDec";
}

// Checks that values refused by the pricing stop the move to another row: the grid row, its cells
// and the stored condition all stay as they were.
void TestListini::rejectedConditions()
{
    QFETCH(QString, pasted);
    QFETCH(int, message);
    QFETCH(QString, name);
    QFETCH(QString, focus);
    TestEnv env;
    addArticle(QStringLiteral("A01"), QStringLiteral("vite"));
    addArticle(QStringLiteral("A02"), QStringLiteral("dado"));
    addList(QStringLiteral("L1"), QStringLiteral("base"));
    addCondition(QStringLiteral("L1"), QStringLiteral("A01"), QStringLiteral("3,00|||||3,00"));
    CallerGrid c = listCaller({QStringLiteral("1|L1|Base|01/02/2024")});
    QString before, after, focused;
    int rowAfter = 0;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        tabs(w)->setCurrentIndex(1);
        FlexGrid *g = conditions(w);
        // Rows by description: Dado (no row yet), Vite (3,00). Vite is
        // current; F8 with the rejected values must not leave it.
        mKey(Qt::Key_F8);
        // Confirms that the first F8 left Dado without trouble; with any other current row the
        // rest of the script would be testing the wrong article.
        QCOMPARE(g->row(), 2);
        before = conditionOf(g, 2);
        const QStringList values = pasted.split(u'|');
        for (int i = 0; i < 5; ++i) {
            const QString v = values.value(i);
            const int comma = int(v.indexOf(u','));
            const QByteArray n = QByteArray("txt") + kFields[i];
            // setText sends no key presses, so it puts letters into the box as a paste would,
            // whatever the box does with typed keys.
            mChild<QLineEdit>(w, (n + "Int").constData())->setText(comma < 0 ? v : v.left(comma));
            mChild<QLineEdit>(w, (n + "Dec").constData())->setText(comma < 0 ? QString() : v.mid(comma + 1));
        }
        // Only messages raised by the next F8 may count, as the test expects exactly one.
        env.messages().clear();
        mKey(Qt::Key_F8);
        after = conditionOf(g, 2);
        rowAfter = g->row();
        focused = mFocusName();
        // The grid must still be usable after the refusal, otherwise the user could not go on
        // after correcting the value.
        QVERIFY(g->isEnabled());
        mKey(Qt::Key_Escape);
    });
    frmAnaListino::RunMe(actModify, &c.grid, &c.panel, QStringLiteral("L1"));
    QCOMPARE(env.messages().ids(), QList<int>{message});
    QVERIFY(env.messages().last().text.contains(u'\'' + name + u'\''));
    QCOMPARE(before, QStringLiteral("3,00|||||3,00"));
    QCOMPARE(after, before);
    QCOMPARE(rowAfter, 2);
    QCOMPARE(focused, focus);
    // Dado has no stored row and gets none: leaving with Escape writes nothing, not even empty
    // rows for the other articles.
    QCOMPARE(storedRows(), QStringList{"L1|A01|3,00|||||3,00"});
}

void TestListini::newListFromTheListWritesOneRowPerArticle()
{
    TestEnv env;
    addArticle(QStringLiteral("A01"), QStringLiteral("vite"));
    addArticle(QStringLiteral("A02"), QStringLiteral("bullone"));
    addArticle(QStringLiteral("A03"), QStringLiteral("dado"));
    ListWindow *list = openList();
    QVERIFY(list);
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale listini: 0"));
    // With no list to act on, the button to modify is off; it is checked again at the end, once a
    // list exists.
    QVERIFY(!list->toolButton(QStringLiteral("modifica"))->isEnabled());

    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Anagrafica Listino"));
        QCOMPARE(mChild<QLabel>(w, "lblActionTab0")->text(), QStringLiteral("Nuovo Listino"));
        QVERIFY(!mChild<QPushButton>(w, "cmdNuovo")->isEnabled());
        // The conditions tab waits for a code and a description.
        QVERIFY(!tabs(w)->isTabEnabled(1));
        // Typed with spaces around it and stored as "L01", so the save trims the code. The blank
        // description that follows shows that spaces alone do not count as filled.
        mType(w, "txtAnaCodice", QStringLiteral(" L01 "));
        mType(w, "txtAnaDescrizione", QStringLiteral("   "));
        QVERIFY(!tabs(w)->isTabEnabled(1));
        mType(w, "txtAnaDescrizione", QStringLiteral("listino base"));
        QVERIFY(tabs(w)->isTabEnabled(1));
        tabs(w)->setCurrentIndex(1);
        FlexGrid *g = conditions(w);
        // Taken right after the switch, to catch the starting order of the rows and the focus,
        // which goes to the whole part of the list price.
        seen << mGridTexts(g).join(u';') << mFocusName();
        // Bullone 10,00 and on to Dado; Dado 20,00 less 10 %; Vite unpriced.
        typeCondition(w, QStringLiteral("10||||"));
        // F8 prices the row it leaves before moving on, so Bullone gets its net of 10,00 without
        // F12.
        mKey(Qt::Key_F8);
        seen << mChild<QLabel>(w, "lblCondVenArticolo")->text();
        typeCondition(w, QStringLiteral("20||10||"));
        // Prices Dado in place: 20,00 less 10 % is 18,00. F2 saves what the grid holds, so a row
        // has to be priced before it.
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);
        // Saved: a fresh new list, on the first tab.
        seen << mChild<QLineEdit>(w, "txtAnaCodice")->text() << QString::number(tabs(w)->currentIndex())
             << QString::number(tabs(w)->isTabEnabled(1));
        mKey(Qt::Key_Escape);
    });
    // Ins on the list window opens the entry window; the script above runs inside this call, and
    // when it returns the window is closed again.
    mKey(Qt::Key_Insert);
    QCOMPARE(env.messages().ids(), QList<int>{});
    QCOMPARE(seen.value(0), QStringLiteral("A02|Bullone||||||;A03|Dado||||||;A01|Vite||||||"));
    QCOMPARE(seen.value(1), QStringLiteral("txtCondVenPrezzoLisInt"));
    QCOMPARE(seen.value(2), QStringLiteral("Dado"));
    // After saving a new list the window stays open with an empty code, the header tab in front
    // and the conditions tab disabled again until a new header is typed.
    QCOMPARE(seen.mid(3), (QStringList{QString(), "0", "0"}));

    QCOMPARE(storedLists(), QStringList{"L01|listino base"});
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(TestEnv::query("SELECT A_LisDataCrezione FROM tb_listini").text(0, 0), today);
    // Every article gets a row, also the unpriced Vite (A01), whose six cells are stored empty.
    QCOMPARE(storedRows(), (QStringList{"L01|A01||||||", "L01|A02|10,00|||||10,00",
                                        "L01|A03|20,00||10,00|||18,00"}));

    // The id is assigned by the data file, so it is read back instead of being assumed.
    const QString id = TestEnv::query("SELECT I_CodListino FROM tb_listini").text(0, 0);
    // The table keeps "listino base" as typed, while the row added to the list shows it with a
    // capital first letter.
    QCOMPARE(mGridTexts(mMainGrid(list)), QStringList{id + "|L01|Listino base|" + today});
    // An empty grid carries the tag "empty"; it has to be gone once a real row is there.
    QCOMPARE(mMainGrid(list)->tag(), QString());
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale listini: 1"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista"})
        QVERIFY2(list->toolButton(QString::fromLatin1(k))->isEnabled(), k);
}

void TestListini::modifyRewritesRowsAndInsertsTheOthers()
{
    TestEnv env;
    addArticle(QStringLiteral("A01"), QStringLiteral("vite"));
    addArticle(QStringLiteral("A02"), QStringLiteral("dado"));
    addList(QStringLiteral("L1"), QStringLiteral("ingrosso"));
    addCondition(QStringLiteral("L1"), QStringLiteral("A01"), QStringLiteral("3,00|||||3,00"));
    // A row of an article no longer in the masters is neither shown nor changed.
    addCondition(QStringLiteral("L1"), QStringLiteral("GONE"), QStringLiteral("9,00|||||9,00"));
    ListWindow *list = openList();
    QVERIFY(list);

    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        auto *code = mChild<QLineEdit>(w, "txtAnaCodice");
        // The code is read-only in a modification because the condition rows refer to the list by
        // that code.
        seen << code->text() << QString::number(code->isReadOnly())
             << mChild<QLineEdit>(w, "txtAnaDescrizione")->text()
             << mChild<QLabel>(w, "lblActionTab1")->text() << mFocusName();
        QVERIFY(mChild<QPushButton>(w, "cmdAnaProponiCodice")->isHidden());
        // F4 in the locked code box proposes nothing.
        code->setFocus();
        mKey(Qt::Key_F4);
        QCOMPARE(code->text(), QStringLiteral("L1"));
        tabs(w)->setCurrentIndex(1);
        seen << mGridTexts(conditions(w)).join(u';');
        // Dado gets 5,00; the description changes; Vite stays as stored.
        typeCondition(w, QStringLiteral("5||||"));
        mKey(Qt::Key_F12);
        // Typed but never priced: not saved.
        mKey(Qt::Key_F8);
        typeCondition(w, QStringLiteral("99||||"));
        mType(w, "txtAnaDescrizione", QStringLiteral("dettaglio"));
        // The 99 is still only in the boxes. The save takes the grid's cells, where Vite holds
        // 3,00, and this test fails if F2 starts pricing the current row.
        mKey(Qt::Key_F2);
        // Saving a modification closes the window by itself, so this script needs no Escape,
        // unlike those that save a new list.
        seen << QString::number(w->isVisible());
    });
    // On the list window F2 opens the current row for modification; inside the entry window the
    // same key saves.
    mKey(Qt::Key_F2);
    QCOMPARE(env.messages().ids(), QList<int>{});
    QCOMPARE(seen.mid(0, 5), (QStringList{"L1", "1", "Ingrosso", "Modifica Listino", "txtAnaDescrizione"}));
    QCOMPARE(seen.value(5), QStringLiteral("A02|Dado||||||;A01|Vite|3,00|||||3,00"));
    QCOMPARE(seen.value(6), QStringLiteral("0"));
    QCOMPARE(storedLists(), QStringList{"L1|dettaglio"});
    // A01 had a row, which is rewritten; A02 had none and gets one; the row of GONE must survive,
    // so the save cannot simply delete all rows of the list and write them again from the grid.
    QCOMPARE(storedRows(), (QStringList{"L1|A01|3,00|||||3,00", "L1|A02|5,00|||||5,00",
                                        "L1|GONE|9,00|||||9,00"}));
    QCOMPARE(mMainGrid(list)->textMatrix(1, 2), QStringLiteral("Dettaglio"));
}

// A condition stored with more decimals than the money-decimals setting is
// shown whole and priced from what is stored: 1,125 stays 1,125 with net
// 1,13. Alt+C brings the conditions tab with the focus in the list price.
void TestListini::storedDecimalsAreShownAndKept()
{
    TestEnv env;
    // The expected values depend on two money decimals, so the setting is checked first; another
    // value would make the later comparisons fail for a confusing reason.
    QCOMPARE(gintDecMoney, 2);
    addArticle(QStringLiteral("A01"), QStringLiteral("vite"));
    addList(QStringLiteral("L1"), QStringLiteral("ingrosso"));
    addCondition(QStringLiteral("L1"), QStringLiteral("A01"), QStringLiteral("1,125|||||1,125"));
    ListWindow *list = openList();
    QVERIFY(list);
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);   // "Dati  &Condizioni di Vendita "
        seen << QString::number(tabs(w)->currentIndex()) << mFocusName() << mText(w, "txtCondVenPrezzoLisInt")
             << mText(w, "txtCondVenPrezzoLisDec");
        // Prices again without any typing. The list price must come through the two boxes as "1"
        // and "125", unrounded, while the net is rounded from 1,125 to 1,13.
        mKey(Qt::Key_F12);
        seen << conditionOf(conditions(w), 1);
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(env.messages().ids(), QList<int>{});
    QCOMPARE(seen, (QStringList{"1", "txtCondVenPrezzoLisInt", "1", "125", "1,125|||||1,13"}));
    // The stored net of 1,125 is replaced by the rounded 1,13, but the list price beside it keeps
    // its third decimal.
    QCOMPARE(storedRows(), QStringList{"L1|A01|1,125|||||1,13"});
}

void TestListini::headerRulesAndMissingList()
{
    TestEnv env;
    addList(QStringLiteral("L1"), QStringLiteral("base"));
    addArticle(QStringLiteral("A01"), QStringLiteral("vite"));
    CallerGrid c = listCaller({QStringLiteral("1|L1|Base|01/02/2024")});

    // A list to change that is gone: message 131, no window.
    QCOMPARE(frmAnaListino::RunMe(actModify, &c.grid, &c.panel, QStringLiteral("NOPE")), 0);
    QCOMPARE(env.messages().ids(), QList<int>{131});
    env.messages().clear();

    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        // The checks run in a fixed order, code, description, then whether the code is taken, and
        // stop at the first failure with the focus in the box concerned.
        mKey(Qt::Key_F2);                                   // 127
        seen << mFocusName();
        // Lower case on purpose: "l1" must clash with the stored "L1", so the check for a taken
        // code ignores case.
        mType(w, "txtAnaCodice", QStringLiteral("l1"));
        mKey(Qt::Key_F2);                                   // 128
        seen << mFocusName();
        mType(w, "txtAnaDescrizione", QStringLiteral("doppio"));
        // 129 (the code is taken) from the conditions tab brings the header
        // tab to the front.
        tabs(w)->setCurrentIndex(1);
        mKey(Qt::Key_F2);
        auto *code = mChild<QLineEdit>(w, "txtAnaCodice");
        QCOMPARE(tabs(w)->currentIndex(), 0);
        // The refused code is selected as a whole, so that the next key typed replaces it.
        seen << mFocusName() << code->selectedText();
        // F4 proposes a five-digit code, caret at its end.
        mKey(Qt::Key_F4);
        seen << QString::number(code->text().size()) << QString::number(code->cursorPosition());
        // The description is blanked and focused so that the F4 below is pressed outside the code
        // box, where it must neither fill anything nor raise a message.
        mType(w, "txtAnaDescrizione", QStringLiteral("  "));
        mChild<QLineEdit>(w, "txtAnaDescrizione")->setFocus();
        mKey(Qt::Key_F4);                                   // not in the code box: nothing
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaListino::RunMe(actNew, &c.grid, &c.panel, QString()), 0);
    // Exactly three messages, one per F2; neither F4 nor leaving with Escape adds another.
    QCOMPARE(env.messages().ids(), (QList<int>{127, 128, 129}));
    QCOMPARE(env.messages().last().kind, int(MsgKind::Warning));
    QCOMPARE(seen.mid(0, 4), (QStringList{"txtAnaCodice", "txtAnaDescrizione", "txtAnaCodice", "l1"}));
    QCOMPARE(seen.mid(4), (QStringList{"5", "5"}));
    QCOMPARE(storedLists(), QStringList{"L1|base"});
    // The caller's grid must not change when nothing was saved.
    QCOMPARE(mGridTexts(&c.grid), QStringList{"1|L1|Base|01/02/2024"});

    // A list deleted while its window is open: the save reports it and
    // writes nothing, neither the header nor the rows.
    env.messages().clear();
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        tabs(w)->setCurrentIndex(1);
        // The list is removed after the window has loaded it and before F2, so the save itself has
        // to notice that the header is no longer there.
        TestEnv::exec("DELETE FROM tb_listini");
        mKey(Qt::Key_F2);
        seen << QString::number(w->isVisible());
        // The window is still open after the failed save and has to be closed here, or RunMe would
        // not return.
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaListino::RunMe(actModify, &c.grid, &c.panel, QStringLiteral("L1")), 0);
    QCOMPARE(env.messages().ids(), QList<int>{131});
    QCOMPARE(seen.last(), QStringLiteral("1"));
    QCOMPARE(storedLists(), QStringList{});
    // A01 is in the window without a stored row, so a save that went on after the missing header
    // would leave a row here that belongs to no list.
    QCOMPARE(storedRows(), QStringList{});
}

void TestListini::forcedRowFailureLeavesNothingWritten()
{
    TestEnv env;
    addArticle(QStringLiteral("A01"), QStringLiteral("vite"));
    addArticle(QStringLiteral("A02"), QStringLiteral("dado"));
    addArticle(QStringLiteral("A03"), QStringLiteral("bullone"));
    // The trigger makes SQLite refuse any insert for A02. By description the articles are Bullone
    // A03, Dado A02, Vite A01, so the refused one lies between two that would be accepted.
    TestEnv::exec("CREATE TRIGGER fail_a02 BEFORE INSERT ON tb_listini_base WHEN NEW.A_CodArticolo = 'A02' "
                  "BEGIN SELECT RAISE(ABORT, 'forced'); END");

    // A new list: the header and the rows before the failing one are
    // rolled back with it; the window keeps what was typed.
    CallerGrid c = listCaller();
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        typeHeader(w, QStringLiteral("L9"), QStringLiteral("prova"));
        tabs(w)->setCurrentIndex(1);
        typeCondition(w, QStringLiteral("4||||"));
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);
        // After the failure the user must be able to try again: the window is open and the code
        // and the priced row are still there.
        seen << QString::number(w->isVisible()) << mChild<QLineEdit>(w, "txtAnaCodice")->text()
             << conditionOf(conditions(w), 1);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaListino::RunMe(actNew, &c.grid, &c.panel, QString()), 0);
    QCOMPARE(env.messages().ids(), QList<int>{100});
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
    // The database's own error text has to reach the details of the error window; "forced" is the
    // text given by the trigger.
    QVERIFY(env.messages().last().details.contains(QStringLiteral("forced")));
    QCOMPARE(seen, (QStringList{"1", "L9", "4,00|||||4,00"}));
    QCOMPARE(storedLists(), QStringList{});
    QCOMPARE(storedRows(), QStringList{});
    // The caller's list is updated only after a successful save, so grid and panel still show no
    // list.
    QVERIFY(mblnGridIsEmpty(&c.grid));
    QCOMPARE(c.panel.text(), QStringLiteral("Totale listini: 0"));

    // A change: the new description goes back with the failed row.
    addList(QStringLiteral("L1"), QStringLiteral("base"));
    // Only A01 has a row. Saving the change must insert one for A02, which is what sets off the
    // insert trigger.
    addCondition(QStringLiteral("L1"), QStringLiteral("A01"), QStringLiteral("3,00|||||3,00"));
    CallerGrid m = listCaller({QStringLiteral("1|L1|Base|01/02/2024")});
    env.messages().clear();
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtAnaDescrizione", QStringLiteral("cambiato"));
        tabs(w)->setCurrentIndex(1);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaListino::RunMe(actModify, &m.grid, &m.panel, QStringLiteral("L1")), 0);
    QCOMPARE(env.messages().ids(), QList<int>{100});
    QCOMPARE(storedLists(), QStringList{"L1|base"});
    QCOMPARE(storedRows(), QStringList{"L1|A01|3,00|||||3,00"});
    // The old description is still shown to the caller, in step with the header that was rolled
    // back.
    QCOMPARE(m.grid.textMatrix(1, 2), QStringLiteral("Base"));
}

void TestListini::keysOnTheConditionsTab()
{
    TestEnv env;
    // The codes are given so that description order is also A, B, C, which makes the row positions
    // below easy to follow.
    addArticle(QStringLiteral("C"), QStringLiteral("vite"));
    addArticle(QStringLiteral("A"), QStringLiteral("bullone"));
    addArticle(QStringLiteral("B"), QStringLiteral("dado"));
    CallerGrid c = listCaller();
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        typeHeader(w, QStringLiteral("L1"), QStringLiteral("base"));
        tabs(w)->setCurrentIndex(1);
        FlexGrid *g = conditions(w);
        // Gives row number and article code together, such as "3:C", so a wrong move and a wrong
        // sort both show up.
        const auto at = [&] { return QString::number(g->row()) + u':' + g->textMatrix(g->row(), 0); };
        // Up on row 1 prices it and wraps to the last row; Down wraps back.
        typeCondition(w, QStringLiteral("1||||"));
        mKey(Qt::Key_Up);
        seen << at() << conditionOf(g, 1);
        mKey(Qt::Key_Down);
        seen << at();
        // F6 and F8 move one row each way; with the grid focused an arrow
        // still moves one row only.
        mKey(Qt::Key_F8);
        seen << at();
        g->setFocus();
        // With the focus in the grid both the grid and the window could react to the arrow; the
        // expected step from 2:B to 3:C shows that the key is handled once.
        mKey(Qt::Key_Down);
        seen << at();
        mKey(Qt::Key_F6);
        seen << at();
        // "Codice" sorts by code; find "b" with "Descrizione" finds Bullone
        // from row 1 whatever the current row.
        auto *crit = mChild<QComboBox>(w, "cmbCondVenCriterio");
        crit->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to start the sort.
        emit crit->activated(0);
        // Without the bars a row shrinks to its filled cells: "ABullone1,001,00" is code A,
        // Bullone, list price 1,00 and net 1,00. The focus goes to the search box, ready for a
        // value.
        seen << mGridTexts(g).join(u';').remove(u'|') << mFocusName();
        crit->setCurrentIndex(1);
        emit crit->activated(1);
        // Spaces around the value and its case must not matter: " B " has to find Bullone.
        mType(w, "txtCondVenArticoli", QStringLiteral(" B "));
        seen << QString::number(mChild<QLabel>(w, "lblCondVenTrova")->isVisible());
        mKey(Qt::Key_F7);
        seen << at() << mChild<QLabel>(w, "lblCondVenArticolo")->text();
        // "ite" occurs inside "Vite" but does not begin it, so nothing is found and the current
        // row stays at 1:A.
        mType(w, "txtCondVenArticoli", QStringLiteral("ite"));
        mKey(Qt::Key_F7);
        seen << at();
        mKey(Qt::Key_Escape);
    });
    frmAnaListino::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(env.messages().ids(), QList<int>{});
    QCOMPARE(seen, (QStringList{"3:C", "1,00|||||1,00", "1:A", "2:B", "3:C", "2:B",
                                "ABullone1,001,00;BDado;CVite", "txtCondVenArticoli", "1", "1:A", "Bullone",
                                "1:A"}));
}

// Deletes lists from the list window and checks that a header and its condition rows go together,
// or both stay when the data file refuses one of the deletes.
void TestListini::deleteRemovesHeaderAndRowsTogether()
{
    TestEnv env;
    addList(QStringLiteral("L1"), QStringLiteral("alfa"));
    addList(QStringLiteral("L2"), QStringLiteral("beta"));
    addCondition(QStringLiteral("L1"), QStringLiteral("A01"), QStringLiteral("3,00|||||3,00"));
    addCondition(QStringLiteral("L1"), QStringLiteral("A02"), QStringLiteral("4,00|||||4,00"));
    addCondition(QStringLiteral("L2"), QStringLiteral("A01"), QStringLiteral("5,00|||||5,00"));
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale listini: 2"));

    // Alfa is row 1: Del, Yes.
    mRefocus(g);
    mKey(Qt::Key_Delete);
    // No answer is queued for this question, and the delete goes ahead.
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(1) selezionati?"));
    QCOMPARE(storedLists(), QStringList{"L2|beta"});
    // L2 also has a condition for A01; it must stay, so rows are deleted by list and not by
    // article.
    QCOMPARE(storedRows(), QStringList{"L2|A01|5,00|||||5,00"});
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale listini: 1"));

    // A failed delete keeps the header with its rows.
    TestEnv::exec("CREATE TRIGGER keep_rows BEFORE DELETE ON tb_listini_base "
                  "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    env.messages().clear();
    // Answers are queued before the key because the questions come up while Del is being handled.
    // Yes confirms the delete; No is there for the question 118 that follows the database error
    // 100.
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbNo);
    mRefocus(g);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(storedLists(), QStringList{"L2|beta"});
    QCOMPARE(storedRows(), QStringList{"L2|A01|5,00|||||5,00"});
    // The row may leave the grid only after the data file has accepted the delete.
    QCOMPARE(mGridTexts(g).size(), 1);

    // The last list: the grid becomes "empty".
    TestEnv::exec("DROP TRIGGER keep_rows");
    // Once the trigger is dropped, the same Del key goes through; clearing the messages also
    // forgets those of the failed attempt.
    env.messages().clear();
    mRefocus(g);
    mKey(Qt::Key_Delete);
    QCOMPARE(storedLists(), QStringList{});
    QCOMPARE(storedRows(), QStringList{});
    QVERIFY(mblnGridIsEmpty(g));
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale listini: 0"));
    QVERIFY(!list->toolButton(QStringLiteral("elimina"))->isEnabled());
}

void TestListini::noArticlesSavesTheHeaderOnly()
{
    TestEnv env;
    CallerGrid c = listCaller();
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        // The apostrophes would end a text constant if the values were pasted into the SQL, so
        // code and description must be stored exactly as typed.
        typeHeader(w, QStringLiteral("L'1"), QStringLiteral("dell'anno"));
        tabs(w)->setCurrentIndex(1);
        FlexGrid *g = conditions(w);
        // An empty grid still has two rows, the heading and a blank one, and is recognised by its
        // tag; the grid, the price box and the pricing button are all disabled.
        seen << QString::number(g->rows()) << g->tag() << QString::number(g->isEnabled())
             << QString::number(mChild<QLineEdit>(w, "txtCondVenPrezzoLisInt")->isEnabled())
             << QString::number(mChild<QPushButton>(w, "cmdCondVenPrezza")->isEnabled());
        mKey(Qt::Key_F12);   // disabled: nothing
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    // -1 is returned because a list was saved, although the window was then left with Escape.
    QCOMPARE(frmAnaListino::RunMe(actNew, &c.grid, &c.panel, QString()), -1);
    // The message that there are no articles must come up once only, even though the window starts
    // a fresh list after the save.
    QCOMPARE(env.messages().ids(), QList<int>{125});
    QCOMPARE(env.messages().last().text, QStringLiteral("Nessun articolo disponibile."));
    QCOMPARE(seen, (QStringList{"2", "empty", "0", "0", "0"}));
    QCOMPARE(storedLists(), QStringList{"L'1|dell'anno"});
    QCOMPARE(storedRows(), QStringList{});
    QCOMPARE(c.grid.textMatrix(1, 2), QStringLiteral("Dell'anno"));
    QCOMPARE(c.panel.text(), QStringLiteral("Totale listini: 1"));
}

void TestListini::listCriteriaAndFind()
{
    TestEnv env;
    addList(QStringLiteral("Z9"), QStringLiteral("alfa"));
    addList(QStringLiteral("B2"), QStringLiteral("gamma"));
    addList(QStringLiteral("a1"), QStringLiteral("beta"));
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    // Joins the codes of all rows below the heading, to compare the order of the list in one go.
    const auto codes = [g] {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r)
            out << g->textMatrix(r, 1);
        return out.join(u',');
    };
    // The list opens sorted by description: alfa, beta, gamma.
    QCOMPARE(codes(), QStringLiteral("Z9,a1,B2"));
    auto *crit = mChild<QComboBox>(list, "cmbCriterio");
    QCOMPARE(crit->count(), 3);
    // "Data creazione": in order of creation; "Codice": by code as text.
    crit->setCurrentIndex(2);
    emit crit->activated(2);
    // All three share one creation date, so the expected order is that in which they were added.
    QCOMPARE(codes(), QStringLiteral("Z9,B2,a1"));
    crit->setCurrentIndex(0);
    emit crit->activated(0);
    // Compared as text, capitals come before small letters, so "a1" stands after "Z9".
    QCOMPARE(codes(), QStringLiteral("B2,Z9,a1"));
    mType(list, "txtValore", QStringLiteral(" a1 "));
    mKey(Qt::Key_F7);
    // The search trims " a1 " and, with "Codice" chosen, looks at the codes; the match is the last
    // of the three rows.
    QCOMPARE(g->row(), 3);
}

void TestListini::listWithoutDataFileShowsNoRows()
{
    TestEnv env;
    addList(QStringLiteral("L1"), QStringLiteral("alfa"));
    addList(QStringLiteral("L2"), QStringLiteral("beta"));
    ListWindow *list = openList();
    QVERIFY(list);
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale listini: 2"));

    // F5 with a data file that does not open: the error window, then an
    // empty list with nothing to change, delete or print.
    const QString strFolder = gstrDbFolder;
    // The folder is a global, so it is put back right after F5 and before the first check: a
    // failed check leaves the function at once and would hand the wrong folder to later tests.
    gstrDbFolder = QDir(env.dataFolder()).filePath(QStringLiteral("missing"));
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    mKey(Qt::Key_F5);
    gstrDbFolder = strFolder;
    QCOMPARE(env.messages().ids(), QList<int>{100});
    FlexGrid *g = mMainGrid(list);
    QVERIFY(mblnGridIsEmpty(g));
    // The one row left is blank, with four empty cells, and none of the rows loaded earlier may
    // remain.
    QCOMPARE(mGridTexts(g), QStringList{"|||"});
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale listini: 0"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista"})
        QVERIFY2(!list->toolButton(QString::fromLatin1(k))->isEnabled(), k);
    QVERIFY(!g->isEnabled());
    // Del on the emptied list must not even ask for confirmation, so the list of messages stays at
    // the single 100.
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{100});
    // Both lists are still in the data file; only the display was emptied.
    QCOMPARE(storedLists().size(), 2);
}

void TestListini::newListFromAModificationJoinsTheCallersList()
{
    TestEnv env;
    addList(QStringLiteral("L1"), QStringLiteral("alfa"));
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        // Ins turns the modification into a new list.
        mKey(Qt::Key_Insert);
        auto *code = mChild<QLineEdit>(w, "txtAnaCodice");
        // Shows that every trace of the modification is gone: both tab titles, the code with its
        // lock, the hidden button that proposes a code and the conditions tab.
        seen << mChild<QLabel>(w, "lblActionTab0")->text() << mChild<QLabel>(w, "lblActionTab1")->text()
             << code->text() << QString::number(code->isReadOnly()) << mFocusName()
             << QString::number(mChild<QPushButton>(w, "cmdAnaProponiCodice")->isVisible())
             << QString::number(mChild<QPushButton>(w, "cmdNuovo")->isEnabled())
             << QString::number(tabs(w)->isTabEnabled(1));
        typeHeader(w, QStringLiteral("L2"), QStringLiteral("beta"));
        // L2 is saved as a new list, so the window stays open with an empty code, although it was
        // opened to change L1.
        mKey(Qt::Key_F2);
        seen << QString::number(w->isVisible()) << code->text();
        mKey(Qt::Key_Escape);
    });
    mRefocus(g);
    mKey(Qt::Key_F2);
    QCOMPARE(env.messages().ids(), QList<int>{});
    QCOMPARE(seen, (QStringList{"Nuovo Listino", "Nuovo Listino", "", "0", "txtAnaCodice", "1", "0", "0",
                                "1", ""}));
    QCOMPARE(storedLists(), (QStringList{"L1|alfa", "L2|beta"}));
    const QStringList rows = mGridTexts(g);
    QCOMPARE(rows.size(), 2);
    // Rows loaded from the data file show the description as stored, hence "alfa", while the row
    // added by the entry window shows "Beta" with a capital.
    QVERIFY(rows.at(0).startsWith(QStringLiteral("1|L1|alfa|")));
    QVERIFY(rows.at(1).startsWith(QStringLiteral("2|L2|Beta|")));
    // The new list becomes the current row, although the window had been opened from row 1.
    QCOMPARE(g->row(), 2);
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale listini: 2"));
}

void TestListini::conditionCriterionSortsAmountsAsText()
{
    TestEnv env;
    addArticle(QStringLiteral("A01"), QStringLiteral("vite"));
    addArticle(QStringLiteral("A02"), QStringLiteral("dado"));
    addArticle(QStringLiteral("A03"), QStringLiteral("bullone"));
    addList(QStringLiteral("L1"), QStringLiteral("base"));
    addCondition(QStringLiteral("L1"), QStringLiteral("A01"), QStringLiteral("9,00|||||9,00"));
    addCondition(QStringLiteral("L1"), QStringLiteral("A02"), QStringLiteral("10,00|||||10,00"));
    CallerGrid c = listCaller({QStringLiteral("1|L1|Base|01/02/2024")});
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        tabs(w)->setCurrentIndex(1);
        FlexGrid *g = conditions(w);
        // Puts something in the search box so that the test can see the change of criterion empty
        // it.
        mType(w, "txtCondVenArticoli", QStringLiteral("x"));
        // "Prezzo": the net prices as text, the unpriced article first and
        // 10,00 before 9,00.
        auto *crit = mChild<QComboBox>(w, "cmbCondVenCriterio");
        crit->setCurrentIndex(7);
        emit crit->activated(7);
        QStringList codes;
        for (int r = 1; r < g->rows(); ++r)
            codes << g->textMatrix(r, 0);
        // After the sort the first row is current and its article is shown; the search box is
        // empty and has the focus.
        seen << codes.join(u',') << QString::number(g->row()) << mChild<QLabel>(w, "lblCondVenArticolo")->text()
             << mChild<QLineEdit>(w, "txtCondVenArticoli")->text() << mFocusName();
        // Find "9" among the net prices: the first that begins with it.
        mType(w, "txtCondVenArticoli", QStringLiteral("9"));
        mKey(Qt::Key_F7);
        // Finding a row also loads its condition into the boxes, so the whole part of the list
        // price reads "9".
        seen << g->textMatrix(g->row(), 0) << mChild<QLineEdit>(w, "txtCondVenPrezzoLisInt")->text();
        mKey(Qt::Key_Escape);
    });
    frmAnaListino::RunMe(actModify, &c.grid, &c.panel, QStringLiteral("L1"));
    QCOMPARE(env.messages().ids(), QList<int>{});
    // As text an empty cell comes first, and "10,00" comes before "9,00" because "1" sorts before
    // "9"; as amounts the last two would change places.
    QCOMPARE(seen, (QStringList{"A03,A02,A01", "1", "Bullone", "", "txtCondVenArticoli", "A01", "9"}));
}

// The test class is declared in this .cpp file, so its moc output has to be included here; without
// it the Q_OBJECT class does not link.
QTEST_MAIN(TestListini)
#include "tst_listini.moc"
