// The quote wizard driven by keys, with a list grid and a count panel of
// the test's own: a new quote through every step (customer by F9 with its
// payment term, an article priced from the price list, a free article, a
// comment, an article priced by hand, the VAT mode, two notes); a stored
// quote changed and renumbered in one save; the header checks; the number
// and date refusals; the notes' editor; an identity that cannot be read.
#include "windowdriver.h"
#include "salesfixtures.h"
#include "codeboxcheck.h"
#include "nextnumbercheck.h"

#include "core/session.h"
#include "sales/quotes/data/quotestore.h"
#include "sales/quotes/frmwizanapreventivo.h"
#include "ui/flexgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QPlainTextEdit>

namespace {

// Runs the quote wizard against a small database and checks it from the inside and from the
// outside. A test fills the tables and registers a callback with mWhenDialog before it calls
// RunMe, since the callback presses the keys while RunMe is still running. What the window shows
// goes into a string list as cells joined by '|'. After RunMe returns, that list is compared,
// along with the result, the message ids, the stored rows and the caller's grid. In the expected
// strings the steps are numbered from 0: header, rows, prices, notes, and 4 for the last one.
constexpr int kYear = 2025;

// Sets the session that the wizard reads, with 2025 as its year. It has to run before RunMe: the
// year label beside the date and the proposed quote number both follow from it.
void useSession()
{
    setCurrentSession(mSalesSession(kYear));
}

// The texts are in small letters on purpose, because the wizard shows and stores them with a
// capital first letter, 'rossi spa' as 'Rossi spa'. Only A1 has a price list row, so A2 has to be
// priced by hand. Customer 8 is of type FOR, which the customer box refuses.
void insertMasters()
{
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('RB30', 'riba 30 gg', 'RB', 'FM', '30;', 0, '10')");
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RD', 'rimessa diretta')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) VALUES "
                  "('A1', 'bullone', 'pz'), ('A2', 'dado', 'kg')");
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A1', '100,00', '10,00', '81,00')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliTelefono, A_CliPartitaIva, A_CliCodiceFiscale, A_CodPagamento, A_CodListino, "
                  "A_CliIndirizzoDest, A_CliCapDest, A_CliComuneDest, A_CliProvinciaDest, A_CliIndirizzoInvioFatt, "
                  "A_CliCapInvioFatt, A_CliComuneInvioFatt, A_CliProvinciaInvioFatt, A_CliTipo) VALUES "
                  "(7, 'rossi spa', 'via roma 1', '00100', 'roma', 'rm', '06 1', '0123', 'RSS', 'RB30', 'L1', "
                  "'via dest 2', '00200', 'tivoli', 'rm', 'via invio 3', '00300', 'frascati', 'rm', 'CLI')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (8, 'fornitore', 'FOR')");
}

// Stores a bare header with a number, a year and a date, enough for the tests on the next number
// and on the order of dates. The quote gets no customer and no rows, so it is not one to open in
// the wizard.
void storeHeader(qint64 number, int year, const char *day = "01", const char *month = "03")
{
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, N_PreAnno, A_PreGiorno, A_PreMese) "
                  "VALUES (?, ?, ?, ?)",
                  {number, year, QString::fromLatin1(day), QString::fromLatin1(month)});
}

// Takes the place of the list window that calls the wizard. The tag "empty" marks row 1 as a blank
// placeholder: a first saved quote fills that row instead of adding one. Tests that open a stored
// quote clear the tag and may write the identity and the number into cells 0 and 1.
struct Caller
{
    FlexGrid grid;
    QLabel panel;
    Caller()
    {
        grid.setCols(7);
        grid.setRows(2);
        grid.setTag(QStringLiteral("empty"));
    }
};

// Enters one row with the rows step on screen. The index intKind picks the type: 0 is stored as
// SART, 1 as NART and 2 as COMM. Empty arguments leave their boxes alone, except that a quantity
// is typed together with its decimals, so "2" with no decimals becomes 2,00.
void addRow(QWidget *w, int intKind, const QString &strCode, const QString &strDesc, const QString &strQty,
            const QString &strQtyDec = QString(), const QString &strUnit = QString())
{
    // The type is chosen before the other boxes are filled, so that the code, the description and
    // the quantity are entered for the right kind of row.
    mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(intKind);
    // F9 looks the code up and fills the description and the unit, which is why the rows for A1
    // and A2 pass an empty description and still come out as Bullone, Pz and Dado, Kg.
    if (!strCode.isEmpty()) {
        mType(w, "txtCodArticolo", strCode);
        mKey(Qt::Key_F9);
    }
    if (!strDesc.isEmpty())
        mTypeInto(w, "txtDescArticolo", strDesc);
    if (!strUnit.isEmpty())
        mType(w, "txtUnitaMisura", strUnit);
    if (!strQty.isEmpty()) {
        mType(w, "txtQuantitaInt", strQty);
        mType(w, "txtQuantitaDec", strQtyDec);
    }
    // Insert adds the row to the grid. After F12 has loaded an existing row into the editor, the
    // same key stores the change in that row instead.
    mKey(Qt::Key_Insert);
}

// Enters one note with the notes step on screen. The text is set as a whole rather than typed, so
// its line breaks arrive as given. Either argument may be empty, but not both: the wizard refuses
// such a note with 229.
void addNote(QWidget *w, const QString &strTitle, const QString &strText)
{
    mType(w, "txtTitolo", strTitle);
    mChild<QPlainTextEdit>(w, "txtDescrizione")->setPlainText(strText);
    mKey(Qt::Key_Insert);
}

