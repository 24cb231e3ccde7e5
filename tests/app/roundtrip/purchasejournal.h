#pragma once
// The round trip of the purchase documents and of the journal registrations
// of every movement (VE, AC, NC, NF, GE): each stored through its wizard,
// opened from its register (the purchase document list, the journal list)
// for modification, Next to the end and Fine.
#include "roundtripdrivers.h"

#include "accounting/accountingwiring.h"
#include "accounting/frmlistprimanota.h"
#include "core/globals.h"
#include "purchases/frmlistdocumentiacquisto.h"
#include "purchases/purchaseswiring.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace purchasejournal {

constexpr int kYear = 2025;

using namespace roundtrip;

// The rows of a statement, cells joined by "|".
inline QStringList rowsOf(const QString &sql, const QList<QVariant> &params = {})
{
    const DbRows r = TestEnv::query(sql, params);
    QStringList out;
    for (int i = 0; r.isArray() && i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.colCount(); ++c)
            cells << r.text(c, i);
        out << cells.join(u'|');
    }
    return out;
}

// The VAT code of a registration line chosen through the rate picker.
inline void pickRate(QWidget *w, const char *button, const QString &strVatCode)
{
    mWhenDialog(QStringLiteral("frmListSearchCodiciIva"), [strVatCode](QWidget *p) {
        QVERIFY(p);
        mFind(p, strVatCode);
        mKey(Qt::Key_F2);
    });
    mClick(w, button);
}

// The masters both halves stand on: year 2025, supplier 42 with every
// text (its payment term, bank and VAT code), customer 43 and supplier 44
// (payment BB, VAT 10), the VAT codes 22, 10, 22I (half not deductible) and
// FC (out of scope), the payment terms RB and BB.
inline void insertMasters()
{
    mUseWorkingYear(kYear);
    gstrWithholdingRate = QStringLiteral("20,00");
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('RB', 'ri.ba. 30 60', 'RIBA', 'DF', 2, '30;60;', 0, ''), "
                  "('BB', 'bonifico fine mese', 'BB', 'FM', 1, '30;', 0, '10')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, "
                  "A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese, A_BanCodiceControllo) "
                  "VALUES (3, 'banca uno', 'centro', '01234', '05678', '000111', 'X', 'IT', '60')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
                  "A_IvaIndetraibile) VALUES ('22', 'iva 22%', '22,00', 0, '0'), ('10', 'iva 10%', '10,00', 0, NULL), "
                  "('22I', 'iva 22% indetraibile', '22,00', 0, '50,00'), ('FC', 'fuori campo', '0', 1, NULL)");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliTelefono, A_CliPartitaIva, A_CliCodiceFiscale, A_CodPagamento, I_CodBanca, "
                  "A_CodIva, A_CliTipo) VALUES (42, 'dell''orto srl', 'via roma 1', '00100', 'roma', 'rm', '06 1', "
                  "'01234567890', 'DLLRTO80A01H501X', 'RB', 3, '22', 'FOR'), "
                  "(43, 'neri spa', 'via po 2', '10100', 'torino', 'to', '011 2', '09876543210', '', 'BB', 0, '10', "
                  "'CLI'), "
                  "(44, 'bianchi snc', 'via tevere 3', '00200', 'roma', 'rm', '06 3', '05555555555', '', 'BB', 0, "
                  "'10', 'FOR')");
}

// A register as the menu opens it, on the whole year; fn runs with the
// wizard that a key opens: Ins for a new document, F2 on the document's row
// (its identity ctx.id in the first column) to modify it.
inline void throughRegister(RoundTripContext &ctx, const Register &reg, bool blnNew,
                            const std::function<void(QWidget *)> &fn)
{
    mWirePurchases();
    mWireAccounting();
    roundtrip::throughRegister(reg, blnNew ? QString() : QString::number(ctx.id), fn);
}

inline void throughPurchaseRegister(RoundTripContext &ctx, bool blnNew, const std::function<void(QWidget *)> &fn)
{
    throughRegister(ctx, {&frmListDocumentiAcquisto::RunMe, "frmListDocumentiAcquisto", "frmWizAnaDocumentoAcquisto",
                          nullptr, "Tutti", 0},
                    blnNew, fn);
}

inline void throughJournalList(RoundTripContext &ctx, bool blnNew, const std::function<void(QWidget *)> &fn)
{
    throughRegister(ctx, {+[] { frmListPrimaNota::RunMe(); }, "frmListPrimaNota", "frmWizAnaPrimaNota", nullptr, "Tutte", 0},
                    blnNew, fn);
}

