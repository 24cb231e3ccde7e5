// The delivery-note wizard driven by keys, with a register grid and a count
// panel of the test's own: a new note through every step (a customer by F9
// with its defaults, a reason and a destination picked, an article priced
// from the price list, a free article, a comment, an article priced by
// hand, the transport data); the number and date checks of the save; a
// stored note renumbered with rows removed and added; the invoice link; a
// quote copied; the checks of the steps; an identity that cannot be read.
#include "windowdriver.h"
#include "salesfixtures.h"
#include "codeboxcheck.h"
#include "nextnumbercheck.h"

#include "core/globals.h"
#include "core/session.h"
#include "sales/delivery_notes/data/deliverynotenumbering.h"
#include "sales/delivery_notes/data/deliverynotestore.h"
#include "sales/delivery_notes/frmwizanabolla.h"
#include "ui/flexgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace {

// The working year of the session and of the stored notes. Several expected strings spell out
// 2025, so a change here has to be carried into them as well.
constexpr int kYear = 2025;

void useSession()
{
    setCurrentSession(mSalesSession(kYear));
}

// The texts are stored in lower case on purpose: the wizard shows "Rossi spa" for 'rossi spa', and
// the tests expect the capital in the descriptions but not in the stored destination address,
// which stays 'via nord 5'. A2 is left out of the price list, so it has to be priced by hand.
void insertMasters()
{
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RD', 'rimessa diretta')");
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('B30', 'bonifico 30 gg')");
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita')");
    TestEnv::exec("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('F', 'franco')");
    TestEnv::exec("INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) VALUES ('C1', 'bartolini')");
    TestEnv::exec("INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
                  "A_DestComune, A_DestProvincia) VALUES ('D1', 'magazzino nord', 'via nord 5', '20100', 'milano', "
                  "'mi')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A1', 'bullone', 'pz')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A2', 'dado', 'pz')");
    // The figures agree with each other: 10,00 less 1,00 is 9,00, and 9,00 less 10 % is 8,10. A
    // note row for A1 therefore stores price 9,00 and discount 10,00, and two pieces come to
    // 16,20.
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A1', '10,00', '1,00', '8,10')");
    // Customer 7 carries a default for payment, price list, port and carrier, which F9 on the
    // customer brings into the header. Its own delivery address differs from destination D1, so a
    // test can tell which of the two was stored.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliPartitaIva, A_CodPagamento, A_CodListino, A_CodPorto, A_CodVettore, "
                  "A_CliIndirizzoDest, A_CliCapDest, A_CliComuneDest, A_CliProvinciaDest, A_CliTipo) "
                  "VALUES (7, 'rossi spa', 'via roma 1', '00100', 'roma', 'rm', '0123', 'RD', 'L1', 'F', 'C1', "
                  "'via dest 2', '00200', 'tivoli', 'rm', 'CLI')");
    // Same table but another type: the wizard must refuse code 8 as a customer, although the row
    // exists.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (8, 'fornitore', 'FOR')");
    // DDTs 1, 2 and 5 of the year, 9 of the year before: the next is 6.
    const char *ddt = "INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, "
                      "N_BollaNumFattura, N_BollaFatturaAnno) VALUES (?, ?, ?, '02', 0, 0)";
    // The gap at 3 and 4 is used by the date check, which compares a note with the nearest lower
    // number: 3 is held against the 10/02 of note 2, and 6 against the 20/02 of note 5.
    TestEnv::exec(ddt, {1, kYear, "01"});
    TestEnv::exec(ddt, {2, kYear, "10"});
    TestEnv::exec(ddt, {5, kYear, "20"});
    // Were the years mixed, this note would push the proposed number to 10.
    TestEnv::exec(ddt, {9, kYear - 1, "20"});
}

// Stands in for the register window that opens the wizard: a grid of six columns with its heading
// and one blank row, tagged as empty, and the label for the count. Both are handed to RunMe by
// pointer and must outlive the call.
struct Caller
{
    FlexGrid grid;
    QLabel panel;
    Caller()
    {
        grid.setCols(6);
        grid.setRows(2);
        grid.setTag(QStringLiteral("empty"));
    }
};

// The cast is not checked, so it may be given just the widget that mWhenDialog hands over for
// frmWizAnaBolla. Through it the tests read the step: 0 header, 1 rows, 2 prices, 3 transport, 4
// finish.
auto *wizard(QWidget *w) { return static_cast<DocumentWizard *>(w); }

// The index decides the type the row is stored with: 0 gives SART, an article with a code; 1 gives
// NART, a free article; 2 gives COMM, a comment.
void kind(QWidget *w, int intKind)
{
    mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(intKind);
}

// Works on the rows step. The type is set each time because an earlier row may have left another
// one chosen. F9 must come before Insert, as it fetches description and unit from the code; a
// whole quantity such as 2 is stored as 2,00.
void addArticle(QWidget *w, const QString &strCode, const QString &strQty)
{
    kind(w, 0);
    mType(w, "txtCodArticolo", strCode);
    mKey(Qt::Key_F9);
    mType(w, "txtQuantitaInt", strQty);
    mKey(Qt::Key_Insert);
}

void addComment(QWidget *w, const QString &strText)
{
    kind(w, 2);
    mTypeInto(w, "txtDescArticolo", strText);
    mKey(Qt::Key_Insert);
}

// Prices the current row of the prices step and confirms it with F12. The decimals of the discount
// are left alone, so a caller that needs 33,33 types them afterwards and presses F12 again.
void price(QWidget *w, const QString &strWhole, const QString &strDec, const QString &strDiscount)
{
    mType(w, "txtPrezzoInt", strWhole);
    mType(w, "txtPrezzoDec", strDec);
    mType(w, "txtScontoInt", strDiscount);
    mKey(Qt::Key_F12);
}

// The header a save accepts: date 05/03, reason and customer by F9.
void fillHeader(QWidget *w)
{
    // 05/03 falls after the 20/02 of note 5, so a note numbered 6 raises no date question. The
    // customer comes last, which leaves the focus in its box.
    mType(w, "txtGiornoDDT", QStringLiteral("05"));
    mType(w, "txtMeseDDT", QStringLiteral("03"));
    mType(w, "txtCodCausale", QStringLiteral("V"));
    mKey(Qt::Key_F9);
    mType(w, "txtCodCliente", QStringLiteral("7"));
    mKey(Qt::Key_F9);
}

// Next up to the finish step, then Fine.
void nextToFinish(QWidget *w)
{
    // From the header four presses reach the finish step. The bound of five keeps a step that
    // refuses to advance from looping for ever; the closing F2 is pressed in any case, so after a
    // refusal it is one more Next and not Fine.
    for (int i = 0; i < 5 && wizard(w)->intCurrentStep() != wizard(w)->intLastStep(); ++i)
        mKey(Qt::Key_F2);
    mKey(Qt::Key_F2);
}

QString columns(const char *cols, const QString &strWhere = QStringLiteral("I_NumBolla = 6"))
{
    // Columns and condition go into the statement as text, since names cannot be bound as values.
    // Without a condition the row looked at is number 6, the one a new note gets from the stored
    // masters.
    const DbRows h = TestEnv::query(
        QStringLiteral("SELECT %1 FROM tb_bolle_main WHERE %2").arg(QLatin1String(cols), strWhere));
    QStringList out;
    // DbRows is read column first, then row, and just the first row is used. When nothing matched,
    // each column gives "-", so a missing note cannot be mistaken for one with empty fields.
    for (int c = 0; c < h.colCount(); ++c)
        out << (h.rowCount() ? h.at(c, 0).toString() : QStringLiteral("-"));
    return out.join('|');
}

