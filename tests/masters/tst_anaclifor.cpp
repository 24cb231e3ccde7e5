// Customer and supplier entry windows: opened as their lists open them (a
// grid and a count panel lent by the caller), driven with keys as a user
// works, checked in tb_clienti and in the caller's grid.
#include "core/variant.h"
#include "windowdriver.h"
#include "codeboxcheck.h"

#include "masters/frmanacliente.h"
#include "masters/frmanafornitore.h"
#include "masters/partyentry.h"
#include "ui/entrywindow.h"
#include "ui/gridconventions.h"

#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The object names by which mWhenDialog recognises the window a queued script is meant for.
const QString kCustomer = QStringLiteral("frmAnaCliente");
const QString kSupplier = QStringLiteral("frmAnaFornitore");

// Twelve columns whose order the tests rely on: the code is column 0 and the notes are column 11,
// and the expected "|" rows below follow the same sequence, with the tax code before the VAT
// number.
const char *kGridFormat = "<Codice |<Ragione sociale |<Indirizzo |<Cap |<Comune |<Provincia |<Codice fiscale "
                          "|<P.Iva |<Telefono |<Fax |<Email |<Note";

// Each entry of rows is one grid row with its cells joined by "|"; leading cells are enough, as in
// "1|Altro". Without rows the grid starts empty.
CallerGrid partyCaller(const QString &strSubject, const QStringList &rows = {})
{
    return CallerGrid(QString::fromLatin1(kGridFormat), strSubject, rows);
}

// Tab indexes used throughout: 0 holds the main data, 1 the sale conditions, 2 the goods
// destination, carrier and invoice address, 3 the account.
QTabWidget *tabsOf(QWidget *w) { return mChild<QTabWidget>(w, "tabMain"); }

// Adds a party behind the windows' back. It fills the customer side (agent, commission,
// A_CodConto) as well as A_CodContoFor whatever the kind, so a test can see which of these a save
// leaves alone. The kind is stored as given, so "clifor" in small letters is possible.
qint64 addParty(const QString &strName, const QString &strKind, const QString &strPIva = QString())
{
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, "
                  "A_CliCap, A_CliPartitaIva, A_CliTipo, A_CodAgente, A_CliProvvigione, A_CodConto, "
                  "A_CodContoFor) VALUES (?, 'Via Po 2', 'Torino', 'TO', '10100', ?, ?, 'AG1', '3,00', "
                  "'C01', 'F01')",
                  {strName, strPIva, strKind});
    // The new code is read back as the highest one, which holds as long as codes grow with each
    // insert.
    return TestEnv::query("SELECT MAX(I_CodCliente) FROM tb_clienti").number(0, 0);
}

// The masters the code fields look up.
void addMasters()
{
    // Descriptions are stored in small letters on purpose: the windows are expected to show "Riba
    // 30 giorni" for this one.
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('R30', 'riba 30 giorni', 'RIBA', 'FM', 1, '30;', 1, '')");
    // Three forms of the agency: a text, NULL and an empty text. The description box joins name
    // and agency, and the last two forms do not give the same result on loading.
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia) VALUES "
                  "(7, 'banca alpina', 'Sondrio 2'), (8, 'banca del borgo', NULL), (9, 'banca vuota', '')");
    TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione) VALUES ('L1', 'listino base')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'aliquota ordinaria', '22', 0)");
    TestEnv::exec("INSERT INTO tb_agenti (A_CodAgente, A_AgeNome) VALUES ('AG1', 'mario rossi')");
    TestEnv::exec("INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) VALUES ('V1', 'trasporti srl')");
    TestEnv::exec("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('FR', 'franco')");
    // The chart of accounts is filled from the top down, so the group finds M9 and the accounts
    // find G9 already there.
    TestEnv::exec("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('M9', 'Mastro', 'A')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) "
                  "VALUES ('G9', 'Gruppo', 'M9', 'C')");
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
                  "('C01', 'crediti clienti', 'G9', ''), ('F01', 'debiti fornitori', 'G9', '')");
}

// Column names cannot be bound as parameters, so they are put into the SQL text, while the id is
// bound. Results are read as text(column, row), with the column counted in the order of the
// columns argument.
DbRows partyRow(qint64 id, const char *columns)
{
    return TestEnv::query(QStringLiteral("SELECT %1 FROM tb_clienti WHERE I_CodCliente = ?")
                              .arg(QString::fromLatin1(columns)),
                          {id});
}

// What the user sees after an action: the last message (0 for none), the
// focused control, the tab in front and, with a box, its text.
QString state(TestEnv &env, QWidget *w, const char *box = nullptr)
{
    // Focus and tab changes may still be queued after a key; they are delivered first so that the
    // snapshot shows where the window came to rest.
    QCoreApplication::processEvents();
    // The id is that of the last message of the whole test, not of the last step. A step that
    // raises nothing repeats the earlier number: "123:txtCondVenCodListino:1:" means that 123 came
    // before and the focus has since moved on.
    QString s = QString::number(env.messages().count() ? env.messages().last().id : 0) + ":" + mFocusName() + ":" +
                QString::number(tabsOf(w)->currentIndex());
    return box ? s + ":" + mText(w, box) : s;
}

// Customers and suppliers share the table, so this counts both.
qint64 partyCount() { return TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0); }

} // namespace

// The tests share one pattern. The window runs modally inside RunMe, so the script that drives it
// is queued with mWhenDialog beforehand and runs while RunMe waits. The script records what it
// sees in local variables that are compared after RunMe returns. A failing check inside a script
// leaves the script only, not the test. RunMe gives -1 when something was saved and 0 when nothing
// was.
class TestAnaCliFor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newCustomerTakesTheMainAddress();
    void amountValues_data();
    void amountValues();
    void saveChecks();
    void duplicateVatNumberAsks270();
    void otherSideBoxSetsTheKind();
    void codeFieldFailuresBringTheirTab();
    void codeFieldsShowTheirMasters();
    void modifyReloadsAndRewritesTheGridRow();
    void modifyOfAGonePartyReportsIt();
    void loadedValuesSurviveASaveOfAnotherField();
    void loadShowsStoredForms_data();
    void loadShowsStoredForms();
    void tabsFollowTheNameAndTheTabOrder();
    void tabChosenByTheUserTakesTheFocus();
    void townAndBankPickers();
    void limitsCountWholeCharacters();
    void notesKeepTheirLineBreaks();
    void pastedNonCodesInEveryCodeBox();
};

