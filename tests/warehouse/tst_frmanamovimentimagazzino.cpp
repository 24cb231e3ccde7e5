// The stock movement entry window from the main window, as the user reaches
// it: Ctrl+Q opens the movement list, Ins the entry window; a movement typed
// by keys (the article by code and by its picker) lands in the data file
// with its stock row and in the list's grid; the checks, each with its
// message and focus, write nothing; a number used twice; a modification
// loaded from the data file; a movement or article gone meanwhile, or a
// data file that cannot be read; the default deposit among several.
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/globals.h"
#include "core/session.h"
#include "core/today.h"
#include "datetyping.h"
#include "stockfixture.h"
#include "warehouse/frmanamovimentimagazzino.h"
#include "warehouse/frmlistmovimentimagazzino.h"
#include "windowdriver.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>

#include <memory>

using namespace stockfixture;

namespace {

QWidget *list() { return mFindWindow("frmListMovimentiMagazzino"); }

bool checked(QWidget *w, const char *name) { return mChild<QRadioButton>(w, name)->isChecked(); }

// Opens the list from the main window (Ctrl+Q).
QWidget *openList()
{
    mKeyInWindow(mdifrmMain::instance(), Qt::Key_Q, Qt::ControlModifier);
    mblnWaitFor([] { return list() != nullptr; });
    return list() ? mWaitWindow("frmListMovimentiMagazzino") : nullptr;
}

// Types an entry of A1 of the quantity in the open entry window, saves it
// with F2 and closes the window.
void saveEntryAndClose(QWidget *w, const QString &qty)
{
    mType(w, "txtCodArticolo", QStringLiteral("A1"));
    mKey(Qt::Key_Tab);
    mType(w, "txtQuantitaInt", qty);
    mClick(w, "optTipoReg_0");
    mKey(Qt::Key_F2);
    mKey(Qt::Key_Escape);
}

} // namespace