// One string per row, ten cells joined by bars, in the order of the row identity. The identity is
// the first cell; a test that cannot know it, because the database gave it out, cuts that cell
// off.
QStringList storedRows(int intNumber)
{
    const DbRows r = TestEnv::query("SELECT I_CodDescBolla, A_DescBollaTipoArticolo, A_CodArticolo, "
                                    "A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, "
                                    "A_DescBollaColli, A_DescBollaPrezzo, A_DescBollaSconto, A_DescBollaImpTot "
                                    "FROM tb_bolle_descrizione WHERE I_NumBolla = ? AND N_BollaAnno = ? "
                                    "ORDER BY I_CodDescBolla",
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

// DDT 57 of the year with rows 57, 58 and 59; the link given.
qint64 storeDdt57(int intLink = 0, int intLinkYear = 0)
{
    // The delivery address 'via vecchia 9' differs on purpose from the one destination D1 has now,
    // so a save that read the master again would show. A link of 0 and 0 means the note is still
    // open to invoicing, -1 and -1 that it is not to be attached.
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, A_CodCausale, "
                  "A_BollaCausale, I_CodCliente, A_BollaCliente, A_BollaIndirizzoDest, A_BollaComuneDest, "
                  "A_CodDestinazione, A_BollaDestinazione, A_BollaTotale, A_BollaPeso, N_BollaColli, "
                  "N_BollaNumFattura, N_BollaFatturaAnno, I_NumPreventivo, N_PreAnno, A_BollaPreventivo, "
                  "A_BollaDataInizioTrasporto, A_BollaOraInizioTrasporto, B_BollaStampaPrezzi) VALUES (57, ?, '25', "
                  "'02', 'V', 'Vendita', 7, 'Rossi spa', 'via vecchia 9', 'lodi', 'D1', 'Magazzino nord', '18,00', "
                  "'12,5', 3, ?, ?, 4, 2024, '01/12/2024', '05/03/2024', '08:30', -1)",
                  {kYear, intLink, intLinkYear});
    // Three rows of three types with fixed identities, so that a test can follow one row through a
    // change. The first has a quantity of three decimals: 1,125 at 8,00 is 9,00.
    const char *row = "INSERT INTO tb_bolle_descrizione (I_CodDescBolla, I_NumBolla, N_BollaAnno, A_CodArticolo, "
                      "A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaColli, "
                      "A_DescBollaTipoArticolo, A_DescBollaPrezzo, A_DescBollaImpTot, A_DescBollaSconto) "
                      "VALUES (?, 57, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')";
    TestEnv::exec(row, {57, kYear, "A1", "bullone", "pz", "1,125", "1", "SART", "8,00", "9,00"});
    TestEnv::exec(row, {58, kYear, "", "vite", "pz", "2,00", "", "NART", "", ""});
    TestEnv::exec(row, {59, kYear, "", "nota", "", "", "", "COMM", "", ""});
    // The identity comes from the database and is needed to open the note, because RunMe takes it
    // next to the number.
    return TestEnv::query("SELECT I_CodBolla FROM tb_bolle_main WHERE I_NumBolla = 57").at(0, 0).toLongLong();
}

} // namespace

// Each test builds its own TestEnv, so none sees another's notes. What lies outside it, such as
// the global print-prices setting or a message presenter put in place by hand, has to be set back
// by the test that changed it.
class TestFrmWizAnaBolla : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newDdtWalkedWithKeys();
    void numberAndDateChecksOfTheSave();
    void numberStoredByAnotherCopyDuringTheSave();
    void modifyRenumbersUpdatesInsertsAndDeletes();
    void modifyLinkAndVanishedNote();
    void quoteCopiedIntoTheNote();
    void headerRowAndTransportChecks();
    void unreadableIdentityClosesTheWizard();
    void codeHintsEmptyCodesAndEditMarker();
    void unreadableNextNumberIsShown();
    void pastedNonCodesInEveryCodeBox();
    void quoteWithoutPaymentTextEmptiesThePayment();
    void totalOfNoRowsIsZero();
};