// A registration line of that taxable at that VAT code, chosen through the
// rate picker, added with Ins.
inline void addVatLine(QWidget *w, const char *taxable, const char *code)
{
    mType(w, "txtImponibileInt", QString::fromLatin1(taxable));
    pickRate(w, "cmdAlIva", QString::fromLatin1(code));
    QVERIFY(mblnWaitFor([w] { return !mChild<QLabel>(w, "lblAlIva")->text().isEmpty(); }));
    mRefocus(mChild<QLineEdit>(w, "txtImponibileInt"));
    mKey(Qt::Key_Insert);
}

// The first registration line (F6 twice up from the new line) edited with
// F12, its taxable typed and left with Tab.
inline void firstVatLineTaxable(QWidget *w, const QString &strWhole)
{
    mKey(Qt::Key_F6);
    mKey(Qt::Key_F6);
    mKey(Qt::Key_F12);
    mType(w, "txtImponibileInt", strWhole);
    mTab();
}

// --- the purchase document ------------------------------------------------------

inline qint64 purchaseIdentity(int intProtocol)
{
    return TestEnv::query("SELECT I_CodDocumento FROM tb_documenti_acquisto WHERE I_NumProtocollo = ? AND "
                          "N_DocAnnoReg = ?",
                          {intProtocol, kYear})
        .number(0, 0);
}