// Returns one string per database row, its cells joined by '|', so an empty cell in the middle
// shows as two bars together. DbRows::at takes the column first and the row second. Rows come in
// the order of the query, so a query that yields several needs an ORDER BY.
QStringList rowsOf(const QString &sql, const QVariantList &params = {})
{
    const DbRows r = TestEnv::query(sql, params);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.colCount(); ++c)
            cells << r.at(c, i).toString();
        out << cells.join('|');
    }
    return out;
}

// Starts at row 1, since row 0 holds the headings. The placeholder of an empty grid is returned as
// a row too, so emptiness is read from the grid's tag. Callers often join the rows with a comma,
// which amounts also contain: "2,00,0|NART" is the quantity 2,00, then the next row, which begins
// with 0.
QStringList gridRows(const FlexGrid *g)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c)
            cells << g->textMatrix(r, c);
        out << cells.join('|');
    }
    return out;
}

// The cast is not checked at run time, so w must be the wizard window that mWhenDialog handed to
// the callback.
DocumentWizard *wizard(QWidget *w) { return static_cast<DocumentWizard *>(w); }

} // namespace

// There is no init or cleanup: each test builds its own TestEnv and its own caller, so no quote,
// message or grid row passes from one test to the next and they can run in any order.
class TestFrmWizAnaPreventivo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newQuoteWalkedWithKeys();
    void headerChecks();
    void modifyRewritesRenumbersAndDeletes();
    void numberAndDateRefusals();
    void notesEditor();
    void unreadableIdentityClosesTheWizard();
    void lookupsPricesAndReads();
    void emptiedCustomerClearedWhenConfirmed();
    void pastedNonCodesInEveryCodeBox();
    void unreadableNextNumberIsShown();
};