void TestAnaCliFor::newCustomerTakesTheMainAddress()
{
    TestEnv env;
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    QStringList opened, after;
    // The script captures locals by reference. That is sound because it runs during the RunMe call
    // below, while this function is still on the stack.
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        QTabWidget *tabs = tabsOf(w);
        // Taken before anything is typed: without a name the second tab is closed, both decimals
        // boxes already hold "00", and the button for a new party is off because the window is
        // already in new mode.
        opened << w->windowTitle() << mChild<QLabel>(w, "lblActionTab2")->text()
               << QString::number(tabs->isTabEnabled(1)) << mText(w, "txtCondVenFidoDec")
               << mText(w, "txtCondVenProvvDec") << QString::number(mChild<QPushButton>(w, "cmdNuovo")->isEnabled())
               << mFocusName();
        // The blanks around the name must not reach the table: "acme spa" is stored.
        mTypePartyMain(w, QStringLiteral(" acme spa "));
        auto *note = mChild<QPlainTextEdit>(w, "txtAnaNote");
        note->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(note, QStringLiteral("prima riga"));
        mKey(Qt::Key_Return);   // a new line in the notes, not a save
        QTest::keyClicks(note, QStringLiteral("seconda"));
        QCOMPARE(partyCount(), 0);
        // The tab can be shown because the name typed above has opened it.
        mShowTab(w, 1);
        // "007" with the decimals emptied is stored as "7,00": leading zeros go and missing
        // decimals are completed.
        mType(w, "txtCondVenFidoInt", QStringLiteral("007"));
        mType(w, "txtCondVenFidoDec", QString());
        // Typing the name again takes the focus out of the second tab and into a one-line box,
        // where Enter means save.
        mType(w, "txtAnaRagSoc", QStringLiteral(" acme spa "));
        mKey(Qt::Key_Return);   // Enter in a one-line box saves
        // After a save in new mode the window stays open, emptied for the next party: no name,
        // first tab in front, the other tabs closed again and the focus back in the name. The
        // destination address copied by the save is gone too.
        after << mText(w, "txtAnaRagSoc") << mText(w, "txtDestMerciIndirizzo") << mText(w, "txtCondVenFidoDec")
              << QString::number(tabs->currentIndex()) << QString::number(tabs->isTabEnabled(1)) << mFocusName();
        mKey(Qt::Key_Escape);
    });
    // The empty last argument is the party's code, which a new party does not have yet.
    const int result = frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(result, -1);
    QCOMPARE(opened, (QStringList{"Anagrafica Cliente", "Nuovo Cliente", "0", "00", "00", "0", "txtAnaRagSoc"}));
    QCOMPARE(after, (QStringList{"", "", "00", "0", "0", "txtAnaRagSoc"}));
    QCOMPARE(env.messages().count(), 0);

    // One column for each rule of the save: the main address copied into both other addresses, the
    // amounts, the kind, and the forms that "nothing chosen" takes.
    const DbRows r = TestEnv::query(
        "SELECT I_CodCliente, A_CliRagioneSociale, A_CliIndirizzoDest, A_CliComuneDest, A_CliProvinciaDest, "
        "A_CliCapDest, A_CliIndirizzoInvioFatt, A_CliComuneInvioFatt, A_CliProvinciaInvioFatt, A_CliCapInvioFatt, "
        "A_CliFido, A_CliProvvigione, A_CliTipo, I_CodBanca, A_CodContoFor, A_CliNote FROM tb_clienti");
    QCOMPARE(r.rowCount(), 1);
    QStringList stored;
    // Starts at column 1 because the code in column 0 is compared with the grid instead.
    for (int col = 1; col < r.colCount(); ++col)
        stored << r.text(col, 0);
    // No bank is stored as 0, but no commission as an empty text. The line break of the notes is
    // stored as carriage return plus line feed, although the edit box works with a bare line feed.
    QCOMPARE(stored, (QStringList{"acme spa", "via Roma 1", "milano", "MI", "20100", "via Roma 1", "milano", "MI",
                                  "20100", "7,00", "", "CLI", "0", "", "prima riga\r\nseconda"}));
    // The grid gets the display form while the table keeps what was typed: "Acme spa" and "Milano"
    // here, "acme spa" and "milano" above.
    QCOMPARE(mGridTexts(&c.grid),
             QStringList{QString::number(r.number(0, 0)) +
                         "|Acme spa|Via Roma 1|20100|Milano|MI||01234567890||||prima riga\r\nseconda"});
    QCOMPARE(c.grid.tag(), QString());
    QCOMPARE(c.panel.text(), QStringLiteral("Totale clienti: 1"));
}

// Inputs are the whole and decimal boxes of the credit limit (fido) and the commission (provv). A
// row with message 0 expects the two stored texts; any other message expects a refusal with the
// focus in the given box.
void TestAnaCliFor::amountValues_data()
{
    QTest::addColumn<QString>("fidoInt");
    QTest::addColumn<QString>("fidoDec");
    QTest::addColumn<QString>("provvInt");
    QTest::addColumn<QString>("provvDec");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("fido");
    QTest::addColumn<QString>("provv");
    QTest::newRow("leading zeros") << "007" << "" << "5" << "00" << false << 0 << "" << "7,00" << "5,00";
    // An empty whole part reads as 0, and a decimal typed as "5" stays "5": the result is "0,5",
    // not "0,50". Padding to two places applies when the decimals are left empty.
    QTest::newRow("decimals only") << "" << "5" << "" << "" << false << 0 << "" << "0,5" << "";
    // An amount of zero, however it is spelled, is stored as an empty text.
    QTest::newRow("zero is empty") << "0" << "00" << "00" << "" << false << 0 << "" << "" << "";
    QTest::newRow("decimals as typed") << "12" << "5" << "1" << "25" << false << 0 << "" << "12,5" << "1,25";
    QTest::newRow("nine digits") << "123456789" << "99" << "" << "" << false << 0 << "" << "123456789,99" << "";
    // In the pasted rows the last two columns are not compared, because the test ends after
    // checking the refusal.
    QTest::newRow("pasted whole part") << "1x" << "" << "" << "" << true << 114 << "txtCondVenFidoInt" << "" << "";
    QTest::newRow("pasted decimals") << "1" << "5-" << "" << "" << true << 114 << "txtCondVenFidoDec" << "" << "";
    // The commission is refused with its own message, 115, where the credit limit uses 114.
    QTest::newRow("pasted commission") << "" << "" << "a" << "" << true << 115 << "txtCondVenProvvInt" << "" << "";
}

void TestAnaCliFor::amountValues()
{
    QFETCH(QString, fidoInt);
    QFETCH(QString, fidoDec);
    QFETCH(QString, provvInt);
    QFETCH(QString, provvDec);
    QFETCH(bool, pasted);
    QFETCH(int, message);
    QFETCH(QString, focus);
    QFETCH(QString, fido);
    QFETCH(QString, provv);

    TestEnv env;
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    QString focusAfter, selected, destAfter;
    int tabAfter = -1;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        mTypePartyMain(w, QStringLiteral("Beta"));
        mShowTab(w, 1);
        // Pairs each box with its value so that one loop can fill them either way.
        const QList<std::pair<const char *, QString>> boxes{{"txtCondVenFidoInt", fidoInt},
                                                            {"txtCondVenFidoDec", fidoDec},
                                                            {"txtCondVenProvvInt", provvInt},
                                                            {"txtCondVenProvvDec", provvDec}};
        for (const auto &[box, value] : boxes) {
            // setText puts the text in without key events, so characters that the boxes would drop
            // while typing still reach the checks of the save.
            if (pasted)
                mChild<QLineEdit>(w, box)->setText(value);
            else
                mType(w, box, value);
        }
        // Goes back to the first tab before saving, so that finding tab 1 in front afterwards
        // proves that the refusal brought it there.
        mShowTab(w, 0);
        mKey(Qt::Key_F2);
        focusAfter = mFocusName();
        // The cast gives null when the focus is not in a line edit, which leaves selected empty
        // and fails the check below. A refusal is expected to select the faulty text so that the
        // next key replaces it.
        if (auto *f = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            selected = f->selectedText();
        // These are read before Esc, since the window is closed by the time RunMe returns.
        tabAfter = tabsOf(w)->currentIndex();
        destAfter = mText(w, "txtDestMerciIndirizzo");
        mKey(Qt::Key_Escape);
    });
    frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString());
    // A refused row ends in this block: one message, the right box on the right tab, and no party
    // in the table.
    if (message) {
        QCOMPARE(env.messages().ids(), QList<int>{message});
        QCOMPARE(focusAfter, focus);
        QVERIFY(!selected.isEmpty());
        QCOMPARE(tabAfter, 1);
        // The addresses copied before the refusal stay in their boxes.
        QCOMPARE(destAfter, QStringLiteral("via Roma 1"));
        QCOMPARE(partyCount(), 0);
        return;
    }
    QCOMPARE(env.messages().count(), 0);
    const DbRows r = TestEnv::query("SELECT A_CliFido, A_CliProvvigione FROM tb_clienti");
    QCOMPARE(r.text(0, 0), fido);
    QCOMPARE(r.text(1, 0), provv);
}

