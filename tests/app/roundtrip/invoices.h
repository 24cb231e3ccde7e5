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
#include "roundtripdrivers.h"

#include "sales/invoices/frmlistfatture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace invoices {

using namespace roundtrip;

constexpr int kYear = 2026;

// The invoice register and its wizard of the "ACC" and "IMM" invoices; a
// stored invoice's row found by its number.
inline const Register kRegister{&frmListFatture::RunMe, "frmListFatture", "frmWizAnaFatturaAccImm",
                                "chkAnteprimaFattura", "Tutti", 1};

// Row intRow (from 1) of the price grid priced with F12.
inline void typePrice(QWidget *w, int intRow, const QString &strWhole, const QString &strDec,
                      const QString &strDiscount)
{
    rowByF8(w, "flexMainPrezzo", intRow);
    mTypePrice(w, strWhole, strDec, strDiscount, QString());
}

// The masters an invoice copies from.
inline void insertMasters()
{
    insertSalesMasters();
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) VALUES "
                  "('RB30', 'riba 30 gg', 'RB', 'FM', '30;60;', 0, '10')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, "
                  "A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese, A_BanCodiceControllo) VALUES "
                  "(4, 'banca uno', 'centro', '01234', '05678', '000123456', 'X', 'IT', '60')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) VALUES "
                  "('22', 'iva ordinaria', '22,00', 0), ('10', 'iva ridotta', '10,00', 0)");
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
    changeSalesMasters();
    TestEnv::exec("DELETE FROM tb_vettori");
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
    mSplitVat(w, QString::number(parts.at(0).toLongLong() - 100) + u',' + parts.at(1), QStringLiteral("100,00"),
              QStringLiteral("10"));
}

// Invoice strNumber of 05/03 through the register's "nuovo", taken from a
// quote (its customer with the customer's defaults, its row): an order
// reference, three more rows, a price and discount typed,
// expenses, the VAT split, withholding at 4 %, and for "ACC" the transport
// step filled.
inline void storeInvoice(RoundTripContext &ctx, bool blnAcc, const QString &strNumber)
{
    useSalesSession(kYear);
    insertMasters();
    // Quote 4, which the invoice copies: its customer, payment term and row.
    insertQuoteToCopy(kYear, "RB30", "riba 30 gg", QVariant());
    mWhenDialog(QStringLiteral("frmSelTipoFattura"), [&](QWidget *d) {
        QVERIFY(d);
        mChild<QRadioButton>(d, blnAcc ? "optTipoFattura_1" : "optTipoFattura_0")->setChecked(true);
        QTest::keyClick(d, Qt::Key_F2);
    });
    throughRegister(kRegister, QString(), [&](QWidget *w) {
        mType(w, "txtNumeroFattura", strNumber);
        mType(w, "txtGiornoFattura", QStringLiteral("05"));
        mType(w, "txtMeseFattura", QStringLiteral("03"));
        confirmCode(w, "txtCodCausale", QStringLiteral("V"));
        confirmCode(w, "txtCodPreventivo", QStringLiteral("4"));
        QCOMPARE(mText(w, "txtCodCliente"), QStringLiteral("7"));
        mType(w, "txtRifOrdine", QStringLiteral(" ordine 55/A "));
        QVERIFY(mChild<QCheckBox>(w, "chkEnableRitAcc")->isChecked());
        mKey(Qt::Key_F2);  // rows
        QCOMPARE(stepOf(w), 1);
        // The packages box is shown on an "ACC" invoice only.
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("2"), QStringLiteral("5"), QString(),
               blnAcc ? QStringLiteral("3") : QString());
        addRow(w, 1, QString(), QStringLiteral("staffa\nzincata"), QStringLiteral("1"), QStringLiteral("5"),
               QStringLiteral("pz"), blnAcc ? QStringLiteral("2") : QString());
        addRow(w, 2, QString(), QStringLiteral("consegna\nal piano"), QString(), QString());
        mKey(Qt::Key_F2);  // prices
        QCOMPARE(stepOf(w), 2);
        typePrice(w, 3, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"));
        mType(w, "txtSpeseBancaInt", QStringLiteral("2"));
        mType(w, "txtSpeseBancaDec", QStringLiteral("50"));
        mType(w, "txtTrasportoInt", QStringLiteral("10"));
        mType(w, "txtTrasportoDec", QStringLiteral("00"));
        mRefocus(mChild<QLineEdit>(w, "txtPrezzoInt"));  // the expenses counted on leaving their box
        splitVat(w);
        mClick(w, "chkStampaScadenze");
        mKey(Qt::Key_F2);  // withholding
        QCOMPARE(stepOf(w), 3);
        mType(w, "txtAlRitAccInt", QStringLiteral("4"));
        mType(w, "txtAlRitAccDec", QStringLiteral("00"));
        if (blnAcc) {
            mKey(Qt::Key_F2);  // transport
            QCOMPARE(stepOf(w), 4);
            confirmCode(w, "txtCodDestinazione", QStringLiteral("D1"));
            confirmCode(w, "txtCodSpedizione", QStringLiteral("S1"));
            confirmCode(w, "txtCodAspBeni", QStringLiteral("AB"));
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
        nextToFine(w, kRegister.preview);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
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
    throughRegister(kRegister, strNumber, [](QWidget *w) {
        // The rows are looked over on the prices step (F8 over each, back
        // to the first): passing over a row changes nothing, a VAT split
        // made on the totals included.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        QCOMPARE(stepOf(w), 2);
        lookOverRows(w, "flexMainPrezzo");
        nextToFine(w, kRegister.preview);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
}

// The free article's price changed from 2,50 to 3,00: its price and amount,
// the goods, the totals at the invoice's own rate (22 %, whatever the VAT
// master says now) over one slot, and the withholding on the new goods
// total change; nothing else.
inline void changePrice(RoundTripContext &ctx, const QString &strNumber)
{
    checkChange(
        *ctx.env,
        [&] {
            throughRegister(kRegister, strNumber, [](QWidget *w) {
                mKey(Qt::Key_F2);
                mKey(Qt::Key_F2);
                QCOMPARE(stepOf(w), 2);
                typePrice(w, 3, QStringLiteral("3"), QString(), QStringLiteral("10"));
                nextToFine(w, kRegister.preview);
            });
        },
        {"tb_fatture_descrizione.A_DescBollaPrezzo", "tb_fatture_descrizione.A_DescBollaImpTot",
         "tb_fatture_main.A_FattTotMerce", "tb_fatture_main.A_FattImponibile1", "tb_fatture_main.A_FattImponibile2",
         "tb_fatture_main.A_FattAlIva2", "tb_fatture_main.A_FattDescAlIva2", "tb_fatture_main.A_FattIva1",
         "tb_fatture_main.A_FattIva2", "tb_fatture_main.A_FattImponibileTot", "tb_fatture_main.A_FattIvaTot",
         "tb_fatture_main.A_FattTotale", "tb_fatture_main.A_FattImpRitAcc", "tb_fatture_main.A_FattRitAcc",
         "tb_fatture_main.A_FattNettoDaPagare"});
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
