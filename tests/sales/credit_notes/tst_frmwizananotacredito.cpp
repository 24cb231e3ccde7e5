// The credit-note wizard driven by keys: a new credit note from its register
// through every step (reason picked, customer with its defaults, an article
// priced from the customer's list, a free article, a comment, bank expenses,
// withholding tax) with the preview asked for; one without withholding
// whose bank was taken away; the modification of a stored note (rows
// changed, removed and added, renumbered and dated again) with its failures;
// the number and date of a new one against the stored ones; the checks and
// keys of every step.
#include "gridselection.h"
#include "windowdriver.h"
#include "salesfixtures.h"
#include "codeboxcheck.h"
#include "nextnumbercheck.h"

#include "core/globals.h"
#include "core/openers.h"
#include "core/session.h"
#include "sales/credit_notes/frmwizananotacredito.h"
#include "sales/invoices/frmlistnotecredito.h"
#include "sales/saleswiring.h"
#include "ui/flexgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace {

// Session year and year of the notes under test. Numbers are counted within it: the fixture's
// highest note of 2025 is 6, so a new note proposes 7 although 2024 already has a note 7.
constexpr int kYear = 2025;

// Sets the session the wizard reads, so each test calls it before opening the window. The rate
// stays 20,00 even with withholding off, which lets a test show that a configured rate alone
// stores nothing on the note.
void useSession(bool blnWithholding)
{
    SessionValues s = mSalesSession(kYear);
    s.blnWithholding = blnWithholding;
    s.strWithholdingRate = QStringLiteral("20,00");
    setCurrentSession(s);
}

// Four values are bound, in this order: identity, number, day, year; the month is fixed at March.
// The amounts agree with each other: goods 25,00 plus bank expenses 1.234,5 give 1.259,50, VAT at
// 22% is 277,09 and the total 1.536,59. The expenses are stored on purpose with a thousands dot
// and a single decimal, to be read back as 1234,50.
const char *kNoteHeader =
    "INSERT INTO tb_notecredito_main (I_CodNotaCredito, I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, N_NotCrAnno, "
    "A_CodCausale, A_NotCrCausale, I_CodCliente, A_NotCrCliente, A_NotCrIndirizzo, A_NotCrCap, A_NotCrComune, "
    "A_NotCrProvincia, A_NotCrPIva, A_CodPagamento, A_NotCrPagamento, I_CodBanca, A_NotCrBanca, A_NotCrABI, "
    "A_CodIva, A_NotCrIva, A_NotCrTotMerce, A_NotCrSpeseBanca, A_NotCrImponibile1, A_NotCrAlIva1, A_NotCrIva1, "
    "A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrTotale, A_CodListino, B_NotCrRitAcc, B_NotCrContabilizzata) "
    "VALUES (?, ?, ?, '03', ?, 'R', 'reso merce', 42, 'rossi spa', 'via roma 1', '00100', 'roma', 'rm', "
    "'01234567890', 'RD', 'rimessa diretta', 4, 'banca uno - Ag. centro', '01234', '22', 'iva 22%', '25,00', "
    "'1.234,5', '1.259,50', '22,00', '277,09', '1.259,50', '277,09', '1.536,59', 'L1', 0, 0)";

// Year 2025: customer 42 (list L1 prices A1 at 10,00; payment, bank with
// agency, VAT 22), a supplier-only party 43; a reason; notes 4 (10/03) and
// 6 (20/03, rows 57 to 59); note 7 of 2024.
void insertFixture()
{
    // Fills an empty data file. The expected texts and totals of nearly every test rest on these
    // values, so a change here has to be followed through the comparisons below.
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RD', 'rimessa diretta')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, "
                  "A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese, A_BanCodiceControllo) "
                  "VALUES (4, 'banca uno', 'centro', '01234', '05678', '000111', 'X', 'IT', '60')");
    // The second rate serves the test that changes the VAT code of a stored note: 1.259,50 at 10%
    // gives 125,95 of VAT and a total of 1.385,45.
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'iva 22%', '22,00', 0), ('10', 'iva 10%', '10,00', 0)");
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('R', 'reso merce')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A1', 'articolo uno', 'pz')");
    // List price, discount and final price do not follow from one another (12,00 less 1,00 is not
    // 10,00), so a row priced at 10,00 shows that A_LisPrezzo is the column used.
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A1', '12,00', '1,00', '10,00')");
    // The invoice address of customer 42 differs from its main one, so that a mix-up of the two
    // would show in the stored note. Party 43 has type FOR and must be refused as a customer.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliPartitaIva, A_CodPagamento, I_CodBanca, A_CodListino, A_CodIva, "
                  "A_CliIndirizzoInvioFatt, A_CliComuneInvioFatt, A_CliTipo) VALUES "
                  "(42, 'rossi spa', 'via roma 1', '00100', 'roma', 'rm', '01234567890', 'RD', 4, 'L1', '22', "
                  "'via invio 3', 'torino', 'CLI'), "
                  "(43, 'fornitore srl', 'via po 2', '10100', 'torino', 'to', '', 'RD', 0, '', '22', '', '', 'FOR')");
    // Identities 14, 16 and 17 differ from the numbers 4, 6 and 7, so code that takes one for the
    // other fails a comparison instead of passing by luck.
    TestEnv::exec(kNoteHeader, {14, 4, "10", kYear});
    TestEnv::exec(kNoteHeader, {16, 6, "20", kYear});
    TestEnv::exec(kNoteHeader, {17, 7, "30", kYear - 1});
    // The note number is fixed at 6; identity and year are bound first, then the texts. The
    // amounts 20,00 and 5,00 add up to the 25,00 of goods in the header, so computing the totals
    // again from the rows gives the stored figures.
    const char *row = "INSERT INTO tb_notecredito_descrizione (I_CodDescNotaCredito, I_NumNotaCredito, N_NotCrAnno, "
                      "A_CodArticolo, A_DescNotCrArticolo, A_DescNotCrUnitaMisura, A_DescNotCrQuantita, "
                      "A_DescNotCrPrezzo, A_DescNotCrImpTot, A_DescNotCrTipoArticolo) VALUES (?, 6, ?, ?, ?, ?, ?, ?, ?, ?)";
    TestEnv::exec(row, {57, kYear, "A1", "articolo uno", "pz", "2,00", "10,00", "20,00", "SART"});
    TestEnv::exec(row, {58, kYear, "", "imballo", "pz", "1,00", "5,00", "5,00", "NART"});
    TestEnv::exec(row, {59, kYear, "", "nota", "", "", "", "", "COMM"});
}

// Turns the first record into a list of texts, one for each column. Without a record every column
// becomes "-", so a missing note cannot be mistaken for one with empty fields. The cells are
// addressed by column first, then by record.
QStringList firstRow(const DbRows &r)
{
    QStringList out;
    for (int c = 0; c < r.colCount(); ++c)
        out << (r.rowCount() ? r.at(c, 0).toString() : QStringLiteral("-"));
    return out;
}

// Reads chosen columns of one note. The column list goes into the statement as text, so it may
// hold expressions such as COUNT(*), while number and year are bound. Both are needed, since a
// number can occur again in another year.
QStringList header(const char *columns, int intNumber, int intYear = kYear)
{
    return firstRow(TestEnv::query(QStringLiteral("SELECT %1 FROM tb_notecredito_main WHERE I_NumNotaCredito = ? "
                                                  "AND N_NotCrAnno = ?")
                                       .arg(QLatin1String(columns)),
                                   {intNumber, intYear}));
}