// Walks through the refusals of a save in one window, mending one cause at a time, so the order in
// which the save makes its checks shows up in the messages: name, address, tax numbers,
// destination, invoice address.
void TestAnaCliFor::saveChecks()
{
    TestEnv env;
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    QStringList seen;
    // Only the first question is answered No; later ones get the default of the test's message
    // box, which is Yes.
    env.messages().answerNext(vbNo);   // question 190
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // Presses F2 and records message, focus and tab, so each step leaves one entry in seen.
        auto step = [&] {
            mKey(Qt::Key_F2);
            seen << state(env, w);
        };
        mType(w, "txtAnaRagSoc", QStringLiteral("   "));
        step();   // blanks only: 113
        // The helper fills a complete address, so the province is emptied after it, not before.
        mTypePartyMain(w, QStringLiteral("Gamma"), QString());
        mType(w, "txtAnaProvincia", QString());
        // The two letters are dropped while typing: "2a0b1" leaves "201".
        mType(w, "txtAnaCap", QStringLiteral("2a0b1"));   // the main postcode takes digits only
        seen << mText(w, "txtAnaCap");
        mType(w, "txtAnaCap", QStringLiteral("20100"));
        step();   // province empty: 188, focus in the address
        mType(w, "txtAnaProvincia", QStringLiteral("MI"));
        step();   // neither VAT number nor tax code: 190, answered No
        mShowTab(w, 2);
        // A postcode alone makes the destination partly filled. The save copies the main address
        // into a destination that is wholly empty, but refuses an incomplete one.
        mType(w, "txtDestMerciCap", QStringLiteral("ab"));   // any character here
        seen << mText(w, "txtDestMerciCap");
        mShowTab(w, 0);
        step();   // 190 Yes, then a partly filled destination: 191
        // With the postcode gone the destination is empty again, so the next save can copy the
        // main address there and go on to the invoice address, where a town alone is refused.
        mType(w, "txtDestMerciCap", QString());
        mType(w, "txtInvioFattComune", QStringLiteral("Roma"));
        step();   // destination copied, sending address partly filled: 189
        // "milano" in this box shows that the copy was made before the invoice address was
        // refused, and that it stays.
        seen << mText(w, "txtDestMerciComune");
        mKey(Qt::Key_Escape);
    });
    frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString());
    // The fourth save raises 190 and then 191. Its entry shows 191 because the state holds the
    // last message only; the full sequence is in the next check.
    QCOMPARE(seen, (QStringList{"113:txtAnaRagSoc:0", "201", "188:txtAnaIndirizzo:0", "190:txtAnaPIva:0", "ab",
                                "191:txtDestMerciIndirizzo:2", "189:txtInvioFattIndirizzo:2", "milano"}));
    // 190 comes up three times: answered No once, then Yes before 191 and Yes again before 189. A
    // Yes is not remembered from one save to the next.
    QCOMPARE(env.messages().ids(), (QList<int>{113, 188, 190, 190, 191, 190, 189}));
    QCOMPARE(partyCount(), 0);
    QVERIFY(mblnGridIsEmpty(&c.grid));
}

