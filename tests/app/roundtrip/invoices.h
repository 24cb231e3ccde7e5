#pragma once
// The round trip of the accompanying ("ACC") and immediate ("IMM") invoices:
// each stored through its wizard from the invoice register with every column
// given (a row of each kind, a discount, expenses, a VAT split over two
// rates, withholding tax, the bank's texts, the transport data of an "ACC"
// invoice), the masters it copied from changed or deleted, then opened again
// from the register and saved with no change. Afterwards one row price
// changed, which changes the row, the totals, the VAT split (computed again
// over one rate) and the withholding on the new goods total only.
//
// What the round trip found in the wizard, beyond the transport start lost
// and the bank texts rewritten from the master, and how each was mended:
// - the payment term's description was read again from its master when
//   leaving the header, so a re-save stored the master's new description:
//   a stored invoice keeps the payment term it was saved with until the user
//   types another;
// - the destination was read again from its master: deleted meanwhile, a
//   re-save emptied the destination code and description; it is now the
//   invoice's own, with its stored delivery address;
// - the VAT code was read again from its master: a later change (a row price)
//   computed the VAT at the master's new rate, or with none when the code was
//   deleted; the VAT code is now the invoice's own description and slot-1
//   rate;
// - the VAT grid showed its cells in other columns than the family's (no
//   hidden rate column): it now has the family's five columns, read here.
#include "roundtripkind.h"
#include "../../support/windowdriver.h"

#include "app/wiring.h"
#include "core/session.h"
#include "sales/invoices/frmlistfatture.h"
#include "ui/documentwizard.h"
#include "ui/flexgrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace invoices {

constexpr int kYear = 2026;

inline DocumentWizard *wizard(QWidget *w) { return static_cast<DocumentWizard *>(w); }

inline QString shownMessages(TestEnv &env)
{
    QStringList out;
    for (const ShownMessage &m : env.messages().shown())
        out << QString::number(m.id) + QStringLiteral(": ") + m.text + m.details;
    return out.join(u'\n');
}

// The invoice register opened as the menu opens it; with a number, the
// invoice of that number made the current row and F2 pressed (modify), else
// Ins (new); steps run in the wizard that comes up.
inline void fromRegister(const QString &strNumber, std::function<void(QWidget *)> steps)
{
    RegisterUi ui = mOpenRegister(&frmListFatture::RunMe, "frmListFatture");
    QVERIFY(ui.w);
    if (!strNumber.isEmpty()) {
        ui.choosePeriod(QStringLiteral("Tutti"));
        QVERIFY2(mblnSelectRow(ui.w, 1, strNumber), qPrintable(strNumber));
    }
    bool blnShown = false;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        blnShown = w != nullptr;
        if (w)
            steps(w);
        if (w && w->isVisible())
            mKey(Qt::Key_Escape);
    });
    mRefocus(ui.grid);
    mKey(strNumber.isEmpty() ? Qt::Key_Insert : Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mCloseLists();
    QVERIFY(blnShown);
}

// Next through every step, the preview unticked on the last, then Fine.
inline void nextToFine(QWidget *w)
{
    for (int i = 0; i < 6 && wizard(w)->intCurrentStep() != wizard(w)->intLastStep(); ++i)
        mKey(Qt::Key_F2);
    QCOMPARE(wizard(w)->intCurrentStep(), wizard(w)->intLastStep());
    mChild<QAbstractButton>(w, "chkAnteprimaFattura")->setChecked(false);
    mKey(Qt::Key_F2);
}

// A row: an article by its code (F9), a free article with its unit, or a
// comment; a description given replaces what the article brought.
inline void addRow(QWidget *w, int intKind, const QString &strCode, const QString &strDesc, const QString &strQty,
                   const QString &strQtyDec, const QString &strUnit = QString(), const QString &strPackages = QString())
{
    mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(intKind);
    if (!strCode.isEmpty()) {
        mType(w, "txtCodArticolo", strCode);
        mKey(Qt::Key_F9);
    }
    if (!strDesc.isEmpty())
        mChild<QPlainTextEdit>(w, "txtDescArticolo")->setPlainText(strDesc);
    if (!strUnit.isEmpty())
        mType(w, "txtUnitaMisura", strUnit);
    if (!strQty.isEmpty()) {
        mType(w, "txtQuantitaInt", strQty);
        mType(w, "txtQuantitaDec", strQtyDec);
    }
    if (!strPackages.isEmpty())
        mType(w, "txtColli", strPackages);
    mKey(Qt::Key_Insert);
}