void TestFrmWizAnaBolla::newDdtWalkedWithKeys()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList seen, picked;
    // The lambda is registered first because RunMe keeps control until the wizard closes. What it
    // sees is collected in seen and compared afterwards: a failed QCOMPARE inside would leave just
    // the lambda, with the wizard still open.
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        seen << mText(w, "txtNumeroDDT") + "|" + mFocusName();
        mType(w, "txtGiornoDDT", QStringLiteral("5"));
        mType(w, "txtMeseDDT", QStringLiteral("3"));
        // The leading zeros go when F9 looks the code up: 007 becomes 7, and the customer's port,
        // payment and carrier arrive with it.
        mType(w, "txtCodCliente", QStringLiteral("007"));
        mKey(Qt::Key_F9);
        seen << mText(w, "txtCodCliente") + "|" + mText(w, "txtCodPorto") + "|" + mText(w, "txtCodPagamento") + "|"
                    + mText(w, "txtCodVettore") + "|" + mText(w, "txtDescVettore");
        // Armed before the click, because the click itself opens the picker and does not come back
        // until it is closed.
        mWhenPicker(QStringLiteral("frmListSearchCausali"), 1, picked);
        mClick(w, "cmdTrovaCausale");
        mWhenPicker(QStringLiteral("frmListSearchDestinazioni"), 1, picked);
        mClick(w, "cmdTrovaDestinazione");
        mRefocus(mChild<QLineEdit>(w, "txtCodDestinazione"));
        seen << mText(w, "txtCodCausale") + "|" + mText(w, "txtDescCausale") + "|" + mText(w, "txtDescDestinazione");
        mKey(Qt::Key_F2);  // rows
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName();
        addArticle(w, QStringLiteral("A1"), QStringLiteral("2"));
        // A free article has no code to look up, so description and unit are typed. Quantity 1
        // with decimals 5 means 1,50, not 1,05.
        kind(w, 1);
        mTypeInto(w, "txtDescArticolo", QStringLiteral("Bulloni"));
        mType(w, "txtUnitaMisura", QStringLiteral("pz"));
        mType(w, "txtQuantitaInt", QStringLiteral("1"));
        mType(w, "txtQuantitaDec", QStringLiteral("5"));
        mType(w, "txtColli", QStringLiteral("2"));
        mKey(Qt::Key_Insert);
        addComment(w, QStringLiteral("Consegna al piano"));
        addArticle(w, QStringLiteral("A2"), QStringLiteral("3"));
        seen << mGridColumn(mChild<FlexGrid>(w, "flexArticoli"), 3).join(",");
        mKey(Qt::Key_F2);  // prices, on the last row
        // The discount ends as 33,33. The unit price is rounded before it is multiplied: 10,00
        // less 33,33 % is 6,667, hence 6,67, and three pieces make 20,01. Rounding at the end
        // would give 20,00.
        price(w, QStringLiteral("10"), QString(), QStringLiteral("33"));
        mType(w, "txtScontoDec", QStringLiteral("33"));
        mKey(Qt::Key_F12);
        // F6 goes one row up. The step opened on A2, the last of the four rows, so the first press
        // lands on the comment, where the price boxes are disabled and picFocus holds the focus,
        // and the next on the free article.
        mKey(Qt::Key_F6);  // the comment: nothing to price
        seen << QString::number(mChild<QLineEdit>(w, "txtPrezzoInt")->isEnabled()) + "|" + mFocusName();
        mKey(Qt::Key_F6);
        // 2,50 less 10 % is 2,25, and 1,5 pieces make 3,375, rounded to 3,38. With 16,20 and 20,01
        // the note comes to 39,59.
        price(w, QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("10"));
        seen << mGridColumn(mChild<FlexGrid>(w, "flexMainPrezzo"), 8).join(",") + "|"
                    + mChild<QLabel>(w, "lblTotBolla")->text();
        mKey(Qt::Key_F2);  // transport
        // The parcels are summed from the rows; the free article's 2 are the sole ones typed.
        seen << mText(w, "txtColliTot");
        mType(w, "txtGiornoRitiro", QStringLiteral("05"));
        mType(w, "txtMeseRitiro", QStringLiteral("03"));
        mType(w, "txtAnnoRitiro", QStringLiteral("25"));
        mType(w, "txtGiornoInizioTrasporto", QStringLiteral("5"));
        mType(w, "txtMeseInizioTrasporto", QStringLiteral("3"));
        mType(w, "txtAnnoInizioTrasporto", QStringLiteral("2025"));
        auto *hour = mChild<QComboBox>(w, "cmbOraInizioTrasporto");
        hour->setCurrentIndex(hour->findText(QStringLiteral("08:30")));
        mType(w, "txtPesoInt", QStringLiteral("12"));
        mType(w, "txtPesoDec", QStringLiteral("5"));
        // Ticked, it stores -1 in both link fields and puts an N in the register's state column.
        mClick(w, "chkNonAllegare");
        // The notes take no Enter and at most 110 characters.
        mTypeInto(w, "txtNote", QStringLiteral("Al piano"));
        mKey(Qt::Key_Return);
        // Typing goes on at the end of the text already there. "Al piano" is 8 characters, so of
        // these 110 just 102 fit.
        mTypeInto(w, "txtNote", QString(110, u'x'));
        mKey(Qt::Key_F2);  // finish
        // Leaving the transport step completes the short entries: year 25 is now 2025 and weight
        // decimals 5 are 50.
        seen << mText(w, "txtAnnoRitiro") + "|" + mText(w, "txtPesoDec") + "|" + mFocusName();
        mKey(Qt::Key_F2);  // Fine
        // If Fine was refused the wizard is still open, and Escape lets RunMe return, so the test
        // fails on its result instead of hanging.
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    const int intResult = frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    // Messages shown on the way are added to seen. The expected list has none, so an unforeseen
    // one fails the comparison and appears there with its text.
    for (const ShownMessage &m : env.messages().shown())
        seen << QString::number(m.id) + ":" + m.text + m.details;
    QCOMPARE(seen, QStringList({"6|txtNumeroDDT", "7|F|RD|C1|Bartolini", "V|Vendita|Magazzino nord",
                                "1|txtCodArticolo", "Bullone,Bulloni,Consegna al piano,Dado", "0|picFocus",
                                "16,20,3,38,,20,01|39,59", "2", "2025|50|chkAnteprimaDDT"}));
    // RunMe gives -1 when the note was saved and 0 when it was abandoned.
    QCOMPARE(intResult, -1);
    QVERIFY(blnPreview);
    // The address stored is that of the destination picked by hand, not the customer's 'via dest
    // 2'. Without a quote its number and year are 0 and its date is empty.
    QCOMPARE(columns("I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, A_CodCausale, A_BollaCausale, I_CodCliente, "
                     "A_BollaCliente, A_CodPorto, A_BollaPorto, A_CodPagamento, A_BollaPagamento, A_CodVettore, "
                     "A_BollaVettore, A_CodDestinazione, A_BollaDestinazione, A_BollaIndirizzoDest, A_BollaCapDest, "
                     "A_BollaComuneDest, A_BollaProvinciaDest, A_CodListino, A_BollaTotale, A_BollaPeso, "
                     "N_BollaColli, N_BollaNumFattura, N_BollaFatturaAnno, I_NumPreventivo, N_PreAnno, "
                     "A_BollaPreventivo, A_BollaAnnoRitiro, A_BollaDataInizioTrasporto, A_BollaOraInizioTrasporto"),
             QStringLiteral("6|05|03|2025|V|Vendita|7|Rossi spa|F|Franco|RD|Rimessa diretta|C1|Bartolini|D1|"
                            "Magazzino nord|via nord 5|20100|milano|mi|L1|39,59|12,50|2|-1|-1|0|0||2025|05/03/2025|"
                            "08:30"));
    QCOMPARE(columns("A_BollaNote"), QStringLiteral("Al piano") + QString(102, u'x'));
    QStringList rows = storedRows(6);
    // The first cell is the identity given out by the database, so it is cut off before the
    // comparison.
    for (QString &r : rows)
        r = r.section('|', 1);
    QCOMPARE(rows, QStringList({"SART|A1|Bullone|Pz|2,00||9,00|10,00|16,20",
                                "NART||Bulloni|pz|1,50|2|2,50|10,00|3,38", "COMM||Consegna al piano||||||",
                                "SART|A2|Dado|Pz|3,00||10,00|33,33|20,01"}));
    // The register shows the date as typed; the data file holds two digits.
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 1), QStringLiteral("6|5/3/2025|Vendita|Rossi spa|N"));
    QVERIFY(caller.grid.cellFontBold(1, 5));
    QCOMPARE(caller.grid.cellFontSize(1, 5), 9.0);
    QCOMPARE(caller.grid.cellForeColor(1, 5), QColor(0, 0, 255));
    // The panel counts the rows of the register, which held none before, and not the notes of the
    // year in the database.
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale DDT: 1"));
}

void TestFrmWizAnaBolla::numberAndDateChecksOfTheSave()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        addArticle(w, QStringLiteral("A1"), QStringLiteral("1"));
        // Number 6 taken meanwhile: 166 proposes 7, back on the number.
        TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese) "
                      "VALUES (6, ?, '01', '01')", {kYear});
        // From the rows step this runs through to Fine, where the save finds the number taken and
        // leads back to the header. The old number comes back selected, so typing replaces it.
        nextToFinish(w);
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName() + "|"
                    + mChild<QLineEdit>(w, "txtNumeroDDT")->selectedText();
        // Number 3 of 04/02 comes before DDT 2's 10/02: 171, No: the day.
        mType(w, "txtNumeroDDT", QStringLiteral("3"));
        mType(w, "txtGiornoDDT", QStringLiteral("04"));
        mType(w, "txtMeseDDT", QStringLiteral("02"));
        // The answer is queued before the keys that raise the question, because the message is
        // answered as soon as it is shown.
        env.messages().answerNext(vbNo);
        nextToFinish(w);
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName() + "|"
                    + mChild<QLineEdit>(w, "txtGiornoDDT")->selectedText();
        // Yes saves.
        env.messages().answerNext(vbYes);
        nextToFinish(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(seen, QStringList({"0|txtNumeroDDT|6", "0|txtGiornoDDT|04"}));
    // The number is tested before the date: the first attempt stops at 166 without asking about
    // the date, and the two attempts with number 3 each ask 171, answered No and then Yes.
    QCOMPARE(env.messages().ids(), QList<int>({166, 171, 171}));
    QVERIFY(env.messages().shown().at(0).text.endsWith(QStringLiteral("il numero 7.")));
    QCOMPARE(columns("A_BollaGiorno, A_BollaMese", QStringLiteral("I_NumBolla = 3")), QStringLiteral("04|02"));
}