void TestFrmWizAnaPreventivo::newQuoteWalkedWithKeys()
{
    TestEnv env;
    useSession();
    insertMasters();
    // The gap at 3 and 4 and the quote 9 of the year before are there to mislead: the number
    // proposed must be 6, one above the highest of 2025, not the first free number and not 10.
    for (qint64 n : {1, 2, 5})
        storeHeader(n, kYear);
    storeHeader(9, kYear - 1);
    Caller caller;
    // The callback only collects, and the comparison waits until RunMe has returned. A failing
    // QCOMPARE inside the lambda would return from the lambda alone, with the remaining keys
    // unsent and the test function going on.
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        seen << mText(w, "txtNumeroDoc") + "|" + mFocusName() + "|" + mText(w, "txtNotaChiusura") + "|"
                    + mChild<QLabel>(w, "lblAnnoDoc")->text();
        // Leading zeros and a space at the end, and below a day and a month of one digit, show
        // that the stored values are put in order: the quote is saved as 6 of 05 and 03. The
        // customer code 007 is likewise cut to 7 by the lookup.
        mType(w, "txtNumeroDoc", QStringLiteral("006 "));
        mType(w, "txtGiornoDoc", QStringLiteral("5"));
        mType(w, "txtMeseDoc", QStringLiteral("3"));
        mType(w, "txtCodCliente", QStringLiteral("007"));
        mKey(Qt::Key_F9);
        seen << mText(w, "txtCodCliente") + "|" + mText(w, "txtCodPagamento") + "|" + mText(w, "txtDesPagamento")
                    + "|" + mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText();
        mType(w, "txtOggetto", QStringLiteral("Fornitura"));
        mKey(Qt::Key_F2);  // rows
        seen << mFocusName();
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("2"));
        addRow(w, 1, QString(), QStringLiteral("staffa"), QStringLiteral("1"), QStringLiteral("5"),
               QStringLiteral("pz"));
        addRow(w, 2, QString(), QStringLiteral("consegna al piano"), QString());
        addRow(w, 0, QStringLiteral("A2"), QString(), QStringLiteral("3"));
        // The first cell is the row's identity, 0 as long as the row is not stored. The comment
        // row keeps its unit and quantity empty.
        seen << gridRows(mChild<FlexGrid>(w, "flexMainQuantita")).join(",");
        mKey(Qt::Key_F2);  // prices, on the last row
        seen << mText(w, "txtPrezzoInt") + "," + mText(w, "txtPrezzoDec");
        // A discount of 33,33 shows where rounding happens. 10,00 less 33,33% is 6,667, rounded to
        // 6,67 and then taken three times, which gives 20,01. Rounding only at the end would give
        // 20,00.
        mTypePrice(w, QStringLiteral("10"), QString(), QStringLiteral("33"), QStringLiteral("33"));
        mKey(Qt::Key_F8);  // round to the first: its price from the price list
        seen << mText(w, "txtPrezzoInt") + "," + mText(w, "txtPrezzoDec") + "|" + mText(w, "txtScontoInt");
        // Refused with message 180, and the step stays 2. The current row stays the first as well,
        // so the Down that follows reaches the free article. The comment row holds nobody up,
        // although it has no price.
        mKey(Qt::Key_F2);  // the free article is not priced yet
        seen << QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Down);
        mTypePrice(w, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"), QString());
        mChild<QComboBox>(w, "cmbIva")->setCurrentIndex(2);
        // The total is 162,00 + 3,38 + 20,01 = 185,39. The second amount is 2,50 less 10%, which
        // is 2,25, times 1,50, giving 3,375 and rounded up to 3,38.
        seen << mText(w, "txtDescIva") + "|" + mChild<QLabel>(w, "lblTotale")->text();
        mKey(Qt::Key_F2);  // notes
        addNote(w, QStringLiteral("Garanzia"), QStringLiteral("due anni\ndalla consegna"));
        addNote(w, QStringLiteral("Solo titolo"), QString());
        mKey(Qt::Key_F2);  // finish
        seen << mFocusName();
        mKey(Qt::Key_F2);  // Fine
    });
    // Starts as the opposite of the expected answer, so the check after RunMe proves that the
    // wizard wrote it. The check box is left untouched in the last step, so the preview is wanted
    // unless the user says otherwise.
    bool blnPreview = false;
    const int intResult = frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    // Adds the ids of all messages to the end of the list. The single "180" expected there also
    // proves that nothing else was shown on the way, not even at the save.
    for (const ShownMessage &m : env.messages().shown())
        seen << QString::number(m.id);
    QCOMPARE(seen, QStringList({"6|txtNumeroDoc|Distinti saluti|2025",
                                "7|RB30|Riba 30 gg|Rossi spa\nVia roma 1\n00100  Roma  Rm\nP.IVA 0123 - C.F. RSS",
                                "txtCodArticolo",
                                "0|SART|A1|Bullone|Pz|2,00,0|NART||Staffa|pz|1,50,0|COMM||Consegna al piano||,"
                                "0|SART|A2|Dado|Kg|3,00",
                                ",00", "90,00|10", "2", "Inclusa|185,39", "chkAnteprimaDoc", "180"}));
    QCOMPARE(intResult, -1);
    QVERIFY(blnPreview);

    // The customer's address and the payment term's details are copied into the quote's own row. A
    // later change of the masters therefore leaves the quote as it was, which
    // lookupsPricesAndReads relies on.
    QCOMPARE(rowsOf("SELECT I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, A_PreCliente, "
                    "A_PreIndirizzo, A_PreCap, A_PreComune, A_PreProvincia, A_PreTelefono, A_PrePIva, A_CodListino, "
                    "A_PreIndirizzoDest, A_PreComuneDest, A_PreIndirizzoInvio, A_PreComuneInvio, A_PreCliCodFisc, "
                    "A_CodPagamento, A_PrePagamento, A_CodTipoPagamento, A_CodTipoScadenza, A_PagScadenze, "
                    "N_PagAnnoCommerciale, A_PagGiornoFisso, A_PreOggetto, A_PreIva, A_PreDescIva, A_PreTotale, "
                    "B_PreFirma, A_PreNotaChiusura FROM tb_preventivi_main WHERE I_NumPreventivo = 6"),
             QStringList({"6|05|03|2025|7|Rossi spa|Via roma 1|00100|Roma|Rm|06 1|0123|L1|Via dest 2|Tivoli|"
                          "Via invio 3|Frascati|RSS|RB30|Riba 30 gg|RB|FM|30;|0|10|Fornitura|2|Inclusa|185,39|-1|"
                          "Distinti saluti"}));
    // Ordering by identity gives the order of entry. The price 90,00 and the discount 10,00 of A1
    // came from the price list: 90,00 less 10% is the 81,00 of A_LisPrezzo, and two pieces make
    // 162,00.
    QCOMPARE(rowsOf("SELECT A_DescPreTipoArticolo, A_CodArticolo, A_DescPreArticolo, A_DescPreUnitaMisura, "
                    "A_DescPreQuantita, A_DescPrePrezzo, A_DescPreSconto, A_DescPreImpTot FROM tb_preventivi_descrizione "
                    "WHERE I_NumPreventivo = 6 ORDER BY I_CodDescPreventivo"),
             QStringList({"SART|A1|Bullone|Pz|2,00|90,00|10,00|162,00", "NART||Staffa|pz|1,50|2,50|10,00|3,38",
                          "COMM||Consegna al piano|||||", "SART|A2|Dado|Kg|3,00|10,00|33,33|20,01"}));
    QCOMPARE(rowsOf("SELECT A_NotePreTitolo, A_NotePreDescrizione FROM tb_preventivi_note ORDER BY "
                    "I_CodNotePreventivo"),
             QStringList({"Garanzia|due anni\r\ndalla consegna", "Solo titolo|"}));
    // The identity is read back rather than assumed, because the headers stored at the start have
    // already used some.
    const QString id = TestEnv::query("SELECT I_CodPreventivo FROM tb_preventivi_main WHERE I_NumPreventivo = 6")
                           .text(0, 0);
    // The list shows the number and the date as typed; the data file holds
    // the number and the date with two digits.
    QCOMPARE(gridRows(&caller.grid), QStringList({id + "|006|5/3/2025|Rossi spa|Fornitura|185,39|Inclusa"}));
    // The panel counts the rows of the caller's grid, not those of the table, which holds five
    // quotes by now.
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale preventivi: 1"));
}