// Row intRow (from 1) of the price grid priced with F12.
inline void typePrice(QWidget *w, int intRow, const QString &strWhole, const QString &strDec,
                      const QString &strDiscount)
{
    auto *g = mChild<FlexGrid>(w, "flexMainPrezzo");
    for (int i = 0; i < 10 && g->row() != intRow; ++i)
        mKey(Qt::Key_F8);
    QCOMPARE(g->row(), intRow);
    mType(w, "txtPrezzoInt", strWhole);
    mType(w, "txtPrezzoDec", strDec);
    mType(w, "txtScontoInt", strDiscount);
    mType(w, "txtScontoDec", QString());
    mKey(Qt::Key_F12);
}

inline void useSession()
{
    mUseWorkingYear(kYear);
    SessionValues s = currentSession();
    s.blnWithholding = true;
    s.strWithholdingRate = QStringLiteral("20,00");
    setCurrentSession(s);
    mWireWindowsOnce();
}

// The masters an invoice copies from.
inline void insertMasters()
{
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) VALUES "
                  "('RB30', 'riba 30 gg', 'RB', 'FM', '30;60;', 0, '10')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, "
                  "A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese, A_BanCodiceControllo) VALUES "
                  "(4, 'banca uno', 'centro', '01234', '05678', '000123456', 'X', 'IT', '60')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) VALUES "
                  "('22', 'iva ordinaria', '22,00', 0), ('10', 'iva ridotta', '10,00', 0)");
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita')");
    TestEnv::exec("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('F', 'franco')");
    TestEnv::exec("INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) VALUES ('C1', 'bartolini')");
    TestEnv::exec("INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
                  "A_DestComune, A_DestProvincia) VALUES ('D1', 'magazzino nord', 'via nord 5', '20100', 'milano', "
                  "'mi')");
    TestEnv::exec("INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) VALUES ('S1', 'a mezzo vettore')");
    TestEnv::exec("INSERT INTO tb_aspetto_beni (A_CodAspettoBene, A_AbDescrizione) VALUES ('AB', 'scatole')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) VALUES "
                  "('A1', 'bullone', 'pz'), ('A2', 'dado', 'kg')");
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A1', '100,00', '10,00', '81,00'), ('L1', 'A2', '5,00', '', '5,00')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliTelefono, A_CliPartitaIva, A_CliCodiceFiscale, A_CodPagamento, I_CodBanca, "
                  "A_CodListino, A_CodIva, A_CodPorto, A_CodVettore, A_CliIndirizzoDest, A_CliCapDest, "
                  "A_CliComuneDest, A_CliProvinciaDest, A_CliIndirizzoInvioFatt, A_CliCapInvioFatt, "
                  "A_CliComuneInvioFatt, A_CliProvinciaInvioFatt, A_CliTipo) VALUES (7, 'rossi spa', 'via roma 1', "
                  "'00100', 'roma', 'rm', '06 1', '0123', 'RSS', 'RB30', 4, 'L1', '22', 'F', 'C1', 'via dest 2', "
                  "'00200', 'tivoli', 'rm', 'via invio 3', '00300', 'frascati', 'rm', 'CLI')");
}

