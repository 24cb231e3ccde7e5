// Payment terms: the list, the entry window and the due-date addition
// dialog, driven with keys from the list as a user works, checked in the
// data file.
#include "core/variant.h"
#include "windowdriver.h"
#include "codeboxcheck.h"

#include "masters/frmanapagamento.h"
#include "masters/frmlistpagamenti.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// The object names by which the handlers recognise the two windows, one opened on top of the
// other.
const QString kEntry = QStringLiteral("frmAnaPagamento");
const QString kAdd = QStringLiteral("frmAnaPagamentoAddScadenze");

ListWindow *openList() { return mOpenList(&frmListPagamenti::RunMe, "frmListPagamenti"); }

// Stands in for the list window where a test needs just the entry window: it provides the grid and
// the panel that RunMe() is given, with the list's three columns of id, code and description.
CallerGrid paymentCaller()
{
    return CallerGrid(QStringLiteral("<Id |<Codice |<Descrizione"), QStringLiteral("pagamenti"));
}

// Gives the texts as they stand in the box, in their order and without turning them into numbers,
// so "0090" stays different from "90".
QStringList dueDays(QWidget *w)
{
    auto *lst = mChild<QListWidget>(w, "lstScadenze");
    QStringList out;
    for (int i = 0; i < lst->count(); ++i)
        out << lst->item(i)->text();
    return out;
}

// F3 in the entry window, then in the dialog a single day (strDay) or, with
// intPeriod 0 to 5, a series of that period; Enter confirms.
void addDue(const QString &strDay, int intPeriod = -1)
{
    // The handler copies its arguments, so it doesn't depend on this function's variables when it
    // runs. With a period of 0 or more strDay is ignored. The window opens with the single day
    // chosen, which is why just the series needs a click.
    mWhenDialog(kAdd, [=](QWidget *d) {
        QVERIFY(d);
        if (intPeriod >= 0) {
            QTest::mouseClick(mChild<QRadioButton>(d, "optAddScadenza_1"), Qt::LeftButton);
            mChild<QComboBox>(d, "cmbTipo")->setCurrentIndex(intPeriod);
        } else {
            QTest::keyClicks(mChild<QLineEdit>(d, "txtGiorni"), strDay);
        }
        mKey(Qt::Key_Return);
    });
    // The caller must have filled the number of instalments with an accepted value first;
    // otherwise F3 is refused and the add window doesn't open, which leaves the handler waiting.
    mKey(Qt::Key_F3);
}

// Fills the header of a term: code, description, both kinds, instalments.
void typeHeader(QWidget *w, const QString &strCode, const QString &strNum)
{
    // The two kinds are left with Tab so that their lookups run and fill the descriptions. The
    // number comes last, as F3 needs it right after the header.
    mType(w, "txtCodice", strCode);
    mType(w, "txtDescrizione", strCode + QStringLiteral(" giorni"));
    mType(w, "txtCodTipoPagamento", QStringLiteral("riba"));
    mTab();
    mType(w, "txtCodTipoScadenza", QStringLiteral("FM"));
    mTab();
    mType(w, "txtNumScadenze", strNum);
}

// Writes a term directly to the table for tests that need one to be there already. By default it
// has no instalments, no days and no fixed day.
qint64 addTerm(const QString &strCode, const QString &strDays = QString(), int intNum = 0,
               const QString &strDay = QString())
{
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES (?, ?, 'RIBA', 'DF', ?, ?, 1, ?)",
                  {strCode, QStringLiteral("Termine ") + strCode, intNum, strDays, strDay});
    // The highest id is the one of the row just inserted, as long as ids go up with each insert
    // and nothing else writes to the table.
    return TestEnv::query("SELECT MAX(I_CodPagamento) FROM tb_pagamenti").number(0, 0);
}

} // namespace

// Each test function makes its own TestEnv, so the tests share no records and can run in any order
// or alone.
class TestPagamenti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function, also after one that failed halfway, so an open list can't
    // reach the next test. The function's local TestEnv has been destroyed by then, so closing the
    // lists must not count on it.
    void cleanup() { mCloseLists(); }
    void p30OfThreeMonthlyInstalments();
    void singleDayRules_data();
    void singleDayRules();
    void addButtonAndSeriesLimits();
    void dialogOptionsResetEachOther();
    void saveChecks();
    void modifyReloadsAndRewritesEveryColumn();
    void removeDueDays();
    void usedTermStopsTheDeleteBatch();
    void pastedNonCodesInEveryCodeBox();
};