void TestFrmWizAnaPreventivo::headerChecks()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList seen;
    // Presses F2 and records the step reached, the last message and the focus. A refusal reads
    // "0:159 ...|box". A pass reads "1:|box", with nothing after the colon, and that works only
    // because older messages are cleared first.
    auto attempt = [&](QWidget *w) {
        env.messages().clear();
        mKey(Qt::Key_F2);
        seen << QString::number(wizard(w)->intCurrentStep()) + ":"
                    + (env.messages().count() ? QString::number(env.messages().last().id) + " "
                                                    + env.messages().last().text
                                              : QString())
                    + "|" + mFocusName();
    };
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        // setText sends no key events, so the blanks and the letters reach the check at F2
        // whatever the box does with typed characters.
        mChild<QLineEdit>(w, "txtNumeroDoc")->setText(QStringLiteral("  "));
        attempt(w);
        mChild<QLineEdit>(w, "txtNumeroDoc")->setText(QStringLiteral("12a"));
        attempt(w);
        // Print and delete read the number in 32 bits.
        mChild<QLineEdit>(w, "txtNumeroDoc")->setText(QStringLiteral("2147483648"));
        // 2147483648 is one above the largest signed 32-bit value, so it is refused with 161, the
        // same message as for the letters.
        attempt(w);
        mType(w, "txtNumeroDoc", QStringLiteral("3"));
        mType(w, "txtGiornoDoc", QString());
        attempt(w);
        mType(w, "txtGiornoDoc", QStringLiteral("31"));
        mType(w, "txtMeseDoc", QStringLiteral("02"));
        // The date 31/02 is already wrong here, yet the message is about the missing customer.
        // Empty boxes are reported before the date is tested, and 160 appears only once the
        // customer is in.
        attempt(w);
        // A supplier-only party is no customer.
        mType(w, "txtCodCliente", QStringLiteral("8"));
        mKey(Qt::Key_F9);
        seen << QString::number(env.messages().last().id) + "|" + mText(w, "txtCodCliente");
        mType(w, "txtCodCliente", QStringLiteral("7"));
        // The code is left with Tab instead of F9, and the customer still counts: the next F2 gets
        // past the customer check and stops at the date.
        mTab();
        attempt(w);
        mType(w, "txtMeseDoc", QStringLiteral("03"));
        // A payment code that names nothing: 151, the customer stays.
        mType(w, "txtCodPagamento", QStringLiteral("ZZ"));
        attempt(w);
        seen << mText(w, "txtCodCliente") + "|" + mText(w, "txtCodPagamento");
        attempt(w);  // an empty payment term passes
        // The rows step cannot be left without a row: 163 is shown and the focus goes to the
        // description box.
        mKey(Qt::Key_F2);
        seen << QString::number(env.messages().last().id) + "|" + mFocusName();
        // Shift+F2 and Ctrl+Esc do nothing.
        mKey(Qt::Key_F2, Qt::ShiftModifier);
        mKey(Qt::Key_Escape, Qt::ControlModifier);
        seen << QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    // Set to true beforehand, to show that a wizard left with Esc returns 0 and also turns the
    // wish for a preview off.
    bool blnPreview = true;
    QCOMPARE(frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QVERIFY(!blnPreview);
    QCOMPARE(seen, QStringList({
                       "0:159 Inserire un valore nel campo denominato 'Numero'.|txtNumeroDoc",
                       "0:161 Il campo denominato 'Numero' contiene un valore non valido.|txtNumeroDoc",
                       "0:161 Il campo denominato 'Numero' contiene un valore non valido.|txtNumeroDoc",
                       "0:159 Inserire un valore nel campo denominato 'Data'.|txtGiornoDoc",
                       "0:159 Inserire un valore nel campo denominato 'Cliente'.|txtCodCliente",
                       "156|",
                       "0:160 Data non corretta.|txtGiornoDoc",
                       "0:151 Il pagamento corrispondente al codice inserito è stato eliminato o non esiste.|"
                       "txtCodPagamento",
                       "7|",
                       "1:|txtCodArticolo",
                       "163|txtDescArticolo",
                       "1",
                   }));
}