// The stored rows of a note: identity, code, description, quantity, price,
// amount, kind.
QStringList storedRows(int intNumber)
{
    // Ordering by identity puts rows added by a later save after the ones already stored, which is
    // why the tests can address them by position.
    const DbRows r = TestEnv::query("SELECT I_CodDescNotaCredito, A_CodArticolo, A_DescNotCrArticolo, "
                                    "A_DescNotCrQuantita, A_DescNotCrPrezzo, A_DescNotCrImpTot, "
                                    "A_DescNotCrTipoArticolo FROM tb_notecredito_descrizione "
                                    "WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ? ORDER BY I_CodDescNotaCredito",
                                    {intNumber, kYear});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.colCount(); ++c)
            cells << r.at(c, i).toString();
        out << cells.join('|');
    }
    return out;
}

// Stands in for the register that normally opens the wizard: a grid the wizard writes the saved
// note into and a label for the count. Tests that modify a note clear the tag and fill the grid
// themselves.
struct Caller
{
    FlexGrid grid;
    QLabel panel;
    Caller()
    {
        grid.setCols(8);
        grid.setRows(2);
        // The "empty" tag marks a grid without notes although it has two rows. The first note
        // saved goes into row 1 instead of a new row, and a run that hands nothing back leaves the
        // tag as it is.
        grid.setTag(QStringLiteral("empty"));
    }
};

// The cast is not checked at run time, so only the wizard's own window may be passed. Steps count
// from 0: header, rows, prices, withholding, finish.
int step(QWidget *w) { return static_cast<DocumentWizard *>(w)->intCurrentStep(); }

// Gives 0 when no message was shown, so a 0 in the expected texts means that the step went through
// in silence.
int lastId(const RecordingPresenter &m) { return m.count() ? m.last().id : 0; }

// The header: reason and customer 42 by F9.
void fillHeader(QWidget *w, const QString &strCustomer = QStringLiteral("42"))
{
    // The reason is typed first because F9 works on the box that has the focus, which must be the
    // customer's. F9 also brings in the customer's payment, bank and VAT code, so a test that
    // wants one of them empty clears it after this call.
    mType(w, "txtCodCausale", QStringLiteral("R"));
    mType(w, "txtCodCliente", strCustomer);
    mKey(Qt::Key_F9);
}

// Enters one row in the editor of the rows step and confirms it. Empty arguments leave their boxes
// alone, so a comment passes no quantity and an article from the list no description. Kinds 0, 1
// and 2 are stored as SART, NART and COMM.
void addRow(QWidget *w, int intKind, const QString &strCode, const QString &strDesc, const QString &strQty,
            const QString &strQtyDec = QString(), const QString &strUnit = QString())
{
    mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(intKind);
    if (!strCode.isEmpty())
        mType(w, "txtCodArticolo", strCode);
    if (!strDesc.isEmpty())
        mTypeInto(w, "txtDescArticolo", strDesc);
    // Whole part and decimals are separate boxes and are typed together, so decimals left by an
    // earlier entry cannot stay behind: "1" with "5" gives 1,50 and "1" with nothing gives 1,00.
    if (!strQty.isEmpty() || !strQtyDec.isEmpty()) {
        mType(w, "txtQuantitaInt", strQty);
        mType(w, "txtQuantitaDec", strQtyDec);
    }
    if (!strUnit.isEmpty())
        mType(w, "txtUnitaMisura", strUnit);
    mKey(Qt::Key_Insert);
}

// Next up to the finish step.
void nextToFinish(QWidget *w)
{
    // Four presses are enough from the header to step 4, and fewer are used when the withholding
    // step is left out. The bound also ends the loop when a check refuses to go on; the caller
    // then finds the wizard on the step that refused.
    for (int i = 0; i < 4 && step(w) != 4; ++i)
        mKey(Qt::Key_F2);
}

// Next up to the finish step, then Fine.
void finish(QWidget *w)
{
    // When the wizard already stands on the finish no step is walked, so this is a single press of
    // Fine. Tests use that to try again after a question was answered No.
    nextToFinish(w);
    mKey(Qt::Key_F2);
}

// A priced article row: the header, one row of A1, then on to the finish.
void walkToFinish(QWidget *w)
{
    // Leaves the wizard on the finish with a note of one A1 at 10,00, which with VAT at 22% comes
    // to 12,20. No price has to be typed, because the customer's list supplies it.
    fillHeader(w);
    mKey(Qt::Key_F2);
    addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("1"));
    nextToFinish(w);
}

// Mode 1 opens a new note. The result is -1 when the note was saved and handed back, 0 otherwise.
// Whether a preview is wanted comes back through blnPreview, so tests often start it at the
// opposite value to see that it is really written.
int runNew(Caller &caller, bool &blnPreview)
{
    return frmWizAnaNotaCredito::RunMe(1, &caller.grid, &caller.panel, blnPreview);
}

// Mode 2 opens a stored note. Number and identity must belong to the same note; the defaults are
// note 6 with identity 16.
int runModify(Caller &caller, bool &blnPreview, const QString &strNumber = QStringLiteral("6"),
              const QString &strId = QStringLiteral("16"))
{
    return frmWizAnaNotaCredito::RunMe(2, &caller.grid, &caller.panel, blnPreview, strNumber, strId);
}

} // namespace

class TestFrmWizAnaNotaCredito : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { mWireSales(); }
    void cleanup()
    {
        mCloseLists();
        // The first test registers a preview handler that refers to its own local list. Replacing
        // it after each test keeps a later one from calling into a variable that no longer exists.
        mRegisterWindow(QStringLiteral("frmStampaNotaCredito"), {});
    }
    void newFromTheRegisterByKeys();
    void withoutWithholdingAndBank();
    void modifyRenumbersAndRewritesInOneTransaction();
    void modifyRefusalsAndReloads();
    void modifyReadsItsRowsOnce();
    void numberAndDateOfANewNote();
    void checksOfEveryStep();
    void keysOfTheWindow();
    void unreadableIdentityClosesTheWizard();
    void storedRowsShownCapitalisedAndSavedAsStored();
    void emptiedCustomerKeepsItsDefaults();
    void pastedNonCodesInEveryCodeBox();
    void unreadableNextNumberIsShown();
};