void TestAnaCliFor::duplicateVatNumberAsks270()
{
    TestEnv env;
    // One party of each kind with a number of its own, so a clash can be tried from either window.
    const qint64 supplier = addParty(QStringLiteral("Fornitore Uno"), QStringLiteral("FOR"), QStringLiteral("IT999"));
    const qint64 customer = addParty(QStringLiteral("Cliente Due"), QStringLiteral("CLI"), QStringLiteral("IT777"));
    CallerGrid c = partyCaller(QStringLiteral("clienti"));

    // A customer with the supplier's VAT number: No writes nothing and keeps
    // the boxes; Yes writes a second, separate party.
    env.messages().answerNext(vbNo);
    // Holds the name read right after the No, to show that the boxes were not emptied as they are
    // after a save.
    QString keptName;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // The blanks around the number are cut before it is compared; the message text checked
        // below quotes 'IT999' without them.
        mTypePartyMain(w, QStringLiteral("Delta"), QStringLiteral(" IT999 "));
        mKey(Qt::Key_F2);
        keptName = mText(w, "txtAnaRagSoc");
        QCOMPARE(partyCount(), 2);
        mKey(Qt::Key_F2);   // the default answer now: Yes
        // Esc is still needed after a successful save, because in new mode the window stays open.
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString()), -1);
    QCOMPARE(keptName, QStringLiteral("Delta"));
    QCOMPARE(env.messages().ids(), (QList<int>{270, 270}));
    QCOMPARE(env.messages().shown().first().text,
             QStringLiteral("Esiste già un cliente e/o fornitore con la partita iva 'IT999'. Continuare?"));
    // The box shown to a user has No as its default button; the Yes given above comes from the
    // test's own message handling.
    QCOMPARE(env.messages().shown().first().kind, MsgKind::WarningQuestionDefaultNo);
    QCOMPARE(partyCount(), 3);
    // The supplier must come out untouched: Yes adds a party and does not merge the two.
    QCOMPARE(partyRow(supplier, "A_CliTipo, A_CliRagioneSociale").text(0, 0), QStringLiteral("FOR"));

    // Modifying a party with its own number unchanged asks nothing; the
    // supplier window asks for a number that a customer carries.
    env.messages().clear();
    // Here the grid row stands for the party being modified, so its first cell carries the real
    // code.
    CallerGrid own = partyCaller(QStringLiteral("clienti"), {QString::number(customer) + "|Cliente Due"});
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // No Esc follows: in modify mode a successful save closes the window.
        mKey(Qt::Key_F2);
    });
    QCOMPARE(frmAnaCliente::RunMe(actModify, &own.grid, &own.panel, QString::number(customer)), -1);
    QCOMPARE(env.messages().count(), 0);

    CallerGrid s = partyCaller(QStringLiteral("fornitori"));
    env.messages().answerNext(vbNo);
    mWhenDialog(kSupplier, [&](QWidget *w) {
        QVERIFY(w);
        mTypePartyMain(w, QStringLiteral("Epsilon"), QStringLiteral("IT777"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    // The result is 0 because the only attempt to save was answered No.
    QCOMPARE(frmAnaFornitore::RunMe(actNew, &s.grid, &s.panel, QString()), 0);
    QCOMPARE(env.messages().ids(), QList<int>{270});
    QCOMPARE(partyCount(), 3);
}

// The kind stored in A_CliTipo depends on the window and its check box: CLI or FOR for one side,
// CLIFOR for both. Each window writes the account of its own side and leaves the other one alone.
void TestAnaCliFor::otherSideBoxSetsTheKind()
{
    TestEnv env;
    addMasters();
    // A new customer with the supplier box ticked.
    CallerGrid c = partyCaller(QStringLiteral("clienti"), {"1|Altro"});
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        mTypePartyMain(w, QStringLiteral("Zeta"));
        // A real click is used, so the box is toggled the way a user would do it.
        QTest::mouseClick(mChild<QCheckBox>(w, "chkFornitore"), Qt::LeftButton);
        mShowTab(w, 3);
        mType(w, "txtContCodConto", QStringLiteral("C01"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString()), -1);
    DbRows r = TestEnv::query("SELECT A_CliTipo, A_CodConto, A_CodContoFor, I_CodCliente FROM tb_clienti");
    QCOMPARE(r.text(0, 0), QStringLiteral("CLIFOR"));
    QCOMPARE(r.text(1, 0), QStringLiteral("C01"));
    // Ticking the supplier box sets the kind but does not copy the account to the supplier side.
    QCOMPARE(r.text(2, 0), QString());
    // Appended after the existing row, selected, counted.
    QCOMPARE(c.grid.rows(), 3);
    QCOMPARE(c.grid.row(), 2);
    QCOMPARE(c.grid.textMatrix(2, 0), r.text(3, 0));
    QCOMPARE(c.panel.text(), QStringLiteral("Totale clienti: 2"));

    // A new supplier: "FOR", no customer side, its account in A_CodContoFor.
    CallerGrid s = partyCaller(QStringLiteral("fornitori"));
    QStringList supplierWindow;
    mWhenDialog(kSupplier, [&](QWidget *w) {
        QVERIFY(w);
        // findChild is used for the agent box because it returns null when there is none. The "0"
        // expected here says that the supplier window has no agent field.
        supplierWindow << w->windowTitle() << mChild<QLabel>(w, "lblActionTab0")->text()
                       << mChild<QCheckBox>(w, "chkCliente")->text()
                       << QString::number(w->findChild<QWidget *>(QStringLiteral("txtCondVenCodAgente")) != nullptr);
        mTypePartyMain(w, QStringLiteral("Eta"), QStringLiteral("IT555"));
        mShowTab(w, 3);
        // Typed in small letters to see that the save resolves the code against the master and
        // stores the master's spelling.
        mType(w, "txtContCodConto", QStringLiteral("f01"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaFornitore::RunMe(actNew, &s.grid, &s.panel, QString()), -1);
    QCOMPARE(supplierWindow, (QStringList{"Anagrafica Fornitore", "Nuovo Fornitore", "Salva anc&he come cliente", "0"}));
    QCOMPARE(s.panel.text(), QStringLiteral("Totale fornitori: 1"));
    const qint64 eta = TestEnv::query("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale = 'Eta'").number(0, 0);
    r = partyRow(eta, "A_CliTipo, A_CodAgente, A_CliProvvigione, A_CodConto, A_CodContoFor");
    QCOMPARE(r.text(0, 0), QStringLiteral("FOR"));
    // The three customer texts are joined so that one comparison shows all of them empty.
    QCOMPARE(r.text(1, 0) + r.text(2, 0) + r.text(3, 0), QString());
    QCOMPARE(r.text(4, 0), QStringLiteral("F01"));   // as the master stores it

    // Unticking the box of a "CLIFOR" party in the supplier window: "FOR",
    // the customer side kept as it was.
    const qint64 both = addParty(QStringLiteral("Theta"), QStringLiteral("clifor"), QStringLiteral("IT444"));
    CallerGrid m = partyCaller(QStringLiteral("fornitori"), {QString::number(both) + "|Theta"});
    bool ticked = false;
    mWhenDialog(kSupplier, [&](QWidget *w) {
        QVERIFY(w);
        auto *chk = mChild<QCheckBox>(w, "chkCliente");
        ticked = chk->isChecked();
        // The box starts ticked, so one click unticks it. Its state is recorded just before.
        QTest::mouseClick(chk, Qt::LeftButton);
        mKey(Qt::Key_F2);
    });
    QCOMPARE(frmAnaFornitore::RunMe(actModify, &m.grid, &m.panel, QString::number(both)), -1);
    QVERIFY(ticked);
    r = partyRow(both, "A_CliTipo, A_CodAgente, A_CliProvvigione, A_CodConto, A_CodContoFor");
    QCOMPARE(r.text(0, 0), QStringLiteral("FOR"));
    // These values come from addParty. The supplier window must not clear them when the party
    // stops being a customer as well.
    QCOMPARE(r.text(1, 0), QStringLiteral("AG1"));
    QCOMPARE(r.text(2, 0), QStringLiteral("3,00"));
    QCOMPARE(r.text(3, 0), QStringLiteral("C01"));
    QCOMPARE(r.text(4, 0), QStringLiteral("F01"));
}

// A code is looked up when its box is left and again by a save. A refused code has to bring its
// box back into view, whichever tab the user has gone to.
void TestAnaCliFor::codeFieldFailuresBringTheirTab()
{
    TestEnv env;
    addMasters();
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    QStringList seen;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // Records the state together with the text of the box, which tells a box that was emptied
        // from one that kept the wrong code.
        auto note = [&](const char *box) { seen << state(env, w, box); };
        mTypePartyMain(w, QStringLiteral("Iota"));
        mShowTab(w, 1);
        // Typing "1a2" leaves "12", so this entry expects message 0: nothing has been looked up
        // yet.
        mType(w, "txtCondVenCodBanca", QStringLiteral("1a2"));   // letters are dropped
        note("txtCondVenCodBanca");
        // setText replaces the "12" and skips the key handling, so the letter stays until the box
        // is left.
        mChild<QLineEdit>(w, "txtCondVenCodBanca")->setText(QStringLiteral("1a2"));   // pasted
        // Leaving the box starts the check: the code is not a number, so the box is emptied and
        // keeps the focus.
        mTab();
        note("txtCondVenCodBanca");   // 123, the focus kept in the emptied box
        mTab();
        note("txtCondVenCodBanca");   // nothing pending any more: the focus moves on

        // A wrong code left pending while the user goes to another tab: its
        // lookup refuses it and brings its own tab back to the front.
        mShowTab(w, 2);
        mType(w, "txtAspCodVettore", QStringLiteral("XX"));
        // Alt+F picks the first tab through its mnemonic while "XX" is still unchecked. The
        // expected "136:txtAspCodVettore:2:" says that tab 2 is in front again and the box is
        // empty.
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);   // "Anagra&fica"
        note("txtAspCodVettore");
        mShowTab(w, 3);
        // The same with the account, which has its own message (299) and its own tab (3).
        mType(w, "txtContCodConto", QStringLiteral("NOPE"));
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
        note("txtContCodConto");
        mShowTab(w, 1);
        // Empties the box first, so that the inserted text is all it holds.
        mType(w, "txtCondVenCodBanca", QString());
        mChild<QLineEdit>(w, "txtCondVenCodBanca")->insert(QStringLiteral("4x"));   // pasted
        // This time the user leaves for a different tab than before, and tab 1 has to come back
        // all the same.
        QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);   // "D&ocumenti di Vendita "
        note("txtCondVenCodBanca");

        // F2 with a wrong code pending: the lookup's message, nothing saved.
        mShowTab(w, 1);
        mType(w, "txtCondVenCodAgente", QStringLiteral("AG9"));
        // F2 does not move the focus, so the save itself has to run the pending lookup and stop
        // when it fails.
        mKey(Qt::Key_F2);
        note("txtCondVenCodAgente");
        mKey(Qt::Key_Escape);
    });
    frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString());
    // The third entry still shows 123, though its Tab raised no message: the number is the last
    // one seen, and the focus in the price list box shows that the step went through.
    QCOMPARE(seen, (QStringList{"0:txtCondVenCodBanca:1:12", "123:txtCondVenCodBanca:1:",
                                "123:txtCondVenCodListino:1:", "136:txtAspCodVettore:2:", "299:txtContCodConto:3:",
                                "123:txtCondVenCodBanca:1:",
                                "147:txtCondVenCodAgente:1:"}));
    QCOMPARE(partyCount(), 0);
}

// A found code takes the spelling of its master, and its description is shown with a capital first
// letter.
void TestAnaCliFor::codeFieldsShowTheirMasters()
{
    TestEnv env;
    addMasters();
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    QStringList seen;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        mTypePartyMain(w, QStringLiteral("Kappa"));
        mShowTab(w, 1);
        // "r30" becomes "R30" when the box is left. The focus then lands in the bank code, so the
        // description box in between is not a Tab stop.
        mType(w, "txtCondVenCodPagamento", QStringLiteral("r30"));
        mTab();
        seen << mText(w, "txtCondVenCodPagamento") << mText(w, "txtCondVenDescPagamento") << mFocusName();
        // The three agency forms from addMasters. Looked up this way, a NULL and an empty agency
        // both show the bank name alone, and only bank 7 gets the " - Ag. " part.
        for (const char *bank : {"7", "8", "9"}) {
            mType(w, "txtCondVenCodBanca", QString::fromLatin1(bank));
            // F9 looks the code up without leaving the box.
            mKey(Qt::Key_F9);
            seen << mText(w, "txtCondVenDescBanca");
        }
        // A code made of blanks counts as no code: the description stays empty and no message
        // appears.
        mType(w, "txtCondVenCodIva", QStringLiteral("   "));
        mKey(Qt::Key_F9);
        seen << mText(w, "txtCondVenDescIva") << QString::number(env.messages().count());
        mType(w, "txtCondVenCodIva", QStringLiteral("22"));
        mType(w, "txtCondVenCodAgente", QStringLiteral("ag1"));   // resolved by the save
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString()), -1);
    QCOMPARE(seen, (QStringList{"R30", "Riba 30 giorni", "txtCondVenCodBanca", "Banca alpina - Ag. Sondrio 2",
                                "Banca del borgo", "Banca vuota", "", "0"}));
    const DbRows r = TestEnv::query("SELECT A_CodPagamento, I_CodBanca, A_CodIva, A_CodAgente FROM tb_clienti");
    QCOMPARE(r.text(0, 0), QStringLiteral("R30"));
    // The bank saved is the last of the three looked up in the loop.
    QCOMPARE(r.number(1, 0), 9);
    QCOMPARE(r.text(2, 0), QStringLiteral("22"));
    QCOMPARE(r.text(3, 0), QStringLiteral("AG1"));
}