void TestFrmWizAnaPreventivo::modifyRewritesRenumbersAndDeletes()
{
    TestEnv env;
    useSession();
    insertMasters();
    // Quote 12 with rows 57-59 and notes 15 and 16.
    Quote q;
    q.header.number = 12;
    q.header.day = "10";
    q.header.month = "03";
    q.header.year = kYear;
    q.header.customerId = 7;
    q.header.customer.name = "rossi spa";
    q.header.customer.priceListCode = "L1";
    q.header.paymentCode = "RD";
    q.header.payment.description = "rimessa diretta";
    q.header.vatMode = "3";
    q.header.vatText = "Fuori campo art. 7";
    q.header.total = "100,00";
    auto row = [](const char *kind, const char *code, const char *desc, const char *qty, const char *price,
                  const char *amount) {
        QuoteRow r;
        r.kind = kind;
        r.articleCode = code;
        r.description = desc;
        r.unit = "pz";
        r.quantity = qty;
        r.price = price;
        r.amount = amount;
        return r;
    };
    q.rows = {row("SART", "A1", "bullone", "1,00", "50,00", "50,00"), row("NART", "", "vite", "1,00", "30,00", "30,00"),
              row("SART", "A2", "dado", "2,00", "10,00", "20,00")};
    q.notes = {{0, "Uno", "prima"}, {0, "Due", "seconda"}};
    const QuoteSaveResult saved = QuoteStore::insert(q);
    // Moves the row identities from 1-3 to 57-59, and the next statement moves the notes to 15 and
    // 16. With identities that differ from grid positions, a mix-up of the two cannot pass unseen.
    // Each shift is larger than the number of rows, so no new identity meets one still in use.
    TestEnv::exec("UPDATE tb_preventivi_descrizione SET I_CodDescPreventivo = I_CodDescPreventivo + 56");
    TestEnv::exec("UPDATE tb_preventivi_note SET I_CodNotePreventivo = I_CodNotePreventivo + 14");
    Caller caller;
    caller.grid.setTag(QString());
    caller.grid.setTextMatrix(1, 0, QString::number(saved.id));
    caller.grid.setTextMatrix(1, 1, QStringLiteral("12"));
    caller.grid.setRow(1);
    QStringList seen;
    // The save of a changed quote asks question 263, and without a Yes it would not go through.
    env.messages().defaultAnswer = vbYes;
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        // The focus begins on the day here, not on the number as in a new quote. The VAT text is
        // shown as it was stored with the quote.
        seen << mFocusName() + "|" + mText(w, "txtDescIva") + "|" + mChild<QLabel>(w, "lblTotale")->text() + "|"
                    + QString::number(mChild<QComboBox>(w, "cmbIva")->currentIndex());
        mClick(w, "cmdModificaNumeroDoc");
        mType(w, "txtNumeroDoc", QStringLiteral("13"));
        mKey(Qt::Key_F2);  // rows read once
        auto *rows = mChild<FlexGrid>(w, "flexMainQuantita");
        seen << gridRows(rows).join(",");
        // After row 58 is removed, row 59 moves up into grid position 2, so the same index selects
        // a different row the second time.
        rows->setRow(2);
        mKey(Qt::Key_F10);  // row 58
        rows->setRow(2);
        mKey(Qt::Key_F12);  // row 59: its quantity, price kept
        mType(w, "txtQuantitaInt", QStringLiteral("4"));
        mKey(Qt::Key_Insert);
        addRow(w, 1, QString(), QStringLiteral("rondella"), QStringLiteral("1"), QString(), QStringLiteral("pz"));
        mKey(Qt::Key_F2);  // prices: the new row on screen
        mTypePrice(w, QStringLiteral("5"), QString(), QString(), QString());
        // 50,00 for the untouched row, 4 x 10,00 for the changed one and 1 x 5,00 for the new one
        // make 95,00. The removed row's 30,00 is gone.
        seen << mChild<QLabel>(w, "lblTotale")->text();
        mKey(Qt::Key_F2);  // notes read once
        auto *notes = mChild<FlexGrid>(w, "flexNote");
        seen << gridRows(notes).join(",");
        // A change whose two boxes were emptied: F8, then F6, shows 229 and
        // still moves on, back in add mode with the editor empty.
        for (int key : {Qt::Key_F8, Qt::Key_F6}) {
            mKey(Qt::Key_F12);
            mTypeInto(w, "txtDescrizione", QString());
            mKey(Qt::Key_A, Qt::ControlModifier);
            mKey(Qt::Key_Backspace);
            mType(w, "txtTitolo", QStringLiteral(" "));
            mKey(key);
            // In order: the message, the current note, the state of the add button, the two boxes,
            // whether the change label shows, and the focus. The button's Tag holds the mode of
            // the editor, UPD while a note is being changed and ADD otherwise. A title of one
            // space counts as empty, hence the 229.
            seen << QString::number(env.messages().last().id) + "|" + QString::number(notes->row()) + "|"
                        + mChild<QPushButton>(w, "cmdNoteAggiungi")->property("Tag").toString() + "|"
                        + mText(w, "txtTitolo") + "|"
                        + mChild<QPlainTextEdit>(w, "txtDescrizione")->toPlainText() + "|"
                        + QString::number(mChild<QLabel>(w, "lblNoteModifica")->isVisible()) + "|" + mFocusName();
        }
        seen << gridRows(notes).join(",");
        mKey(Qt::Key_F10);  // note 15
        addNote(w, QStringLiteral("Tre"), QStringLiteral("terza"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // Fine: 263 answered Yes
    });
    bool blnPreview = true;
    QCOMPARE(frmWizAnaPreventivo::RunMe(2, &caller.grid, &caller.panel, blnPreview, QStringLiteral("12"),
                                        QString::number(saved.id)),
             -1);
    QCOMPARE(env.messages().ids(), QList<int>({229, 229, 263}));
    QCOMPARE(seen, QStringList({"txtGiornoDoc|Fuori campo art. 7|100,00|3",
                                "57|SART|A1|Bullone|Pz|1,00,58|NART||Vite|Pz|1,00,59|SART|A2|Dado|Pz|2,00",
                                "95,00", "15|Uno|prima,16|Due|seconda", "229|2|ADD|||0|txtTitolo",
                                "229|1|ADD|||0|txtTitolo", "15|Uno|prima,16|Due|seconda"}));
    // The quote keeps its identity and only its number changes. Rows and notes refer to it by
    // I_NumPreventivo, so the save has to carry them over to 13 as well, as the next two queries
    // show.
    QCOMPARE(rowsOf("SELECT I_CodPreventivo, I_NumPreventivo, A_PreIva, A_PreDescIva, A_PreTotale FROM "
                    "tb_preventivi_main"),
             QStringList({QString::number(saved.id) + "|13|3|Fuori campo art. 7|95,00"}));
    // Kept rows keep their identities, so the save updates them in place: 57 is untouched, 59 has
    // its new quantity, 58 is deleted, and the new row takes the next identity, 60.
    QCOMPARE(rowsOf("SELECT I_CodDescPreventivo, I_NumPreventivo, A_DescPreQuantita, A_DescPrePrezzo, "
                    "A_DescPreImpTot FROM tb_preventivi_descrizione ORDER BY I_CodDescPreventivo"),
             QStringList({"57|13|1,00|50,00|50,00", "59|13|4,00|10,00|40,00", "60|13|1,00|5,00|5,00"}));
    QCOMPARE(rowsOf("SELECT I_CodNotePreventivo, I_NumPreventivo, A_NotePreTitolo, A_NotePreDescrizione FROM "
                    "tb_preventivi_note ORDER BY I_CodNotePreventivo"),
             QStringList({"16|13|Due|seconda", "17|13|Tre|terza"}));
    QCOMPARE(gridRows(&caller.grid).value(0),
             QString::number(saved.id) + "|13|10/03/2025|Rossi spa||95,00|Fuori campo art. 7");

    // Every row and note removed: nothing reloads, the save deletes them.
    env.messages().clear();
    QStringList after;
    caller.grid.setTextMatrix(1, 1, QStringLiteral("13"));
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F10);
        // F3 goes back to the header and F2 forward again. If the rows were read from the database
        // a second time, the three just removed would come back; the tag "empty" shows that they
        // do not.
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F2);
        after << mChild<FlexGrid>(w, "flexMainQuantita")->tag();
        mKey(Qt::Key_F2);
        after << QString::number(env.messages().last().id) + "|" + QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmWizAnaPreventivo::RunMe(2, &caller.grid, &caller.panel, blnPreview, QStringLiteral("13"),
                                        QString::number(saved.id)),
             0);
    QCOMPARE(after, QStringList({"empty", "163|1"}));

    // A trigger failing a delete leaves the quote as it was.
    TestEnv::exec("CREATE TRIGGER no_delete BEFORE DELETE ON tb_preventivi_descrizione "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // The snapshot is taken after the trigger is created and before the wizard opens. Comparing
    // whole rows afterwards catches a partly written save, not just a missing row.
    const QStringList before = rowsOf("SELECT * FROM tb_preventivi_descrizione ORDER BY 1");
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F10);
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // Fine: refused
        // After the failed save the wizard stays on the last step with the way back still enabled,
        // so the user loses nothing and can try again or leave with Esc.
        after << QString::number(wizard(w)->intCurrentStep()) + "|"
                     + QString::number(mChild<QPushButton>(w, "cmdNav_3")->isEnabled());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmWizAnaPreventivo::RunMe(2, &caller.grid, &caller.panel, blnPreview, QStringLiteral("13"),
                                        QString::number(saved.id)),
             0);
    QCOMPARE(after.last(), QStringLiteral("4|1"));
    QCOMPARE(env.messages().last().id, 100);
    QCOMPARE(rowsOf("SELECT * FROM tb_preventivi_descrizione ORDER BY 1"), before);

    // A quote deleted meanwhile: 225, no window.
    env.messages().clear();
    // No callback is registered, since no window may open. RunMe returns 0 after message 225, and
    // the grid must still be enabled, or the list would be stuck.
    QCOMPARE(frmWizAnaPreventivo::RunMe(2, &caller.grid, &caller.panel, blnPreview, QStringLiteral("99"),
                                        QStringLiteral("99")),
             0);
    QCOMPARE(env.messages().ids(), QList<int>({225}));
    QVERIFY(caller.grid.isEnabled());
}