// What the invoice copied from is changed or deleted behind it.
inline void changeMasters(RoundTripContext &)
{
    TestEnv::exec("UPDATE tb_clienti SET A_CliRagioneSociale = 'rossi srl', A_CliIndirizzo = 'via milano 9', "
                  "A_CliCap = '00199', A_CliComune = 'ostia', A_CliProvincia = 'ro', A_CliTelefono = '06 2', "
                  "A_CliPartitaIva = '0456', A_CliCodiceFiscale = 'RSX', A_CodPagamento = '', I_CodBanca = 0, "
                  "A_CodListino = 'L2', A_CodIva = '10', A_CodPorto = '', A_CodVettore = '', "
                  "A_CliIndirizzoDest = 'via nuova 4', A_CliCapDest = '00400', A_CliComuneDest = 'anzio', "
                  "A_CliProvinciaDest = 'ro', A_CliIndirizzoInvioFatt = 'via posta 1', A_CliCapInvioFatt = '00500', "
                  "A_CliComuneInvioFatt = 'nettuno', A_CliProvinciaInvioFatt = 'ro' WHERE I_CodCliente = 7");
    TestEnv::exec("UPDATE tb_pagamenti SET A_PagDescrizione = 'riba 90 gg', A_PagScadenze = '90;'");
    TestEnv::exec("DELETE FROM tb_banche");
    TestEnv::exec("UPDATE tb_codici_iva SET A_IvaDescrizione = 'iva nuova', A_IvaPercentuale = '21,00' "
                  "WHERE A_CodIva = '22'");
    TestEnv::exec("DELETE FROM tb_codici_iva WHERE A_CodIva = '10'");
    TestEnv::exec("UPDATE tb_articoli SET A_ArtDescrizione = 'vite', A_CodUnitaMisura = 'nr' WHERE A_CodArticolo = 'A1'");
    TestEnv::exec("DELETE FROM tb_articoli WHERE A_CodArticolo = 'A2'");
    TestEnv::exec("UPDATE tb_listini_base SET A_LisPrezzoListino = '200,00', A_LisRibasso = '', A_LisPrezzo = '200,00'");
    TestEnv::exec("UPDATE tb_causali SET A_CauDescrizione = 'reso'");
    TestEnv::exec("UPDATE tb_porti SET A_PortoDescrizione = 'assegnato'");
    TestEnv::exec("DELETE FROM tb_vettori");
    TestEnv::exec("DELETE FROM tb_destinazioni");
    TestEnv::exec("UPDATE tb_spedizioni SET A_SpeDescrizione = 'a mezzo mittente'");
    TestEnv::exec("UPDATE tb_aspetto_beni SET A_AbDescrizione = 'pallet'");
    TestEnv::exec("DELETE FROM tb_preventivi_descrizione");
    TestEnv::exec("DELETE FROM tb_preventivi_main");
}

// The taxable amount of flexIva's total row split: 100,00 at the rate of
// VAT code 10 in slot 2, the rest in slot 1.
inline void splitVat(QWidget *w)
{
    QString strTotal = mChild<FlexGrid>(w, "flexIva")->textMatrix(4, 2);
    strTotal.remove(u'.');
    const QStringList parts = strTotal.split(u',');
    QCOMPARE(parts.size(), 2);
    const QString strWhole = QString::number(parts.at(0).toLongLong() - 100);
    mWhenDialog(QStringLiteral("frmModificaIva"), [&](QWidget *d) {
        QVERIFY(d);
        mType(d, "txtImponibile1Int", strWhole);
        mType(d, "txtImponibile1Dec", parts.at(1));
        mType(d, "txtImponibile2Int", QStringLiteral("100"));
        mType(d, "txtImponibile2Dec", QStringLiteral("00"));
        mWhenDialog(QStringLiteral("frmListSearchCodiciIva"), [&](QWidget *picker) {
            mFind(picker, QStringLiteral("10"));
            mKey(Qt::Key_F2);
        });
        mClick(d, "cmdAlIva2");
        mKey(Qt::Key_F2);
    });
    mClick(w, "cmdModificaIva");
}