void TestFrmWizAnaNotaCredito::newFromTheRegisterByKeys()
{
    TestEnv env;
    useSession(true);
    insertFixture();
    QList<QVariantList> previews;
    mRegisterWindow(QStringLiteral("frmStampaNotaCredito"), [&](QVariantList &args) {
        previews << args;
        return 0;
    });
    auto *list = mOpenList(&frmListNoteCredito::RunMe, "frmListNoteCredito");
    QVERIFY(list);
    // The key that opens the wizard is sent only after the register's tag has cleared.
    mblnWaitFor([&] { return list->tag().isEmpty(); });
    QStringList seen;
    // Registered before the key that opens the wizard, since these steps have to run while its
    // window is up. What they see is collected in a list and compared afterwards in one go, so a
    // failure shows the whole course of the run.
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        seen << mText(w, "txtNumeroDoc") + "|" + mFocusName() + "|"
                    + QString::number(mChild<QCheckBox>(w, "chkEnableRitAcc")->isChecked());
        // A date after the 20/03 of note 6, so numbers and dates rise together and no question
        // about their order comes up.
        mType(w, "txtGiornoDoc", QStringLiteral("25"));
        mType(w, "txtMeseDoc", QStringLiteral("03"));
        QStringList picked;
        // The picker is prepared first, then the focus goes back to the reason box, because F11
        // opens the list that belongs to the focused box.
        mWhenPicker(QStringLiteral("frmListSearchCausali"), 1, picked);
        mRefocus(mChild<QLineEdit>(w, "txtCodCausale"));
        mKey(Qt::Key_F11);
        // The leading zero is deliberate: after the lookup the box is expected to show 42.
        mType(w, "txtCodCliente", QStringLiteral("042"));
        mKey(Qt::Key_F9);
        seen << mText(w, "txtCodCausale") + "|" + mText(w, "txtDescCausale") + "|" + mText(w, "txtCodCliente") + "|"
                    + mText(w, "txtCodPagamento") + "|" + mText(w, "txtCodBanca") + "|" + mText(w, "txtDescBanca")
                    + "|" + mText(w, "txtCodIva");
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + mFocusName();
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("3"));
        // A free article has no list price. Its quantity of 1,50 and a price of 2,23 typed in the
        // next step give 3,345, which has to round up to 3,35.
        addRow(w, 1, QString(), QStringLiteral("reso imballi"), QStringLiteral("1"), QStringLiteral("5"),
               QStringLiteral("pz"));
        addRow(w, 2, QString(), QStringLiteral("Merce resa il 20/03"), QString());
        seen << mGridTexts(mChild<FlexGrid>(w, "flexMainPrezzo")).join(",");
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + mFocusName();
        mKey(Qt::Key_F6);  // from the comment up to the free article
        mType(w, "txtPrezzoInt", QStringLiteral("2"));
        mType(w, "txtPrezzoDec", QStringLiteral("23"));
        mKey(Qt::Key_F12);
        // The bank expense typed and F2 at once: counted before the step goes.
        mType(w, "txtSpeseBancaInt", QStringLiteral("2"));
        mType(w, "txtSpeseBancaDec", QStringLiteral("00"));
        mKey(Qt::Key_F2);
        // Expenses stay out of the withholding base: 30,00 plus 3,35 is 33,35, and 20% of it is
        // 6,67. The total is 35,35 plus 7,78 of VAT, or 43,13, so 36,46 is left to pay.
        seen << QString::number(step(w)) + "|" + mText(w, "txtImponibileRitAccInt") + ","
                    + mText(w, "txtImponibileRitAccDec") + "|" + mChild<QLabel>(w, "txtSpeseBancaRitAcc")->text() + "|"
                    + mChild<QLabel>(w, "lblRitAcc")->text() + "|" + mChild<QLabel>(w, "lblNettoDaPagare")->text();
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + mFocusName();
        mKey(Qt::Key_F2);  // Fine
        // Closes the wizard if Fine was refused, so that a failure ends in a wrong comparison
        // instead of a window that stays open.
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    // Both conditions are awaited, because the preview is asked for around the closing of the
    // wizard and checking one of them alone could come too early.
    QTRY_VERIFY_WITH_TIMEOUT(!mFindWindow(QStringLiteral("frmWizAnaNotaCredito")) && previews.size() == 1,
                             kWaitBoundMs);
    // Messages are added to the same list, so one that nobody expected breaks the comparison by
    // its number and text.
    for (const ShownMessage &m : env.messages().shown())
        seen << QString::number(m.id) + ":" + m.text;
    // Each grid row starts with the identity column, which holds 0 for rows not stored yet. The
    // free article still lacks price and amount here, since it is priced only in the next step.
    QCOMPARE(seen, QStringList({"7|txtNumeroDoc|1", "R|Reso merce|42|RD|4|Banca uno - Ag. centro|22",
                                "1|txtCodArticolo",
                                "0|SART|A1|Articolo uno|Pz|3,00|10,00|30,00,0|NART||Reso imballi|pz|1,50||,"
                                "0|COMM||Merce resa il 20/03||||",
                                "2|picFocus", "3|33,35|2,00|6,67|36,46", "4|chkAnteprimaDoc"}));
    // The note keeps its own copy of the customer, payment, bank and VAT texts next to their
    // codes. True is stored as -1. The taxable 35,35 includes the 2,00 of bank expenses, while the
    // withholding base of 33,35 does not.
    QCOMPARE(header("I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, N_NotCrAnno, A_NotCrCausale, A_NotCrCliente, "
                    "A_NotCrTotMerce, A_NotCrSpeseBanca, A_NotCrSpeseTrasporto, A_NotCrImponibile1, A_NotCrAlIva1, "
                    "A_NorCrDescAlIva1, A_NotCrIva1, A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrTotale, "
                    "B_NotCrRitAcc, A_NotCrImpRitAcc, A_NotCrAlRitAcc, A_NotCrRitAcc, A_NotCrNettoDaPagare, "
                    "B_NotCrContabilizzata, I_CodBanca, A_NotCrBanca, A_NotCrABI, A_NotCrCodiceControllo, "
                    "A_NotCrPagamento, A_NotCrIva, A_CodListino, A_NotCrIndirizzoInvio",
                    7),
             QStringList({"7", "25", "03", "2025", "Reso merce", "Rossi spa", "33,35", "2,00", "", "35,35", "22,00",
                          "22,00", "7,78", "35,35", "7,78", "43,13", "-1", "33,35", "20,00", "6,67", "36,46", "0",
                          "4", "Banca uno - Ag. centro", "01234", "60", "Rimessa diretta", "Iva 22%", "L1",
                          "Via invio 3"}));
    const QStringList rows = storedRows(7);
    QCOMPARE(rows.size(), 3);
    // The first field is cut off because the data file assigns the identities of new rows.
    QCOMPARE(rows.at(0).section('|', 1), QStringLiteral("A1|Articolo uno|3,00|10,00|30,00|SART"));
    QCOMPARE(rows.at(1).section('|', 1), QStringLiteral("|Reso imballi|1,50|2,23|3,35|NART"));
    QCOMPARE(rows.at(2).section('|', 1), QStringLiteral("|Merce resa il 20/03||||COMM"));
    // The register's new row is current; the preview of note 7 was asked for.
    FlexGrid *grid = mMainGrid(list);
    QCOMPARE(grid->textMatrix(grid->row(), 1), QStringLiteral("7"));
    QCOMPARE(grid->textMatrix(grid->row(), 2), QStringLiteral("25/03/2025"));
    // The count covers notes 4, 6 and 7 of 2025; the note of 2024 does not belong to the session's
    // year.
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale note di credito: 3"));
    QCOMPARE(previews.value(0), QVariantList({QStringLiteral("7"), false}));
}