// An invoice of protocol 7 with withholding: registered on 05/03, the
// supplier's document "F'77" of 01/03/25, supplier 42 with its payment term,
// bank and VAT code, notes on two lines, three registrations (1.000,00 at
// 22, 100,00 at 22 half not deductible, 50,00 out of scope), withholding on
// a base of 800,00 at 15,00.
inline void storePurchase(RoundTripContext &ctx)
{
    insertMasters();
    throughPurchaseRegister(ctx, true, [&](QWidget *w) {
        mType(w, "txtProtocollo", QStringLiteral("7"));
        mType(w, "txtGiornoReg", QStringLiteral("5"));
        mType(w, "txtMeseReg", QStringLiteral("3"));
        mType(w, "txtNumeroDoc", QStringLiteral("F'77"));
        mType(w, "txtGiornoDoc", QStringLiteral("1"));
        mType(w, "txtMeseDoc", QStringLiteral("3"));
        mType(w, "txtAnnoDoc", QStringLiteral("25"));
        confirmCode(w, "txtCodFornitore", QStringLiteral("42"));
        mType(w, "txtTotDocInt", QStringLiteral("1392"));
        auto *note = mChild<QPlainTextEdit>(w, "txtNote");
        note->setFocus(Qt::MouseFocusReason);
        mKeys(QStringLiteral("merce resa"));
        note->setPlainText(note->toPlainText() + QStringLiteral("\r\nin parte"));
        mClick(w, "chkEnableRitAcc");
        mKey(Qt::Key_F2);
        // The proposed first registration becomes 1.000,00 at 22.
        mKey(Qt::Key_F12);
        mType(w, "txtImponibileInt", QStringLiteral("1000"));
        mType(w, "txtImponibileDec", QStringLiteral("00"));
        mKey(Qt::Key_Insert);
        addVatLine(w, "100", "22I");
        addVatLine(w, "50", "FC");
        mKey(Qt::Key_F2);
        QCOMPARE(stepOf(w), 2);
        mType(w, "txtImponibileRitAccInt", QStringLiteral("800"));
        mType(w, "txtAlRitAccInt", QStringLiteral("15"));
        nextToFine(w);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
    ctx.id = purchaseIdentity(7);
    QCOMPARE(mlstFirstRow("SELECT A_DocImponibile1, A_DocIva1, A_DocAlIvaInd2, A_DocIva2, A_DocAlIva3, "
                          "A_DocImponibileTot, A_DocFuoriCampoIva, A_DocIvaTot, A_DocTotale, A_DocImpRitAcc, "
                          "A_DocAlRitAcc, A_DocRitAcc, A_DocNettoDaPagare, A_DocNote, A_DocPIva, I_CodBanca "
                          "FROM tb_documenti_acquisto WHERE I_CodDocumento = ?",
                          {ctx.id}),
             QStringList({"1.000,00", "220,00", "50,00", "22,00", "0", "1.100,00", "50,00", "242,00", "1.392,00",
                          "800,00", "15,00", "120,00", "1.272,00", "merce resa in parte", "01234567890", "3"}));
}

// The supplier, its bank and the codes the registrations took are gone;
// the header's VAT code and the payment term read otherwise now.
inline void changePurchaseMasters(RoundTripContext &)
{
    TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente = 42");
    TestEnv::exec("DELETE FROM tb_banche WHERE I_CodBanca = 3");
    TestEnv::exec("DELETE FROM tb_codici_iva WHERE A_CodIva IN ('22I', 'FC')");
    TestEnv::exec("UPDATE tb_codici_iva SET A_IvaDescrizione = 'aliquota ordinaria', A_IvaPercentuale = '23,00' "
                  "WHERE A_CodIva = '22'");
    TestEnv::exec("UPDATE tb_pagamenti SET A_PagDescrizione = 'riba a 30 e 60 giorni', A_PagScadenze = '30;' "
                  "WHERE A_CodPagamento = 'RB'");
}

inline void openPurchaseAndFinish(RoundTripContext &ctx)
{
    throughPurchaseRegister(ctx, false, [](QWidget *w) { nextToFine(w); });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
}

// The first registration's taxable down to 900,00: its VAT, the totals,
// the declared total typed to match, and the withholding, whose base
// follows a changed taxable total. The header's VAT code and payment term
// typed anew bring their masters' texts, as for a new document.
inline void changePurchaseAmount(RoundTripContext &ctx)
{
    checkChange(
        *ctx.env,
        [&] {
            throughPurchaseRegister(ctx, false, [](QWidget *w) {
                confirmCode(w, "txtCodIva", QStringLiteral("10"));
                confirmCode(w, "txtCodPagamento", QStringLiteral("BB"));
                mType(w, "txtTotDocInt", QStringLiteral("1270"));
                mType(w, "txtTotDocDec", QStringLiteral("00"));
                mKey(Qt::Key_F2);
                firstVatLineTaxable(w, QStringLiteral("900"));
                mRefocus(mChild<QLineEdit>(w, "txtImponibileInt"));
                mKey(Qt::Key_Insert);
                nextToFine(w);
            });
        },
        {"tb_documenti_acquisto.A_DocImponibile1", "tb_documenti_acquisto.A_DocIva1",
         "tb_documenti_acquisto.A_DocImponibileTot", "tb_documenti_acquisto.A_DocIvaTot",
         "tb_documenti_acquisto.A_DocTotale", "tb_documenti_acquisto.A_DocImpRitAcc",
         "tb_documenti_acquisto.A_DocRitAcc", "tb_documenti_acquisto.A_DocNettoDaPagare",
         "tb_documenti_acquisto.A_CodIva", "tb_documenti_acquisto.A_DocIva", "tb_documenti_acquisto.A_DocAlIva",
         "tb_documenti_acquisto.A_CodPagamento", "tb_documenti_acquisto.A_DocPagamento"});
    QCOMPARE(mlstFirstRow("SELECT A_CodIva, A_DocIva, A_DocAlIva, A_DocAlIvaInd, A_CodPagamento, A_DocPagamento "
                          "FROM tb_documenti_acquisto WHERE I_CodDocumento = ?",
                          {ctx.id}),
             QStringList({"10", "Iva 10%", "10,00", "", "BB", "Bonifico fine mese"}));
    QCOMPARE(mlstFirstRow("SELECT A_DocImponibile1, A_DocIva1, A_DocImponibileTot, A_DocIvaTot, A_DocTotale, "
                          "A_DocImpRitAcc, A_DocAlRitAcc, A_DocRitAcc, A_DocNettoDaPagare FROM tb_documenti_acquisto "
                          "WHERE I_CodDocumento = ?",
                          {ctx.id}),
             QStringList({"900,00", "198,00", "1.000,00", "220,00", "1.270,00", "1000,00", "15,00", "150,00",
                          "1.120,00"}));
}

inline RoundTripKind purchaseDocumentKind()
{
    return {.name = QStringLiteral("purchase document"),
            .store = &storePurchase,
            .changeMasters = &changePurchaseMasters,
            .openAndFinish = &openPurchaseAndFinish,
            .oneChange = &changePurchaseAmount};
}

// --- the journal registrations ---------------------------------------------------

// The chart and the reasons of the registrations: customers (CLI, "C"),
// suppliers (FOR, "F"), revenue, costs, VAT and bank, with their accounts;
// a reason of each movement with its model lines (11 VE, 12 AC, 13 NC, 14
// NF, 15 GE).
inline void insertJournalMasters()
{
    insertMasters();
    TestEnv::exec("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('M1', 'mastro', 'A')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES "
                  "('CLI', 'clienti', 'M1', 'C'), ('FOR', 'fornitori', 'M1', 'F'), ('RIC', 'ricavi', 'M1', ''), "
                  "('COS', 'costi', 'M1', ''), ('IVA', 'erario iva', 'M1', ''), ('BAN', 'banche', 'M1', '')");
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
                  "('R01', 'ricavi vendite', 'RIC', 'N'), ('C01', 'merci c/acquisti', 'COS', 'N'), "
                  "('I01', 'iva vendite', 'IVA', 'I'), ('I02', 'iva acquisti', 'IVA', 'I'), "
                  "('B01', 'banca uno', 'BAN', 'B')");
    const struct
    {
        const char *code, *description, *movement;
        std::initializer_list<const char *> lines;
    } reasons[] = {{"11", "fattura di vendita", "VE", {"CLI - D", "RIC R01 A", "IVA I01 A"}},
                   {"12", "fattura di acquisto", "AC", {"FOR - A", "COS C01 D", "IVA I02 D"}},
                   {"13", "nota credito cliente", "NC", {"CLI - A", "RIC R01 D", "IVA I01 D"}},
                   {"14", "nota credito fornitore", "NF", {"FOR - D", "COS C01 A", "IVA I02 A"}},
                   {"15", "incasso cliente", "GE", {"BAN B01 D", "CLI - A"}}};
    for (const auto &r : reasons) {
        TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, "
                      "B_CauPredefinita) VALUES (?, ?, ?, 0)",
                      {r.code, r.description, r.movement});
        for (const char *l : r.lines) {
            const QStringList p = QString::fromLatin1(l).split(' ');
            TestEnv::exec("INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto, "
                          "A_ScritturaSegno) VALUES (?, ?, ?, ?)",
                          {r.code, p.value(0), p.value(1) == u"-" ? QString() : p.value(1), p.value(2)});
        }
    }
}