// Invoice strNumber of 05/03 through the register's "nuovo", taken from a
// quote (its customer with the customer's defaults, its row): an order
// reference, three more rows, a price and discount typed,
// expenses, the VAT split, withholding at 4 %, and for "ACC" the transport
// step filled.
inline void storeInvoice(RoundTripContext &ctx, bool blnAcc, const QString &strNumber)
{
    useSession();
    insertMasters();
    // Quote 4, which the invoice copies: its customer, payment term and row.
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, "
                  "A_PreCliente, A_CodPagamento, A_PrePagamento, A_CodListino) VALUES (4, '02', '03', ?, 7, "
                  "'rossi spa', 'RB30', 'riba 30 gg', 'L1')",
                  {kYear});
    TestEnv::exec("INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_CodArticolo, A_DescPreArticolo, "
                  "A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, A_DescPreImpTot, A_DescPreTipoArticolo, "
                  "A_DescPreSconto) VALUES (4, ?, 'A2', 'dado', 'kg', '3,00', '5,00', '15,00', 'SART', '')",
                  {kYear});
    mWhenDialog(QStringLiteral("frmSelTipoFattura"), [&](QWidget *d) {
        QVERIFY(d);
        mChild<QRadioButton>(d, blnAcc ? "optTipoFattura1" : "optTipoFattura0")->setChecked(true);
        QTest::keyClick(d, Qt::Key_F2);
    });
    fromRegister(QString(), [&](QWidget *w) {
        mType(w, "txtNumeroFattura", strNumber);
        mType(w, "txtGiornoFattura", QStringLiteral("05"));
        mType(w, "txtMeseFattura", QStringLiteral("03"));
        mType(w, "txtCodCausale", QStringLiteral("V"));
        mKey(Qt::Key_F9);
        mType(w, "txtCodPreventivo", QStringLiteral("4"));
        mKey(Qt::Key_F9);
        QCOMPARE(mText(w, "txtCodCliente"), QStringLiteral("7"));
        mType(w, "txtRifOrdine", QStringLiteral(" ordine 55/A "));
        QVERIFY(mChild<QCheckBox>(w, "chkEnableRitAcc")->isChecked());
        mKey(Qt::Key_F2);  // rows
        QCOMPARE(wizard(w)->intCurrentStep(), 1);
        // The packages box is shown on an "ACC" invoice only.
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("2"), QStringLiteral("5"), QString(),
               blnAcc ? QStringLiteral("3") : QString());
        addRow(w, 1, QString(), QStringLiteral("staffa\nzincata"), QStringLiteral("1"), QStringLiteral("5"),
               QStringLiteral("pz"), blnAcc ? QStringLiteral("2") : QString());
        addRow(w, 2, QString(), QStringLiteral("consegna\nal piano"), QString(), QString());
        mKey(Qt::Key_F2);  // prices
        QCOMPARE(wizard(w)->intCurrentStep(), 2);
        typePrice(w, 3, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"));
        mType(w, "txtSpeseBancaInt", QStringLiteral("2"));
        mType(w, "txtSpeseBancaDec", QStringLiteral("50"));
        mType(w, "txtTrasportoInt", QStringLiteral("10"));
        mType(w, "txtTrasportoDec", QStringLiteral("00"));
        mRefocus(mChild<QLineEdit>(w, "txtPrezzoInt"));  // the expenses counted on leaving their box
        splitVat(w);
        mClick(w, "chkStampaScadenze");
        mKey(Qt::Key_F2);  // withholding
        QCOMPARE(wizard(w)->intCurrentStep(), 3);
        mType(w, "txtAlRitAccInt", QStringLiteral("4"));
        mType(w, "txtAlRitAccDec", QStringLiteral("00"));
        if (blnAcc) {
            mKey(Qt::Key_F2);  // transport
            QCOMPARE(wizard(w)->intCurrentStep(), 4);
            mType(w, "txtCodDestinazione", QStringLiteral("D1"));
            mKey(Qt::Key_F9);
            mType(w, "txtCodSpedizione", QStringLiteral("S1"));
            mKey(Qt::Key_F9);
            mType(w, "txtCodAspBeni", QStringLiteral("AB"));
            mKey(Qt::Key_F9);
            mChild<QPlainTextEdit>(w, "txtNote")->setPlainText(QStringLiteral("consegna entro le 12\nsuonare due volte"));
            mType(w, "txtGiornoRitiro", QStringLiteral("07"));
            mType(w, "txtMeseRitiro", QStringLiteral("03"));
            mType(w, "txtAnnoRitiro", QStringLiteral("2026"));
            mType(w, "txtGiornoInizioTrasporto", QStringLiteral("06"));
            mType(w, "txtMeseInizioTrasporto", QStringLiteral("03"));
            mType(w, "txtAnnoInizioTrasporto", QStringLiteral("2026"));
            mChoose(w, "cmbOraInizioTrasporto", QStringLiteral("10:30"));
            mType(w, "txtPesoInt", QStringLiteral("12"));
            mType(w, "txtPesoDec", QStringLiteral("5"));
            mType(w, "txtColliTot", QStringLiteral("7"));
            // The weight then follows the quantities: 2,5 + 1,5 + 3 = 7,00.
            mClick(w, "chkSommaQuantitaArt");
        }
        nextToFine(w);
    });
    QCOMPARE(shownMessages(*ctx.env), QString());
    ctx.id = mlstFirstRow("SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = ?", {strNumber})
                 .value(0)
                 .toLongLong();
    // Every column given: the invoice as the wizard stored it.
    QCOMPARE(mstrRowsOf("SELECT A_CodArticolo, A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, "
                        "A_DescBollaColli, A_DescBollaTipoArticolo, A_DescBollaPrezzo, A_DescBollaImpTot, "
                        "A_DescBollaSconto FROM tb_fatture_descrizione ORDER BY I_CodDescFattura"),
             QStringLiteral("A2|Dado|Kg|3,00||SART|5,00|15,00|,A1|Bullone|Pz|2,50|%1|SART|90,00|202,50|10,00,"
                            "|Staffa\r\nzincata|pz|1,50|%2|NART|2,50|3,38|10,00,|Consegna\r\nal piano||||COMM|||")
                 .arg(blnAcc ? QStringLiteral("3") : QString(), blnAcc ? QStringLiteral("2") : QString()));
    QCOMPARE(mlstFirstRow("SELECT A_FattTotMerce, A_FattSpeseBanca, A_FattSpeseTrasporto, A_FattImponibile1, "
                          "A_FattImponibile2, A_FattAlIva1, A_FattAlIva2, A_FattDescAlIva1, A_FattDescAlIva2, "
                          "A_FattIva1, A_FattIva2, A_FattImponibileTot, A_FattIvaTot, A_FattTotale, B_FattRitAcc, "
                          "A_FattImpRitAcc, A_FattAlRitAcc, A_FattRitAcc, A_FattNettoDaPagare, I_CodBanca, "
                          "A_FattBanca, A_FattABI, A_FattCC, A_FattSiglaPaese, A_FattRifOrdine, "
                          "B_FattStampaScadenze, I_NumPreventivo, N_PreAnno, A_FattPreventivo FROM tb_fatture_main")
                 .join(u'|'),
             QStringLiteral("220,88|2,50|10,00|133,38|100,00|22,00|10,00|22,00|10,00|29,34|10,00|233,38|39,34|"
                            "272,72|-1|220,88|4,00|8,84|263,88|4|Banca uno - Ag. centro|01234|000123456|IT| ordine "
                            "55/A |0|4|2026|02/03/2026"));
    if (blnAcc)
        QCOMPARE(mlstFirstRow("SELECT A_CodDestinazione, A_FattIndirizzoDest, A_FattNote, A_FattGiornoRitiro, "
                              "A_FattDataInizioTrasporto, A_FattOraInizioTrasporto, A_FattPeso, N_FattColli, "
                              "B_FattSommaQuantitaArt FROM tb_fatture_main")
                     .join(u'|'),
                 QStringLiteral("D1|via nord 5|consegna entro le 12 suonare due volte|07|06/03/2026|10:30|7,00|7|-1"));
}