// With withholding off in the session, the wizard must leave out step 3 in both directions and
// store its fields empty, and a bank removed by hand must not come back from the customer's
// record.
void TestFrmWizAnaNotaCredito::withoutWithholdingAndBank()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    Caller caller;
    QList<int> steps;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        QVERIFY(!mChild<QCheckBox>(w, "chkEnableRitAcc")->isVisible());
        fillHeader(w);
        // Done after F9 has filled in the customer's bank. The header still lets the user go on,
        // so the bank is not a required field.
        mType(w, "txtCodBanca", QString());  // the customer's bank taken away
        steps << step(w);
        mKey(Qt::Key_F2);
        steps << step(w);
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);
        steps << step(w);
        // Replaces the 10,00 of the price list: 4,00 plus 0,88 of VAT makes the 4,88 expected
        // below.
        mType(w, "txtPrezzoInt", QStringLiteral("4"));
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);
        steps << step(w);
        // From the finish, Back must land on prices (2) and not on the hidden withholding step
        // (3).
        mKey(Qt::Key_F3);
        steps << step(w);
        mKey(Qt::Key_F2);
        // Fine saves either way; the box only decides what the caller gets in blnPreview, which
        // started as true and must come back false.
        mChild<QCheckBox>(w, "chkAnteprimaDoc")->setChecked(false);
        mKey(Qt::Key_F2);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = true;
    QCOMPARE(runNew(caller, blnPreview), -1);
    QVERIFY(!blnPreview);
    QCOMPARE(steps, QList<int>({0, 1, 2, 4, 2}));
    // The bank code is stored as 0 and every text copied from the bank is empty. The withholding
    // fields are empty too, although the session holds a rate of 20,00.
    QCOMPARE(header("B_NotCrRitAcc, A_NotCrImpRitAcc, A_NotCrAlRitAcc, A_NotCrRitAcc, A_NotCrNettoDaPagare, "
                    "I_CodBanca, A_NotCrBanca, A_NotCrABI, A_NotCrCAB, A_NotCrCC, A_NotCrCIN, A_NotCrSiglaPaese, "
                    "A_NotCrCodiceControllo, A_NotCrTotale",
                    7),
             QStringList({"0", "", "", "", "", "0", "", "", "", "", "", "", "", "4,88"}));
    // Identity, day and month are read back from the data file, since this test keeps the date the
    // wizard proposed and cannot know it beforehand.
    QCOMPARE(mGridTexts(&caller.grid), QStringList({QStringLiteral("%1|7|%2/%3/2025|Reso merce|Rossi spa|4,00|0,88|4,88")
                                                        .arg(TestEnv::query("SELECT I_CodNotaCredito FROM "
                                                                            "tb_notecredito_main WHERE "
                                                                            "I_NumNotaCredito = 7 AND N_NotCrAnno = 2025")
                                                                 .text(0, 0),
                                                             header("A_NotCrGiorno", 7).value(0),
                                                             header("A_NotCrMese", 7).value(0))}));
    // The label counts the rows of the caller's grid and not the notes in the data file, which
    // holds three others.
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale note di credito: 1"));
}

namespace {

// Note 6 edited: 57 to quantity 4, 58 removed, a free row added and priced
// 5,00, renumbered 9 and dated 15/03; then Next to the finish and Fine.
void editNote6(QWidget *w, QStringList &seen)
{
    // Runs the same edits for the save that fails and for the one that succeeds, and adds what it
    // sees to the caller's list. It stops after pressing Fine, so each test checks the outcome
    // itself.
    seen << mFocusName();
    // Tab passes over the locked customer.
    mRefocus(mChild<QLineEdit>(w, "txtCodCausale"));
    mTab();
    seen << mFocusName();
    // The number of a stored note is typed only after this button is pressed. The month is not
    // touched, so day 15 makes the date 15/03.
    mClick(w, "cmdModificaNumeroDoc");
    mType(w, "txtNumeroDoc", QStringLiteral("9"));
    mType(w, "txtGiornoDoc", QStringLiteral("15"));
    mKey(Qt::Key_F2);  // the stored rows are read now
    seen << mGridColumn(mChild<FlexGrid>(w, "flexMainQuantita"), 0).join(",");
    // F12 brings row 57 into the editor and Insert writes it back, with 4 times 10,00 making
    // 40,00. F8 then moves on to row 58 and F10 removes it.
    mKey(Qt::Key_F12);
    mType(w, "txtQuantitaInt", QStringLiteral("4"));
    mKey(Qt::Key_Insert);
    mKey(Qt::Key_F8);
    mKey(Qt::Key_F10);
    addRow(w, 1, QString(), QStringLiteral("nuovo"), QStringLiteral("1"), QString(), QStringLiteral("pz"));
    mKey(Qt::Key_F2);
    // The price goes to the row just added: the saved note has Nuovo at 5,00 while A1 keeps its
    // 10,00.
    mType(w, "txtPrezzoInt", QStringLiteral("5"));
    mKey(Qt::Key_F12);
    mKey(Qt::Key_F2);
    seen << QString::number(step(w));
    mKey(Qt::Key_F2);  // Fine: 260 answered Yes
}

} // namespace

// Saves the same edits twice, first with a data file that refuses to delete rows and then without
// that obstacle. The first run proves that a failure halfway leaves nothing behind, the second
// that header, rows and the caller's grid all change.
void TestFrmWizAnaNotaCredito::modifyRenumbersAndRewritesInOneTransaction()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    // Taken before the failed save, to compare rows and header with it afterwards.
    const QStringList before = storedRows(6);
    const QStringList headerBefore = header("I_CodNotaCredito, A_NotCrGiorno, A_NotCrTotale", 6);
    Caller caller;
    caller.grid.setTag(QString());
    caller.grid.setRows(3);
    caller.grid.setTextMatrix(1, 1, QStringLiteral("4"));
    caller.grid.setTextMatrix(2, 0, QStringLiteral("16"));
    caller.grid.setTextMatrix(2, 1, QStringLiteral("6"));
    // The wizard writes its result into the caller's current row, so this has to be the row of
    // note 6. Note 4 in the row above shows whether other rows stay untouched.
    caller.grid.setRow(2);
    bool blnPreview = false;

    // A delete refused by the data file: the save rolls back whole, the
    // error shown, the wizard on its finish with Cancel, Back and Fine.
    TestEnv::exec("CREATE TRIGGER trg_no_delete BEFORE DELETE ON tb_notecredito_descrizione "
                  "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END");
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        editNote6(w, seen);
        QStringList buttons;
        // The four digits are the navigation buttons from left to right; 1101 means that all but
        // the third can be pressed.
        for (int i = 0; i < 4; ++i)
            buttons << QString::number(mChild<QPushButton>(w, QByteArray("cmdNav_") + QByteArray::number(i))->isEnabled());
        seen << QString::number(step(w)) + "|" + buttons.join("") + "|" + QString::number(lastId(env.messages()));
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(runModify(caller, blnPreview), 0);
    QCOMPARE(seen, QStringList({"txtGiornoDoc", "txtCodPagamento", "57,58,59", "4",
                                "4|1101|100"}));
    // The text raised by the trigger must reach the message's details, which proves that the
    // failure came from the delete and not from something earlier.
    QVERIFY(env.messages().last().details.contains(QStringLiteral("riga bloccata")));
    QCOMPARE(storedRows(6), before);
    // Found under number 6 with its old date and total, so the header was not renumbered on its
    // own.
    QCOMPARE(header("I_CodNotaCredito, A_NotCrGiorno, A_NotCrTotale", 6), headerBefore);
    QCOMPARE(caller.grid.textMatrix(2, 1), QStringLiteral("6"));

    // Without the trigger: header by identity, rows renumbered, inserted and
    // deleted together; the register's row rewritten but its identity.
    TestEnv::exec("DROP TRIGGER trg_no_delete");
    // A comment stored as "comm" is a comment all the same (no price asked).
    TestEnv::exec("UPDATE tb_notecredito_descrizione SET A_DescNotCrTipoArticolo = 'comm' "
                  "WHERE I_CodDescNotaCredito = 59");
    // Both lists are emptied because the second run repeats the same steps and would otherwise add
    // to the results of the first.
    env.messages().clear();
    seen.clear();
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        editNote6(w, seen);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    QCOMPARE(runModify(caller, blnPreview), -1);
    QCOMPARE(env.messages().ids(), QList<int>({260}));
    // The goods are 40,00 plus 5,00. With 1234,50 of expenses the taxable is 1.279,50, VAT at 22%
    // is 281,49 and the total 1.560,99. Identity 16 under number 9 shows that the old record was
    // changed and no second one added.
    QCOMPARE(header("I_CodNotaCredito, A_NotCrGiorno, A_NotCrMese, A_NotCrTotMerce, A_NotCrSpeseBanca, "
                    "A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrTotale",
                    9),
             QStringList({"16", "15", "03", "45,00", "1234,50", "1.279,50", "281,49", "1.560,99"}));
    // No row may stay behind under the old number, since rows are tied to their note by number and
    // year.
    QCOMPARE(storedRows(6), QStringList());
    const QStringList after = storedRows(9);
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.at(0), QStringLiteral("57|A1|Articolo uno|4,00|10,00|40,00|SART"));
    // A row left alone keeps its texts as stored; the edited one is
    // capitalised as the row editor writes it.
    QCOMPARE(after.at(1), QStringLiteral("59||nota||||comm"));
    // Only the end is compared, as the identity of the new row is assigned on saving.
    QVERIFY(after.at(2).endsWith(QStringLiteral("||Nuovo|1,00|5,00|5,00|NART")));
    QCOMPARE(mGridTexts(&caller.grid).value(1),
             QStringLiteral("16|9|15/03/2025|Reso merce|Rossi spa|1.279,50|281,49|1.560,99"));
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 0, 1), QStringLiteral("|4"));
}

