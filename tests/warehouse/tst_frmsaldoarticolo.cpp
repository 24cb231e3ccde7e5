// The article stock card from the main window: Shift+F12 asks the warehouse
// selection for an article and months, then shows the card (the worked
// example in the window and the stale row written back in the data file);
// a second Shift+F12 reuses the window; "Movimento" and a double click
// bring the movement list on that movement; the empty card, the keys and
// the red of a negative stock. The selection dialog's kinds: the deposits
// with their default, the articles by their own codes, its messages and
// its close box.
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/openers.h"
#include "stockfixture.h"
#include "warehouse/frmsaldoarticolo.h"
#include "windowdriver.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

using namespace stockfixture;

namespace {

// Null when no window of that name exists or when it is of another class, so callers check the
// result before using it.
frmSaldoArticolo *card() { return qobject_cast<frmSaldoArticolo *>(mFindWindow("frmSaldoArticolo")); }

// Drives the whole path from Shift+F12 through the selection dialog to the filled card. The
// default months give the full year.
frmSaldoArticolo *openCard(const QString &article, const QString &from = QStringLiteral("Gennaio"),
                           const QString &to = QStringLiteral("Dicembre"))
{
    // The handler is set before the key is sent, because the dialog appears in answer to that key.
    // It copies the article and months, so it does not depend on this function's parameters. A
    // failed QVERIFY inside it leaves the handler only, not the test.
    mWhenDialog("frmSelMovimentiMagazzino", [=](QWidget *w) {
        QVERIFY(w);
        mChoose(w, "cmbSelezione", article);
        mChoose(w, "cmbMeseStart", from);
        mChoose(w, "cmbMeseEnd", to);
        mKey(Qt::Key_Return);
    });
    mKeyInWindow(mdifrmMain::instance(), Qt::Key_F12, Qt::ShiftModifier);
    const QString title = QStringLiteral("SCHEDA MOVIMENTI ARTICOLO  -  [Periodo: %1 - %2]").arg(from, to);
    // A second call finds the old window at once, so its existence proves nothing. Article and
    // title must both match: the title carries the months and tells a March card from a full-year
    // card of the same article.
    mblnWaitFor([&] {
        return card() && card()->lblCliFor->text() == article && card()->lblDescrizione->text() == title;
    });
    return card();
}

// Order: opening balance, total in, total out, closing balance. A positive opening is counted in
// the second box and a negative one, without its sign, in the third, so the fourth is always the
// second minus the third.
QStringList boxes(frmSaldoArticolo *w)
{
    return {w->txtSaldoPrecedente->text(), w->txtDare->text(), w->txtAvere->text(), w->txtSaldo->text()};
}

// The grid's rows without the hidden identity.
QStringList rows(frmSaldoArticolo *w)
{
    // Cells are joined by '|', and section from 1 drops the first. Column numbers passed to
    // mGridColumn still count that hidden cell, so the running balance is column 6 there but the
    // sixth field here.
    QStringList out = mGridTexts(w->flexMain);
    for (QString &r : out)
        r = r.section('|', 1);
    return out;
}

// True only when the box and its label are both red. A card with just one of them coloured counts
// as not red.
bool red(frmSaldoArticolo *w)
{
    return w->txtSaldo->palette().color(QPalette::Base) == QColor(Qt::red)
           && w->lblSaldo->palette().color(QPalette::Window) == QColor(Qt::red);
}

// Runs the selection dialog of a kind through its opener with steps.
int runDialog(int kind, QVariantList &args, std::function<void(QWidget *)> steps)
{
    mWhenDialog("frmSelMovimentiMagazzino", std::move(steps));
    args = {kind};
    return mintRunWindow(QStringLiteral("frmSelMovimentiMagazzino"), args);
}

} // namespace

