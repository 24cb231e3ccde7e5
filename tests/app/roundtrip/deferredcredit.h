#pragma once
// The round trip of the deferred invoices ("DIF", frmWizAnaFatturaDiff, from
// the invoice register) and of the credit notes (frmWizAnaNotaCredito, from
// the credit-note register). Each document is stored through its wizard as
// a user types it, with every column it has given a distinct value; then
// the masters it copied from are changed or deleted behind it; then it is
// opened from its register, walked through every step with Next (its rows
// looked over with F8 on the way) and saved with Fine. The deferred invoice
// gathers two delivery notes, written into the data file first: their links
// to the invoice must survive as well.
#include "roundtripdrivers.h"

#include "sales/invoices/frmlistfatture.h"
#include "sales/invoices/frmlistnotecredito.h"

#include <QCheckBox>
#include <QComboBox>

namespace deferredcredit {

using namespace roundtrip;

constexpr int kYear = 2025;

// The two expenses typed, the taxable split (slot 2 strSecond at the VAT
// code strCode), on the step of the totals.
inline void typeExpensesAndSplit(QWidget *w, const QString &strBank, const QString &strTransport,
                                 const QString &strSecond, const QString &strCode)
{
    mType(w, "txtSpeseBancaInt", strBank.section(u',', 0, 0));
    mType(w, "txtSpeseBancaDec", strBank.section(u',', 1, 1));
    mType(w, "txtTrasportoInt", strTransport.section(u',', 0, 0));
    mType(w, "txtTrasportoDec", strTransport.section(u',', 1, 1));
    mSplitVat(w, QString(), strSecond, strCode);
}

// The withholding base and rate typed and computed on the withholding
// step, then on to the finish and Fine.
inline void typeWithholdingAndFinish(QWidget *w, const QString &strBase, const QString &strRate, const char *preview)
{
    mType(w, "txtImponibileRitAccInt", strBase.section(u',', 0, 0));
    mType(w, "txtImponibileRitAccDec", strBase.section(u',', 1, 1));
    mType(w, "txtAlRitAccInt", strRate.section(u',', 0, 0));
    mType(w, "txtAlRitAccDec", strRate.section(u',', 1, 1));
    mClick(w, "cmdCalcolaRitAcc");
    nextToFine(w, preview);
}

// The masters both documents copy from: reason VEN, payment term RB30,
// bank 7 with its codes, VAT codes 22, 10 and FC (out of scope), articles
// A01 and B02 in price list L7, customer 42 with every column it lends a
// document.
inline void insertMasters()
{
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('VEN', 'vendita merce')");
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RB30', 'ricevuta bancaria 30')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, "
                  "A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese, A_BanCodiceControllo) "
                  "VALUES (7, 'banca due', 'nord', '03069', '11111', '000123456789', 'K', 'IT', '40')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'iva 22%', '22,00', 0), ('10', 'iva ridotta', '10,00', 0), "
                  "('FC', 'fuori campo art. 15', '0', -1)");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A01', 'bullone m8', 'pz'), ('B02', 'dado m8', 'cf')");
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L7', 'B02', '8,00', '0,50', '6,00'), ('L7', 'A01', '20,00', '2,00', '15,00')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliTelefono, A_CliPartitaIva, A_CliCodiceFiscale, A_CodPagamento, I_CodBanca, "
                  "A_CodListino, A_CodIva, A_CliIndirizzoDest, A_CliCapDest, A_CliComuneDest, A_CliProvinciaDest, "
                  "A_CliIndirizzoInvioFatt, A_CliCapInvioFatt, A_CliComuneInvioFatt, A_CliProvinciaInvioFatt, "
                  "A_CliTipo) VALUES (42, 'rossi spa', 'via roma 1', '00100', 'roma', 'rm', '06 5551234', "
                  "'01234567890', 'RSSMRA70A01H501U', 'RB30', 7, 'L7', '22', 'via dest 2', '20100', 'milano', 'mi', "
                  "'via invio 3', '10100', 'torino', 'to', 'CLI')");
}