// Five attempts on the same note, one after the other. The state carries over: the first one
// really removes a row, so every later count of two rows depends on it.
void TestFrmWizAnaNotaCredito::modifyRefusalsAndReloads()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    const QStringList before = storedRows(6);
    Caller caller;
    bool blnPreview = false;
    QStringList seen;

    // Posted: 351 before anything else; No writes nothing and stays.
    TestEnv::exec("UPDATE tb_notecredito_main SET B_NotCrContabilizzata = -1 WHERE I_CodNotaCredito = 16");
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        // The first press reads the stored rows; F10 then removes the current one, so that a save
        // can be told from a refusal by the number of rows.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F10);
        // Applies to the next question only. When Fine is pressed again the same question is
        // answered Yes, which is why 351 is expected twice.
        env.messages().answerNext(vbNo);
        finish(w);
        seen << QString::number(step(w)) + "|" + QString::number(lastId(env.messages()));
        // Yes: saved, still posted.
        finish(w);
    });
    QCOMPARE(runModify(caller, blnPreview), -1);
    QCOMPARE(env.messages().ids(), QList<int>({351, 351}));
    QCOMPARE(header("B_NotCrContabilizzata", 6), QStringList({"-1"}));
    QCOMPARE(storedRows(6).size(), 2);
    // Clears the mark so that the cases below do not meet question 351 first.
    TestEnv::exec("UPDATE tb_notecredito_main SET B_NotCrContabilizzata = 0");

    // Renumbered and 260 answered No: nothing read or written.
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        mClick(w, "cmdModificaNumeroDoc");
        mType(w, "txtNumeroDoc", QStringLiteral("8"));
        env.messages().answerNext(vbNo);
        finish(w);
        seen << QString::number(step(w)) + "|" + QString::number(lastId(env.messages()));
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(runModify(caller, blnPreview), 0);
    QCOMPARE(header("COUNT(*)", 8), QStringList({"0"}));

    // Renumbered as note 4: 216 (never 217), back on the header.
    env.messages().clear();
    // Number 4 is taken in the same year. The question about renumbering comes first and is
    // answered Yes; only then is the number found in use. It comes back selected, ready to be
    // typed over.
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        mClick(w, "cmdModificaNumeroDoc");
        mType(w, "txtNumeroDoc", QStringLiteral("4"));
        finish(w);
        seen << QString::number(step(w)) + "|" + mFocusName() + "|"
                    + mChild<QLineEdit>(w, "txtNumeroDoc")->selectedText();
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(runModify(caller, blnPreview), 0);
    QCOMPARE(env.messages().ids(), QList<int>({260, 216}));

    // Deleted meanwhile: 224 at the finish, nothing written (no orphan rows).
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        // The rows must be read before the header is deleted; the wizard then holds a complete
        // note whose record has gone, and only the save can find that out.
        mKey(Qt::Key_F2);
        TestEnv::exec("DELETE FROM tb_notecredito_main WHERE I_CodNotaCredito = 16");
        finish(w);
        seen << QString::number(step(w)) + "|" + QString::number(lastId(env.messages()));
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(runModify(caller, blnPreview), 0);
    QCOMPARE(storedRows(6).size(), 2);
    // Counts the whole table: the two rows left from before are the only ones, so none was written
    // under another number either.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_notecredito_descrizione").number(0, 0), 2);
    // ... and before the opening: 224, no window.
    env.messages().clear();
    {
        // Watches for a window being opened, because a result of 0 alone would also be given by a
        // wizard that was shown and cancelled.
        ModalWatch watch;
        QCOMPARE(runModify(caller, blnPreview), 0);
        QVERIFY(!watch.shown());
    }
    QCOMPARE(env.messages().ids(), QList<int>({224}));
    QCOMPARE(seen, QStringList({"4|351", "4|260", "0|txtNumeroDoc|4", "4|224"}));
}