// Values as long as the import keeps them or longer than their boxes (a
// 32-character mobile, a 61-character e-mail, notes over the box's maximum
// with bare line feeds) are shown and saved whole when the user changes
// another field; the notes keep the tab and the line break at their ends.
// Typing still stops at the length the box holds.
void TestAnaCliFor::loadedValuesSurviveASaveOfAnotherField()
{
    TestEnv env;
    const QString mobile = QStringLiteral("+39 333 1234567 / 347 7654321 ab");
    // 50 letters and the 11 characters of "@esempio.it" make 61.
    const QString mail = QString(50, u'm') + QStringLiteral("@esempio.it");
    const QString noteLine = QString(62, u'n');
    // A tab, four lines of 62 letters and four line feeds: 1 + 248 + 4 = 253 characters, or 257
    // once each break is stored as two.
    const QString note = QStringLiteral("\t") + noteLine + "\n" + noteLine + "\n" + noteLine + "\n" + noteLine + "\n";
    const qint64 id = addParty(QStringLiteral("Sigma"), QStringLiteral("CLI"));
    // Written straight into the table, since the boxes would not let a user type values of this
    // length.
    TestEnv::exec("UPDATE tb_clienti SET A_CliCellulare = ?, A_CliEmail = ?, A_CliNote = ? WHERE I_CodCliente = ?",
                  {mobile, mail, note, id});
    const QString key = QString::number(id);
    CallerGrid c = partyCaller(QStringLiteral("clienti"), {key + "|Sigma"});
    c.grid.setRow(1);
    QStringList shown;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        shown << mText(w, "txtAnaCellulare") << mText(w, "txtAnaEMail");
        mTypeInto(w, "txtAnaEMail", QStringLiteral("x"));   // no room beyond what it holds
        shown << mText(w, "txtAnaEMail");
        // The only real change; the long values are expected back as they were.
        mType(w, "txtAnaTelefono", QStringLiteral("02 1234"));
        mKey(Qt::Key_F2);
    });
    QCOMPARE(frmAnaCliente::RunMe(actModify, &c.grid, &c.panel, key), -1);
    QCOMPARE(shown, (QStringList{mobile, mail, mail}));
    const DbRows r = partyRow(id, "A_CliCellulare, A_CliEmail, A_CliNote, A_CliTelefono");
    QCOMPARE(r.text(0, 0), mobile);
    QCOMPARE(r.text(1, 0), mail);
    // A copy is needed because replace changes the string in place and note is const. The save is
    // expected to turn the bare line feeds into carriage return plus line feed.
    QString stored = note;
    QCOMPARE(r.text(2, 0), stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    QCOMPARE(r.text(3, 0), QStringLiteral("02 1234"));
}

void TestAnaCliFor::modifyReloadsAndRewritesTheGridRow()
{
    TestEnv env;
    addMasters();
    // The row is written in forms the window would not store itself: names in small letters, "3"
    // without decimals, a NULL telephone, the kind as "clifor" and a VAT code, GONE, that has no
    // master.
    TestEnv::exec(
        "INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, A_CliCap, "
        "A_CliPartitaIva, A_CliCodiceFiscale, A_CliTelefono, A_CliFax, A_CliEmail, A_CliCellulare, A_CliNote, "
        "A_CodPagamento, I_CodBanca, A_CodListino, A_CodIva, A_CliFido, A_CodAgente, A_CliProvvigione, "
        "A_CliIndirizzoDest, A_CliComuneDest, A_CliProvinciaDest, A_CliCapDest, A_CodVettore, A_CodPorto, "
        "A_CliIndirizzoInvioFatt, A_CliComuneInvioFatt, A_CliProvinciaInvioFatt, A_CliCapInvioFatt, A_CliTipo, "
        "A_CodConto, A_CodContoFor) VALUES ('omega srl', 'via dante 3', 'bergamo', 'bg', '24100', 'IT1', 'CF1', "
        "NULL, '035 2', 'o@x.it', '333', 'nota\r\ndue', 'R30', 7, 'L1', 'GONE', '250,5', 'AG1', '3', "
        "'via verdi 1', 'brescia', 'BS', '25100', 'V1', 'FR', 'via neri 2', 'lecco', 'LC', '23900', 'clifor', "
        "'C01', 'F01')");
    const qint64 id = TestEnv::query("SELECT I_CodCliente FROM tb_clienti").number(0, 0);
    const QString key = QString::number(id);
    // The second row stands for another party, which brings the total in the panel to 2.
    CallerGrid c = partyCaller(QStringLiteral("clienti"), {key + "|Omega srl|Via dante 3", "99|Altro"});
    // Selects the row of the party, the one the save is expected to rewrite.
    c.grid.setRow(1);
    // The order here is the order of the expected list below; the notes, the check box, the label,
    // the tab state and the focus are added after the loop.
    const char *boxes[] = {"txtAnaRagSoc", "txtAnaIndirizzo", "txtAnaComune", "txtAnaProvincia", "txtAnaCap",
                           "txtAnaPIva", "txtAnaCodiceFiscale", "txtAnaTelefono", "txtAnaFax", "txtAnaEMail",
                           "txtAnaCellulare", "txtCondVenCodPagamento", "txtCondVenDescPagamento",
                           "txtCondVenCodBanca", "txtCondVenDescBanca", "txtCondVenCodListino",
                           "txtCondVenDescListino", "txtCondVenCodIva", "txtCondVenDescIva", "txtCondVenFidoInt",
                           "txtCondVenFidoDec", "txtCondVenCodAgente", "txtCondVenDescAgente", "txtCondVenProvvInt",
                           "txtCondVenProvvDec", "txtDestMerciIndirizzo", "txtDestMerciComune",
                           "txtDestMerciProvincia", "txtDestMerciCap", "txtAspCodVettore", "txtAspDescVettore",
                           "txtAspCodPorto", "txtAspDescPorto", "txtInvioFattIndirizzo", "txtInvioFattComune",
                           "txtInvioFattProvincia", "txtInvioFattCap", "txtContCodConto", "txtContDescConto"};
    QStringList loaded;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        for (const char *b : boxes)
            loaded << mText(w, b);
        loaded << mChild<QPlainTextEdit>(w, "txtAnaNote")->toPlainText()
               << QString::number(mChild<QCheckBox>(w, "chkFornitore")->isChecked())
               << mChild<QLabel>(w, "lblActionTab3")->text() << QString::number(tabsOf(w)->isTabEnabled(3))
               << mFocusName();
        // Typed in small letters again, to compare the stored text with the one shown in the grid.
        mType(w, "txtAnaRagSoc", QStringLiteral("omega spa"));
        mType(w, "txtAnaFax", QStringLiteral("035 9"));
        mKey(Qt::Key_F2);
    });
    QCOMPARE(frmAnaCliente::RunMe(actModify, &c.grid, &c.panel, key), -1);
    // GONE leaves both its code box and its description empty. "250,5" is split into "250" and
    // "5", and "3" into "3" and the default "00". The province stays "bg": it gets no capital.
    QCOMPARE(loaded, (QStringList{"Omega srl", "Via dante 3", "Bergamo", "bg", "24100", "IT1", "CF1", "", "035 2",
                                  "o@x.it", "333", "R30", "Riba 30 giorni", "7", "Banca alpina - Ag. Sondrio 2", "L1",
                                  "Listino base", "", "", "250", "5", "AG1", "Mario rossi", "3", "00", "Via verdi 1",
                                  "Brescia", "BS", "25100", "V1", "Trasporti srl", "FR", "Franco", "Via neri 2",
                                  "Lecco", "LC", "23900", "C01", "Crediti clienti", "nota\ndue", "1",
                                  "Modifica Cliente", "1", "txtAnaRagSoc"}));
    // The VAT code that has no master is dropped on loading without a message.
    QCOMPARE(env.messages().count(), 0);
    // The whole row is rewritten, not just the two changed cells: the postcode, the tax code and
    // the notes were not in the grid before.
    QCOMPARE(mGridTexts(&c.grid).first(),
             key + "|Omega spa|Via dante 3|24100|Bergamo|bg|CF1|IT1||035 9|o@x.it|nota\r\ndue");
    QCOMPARE(c.panel.text(), QStringLiteral("Totale clienti: 2"));
    // A save rewrites fields the user did not touch. The commission "3" becomes "3,00", the kind
    // becomes "CLIFOR", and the address is stored as "Via dante 3" because the box held the
    // capitalised form. "250,5" keeps its one decimal.
    const DbRows r = partyRow(id, "A_CliRagioneSociale, A_CliFax, A_CodIva, A_CliFido, A_CliProvvigione, A_CliTipo, "
                                  "A_CodContoFor, A_CliIndirizzo, A_CliTelefono");
    QCOMPARE(r.text(0, 0), QStringLiteral("omega spa"));
    QCOMPARE(r.text(1, 0), QStringLiteral("035 9"));
    QCOMPARE(r.text(2, 0), QString());          // the gone VAT code is not kept
    QCOMPARE(r.text(3, 0), QStringLiteral("250,5"));
    QCOMPARE(r.text(4, 0), QStringLiteral("3,00"));
    QCOMPARE(r.text(5, 0), QStringLiteral("CLIFOR"));
    QCOMPARE(r.text(6, 0), QStringLiteral("F01")); // the supplier's account is not the customer window's
    QCOMPARE(r.text(7, 0), QStringLiteral("Via dante 3"));

    // The same party in the supplier window: its own account, no agent.
    CallerGrid s = partyCaller(QStringLiteral("fornitori"), {key + "|Omega spa"});
    QStringList supplier;
    mWhenDialog(kSupplier, [&](QWidget *w) {
        QVERIFY(w);
        // The credit limit is common to both windows, while the account shown is the one of the
        // window's own side.
        supplier << mText(w, "txtContCodConto") << mText(w, "txtContDescConto") << mText(w, "txtCondVenFidoInt")
                 << QString::number(mChild<QCheckBox>(w, "chkCliente")->isChecked());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaFornitore::RunMe(actModify, &s.grid, &s.panel, key), 0);
    QCOMPARE(supplier, (QStringList{"F01", "Debiti fornitori", "250", "1"}));

    // Ins in modify mode turns the window into a new one: the next save adds.
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // Ins empties the boxes and drops the link to the loaded party, so the save below must not
        // write over it.
        mKey(Qt::Key_Insert);
        QCOMPARE(mText(w, "txtAnaRagSoc"), QString());
        QCOMPARE(mChild<QLabel>(w, "lblActionTab0")->text(), QStringLiteral("Nuovo Cliente"));
        mTypePartyMain(w, QStringLiteral("Nuovo"), QStringLiteral("IT2"));
        mKey(Qt::Key_F2);
        // Still open after the save, which is how new mode behaves; a save in modify mode would
        // have closed it.
        QVERIFY(w->isVisible());
        mKey(Qt::Key_Escape);
    });
    // The window was opened with an existing code, yet the result is -1 for the party that was
    // added.
    QCOMPARE(frmAnaCliente::RunMe(actModify, &c.grid, &c.panel, key), -1);
    QCOMPARE(partyCount(), 2);
    // The party first opened has kept its name, so the save went into a new row.
    QCOMPARE(partyRow(id, "A_CliRagioneSociale").text(0, 0), QStringLiteral("omega spa"));
    // Two rows were in the grid and one was appended.
    QCOMPARE(c.panel.text(), QStringLiteral("Totale clienti: 3"));
}