// Another copy stores the note's number while the date question is open:
// the save's own check inside its write finds it taken, shows 166 with the
// next number and sends the user back to the number; nothing stored twice.
void TestFrmWizAnaBolla::numberStoredByAnotherCopyDuringTheSave()
{
    TestEnv env;
    useSession();
    insertMasters();
    // A presenter put in front of the recording one. Being called while question 171 is open, it
    // can store number 6 at the moment between the wizard's first look at the numbers and its
    // write; it then passes the message on, so recording and answer work as usual.
    struct OtherCopySaves : MessagePresenter
    {
        RecordingPresenter &recorder;
        explicit OtherCopySaves(RecordingPresenter &r) : recorder(r) {}
        int present(const ShownMessage &msg) override
        {
            if (msg.id == DdtMessage::kDateBeforePrevious)
                TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese) "
                              "VALUES (6, ?, '01', '01')", {kYear});
            return recorder.present(msg);
        }
    } otherCopy(env.messages());
    mSetMessagePresenter(&otherCopy);
    Caller caller;
    QString seen;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        fillHeader(w);
        // 04/02 comes before DDT 5's 20/02: 171, answered Yes.
        mType(w, "txtGiornoDDT", QStringLiteral("04"));
        mType(w, "txtMeseDDT", QStringLiteral("02"));
        mKey(Qt::Key_F2);
        addArticle(w, QStringLiteral("A1"), QStringLiteral("1"));
        nextToFinish(w);
        seen = QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName() + "|"
               + mChild<QLineEdit>(w, "txtNumeroDDT")->selectedText();
        // Number 7 with the same 04/02 raises no date question this time: the note before it is
        // now the other copy's 6, dated 01/01. Hence just one 171 in the list of messages.
        mType(w, "txtNumeroDDT", QStringLiteral("7"));
        nextToFinish(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    const int intResult = frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    // Set back before the first comparison, since a failing one leaves the function and otherCopy,
    // a local object, would stay registered after its end.
    mSetMessagePresenter(&env.messages());
    QCOMPARE(intResult, -1);
    QCOMPARE(seen, QStringLiteral("0|txtNumeroDDT|6"));
    QCOMPARE(env.messages().ids(), QList<int>({171, 166}));
    QVERIFY(env.messages().shown().at(1).text.endsWith(QStringLiteral("il numero 7.")));
    // The default condition looks at number 6: one row means that the other copy's note is there
    // and this one was not written beside it.
    QCOMPARE(columns("COUNT(*)"), QStringLiteral("1"));
    QCOMPARE(columns("A_BollaGiorno, A_BollaMese", QStringLiteral("I_NumBolla = 7")), QStringLiteral("04|02"));
}

void TestFrmWizAnaBolla::modifyRenumbersUpdatesInsertsAndDeletes()
{
    TestEnv env;
    useSession();
    insertMasters();
    const qint64 id = storeDdt57();
    Caller caller;
    // The register now holds a real row, so the tag is cleared, and its first two cells get
    // identity and number of the note to be changed. The save writes the new number and date back
    // into this row.
    caller.grid.setTag(QString());
    caller.grid.setTextMatrix(1, 0, QString::number(id));
    caller.grid.setTextMatrix(1, 1, QStringLiteral("57"));
    caller.grid.setRow(1);
    // Mode 2 opens a stored note, given by number and identity. The number stays 57 in each run,
    // because the first two must leave the note as it was.
    auto run = [&] {
        bool blnPreview = false;
        return frmWizAnaBolla::RunMe(2, &caller.grid, &caller.panel, blnPreview, QStringLiteral("57"),
                                     QString::number(id));
    };
    const QStringList before = storedRows(57);
    QStringList seen;

    // Renumbered onto DDT 5: 165; a trigger that refuses the delete of the
    // removed row: the error shown, everything as before.
    TestEnv::exec("CREATE TRIGGER trg_no_delete BEFORE DELETE ON tb_bolle_descrizione "
                  "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END");
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        // In this mode the number is locked and its unlock button shows, while the quote search is
        // hidden; the focus therefore starts on the day and not on the number.
        seen << mFocusName() + "|" + QString::number(mChild<QLineEdit>(w, "txtNumeroDDT")->isReadOnly()) + "|"
                    + QString::number(mChild<QPushButton>(w, "cmdModificaNumeroDDT")->isVisible()) + "|"
                    + QString::number(mChild<QPushButton>(w, "cmdTrovaPreventivo")->isVisible()) + "|"
                    + mText(w, "txtGiornoInizioTrasporto") + "|" + mText(w, "txtPesoDec") + "|"
                    + mChild<QComboBox>(w, "cmbOraInizioTrasporto")->currentText();
        mClick(w, "cmdModificaNumeroDDT");
        mType(w, "txtNumeroDDT", QStringLiteral("5"));
        mKey(Qt::Key_F2);
        seen << mGridTexts(mChild<FlexGrid>(w, "flexArticoli")).join(",");
        // F8 goes one row down and F10 removes the row reached, which is 58. The removal stays in
        // the wizard until the save.
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F10);
        nextToFinish(w);
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName();
        // Number 58 is free, so this attempt gets as far as the write. There the trigger refuses
        // the delete of row 58, and the whole change has to be undone, the new number included.
        mType(w, "txtNumeroDDT", QStringLiteral("58"));
        nextToFinish(w);
        seen << QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);
    // Each attempt first asks 264, whether to renumber. The first then ends with 165, the number
    // taken, and the second with 100, which carries the database's own error text.
    QCOMPARE(env.messages().ids(), QList<int>({264, 165, 264, 100}));
    QVERIFY(env.messages().last().details.contains(QStringLiteral("riga bloccata")));
    QCOMPARE(storedRows(57), before);
    QCOMPARE(columns("I_NumBolla", QStringLiteral("I_CodBolla = %1").arg(id)), QStringLiteral("57"));
    TestEnv::exec("DROP TRIGGER trg_no_delete");

    // Renumbered, 264 answered No: nothing written, the finish step stays.
    env.messages().clear();
    // Carries out the deletions left pending by the wizard just closed. The test function does not
    // return to the main event loop between two runs, so they are asked for here, before the next
    // wizard opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        mClick(w, "cmdModificaNumeroDDT");
        mType(w, "txtNumeroDDT", QStringLiteral("61"));
        // Declining the renumbering is no error: the wizard stays on the finish step with Fine
        // still enabled, so the user can press it again or go back.
        env.messages().answerNext(vbNo);
        nextToFinish(w);
        seen << QString::number(wizard(w)->intCurrentStep()) + "|"
                    + QString::number(wizard(w)->navButton(DocumentWizard::navFinish)->isEnabled());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);
    QCOMPARE(env.messages().ids(), QList<int>({264}));
    QCOMPARE(storedRows(57), before);

    // Row 58 removed, one added, renumbered 60 (264 Yes).
    env.messages().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        mClick(w, "cmdModificaNumeroDDT");
        mType(w, "txtNumeroDDT", QStringLiteral("60"));
        mKey(Qt::Key_F2);
        // A stored quantity of three decimals shows whole in the editor.
        mKey(Qt::Key_F12);
        seen << mText(w, "txtQuantitaInt") + "," + mText(w, "txtQuantitaDec");
        // The second F12 leaves the edit of row 57 again, without a change to it.
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F10);
        kind(w, 1);
        mTypeInto(w, "txtDescArticolo", QStringLiteral("dado"));
        mType(w, "txtUnitaMisura", QStringLiteral("pz"));
        mType(w, "txtQuantitaInt", QStringLiteral("4"));
        mKey(Qt::Key_Insert);
        // Rows read from the database keep their identity in column 0 and a new one has 0 there;
        // the save tells by it which to update and which to insert. The parcels are summed again
        // from the rows and read 1, not the 3 stored in the header.
        seen << mGridColumn(mChild<FlexGrid>(w, "flexArticoli"), 0).join(",") + "|" + mText(w, "txtColliTot");
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        // Takes the sum of the quantities as weight: 1,125 of row 57 and 4 of the new row give
        // 5,125. The third decimal is kept.
        mClick(w, "chkSommaQuantitaArt");
        seen << mText(w, "txtPesoInt") + "," + mText(w, "txtPesoDec");
        nextToFinish(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), -1);
    QCOMPARE(env.messages().ids(), QList<int>({264}));
    // The entries of all three runs, in order. The second is one string written as two literals
    // without a comma between them; a comma there would make it two entries and shift the rest.
    QCOMPARE(seen, QStringList({"txtGiornoDDT|1|1|0|05|5|08:30", "57|SART|A1|Bullone|Pz|1,125|1,58|NART||Vite|Pz|2,00|,"
                                "59|COMM||Nota|||",
                                "0|txtNumeroDDT", "4", "4|1", "1,125", "57,59,0|1", "5,125"}));
    // The rows moved with the note: none is left under 57, the two that stayed keep their
    // identities under 60, and the new one comes last.
    QCOMPARE(storedRows(57), QStringList());
    const QStringList after = storedRows(60);
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.at(0).section('|', 0, 0), QStringLiteral("57"));
    QCOMPARE(after.at(1).section('|', 0, 0), QStringLiteral("59"));
    QVERIFY(after.at(2).endsWith(QStringLiteral("NART||Dado|pz|4,00||||")));
    // Looked for by identity alone, so the removed row cannot have survived under another note
    // number either.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_bolle_descrizione WHERE I_CodDescBolla = 58").at(0, 0).toInt(), 0);
    // Year and source quote kept; the link open; the start date as loaded;
    // the delivery address as stored.
    QCOMPARE(columns("N_BollaAnno, I_NumPreventivo, N_PreAnno, A_BollaPreventivo, N_BollaNumFattura, A_BollaPeso, "
                     "A_BollaDataInizioTrasporto, A_BollaIndirizzoDest",
                     QStringLiteral("I_NumBolla = 60")),
             QStringLiteral("2025|4|2024|01/12/2024|0|5,125|05/03/2024|via vecchia 9"));
    QCOMPARE(caller.grid.textMatrix(1, 1), QStringLiteral("60"));
    QCOMPARE(caller.grid.textMatrix(1, 2), QStringLiteral("25/02/2025"));
}