// The rows of a stored note are loaded only when something needs them, and only once. A second
// read would bring back rows the user has removed.
void TestFrmWizAnaNotaCredito::modifyReadsItsRowsOnce()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    Caller caller;
    bool blnPreview = false;
    QStringList seen;
    // Reads the identities from the grid of the rows step. It works from any step and gives an
    // empty text as long as the rows have not been loaded.
    auto rowsShown = [](QWidget *w) { return mGridColumn(mChild<FlexGrid>(w, "flexMainQuantita"), 0).join(","); };

    // The rows cannot be read: 170, the header stays.
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        // Renaming the table makes the read fail while the wizard is open. The name is put back
        // before the window closes, as the second part of the test needs the table.
        TestEnv::exec("ALTER TABLE tb_notecredito_descrizione RENAME TO tb_x");
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + QString::number(lastId(env.messages()));
        TestEnv::exec("ALTER TABLE tb_x RENAME TO tb_notecredito_descrizione");
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(runModify(caller, blnPreview), 0);

    // Another VAT code before the rows step: the rows are read and the totals
    // computed again; the rows step then shows them without a second read.
    // The customer refreshed: No changes nothing, Yes brings the master's
    // defaults.
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        // The total shown at first comes from the stored header, as no rows are loaded yet.
        seen << mChild<QLabel>(w, "lblTotale")->text() + "|" + rowsShown(w);
        // A new rate needs the rows for its totals, so confirming it loads them while the wizard
        // is still on the header: 1.259,50 plus 125,95 is 1.385,45.
        mType(w, "txtCodIva", QStringLiteral("10"));
        mKey(Qt::Key_F9);
        seen << mChild<QLabel>(w, "lblTotale")->text() + "|" + rowsShown(w);
        // Emptying the payment gives both answers something to show: after No it is still empty
        // and the VAT code still 10; after Yes they are RD and 22, and the total is back at
        // 1.536,59.
        mType(w, "txtCodPagamento", QString());
        env.messages().answerNext(vbNo);
        mClick(w, "cmdAggiornaCliente");
        seen << mText(w, "txtCodPagamento") + "|" + mText(w, "txtCodIva");
        mClick(w, "cmdAggiornaCliente");
        seen << mText(w, "txtCodPagamento") + "|" + mText(w, "txtCodIva") + "|"
                    + mChild<QLabel>(w, "lblTotale")->text();
        // Every row removed, back and on again: the rows step stays empty
        // (the stored rows are never read twice), and Next gives 163.
        mKey(Qt::Key_F2);
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F10);
        // Going back and forward is the moment a second read could happen; the "empty" tag
        // afterwards shows that it did not.
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + mChild<FlexGrid>(w, "flexMainQuantita")->tag();
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + QString::number(lastId(env.messages())) + "|" + mFocusName();
        // A customer deleted meanwhile: 156 empties the customer, its locked
        // code box included, and the header refuses to go on (159).
        mKey(Qt::Key_F3);
        TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente = 42");
        mClick(w, "cmdAggiornaCliente");
        seen << mText(w, "txtCodCliente") + "|" + mText(w, "txtCodPagamento") + "|"
                    + mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText().section('\n', 0, 0);
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + QString::number(lastId(env.messages()));
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(runModify(caller, blnPreview), 0);
    QCOMPARE(seen, QStringList({"0|170", "1.536,59|", "1.385,45|57,58,59", "|10", "RD|22|1.536,59", "1|empty",
                                "1|163|txtDescArticolo", "||", "0|159"}));
    // Question 199 comes with each refresh of the customer: refused, accepted, and accepted again
    // for the customer that no longer exists.
    QCOMPARE(env.messages().ids(), QList<int>({199, 199, 163, 199, 156, 159}));
}

// One wizard meets two objections in turn, a number in use and a date out of order with the
// neighbouring numbers, and is saved in the end without being opened again.
void TestFrmWizAnaNotaCredito::numberAndDateOfANewNote()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        mType(w, "txtNumeroDoc", QStringLiteral("6"));
        mType(w, "txtGiornoDoc", QStringLiteral("25"));
        mType(w, "txtMeseDoc", QStringLiteral("03"));
        walkToFinish(w);
        mKey(Qt::Key_F2);  // 217 with the proposal, back on the number
        // The number in use stays in the box, selected; the next free one, 7, is only suggested in
        // the message.
        seen << QString::number(step(w)) + "|" + mFocusName() + "|"
                    + mChild<QLineEdit>(w, "txtNumeroDoc")->selectedText() + "|" + env.messages().last().text;
        // Number 5 on 09/03, before note 4 of 10/03: 219, No sends the user
        // to the day; Yes saves.
        mType(w, "txtNumeroDoc", QStringLiteral("5"));
        mType(w, "txtGiornoDoc", QStringLiteral("9"));
        // Only the first question is answered No. The second finish walks the steps again from the
        // header and gets a Yes, so 219 appears twice.
        env.messages().answerNext(vbNo);
        finish(w);
        seen << QString::number(step(w)) + "|" + mFocusName() + "|"
                    + mChild<QLineEdit>(w, "txtGiornoDoc")->selectedText() + "|"
                    + QString::number(lastId(env.messages()));
        finish(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(runNew(caller, blnPreview), -1);
    // The preview box was not touched, so this shows that it is ticked to begin with.
    QVERIFY(blnPreview);
    QCOMPARE(seen, QStringList({"0|txtNumeroDoc|6|Esiste già una Nota di Credito con il numero specificato. Si "
                                "consiglia di inserire nel campo 'Numero' il numero 7.",
                                "0|txtGiornoDoc|9|219"}));
    QCOMPARE(env.messages().ids(), QList<int>({217, 219, 219}));
    // The day typed as 9 is stored as 09. The total is one A1 at 10,00 plus 2,20 of VAT.
    QCOMPARE(header("A_NotCrGiorno, A_NotCrMese, A_NotCrTotale", 5), QStringList({"09", "03", "12,20"}));
    // The list row holds the date as stored, not as typed.
    // The list shows the date as typed; the data file holds two digits.
    QCOMPARE(caller.grid.textMatrix(1, 2), QStringLiteral("9/03/2025"));
}