void TestFrmWizAnaPreventivo::numberAndDateRefusals()
{
    TestEnv env;
    useSession();
    insertMasters();
    for (qint64 n : {1, 2, 5, 6})
        storeHeader(n, kYear, "10", "03");
    Caller caller;
    QStringList seen;
    // The No is kept for the first question that needs an answer. Message 221, shown before it,
    // does not use it up, so it goes to the first 223, and the second 223 gets the default Yes.
    env.messages().answerNext(vbNo);
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        mType(w, "txtNumeroDoc", QStringLiteral("5"));
        mType(w, "txtGiornoDoc", QStringLiteral("09"));
        mType(w, "txtMeseDoc", QStringLiteral("03"));
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("1"));
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F2);
        // The clash is found only at the save. The wizard goes back to step 0 with the number
        // selected, ready to be typed over, and suggests 7, one above the highest stored number.
        mKey(Qt::Key_F2);  // Fine: number taken
        auto *num = mChild<QLineEdit>(w, "txtNumeroDoc");
        seen << env.messages().last().text + "|" + mFocusName() + "|" + num->selectedText() + "|"
                    + QString::number(wizard(w)->intCurrentStep());
        mType(w, "txtNumeroDoc", QStringLiteral("7"));
        for (int i = 0; i < 4; ++i)
            mKey(Qt::Key_F2);
        // Quote 7 would be dated 09/03 while quote 6, a lower number, is dated 10/03. That is a
        // question and not a refusal: No leads back to the day box, and Yes saves the date as it
        // stands.
        mKey(Qt::Key_F2);  // Fine: dated before quote 6, No
        seen << QString::number(env.messages().last().id) + "|" + mFocusName() + "|"
                    + mChild<QLineEdit>(w, "txtGiornoDoc")->selectedText();
        // Four steps forward from the header without typing anything: the row and its price have
        // survived both returns.
        for (int i = 0; i < 4; ++i)
            mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // Fine again: Yes
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(seen, QStringList({"Esiste già un Preventivo con il numero specificato. Si consiglia di inserire nel "
                                "campo 'Numero' il numero 7.|txtNumeroDoc|5|0",
                                "223|txtGiornoDoc|09"}));
    QCOMPARE(env.messages().ids(), QList<int>({221, 223, 223}));
    QCOMPARE(rowsOf("SELECT A_PreGiorno FROM tb_preventivi_main WHERE I_NumPreventivo = 7"), QStringList{"09"});
}