void TestFrmWizAnaBolla::modifyLinkAndVanishedNote()
{
    TestEnv env;
    useSession();
    insertMasters();
    const qint64 id = storeDdt57(12, kYear);
    Caller caller;
    caller.grid.setTag(QString());
    caller.grid.setTextMatrix(1, 0, QString::number(id));
    caller.grid.setTextMatrix(1, 5, QStringLiteral("A"));
    caller.grid.setRow(1);
    // Packs both results into one number. Saved without preview is -10, saved with preview -9,
    // abandoned 0; the last also shows that the preview flag, passed in as true, was set to false.
    auto run = [&](const QString &strNumber = QStringLiteral("57")) {
        bool blnPreview = true;
        const int r = frmWizAnaBolla::RunMe(2, &caller.grid, &caller.panel, blnPreview, strNumber, QString::number(id));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r * 10 + int(blnPreview);
    };
    QStringList seen;

    // Taken by invoice 12: no unlock, no box; the link and the "A" stay.
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        // The check box sits on a later step, so isVisible would be false here in any case;
        // isHidden tells whether the box itself was hidden.
        seen << QString::number(mChild<QPushButton>(w, "cmdModificaNumeroDDT")->isVisible())
                    + QString::number(mChild<QCheckBox>(w, "chkNonAllegare")->isHidden());
        mChild<QCheckBox>(w, "chkAnteprimaDDT")->setChecked(false);
        nextToFinish(w);
    });
    QCOMPARE(run(), -10);
    QCOMPARE(columns("N_BollaNumFattura, N_BollaFatturaAnno", QStringLiteral("I_NumBolla = 57")),
             QStringLiteral("12|2025"));
    QCOMPARE(caller.grid.textMatrix(1, 5), QStringLiteral("A"));

    // Not to be attached, unticked: open again.
    TestEnv::exec("UPDATE tb_bolle_main SET N_BollaNumFattura = -1, N_BollaFatturaAnno = -1");
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        seen << QString::number(mChild<QPushButton>(w, "cmdModificaNumeroDDT")->isVisible())
                    + QString::number(mChild<QCheckBox>(w, "chkNonAllegare")->isChecked());
        // The box to untick is on the transport step, three presses away from the header.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mClick(w, "chkNonAllegare");
        nextToFinish(w);
    });
    QCOMPARE(run(), -9);
    // Unticked, both link fields go from -1 to 0, and the state cell in the register is emptied
    // with them.
    QCOMPARE(columns("N_BollaNumFattura, N_BollaFatturaAnno", QStringLiteral("I_NumBolla = 57")), QStringLiteral("0|0"));
    QCOMPARE(caller.grid.textMatrix(1, 5), QString());

    // Every row removed, Back, Next: the rows are not read again; Next 163.
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        // The three rows are removed and the header visited again. If the rows were read from the
        // database a second time the removed ones would come back; the grid has to keep its
        // "empty" tag instead.
        mKey(Qt::Key_F2);
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F10);
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F2);
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mChild<FlexGrid>(w, "flexArticoli")->tag();
        mKey(Qt::Key_F2);
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName();
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);
    QCOMPARE(env.messages().ids(), QList<int>({163}));

    // Deleted after opening: 169 at the finish, nothing written.
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F10);
        // The note disappears while the wizard is open and holds a removed row. The save must
        // notice this before it touches the rows: all three are still stored afterwards.
        TestEnv::exec("DELETE FROM tb_bolle_main WHERE I_NumBolla = 57");
        nextToFinish(w);
        seen << QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);
    QCOMPARE(env.messages().ids(), QList<int>({169}));
    QCOMPARE(storedRows(57).size(), 3);

    // Gone before the opening: 169, the wizard is never shown.
    env.messages().clear();
    // No handler is armed for this run, because RunMe has to return by itself before it shows
    // anything.
    QCOMPARE(run(), 0);
    QCOMPARE(env.messages().ids(), QList<int>({169}));
    // A note without rows cannot pass the header: 170.
    TestEnv::exec("DELETE FROM tb_bolle_descrizione");
    // The old rows are cleared first, since this stores rows with the same identities 57 to 59
    // again. They are then deleted once more to leave a note that has a header and nothing else.
    storeDdt57();
    TestEnv::exec("DELETE FROM tb_bolle_descrizione");
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        seen << QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);
    QCOMPARE(env.messages().ids(), QList<int>({170}));
    QCOMPARE(seen, QStringList({"01", "01", "1|empty", "1|txtDescArticolo", "4", "0"}));
}