// Follows one term from the empty list through both windows into the table and back to the list.
void TestPagamenti::p30OfThreeMonthlyInstalments()
{
    TestEnv env;
    ListWindow *list = openList();
    QVERIFY(list);
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale pagamenti: 0"));
    QStringList days;
    QString label, kindDesc;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        typeHeader(w, QStringLiteral("P30"), QStringLiteral("3"));
        // The description is filled by the lookup for "riba", which was typed in lower case.
        kindDesc = mChild<QLineEdit>(w, "txtDesTipoPagamento")->text();
        addDue(QString(), 0);   // "Mensile"
        // List and label are read before F2, while they still show this term.
        days = dueDays(w);
        label = mChild<QLabel>(w, "lblNumScadenze")->text();
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(kindDesc, QStringLiteral("Ricevuta bancaria"));
    QCOMPARE(days, (QStringList{"30", "60", "90"}));
    QCOMPARE(label, QStringLiteral("Numero scadenze in lista: 3"));

    const DbRows r = TestEnv::query(
        "SELECT I_CodPagamento, A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, A_CodTipoScadenza, "
        "N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso FROM tb_pagamenti");
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.text(1, 0), QStringLiteral("P30"));
    QCOMPARE(r.text(3, 0), QStringLiteral("RIBA"));
    QCOMPARE(r.text(4, 0), QStringLiteral("FM"));
    QCOMPARE(r.number(5, 0), 3);
    // The three days of the list box joined in one text, each followed by a semicolon. Period 0
    // steps by 30 days, so three instalments give 30, 60 and 90.
    QCOMPARE(r.text(6, 0), QStringLiteral("30;60;90;"));
    QCOMPARE(r.number(7, 0), 1);
    QCOMPARE(r.text(8, 0), QString());

    // The list gained its row in the blank row and is enabled again.
    FlexGrid *g = mMainGrid(list);
    // Exactly one row: the new record has to fill the blank row of the empty list, not be added
    // below it.
    QCOMPARE(mGridTexts(g), QStringList{r.text(0, 0) + "|P30|P30 giorni"});
    QCOMPARE(g->tag(), QString());
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale pagamenti: 1"));
    QVERIFY(g->isEnabled());
    for (const char *k : {"modifica", "elimina", "anteprima_lista"})
        QVERIFY2(static_cast<ListWindow *>(list)->toolButton(QString::fromLatin1(k))->isEnabled(), k);
}

// Each row gives the number of instalments, the third day to add after 30 and 60, the message
// expected (0 for none) and the list afterwards. A refused day must leave the list as it was.
void TestPagamenti::singleDayRules_data()
{
    QTest::addColumn<QString>("num");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("message");
    QTest::addColumn<QStringList>("days");
    const QStringList before{"30", "60"};
    QTest::newRow("equal to the last: 241") << "3" << "60" << 241 << before;
    QTest::newRow("below the last: 241") << "3" << "45" << 241 << before;
    QTest::newRow("above: appended") << "3" << "90" << 0 << QStringList{"30", "60", "90"};
    // The comparison with the last day is made on the number, 90 against 60, but the text goes
    // into the list as typed.
    QTest::newRow("leading zeros kept") << "3" << "0090" << 0 << QStringList{"30", "60", "0090"};
    QTest::newRow("5401: 244") << "3" << "5401" << 244 << before;
    QTest::newRow("5400 taken") << "3" << "5400" << 0 << QStringList{"30", "60", "5400"};
    // 0 is also below the last day, 60, yet the message is 244 and not 241: the range from 1 to
    // 5400 is checked before the order.
    QTest::newRow("0: 244") << "3" << "0" << 244 << before;
    // 5000 is in range and above 60, so the full list is the one reason left to refuse it.
    QTest::newRow("list full: 242") << "2" << "5000" << 242 << before;
}