void TestFrmWizAnaPreventivo::notesEditor()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        auto *notes = mChild<FlexGrid>(w, "flexNote");
        auto *modify = mChild<QPushButton>(w, "cmdNoteModifica");
        // With no notes, both the grid and the modify button are disabled. The same tag and button
        // are read at the end, when the last note has been removed.
        seen << notes->tag() + "|" + QString::number(notes->isEnabled()) + "|" + QString::number(modify->isEnabled());
        mType(w, "txtTitolo", QStringLiteral("   "));
        mKey(Qt::Key_Insert);
        seen << QString::number(env.messages().last().id) + "|" + mFocusName() + "|" + notes->tag();
        // A pasted tab stays in its cell; a pasted 13-line text keeps 10 breaks.
        mChild<QLineEdit>(w, "txtTitolo")->setText(QStringLiteral(" A\tB "));
        // Thirteen lines hold twelve breaks. The first ten are kept as CR LF and the last two
        // become spaces, so the text ends in "11 12 13". The spaces around the title are cut off,
        // while its inner tab stays.
        mChild<QPlainTextEdit>(w, "txtDescrizione")->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13"));
        mKey(Qt::Key_Insert);
        addNote(w, QString(), QStringLiteral("solo testo"));
        addNote(w, QStringLiteral("C"), QString());
        seen << gridRows(notes).join(",");
        // F6 from the first wraps to the last; F12 then INS changes in place.
        notes->setRow(1);
        mKey(Qt::Key_F6);
        seen << QString::number(notes->row());
        mKey(Qt::Key_F12);
        seen << mChild<QPushButton>(w, "cmdNoteAggiungi")->property("Tag").toString() + "|" + mText(w, "txtTitolo")
                    + "|" + QString::number(mChild<QLabel>(w, "lblNoteModifica")->isVisible());
        mType(w, "txtTitolo", QStringLiteral("C2"));
        mKey(Qt::Key_F8);  // stores, then wraps to the first
        seen << notes->textMatrix(3, 1) + "|" + QString::number(notes->row()) + "|"
                    + mChild<QPushButton>(w, "cmdNoteAggiungi")->property("Tag").toString();
        // Up and Down stay in the description box.
        mChild<QPlainTextEdit>(w, "txtDescrizione")->setFocus();
        mKey(Qt::Key_Down);
        seen << QString::number(notes->row());
        // In add mode too, another note made current empties the editor: by
        // F8, or chosen in the grid.
        mType(w, "txtTitolo", QStringLiteral("bozza"));
        mKey(Qt::Key_F8);
        seen << QString::number(notes->row()) + "|" + mText(w, "txtTitolo");
        mType(w, "txtTitolo", QStringLiteral("bozza"));
        // A click in the grid drops the draft as F8 does, and it also puts the focus in the title
        // box. Nothing typed in add mode is stored unless Insert is pressed.
        mClickCell(notes, 3, 1);
        seen << QString::number(notes->row()) + "|" + mText(w, "txtTitolo") + "|" + mFocusName();
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F10);
        seen << notes->tag() + "|" + QString::number(modify->isEnabled());
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"empty|0|0", "229|txtTitolo|empty",
                                "0|A\tB|1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11 12 13,0||solo testo,0|C|",
                                "3", "UPD|C|1", "C2|1|ADD", "1", "2|", "3||txtTitolo", "empty|0"}));
}

void TestFrmWizAnaPreventivo::unreadableIdentityClosesTheWizard()
{
    TestEnv env;
    useSession();
    insertMasters();
    storeHeader(1, kYear);
    // Identities below 1: the new quote's cannot be handed to the list.
    TestEnv::exec("UPDATE tb_preventivi_main SET I_CodPreventivo = -1000");
    // New identities are counted on from this value, so the next one is still negative.
    TestEnv::exec("UPDATE sqlite_sequence SET seq = -900 WHERE name = 'tb_preventivi_main'");
    Caller caller;
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("1"));
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F2);
        // No Esc follows: after message 227 the wizard closes by itself.
        mKey(Qt::Key_F2);
    });
    bool blnPreview = true;
    QCOMPARE(frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QVERIFY(!blnPreview);
    QCOMPARE(env.messages().ids(), QList<int>({227}));
    // The quote is in the database although RunMe returned 0. Only the hand-over to the list
    // failed, so the grid keeps its placeholder and no preview is asked for.
    QCOMPARE(rowsOf("SELECT COUNT(*) FROM tb_preventivi_main WHERE I_NumPreventivo = 2"), QStringList{"1"});
    QCOMPARE(caller.grid.tag(), QStringLiteral("empty"));
}