// The customer renamed and moved with another price list, the bank and the
// second VAT code deleted, the first VAT code's rate and description
// changed, the reason deleted, the articles, the price list and the notes'
// own rows changed.
inline void changeMasters(RoundTripContext &)
{
    TestEnv::exec("UPDATE tb_clienti SET A_CliRagioneSociale = 'bianchi srl', A_CliIndirizzo = 'corso italia 9', "
                  "A_CliCap = '50100', A_CliComune = 'firenze', A_CliProvincia = 'fi', A_CliTelefono = '055 1', "
                  "A_CliPartitaIva = '09876543210', A_CliCodiceFiscale = 'BNCLRA80A01D612X', A_CodListino = 'L9', "
                  "A_CliIndirizzoInvioFatt = 'via nuova 4', A_CliComuneInvioFatt = 'pisa' WHERE I_CodCliente = 42");
    TestEnv::exec("DELETE FROM tb_banche WHERE I_CodBanca = 7");
    TestEnv::exec("UPDATE tb_pagamenti SET A_PagDescrizione = 'ricevuta bancaria 60'");
    TestEnv::exec("UPDATE tb_codici_iva SET A_IvaPercentuale = '23,00', A_IvaDescrizione = 'iva 23%' "
                  "WHERE A_CodIva = '22'");
    TestEnv::exec("DELETE FROM tb_codici_iva WHERE A_CodIva IN ('10', 'FC')");
    TestEnv::exec("DELETE FROM tb_causali WHERE A_CodCausale = 'VEN'");
    TestEnv::exec("UPDATE tb_articoli SET A_ArtDescrizione = 'vite', A_CodUnitaMisura = 'kg'");
    TestEnv::exec("UPDATE tb_listini_base SET A_LisPrezzoListino = '99,00', A_LisPrezzo = '90,00'");
    TestEnv::exec("UPDATE tb_bolle_descrizione SET A_DescBollaPrezzo = '1,00', A_DescBollaSconto = '50,00', "
                  "A_DescBollaArticolo = 'cambiato'");
}

// --- deferred invoice ----------------------------------------------------------