void TestFrmWizAnaBolla::quoteCopiedIntoTheNote()
{
    TestEnv env;
    useSession();
    insertMasters();
    // Quote 12 of 2024: two articles and a comment, its own prices and
    // payment; its customer 9 is no longer there.
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, "
                  "A_PreCliente, A_PreIndirizzo, A_PreCap, A_PreComune, A_PreProvincia, A_PrePIva, A_CodPagamento, "
                  "A_PrePagamento, A_CodListino) VALUES (12, '05', '03', 2024, 9, 'bianchi srl', 'via po 3', "
                  "'10100', 'torino', 'to', '0999', 'B30', 'bonifico 30 gg', 'L9')");
    const char *row = "INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_CodArticolo, "
                      "A_DescPreArticolo, A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, A_DescPreSconto, "
                      "A_DescPreTipoArticolo) VALUES (12, 2024, ?, ?, ?, ?, ?, ?, ?)";
    // Without a discount, 2 at 1500,00 make 3.000,00. The last row, 10 at 1,00 less 10 %, adds
    // 9,00, so the note comes to 3.009,00, shown with the thousands separator.
    TestEnv::exec(row, {"A1", "bullone", "pz", "2,00", "1500,00", "", "SART"});
    TestEnv::exec(row, {"", "trasporto incluso", "", "", "", "", "COMM"});
    TestEnv::exec(row, {"A2", "dado", "pz", "10,00", "1,00", "10,00", "SART"});
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        // A note typed before the copy is replaced.
        mTypeInto(w, "txtNote", QStringLiteral("a mano"));
        // Typed by hand, 12 is looked up in the working year: 231.
        mType(w, "txtCodPreventivo", QStringLiteral("12"));
        mKey(Qt::Key_F9);
        seen << mText(w, "txtCodPreventivo") + "|" + QString::number(env.messages().last().id);
        // A second handler, set inside the first, for the picker that the click below opens over
        // the wizard.
        mWhenDialog(QStringLiteral("frmListSearchPreventivi"), [&](QWidget *p) {
            mChild<QComboBox>(p, "cmbYear")->setCurrentText(QStringLiteral("2024"));
            auto *g = mChild<FlexGrid>(p, "flexMain");
            // The grid may fill some time after the year is changed, so the test waits for rows,
            // within a bound, before it chooses one. The focus is put in the grid so that F2
            // reaches it there.
            QTRY_VERIFY_WITH_TIMEOUT(!mblnGridIsEmpty(g), kWaitBoundMs);
            g->setFocus(Qt::MouseFocusReason);
            g->setRow(1);
            mKey(Qt::Key_F2);
        });
        mClick(w, "cmdTrovaPreventivo");
        // Customer 9 is not among the masters, yet its name appears, because the copy takes the
        // texts held by the quote. The typed note gives way to the reference to the quote.
        seen << mText(w, "txtCodPreventivo") + "|" + mText(w, "txtDescPreventivo") + "|" + mText(w, "txtCodCliente")
                    + "|" + mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText().section('\n', 0, 0).trimmed()
                    + "|" + mText(w, "txtCodPagamento") + "|" + mText(w, "txtDescPagamento") + "|"
                    + mChild<QPlainTextEdit>(w, "txtNote")->toPlainText();
        mType(w, "txtCodCausale", QStringLiteral("V"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        // The copied rows have identity 0: they are new to this note, whatever identity they had
        // in the quote.
        seen << mGridTexts(mChild<FlexGrid>(w, "flexArticoli")).join(",");
        mKey(Qt::Key_F2);
        seen << mGridTexts(mChild<FlexGrid>(w, "flexMainPrezzo")).join(",") + "|"
                    + mChild<QLabel>(w, "lblTotBolla")->text();
        nextToFinish(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    const int intResult = frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    QCOMPARE(seen,
             QStringList({"|231",
                          "12|05/03/2024|9|Bianchi srl|B30|Bonifico 30 gg|Riferimento ns preventivo n° 12 del 05/03/2024",
                          "0|SART|A1|Bullone|Pz|2,00|,0|COMM||Trasporto incluso|||,0|SART|A2|Dado|Pz|10,00|",
                          "0|SART|A1|Bullone|Pz|2,00|1.500,00||3.000,00,0|COMM||Trasporto incluso|||||,"
                          "0|SART|A2|Dado|Pz|10,00|1,00|10,00|9,00|3.009,00"}));
    // Just the failed lookup is reported; copying a quote whose customer no longer exists raises
    // no message.
    QCOMPARE(env.messages().ids(), QList<int>({231}));
    QCOMPARE(intResult, -1);
    QCOMPARE(columns("I_NumPreventivo, N_PreAnno, A_BollaPreventivo, I_CodCliente, A_BollaCliente, A_CodListino, "
                     "A_CodPagamento, A_BollaNote"),
             QStringLiteral("12|2024|05/03/2024|9|Bianchi srl|L9|B30|Riferimento ns preventivo n° 12 del 05/03/2024"));
}

void TestFrmWizAnaBolla::headerRowAndTransportChecks()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList seen;
    // A setting shared by the whole program, here to see that the wizard's own box starts ticked.
    // It is set back to false once the wizard has closed.
    gblnPrintPricesDdt = true;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        seen << QString::number(mChild<QCheckBox>(w, "chkStampaPrezzi")->isChecked());
        // Presses Next and records where that led as one string: label, step, focus, message
        // number and the field named between quotes. "number:0txtNumeroDDT159Numero DDT" reads as
        // step 0, focus on the number, message 159 about "Numero DDT". A 0 at the end means no
        // message; the messages are cleared for the next call.
        auto step = [&](const QString &strLabel) {
            mKey(Qt::Key_F2);
            const ShownMessage m = env.messages().count() ? env.messages().last() : ShownMessage{};
            seen << strLabel + QString::number(wizard(w)->intCurrentStep()) + mFocusName() + QString::number(m.id)
                        + m.text.section('\'', 1, 1);
            env.messages().clear();
        };
        // Keys with a modifier do nothing.
        mKey(Qt::Key_F2, Qt::ShiftModifier);
        mKey(Qt::Key_Escape, Qt::ControlModifier);
        QVERIFY(w->isVisible());
        mType(w, "txtNumeroDDT", QString());
        step("number:");
        // Set directly, because a paste can bring in what the keys may not. The value is one above
        // 2147483647, the largest 32-bit integer, so it must be refused as a number and not wrap
        // round.
        mChild<QLineEdit>(w, "txtNumeroDDT")->setText(QStringLiteral("2147483648"));
        step("big:");
        mType(w, "txtNumeroDDT", QStringLiteral("6"));
        mType(w, "txtGiornoDDT", QString());
        step("date:");
        // A date that does not exist passes for the moment: missing entries are reported first,
        // here the reason and then the customer. The 31/02 is refused with 160 once both are
        // filled in.
        mType(w, "txtGiornoDDT", QStringLiteral("31"));
        mType(w, "txtMeseDDT", QStringLiteral("02"));
        step("reason:");
        mType(w, "txtCodCausale", QStringLiteral("V"));
        mKey(Qt::Key_F9);
        step("customer:");
        // A code with a letter (pasted): the customer's own 156 at Next, the
        // box emptied and the focus in it.
        mChild<QLineEdit>(w, "txtCodCliente")->setText(QStringLiteral("7x"));
        mChild<QLineEdit>(w, "txtCodCliente")->setFocus();
        step("letter:");
        // A supplier is no customer: 156, the field emptied.
        mType(w, "txtCodCliente", QStringLiteral("8"));
        mKey(Qt::Key_F9);
        seen << QString::number(env.messages().last().id) + "|" + mText(w, "txtCodCliente");
        env.messages().clear();
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        step("31/02:");
        mType(w, "txtGiornoDDT", QStringLiteral("05"));
        mType(w, "txtMeseDDT", QStringLiteral("03"));
        step("ok:");
        // An unknown article: 162.
        mType(w, "txtCodArticolo", QStringLiteral("ZZ"));
        mKey(Qt::Key_F9);
        seen << QString::number(env.messages().last().id) + "|" + mText(w, "txtCodArticolo");
        env.messages().clear();
        // A note needs at least one article. With a comment alone Next is refused with 163, and
        // the focus goes to the description.
        addComment(w, QStringLiteral("solo un commento"));
        step("comments:");
        kind(w, 1);
        mTypeInto(w, "txtDescArticolo", QStringLiteral("vite"));
        // Insert checks the quantity before the unit, and a refused row leaves its boxes as they
        // were, so each attempt below mends just the one entry that was missing.
        mType(w, "txtQuantitaInt", QStringLiteral("0"));
        mKey(Qt::Key_Insert);
        seen << QString::number(env.messages().last().id) + env.messages().last().text.section('\'', 1, 1);
        mType(w, "txtQuantitaInt", QStringLiteral("1"));
        mKey(Qt::Key_Insert);
        seen << QString::number(env.messages().last().id) + env.messages().last().text.section('\'', 1, 1);
        env.messages().clear();
        mType(w, "txtUnitaMisura", QStringLiteral("pz"));
        mKey(Qt::Key_Insert);
        // Up in the description moves the caret, not the row.
        mTypeInto(w, "txtDescArticolo", QStringLiteral("abc"));
        const int intRow = mChild<FlexGrid>(w, "flexArticoli")->row();
        mKey(Qt::Key_Up);
        // The difference between the two rows must be 0. F6 and F8 are the keys that change row
        // while the caret is in the text.
        seen << QString::number(mChild<FlexGrid>(w, "flexArticoli")->row() - intRow);
        mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(0);
        step("rows:");
        // A price that is not a number: 126 on F12, nothing on F6.
        mChild<QLineEdit>(w, "txtPrezzoInt")->setText(QStringLiteral("1x"));
        mKey(Qt::Key_F6);
        seen << QString::number(env.messages().count());
        mKey(Qt::Key_F8);  // from the comment back to the article
        // Put in again because the row was left and entered anew in between. Moving away drops the
        // bad price silently; confirming it with F12 reports it.
        mChild<QLineEdit>(w, "txtPrezzoInt")->setText(QStringLiteral("1x"));
        mKey(Qt::Key_F12);
        seen << QString::number(env.messages().last().id) + env.messages().last().text.section('\'', 1, 1);
        env.messages().clear();
        mKey(Qt::Key_F2);
        // Pick-up day alone: 160; before the note: 164; a start year of
        // three digits: 160 on the start day.
        mType(w, "txtGiornoRitiro", QStringLiteral("5"));
        step("pickup:");
        // 04/03/2025 is complete and valid but one day before the note's 05/03, hence 164 instead
        // of 160. The same day as the note, set further down, is accepted.
        mType(w, "txtMeseRitiro", QStringLiteral("3"));
        mType(w, "txtAnnoRitiro", QStringLiteral("2025"));
        mType(w, "txtGiornoRitiro", QStringLiteral("4"));
        step("earlier:");
        mType(w, "txtGiornoRitiro", QStringLiteral("5"));
        mType(w, "txtGiornoInizioTrasporto", QStringLiteral("5"));
        mType(w, "txtMeseInizioTrasporto", QStringLiteral("3"));
        // A year has two or four digits: 25 is completed to 2025, while 025 makes the whole date
        // invalid and the focus goes to its first box.
        mType(w, "txtAnnoInizioTrasporto", QStringLiteral("025"));
        step("start:");
        mType(w, "txtAnnoInizioTrasporto", QStringLiteral("25"));
        mChild<QLineEdit>(w, "txtPesoInt")->setText(QStringLiteral("1a"));
        step("weight:");
        // Both parts empty means no weight, which is allowed, so the next refusal comes from the
        // parcels.
        mType(w, "txtPesoInt", QString());
        mType(w, "txtPesoDec", QString());
        mChild<QLineEdit>(w, "txtColliTot")->setText(QStringLiteral("2x"));
        step("parcels:");
        mType(w, "txtColliTot", QStringLiteral("3"));
        step("finish:");
        seen << mText(w, "txtAnnoInizioTrasporto");
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    gblnPrintPricesDdt = false;
    QCOMPARE(seen, QStringList({"1", "number:0txtNumeroDDT159Numero DDT", "big:0txtNumeroDDT161Numero DDT",
                                "date:0txtGiornoDDT159Data DDT", "reason:0txtCodCausale159Causale",
                                "customer:0txtCodCliente159Cliente", "letter:0txtCodCliente156", "156|",
                                "31/02:0txtGiornoDDT160", "ok:1txtCodArticolo0", "162|",
                                "comments:1txtDescArticolo163", "159Quantità", "159U.M. (Unità di Misura)", "0",
                                "rows:2txtPrezzoInt0", "0", "126Prezzo", "pickup:3txtGiornoRitiro160",
                                "earlier:3txtGiornoRitiro164", "start:3txtGiornoInizioTrasporto160",
                                "weight:3txtPesoInt161Peso Kg", "parcels:3txtColliTot161Colli Tot.",
                                "finish:4chkAnteprimaDDT0", "2025"}));
    // The four notes of the masters and no more: neither the refused steps nor the Escape at the
    // end wrote anything.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_bolle_main").at(0, 0).toInt(), 4);
}

void TestFrmWizAnaBolla::unreadableIdentityClosesTheWizard()
{
    TestEnv env;
    useSession();
    insertMasters();
    // Identities below 1: the new note's cannot be handed to the register.
    TestEnv::exec("UPDATE tb_bolle_main SET I_CodBolla = I_CodBolla - 1000");
    // The database continues from the sequence value, so the note about to be stored also gets an
    // identity below 1.
    TestEnv::exec("UPDATE sqlite_sequence SET seq = -900 WHERE name = 'tb_bolle_main'");
    Caller caller;
    // No Escape at the end: after message 168 the wizard has to close by itself.
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        addArticle(w, QStringLiteral("A1"), QStringLiteral("1"));
        nextToFinish(w);
    });
    // Starts as true, to show that RunMe sets it to false when there is no note to preview.
    bool blnPreview = true;
    QCOMPARE(frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QVERIFY(!blnPreview);
    QCOMPARE(env.messages().ids(), QList<int>({168}));
    // The note itself was stored. What fails is reading back its identity, so the register and its
    // count are left untouched and the result is 0, as if nothing had been saved.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_bolle_main WHERE I_NumBolla = 6").at(0, 0).toInt(), 1);
    QCOMPARE(caller.grid.tag(), QStringLiteral("empty"));
    QCOMPARE(caller.panel.text(), QString());
}