void TestPagamenti::singleDayRules()
{
    QFETCH(QString, num);
    QFETCH(QString, day);
    QFETCH(int, message);
    QFETCH(QStringList, days);
    TestEnv env;
    CallerGrid c = paymentCaller();
    QStringList result;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtNumScadenze", num);
        addDue(QStringLiteral("30"));
        addDue(QStringLiteral("60"));
        // The first two days just prepare the list; from here on the messages belong to the day
        // under test.
        env.messages().clear();
        addDue(day);
        result = dueDays(w);
        mKey(Qt::Key_Escape);
    });
    // Returns when the handler has closed the window, so result is filled by the time it is
    // compared. The empty id goes with actNew.
    frmAnaPagamento::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(result, days);
    QCOMPARE(env.messages().ids(), message ? QList<int>{message} : QList<int>{});
    if (message == 244)
        QCOMPARE(env.messages().last().text, QStringLiteral("La scadenza deve essere un numero compreso tra 1 e 5400."));
}

// Tries the edges of the instalment count: empty, 181, 0 and 180, and for the yearly period 16 and
// 15. Both 15 yearly and 180 monthly instalments end at 5400 days, the highest day a term can
// have.
void TestPagamenti::addButtonAndSeriesLimits()
{
    TestEnv env;
    CallerGrid c = paymentCaller();
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        // Num. scadenze empty, then 181: refused before the dialog opens.
        mKey(Qt::Key_F3);
        seen << mFocusName();
        mType(w, "txtNumScadenze", QStringLiteral("181"));
        mKey(Qt::Key_F3);
        // 16 yearly instalments: the dialog's own warning, it stays open;
        // with an empty day OK asks for the days; then Chiudi gives nothing.
        mType(w, "txtNumScadenze", QStringLiteral("16"));
        mWhenDialog(kAdd, [&](QWidget *d) {
            QVERIFY(d);
            // Enter with the single day still chosen and its box empty: the window asks for the
            // days and stays open for the next attempt.
            mKey(Qt::Key_Return);
            QTest::mouseClick(mChild<QRadioButton>(d, "optAddScadenza_1"), Qt::LeftButton);
            mChild<QComboBox>(d, "cmbTipo")->setCurrentIndex(5);
            // 16 steps of 360 days would reach 5760, beyond 5400. The window must still be visible
            // after the warning, which the next line records as "1".
            mKey(Qt::Key_Return);
            seen << QString::number(d->isVisible());
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_F3);
        seen << dueDays(w).join(u',');
        // 15 yearly: 360 to 5400, replacing what was listed.
        addDue(QStringLiteral("10"));
        mType(w, "txtNumScadenze", QStringLiteral("15"));
        // 15 x 360 = 5400 is just accepted. The 10 added before must be gone: a series replaces
        // the list, while a single day is appended to it.
        addDue(QString(), 5);
        seen << dueDays(w).first() << dueDays(w).last() << QString::number(dueDays(w).size());
        // A series with 0 instalments empties the list.
        mType(w, "txtNumScadenze", QStringLiteral("0"));
        // 0 is inside the accepted range, so F3 opens the window and the series of no instalments
        // leaves an empty list without a message.
        addDue(QString(), 0);
        seen << mChild<QLabel>(w, "lblNumScadenze")->text();
        // 180 monthly instalments are accepted.
        mType(w, "txtNumScadenze", QStringLiteral("180"));
        addDue(QString(), 0);
        seen << dueDays(w).last();
        mKey(Qt::Key_Escape);
    });
    frmAnaPagamento::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(seen, (QStringList{"txtNumScadenze", "1", "", "360", "5400", "15", "Numero scadenze in lista: 0",
                                "5400"}));
    const QList<ShownMessage> &m = env.messages().shown();
    // Four messages for the four refusals, so the accepted series at 15, 0 and 180 were all
    // silent.
    QCOMPARE(m.size(), 4);
    QCOMPARE(m.at(0).text, QStringLiteral("Inserire un valore nel campo denominato 'Num. scadenze'."));
    QCOMPARE(m.at(1).text, QStringLiteral("Il numero di scadenze deve essere compreso tra 0 e 180."));
    QCOMPARE(m.at(2).text, QStringLiteral("Inserire un valore nel campo denominato 'Giorni'."));
    QCOMPARE(m.at(3).text, QString::fromUtf8("Con il tipo di scadenza annuale è possibile inserire al massimo 15 scadenze"));
    QCOMPARE(m.at(3).kind, int(MsgKind::Warning));
}