// Walks a single new note through every refusal, in the order the user meets them. Each entry
// records the step, the focused box and the message, because a refusal must also lead the user to
// the box at fault.
void TestFrmWizAnaNotaCredito::checksOfEveryStep()
{
    TestEnv env;
    useSession(true);
    insertFixture();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        // Next, and what it left: step, focus, message.
        auto next = [&](const QString &strLabel, int intKey = Qt::Key_F2) {
            mKey(intKey);
            seen << strLabel + ":" + QString::number(step(w)) + "|" + mFocusName() + "|"
                        + QString::number(lastId(env.messages()));
            // Cleared after each entry, so that a message is not counted again for the next one.
            env.messages().clear();
        };
        auto lookup = [&](const char *box, const QString &strCode) {
            mType(w, box, strCode);
            mKey(Qt::Key_F9);
            seen << QString::fromLatin1(box) + ":" + QString::number(lastId(env.messages())) + "|" + mFocusName();
            env.messages().clear();
        };
        auto *txtNumero = mChild<QLineEdit>(w, "txtNumeroDoc");
        mType(w, "txtNumeroDoc", QString());
        next("number");
        // Setting the text directly gets past the filtering of typed keys, as a paste might, so
        // the check made on Next has to catch the letter.
        txtNumero->setText(QStringLiteral("12a"));  // pasted
        next("letters");
        // One more than the largest signed 32-bit number is refused. The largest itself, set next,
        // is accepted: the objection moves on to the empty day.
        txtNumero->setText(QStringLiteral("2147483648"));
        next("32 bits");
        txtNumero->setText(QStringLiteral("2147483647"));
        mType(w, "txtGiornoDoc", QString());
        next("day");
        lookup("txtCodCausale", QStringLiteral("ZZ"));
        lookup("txtCodCliente", QStringLiteral("43"));  // a supplier only
        // The refused party must not leave its payment, bank or VAT code behind, so all three are
        // expected empty.
        seen << mText(w, "txtCodPagamento") + "|" + mText(w, "txtCodBanca") + "|" + mText(w, "txtCodIva");
        lookup("txtCodPagamento", QStringLiteral("ZZ"));
        lookup("txtCodBanca", QStringLiteral("99"));
        lookup("txtCodIva", QStringLiteral("ZZ"));
        fillHeader(w);
        mType(w, "txtCodPagamento", QString());
        // The impossible date is entered while the payment is still missing. The payment is
        // reported first, and the date only once that is mended.
        mType(w, "txtGiornoDoc", QStringLiteral("31"));
        mType(w, "txtMeseDoc", QStringLiteral("04"));
        next("payment");
        lookup("txtCodPagamento", QStringLiteral("RD"));
        next("31/04");
        // 2025 is not a leap year, so 29/02 must be refused; 28/02 then passes.
        mType(w, "txtGiornoDoc", QStringLiteral("29"));
        mType(w, "txtMeseDoc", QStringLiteral("02"));
        next("29/02");
        mType(w, "txtGiornoDoc", QStringLiteral("28"));
        next("header");
        // Rows: an unknown article, a comment alone, a free article unpriced.
        mType(w, "txtCodArticolo", QStringLiteral("ZZ"));
        next("article", Qt::Key_Insert);
        // A comment has no amount, so a note made of comments alone counts as having no rows and
        // is stopped with 163.
        addRow(w, 2, QString(), QStringLiteral("solo un commento"), QString());
        next("comments");
        addRow(w, 1, QString(), QStringLiteral("senza prezzo"), QStringLiteral("1"), QString(), QStringLiteral("pz"));
        next("rows");
        next("unpriced");
        // A negative total: 262, and the VAT split refused (261).
        mType(w, "txtPrezzoInt", QStringLiteral("-5"));
        mKey(Qt::Key_F12);
        next("negative");
        mClick(w, "cmdModificaIva");
        seen << "split:" + QString::number(lastId(env.messages()));
        env.messages().clear();
        mType(w, "txtPrezzoInt", QStringLiteral("100"));
        mKey(Qt::Key_F12);
        // The split: the taxables must add up (174), a second one needs its
        // rate (267).
        mWhenDialog(QStringLiteral("frmModificaIva"), [&](QWidget *d) {
            // With 100,00 of goods, 60 alone does not cover the taxable. Adding 40 makes the sum
            // right, so the next objection is the missing rate of the second part.
            mType(d, "txtImponibile1Int", QStringLiteral("60"));
            mKey(Qt::Key_F2);
            seen << "sum:" + QString::number(lastId(env.messages()));
            mType(d, "txtImponibile2Int", QStringLiteral("40"));
            mKey(Qt::Key_F2);
            seen << "rate:" + QString::number(lastId(env.messages()));
            mKey(Qt::Key_Escape);
        });
        mClick(w, "cmdModificaIva");
        env.messages().clear();
        // An expense pasted wrong and F2 at once: 126, the step stays.
        mType(w, "txtSpeseBancaInt", QStringLiteral("1"));
        // Typing first puts the focus in the box; the wrong text is then set without any key, so
        // F2 has to check a value that was never confirmed.
        mChild<QLineEdit>(w, "txtSpeseBancaInt")->setText(QStringLiteral("1a"));
        next("expense");
        mType(w, "txtSpeseBancaInt", QString());
        next("withholding");
        // A rate with decimals only counts as missing, and the focus goes to its whole part.
        mType(w, "txtAlRitAccInt", QString());
        mType(w, "txtAlRitAccDec", QStringLiteral("00"));
        next("rate");
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = true;
    QCOMPARE(runNew(caller, blnPreview), 0);
    QVERIFY(!blnPreview);
    QCOMPARE(seen, QStringList({"number:0|txtNumeroDoc|159", "letters:0|txtNumeroDoc|161",
                                "32 bits:0|txtNumeroDoc|161", "day:0|txtGiornoDoc|159",
                                "txtCodCausale:155|txtCodCausale", "txtCodCliente:156|txtCodCliente", "||",
                                "txtCodPagamento:151|txtCodPagamento", "txtCodBanca:124|txtCodBanca",
                                "txtCodIva:150|txtCodIva", "payment:0|txtCodPagamento|159",
                                "txtCodPagamento:0|txtCodPagamento", "31/04:0|txtGiornoDoc|160",
                                "29/02:0|txtGiornoDoc|160", "header:1|txtCodArticolo|0",
                                "article:1|txtCodArticolo|162", "comments:1|txtDescArticolo|163",
                                "rows:2|txtPrezzoInt|0", "unpriced:2|picFocus|180", "negative:2|picFocus|262",
                                "split:261", "sum:174", "rate:267", "expense:2|txtSpeseBancaInt|126",
                                "withholding:3|txtImponibileRitAccInt|0", "rate:3|txtAlRitAccInt|159"}));
    // Still the three notes of the fixture: none of the attempts above wrote anything.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_notecredito_main").number(0, 0), 3);
}

// Covers what the keys do on each step, and what they must not do. F8, F6, Up and Down move
// between rows, F12 edits or prices, and F2 and F3 change the step.
void TestFrmWizAnaNotaCredito::keysOfTheWindow()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        auto *wiz = static_cast<DocumentWizard *>(w);
        fillHeader(w);
        mKey(Qt::Key_F2, Qt::ShiftModifier);  // Shift: nothing
        mKey(Qt::Key_F12);                    // header: nothing
        seen << QString::number(step(w)) + "|" + mChild<QPushButton>(w, "cmdSalva")->text();
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("2"));
        addRow(w, 1, QString(), QStringLiteral("vite"), QStringLiteral("3"), QString(), QStringLiteral("pz"));
        auto *grid = mChild<FlexGrid>(w, "flexMainQuantita");
        // Up in the description moves its caret, not the row.
        mTypeInto(w, "txtDescArticolo", QStringLiteral("abc"));
        mKey(Qt::Key_Up);
        // Still row 2, the last one added. From the code box the same key moves to row 1.
        seen << QString::number(grid->row());
        mRefocus(mChild<QLineEdit>(w, "txtCodArticolo"));
        mKey(Qt::Key_Up);
        seen << QString::number(grid->row());
        // F12 edits the row: its values in the editor, the kind locked.
        mKey(Qt::Key_F12);
        // The save button changes its label while a stored row is being edited, which tells the
        // user that Insert will write the row back and not add another.
        seen << mText(w, "txtCodArticolo") + "|" + mText(w, "txtQuantitaInt") + "," + mText(w, "txtQuantitaDec") + "|"
                    + mChild<QPushButton>(w, "cmdSalva")->text() + "|"
                    + QString::number(mChild<QComboBox>(w, "cmbTipoArticolo")->isEnabled());
        // Not confirmed with Insert: the move to the next row must save it by itself, so row 1 is
        // expected to hold 7,00.
        mType(w, "txtQuantitaInt", QStringLiteral("7"));
        mKey(Qt::Key_Down);  // saves the edit, then moves
        seen << QString::number(grid->row()) + "|" + grid->textMatrix(1, 5) + "|"
                    + mChild<QPushButton>(w, "cmdSalva")->text();
        mKey(Qt::Key_F2);
        // Prices: F8 round from the last row to the first, F12 prices.
        for (int i = 0; i < 2; ++i) {
            mKey(Qt::Key_F8);
            seen << QString::number(mChild<FlexGrid>(w, "flexMainPrezzo")->row()) + "|" + mText(w, "txtPrezzoInt");
        }
        // F6 goes up from the first row and comes round to the last one, the free article: 3 at
        // 2,00 makes 6,00, and with 7 times 10,00 the goods are 76,00.
        mKey(Qt::Key_F6);
        mType(w, "txtPrezzoInt", QStringLiteral("2"));
        mKey(Qt::Key_F12);
        seen << mChild<FlexGrid>(w, "flexMainPrezzo")->textMatrix(2, 7) + "|" + mChild<QLabel>(w, "lblTotMerce")->text();
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F3);
        seen << QString::number(wiz->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = true;
    QCOMPARE(runNew(caller, blnPreview), 0);
    QVERIFY(!blnPreview);
    QCOMPARE(seen, QStringList({"0|       INS - A&ggiungi", "2", "1", "A1|2,00|       INS - &Salva|0",
                                "2|7,00|       INS - A&ggiungi", "2|", "1|10", "6,00|76,00", "0"}));
    QCOMPARE(env.messages().count(), 0);
}

