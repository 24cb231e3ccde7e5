#pragma once
// The purchase documents' windows in the states of the tables: the wizard on
// each of its steps (new, modified, a supplier credit note), the register,
// the rate picker and the two prints of the register.
#include "windowstates.h"

#include "../roundtrip/purchasejournal.h"

#include "purchases/frmlistdocumentiacquisto.h"
#include "purchases/frmstampalistdocumentiacquisto.h"

namespace winstates {

namespace purchases {

using purchasejournal::kYear;

inline roundtrip::Register registerOfDocuments()
{
    return {&frmListDocumentiAcquisto::RunMe, "frmListDocumentiAcquisto", "frmWizAnaDocumentoAcquisto", nullptr,
            "Tutti", 0};
}

// The wizard that Ins opens in the register on the masters of the round
// trip (supplier 42 with its payment term, bank and VAT code 22), then
// reach; Esc closes it.
inline Open newDocument(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        purchasejournal::insertMasters();
        lookAtWizard([](const auto &fn) { roundtrip::throughRegister(registerOfDocuments(), QString(), fn); }, reach,
                     look);
    };
}

// The invoice of the round trip (three registrations, withholding) stored
// through the wizard, then opened again with F2 on its row, then reach.
inline Open storedDocument(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        RoundTripContext ctx{&env()};
        purchasejournal::storePurchase(ctx);
        env().messages().clear();
        if (QTest::currentTestFailed()) {
            look(nullptr);
            return;
        }
        lookAtWizard([&ctx](const auto &fn) { purchasejournal::throughPurchaseRegister(ctx, false, fn); }, reach,
                     look);
    };
}

// A header that passes its checks: registered on 5/3, the supplier's
// document "F1" of 1/3/25, supplier 42 confirmed with F9, a total of
// 1.220,00 (the first registration proposed: 1.000,00 at 22); with
// blnWithholding the box of the withholding ticked.
inline Reach header(bool blnWithholding)
{
    return [blnWithholding](QWidget *w) {
        mType(w, "txtGiornoReg", QStringLiteral("5"));
        mType(w, "txtMeseReg", QStringLiteral("3"));
        mType(w, "txtNumeroDoc", QStringLiteral("F1"));
        mType(w, "txtGiornoDoc", QStringLiteral("1"));
        mType(w, "txtMeseDoc", QStringLiteral("3"));
        mType(w, "txtAnnoDoc", QStringLiteral("25"));
        roundtrip::confirmCode(w, "txtCodFornitore", QStringLiteral("42"));
        mType(w, "txtTotDocInt", QStringLiteral("1220"));
        if (blnWithholding)
            mClick(w, "chkEnableRitAcc");
        env().messages().clear();
    };
}

// The kind "Nota di credito" chosen with its option.
inline Reach creditNote()
{
    return [](QWidget *w) { mClick(w, "optTipoDoc_1"); };
}

// The current registration opened for a change with F12.
inline Reach editRegistration()
{
    return [](QWidget *) { mKey(Qt::Key_F12); };
}

// A document of protocol 1 in the register, so that its record buttons
// are on.
inline void insertOneDocument()
{
    mUseWorkingYear(kYear);
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, N_DocAnnoReg, A_DocGiornoReg, A_DocMeseReg, "
                  "I_CodFornitore, A_DocFornitore, A_DocTipo, B_DocContabilizzato, A_DocImponibileTot, A_DocIvaTot, "
                  "A_DocFuoriCampoIva, A_DocTotale) VALUES (1, ?, '10', '01', 44, 'gialli srl', 'FATT', 0, "
                  "'100,00', '22,00', '0,00', '122,00')",
                  {kYear});
}

// The register as the menu opens it, on the whole year.
inline void openRegister()
{
    insertOneDocument();
    const RegisterUi ui = mOpenRegister(&frmListDocumentiAcquisto::RunMe, "frmListDocumentiAcquisto");
    if (ui.w)
        ui.choosePeriod(QStringLiteral("Tutti"));
}

inline const QString kRegister = QStringLiteral("frmListDocumentiAcquisto");

// The rate picker that the register's "Con Parziali" opens.
inline Open ratePicker()
{
    return modal(QStringLiteral("frmSelIva"), [] {
        PreviewsAndListsClosed closed;
        openRegister();
        if (QAction *a = listButton(kRegister, QStringLiteral("anteprima_lista_parziali")))
            a->trigger();
    });
}

// A print preview of the register: its "Lista" button, or "Con Parziali"
// with the rate picker left as it opens.
template <class T> Open registerPrint(bool blnPartials)
{
    return [blnPartials](const Look &look) {
        PreviewsAndListsClosed closed;
        openRegister();
        if (blnPartials)
            mWhenDialog(QStringLiteral("frmSelIva"), [](QWidget *w) {
                if (w)
                    mClick(w, "cmdOK");
            });
        look(mPreviewFromList<T>(kRegister, blnPartials ? QStringLiteral("anteprima_lista_parziali")
                                                        : QStringLiteral("anteprima_lista")));
    };
}

} // namespace purchases

inline QList<WindowState> purchaseStates()
{
    using namespace purchases;
    const QString wiz = QStringLiteral("frmWizAnaDocumentoAcquisto");
    return {
        {wiz, QStringLiteral("step 0 new"), newDocument({})},
        {wiz, QStringLiteral("step 0 new credit note"), newDocument(creditNote())},
        {wiz, QStringLiteral("step 1 new"), newDocument(both(header(true), step(1)))},
        {wiz, QStringLiteral("step 1 new editing"), newDocument(both(both(header(true), step(1)), editRegistration()))},
        {wiz, QStringLiteral("step 2 new"), newDocument(both(header(true), step(2)))},
        {wiz, QStringLiteral("step 3 new"), newDocument(both(header(true), step(3)))},
        {wiz, QStringLiteral("step 0 modify"), storedDocument({})},
        {wiz, QStringLiteral("step 3 modify"), storedDocument(step(3))},
        {kRegister, QStringLiteral("-"),
         child(kRegister, &openRegister)},
        {QStringLiteral("frmSelIva"), QStringLiteral("-"), ratePicker()},
        {QStringLiteral("frmStampaListDocumentiAcquisto"), QStringLiteral("-"),
         registerPrint<frmStampaListDocumentiAcquisto>(false)},
        {QStringLiteral("frmStampaListDocumentiAcquistoParziali"), QStringLiteral("-"),
         registerPrint<frmStampaListDocumentiAcquistoParziali>(true)},
    };
}

} // namespace winstates