void TestFrmWizAnaBolla::codeHintsEmptyCodesAndEditMarker()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        // Two digits, one per hint label; the lambda below gives three for the edit marker. In the
        // expected list "11010" is therefore both hints shown, followed by marker 010.
        auto hints = [w] {
            return QString::number(mChild<QLabel>(w, "lblConfCodice")->isVisible())
                   + QString::number(mChild<QLabel>(w, "lblApriLista")->isVisible());
        };
        auto marker = [w] {
            return QString::number(mChild<QLabel>(w, "lblModifica")->isVisible())
                   + QString::number(mChild<QLabel>(w, "picModifica1")->isVisible())
                   + QString::number(mChild<QLabel>(w, "picModifica2")->isVisible());
        };
        // The hints follow the focus of a code box; the number box has none.
        seen << mFocusName() + hints();
        fillHeader(w);
        seen << mFocusName() + hints();
        mRefocus(mChild<QLineEdit>(w, "txtNumeroDDT"));
        seen << hints();
        // F9 on an emptied customer box takes the old description away and
        // leaves the customer's defaults; no message.
        mType(w, "txtCodCliente", QString());
        mKey(Qt::Key_F9);
        seen << mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText() + "|" + mText(w, "txtCodPorto") + "|"
                    + QString::number(env.messages().count());
        // The customer is put back because the header does not let the user go on without one.
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);  // rows: the article code box has the focus
        seen << hints() + marker();
        addArticle(w, QStringLiteral("A1"), QStringLiteral("1"));
        // F12 starts the edit of the current row and a second F12 ends it. The marker turns from
        // 010 to 101 and back: the label and the second picture show during the edit, the first
        // picture otherwise.
        mKey(Qt::Key_F12);
        seen << marker();
        mKey(Qt::Key_F12);
        seen << marker();
        // F9 on an empty article box: description and unit go, focus on.
        mType(w, "txtCodArticolo", QStringLiteral("A2"));
        mKey(Qt::Key_F9);
        // With the box emptied, F9 clears what A2 had brought in and moves on to the quantity, as
        // after a code that was found.
        mType(w, "txtCodArticolo", QString());
        mKey(Qt::Key_F9);
        seen << mChild<QPlainTextEdit>(w, "txtDescArticolo")->toPlainText() + "|" + mText(w, "txtUnitaMisura") + "|"
                    + mFocusName();
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"txtNumeroDDT00", "txtCodCliente11", "00", "|F|0", "11010", "101", "010",
                                "||txtQuantitaInt"}));
}