class TestFrmSaldoArticolo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        mUseWorkingYear(kYear);
        mWireWindowsOnce();
        mdifrmMain::RunMe();
        QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
    }
    void cleanupTestCase()
    {
        // The main window goes first, while the test environment it was started in still exists.
        delete mdifrmMain::instance();
        m_env.reset();
    }
    void init()
    {
        // Runs before each test slot, so every one starts from the same example. Messages are
        // cleared afterwards, which lets the tests compare absolute counts.
        workedExample();
        m_env->messages().clear();
    }
    void cleanup()
    {
        for (const char *name : {"frmSaldoArticolo", "frmListMovimentiMagazzino"})
            if (QWidget *w = mFindWindow(name))
                static_cast<ChildWindow *>(w)->closeWindow();
        // Deletions put off with deleteLater are carried out here. Otherwise the next test could
        // still find the closed window by name and take it for its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void workedExampleFromTheMenu()
    {
        frmSaldoArticolo *w = openCard(QStringLiteral("vite a brugola"), QStringLiteral("Marzo"),
                                       QStringLiteral("Marzo"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Scheda movimenti articolo"));
        QCOMPARE(w->lblEtCliFor->text(), QStringLiteral("ARTICOLO:"));
        // The balance runs from the 31,00 before March: 31,00 + 12,50 = 43,50, then - 30,00 =
        // 13,50, then + 0,10 = 13,60.
        QCOMPARE(rows(w), QStringList({"3|10/03/2025||12,50||43,50", "4|20/03/2025|||30,00|13,50",
                                       "5|31/03/2025||0,10||13,60"}));
        // Total in includes the opening: 31,00 + 12,50 + 0,10 = 43,60, and 43,60 - 30,00 = 13,60.
        QCOMPARE(boxes(w), QStringList({"31,00", "43,60", "30,00", "13,60"}));
        QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale registrazioni: 3"));
        QVERIFY(!w->toolButton(QStringLiteral("ricalcola"))->isVisible());
        QCOMPARE(w->toolButton(QStringLiteral("view_reg"))->text(), QStringLiteral("Movimento"));
        QCOMPARE(stockOf(2024, kCentrale), QStringLiteral("15|0"));
        QCOMPARE(stockOf(2024, kNegozio), QStringLiteral("4|-1"));

        // Again from the menu: the same window, the whole year.
        frmSaldoArticolo *again = openCard(QStringLiteral("vite a brugola"));
        // Pointer equality shows that the open card was refilled and no second one was made.
        QCOMPARE(again, w);
        QCOMPARE(rows(w).size(), 6);
        QCOMPARE(mGridColumn(w->flexMain, 6).constLast(), QStringLiteral("12,60"));
        // From January the opening is 25,00 and the entries are 10,00 + 12,50 + 0,10, giving
        // 47,60. Less 35,00 out this leaves 12,60.
        QCOMPARE(boxes(w), QStringList({"25,00", "47,60", "35,00", "12,60"}));
        QCOMPARE(rows(w).constFirst(), QStringLiteral("1|15/01/2025|Carico iniziale|10,00||35,00"));
        QCOMPARE(m_env->messages().count(), 0);
        QVERIFY(!red(w));
    }

    void rowButtonOpensTheMovementList()
    {
        frmSaldoArticolo *w = openCard(QStringLiteral("vite a brugola"));
        QVERIFY(w);
        // Over the full year the movements are numbered 1 to 6 in row order, so row 4 is movement
        // 4, the number expected in column 1 of the list.
        w->flexMain->setRow(4);
        w->toolButton(QStringLiteral("view_reg"))->trigger();
        QWidget *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = mFindWindow("frmListMovimentiMagazzino")), kWaitBoundMs);
        auto *period = mChild<QComboBox>(list, "cmbVisualizza");
        FlexGrid *g = mMainGrid(list);
        QTRY_COMPARE_WITH_TIMEOUT(period->currentText(), QStringLiteral("Tutte"), kWaitBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(g->textMatrix(g->row(), 1), QStringLiteral("4"), kWaitBoundMs);
        // A double click on another row, the list on "Marzo" meanwhile.
        period->setCurrentIndex(period->findText(QStringLiteral("Marzo")));
        // Movement 2 is dated before March, so the list can only land on it by going back to
        // "Tutte" first.
        w->flexMain->setRow(2);
        emit w->flexMain->dblClick();
        QTRY_COMPARE_WITH_TIMEOUT(period->currentText(), QStringLiteral("Tutte"), kWaitBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(g->textMatrix(g->row(), 1), QStringLiteral("2"), kWaitBoundMs);
    }

    void emptyCardKeysAndRed()
    {
        // Opening 7, no movement.
        stockRow(2024, kRimessa, QStringLiteral("B2"), 7, 0);
        // The stock row is written under 2024, the year before the working year, and supplies the
        // opening of the 2025 card.
        frmSaldoArticolo *w = openCard(QStringLiteral("Bullone"));
        QVERIFY(w);
        QCOMPARE(w->flexMain->tag(), QStringLiteral("empty"));
        // With nothing to add up, total in is the opening itself and total out shows a bare "0",
        // not "0,00".
        QCOMPARE(boxes(w), QStringList({"7,00", "7,00", "0", "7,00"}));
        QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale registrazioni: 0"));
        for (const char *key : {"view_reg", "stampa_scheda", "anteprima_scheda"})
            QVERIFY2(!w->toolButton(QString::fromLatin1(key))->isEnabled(), key);
        QVERIFY(!w->flexMain->isEnabled());

        // Opening -5 and an entry of 3: red; then F5 after an entry of 10: normal.
        TestEnv::exec("UPDATE tb_saldo_magazzino SET N_SaldoTotale = -5 WHERE A_CodArticolo = 'B2'");
        movement(7, "B2", 20250601, kRimessa, "A", "3,00");
        mRefocus(w->txtSaldo);
        mKey(Qt::Key_F5);
        // The opening of -5 appears as 5,00 out, so 3,00 - 5,00 = -2,00.
        QTRY_COMPARE_WITH_TIMEOUT(boxes(w), QStringList({"-5,00", "3,00", "5,00", "-2,00"}), kWaitBoundMs);
        QCOMPARE(mGridColumn(w->flexMain, 6), QStringList({"-2,00"}));
        QVERIFY(red(w));
        movement(8, "B2", 20250602, kRimessa, "A", "10,00");
        mKey(Qt::Key_F5);
        // Total in is now 3 + 10 = 13, and 13 - 5 = 8.
        QTRY_COMPARE_WITH_TIMEOUT(boxes(w).constLast(), QStringLiteral("8,00"), kWaitBoundMs);
        QVERIFY(!red(w));

        // Up and Down wrap only while the grid lacks the focus.
        openCard(QStringLiteral("vite a brugola"));
        // Focus is put outside the grid so that the arrows reach the window's own handling, which
        // goes from row 1 to row 6 and back.
        mRefocus(w->txtSaldo);
        QCOMPARE(w->flexMain->row(), 1);
        mKey(Qt::Key_Up);
        QTRY_COMPARE_WITH_TIMEOUT(w->flexMain->row(), 6, kWaitBoundMs);
        mKey(Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(w->flexMain->row(), 1, kWaitBoundMs);
        mRefocus(w->flexMain);
        mKey(Qt::Key_Up);
        QCOMPARE(w->flexMain->row(), 1);
        // Print and preview hand the four boxes as shown, with kind 6.
        QList<QVariantList> calls;
        // Stands in for the print window and records its arguments instead of opening it.
        mRegisterWindow(QStringLiteral("frmStampaSchedaContabile"), [&](QVariantList &args) {
            calls << args;
            return 0;
        });
        w->toolButton(QStringLiteral("anteprima_scheda"))->trigger();
        w->toolButton(QStringLiteral("stampa_scheda"))->trigger();
        mWireWindows();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).value(0).toInt(), 6);
        QCOMPARE(calls.at(0).mid(2, 3), QVariantList({"vite a brugola", "Gennaio", "Dicembre"}));
        // The order differs from boxes(): opening, closing balance, total in, total out.
        QCOMPARE(calls.at(0).mid(5, 4), QVariantList({"25,00", "12,60", "47,60", "35,00"}));
        // Index 9 tells the two apart: false for the preview, triggered first, and true for the
        // print.
        QCOMPARE(calls.at(0).value(9).toBool(), false);
        QCOMPARE(calls.at(1).value(9).toBool(), true);
        // Narrower than its opening's label, lower than the grid's top: 0.
        QWidget *frame = w->subWindow() ? static_cast<QWidget *>(w->subWindow()) : w;
        frame->showNormal();
        frame->resize(200, 120);
        // 4200 / 15 is 280 pixels, which a frame 200 wide falls below. The sizes checked next must
        // stop at 0 and not turn negative.
        QTRY_VERIFY_WITH_TIMEOUT(w->width() < 4200 / 15, kWaitBoundMs);
        QCOMPARE(w->lblEtSaldoPrecedente->x(), 0);
        QCOMPARE(w->flexMain->height(), 0);
        frame->showMaximized();
        mRefocus(w->txtSaldo);
        mKey(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!card(), kWaitBoundMs);
    }

    void depositDialog()
    {
        QVariantList args;
        QStringList seen;
        int r = runDialog(5, args, [&](QWidget *w) {
            QVERIFY(w);
            seen << mChild<QLabel>(w, "lblSelezione")->text() << mComboItems(w, "cmbSelezione").join(',')
                 << mChild<QComboBox>(w, "cmbSelezione")->currentText() << mChild<QLabel>(w, "lblAnno")->text();
            mKey(Qt::Key_Return);
        });
        QCOMPARE(seen, QStringList({"Depositi:", "Centrale,Negozio,Rimessa", "Negozio", "2025"}));
        QCOMPARE(r, -1);
        // Untouched, the dialog gives the default deposit's code and name, then the months as
        // numbers 1 and 12 and as names.
        QCOMPARE(args.mid(1), QVariantList({"20", "Negozio", 1, 12, "Gennaio", "Dicembre"}));

        // A later deposit holding the -1 of an old file is no default; two
        // defaults: the later by name; none marked 1: the first.
        const auto proposed = [&] {
            // Escape leaves the dialog once the proposed entry has been noted, so only the
            // preselection is tested.
            return runDialog(5, args, [&](QWidget *w) {
                seen << mChild<QComboBox>(w, "cmbSelezione")->currentText();
                mKey(Qt::Key_Escape);
            });
        };
        TestEnv::exec("UPDATE tb_depositi SET B_DepPredefinito = -1 WHERE I_CodDeposito = ?", {kRimessa});
        proposed();
        TestEnv::exec("UPDATE tb_depositi SET B_DepPredefinito = 1 WHERE I_CodDeposito = ?", {kCentrale});
        TestEnv::exec("UPDATE tb_depositi SET B_DepPredefinito = 1 WHERE I_CodDeposito = ?", {kRimessa});
        proposed();
        // With every mark cleared and -1 set on Negozio alone, the proposal falls to Centrale, the
        // first in the list.
        TestEnv::exec("UPDATE tb_depositi SET B_DepPredefinito = 0");
        TestEnv::exec("UPDATE tb_depositi SET B_DepPredefinito = -1 WHERE I_CodDeposito = ?", {kNegozio});
        r = proposed();
        // The first four entries come from the earlier run, so the three proposals start at index
        // 4.
        QCOMPARE(seen.mid(4), QStringList({"Negozio", "Rimessa", "Centrale"}));
        QCOMPARE(r, 0);
        // A cancelled dialog still fills all six places after the kind, with empty texts and zero
        // months.
        QCOMPARE(args.mid(1), QVariantList({"", "", 0, 0, "", ""}));
    }

    void articleDialog()
    {
        // C3 shares its name with B2, and D4 has none. The list must therefore return the code of
        // the chosen position, not look it up by name.
        article(QStringLiteral("C3"), QStringLiteral("Bullone"));
        article(QStringLiteral("D4"), QString());
        QVariantList args;
        QStringList seen;
        int r = runDialog(6, args, [&](QWidget *w) {
            auto *list = mChild<QComboBox>(w, "cmbSelezione");
            seen << mChild<QLabel>(w, "lblSelezione")->text() << mComboItems(w, "cmbSelezione").join(',')
                 << QString::number(list->currentIndex());
            // OK without an article only moves the focus to the list.
            mRefocus(mChild<QComboBox>(w, "cmbMeseEnd"));
            mKey(Qt::Key_Return);
            seen << mFocusName() << QString::number(m_env->messages().count());
            // Index 2 is the second "Bullone", C3. Choosing by text could not tell it from B2 at
            // index 1.
            list->setCurrentIndex(2);
            mChoose(w, "cmbMeseStart", QStringLiteral("Ottobre"));
            mChoose(w, "cmbMeseEnd", QStringLiteral("Febbraio"));
            // October to February runs backwards (10 > 2), so OK is refused with message 250, the
            // dialog stays open and the focus goes to the start month. December makes the range
            // valid.
            mKey(Qt::Key_Return);
            seen << QString::number(m_env->messages().ids().value(0)) << mFocusName();
            mChoose(w, "cmbMeseEnd", QStringLiteral("Dicembre"));
            mKey(Qt::Key_Return);
        });
        QCOMPARE(seen, QStringList({"Articoli:", ",Bullone,Bullone,vite a brugola", "-1", "cmbSelezione", "0", "250",
                                    "cmbMeseStart"}));
        QCOMPARE(r, -1);
        QCOMPARE(args.mid(1), QVariantList({"C3", "Bullone", 10, 12, "Ottobre", "Dicembre"}));
        // The empty name keeps its own code.
        runDialog(6, args, [&](QWidget *w) {
            // Index 0 is the article with the empty name. It is a real choice, unlike the -1 the
            // list starts with.
            mChild<QComboBox>(w, "cmbSelezione")->setCurrentIndex(0);
            mKey(Qt::Key_Return);
        });
        QCOMPARE(args.value(1).toString(), QStringLiteral("D4"));

        // The close box after an OK refused for its months: nothing chosen.
        m_env->messages().clear();
        r = runDialog(6, args, [&](QWidget *w) {
            mChild<QComboBox>(w, "cmbSelezione")->setCurrentIndex(1);
            mChoose(w, "cmbMeseStart", QStringLiteral("Marzo"));
            mChoose(w, "cmbMeseEnd", QStringLiteral("Gennaio"));
            mKey(Qt::Key_Return);
            w->close();
        });
        QCOMPARE(m_env->messages().ids(), QList<int>{250});
        // The refused OK had an article and months selected, yet closing afterwards must count as
        // a cancel and leave no result of -1 behind.
        QCOMPARE(r, 0);
        QVERIFY(!card());
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

QTEST_MAIN(TestFrmSaldoArticolo)
#include "tst_frmsaldoarticolo.moc"