void TestAnaCliFor::modifyOfAGonePartyReportsIt()
{
    TestEnv env;
    const qint64 id = addParty(QStringLiteral("Lambda"), QStringLiteral("CLI"), QStringLiteral("IT3"));
    const qint64 supplier = addParty(QStringLiteral("Mu"), QStringLiteral("FOR"), QStringLiteral("IT4"));
    const QString key = QString::number(id);

    // A party of the other side only is not opened.
    CallerGrid other = partyCaller(QStringLiteral("clienti"), {QString::number(supplier) + "|Mu"});
    // No script is queued, because no window may appear: RunMe has to return by itself after the
    // message. If it did open one, nothing would close it.
    QCOMPARE(frmAnaCliente::RunMe(actModify, &other.grid, &other.panel, QString::number(supplier)), 0);
    QCOMPARE(env.messages().ids(), QList<int>{271});
    // After the refusal the caller must find its grid enabled and no modal window left behind.
    QVERIFY(other.grid.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());

    // Deleted while the window is open: the save says so and the grid stays.
    env.messages().clear();
    CallerGrid c = partyCaller(QStringLiteral("clienti"), {key + "|Lambda|Via Po 2"});
    bool stillOpen = false;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // The party is loaded by now, so the window can only notice the loss when it saves.
        TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente = ?", {id});
        mType(w, "txtAnaRagSoc", QStringLiteral("Lambda due"));
        mKey(Qt::Key_F2);
        // Read before Esc: a failed save must leave the window open with what the user has typed.
        stillOpen = w->isVisible();
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaCliente::RunMe(actModify, &c.grid, &c.panel, key), 0);
    QVERIFY(stillOpen);
    QCOMPARE(env.messages().ids(), QList<int>{271});
    // The first three cells are enough to show that "Lambda due" was not written into the grid.
    QCOMPARE(mGridTexts(&c.grid).first().section(u'|', 0, 2), key + "|Lambda|Via Po 2");
    // The party left is the supplier; the failed save did not add the customer again.
    QCOMPARE(partyCount(), 1);

    // The supplier window says it with its own message.
    env.messages().clear();
    // Uses the code deleted above, so this window has no party to load.
    CallerGrid s = partyCaller(QStringLiteral("fornitori"), {key + "|Lambda"});
    QCOMPARE(frmAnaFornitore::RunMe(actModify, &s.grid, &s.panel, key), 0);
    QCOMPARE(env.messages().ids(), QList<int>{272});
}

// How values already in the table look when a party is opened, without a save. The rows vary the
// bank's agency, the form of the amount, the case of the kind and the name.
void TestAnaCliFor::loadShowsStoredForms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QVariant>("fido");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");   // name|tabs open|bank|fido int,dec|box ticked
    // On loading, an empty agency still adds " - Ag. " after the bank name, while the NULL agency
    // of the next row adds nothing. The lookup with F9 treats the two alike.
    QTest::newRow("agency empty text") << "zeta" << 9 << QVariant(QStringLiteral("250")) << "cli"
                                       << "Zeta|1|Banca vuota - Ag. |250,00|0";
    // An amount of blanks loads like a missing one: the whole part is empty and the decimals are
    // "00", which gives ",00".
    QTest::newRow("agency null") << "zeta" << 8 << QVariant(QStringLiteral("   ")) << "Clifor"
                                 << "Zeta|1|Banca del borgo|,00|1";
    // Bank 0 means no bank: its box is empty, so the script writes "|" plus an empty text there,
    // which accounts for the extra bar in the expected text.
    QTest::newRow("no bank, null amount") << "zeta" << 0 << QVariant() << "CLI" << "Zeta|1|||,00|0";
    // A name of blanks is shown empty and keeps the other tabs closed, even for a party that
    // exists.
    QTest::newRow("blank name") << "  " << 7 << QVariant(QStringLiteral("0,5")) << "cli"
                                << "|0|Banca alpina - Ag. Sondrio 2|0,5|0";
}

void TestAnaCliFor::loadShowsStoredForms()
{
    QFETCH(QString, name);
    QFETCH(int, bank);
    QFETCH(QVariant, fido);
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    TestEnv env;
    addMasters();
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, "
                  "A_CliCap, I_CodBanca, A_CliFido, A_CliTipo) VALUES (?, 'Via Po 2', 'Torino', 'TO', '10100', ?, ?, ?)",
                  {name, bank, fido, kind});
    const QString key = TestEnv::query("SELECT I_CodCliente FROM tb_clienti").text(0, 0);
    CallerGrid c = partyCaller(QStringLiteral("clienti"), {key + "|x"});
    QString seen;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // One text for the whole window. The bank's description is used when the code box shows
        // the stored number; otherwise a bar and the actual content of the code box take its
        // place, so a wrong code cannot pass unseen.
        seen = QStringList{mText(w, "txtAnaRagSoc"), QString::number(tabsOf(w)->isTabEnabled(1)),
                           mText(w, "txtCondVenCodBanca") == QString::number(bank) ? mText(w, "txtCondVenDescBanca")
                                                                                  : "|" + mText(w, "txtCondVenCodBanca"),
                           mText(w, "txtCondVenFidoInt") + "," + mText(w, "txtCondVenFidoDec"),
                           QString::number(mChild<QCheckBox>(w, "chkFornitore")->isChecked())}
                   .join(u'|');
        // The tool tip carries the same text as the description box and has to be set on loading
        // too.
        QCOMPARE(mChild<QLineEdit>(w, "txtCondVenDescBanca")->toolTip(), mText(w, "txtCondVenDescBanca"));
        mKey(Qt::Key_Escape);
    });
    // Esc without a save, so the result is 0.
    QCOMPARE(frmAnaCliente::RunMe(actModify, &c.grid, &c.panel, key), 0);
    QCOMPARE(seen, expected);
    QCOMPARE(env.messages().count(), 0);
}