void TestFrmWizAnaBolla::unreadableNextNumberIsShown()
{
    TestEnv env;
    useSession();
    Caller caller;
    // The check itself is shared with other windows. It gets the box and the table concerned, and
    // a function that opens this wizard, so that it can spoil the table before the wizard reads
    // it.
    mCheckUnreadableNextNumber(env, QStringLiteral("frmWizAnaBolla"), "txtNumeroDDT", QStringLiteral("tb_bolle_main"), [&] {
        bool blnPreview = false;
        return frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    });
}

void TestFrmWizAnaBolla::pastedNonCodesInEveryCodeBox()
{
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList faults, tried;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        // Done once on each step that has code boxes, as the helper gets the wizard as it stands
        // and adds to tried the boxes it went through. The header is filled in afterwards, because
        // the attempts leave it without the codes that Next asks for.
        faults << mlstPastedCodeFaults(env, w, tried);
        fillHeader(w);
        mKey(Qt::Key_F2);
        faults << mlstPastedCodeFaults(env, w, tried);
        addArticle(w, QStringLiteral("A1"), QStringLiteral("2"));
        // The first press leads to the prices step, which is passed without a check, the second to
        // the transport step.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        faults << mlstPastedCodeFaults(env, w, tried);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    tried.sort();
    // Guards the reach of the test: a code box added to the wizard, or one the helper no longer
    // finds, changes this list. It is sorted so that the order of the attempts does not matter.
    QCOMPARE(tried, QStringList({"txtCodArticolo", "txtCodAspBeni", "txtCodCausale", "txtCodCliente",
                                 "txtCodDestinazione", "txtCodPagamento", "txtCodPorto", "txtCodPreventivo",
                                 "txtCodSpedizione", "txtCodVettore"}));
}

void TestFrmWizAnaBolla::quoteWithoutPaymentTextEmptiesThePayment()
{
    // Quote 12 of the year names payment B30 without its text: the copy
    // empties code and description alike, and the note stores no payment.
    TestEnv env;
    useSession();
    insertMasters();
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, "
                  "A_PreCliente, A_CodPagamento, A_PrePagamento) VALUES (12, '05', '03', ?, 7, 'rossi spa', 'B30', "
                  "NULL)",
                  {kYear});
    TestEnv::exec("INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_CodArticolo, "
                  "A_DescPreArticolo, A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, "
                  "A_DescPreTipoArticolo) VALUES (12, ?, 'A1', 'bullone', 'pz', '2,00', '10,00', 'SART')",
                  {kYear});
    Caller caller;
    QString strPayment;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        // Customer 7 brings in payment RD here, so the boxes are not empty when the quote is
        // copied. The copy must clear RD as well and not fall back to the customer's default.
        fillHeader(w);
        mType(w, "txtCodPreventivo", QStringLiteral("12"));
        mKey(Qt::Key_F9);
        strPayment = mText(w, "txtCodCliente") + "|" + mText(w, "txtCodPagamento") + "|"
                     + mText(w, "txtDescPagamento");
        nextToFinish(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview), -1);
    // The customer is kept and both payment boxes are empty: a code shown without its text would
    // name a payment the quote does not describe.
    QCOMPARE(strPayment, QStringLiteral("7||"));
    QCOMPARE(columns("I_NumPreventivo, I_CodCliente, IFNULL(A_CodPagamento, ''), IFNULL(A_BollaPagamento, '')"),
             QStringLiteral("12|7||"));
}

void TestFrmWizAnaBolla::totalOfNoRowsIsZero()
{
    // The only row removed: the total reads 0,00, as for rows without a price.
    TestEnv env;
    useSession();
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        auto *total = mChild<QLabel>(w, "lblTotBolla");
        // Before any row is added the label has no text at all, which differs from the 0,00 it
        // shows once a row has come and gone.
        seen << total->text();
        fillHeader(w);
        mKey(Qt::Key_F2);
        addArticle(w, QStringLiteral("A1"), QStringLiteral("2"));
        // The total follows the rows step directly: two pieces of A1 at the list's 8,10 give 16,20
        // before the prices step is opened.
        seen << total->text();
        mKey(Qt::Key_F10);
        seen << total->text() + "|" + mChild<FlexGrid>(w, "flexArticoli")->tag();
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaBolla::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    QCOMPARE(seen, QStringList({"", "16,20", "0,00|empty"}));
}

QTEST_MAIN(TestFrmWizAnaBolla)
#include "tst_frmwizanabolla.moc"