void TestFrmWizAnaPreventivo::lookupsPricesAndReads()
{
    TestEnv env;
    useSession();
    insertMasters();
    // A stored quote without rows and notes, its customer changed since.
    Quote q;
    q.header.number = 4;
    q.header.day = "01";
    q.header.month = "02";
    q.header.year = kYear;
    q.header.customerId = 7;
    q.header.customer.name = "vecchio nome";
    const QuoteSaveResult saved = QuoteStore::insert(q);
    Caller caller;
    caller.grid.setTag(QString());
    caller.grid.setRow(1);
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        // Shows the name stored with the quote, not the one in the master, which is 'rossi spa' by
        // now. Only the first line of the box is compared.
        seen << mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText().section('\n', 0, 0);
        // The customer box is locked: only the refresh reads the master (199, Yes).
        seen << QString::number(mChild<QLineEdit>(w, "txtCodCliente")->isReadOnly()) + "|"
                    + QString::number(mChild<QWidget>(w, "cmdAggiornaCliente")->isVisible());
        mClick(w, "cmdAggiornaCliente");
        // Waits until question 199 has been shown, so that the boxes are not read before the
        // refresh has run. The term RB30 comes with it, although the stored quote had none.
        QTRY_VERIFY_WITH_TIMEOUT(env.messages().contains(199), kWaitBoundMs);
        seen << mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText().section('\n', 0, 0) + "|"
                    + mText(w, "txtCodPagamento");
        mKey(Qt::Key_F2);  // no stored row: 170, the header stays
        seen << QString::number(env.messages().last().id) + "|" + QString::number(wizard(w)->intCurrentStep());
        // The customer deleted since: 156 empties customer and payment, the
        // locked code box included, and the header refuses to go on (159).
        TestEnv::exec("CREATE TABLE tb_tenuto AS SELECT * FROM tb_clienti WHERE I_CodCliente = 7");
        TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente = 7");
        mClick(w, "cmdAggiornaCliente");
        seen << mText(w, "txtCodCliente") + "|" + mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText() + "|"
                    + mText(w, "txtCodPagamento") + "|" + mText(w, "txtDesPagamento");
        mKey(Qt::Key_F2);
        seen << QString::number(env.messages().last().id) + "|" + QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaPreventivo::RunMe(2, &caller.grid, &caller.panel, blnPreview, QStringLiteral("4"),
                                        QString::number(saved.id)),
             0);
    QCOMPARE(seen, QStringList({"Vecchio nome", "1|1", "Rossi spa|RB30", "170|0", "|||", "159|0"}));
    // Esc has thrown away both the refreshed and the emptied customer: the stored quote still has
    // its old name.
    QCOMPARE(mstrRowsOf("SELECT I_CodCliente, A_PreCliente FROM tb_preventivi_main"), QStringLiteral("7|vecchio nome"));
    // The customer back for the new quote.
    TestEnv::exec("INSERT INTO tb_clienti SELECT * FROM tb_tenuto");

    // A new quote: an unknown article (162), a price that is no number (126).
    env.messages().clear();
    seen.clear();
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        mType(w, "txtCodArticolo", QStringLiteral("ZZ"));
        mKey(Qt::Key_F9);
        seen << QString::number(env.messages().last().id) + "|" + mText(w, "txtCodArticolo") + "|" + mFocusName();
        addRow(w, 0, QStringLiteral("A2"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);
        mType(w, "txtPrezzoInt", QStringLiteral("-"));
        // F12 tries to apply the typed price. A lone minus sign is no number, so the message names
        // the box and the focus stays there.
        mKey(Qt::Key_F12);
        seen << env.messages().last().text + "|" + mFocusName();
        // F6 with the same boxes prices nothing and still moves (one row: stays).
        mKey(Qt::Key_F6);
        // The amount cell is still empty and the total is 0,00: the refused text has left no trace
        // in the row.
        seen << mChild<FlexGrid>(w, "flexMainPrezzo")->textMatrix(1, 6) + "|" + mChild<QLabel>(w, "lblTotale")->text();
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"162||txtCodArticolo",
                                "Il campo 'Prezzo' contiene un valore non corretto.|txtPrezzoInt", "|0,00"}));

    // Notes that cannot be read: the database error, then 230.
    QuoteRow row;
    row.kind = kRowArticle;
    row.articleCode = "A1";
    row.description = "bullone";
    row.quantity = "1,00";
    row.price = "5,00";
    row.amount = "5,00";
    q.rows = {row};
    q.header.number = 5;
    q.header.total = "5,00";
    const QuoteSaveResult five = QuoteStore::insert(q);
    // The quote has to be saved before the table is renamed. After that only the reading of the
    // notes can fail, at the third F2, so the wizard stops on the price step, 2.
    TestEnv::exec("ALTER TABLE tb_preventivi_note RENAME TO tb_note_altrove");
    env.messages().clear();
    seen.clear();
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        seen << QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmWizAnaPreventivo::RunMe(2, &caller.grid, &caller.panel, blnPreview, QStringLiteral("5"),
                                        QString::number(five.id)),
             0);
    QCOMPARE(seen, QStringList{"2"});
    QCOMPARE(env.messages().ids(), (QList<int>{100, 230}));
}

// The customer's code emptied: its box keeps the customer until the empty
// code is confirmed (F9), which empties it and leaves the payment term.
void TestFrmWizAnaPreventivo::emptiedCustomerClearedWhenConfirmed()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        auto *box = mChild<QPlainTextEdit>(w, "txtDescCliente");
        // Gives the first line of the box, the first line of its tooltip and the payment code. The
        // tooltip repeats the box's text, so both have to be emptied together.
        const auto shown = [&] {
            return box->toPlainText().section('\n', 0, 0) + "|" + box->toolTip().section('\r', 0, 0) + "|"
                   + mText(w, "txtCodPagamento");
        };
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        seen << shown();
        // Emptying the code alone changes nothing yet, so the second entry equals the first. Only
        // F9 clears the customer, and RB30 stays even then.
        mType(w, "txtCodCliente", QString());
        seen << shown();
        mKey(Qt::Key_F9);
        seen << shown();
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"Rossi spa|Rossi spa|RB30", "Rossi spa|Rossi spa|RB30", "||RB30"}));
    QCOMPARE(env.messages().ids(), QList<int>());
}

void TestFrmWizAnaPreventivo::pastedNonCodesInEveryCodeBox()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList faults, tried;
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        // Run once on the header and once on the rows step, since the check is made on the boxes
        // of the step on screen. A valid customer is needed in between to get past the header.
        faults << mlstPastedCodeFaults(env, w, tried);
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        faults << mlstPastedCodeFaults(env, w, tried);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The names of the boxes tried are compared as well. Without that, a check that found no code
    // box would report no faults and pass. Sorting makes the result independent of the order in
    // which they were visited.
    tried.sort();
    QCOMPARE(tried, QStringList({"txtCodArticolo", "txtCodCliente", "txtCodPagamento"}));
}

void TestFrmWizAnaPreventivo::unreadableNextNumberIsShown()
{
    TestEnv env;
    useSession();
    Caller caller;
    // The shared check gets the call to RunMe as a function, so that it can prepare the table and
    // the window's callback first and start the wizard itself. No masters are needed, as only the
    // number box matters.
    mCheckUnreadableNextNumber(env, QStringLiteral("frmWizAnaPreventivo"), "txtNumeroDoc", QStringLiteral("tb_preventivi_main"), [&] {
        bool blnPreview = false;
        return frmWizAnaPreventivo::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    });
}

QTEST_MAIN(TestFrmWizAnaPreventivo)
#include "tst_frmwizanapreventivo.moc"