void TestAnaCliFor::tabsFollowTheNameAndTheTabOrder()
{
    TestEnv env;
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    QStringList seen, order, supplierOrder;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        QTabWidget *tabs = tabsOf(w);
        // One letter is enough to open the other tabs; a name of blanks closes them again.
        mType(w, "txtAnaRagSoc", QStringLiteral("N"));
        seen << QString::number(tabs->isTabEnabled(1));
        mType(w, "txtAnaRagSoc", QStringLiteral("  "));
        seen << QString::number(tabs->isTabEnabled(2));
        mType(w, "txtAnaRagSoc", QStringLiteral("Nu"));
        mShowTab(w, 1);
        // Typing an empty text leaves the focus in the VAT code box, the starting point of the
        // walk below.
        mType(w, "txtCondVenCodIva", QString());
        // The walk goes from the credit limit straight to the agent, and from the commission to
        // the save button: neither the decimals boxes nor the agent's description are Tab stops.
        for (int i = 0; i < 4; ++i) {
            mTab();
            order << mFocusName();
        }
        // A comma in the credit limit moves to the decimals, emptied first.
        mType(w, "txtCondVenFidoInt", QStringLiteral("1500"));
        mKeys(QStringLiteral(","));
        // The "5" stands alone in the decimals: the "00" that was there went with the comma.
        mKeys(QStringLiteral("5"));
        seen << mText(w, "txtCondVenFidoInt") << mText(w, "txtCondVenFidoDec") << mFocusName();
        // There is room for two decimals, so the 6 is taken and the 7 refused, which leaves "56".
        mKeys(QStringLiteral("67"));
        seen << mText(w, "txtCondVenFidoDec");
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString()), 0);
    QCOMPARE(seen, (QStringList{"1", "0", "1500", "5", "txtCondVenFidoDec", "56"}));
    QCOMPARE(order, (QStringList{"txtCondVenFidoInt", "txtCondVenCodAgente", "txtCondVenProvvInt", "cmdSalva"}));

    // The supplier window has no agent and no commission, so the save button follows the credit
    // limit directly.
    mWhenDialog(kSupplier, [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtAnaRagSoc", QStringLiteral("Xi"));
        mShowTab(w, 1);
        mType(w, "txtCondVenCodIva", QString());
        for (int i = 0; i < 3; ++i) {
            mTab();
            supplierOrder << mFocusName();
        }
        mKey(Qt::Key_Escape);
    });
    frmAnaFornitore::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(supplierOrder, (QStringList{"txtCondVenFidoInt", "cmdSalva", "cmdChiudi"}));   // "INS - &Nuovo" is off in new mode
}

// Alt+letter or a click on the tab strip: what the user types next lands in
// the tab's first field, and F11 opens its list at once.
void TestAnaCliFor::tabChosenByTheUserTakesTheFocus()
{
    TestEnv env;
    addMasters();
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    QStringList seen;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtAnaRagSoc", QStringLiteral("Rho"));
        QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);   // "&Condizioni di Vendita "
        // The keys go to whatever has the focus, not to a named box, so the text turning up in the
        // payment code proves that the tab change moved the focus there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("R3"));
        seen << mFocusName() << mText(w, "txtCondVenCodPagamento");
        bool blnPicker = false;
        // Queued before F11, because the key does not return until the picker has been closed.
        mWhenDialog(QStringLiteral("frmListSearchPagamenti"), [&](QWidget *p) {
            blnPicker = p != nullptr;
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_F11);
        seen << QString::number(blnPicker);
        // Empties the half-typed code; otherwise leaving the tab would look up "R3" and refuse it.
        mType(w, "txtCondVenCodPagamento", QString());
        QTabBar *bar = tabsOf(w)->tabBar();
        // Clicks the middle of the third tab on the tab bar itself, the mouse counterpart of the
        // Alt key above.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Via Roma"));
        seen << mFocusName() << mText(w, "txtDestMerciIndirizzo");
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);   // "Anagra&fica"
        seen << mFocusName();
        mKey(Qt::Key_Escape);
    });
    frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(seen, (QStringList{"txtCondVenCodPagamento", "R3", "1", "txtDestMerciIndirizzo", "Via Roma",
                                "txtAnaRagSoc"}));
}

// In a picker: finds the text with F7 and chooses the row with F2, or
// closes the picker with Esc when strFind is empty.
void pick(const QString &strPicker, const QString &strFind)
{
    // strFind is captured by value: this function returns before the picker opens, so a reference
    // would no longer be valid when the script runs.
    mWhenDialog(strPicker, [strFind](QWidget *p) {
        QVERIFY(p);
        if (strFind.isEmpty()) {
            mKey(Qt::Key_Escape);
            return;
        }
        mFind(p, strFind);
        mKey(Qt::Key_F2);
    });
}

void TestAnaCliFor::townAndBankPickers()
{
    TestEnv env;
    addMasters();
    // Clears the places already in the tables, starting with the table that links towns and
    // postcodes, so that a search can find only the two towns added below.
    for (const char *t : {"tb_join_comuni_cap", "tb_cap", "tb_comuni", "tb_province"})
        TestEnv::exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    TestEnv::exec("INSERT INTO tb_province (I_CodProvincia, A_ProSigla) VALUES (1, 'SO'), (2, 'RM')");
    // One town in small letters and one in capitals: the window shows "Sondrio" but leaves "ROMA"
    // as it is, so only the first letter is changed.
    TestEnv::exec("INSERT INTO tb_comuni (I_CodComune, A_ComNome, I_CodProvicia) VALUES (10, 'sondrio', 1), "
                  "(11, 'ROMA', 2)");
    TestEnv::exec("INSERT INTO tb_cap (I_CodCap, A_Cap) VALUES (100, '23100'), (101, '00100')");
    // Each town has a single postcode, so choosing the town also settles the postcode that is
    // filled in.
    TestEnv::exec("INSERT INTO tb_join_comuni_cap (I_CodComune, I_CodCap) VALUES (10, 100), (11, 101)");

    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    QStringList seen;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // The hint about opening a list is expected to be visible in a field that has one, such as
        // the town, and hidden in a field without, such as the address.
        auto *apri = mChild<QLabel>(w, "lblApriLista");
        mType(w, "txtAnaRagSoc", QStringLiteral("Omicron"));
        mShowTab(w, 2);
        mType(w, "txtDestMerciComune", QStringLiteral("x"));
        seen << QString::number(apri->isVisible());
        // Each pick comes before the key or click that opens the picker, since that call returns
        // only when the picker is closed.
        pick(QStringLiteral("frmListSearchComuni"), QStringLiteral("sondrio"));
        mKey(Qt::Key_F11);
        // One choice fills town, province and postcode together and replaces the "x" typed before.
        // The focus stays in the town.
        seen << mText(w, "txtDestMerciComune") << mText(w, "txtDestMerciProvincia") << mText(w, "txtDestMerciCap")
             << mFocusNameIn(w);
        pick(QStringLiteral("frmListSearchComuni"), QString());   // closed: nothing changes
        QTest::mouseClick(mChild<QPushButton>(w, "cmdDestMerciTrovaComune"), Qt::LeftButton);
        seen << mText(w, "txtDestMerciComune");
        mShowTab(w, 0);
        pick(QStringLiteral("frmListSearchComuni"), QStringLiteral("roma"));
        // The button of the main address fills the boxes of its own tab, as the other button does
        // for the destination.
        QTest::mouseClick(mChild<QPushButton>(w, "cmdAnaTrovaComune"), Qt::LeftButton);
        seen << mText(w, "txtAnaComune") + "|" + mText(w, "txtAnaProvincia") + "|" + mText(w, "txtAnaCap");
        mType(w, "txtAnaIndirizzo", QString());
        seen << QString::number(apri->isVisible());

        mShowTab(w, 1);
        // Leaves code 8 typed but not yet looked up. The choice from the list has to replace it
        // together with its pending lookup.
        mType(w, "txtCondVenCodBanca", QStringLiteral("8"));
        pick(QStringLiteral("frmListSearchBanche"), QStringLiteral("alpina"));
        mKey(Qt::Key_F11);
        seen << mText(w, "txtCondVenCodBanca") << mText(w, "txtCondVenDescBanca") << mFocusNameIn(w);
        // The window has to be active again after the picker closes before the Tab key is sent,
        // otherwise the focus read next could not be relied on. The wait has an upper bound.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w, kWaitBoundMs));
        mTab();   // the chosen code is not looked up again
        seen << QString::number(env.messages().count()) << mFocusName();
        mKey(Qt::Key_Escape);
    });
    frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(seen, (QStringList{"1", "Sondrio", "SO", "23100", "txtDestMerciComune", "Sondrio", "ROMA|RM|00100", "0",
                                "7", "Banca alpina - Ag. Sondrio 2", "txtCondVenCodBanca", "0",
                                "txtCondVenCodListino"}));
}