namespace dif {

constexpr int kNumber = 17;

// The invoice register and its wizard of the deferred invoices; a stored
// invoice's row found by its number.
inline const Register kRegister{&frmListFatture::RunMe, "frmListFatture", "frmWizAnaFatturaDiff", "chkAnteprimaFattura",
                                nullptr, 1};

// Delivery notes 11 (03/03: A01 at its own price less 10 %, a free row
// left unpriced, a comment) and 12 (10/03: B02 priced by L7) of customer
// 42, both open.
inline void insertNotes()
{
    const char *note = "INSERT INTO tb_bolle_main (I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, "
                       "I_CodCliente, A_BollaCausale, N_BollaNumFattura, N_BollaFatturaAnno) "
                       "VALUES (?, ?, '03', ?, 42, 'Vendita', 0, 0)";
    TestEnv::exec(note, {11, "03", kYear});
    TestEnv::exec(note, {12, "10", kYear});
    const char *row = "INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_CodArticolo, A_DescBollaArticolo, "
                      "A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaTipoArticolo, A_DescBollaPrezzo, "
                      "A_DescBollaSconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    TestEnv::exec(row, {11, kYear, "A01", "Bullone m8", "Pz", "3,00", "SART", "12,50", "10,00"});
    TestEnv::exec(row, {11, kYear, "", "Imballo speciale", "Kg", "1,50", "NART", QVariant(), QVariant()});
    TestEnv::exec(row, {11, kYear, "", "Consegna al piano", "", "", "COMM", QVariant(), QVariant()});
    TestEnv::exec(row, {12, kYear, "B02", "Dado m8", "Cf", "2,00", "SART", QVariant(), QVariant()});
}

// A free row through the row dialog (F10): kind index 0 article (code), 1
// free article, 2 comment; the description's second line after a line
// break.
inline void addFreeRow(int intKind, const QString &strCode, const QString &strDesc, const QString &strDesc2,
                       const QString &strQty, const QString &strUnit)
{
    mWhenDialog(QStringLiteral("frmSelArticolo"), [=](QWidget *d) {
        QVERIFY(d);
        auto *cmb = mChild<QComboBox>(d, "cmbTipoArticolo");
        for (int i = 0; i < intKind; ++i) {
            cmb->setFocus();
            mKey(Qt::Key_Down);
        }
        if (!strCode.isEmpty())
            confirmCode(d, "txtCodArticolo", strCode);
        if (!strDesc.isEmpty()) {
            mTypeInto(d, "txtDescArticolo", strDesc);
            if (!strDesc2.isEmpty()) {
                mKey(Qt::Key_Return);
                mKeys(strDesc2);
            }
        }
        if (!strQty.isEmpty())
            mType(d, "txtQuantitaInt", strQty);
        if (!strUnit.isEmpty())
            mType(d, "txtUnitaMisura", strUnit);
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F10);
}

// The price (and discount) of the current row, F12.
inline void priceRow(QWidget *w, const QString &strInt, const QString &strDec, const QString &strDiscount = QString())
{
    mType(w, "txtPrezzoInt", strInt);
    mType(w, "txtPrezzoDec", strDec);
    if (!strDiscount.isEmpty())
        mType(w, "txtScontoInt", strDiscount);
    mKey(Qt::Key_F12);
}

inline QString identity()
{
    return TestEnv::query("SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = ? AND N_FattAnno = ?",
                          {kNumber, kYear})
        .text(0, 0);
}

inline void store(RoundTripContext &ctx)
{
    useSalesSession(kYear);
    insertMasters();
    insertNotes();
    mWhenDialog(QStringLiteral("frmSelTipoFattura"), [](QWidget *d) {
        QVERIFY(d);
        mClick(d, "optTipoFattura_2");
        mKey(Qt::Key_F2);
    });
    const auto typeInvoice = [](QWidget *w) {
        mType(w, "txtNumeroFattura", QString::number(kNumber));
        mType(w, "txtGiornoFattura", QStringLiteral("28"));
        mType(w, "txtMeseFattura", QStringLiteral("03"));
        confirmCode(w, "txtCodCausale", QStringLiteral("VEN"));
        confirmCode(w, "txtCodCliente", QStringLiteral("42"));
        mType(w, "txtRifOrdine", QStringLiteral("Ordine 55/B del 01/03 "));
        mClick(w, "optAllegaDDT_1");
        QVERIFY(mChild<QCheckBox>(w, "chkEnableRitAcc")->isChecked());
        mKey(Qt::Key_F2);  // notes 11 and 12, gathered by themselves
        QCOMPARE(stepOf(w), 1);
        // Note 11: A01 priced again, with a discount; the free row priced.
        mKey(Qt::Key_F8);
        priceRow(w, QStringLiteral("13"), QStringLiteral("75"), QStringLiteral("4"));
        mKey(Qt::Key_F8);
        priceRow(w, QStringLiteral("3"), QStringLiteral("40"));
        // Free rows: an article of the price list, a free article, a
        // comment of two lines.
        addFreeRow(0, QStringLiteral("A01"), QString(), QString(), QStringLiteral("2"), QString());
        priceRow(w, QStringLiteral("16"), QStringLiteral("20"), QStringLiteral("12"));
        addFreeRow(1, QString(), QStringLiteral("Montaggio in sede"), QStringLiteral("a cura del tecnico"),
                   QStringLiteral("4"), QStringLiteral("h"));
        priceRow(w, QStringLiteral("1250"), QStringLiteral("00"));
        addFreeRow(2, QString(), QStringLiteral("Merce controllata"), QStringLiteral("al ricevimento"), QString(),
                   QString());
        typeExpensesAndSplit(w, QStringLiteral("2,50"), QStringLiteral("7,35"), QStringLiteral("40,00"),
                             QStringLiteral("10"));
        mClick(w, "chkStampaScadenze");
        mKey(Qt::Key_F2);  // the withholding
        QCOMPARE(stepOf(w), 2);
        typeWithholdingAndFinish(w, QStringLiteral("150,25"), QStringLiteral("15,50"), kRegister.preview);
    };
    throughRegister(kRegister, QString(), typeInvoice);
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
    ctx.id = identity().toLongLong();
    // What the round trip rests on: two VAT slots, withholding, the flags
    // away from their defaults, seven rows, both notes linked.
    QCOMPARE(mlstFirstRow("SELECT A_FattAlIva1, A_FattAlIva2, B_FattRitAcc, B_FattStampaScadenze, "
                          "B_FattAllegaDDTAutom, A_FattTotale, (SELECT COUNT(*) FROM tb_fatture_descrizione "
                          "WHERE I_NumFattura = 17) FROM tb_fatture_main WHERE I_CodFattura = ?",
                          {ctx.id}),
             QStringList({"22,00", "10,00", "-1", "0", "1", "6.210,92", "7"}));
    QCOMPARE(mstrRowsOf("SELECT I_NumBolla, N_BollaNumFattura, N_BollaFatturaAnno FROM tb_bolle_main "
                        "ORDER BY I_NumBolla"),
             QStringLiteral("11|17|2025,12|17|2025"));
}

inline void openAndFinish(RoundTripContext &ctx)
{
    throughRegister(kRegister, QString::number(kNumber), [](QWidget *w) {
        mKey(Qt::Key_F2);
        lookOverRows(w, "flexMain");
        nextToFine(w, kRegister.preview);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
}

// The VAT code changed to a new 4 % code: the stored rows are read first,
// the totals computed again on one slot (the split goes), and the net to pay
// follows; the rows, the links and the withholding stay. A new invoice of
// the same input: 5.085,00 of goods and 9,85 of expenses at 4 %, 5.094,85
// taxable, 203,79 VAT, 5.298,64; less the 23,29 withheld (150,25 at
// 15,50 %), 5.275,35 to pay.
inline void oneChange(RoundTripContext &ctx)
{
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('04', 'iva 4%', '4,00', 0)");
    checkChange(
        *ctx.env,
        [] {
            throughRegister(kRegister, QString::number(kNumber), [](QWidget *w) {
                confirmCode(w, "txtCodIva", QStringLiteral("04"));
                nextToFine(w, kRegister.preview);
            });
        },
        {"tb_fatture_main.A_CodIva", "tb_fatture_main.A_FattAlIva1", "tb_fatture_main.A_FattAlIva2",
         "tb_fatture_main.A_FattDescAlIva1", "tb_fatture_main.A_FattDescAlIva2",
         "tb_fatture_main.A_FattImponibile1", "tb_fatture_main.A_FattImponibile2",
         "tb_fatture_main.A_FattIva", "tb_fatture_main.A_FattIva1", "tb_fatture_main.A_FattIva2",
         "tb_fatture_main.A_FattIvaTot", "tb_fatture_main.A_FattNettoDaPagare",
         "tb_fatture_main.A_FattTotale"});
    QCOMPARE(mlstFirstRow("SELECT A_CodIva, A_FattIva, A_FattImponibile1, A_FattAlIva1, A_FattDescAlIva1, A_FattIva1, "
                          "A_FattImponibile2, A_FattAlIva2, A_FattIva2, A_FattImponibileTot, A_FattIvaTot, "
                          "A_FattTotale, A_FattRitAcc, A_FattNettoDaPagare FROM tb_fatture_main "
                          "WHERE I_CodFattura = ?",
                          {ctx.id}),
             QStringList({"04", "Iva 4%", "5.094,85", "4,00", "4,00", "203,79", "", "", "", "5.094,85", "203,79",
                          "5.298,64", "23,29", "5.275,35"}));
}

inline RoundTripKind kind()
{
    return {.name = QStringLiteral("DIF deferred invoice"),
            .store = store,
            .changeMasters = changeMasters,
            .openAndFinish = openAndFinish,
            .oneChange = oneChange};
}

} // namespace dif

// --- credit note ---------------------------------------------------------------

namespace cn {

constexpr int kNumber = 23;

// The credit-note register and its wizard; a stored note's row found by its
// number.
inline const Register kRegister{&frmListNoteCredito::RunMe, "frmListNoteCredito", "frmWizAnaNotaCredito",
                                "chkAnteprimaDoc", nullptr, 1};

// A row through the row editor of step 1: kind index 0 article (code), 1
// free article, 2 comment; the description's second line after a line
// break; Ins adds it.
inline void addRow(QWidget *w, int intKind, const QString &strCode, const QString &strDesc, const QString &strDesc2,
                   const QString &strQty, const QString &strQtyDec, const QString &strUnit)
{
    mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(intKind);
    if (!strCode.isEmpty())
        mType(w, "txtCodArticolo", strCode);
    if (!strDesc.isEmpty()) {
        mTypeInto(w, "txtDescArticolo", strDesc);
        if (!strDesc2.isEmpty()) {
            mKey(Qt::Key_Return);
            mKeys(strDesc2);
        }
    }
    if (!strQty.isEmpty()) {
        mType(w, "txtQuantitaInt", strQty);
        mType(w, "txtQuantitaDec", strQtyDec);
    }
    if (!strUnit.isEmpty())
        mType(w, "txtUnitaMisura", strUnit);
    mKey(Qt::Key_Insert);
}

inline QString identity()
{
    return TestEnv::query("SELECT I_CodNotaCredito FROM tb_notecredito_main WHERE I_NumNotaCredito = ? AND "
                          "N_NotCrAnno = ?",
                          {kNumber, kYear})
        .text(0, 0);
}

inline void store(RoundTripContext &ctx)
{
    useSalesSession(kYear);
    insertMasters();
    const auto typeNote = [&](QWidget *w) {
        mType(w, "txtNumeroDoc", QString::number(kNumber));
        mType(w, "txtGiornoDoc", QStringLiteral("27"));
        mType(w, "txtMeseDoc", QStringLiteral("03"));
        confirmCode(w, "txtCodCausale", QStringLiteral("VEN"));
        confirmCode(w, "txtCodCliente", QStringLiteral("42"));
        mType(w, "txtRifOrdine", QStringLiteral(" Reso del 20/03 n. 4"));
        QVERIFY(mChild<QCheckBox>(w, "chkEnableRitAcc")->isChecked());
        mKey(Qt::Key_F2);
        QCOMPARE(stepOf(w), 1);
        addRow(w, 0, QStringLiteral("A01"), QString(), QString(), QStringLiteral("3"), QStringLiteral("25"),
               QString());
        addRow(w, 1, QString(), QStringLiteral("reso imballi"), QStringLiteral("in legno"), QStringLiteral("1"),
               QStringLiteral("5"), QStringLiteral("kg"));
        addRow(w, 2, QString(), QStringLiteral("Merce resa il 20/03"), QStringLiteral("con bolla 4"), QString(),
               QString(), QString());
        mKey(Qt::Key_F2);
        QCOMPARE(stepOf(w), 2);
        // The article keeps the net price of the customer's list; the free
        // article (up from the comment) is priced by hand.
        mKey(Qt::Key_F6);
        mType(w, "txtPrezzoInt", QStringLiteral("1002"));
        mType(w, "txtPrezzoDec", QStringLiteral("20"));
        mKey(Qt::Key_F12);
        typeExpensesAndSplit(w, QStringLiteral("1,75"), QStringLiteral("4,10"), QStringLiteral("12,30"),
                             QStringLiteral("FC"));
        mKey(Qt::Key_F2);
        QVERIFY2(stepOf(w) == 3, qPrintable(takeShownMessages(*ctx.env).join(" / ")));
        typeWithholdingAndFinish(w, QStringLiteral("30,45"), QStringLiteral("12,25"), kRegister.preview);
    };
    throughRegister(kRegister, QString(), typeNote);
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
    ctx.id = identity().toLongLong();
    // Two VAT slots (the second out of scope), withholding, three rows.
    QCOMPARE(mlstFirstRow("SELECT A_NotCrAlIva2, A_NorCrDescAlIva2, B_NotCrRitAcc, A_NotCrTotale, (SELECT COUNT(*) "
                          "FROM tb_notecredito_descrizione WHERE I_NumNotaCredito = 23) FROM tb_notecredito_main "
                          "WHERE I_CodNotaCredito = ?",
                          {ctx.id}),
             QStringList({"0", "Fuori campo art. 15", "-1", "1.897,93", "3"}));
}

inline void openAndFinish(RoundTripContext &ctx)
{
    throughRegister(kRegister, QString::number(kNumber), [](QWidget *w) {
        mKey(Qt::Key_F2);
        lookOverRows(w, "flexMainQuantita");
        mKey(Qt::Key_F2);
        lookOverRows(w, "flexMainPrezzo");
        nextToFine(w, kRegister.preview);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
}

// The article's price changed from 15,00 to 16,40 on the prices step: its
// amount, the totals on one slot (the split goes), the withholding base
// (it follows a changed goods total) and what depends on it. A new credit
// note of the same input: 53,30 + 1.503,30 = 1.556,60 of goods, 1.562,45
// taxable with the 5,85 of expenses, 343,74 VAT at 22 %, 1.906,19; 190,68
// withheld (1.556,60 at 12,25 %), 1.715,51 to pay.
inline void oneChange(RoundTripContext &ctx)
{
    checkChange(
        *ctx.env,
        [] {
            throughRegister(kRegister, QString::number(kNumber), [](QWidget *w) {
                mKey(Qt::Key_F2);
                mKey(Qt::Key_F2);
                QCOMPARE(stepOf(w), 2);
                mType(w, "txtPrezzoInt", QStringLiteral("16"));
                mType(w, "txtPrezzoDec", QStringLiteral("40"));
                mKey(Qt::Key_F12);
                nextToFine(w, kRegister.preview);
            });
        },
        {"tb_notecredito_descrizione.A_DescNotCrImpTot", "tb_notecredito_descrizione.A_DescNotCrPrezzo",
         "tb_notecredito_main.A_NorCrDescAlIva2", "tb_notecredito_main.A_NotCrAlIva2",
         "tb_notecredito_main.A_NotCrImpRitAcc", "tb_notecredito_main.A_NotCrImponibile1",
         "tb_notecredito_main.A_NotCrImponibile2", "tb_notecredito_main.A_NotCrImponibileTot",
         "tb_notecredito_main.A_NotCrIva1", "tb_notecredito_main.A_NotCrIva2",
         "tb_notecredito_main.A_NotCrIvaTot", "tb_notecredito_main.A_NotCrNettoDaPagare",
         "tb_notecredito_main.A_NotCrRitAcc", "tb_notecredito_main.A_NotCrTotMerce",
         "tb_notecredito_main.A_NotCrTotale"});
    QCOMPARE(mstrRowsOf("SELECT A_DescNotCrPrezzo, A_DescNotCrImpTot FROM tb_notecredito_descrizione "
                        "WHERE I_NumNotaCredito = ? ORDER BY I_CodDescNotaCredito",
                        {kNumber}),
             QStringLiteral("16,40|53,30,1.002,20|1.503,30,|"));
    QCOMPARE(mlstFirstRow("SELECT A_NotCrTotMerce, A_NotCrImponibile1, A_NotCrAlIva1, A_NotCrIva1, A_NotCrImponibile2, "
                          "A_NotCrAlIva2, A_NotCrIva2, A_NorCrDescAlIva2, A_NotCrImponibileTot, A_NotCrIvaTot, "
                          "A_NotCrTotale, A_NotCrImpRitAcc, A_NotCrRitAcc, A_NotCrNettoDaPagare "
                          "FROM tb_notecredito_main WHERE I_CodNotaCredito = ?",
                          {ctx.id}),
             QStringList({"1.556,60", "1.562,45", "22,00", "343,74", "", "", "", "", "1.562,45", "343,74", "1.906,19",
                          "1556,60", "190,68", "1.715,51"}));
}

inline RoundTripKind kind()
{
    return {.name = QStringLiteral("credit note"),
            .store = store,
            .changeMasters = changeMasters,
            .openAndFinish = openAndFinish,
            .oneChange = oneChange};
}

} // namespace cn

} // namespace deferredcredit

inline QList<RoundTripKind> deferredcreditKinds()
{
    return {deferredcredit::dif::kind(), deferredcredit::cn::kind()};
}