void TestPagamenti::dialogOptionsResetEachOther()
{
    TestEnv env;
    CallerGrid c = paymentCaller();
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtNumScadenze", QStringLiteral("2"));
        mWhenDialog(kAdd, [&](QWidget *d) {
            QVERIFY(d);
            auto *giorni = mChild<QLineEdit>(d, "txtGiorni");
            auto *tipo = mChild<QComboBox>(d, "cmbTipo");
            // The state on opening: the focus is in the day box, and the period list shows
            // "Mensile" but is disabled until the series is chosen.
            seen << d->windowTitle() << mFocusName() << tipo->currentText() << QString::number(tipo->isEnabled());
            // The day box takes digits only, so the x is dropped and 45 remains.
            QTest::keyClicks(giorni, QStringLiteral("4x5"));
            seen << giorni->text();
            // The series option empties the day; back to the single day the
            // period list is "Mensile" again and the day stays empty.
            QTest::mouseClick(mChild<QRadioButton>(d, "optAddScadenza_1"), Qt::LeftButton);
            seen << giorni->text() << QString::number(giorni->isEnabled()) << mFocusName();
            // A period other than the first is chosen, so that the return to "Mensile" after the
            // next click can be seen.
            tipo->setCurrentIndex(3);
            QTest::mouseClick(mChild<QRadioButton>(d, "optAddScadenza_0"), Qt::LeftButton);
            seen << giorni->text() << QString::number(giorni->isEnabled()) << mFocusName() << tipo->currentText()
                 << QString::number(tipo->isEnabled());
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_F3);
        // Escape gives nothing back: the list of days is still empty.
        seen << dueDays(w).join(u',');
        mKey(Qt::Key_Escape);
    });
    frmAnaPagamento::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(seen, (QStringList{"Aggiungi Scadenze", "txtGiorni", "Mensile", "0", "45", "", "0", "cmbTipo", "", "1",
                                "txtGiorni", "Mensile", "0", ""}));
    QCOMPARE(env.messages().count(), 0);
}

// Goes through the save checks in a single opening of the window, putting right one fault before
// causing the next. The position of each message in the list therefore shows which check spoke
// first.
void TestPagamenti::saveChecks()
{
    TestEnv env;
    // The term whose code is tried again further down. The payment kind typed later is also "RD",
    // but that is looked up among the kinds and has nothing to do with this record.
    addTerm(QStringLiteral("RD"));
    CallerGrid c = paymentCaller();
    QStringList focus;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        // A payment kind typed and F2 at once: looked up before any check.
        mType(w, "txtCodice", QStringLiteral("T1"));
        mType(w, "txtDescrizione", QStringLiteral("Prova"));
        mType(w, "txtCodTipoPagamento", QStringLiteral("NO"));
        mKey(Qt::Key_F2);
        focus << mFocusName();
        // The second F2 reports an empty payment kind instead of an unknown one: the failed lookup
        // has cleared "NO" from the box.
        mKey(Qt::Key_F2);
        focus << mFocusName();
        mType(w, "txtCodTipoPagamento", QStringLiteral("RD"));
        mType(w, "txtCodTipoScadenza", QStringLiteral("DF"));
        // Two instalments, three days listed: 240.
        mType(w, "txtNumScadenze", QStringLiteral("3"));
        addDue(QString(), 0);
        // The count is lowered after the series was made, which leaves three days listed against
        // two instalments.
        mType(w, "txtNumScadenze", QStringLiteral("2"));
        mKey(Qt::Key_F2);
        focus << mFocusName();
        // Fixed day ticked without a day: 159.
        mType(w, "txtNumScadenze", QStringLiteral("3"));
        mChild<QCheckBox>(w, "chkGiornoFisso")->setChecked(true);
        mKey(Qt::Key_F2);
        focus << mFocusName();
        // A code already used: 325.
        mChild<QComboBox>(w, "cmdGiorno")->setCurrentIndex(29);
        // Typed in lower case against the stored "RD": two codes that differ just in case count as
        // the same.
        mType(w, "txtCodice", QStringLiteral("rd"));
        mKey(Qt::Key_F2);
        focus << mFocusName();
        // Nothing listed and Num. scadenze empty: 0 instalments.
        mType(w, "txtCodice", QStringLiteral("T1"));
        auto *lst = mChild<QListWidget>(w, "lstScadenze");
        for (int i = 0; i < 3; ++i) {
            // F10 removes a day only while the list has the focus, and it removes the current one,
            // so both are set again before each of the three.
            mRefocus(lst);
            lst->setCurrentRow(0);
            mKey(Qt::Key_F10);
        }
        mType(w, "txtNumScadenze", QString());
        // The day chosen above stays behind in the disabled list, but with the tick gone the fixed
        // day must be stored empty.
        mChild<QCheckBox>(w, "chkGiornoFisso")->setChecked(false);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    const int result = frmAnaPagamento::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(env.messages().ids(), (QList<int>{321, 159, 240, 159, 325}));
    // The value given after a new term was saved and the window then closed with Escape.
    QCOMPARE(result, -1);
    QCOMPARE(env.messages().shown().at(1).text,
             QStringLiteral("Inserire un valore nel campo denominato 'Tipo pagamento'."));
    QCOMPARE(env.messages().shown().at(3).text,
             QStringLiteral("Inserire un valore nel campo denominato 'Giorno fisso scadenza'."));
    QCOMPARE(focus, (QStringList{"txtCodTipoPagamento", "txtCodTipoPagamento", "txtNumScadenze", "cmdGiorno",
                                 "txtCodice"}));
    const DbRows r = TestEnv::query("SELECT N_PagNumScadenze, A_PagScadenze, A_PagGiornoFisso FROM tb_pagamenti "
                                    "WHERE A_CodPagamento = 'T1'");
    QCOMPARE(r.rowCount(), 1);
    // The empty number box is stored as 0, in agreement with the empty list of days.
    QCOMPARE(r.number(0, 0), 0);
    QCOMPARE(r.text(1, 0), QString());
    QCOMPARE(r.text(2, 0), QString());
}