// The registration of a number of the year.
inline qint64 journalIdentity(int intNumber)
{
    return TestEnv::query("SELECT I_CodRegistrazione FROM tb_prima_nota_main WHERE I_NumRegistrazione = ? AND "
                          "N_RegAnno = ?",
                          {intNumber, kYear})
        .number(0, 0);
}

// What sets the registrations apart.
struct JournalInput
{
    const char *number;     // the registration number typed
    const char *reason;
    const char *day, *month;
    const char *protocol;   // typed over the proposal (purchases)
    const char *document;   // the document number (a sale's is its protocol)
    const char *docDate;    // "dd/mm/yy"
    const char *party;      // confirmed in the header ("" for GE)
    const char *payment;    // typed over the party's ("" to keep it)
    const char *vatCode;    // typed over the party's
    const char *total;
};

// The VAT lines: the proposed first becomes 1.000,00 at the header's code,
// then 100,00 at 22 with half not deductible and 50,00 out of scope.
inline void typeThreeVatLines(QWidget *w)
{
    QCOMPARE(stepOf(w), 1);
    mKey(Qt::Key_F12);
    mType(w, "txtImponibileInt", QStringLiteral("1000"));
    mType(w, "txtImponibileDec", QStringLiteral("00"));
    mKey(Qt::Key_Insert);
    addVatLine(w, "100", "22I");
    addVatLine(w, "50", "FC");
    QCOMPARE(mGridTexts(mChild<FlexGrid>(w, "flexMainIva")).size(), 3);
}

// A note typed on the account line of that row (F8 down from the first).
inline void noteOnLine(QWidget *w, int intRow, const QString &strNote)
{
    for (int i = 1; i < intRow; ++i)
        mKey(Qt::Key_F8);
    mKey(Qt::Key_F12);
    mType(w, "txtNota", strNote);
    mKey(Qt::Key_Insert);
}

inline void typeJournalHeader(QWidget *w, const JournalInput &in)
{
    mType(w, "txtNumeroRegistrazione", QString::fromLatin1(in.number));
    mType(w, "txtGiornoReg", QString::fromLatin1(in.day));
    mType(w, "txtMeseReg", QString::fromLatin1(in.month));
    confirmCode(w, "txtCodCausaleCont", QString::fromLatin1(in.reason));
    if (*in.party)
        confirmCode(w, "txtCodCliFor", QString::fromLatin1(in.party));
    if (*in.protocol)
        mType(w, "txtProtocollo", QString::fromLatin1(in.protocol));
    mType(w, "txtNumeroDoc", QString::fromLatin1(in.document));
    const QStringList d = QString::fromLatin1(in.docDate).split('/');
    if (d.size() == 3) {
        mType(w, "txtGiornoDoc", d.at(0));
        mType(w, "txtMeseDoc", d.at(1));
        mType(w, "txtAnnoDoc", d.at(2));
    }
    if (*in.payment)
        confirmCode(w, "txtCodPagamento", QString::fromLatin1(in.payment));
    if (*in.vatCode)
        confirmCode(w, "txtCodIva", QString::fromLatin1(in.vatCode));
    mType(w, "txtTotRegInt", QString::fromLatin1(in.total));
}

