#pragma once
// The round trip of the delivery notes and the quotes: each stored through
// its wizard from its register with every column given, the masters it
// copied from changed or deleted, then opened again from the register and
// saved with no change; afterwards one row price changed, which changes the
// row and the total only, and for the quote its customer read again from
// the master, which changes the quote's copy of the customer only.
#include "roundtripdrivers.h"

#include "core/globals.h"
#include "sales/delivery_notes/frmlistbolle.h"
#include "sales/quotes/frmlistpreventivi.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace ddtquotes {

using namespace roundtrip;

constexpr int kYear = 2025;

// The masters both documents copy from.
inline void insertMasters()
{
    insertSalesMasters();
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) VALUES "
                  "('RB30', 'riba 30 gg', 'RB', 'FM', '30;', 0, '10'), ('RD', 'rimessa diretta', 'RD', 'DF', '0;', 1, ''),"
                  "('B60', 'bonifico 60 gg', 'BB', 'DF', '60;', 1, '')");
    TestEnv::exec("INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) VALUES ('C2', 'gls corriere')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliTelefono, A_CliPartitaIva, A_CliCodiceFiscale, A_CodPagamento, A_CodListino, "
                  "A_CodPorto, A_CodVettore, A_CliIndirizzoDest, A_CliCapDest, A_CliComuneDest, A_CliProvinciaDest, "
                  "A_CliIndirizzoInvioFatt, A_CliCapInvioFatt, A_CliComuneInvioFatt, A_CliProvinciaInvioFatt, "
                  "A_CliTipo) VALUES (7, 'rossi spa', 'via roma 1', '00100', 'roma', 'rm', '06 1', '0123', 'RSS', "
                  "'RB30', 'L1', 'F', 'C1', 'via dest 2', '00200', 'tivoli', 'rm', 'via invio 3', '00300', "
                  "'frascati', 'rm', 'CLI')");
}

// What the documents copied from is changed or deleted behind them.
inline void changeMasters()
{
    // The customer changed rather than deleted: a load that read it again
    // would find it.
    TestEnv::exec("UPDATE tb_clienti SET A_CliRagioneSociale = 'rossi srl', A_CliIndirizzo = 'via milano 9', "
                  "A_CliCap = '00199', A_CliComune = 'ostia', A_CliProvincia = 'ro', A_CliTelefono = '06 2', "
                  "A_CliPartitaIva = '0456', A_CliCodiceFiscale = 'RSX', A_CodPagamento = 'RD', A_CodListino = 'L2', "
                  "A_CodPorto = '', A_CodVettore = '', A_CliIndirizzoDest = 'via nuova 4', A_CliCapDest = '00400', "
                  "A_CliComuneDest = 'anzio', A_CliProvinciaDest = 'ro', A_CliIndirizzoInvioFatt = 'via posta 1', "
                  "A_CliCapInvioFatt = '00500', A_CliComuneInvioFatt = 'nettuno', A_CliProvinciaInvioFatt = 'ro' "
                  "WHERE I_CodCliente = 7");
    TestEnv::exec("UPDATE tb_pagamenti SET A_PagDescrizione = 'riba 90 gg', A_CodTipoPagamento = 'XX', "
                  "A_PagScadenze = '90;', N_PagAnnoCommerciale = 1, A_PagGiornoFisso = '' WHERE A_CodPagamento = 'RB30'");
    TestEnv::exec("DELETE FROM tb_pagamenti WHERE A_CodPagamento = 'B60'");
    changeSalesMasters();
    TestEnv::exec("DELETE FROM tb_vettori WHERE A_CodVettore = 'C2'");
    // The quote a delivery note was copied from.
    TestEnv::exec("DELETE FROM tb_preventivi_descrizione WHERE I_NumPreventivo = 4");
    TestEnv::exec("DELETE FROM tb_preventivi_main WHERE I_NumPreventivo = 4");
}

// The registers and their wizards; a stored document's row found by its
// number.
inline const Register kDdtRegister{&frmListBolle::RunMe, "frmListBolle", "frmWizAnaBolla", "chkAnteprimaDDT", "Tutti", 1};
inline const Register kQuoteRegister{&frmListPreventivi::RunMe, "frmListPreventivi", "frmWizAnaPreventivo",
                                     "chkAnteprimaDoc", "Tutti", 1};