void TestPagamenti::modifyReloadsAndRewritesEveryColumn()
{
    TestEnv env;
    addTerm(QStringLiteral("A"));
    const qint64 fixed = addTerm(QStringLiteral("B"), QStringLiteral("30;60;"), 2, QStringLiteral("15"));
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    g->setRow(2);
    // Makes sure row 2 is the term B before it is opened, as everything below rests on that.
    QCOMPARE(g->textMatrix(2, 0), QString::number(fixed));
    QStringList loaded;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        auto *giorno = mChild<QComboBox>(w, "cmdGiorno");
        // Ten values, read before anything is changed. "30;60;" must give two days, so the
        // semicolon at the end must not produce an empty third one.
        loaded << mChild<QLineEdit>(w, "txtCodice")->text() << mChild<QLineEdit>(w, "txtDesTipoPagamento")->text()
               << mChild<QLineEdit>(w, "txtDesTipoScadenza")->text() << mChild<QLineEdit>(w, "txtNumScadenze")->text()
               << dueDays(w).join(u',') << mChild<QLabel>(w, "lblNumScadenze")->text()
               << QString::number(mChild<QCheckBox>(w, "chkGiornoFisso")->isChecked()) << giorno->currentText()
               << QString::number(giorno->isEnabled()) << QString::number(giorno->count());
        mType(w, "txtDescrizione", QStringLiteral("  nuova descrizione"));
        // No Escape follows: when an existing term is modified, F2 saves and closes the window,
        // unlike with a new one. The check for a modal window below depends on this.
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(loaded, (QStringList{"B", "Ricevuta bancaria", "Data fattura", "2", "30,60",
                                  "Numero scadenze in lista: 2", "1", "15", "1", "30"}));
    QVERIFY(!QApplication::activeModalWidget());
    const DbRows r = TestEnv::query("SELECT A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, A_CodTipoScadenza, "
                                    "N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso "
                                    "FROM tb_pagamenti WHERE I_CodPagamento = ?",
                                    {fixed});
    // The spaces typed in front are dropped before the text is stored.
    QCOMPARE(r.text(1, 0), QStringLiteral("nuova descrizione"));
    QCOMPARE(r.text(2, 0), QStringLiteral("RIBA"));
    QCOMPARE(r.text(5, 0), QStringLiteral("30;60;"));
    QCOMPARE(r.text(7, 0), QStringLiteral("15"));
    // The grid shows a capital first letter while the table keeps the text as typed, so the two
    // can't be compared directly.
    QCOMPARE(g->textMatrix(2, 2), QStringLiteral("Nuova descrizione"));
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale pagamenti: 2"));

    // A term without a fixed day reloads unticked, the day list disabled.
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    g->setRow(1);
    QStringList plain;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        plain << QString::number(mChild<QCheckBox>(w, "chkGiornoFisso")->isChecked())
              << QString::number(mChild<QComboBox>(w, "cmdGiorno")->isEnabled());
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(plain, (QStringList{"0", "0"}));
}