class TestFrmAnaMovimentiMagazzino : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        mUseWorkingYear(kYear);
        mSetTodayOverride(QDate(kYear, 3, 5));
        mWireWindowsOnce();
        mdifrmMain::RunMe();
        QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
    }
    void cleanupTestCase()
    {
        mSetTodayOverride(QDate());
        delete mdifrmMain::instance();
        m_env.reset();
    }
    void init()
    {
        for (const char *t : {"tb_movimenti_magazzino", "tb_saldo_magazzino", "tb_articoli"})
            TestEnv::exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The data file's own deposit stays.
        TestEnv::exec("DELETE FROM tb_depositi WHERE I_CodDeposito <> 1");
        article(QStringLiteral("A1"), QStringLiteral("vite a brugola"));
        article(QStringLiteral("B2"), QStringLiteral("Bullone"));
        m_env->messages().clear();
    }
    void cleanup()
    {
        if (QWidget *l = list())
            static_cast<ChildWindow *>(l)->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The entry window's date is typed as every split date is: a full box
    // refuses a further digit and keeps the focus, whatever limit the
    // window's boxes count in.
    void dateTypedByKeys()
    {
        QWidget *l = openList();
        QVERIFY(l);
        bool blnSeen = false;
        mWhenDialog("frmAnaMovimentiMagazzino", [&](QWidget *w) {
            QVERIFY(w);
            blnSeen = true;
            mCheckDateTyping(w, "txtNumero", "txtGiornoReg", "txtMeseReg");
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_Insert);
        QVERIFY(blnSeen);
    }

    void newMovementsByKeys()
    {
        // The seeded deposit of the data file is the default.
        auto *menu = mdifrmMain::instance()->findChild<QMenu *>(QStringLiteral("mnuMagazzino"));
        QVERIFY(menu && !menu->isEnabled());
        QWidget *l = openList();
        QVERIFY(l);
        QCOMPARE(mRowsPanelText(l), QStringLiteral("Totale registrazioni: 0"));

        QStringList seen, picked;
        mWhenDialog("frmAnaMovimentiMagazzino", [&](QWidget *w) {
            QVERIFY(w);
            seen << mText(w, "txtNumero") + "|" + mText(w, "txtGiornoReg") + "|" + mText(w, "txtMeseReg") + "|"
                        + mChild<QLabel>(w, "lblAnnoReg")->text() + "|"
                        + mChild<QComboBox>(w, "cmbDepositi")->currentText() + "|"
                        + QString::number(checked(w, "optTipoReg_0") || checked(w, "optTipoReg_1")) + "|"
                        + mChild<QLabel>(w, "lblAction")->text() + "|" + mFocusName();
            // The article by its code, resolved on leaving the box.
            mType(w, "txtCodArticolo", QStringLiteral("a1"));
            mKey(Qt::Key_Tab);
            seen << mText(w, "txtCodArticolo") + "|" + mText(w, "txtDesArticolo") + "|" + mFocusName();
            mKey(Qt::Key_Tab);
            mKeys(QStringLiteral("7,5"));
            mType(w, "txtImportoInt", QString());
            mKeys(QStringLiteral("1500,5"));
            mType(w, "txtDescrizione", QStringLiteral("Reso d'acquisto"));
            mKey(Qt::Key_U, Qt::AltModifier);
            QVERIFY(mblnWaitFor([&] { return checked(w, "optTipoReg_1"); }));
            mKey(Qt::Key_F2);
            seen << mText(w, "txtNumero") + "|" + mChild<QComboBox>(w, "cmbDepositi")->currentText() + "|"
                        + QString::number(checked(w, "optTipoReg_0") || checked(w, "optTipoReg_1")) + "|"
                        + mText(w, "txtQuantitaDec") + "|" + mFocusName();

            // The next one picks its article in the list.
            mType(w, "txtNumero", QStringLiteral("2"));
            mWhenPicker(QStringLiteral("frmListSearchArticoli"), 1, picked);
            mClick(w, "cmdTrovaArticolo");
            seen << mText(w, "txtCodArticolo") + "|" + mText(w, "txtDesArticolo");
            mType(w, "txtQuantitaInt", QStringLiteral("3"));
            mClick(w, "optTipoReg_0");
            mKey(Qt::Key_F2);
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_Insert);
        QCOMPARE(seen.value(0), QStringLiteral("1|05|03|2025|Magazzino principale|0|Nuova Registrazione|txtNumero"));
        QCOMPARE(seen.value(1), QStringLiteral("A1|Vite a brugola|cmbDepositi"));
        QCOMPARE(seen.value(2), QStringLiteral("|Magazzino principale|0|00|txtNumero"));
        QCOMPARE(picked.size(), 2);
        QCOMPARE(seen.value(3), QStringLiteral("B2|Bullone"));
        QCOMPARE(movementRows(), QStringLiteral("1|A1|2025|20250305|1|V|7,50|1.500,50|Reso d'acquisto,"
                                             "2|B2|2025|20250305|1|A|3,00|0,00|"));
        QCOMPARE(stockRows(), QStringLiteral("2025|1|A1|-7.5|0,2025|1|B2|3|0"));
        QStringList rows = mGridRows(l);
        for (QString &r : rows)
            r = r.section('|', 1);
        QCOMPARE(rows, QStringList({"1|05/03/2025|Vite a brugola|Magazzino principale|-7,50|1.500,50",
                                    "2|05/03/2025|Bullone|Magazzino principale|+3,00|0,00"}));
        QCOMPARE(mRowsPanelText(l), QStringLiteral("Totale registrazioni: 2"));

        // The two shortcuts of the switched-off menu without a window.
        QVERIFY(!mblnOpensModal([] { mKeyInWindow(mdifrmMain::instance(), Qt::Key_J, Qt::ControlModifier); }));
        QVERIFY(!mblnOpensModal([] { mKeyInWindow(mdifrmMain::instance(), Qt::Key_X, Qt::ControlModifier); }));
    }

    // Several deposits: the one marked 1 is proposed, not a later one
    // holding the -1 of an old file; with none marked 1, the first by name.
    // The movement saved at once lands on the deposit proposed.
    void defaultDepositTakesTheMovement()
    {
        deposits();
        TestEnv::exec("UPDATE tb_depositi SET B_DepPredefinito = -1 WHERE I_CodDeposito IN (1, ?)", {kRimessa});
        QWidget *l = openList();
        QVERIFY(l);
        QStringList proposed;
        const auto enter = [&](const QString &number) {
            mWhenDialog("frmAnaMovimentiMagazzino", [&](QWidget *w) {
                QVERIFY(w);
                proposed << mChild<QComboBox>(w, "cmbDepositi")->currentText();
                mType(w, "txtNumero", number);
                saveEntryAndClose(w, QStringLiteral("2"));
            });
            mRefocus(mMainGrid(l));
            mKey(Qt::Key_Insert);
        };
        enter(QStringLiteral("1"));
        TestEnv::exec("UPDATE tb_depositi SET B_DepPredefinito = 0 WHERE B_DepPredefinito = 1");
        enter(QStringLiteral("2"));
        QCOMPARE(proposed, QStringList({"Negozio", "Centrale"}));
        QCOMPARE(mstrRowsOf("SELECT N_MovNumero, I_CodDeposito FROM tb_movimenti_magazzino ORDER BY N_MovNumero"),
                 QStringLiteral("1|20,2|10"));
        QCOMPARE(stockRows(), QStringLiteral("2025|10|A1|2|0,2025|20|A1|2|0"));
    }

    void checksWriteNothing()
    {
        deposits();
        QWidget *l = openList();
        QVERIFY(l);
        movement(5, "A1", 20240105, kCentrale, "A", "1,00");  // another year's number 5
        movement(6, "A1", 20250105, kCentrale, "A", "1,00");
        const QString before = movementRows() + "#" + stockRows();
        struct Case
        {
            const char *box;
            QString text;
            int message;
            QString focus;
        };
        const QList<Case> cases = {
            {"txtNumero", "", 159, "txtNumero"},
            {"txtGiornoReg", "", 159, "txtGiornoReg"},
            {"txtGiornoReg", "30", 252, "txtGiornoReg"},        // 30/02
            {"txtCodArticolo", "", 252, "txtCodArticolo"},
            {"txtQuantitaInt", "0", 159, "txtQuantitaInt"},     // 0,00
            {"", "", 352, ""},                                  // no type
            {"txtNumero", "6", 339, "txtNumero"},               // used in the year
        };
        QStringList seen;
        mWhenDialog("frmAnaMovimentiMagazzino", [&](QWidget *w) {
            auto fill = [&] {
                mType(w, "txtNumero", "7");
                mType(w, "txtGiornoReg", "10");
                mType(w, "txtMeseReg", "02");
                mType(w, "txtCodArticolo", "A1");
                mType(w, "txtQuantitaInt", "4");
                mType(w, "txtQuantitaDec", "00");
                mClick(w, "optTipoReg_0");
            };
            for (const Case &c : cases) {
                fill();
                if (c.message == 352) {
                    auto *o = mChild<QRadioButton>(w, "optTipoReg_0");
                    o->setAutoExclusive(false);
                    o->setChecked(false);
                    o->setAutoExclusive(true);
                } else {
                    mType(w, c.box, c.text);
                }
                m_env->messages().clear();
                mKey(Qt::Key_F2);
                seen << QString::number(m_env->messages().ids().value(0)) + "|"
                            + m_env->messages().last().text.section('\'', 1, 1) + "|"
                            + (c.focus.isEmpty() ? QString() : mFocusName());
            }
            // An empty deposit list: refused before anything is written.
            fill();
            mChild<QComboBox>(w, "cmbDepositi")->clear();
            m_env->messages().clear();
            mKey(Qt::Key_F2);
            seen << QString::number(m_env->messages().ids().value(0)) + "|"
                        + m_env->messages().last().text.section('\'', 1, 1) + "|" + mFocusName();
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_Insert);
        QCOMPARE(seen, QStringList({"159|Numero|txtNumero", "159|Data registrazione|txtGiornoReg",
                                    "252|Data registrazione|txtGiornoReg", "252|Articolo|txtCodArticolo",
                                    "159|Quantità|txtQuantitaInt", "352||", "339||txtNumero",
                                    "159|Deposito|cmbDepositi"}));
        QCOMPARE(movementRows() + "#" + stockRows(), before);
    }

    // The new movement's identity cannot be read back (the file's
    // identities run below 1): 254, the movement stays saved, the list's
    // grid is left as it was, and the window reports the save.
    void unreadableIdentityLeavesTheList()
    {
        TestEnv::exec("INSERT INTO tb_movimenti_magazzino (I_CodMovimento, N_MovNumero, A_CodArticolo, N_MovAnno, "
                      "N_MovData, I_CodDeposito, A_MovSegno, A_MovQuantita) "
                      "VALUES (-1000, 1, 'A1', 2020, 20200101, 1, 'A', '1,00')");
        TestEnv::exec("DELETE FROM sqlite_sequence WHERE name = 'tb_movimenti_magazzino'");
        TestEnv::exec("INSERT INTO sqlite_sequence (name, seq) VALUES ('tb_movimenti_magazzino', -1000)");
        QWidget *l = openList();
        QVERIFY(l);
        mWhenDialog("frmAnaMovimentiMagazzino", [&](QWidget *w) {
            QVERIFY(w);
            saveEntryAndClose(w, QStringLiteral("4"));
        });
        // As the list's "nuovo" opens it.
        const int intResult = frmAnaMovimentiMagazzino::RunMe(1, mMainGrid(l),
                                                              mChild<QLabel>(mChild<QWidget>(l, "staMain"), "rows"),
                                                              QString());
        QCOMPARE(intResult, -1);
        QCOMPARE(m_env->messages().ids(), QList<int>{254});
        QCOMPARE(mlstFirstRow("SELECT COUNT(*) FROM tb_movimenti_magazzino WHERE N_MovAnno = 2025").value(0),
                 QStringLiteral("1"));
        QCOMPARE(mRowsPanelText(l), QStringLiteral("Totale registrazioni: 0"));
    }

    void modifyLoadsAndSaves()
    {
        deposits();
        const qint64 twelve = movement(12, "A1", 20250407, kNegozio, "a", "12", "1.234,5", "Nota");
        movement(13, "B2", 20250408, kRimessa, "", "", "", "");
        stockRow(kYear, kNegozio, "A1", 12, 0);
        QWidget *l = openList();
        QVERIFY(l);
        FlexGrid *g = mMainGrid(l);
        QCOMPARE(g->rows() - 1, 2);
        QStringList seen;
        mWhenDialog("frmAnaMovimentiMagazzino", [&](QWidget *w) {
            seen << mText(w, "txtNumero") + "|" + mText(w, "txtGiornoReg") + "/" + mText(w, "txtMeseReg") + "/"
                        + mChild<QLabel>(w, "lblAnnoReg")->text() + "|" + mText(w, "txtCodArticolo") + "|"
                        + mText(w, "txtDesArticolo") + "|" + mChild<QComboBox>(w, "cmbDepositi")->currentText()
                        + "|" + mText(w, "txtQuantitaInt") + "," + mText(w, "txtQuantitaDec") + "|"
                        + mText(w, "txtImportoInt") + "," + mText(w, "txtImportoDec") + "|" + mText(w, "txtDescrizione")
                        + "|" + QString::number(checked(w, "optTipoReg_0")) + "|"
                        + mChild<QLabel>(w, "lblAction")->text();
            // Moved to B2 in Centrale.
            mType(w, "txtCodArticolo", QStringLiteral("B2"));
            mKey(Qt::Key_Tab);
            mChild<QComboBox>(w, "cmbDepositi")->setCurrentIndex(0);
            mKey(Qt::Key_F2);
        });
        g->setRow(1);
        mRefocus(g);
        mKey(Qt::Key_F2);
        QCOMPARE(seen.value(0), QStringLiteral("12|07/04/2025|A1|vite a brugola|Negozio|12,00|1234,5|Nota|1|"
                                               "Modifica Registrazione"));
        QVERIFY(!mFindWindow("frmAnaMovimentiMagazzino"));
        QCOMPARE(g->textMatrix(1, 3) + "|" + g->textMatrix(1, 4) + "|" + g->textMatrix(1, 5),
                 QStringLiteral("Bullone|Centrale|+12,00"));
        // The former row is stale as well as the new one, inserted current.
        QCOMPARE(stockRows(), QStringLiteral("2025|10|B2|12|0,2025|20|A1|12|-1"));

        // A movement deleted meanwhile: 251, nothing written, the row kept.
        QStringList after;
        mWhenDialog("frmAnaMovimentiMagazzino", [&](QWidget *w) {
            TestEnv::exec("DELETE FROM tb_movimenti_magazzino WHERE I_CodMovimento = ?", {twelve});
            m_env->messages().clear();
            mType(w, "txtQuantitaInt", QStringLiteral("99"));
            mKey(Qt::Key_F2);
            after << QString::number(m_env->messages().ids().value(0)) << mText(w, "txtQuantitaInt");
            mKey(Qt::Key_Escape);
        });
        g->setRow(1);
        mRefocus(g);
        mKey(Qt::Key_F2);
        QCOMPARE(after, QStringList({"251", "99"}));
        QCOMPARE(g->textMatrix(1, 5), QStringLiteral("+12,00"));
        QCOMPARE(stockRows(), QStringLiteral("2025|10|B2|12|0,2025|20|A1|12|-1"));

        // A movement whose article is gone: 251 and no window.
        TestEnv::exec("DELETE FROM tb_articoli WHERE A_CodArticolo = 'B2'");
        m_env->messages().clear();
        g->setRow(2);
        mRefocus(g);
        QVERIFY(!mblnOpensModal([] { mKey(Qt::Key_F2); }));
        QCOMPARE(m_env->messages().ids(), QList<int>{251});
    }

    // A movement to change while the data file cannot be read: the
    // database error window once, no window, the list as it was.
    void modifyWithTheDataFileUnreadable()
    {
        movement(12, "A1", 20250407, 1, "A", "12", "", "");
        QWidget *l = openList();
        QVERIFY(l);
        FlexGrid *g = mMainGrid(l);
        const QStringList before = mGridTexts(g);
        const QString strFolder = gstrDbFolder;
        gstrDbFolder = QDir(m_env->dataFolder()).filePath(QStringLiteral("missing"));
        g->setRow(1);
        mRefocus(g);
        const bool blnOpened = mblnOpensModal([] { mKey(Qt::Key_F2); });
        gstrDbFolder = strFolder;
        QVERIFY(!blnOpened);
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QCOMPARE(mGridTexts(g), before);
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

QTEST_MAIN(TestFrmAnaMovimentiMagazzino)
#include "tst_frmanamovimentimagazzino.moc"