// Makes row intRow (from 1) of the price grid the one priced, with F8.
inline void priceRow(QWidget *w, int intRow) { rowByF8(w, "flexMainPrezzo", intRow); }

inline QString cell(const char *sql)
{
    const DbRows r = TestEnv::query(QString::fromLatin1(sql));
    return r.rowCount() ? r.text(0, 0) : QString();
}

// The names of a document's price columns: rows table, price, discount,
// amount, kind; header table, total.
struct PriceColumns
{
    const char *rows, *price, *discount, *amount, *kind, *header, *total;
};

// The free article's price changed to 4,00 less 10 % on the prices step
// (row intRow): its price and amount and the document's total change,
// nothing else, to the total strTotal a new document of the same rows has.
inline void changeFreeArticlePrice(RoundTripContext &ctx, const Register &reg, const char *number, int intRow,
                                   const PriceColumns &c, const QString &strTotal)
{
    const QString rows = QString::fromLatin1(c.rows) + u'.', header = QString::fromLatin1(c.header) + u'.';
    checkChange(
        *ctx.env,
        [&] {
            throughRegister(reg, QString::fromLatin1(number), [&](QWidget *w) {
                mKey(Qt::Key_F2);
                mKey(Qt::Key_F2);
                QCOMPARE(stepOf(w), 2);
                priceRow(w, intRow);
                mTypePrice(w, QStringLiteral("4"), QString(), QStringLiteral("10"), QString());
                nextToFine(w, reg.preview);
            });
        },
        {rows + QLatin1String(c.price), rows + QLatin1String(c.amount), header + QLatin1String(c.total)});
    QCOMPARE(mlstFirstRow(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = 'NART' ORDER BY 1 DESC")
                              .arg(QLatin1String(c.price), QLatin1String(c.discount), QLatin1String(c.amount),
                                   QLatin1String(c.rows), QLatin1String(c.kind))),
             (QStringList{"4,00", "10,00", "5,40"}));
    QCOMPARE(cell(qPrintable(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.total), QLatin1String(c.header)))),
             strTotal);
}

// --- delivery notes -----------------------------------------------------------