// A registration with VAT: the header, three VAT lines, the proposed account
// lines with a note on the second, Fine.
inline void storeWithVat(RoundTripContext &ctx, const JournalInput &in)
{
    insertJournalMasters();
    throughJournalList(ctx, true, [&](QWidget *w) {
        typeJournalHeader(w, in);
        mKey(Qt::Key_F2);
        QCOMPARE(takeShownMessages(*ctx.env), QStringList());
        typeThreeVatLines(w);
        mKey(Qt::Key_F2);
        QCOMPARE(stepOf(w), 2);
        noteOnLine(w, 2, QStringLiteral("quota dell'esercizio"));
        nextToFine(w);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
    ctx.id = journalIdentity(QString::fromLatin1(in.number).toInt());
}

// The masters the registration took: its party renamed, the payment term
// and the header's VAT code changed (neither can go while the journal uses
// them, nor can the party), the VAT codes of its lines deleted, the reason
// and the accounts described otherwise.
inline void changeJournalMasters(RoundTripContext &)
{
    TestEnv::exec("DELETE FROM tb_codici_iva WHERE A_CodIva IN ('22I', 'FC')");
    TestEnv::exec("UPDATE tb_clienti SET A_CliRagioneSociale = A_CliRagioneSociale || ' nuova', "
                  "A_CliIndirizzo = 'corso italia 9', A_CliPartitaIva = '11111111111'");
    TestEnv::exec("UPDATE tb_pagamenti SET A_PagDescrizione = A_PagDescrizione || ' modificato', "
                  "A_PagScadenze = '30;'");
    TestEnv::exec("UPDATE tb_codici_iva SET A_IvaDescrizione = 'aliquota ordinaria', A_IvaPercentuale = '23,00' "
                  "WHERE A_CodIva = '22'");
    TestEnv::exec("UPDATE tb_causali_contabili_main SET A_CauDescrizione = A_CauDescrizione || ' (rivista)'");
    TestEnv::exec("UPDATE tb_conti SET A_ContoDescrizione = A_ContoDescrizione || ' rivisto'");
}

inline void openJournalAndFinish(RoundTripContext &ctx)
{
    throughJournalList(ctx, false, [](QWidget *w) { nextToFine(w); });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
}

// Every save of a modified registration marks its parties' balances of the
// year stale.
inline IgnoredColumns journalEverySave()
{
    return {QStringLiteral("tb_saldo.B_SaldoUpdate"), QStringLiteral("tb_saldo_acquisti.B_SaldoUpdate")};
}

inline RoundTripKind journalKind(const char *name, std::function<void(RoundTripContext &)> store,
                                 IgnoredColumns ignored, std::function<void(RoundTripContext &)> oneChange)
{
    return {.name = QString::fromLatin1(name),
            .store = std::move(store),
            .changeMasters = &changeJournalMasters,
            .openAndFinish = &openJournalAndFinish,
            .changesOnEverySave = std::move(ignored),
            .oneChange = std::move(oneChange)};
}

// A registration with VAT lines of that input.
inline RoundTripKind journalKind(const char *name, const JournalInput &in, IgnoredColumns ignored,
                                 std::function<void(RoundTripContext &)> oneChange)
{
    return journalKind(name, [in](RoundTripContext &ctx) { storeWithVat(ctx, in); }, std::move(ignored),
                       std::move(oneChange));
}

// Runs a change through the journal list and checks that exactly the
// columns named changed.
inline void changeJournal(RoundTripContext &ctx, const std::function<void(QWidget *)> &fn,
                          const QStringList &expected, const IgnoredColumns &ignored = {})
{
    checkChange(*ctx.env, [&] { throughJournalList(ctx, false, fn); }, expected, ignored);
}

// One box of the registration typed anew, then Next to the end and Fine:
// exactly the columns named change.
inline void retypeInJournal(RoundTripContext &ctx, const char *box, const QString &strText,
                            const QStringList &expected, const IgnoredColumns &ignored = {})
{
    changeJournal(
        ctx,
        [=](QWidget *w) {
            mType(w, box, strText);
            nextToFine(w);
        },
        expected, ignored);
}

// VE: the document date moves back three days; the instalments follow it
// (with the payment term as it now reads), and so do the card row's date
// and description.
inline void changeSaleDocumentDate(RoundTripContext &ctx)
{
    retypeInJournal(ctx, "txtGiornoDoc", QStringLiteral("28"),
        {"tb_prima_nota_main.A_RegDocGiorno", "tb_scadenze.+", "tb_scadenze.-",
         "tb_scheda_contabile.A_ScDataDocumento", "tb_scheda_contabile.A_ScDescrizione"});
    QCOMPARE(rowsOf("SELECT I_NumFattura, A_ScaGiorno, A_ScaMese, N_ScaAnno, I_CodCliente, A_ScaCliente, "
                    "A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, A_CodTipoScadenza FROM tb_scadenze"),
             QStringList({"15|27|02|2025|43|Neri spa nuova|1.392,00|0|227|RIBA|DF"}));
    QCOMPARE(rowsOf("SELECT A_ScDataDocumento, A_ScDescrizione FROM tb_scheda_contabile"),
             QStringList({"28/01/2025|Emessa Ft. n° 15 del 28/01/2025"}));
}

inline RoundTripKind saleKind()
{
    return journalKind("journal VE",
                       {"21", "11", "3", "2", "", "15", "31/01/25", "43", "RB", "22", "1392"},
                       journalEverySave(), &changeSaleDocumentDate);
}

// A new registration total typed in the header, then on to the next step.
inline void totalAndOn(QWidget *w, const QString &strWhole)
{
    mType(w, "txtTotRegInt", strWhole);
    mType(w, "txtTotRegDec", QStringLiteral("00"));
    mKey(Qt::Key_F2);
}

// The VAT line in the editor saved with Ins, then on to the account lines.
inline void vatLineSavedAndOn(QWidget *w)
{
    mRefocus(mChild<QLineEdit>(w, "txtImponibileInt"));
    mKey(Qt::Key_Insert);
    mKey(Qt::Key_F2);
    QCOMPARE(stepOf(w), 2);
}

// The amount of an account line (row of the grid) typed again.
inline void lineAmount(QWidget *w, int intRow, const QString &strWhole)
{
    mClickCell(mChild<FlexGrid>(w, "flexMainScritture"), intRow, 7);
    mKey(Qt::Key_F12);
    mType(w, "txtImportoInt", strWhole);
    mType(w, "txtImportoDec", QStringLiteral("00"));
    mKey(Qt::Key_Insert);
}

// AC: the second VAT line's code becomes 10 (its VAT 10,00), the total and
// the supplier's and VAT lines typed to match: the slot, the totals, the
// lines, the card row, the instalments (written again for the new total)
// and the purchase document's slot and totals. The header's VAT code typed
// anew: the registration's code and the document's code and texts, as the
// master now reads.
inline void changePurchaseVatCode(RoundTripContext &ctx)
{
    changeJournal(
        ctx,
        [](QWidget *w) {
            confirmCode(w, "txtCodIva", QStringLiteral("10"));
            totalAndOn(w, QStringLiteral("1380"));
            mKey(Qt::Key_F6);
            mKey(Qt::Key_F12);
            pickRate(w, "cmdAlIva", QStringLiteral("10"));
            QVERIFY(mblnWaitFor([w] { return mChild<QLabel>(w, "lblAlIva")->text() == u"Iva 10%"; }));
            vatLineSavedAndOn(w);
            lineAmount(w, 1, QStringLiteral("1380"));
            lineAmount(w, 3, QStringLiteral("230"));
            nextToFine(w);
        },
        {"tb_prima_nota_main.A_RegTotRegistrazione", "tb_prima_nota_main.A_RegAlIva2",
         "tb_prima_nota_main.A_RegDescAlIva2", "tb_prima_nota_main.A_RegAlIvaInd2", "tb_prima_nota_main.A_RegIva2",
         "tb_prima_nota_main.A_RegIvaTot", "tb_prima_nota_descrizione.A_DesRegDare",
         "tb_prima_nota_descrizione.A_DesRegAvere", "tb_scheda_contabile_acquisti.A_ScAvere",
         "tb_scadenze_acquisti.+", "tb_scadenze_acquisti.-", "tb_documenti_acquisto.A_DocAlIva2",
         "tb_documenti_acquisto.A_DocDescAlIva2", "tb_documenti_acquisto.A_DocAlIvaInd2",
         "tb_documenti_acquisto.A_DocIva2", "tb_documenti_acquisto.A_DocIvaTot", "tb_documenti_acquisto.A_DocTotale",
         "tb_prima_nota_main.A_CodIva", "tb_documenti_acquisto.A_CodIva", "tb_documenti_acquisto.A_DocIva",
         "tb_documenti_acquisto.A_DocAlIva"},
        journalEverySave());
    QCOMPARE(mlstFirstRow("SELECT A_RegTotRegistrazione, A_RegAlIva2, A_RegDescAlIva2, A_RegAlIvaInd2, A_RegIva2, "
                          "A_RegImponibileTot, A_RegIvaTot FROM tb_prima_nota_main"),
             QStringList({"1.380,00", "10,00", "Iva 10%", "", "10,00", "1.100,00", "230,00"}));
    QCOMPARE(rowsOf("SELECT A_DesRegDare, A_DesRegAvere FROM tb_prima_nota_descrizione ORDER BY I_CodDesRegistrazione"),
             QStringList({"0,00|1.380,00", "1.150,00|0,00", "230,00|0,00"}));
    // The instalment as a new registration would write it, with the payment
    // term as it reads now.
    QCOMPARE(rowsOf("SELECT I_NumProtocollo, A_ScaGiorno, A_ScaMese, N_ScaAnno, I_CodFornitore, A_ScaFornitore, "
                    "A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, A_CodTipoScadenza "
                    "FROM tb_scadenze_acquisti"),
             QStringList({"8|10|02|2025|44|Bianchi snc nuova|1.380,00|0|210|BB|FM"}));
    QCOMPARE(mlstFirstRow("SELECT A_DocAlIva2, A_DocDescAlIva2, A_DocAlIvaInd2, A_DocIva2, A_DocIvaTot, A_DocTotale, "
                          "A_CodIva, A_DocIva, A_DocAlIva, A_DocAlIvaInd FROM tb_documenti_acquisto"),
             QStringList({"10,00", "Iva 10%", "", "10,00", "230,00", "1.380,00", "10", "Iva 10%", "10,00", ""}));
}

// NC: the registration date one day on: the header's day and the card
// row's registration date and order.
inline void changeCreditNoteDate(RoundTripContext &ctx)
{
    retypeInJournal(ctx, "txtGiornoReg", QStringLiteral("08"),
        {"tb_prima_nota_main.A_RegGiorno", "tb_scheda_contabile.A_ScGiornoRegistrazione",
         "tb_scheda_contabile.A_ScDataDocumentoReg", "tb_scheda_contabile.N_ScOrdine"},
        journalEverySave());
    QCOMPARE(mlstFirstRow("SELECT A_ScGiornoRegistrazione, A_ScDataDocumentoReg, N_ScOrdine FROM tb_scheda_contabile"),
             QStringList({"08", "08/02/2025", "208"}));
}

// NF: the first VAT line's taxable down to 900,00 and the total to match,
// the account lines typed again: the VAT slot, the totals, the lines, the
// card row and the purchase document's amounts. The payment term typed
// anew: the registration's code and the document's code and description,
// as the master now reads.
inline void changeSupplierNoteAmount(RoundTripContext &ctx)
{
    changeJournal(
        ctx,
        [](QWidget *w) {
            confirmCode(w, "txtCodPagamento", QStringLiteral("BB"));
            totalAndOn(w, QStringLiteral("1270"));
            firstVatLineTaxable(w, QStringLiteral("900"));
            vatLineSavedAndOn(w);
            lineAmount(w, 1, QStringLiteral("1270"));
            lineAmount(w, 2, QStringLiteral("1050"));
            lineAmount(w, 3, QStringLiteral("220"));
            nextToFine(w);
        },
        {"tb_prima_nota_main.A_RegTotRegistrazione", "tb_prima_nota_main.A_RegImponibile1",
         "tb_prima_nota_main.A_RegIva1", "tb_prima_nota_main.A_RegImponibileTot", "tb_prima_nota_main.A_RegIvaTot",
         "tb_prima_nota_descrizione.A_DesRegDare", "tb_prima_nota_descrizione.A_DesRegAvere",
         "tb_scheda_contabile_acquisti.A_ScDare", "tb_documenti_acquisto.A_DocImponibile1",
         "tb_documenti_acquisto.A_DocIva1", "tb_documenti_acquisto.A_DocImponibileTot",
         "tb_documenti_acquisto.A_DocIvaTot", "tb_documenti_acquisto.A_DocTotale",
         "tb_prima_nota_main.A_CodPagamento", "tb_documenti_acquisto.A_CodPagamento",
         "tb_documenti_acquisto.A_DocPagamento"},
        journalEverySave());
    QCOMPARE(mlstFirstRow("SELECT A_RegTotRegistrazione, A_RegImponibile1, A_RegIva1, A_RegImponibileTot, "
                          "A_RegIvaTot, A_RegFuoriCampoIva FROM tb_prima_nota_main"),
             QStringList({"1.270,00", "900,00", "198,00", "1.000,00", "220,00", "50,00"}));
    QCOMPARE(rowsOf("SELECT A_DesRegDare, A_DesRegAvere FROM tb_prima_nota_descrizione ORDER BY I_CodDesRegistrazione"),
             QStringList({"1.270,00|0,00", "0,00|1.050,00", "0,00|220,00"}));
    QCOMPARE(mlstFirstRow("SELECT A_DocImponibile1, A_DocIva1, A_DocImponibileTot, A_DocIvaTot, A_DocTotale, "
                          "A_CodPagamento, A_DocPagamento FROM tb_documenti_acquisto"),
             QStringList({"900,00", "198,00", "1.000,00", "220,00", "1.270,00", "BB",
                          "Bonifico fine mese modificato"}));
}

// GE: stored with its customer line chosen when the finish asks for it,
// notes on both lines.
inline void storeGeneral(RoundTripContext &ctx)
{
    insertJournalMasters();
    throughJournalList(ctx, true, [&](QWidget *w) {
        typeJournalHeader(w, {"25", "15", "6", "2", "", "77", "05/02/25", "", "", "", "300"});
        mKey(Qt::Key_F2);
        QCOMPARE(takeShownMessages(*ctx.env), QStringList());
        QCOMPARE(stepOf(w), 2);
        noteOnLine(w, 1, QStringLiteral("versamento n° 4"));
        mKey(Qt::Key_F2);
        QCOMPARE(takeShownMessages(*ctx.env), QStringList({"301: Selezionare un cliente."}));
        confirmCode(w, "txtCodConto", QStringLiteral("43"));
        mType(w, "txtNota", QStringLiteral("saldo fattura 15"));
        mKey(Qt::Key_Insert);
        nextToFine(w);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
    ctx.id = journalIdentity(25);
    QCOMPARE(rowsOf("SELECT A_CodConto, A_DesRegNota, A_DesRegDare, A_DesRegAvere FROM tb_prima_nota_descrizione "
                    "ORDER BY I_CodDesRegistrazione"),
             QStringList({"B01|versamento n° 4|300,00|0,00", "43|saldo fattura 15|0,00|300,00"}));
}

// GE: the total down to 250,00, both lines typed again.
inline void changeGeneralAmount(RoundTripContext &ctx)
{
    changeJournal(
        ctx,
        [](QWidget *w) {
            totalAndOn(w, QStringLiteral("250"));
            QCOMPARE(stepOf(w), 2);
            lineAmount(w, 1, QStringLiteral("250"));
            lineAmount(w, 2, QStringLiteral("250"));
            nextToFine(w);
        },
        {"tb_prima_nota_main.A_RegTotRegistrazione", "tb_prima_nota_descrizione.A_DesRegDare",
         "tb_prima_nota_descrizione.A_DesRegAvere", "tb_scheda_contabile.A_ScAvere"},
        journalEverySave());
    QCOMPARE(mlstFirstRow("SELECT A_ScDare, A_ScAvere, A_ScDescrizione FROM tb_scheda_contabile"),
             QStringList({"0", "250,00", "saldo fattura 15"}));
}

inline RoundTripKind purchaseRegistrationKind()
{
    return journalKind("journal AC",
                       {"22", "12", "4", "2", "8", "A/99", "20/01/25", "44", "", "22", "1392"},
                       journalEverySave(), &changePurchaseVatCode);
}

inline RoundTripKind creditNoteKind()
{
    return journalKind("journal NC",
                       {"23", "13", "7", "2", "", "4", "06/02/25", "43", "BB", "22", "1392"},
                       journalEverySave(), &changeCreditNoteDate);
}

inline RoundTripKind supplierNoteKind()
{
    return journalKind("journal NF",
                       {"24", "14", "9", "2", "9", "NC-5", "07/02/25", "44", "RB", "22", "1392"},
                       journalEverySave(), &changeSupplierNoteAmount);
}

inline RoundTripKind generalKind()
{
    return journalKind("journal GE", &storeGeneral, journalEverySave(), &changeGeneralAmount);
}

} // namespace purchasejournal

inline QList<RoundTripKind> purchasejournalKinds()
{
    return {purchasejournal::purchaseDocumentKind(), purchasejournal::saleKind(),
            purchasejournal::purchaseRegistrationKind(), purchasejournal::creditNoteKind(),
            purchasejournal::supplierNoteKind(), purchasejournal::generalKind()};
}