void TestPagamenti::removeDueDays()
{
    TestEnv env;
    CallerGrid c = paymentCaller();
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        auto *lst = mChild<QListWidget>(w, "lstScadenze");
        mType(w, "txtNumScadenze", QStringLiteral("3"));
        addDue(QString(), 0);
        // F10 outside the list does nothing.
        mRefocus(mChild<QLineEdit>(w, "txtNumScadenze"));
        // The count of 3 recorded next shows that the key was ignored with the focus in another
        // box.
        mKey(Qt::Key_F10);
        seen << QString::number(lst->count());
        mRefocus(lst);
        lst->setCurrentRow(0);
        mKey(Qt::Key_F10);
        // With the first day gone the next one, 60, becomes current, so F10 can be pressed again
        // without choosing a row.
        seen << dueDays(w).join(u',') << lst->currentItem()->text();
        lst->setCurrentRow(1);
        mKey(Qt::Key_F10);
        // 90 was the last row, so here the row before it becomes current.
        seen << dueDays(w).join(u',') << lst->currentItem()->text();
        // Removes the last day left. After that there is no current item, so just the count and
        // the label are read.
        mKey(Qt::Key_F10);
        seen << QString::number(lst->count()) << mChild<QLabel>(w, "lblNumScadenze")->text();
        mKey(Qt::Key_Escape);
    });
    frmAnaPagamento::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(seen, (QStringList{"3", "60,90", "60", "60", "60", "0", "Numero scadenze in lista: 0"}));
}

void TestPagamenti::usedTermStopsTheDeleteBatch()
{
    TestEnv env;
    addTerm(QStringLiteral("A"));
    addTerm(QStringLiteral("B"));
    addTerm(QStringLiteral("C"));
    addTerm(QStringLiteral("D'AC"));
    // The journal names the term as 'b' in lower case; the check must still find it, and the
    // message gives the code in its stored form.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_CodPagamento) "
                  "VALUES (1, 2024, 'b')");
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    // Termine A, Termine B, Termine C, Termine D'AC: A to C selected.
    g->setRow(1);
    // Rows 1 to 3 are deleted from the top: A goes, B is refused and ends the run, and C stays
    // although nothing uses it. One question covers the whole selection.
    g->setRowSel(3);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 318}));
    QCOMPARE(env.messages().last().text,
             QString::fromUtf8("Il pagamento con codice B è utilizzato in prima nota, impossibile eliminarlo."));
    QCOMPARE(env.messages().last().kind, int(MsgKind::Information));
    QStringList left;
    // Row 0 is the heading.
    for (int r = 1; r < g->rows(); ++r)
        left << g->textMatrix(r, 1);
    QCOMPARE(left, (QStringList{"B", "C", "D'AC"}));
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale pagamenti: 3"));
    QCOMPARE(TestEnv::query("SELECT * FROM tb_pagamenti").rowCount(), 3);

    // A code with an apostrophe is checked and deleted like any other.
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    // After A has gone, D'AC has moved up from row 4 to row 3.
    g->setRow(3);
    mKey(Qt::Key_Delete);
    QCOMPARE(TestEnv::query("SELECT * FROM tb_pagamenti WHERE A_CodPagamento = ?", {"D'AC"}).rowCount(), 0);
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale pagamenti: 2"));
}

void TestPagamenti::pastedNonCodesInEveryCodeBox()
{
    TestEnv env;
    CallerGrid c = paymentCaller();
    QStringList faults, tried;
    mWhenDialog(kEntry, [&](QWidget *w) {
        faults = mlstPastedCodeFaults(env, w, tried);
        mKey(Qt::Key_Escape);
    });
    frmAnaPagamento::RunMe(actNew, &c.grid, &c.panel, QString());
    // The faults are joined into the failure text, so one run names all of them.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The boxes are gathered in whatever order they are found, so they are sorted first. Comparing
    // the names makes sure that no faults doesn't simply mean that no box was tried.
    tried.sort();
    QCOMPARE(tried, QStringList({"txtCodTipoPagamento", "txtCodTipoScadenza"}));
}

QTEST_MAIN(TestPagamenti)
#include "tst_pagamenti.moc"