inline void storeDdt(RoundTripContext &ctx)
{
    mUseWorkingYear(kYear);
    insertMasters();
    // Quote 4, which the note copies: its customer, its payment term and its
    // row.
    insertQuoteToCopy(kYear, "B60", "bonifico 60 gg", QStringLiteral("15,00"));
    gblnPrintPricesDdt = false;
    throughRegister(kDdtRegister, QString(), [&](QWidget *w) {
        mType(w, "txtNumeroDDT", QStringLiteral("12"));
        mType(w, "txtGiornoDDT", QStringLiteral("05"));
        mType(w, "txtMeseDDT", QStringLiteral("03"));
        // The quote brings its customer (with the customer's freight term
        // and carrier), its payment term, its row and a line of notes.
        confirmCode(w, "txtCodPreventivo", QStringLiteral("4"));
        confirmCode(w, "txtCodCausale", QStringLiteral("V"));
        confirmCode(w, "txtCodVettore", QStringLiteral("C2"));
        confirmCode(w, "txtCodDestinazione", QStringLiteral("D1"));
        confirmCode(w, "txtCodSpedizione", QStringLiteral("S1"));
        confirmCode(w, "txtCodAspBeni", QStringLiteral("AB"));
        mKey(Qt::Key_F2);  // rows
        QCOMPARE(stepOf(w), 1);
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("2"), QStringLiteral("5"), QString(),
               QStringLiteral("3"));
        addRow(w, 1, QString(), QStringLiteral("staffa\nzincata"), QStringLiteral("1"), QStringLiteral("5"),
               QStringLiteral("pz"), QStringLiteral("2"));
        addRow(w, 2, QString(), QStringLiteral("consegna\nal piano"), QString(), QString());
        // A free article left without a price.
        addRow(w, 1, QString(), QStringLiteral("campione omaggio"), QStringLiteral("1"), QString(),
               QStringLiteral("Nr"));
        mKey(Qt::Key_F2);  // prices
        QCOMPARE(stepOf(w), 2);
        priceRow(w, 3);
        mTypePrice(w, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"), QString());
        priceRow(w, 1);
        mTypePrice(w, QStringLiteral("1250"), QString(), QStringLiteral("5"), QStringLiteral("5"));
        mKey(Qt::Key_F2);  // transport
        QCOMPARE(stepOf(w), 3);
        auto *notes = mChild<QPlainTextEdit>(w, "txtNote");
        notes->setPlainText(notes->toPlainText() + QStringLiteral("\nconsegna entro le 12\nsuonare due volte"));
        mType(w, "txtGiornoRitiro", QStringLiteral("07"));
        mType(w, "txtMeseRitiro", QStringLiteral("03"));
        mType(w, "txtAnnoRitiro", QStringLiteral("2025"));
        mType(w, "txtGiornoInizioTrasporto", QStringLiteral("06"));
        mType(w, "txtMeseInizioTrasporto", QStringLiteral("03"));
        mType(w, "txtAnnoInizioTrasporto", QStringLiteral("2025"));
        mChoose(w, "cmbOraInizioTrasporto", QStringLiteral("10:30"));
        mType(w, "txtPesoInt", QStringLiteral("12"));
        mType(w, "txtPesoDec", QStringLiteral("5"));
        mType(w, "txtColliTot", QStringLiteral("7"));
        // The weight then follows the quantities: 3 + 2,5 + 1,5 + 1 = 8,00.
        mClick(w, "chkSommaQuantitaArt");
        mClick(w, "chkStampaPrezzi");
        mClick(w, "chkNonAllegare");
        nextToFine(w, kDdtRegister.preview);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
    ctx.id = cell("SELECT I_CodBolla FROM tb_bolle_main WHERE I_NumBolla = 12").toLongLong();
    // Every column given: the note as the wizard stored it.
    QCOMPARE(mlstFirstRow("SELECT I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, A_CodCausale, A_BollaCausale, "
                          "I_CodCliente, A_BollaCliente, A_BollaIndirizzo, A_BollaCap, A_BollaComune, A_BollaProvincia, "
                          "A_BollaTelefono, A_BollaPIva, A_BollaIndirizzoDest, A_BollaCapDest, A_BollaComuneDest, "
                          "A_BollaProvinciaDest, A_CodPorto, A_BollaPorto, A_CodPagamento, A_BollaPagamento, "
                          "A_CodVettore, A_BollaVettore, A_CodDestinazione, A_BollaDestinazione, A_CodSpedizione, "
                          "A_BollaSpedizione, A_CodAspettoBene, A_BollaAspettoBene, A_BollaNote, A_BollaGiornoRitiro, "
                          "A_BollaMeseRitiro, A_BollaAnnoRitiro, A_BollaPeso, N_BollaColli, N_BollaNumFattura, "
                          "N_BollaFatturaAnno, I_NumPreventivo, N_PreAnno, A_BollaPreventivo, B_BollaSommaQuantitaArt, "
                          "A_CodListino, B_BollaStampaPrezzi, A_BollaTotale, A_BollaCliCodFisc, "
                          "A_BollaDataInizioTrasporto, A_BollaOraInizioTrasporto FROM tb_bolle_main"),
             QStringLiteral("12|05|03|2025|V|Vendita|7|Rossi spa|Via roma 1|00100|Roma|Rm|06 1|0123|via nord 5|20100|"
                            "milano|mi|F|Franco|B60|Bonifico 60 gg|C2|Gls corriere|D1|Magazzino nord|S1|"
                            "A mezzo vettore|AB|Scatole|Riferimento ns preventivo n° 4 del 02/03/2025 consegna entro "
                            "le 12 suonare due volte|07|03|2025|8,00|7|-1|-1|4|2025|02/03/2025|-1|L1|-1|3.749,63|RSS|"
                            "06/03/2025|10:30")
                 .split(u'|'));
    QCOMPARE(mstrRowsOf("SELECT A_CodArticolo, A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, "
                        "A_DescBollaColli, A_DescBollaTipoArticolo, A_DescBollaPrezzo, A_DescBollaImpTot, "
                        "A_DescBollaSconto FROM tb_bolle_descrizione ORDER BY I_CodDescBolla"),
             QStringLiteral("A2|Dado|Kg|3,00||SART|1.250,00|3.543,75|5,50,A1|Bullone|Pz|2,50|3|SART|90,00|202,50|10,00,"
                            "|Staffa\r\nzincata|pz|1,50|2|NART|2,50|3,38|10,00,|Consegna\r\nal piano||||COMM|||,"
                            "|Campione omaggio|Nr|1,00||NART|||"));
}

// --- quotes -------------------------------------------------------------------

inline void storeQuote(RoundTripContext &ctx)
{
    mUseWorkingYear(kYear);
    insertMasters();
    throughRegister(kQuoteRegister, QString(), [&](QWidget *w) {
        mType(w, "txtNumeroDoc", QStringLiteral("8"));
        mType(w, "txtGiornoDoc", QStringLiteral("06"));
        mType(w, "txtMeseDoc", QStringLiteral("03"));
        // The customer brings its payment term with its schedule.
        confirmCode(w, "txtCodCliente", QStringLiteral("7"));
        mType(w, "txtOggetto", QStringLiteral("Fornitura bulloneria"));
        mType(w, "txtAttenzione", QStringLiteral("Sig. Bianchi"));
        mType(w, "txtConsegna", QStringLiteral("Entro 30 giorni"));
        mType(w, "txtNotaChiusura", QStringLiteral("Cordiali saluti"));
        mClick(w, "chkFirma");
        mKey(Qt::Key_F2);  // rows
        QCOMPARE(stepOf(w), 1);
        addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("2"), QString());
        addRow(w, 1, QString(), QStringLiteral("staffa\nzincata"), QStringLiteral("1"), QStringLiteral("5"),
               QStringLiteral("pz"));
        addRow(w, 2, QString(), QStringLiteral("consegna\nal piano"), QString(), QString());
        addRow(w, 0, QStringLiteral("A2"), QString(), QStringLiteral("3"), QString());
        mKey(Qt::Key_F2);  // prices
        QCOMPARE(stepOf(w), 2);
        priceRow(w, 2);
        mTypePrice(w, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"), QString());
        priceRow(w, 4);
        mTypePrice(w, QStringLiteral("1250"), QString(), QStringLiteral("33"), QStringLiteral("33"));
        mChild<QComboBox>(w, "cmbIva")->setCurrentIndex(2);
        mType(w, "txtDescIva", QStringLiteral("IVA inclusa al 22%"));
        mKey(Qt::Key_F2);  // notes
        QCOMPARE(stepOf(w), 3);
        mType(w, "txtTitolo", QStringLiteral("Garanzia"));
        mChild<QPlainTextEdit>(w, "txtDescrizione")->setPlainText(QStringLiteral("due anni\ndalla consegna"));
        mKey(Qt::Key_Insert);
        mType(w, "txtTitolo", QStringLiteral("Durata"));
        mChild<QPlainTextEdit>(w, "txtDescrizione")->setPlainText(QStringLiteral("sessanta giorni"));
        mKey(Qt::Key_Insert);
        nextToFine(w, kQuoteRegister.preview);
    });
    QCOMPARE(takeShownMessages(*ctx.env), QStringList());
    ctx.id = cell("SELECT I_CodPreventivo FROM tb_preventivi_main WHERE I_NumPreventivo = 8").toLongLong();
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_preventivi_main"),
             QStringLiteral("%1|8|06|03|2025|7|Rossi spa|Via roma 1|00100|Roma|Rm|06 1|0123|RB30|Riba 30 gg|"
                            "Fornitura bulloneria|Sig. Bianchi|Entro 30 giorni|2|IVA inclusa al 22%|2.665,49|L1|"
                            "Via invio 3|00300|Frascati|Rm|Via dest 2|00200|Tivoli|Rm|0|Cordiali saluti|RB|FM|30;|0|10|"
                            "RSS")
                 .arg(ctx.id));
    QCOMPARE(mstrRowsOf("SELECT A_CodArticolo, A_DescPreArticolo, A_DescPreUnitaMisura, A_DescPreQuantita, "
                        "A_DescPrePrezzo, A_DescPreImpTot, A_DescPreTipoArticolo, A_DescPreSconto "
                        "FROM tb_preventivi_descrizione ORDER BY I_CodDescPreventivo"),
             QStringLiteral("A1|Bullone|Pz|2,00|90,00|162,00|SART|10,00,|Staffa\r\nzincata|pz|1,50|2,50|3,38|NART|10,00,"
                            "|Consegna\r\nal piano|||||COMM|,A2|Dado|Kg|3,00|1.250,00|2.500,11|SART|33,33"));
    QCOMPARE(mstrRowsOf("SELECT A_NotePreTitolo, A_NotePreDescrizione FROM tb_preventivi_note "
                        "ORDER BY I_CodNotePreventivo"),
             QStringLiteral("Garanzia|due anni\r\ndalla consegna,Durata|sessanta giorni"));
}

// The quote's customer read again from its changed master ("Aggiorna
// cliente", answered Yes): the quote's copy of the customer and of its
// payment term change, its rows and total do not.
inline void refreshQuoteCustomer(RoundTripContext &ctx)
{
    QStringList expected;
    for (const char *column :
         {"A_PreCliente", "A_PreIndirizzo", "A_PreCap", "A_PreComune", "A_PreProvincia", "A_PreTelefono", "A_PrePIva",
          "A_CodPagamento", "A_PrePagamento", "A_CodListino", "A_PreIndirizzoInvio", "A_PreCapInvio",
          "A_PreComuneInvio", "A_PreProvinciaInvio", "A_PreIndirizzoDest", "A_PreCapDest", "A_PreComuneDest",
          "A_PreProvinciaDest", "A_CodTipoPagamento", "A_CodTipoScadenza", "A_PagScadenze", "N_PagAnnoCommerciale",
          "A_PagGiornoFisso", "A_PreCliCodFisc"})
        expected << QStringLiteral("tb_preventivi_main.") + QLatin1String(column);
    checkChange(
        *ctx.env,
        [] {
            throughRegister(kQuoteRegister, QStringLiteral("8"), [](QWidget *w) {
                mClick(w, "cmdAggiornaCliente");
                nextToFine(w, kQuoteRegister.preview);
            });
        },
        expected, {}, {QStringLiteral("199: Aggiornare i dati del cliente?")});
    QCOMPARE(mlstFirstRow("SELECT A_PreCliente, A_PreIndirizzo, A_PreComuneInvio, A_PreProvinciaDest, A_CodListino, "
                          "A_CodPagamento, A_PrePagamento, A_CodTipoPagamento, A_PagScadenze, N_PagAnnoCommerciale, "
                          "A_PreTotale FROM tb_preventivi_main"),
             (QStringList{"Rossi srl", "Via milano 9", "Nettuno", "Ro", "L2", "RD", "Rimessa diretta", "RD", "0;", "1",
                          "2.667,51"}));
}

// A kind of this group: stored by its store routine, reopened from its
// register on its number and finished, then the free article of price row
// intRow priced anew, then the further change given.
inline RoundTripKind kindOf(const QString &strName, std::function<void(RoundTripContext &)> store,
                            const Register &reg, const char *number, int intRow, const PriceColumns &columns,
                            const QString &strTotal, std::function<void(RoundTripContext &)> further = {})
{
    RoundTripKind k;
    k.name = strName;
    k.store = std::move(store);
    k.changeMasters = [](RoundTripContext &) { changeMasters(); };
    k.openAndFinish = [=](RoundTripContext &ctx) {
        throughRegister(reg, QString::fromLatin1(number), [=](QWidget *w) { nextToFine(w, reg.preview); });
        QCOMPARE(takeShownMessages(*ctx.env), QStringList());
    };
    k.oneChange = [=](RoundTripContext &ctx) {
        changeFreeArticlePrice(ctx, reg, number, intRow, columns, strTotal);
        if (further && !QTest::currentTestFailed())
            further(ctx);
    };
    return k;
}

} // namespace ddtquotes

inline QList<RoundTripKind> ddtquotesKinds()
{
    using namespace ddtquotes;
    return {kindOf(QStringLiteral("DDT"), storeDdt, kDdtRegister, "12", 3,
                   {"tb_bolle_descrizione", "A_DescBollaPrezzo", "A_DescBollaSconto", "A_DescBollaImpTot",
                    "A_DescBollaTipoArticolo", "tb_bolle_main", "A_BollaTotale"},
                   // 1,50 at 4,00 less 10 %: 5,40; with 3.543,75 and 202,50.
                   QStringLiteral("3.751,65")),
            kindOf(QStringLiteral("Preventivo"), storeQuote, kQuoteRegister, "8", 2,
                   {"tb_preventivi_descrizione", "A_DescPrePrezzo", "A_DescPreSconto", "A_DescPreImpTot",
                    "A_DescPreTipoArticolo", "tb_preventivi_main", "A_PreTotale"},
                   // 1,50 at 4,00 less 10 %: 5,40; with 162,00 and 2.500,11.
                   QStringLiteral("2.667,51"), refreshQuoteCustomer)};
}
