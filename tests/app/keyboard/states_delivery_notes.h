#pragma once
// The delivery notes' windows in the states of the tables: the wizard on
// each of its steps, new (its header taken from a quote) and modified; the
// register; the printed note and the printed list.
#include "windowstates.h"

#include "../roundtrip/ddtquotes.h"

#include "pagemodel.h"
#include "sales/delivery_notes/frmlistbolle.h"
#include "sales/delivery_notes/frmwizanabolla.h"

#include <QComboBox>

namespace winstates {

namespace ddt {

// A new delivery note opened from its register, its header taken from
// quote 4 (customer, payment term and a priced row) with the reason V,
// then reach.
inline Open newNote(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        mUseWorkingYear(ddtquotes::kYear);
        ddtquotes::insertMasters();
        roundtrip::insertQuoteToCopy(ddtquotes::kYear, "RB30", "riba 30 gg", QStringLiteral("15,00"));
        lookAtWizard([](const auto &fn) { roundtrip::throughRegister(ddtquotes::kDdtRegister, QString(), fn); },
                     reach, look);
    };
}

inline Reach fromQuote()
{
    return [](QWidget *w) {
        roundtrip::confirmCode(w, "txtCodPreventivo", QStringLiteral("4"));
        roundtrip::confirmCode(w, "txtCodCausale", QStringLiteral("V"));
        env().messages().clear();
    };
}

// Note 12 of the working year, open (no invoice holds it), for customer 7
// with reason V and one row of article A1, and the settings row its print
// reads.
inline void insertStoredNote()
{
    mUseWorkingYear(ddtquotes::kYear);
    ddtquotes::insertMasters();
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, A_CodCausale, "
                  "A_BollaCausale, I_CodCliente, A_BollaCliente, A_BollaIndirizzo, A_BollaCap, A_BollaComune, "
                  "A_BollaProvincia, A_BollaPIva, A_CodListino, N_BollaColli, B_BollaStampaPrezzi, "
                  "B_BollaSommaQuantitaArt, N_BollaNumFattura, N_BollaFatturaAnno) VALUES (12, ?, '05', '03', 'V', "
                  "'Vendita', 7, 'Rossi spa', 'Via roma 1', '00100', 'Roma', 'Rm', '0123', 'L1', 2, -1, 0, 0, 0)",
                  {ddtquotes::kYear});
    TestEnv::exec("INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_CodArticolo, A_DescBollaArticolo, "
                  "A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaColli, A_DescBollaTipoArticolo, "
                  "A_DescBollaPrezzo, A_DescBollaImpTot, A_DescBollaSconto) VALUES (12, ?, 'A1', 'Bullone', 'Pz', "
                  "'2,00', '2', 'SART', '90,00', '180,00', '')",
                  {ddtquotes::kYear});
    TestEnv::exec("INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpPIva, B_ImpAddDati, B_ImpAddLogo, "
                  "A_ImpAltezzaInt) VALUES ('Norvane S.r.l.', 'Via Milano 5', '09876543210', -1, 0, '1000')");
}

// Note 12 opened for modification from its register (F2 on its row), then
// reach.
inline Open storedNote(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        insertStoredNote();
        lookAtWizard(
            [](const auto &steps) {
                roundtrip::throughRegister(ddtquotes::kDdtRegister, QStringLiteral("12"), steps);
            },
            reach, look);
    };
}

// The row kind chosen in its list as a click on the entry does.
inline Reach rowKind(const QString &strKind)
{
    return [strKind](QWidget *w) { mChoose(w, "cmbTipoArticolo", strKind); };
}

// A key pressed where the focus is.
inline Reach key(int intKey)
{
    return [intKey](QWidget *) { mKey(intKey); };
}

// The register holding note 12, as the menu opens it.
inline void openRegister()
{
    insertStoredNote();
    frmListBolle::RunMe();
}

// A preview the register opens from its toolbar key, with note 12 current;
// closed again with the register.
inline Open fromRegister(const QString &strWindow, const char *toolKey)
{
    return [strWindow, toolKey](const Look &look) {
        PreviewsAndListsClosed closed;
        insertStoredNote();
        const RegisterUi ui = mOpenRegister(&frmListBolle::RunMe, "frmListBolle");
        QVERIFY(ui.w);
        ui.button(toolKey)->trigger();
        look(mWaitWindow(strWindow));
    };
}

} // namespace ddt

inline QList<WindowState> deliveryNoteStates()
{
    using namespace ddt;
    const QString wiz = QStringLiteral("frmWizAnaBolla");
    return {
        {wiz, QStringLiteral("step 0 new"), newNote({})},
        {wiz, QStringLiteral("step 1 new"), newNote(both(fromQuote(), step(1)))},
        {wiz, QStringLiteral("step 1 free article"),
         newNote(both(both(fromQuote(), step(1)), rowKind(QStringLiteral("Nuovo articolo"))))},
        {wiz, QStringLiteral("step 1 edit"), newNote(both(both(fromQuote(), step(1)), key(Qt::Key_F12)))},
        {wiz, QStringLiteral("step 1 edit dropped"),
         newNote(both(both(fromQuote(), step(1)), both(key(Qt::Key_F12), key(Qt::Key_F12))))},
        {wiz, QStringLiteral("step 3 new"), newNote(both(fromQuote(), step(3)))},
        {wiz, QStringLiteral("step 4 new"), newNote(both(fromQuote(), step(4)))},
        {wiz, QStringLiteral("step 0 modify"), storedNote({})},
        {wiz, QStringLiteral("step 4 modify"), storedNote(step(4))},
        {QStringLiteral("frmListBolle"), QStringLiteral("-"), child(QStringLiteral("frmListBolle"), &openRegister)},
        {QStringLiteral("frmStampaBolla"), QStringLiteral("-"),
         fromRegister(QStringLiteral("frmStampaBolla"), "anteprima_bolla")},
        {QStringLiteral("frmStampaListBolle"), QStringLiteral("-"),
         fromRegister(QStringLiteral("frmStampaListBolle"), "anteprima_lista")},
    };
}

} // namespace winstates