void TestAnaCliFor::pastedNonCodesInEveryCodeBox()
{
    // Every code box of both entry windows, tab by tab as the user reaches
    // them: the master's own message for a pasted non-code, never 100.
    TestEnv env;
    addMasters();
    // Both windows go through the same steps with a caller of the matching kind.
    for (const QString &strWindow : {kCustomer, kSupplier}) {
        CallerGrid c = partyCaller(strWindow == kCustomer ? QStringLiteral("clienti") : QStringLiteral("fornitori"));
        // faults gathers one text per box that misbehaves and tried the names of the boxes
        // visited, over all tabs of the window.
        QStringList faults, tried;
        mWhenDialog(strWindow, [&](QWidget *w) {
            // The name opens the other tabs.
            mType(w, "txtAnaRagSoc", QStringLiteral("Rho"));
            QTabWidget *tabs = tabsOf(w);
            // The pages are brought to the front one after the other, so the boxes are tried while
            // their own tab is showing.
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // The bank code must read as a number: 123 when it does not.
                faults << mlstPastedCodeFaults(env, w, tried, {{QStringLiteral("txtCondVenCodBanca"), 123}});
            }
            mKey(Qt::Key_Escape);
        });
        if (strWindow == kCustomer)
            frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString());
        else
            frmAnaFornitore::RunMe(actNew, &c.grid, &c.panel, QString());
        // The faults are joined into the failure text, so one run reports every box at once.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Sorted because the expected list is alphabetical, not in tab order. Comparing the names
        // makes sure that no box was passed over; a code box added to a window has to be added to
        // the list as well.
        tried.sort();
        // The agent is the customer's only.
        QCOMPARE(tried.join(' '), QStringLiteral("txtAspCodPorto txtAspCodVettore%1 txtCondVenCodBanca "
                                                 "txtCondVenCodIva txtCondVenCodListino txtCondVenCodPagamento "
                                                 "txtContCodConto")
                                      .arg(strWindow == kCustomer ? QStringLiteral(" txtCondVenCodAgente") : QString()));
    }
}

// The windows are widgets, so this main creates a full QApplication. The slots defined after it
// belong to the test all the same, because the class above declares them.
QTEST_MAIN(TestAnaCliFor)
// A box's limit counts characters as the data file does: a character outside
// the basic plane (two UTF-16 units) typed or pasted at the limit is taken
// whole when it fits and refused whole when it does not; what the boxes hold
// is what the save stores.
void TestAnaCliFor::limitsCountWholeCharacters()
{
    TestEnv env;
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    // A single character that QString holds as two units, so its size() is 2. Counting units would
    // make it take the room of two letters.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // Typed as the keyboard delivers it: one key, two units.
    const auto typeKey = [](QLineEdit *box, const QString &strText) {
        // The key code is 0 and the character travels in the event's text, which can carry both
        // units in one press.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, strText);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, strText);
        QApplication::sendEvent(box, &release);
    };
    const auto paste = [](QLineEdit *box, const QString &strText) {
        // Goes through the clipboard and Ctrl+V so that the box's own paste handling applies;
        // setText would skip it.
        QApplication::clipboard()->setText(strText);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    struct Case
    {
        // strHeld is the text expected both in the box and in the named column after the save.
        const char *box;
        QString strBefore;   // typed first, one key a character
        QList<std::pair<bool, QString>> steps;   // (paste, text)
        QString strHeld;
        const char *column;
    };
    // Worked limits: the province holds 2 characters, so "M" and the clef fit although they are 3
    // units. The telephone holds 20: 19 digits and one clef. The e-mail holds 50: 47 letters leave
    // room for clef, "a" and clef, and the final "b" is refused.
    const QList<Case> cases = {
        // Room for one character: it fits, then nothing more does.
        {"txtAnaProvincia", "M", {{false, clef}, {false, "X"}, {true, clef}}, "M" + clef, "A_CliProvincia"},
        // A paste takes as many whole characters as fit.
        {"txtAnaTelefono", QString(19, u'1'), {{true, clef + clef}}, QString(19, u'1') + clef, "A_CliTelefono"},
        {"txtAnaEMail", QString(47, u'e'), {{true, clef + "a" + clef + "b"}}, QString(47, u'e') + clef + "a" + clef,
         "A_CliEmail"},
        // A full box refuses a character of either kind, typed or pasted.
        {"txtAnaFax", QString(20, u'2'), {{false, clef}, {true, clef}, {false, "3"}}, QString(20, u'2'), "A_CliFax"},
        // The window's own limits: a VAT number of 50 characters, a mobile
        // number of 20.
        {"txtAnaPIva", QString(49, u'9'), {{false, clef}, {false, "9"}}, QString(49, u'9') + clef, "A_CliPartitaIva"},
        {"txtAnaCellulare", QString(19, u'3'), {{true, "45"}}, QString(19, u'3') + u'4', "A_CliCellulare"},
    };
    QStringList held;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // Fills the fields a save asks for. The cases then replace the province and the VAT number
        // with their own text.
        mTypePartyMain(w, QStringLiteral("Coda srl"));
        for (const Case &k : cases) {
            mType(w, k.box, k.strBefore);
            auto *box = mChild<QLineEdit>(w, k.box);
            // The steps of a case build on one another in the same box, so a refused character
            // must not disturb what is already there.
            for (const auto &[blnPaste, strText] : k.steps)
                blnPaste ? paste(box, strText) : typeKey(box, strText);
            // Read before F2, because a save in new mode empties the boxes.
            held << box->text();
        }
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString()), -1);
    QCOMPARE(env.messages().count(), 0);
    QStringList expected, stored;
    // All cases are saved in a single party, so the first row of the table answers for each
    // column.
    for (const Case &k : cases) {
        expected << k.strHeld;
        stored << TestEnv::query(QStringLiteral("SELECT %1 FROM tb_clienti").arg(QLatin1String(k.column))).text(0, 0);
    }
    // Two comparisons: the first checks what the boxes accept, the second that the save neither
    // shortens nor splits it.
    QCOMPARE(held, expected);
    QCOMPARE(stored, expected);
}

// Notes are stored trimmed of their leading and trailing blanks only: the
// line breaks typed, the last one included, stay; reopened and saved again
// they come back as they were stored.
void TestAnaCliFor::notesKeepTheirLineBreaks()
{
    TestEnv env;
    CallerGrid c = partyCaller(QStringLiteral("clienti"));
    // Types the lines with Enter between them but not after the last one, so a final break needs
    // an extra element in the list.
    const auto typeNote = [](QWidget *w, const QStringList &lines) {
        auto *note = mChild<QPlainTextEdit>(w, "txtAnaNote");
        note->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                mKey(Qt::Key_Return);
            QTest::keyClicks(note, lines.at(i));
        }
    };
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        mTypePartyMain(w, QStringLiteral("Nota srl"));
        // The blanks before "riga uno" and those on the third line are trimmed, while the break in
        // front of the third line stays. The result ends with a line break: two lines, each closed
        // by one.
        typeNote(w, {"  riga uno", "riga due", "  "});
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmAnaCliente::RunMe(actNew, &c.grid, &c.panel, QString()), -1);
    const QString stored = QStringLiteral("riga uno\r\nriga due\r\n");
    const DbRows r = TestEnv::query("SELECT I_CodCliente, A_CliNote FROM tb_clienti");
    QCOMPARE(r.text(1, 0), stored);
    // Column 11 holds the notes, with the same carriage return and line feed pairs as the table.
    QCOMPARE(c.grid.textMatrix(1, 11), stored);

    // Reopened, the notes show their last line break and a save keeps it.
    const QString key = r.text(0, 0);
    QString shown;
    mWhenDialog(kCustomer, [&](QWidget *w) {
        QVERIFY(w);
        // The edit box gives back bare line feeds, so the text shown differs from the stored one
        // in its breaks only.
        shown = mChild<QPlainTextEdit>(w, "txtAnaNote")->toPlainText();
        // Another field is changed so that the save has something to write while the notes are
        // left alone.
        mType(w, "txtAnaTelefono", QStringLiteral("02 1234"));
        mKey(Qt::Key_F2);
    });
    // Set before RunMe, so that the party's row is the selected one when the window saves.
    c.grid.setRow(1);
    QCOMPARE(frmAnaCliente::RunMe(actModify, &c.grid, &c.panel, key), -1);
    QCOMPARE(shown, QStringLiteral("riga uno\nriga due\n"));
    // Loading and saving again neither drops the last break nor doubles the carriage returns.
    QCOMPARE(TestEnv::query("SELECT A_CliNote FROM tb_clienti").text(0, 0), stored);
}

#include "tst_anaclifor.moc"