// The note is saved, but the identity it gets cannot be used. The wizard must say so and close,
// and the caller must not receive a row it could not open later.
void TestFrmWizAnaNotaCredito::unreadableIdentityClosesTheWizard()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    // Identities below 1: the new note's cannot be handed to the list.
    TestEnv::exec("UPDATE tb_notecredito_main SET I_CodNotaCredito = I_CodNotaCredito - 1000");
    // Together with the shifted identities this keeps the next one assigned below 1 as well.
    TestEnv::exec("UPDATE sqlite_sequence SET seq = -900 WHERE name = 'tb_notecredito_main'");
    Caller caller;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        walkToFinish(w);
        // No Escape follows: the wizard has to close by itself after message 226.
        mKey(Qt::Key_F2);
    });
    bool blnPreview = true;
    QCOMPARE(runNew(caller, blnPreview), 0);
    QVERIFY(!blnPreview);
    QCOMPARE(env.messages().ids(), QList<int>({226}));
    // The note is in the data file although the result is 0. The caller's grid and count, on the
    // other hand, are left untouched.
    QCOMPARE(header("COUNT(*)", 7), QStringList({"1"}));
    QCOMPARE(caller.grid.tag(), QStringLiteral("empty"));
    QCOMPARE(caller.panel.text(), QString());
}


// A stored note opened to modify: its customer box is locked (no key hints,
// F9 looks nothing up); its rows show their descriptions and units
// capitalised (a description of blanks as an empty cell), the first row
// current and selected across the quantity grid; a comment row empties and
// disables the price boxes, decimals included. Saved with no change, every
// row stays as stored.
void TestFrmWizAnaNotaCredito::storedRowsShownCapitalisedAndSavedAsStored()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    // A description of three blanks shows whether saving writes back what is stored or what the
    // grid displays, where the cell is empty.
    TestEnv::exec("UPDATE tb_notecredito_descrizione SET A_DescNotCrArticolo = '   ' WHERE I_CodDescNotaCredito = 58");
    const char *columns = "SELECT A_DescNotCrArticolo || '|' || A_DescNotCrUnitaMisura FROM "
                          "tb_notecredito_descrizione WHERE I_NumNotaCredito = 6 ORDER BY I_CodDescNotaCredito";
    // Reads the exact texts, blanks and small letters included, to compare them before and after
    // the save.
    const auto stored = [columns] {
        const DbRows r = TestEnv::query(columns);
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.at(0, i).toString();
        return out;
    };
    const QStringList lstRows = storedRows(6);
    QCOMPARE(stored(), QStringList({"articolo uno|pz", "   |pz", "nota|"}));
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        auto *customer = mChild<QPlainTextEdit>(w, "txtDescCliente");
        const QString strCustomer = customer->toPlainText();
        mRefocus(mChild<QLineEdit>(w, "txtCodCliente"));
        mKey(Qt::Key_F9);
        // The two zeros are the key hints, hidden for a locked box; the 1 says that F9 left the
        // customer's text as it was.
        seen << QString::number(mChild<QLabel>(w, "lblConfCodice")->isVisible())
                    + QString::number(mChild<QLabel>(w, "lblApriLista")->isVisible()) + "|"
                    + QString::number(customer->toPlainText() == strCustomer);
        mKey(Qt::Key_F2);  // rows, read now
        auto *grid = mChild<FlexGrid>(w, "flexMainQuantita");
        seen << mGridColumn(grid, 3).join(",") + "|" + mGridColumn(grid, 4).join(",");
        seen << mstrGridSelection(grid);
        mKey(Qt::Key_F2);  // prices
        // The prices step starts on the first row here, so two moves reach the comment in the
        // third.
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F8);  // the comment
        seen << mText(w, "txtPrezzoInt") + "|" + mText(w, "txtPrezzoDec") + "|"
                    + QString::number(mChild<QLineEdit>(w, "txtPrezzoInt")->isEnabled())
                    + QString::number(mChild<QLineEdit>(w, "txtPrezzoDec")->isEnabled())
                    + QString::number(mChild<QWidget>(w, "cmdPrezza")->isEnabled());
        finish(w);
    });
    bool blnPreview = false;
    QCOMPARE(runModify(caller, blnPreview), -1);
    QCOMPARE(seen, QStringList({"00|1", "Articolo uno,,Nota|Pz,Pz,", "1,0 to 1,5 of 6 1", "||000"}));
    QCOMPARE(env.messages().ids(), QList<int>());
    QCOMPARE(storedRows(6), lstRows);
    QCOMPARE(stored(), QStringList({"articolo uno|pz", "   |pz", "nota|"}));
}

// The customer's code emptied and confirmed (F9 or Tab): the customer's box
// is emptied, text and tooltip; its payment term, bank and VAT code stay.
void TestFrmWizAnaNotaCredito::emptiedCustomerKeepsItsDefaults()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        auto *customer = mChild<QPlainTextEdit>(w, "txtDescCliente");
        // Both ways of confirming the empty box are tried in the same window. The header is filled
        // in again each time, so the second round starts from a complete customer too.
        for (int key : {int(Qt::Key_F9), int(Qt::Key_Tab)}) {
            fillHeader(w);
            seen << QString::number(!customer->toPlainText().isEmpty());
            mType(w, "txtCodCliente", QString());
            mKey(key);
            seen << customer->toPlainText() + "|" + customer->toolTip() + "|" + mText(w, "txtCodPagamento") + "|"
                        + mText(w, "txtCodBanca") + "|" + mText(w, "txtDescBanca") + "|" + mText(w, "txtCodIva");
        }
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    runNew(caller, blnPreview);
    const QString strKept = QStringLiteral("||RD|4|Banca uno - Ag. centro|22");
    QCOMPARE(seen, QStringList({"1", strKept, "1", strKept}));
    QCOMPARE(env.messages().ids(), QList<int>());
}

// Runs the shared check for pasted text on the header and again on the rows step, because the
// article's box can only be reached there.
void TestFrmWizAnaNotaCredito::pastedNonCodesInEveryCodeBox()
{
    TestEnv env;
    useSession(false);
    insertFixture();
    Caller caller;
    QStringList faults, tried;
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
        faults << mlstPastedCodeFaults(env, w, tried);
        fillHeader(w);
        mKey(Qt::Key_F2);
        faults << mlstPastedCodeFaults(env, w, tried);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    runNew(caller, blnPreview);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // Sorted because the order in which the boxes are visited does not matter. The list itself
    // does: a code box the check passed over would be missing from it.
    tried.sort();
    QCOMPARE(tried, QStringList({"txtCodArticolo", "txtCodBanca", "txtCodCausale", "txtCodCliente", "txtCodIva",
                                 "txtCodPagamento"}));
}

// Uses the check shared between windows, which is given the window, its number box, the table and
// a way to open a new document. The fixture is not loaded, so the table starts without notes.
void TestFrmWizAnaNotaCredito::unreadableNextNumberIsShown()
{
    TestEnv env;
    useSession(false);
    Caller caller;
    mCheckUnreadableNextNumber(env, QStringLiteral("frmWizAnaNotaCredito"), "txtNumeroDoc", QStringLiteral("tb_notecredito_main"), [&] {
        bool blnPreview = false;
        return runNew(caller, blnPreview);
    });
}

// The test class is declared in a source file and uses Q_OBJECT, so its generated moc code has to
// be included after it.
QTEST_MAIN(TestFrmWizAnaNotaCredito)
#include "tst_frmwizananotacredito.moc"