inline void openAndFinish(RoundTripContext &ctx, const QString &strNumber)
{
    ctx.env->messages().clear();
    fromRegister(strNumber, [](QWidget *w) {
        // The rows are looked over on the prices step (F8 over each, back
        // to the first): passing over a row changes nothing, a VAT split
        // made on the totals included.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        QCOMPARE(wizard(w)->intCurrentStep(), 2);
        const int rows = mChild<FlexGrid>(w, "flexMainPrezzo")->rows() - 1;
        for (int i = 0; i < rows; ++i)
            mKey(Qt::Key_F8);
        nextToFine(w);
    });
    QCOMPARE(shownMessages(*ctx.env), QString());
}

// The free article's price changed from 2,50 to 3,00: its price and amount,
// the goods, the totals at the invoice's own rate (22 %, whatever the VAT
// master says now) over one slot, and the withholding on the new goods
// total change; nothing else.
inline void changePrice(RoundTripContext &ctx, const QString &strNumber)
{
    ctx.env->messages().clear();
    const DataFileSnapshot before = takeDataFileSnapshot();
    fromRegister(strNumber, [](QWidget *w) {
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        QCOMPARE(wizard(w)->intCurrentStep(), 2);
        typePrice(w, 3, QStringLiteral("3"), QString(), QStringLiteral("10"));
        nextToFine(w);
    });
    QCOMPARE(shownMessages(*ctx.env), QString());
    const DataFileSnapshot after = takeDataFileSnapshot();
    QCOMPARE(changedColumns(before, after),
             (QSet<QString>{"tb_fatture_descrizione.A_DescBollaPrezzo", "tb_fatture_descrizione.A_DescBollaImpTot",
                            "tb_fatture_main.A_FattTotMerce", "tb_fatture_main.A_FattImponibile1",
                            "tb_fatture_main.A_FattImponibile2", "tb_fatture_main.A_FattAlIva2",
                            "tb_fatture_main.A_FattDescAlIva2", "tb_fatture_main.A_FattIva1",
                            "tb_fatture_main.A_FattIva2", "tb_fatture_main.A_FattImponibileTot",
                            "tb_fatture_main.A_FattIvaTot", "tb_fatture_main.A_FattTotale",
                            "tb_fatture_main.A_FattImpRitAcc", "tb_fatture_main.A_FattRitAcc",
                            "tb_fatture_main.A_FattNettoDaPagare"}));
    // 2,70 net x 1,5 = 4,05; goods 221,55; taxable 234,05 at 22 % = 51,49.
    QCOMPARE(mlstFirstRow("SELECT A_FattTotMerce, A_FattImponibile1, A_FattImponibile2, A_FattAlIva2, A_FattIva1, "
                          "A_FattIva2, A_FattImponibileTot, A_FattIvaTot, A_FattTotale, A_FattImpRitAcc, A_FattRitAcc, "
                          "A_FattNettoDaPagare FROM tb_fatture_main")
                 .join(u'|'),
             QStringLiteral("221,55|234,05|||51,49||234,05|51,49|285,54|221,55|8,86|276,68"));
    QCOMPARE(mlstFirstRow("SELECT A_DescBollaPrezzo, A_DescBollaImpTot FROM tb_fatture_descrizione "
                          "WHERE A_DescBollaTipoArticolo = 'NART'"),
             (QStringList{"3,00", "4,05"}));
}

} // namespace invoices

inline QList<RoundTripKind> invoicesKinds()
{
    QList<RoundTripKind> kinds;
    for (const bool blnAcc : {true, false}) {
        const QString strNumber = blnAcc ? QStringLiteral("12") : QStringLiteral("13");
        RoundTripKind k;
        k.name = blnAcc ? QStringLiteral("ACC") : QStringLiteral("IMM");
        k.store = [blnAcc, strNumber](RoundTripContext &ctx) { invoices::storeInvoice(ctx, blnAcc, strNumber); };
        k.changeMasters = &invoices::changeMasters;
        k.openAndFinish = [strNumber](RoundTripContext &ctx) { invoices::openAndFinish(ctx, strNumber); };
        k.oneChange = [strNumber](RoundTripContext &ctx) { invoices::changePrice(ctx, strNumber); };
        kinds << k;
    }
    return kinds;
}
