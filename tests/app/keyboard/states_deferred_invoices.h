#pragma once
// The deferred invoices' windows in the states of the tables: the wizard on
// each of its steps, new (customer 42 of the deferred fixture, its open
// notes attached by themselves) and modified; the delivery-note picker and
// the two row dialogs that its rows step opens; the printed invoice,
// deferred and immediate.
#include "windowstates.h"

#include "../roundtrip/deferredcredit.h"

#include "deferredinvoicefixture.h"
#include "pagemodel.h"

#include <QComboBox>

namespace winstates {

namespace dif {

using roundtrip::Register;

inline const Register &invoiceRegister() { return deferredcredit::dif::kRegister; }

// The customer's masters and delivery notes, the sales session with
// withholding tax, and the settings row the prints read.
inline void insertData()
{
    roundtrip::useSalesSession(deferredfixture::kYear);
    deferredfixture::insertMasters();
    deferredfixture::insertNotes();
    TestEnv::exec("INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpPIva, B_ImpAddDati, B_ImpAddLogo, "
                  "A_ImpAltezzaInt) VALUES ('Norvane S.r.l.', 'Via Milano 5', '09876543210', -1, 0, '1000')");
}

// "Nuovo" in the invoice register, answered "DIF", with the wizard's steps.
inline void throughNewInvoice(const std::function<void(QWidget *)> &steps)
{
    mWhenDialog(QStringLiteral("frmSelTipoFattura"), [](QWidget *d) {
        QVERIFY(d);
        mClick(d, "optTipoFattura_2");
        mKey(Qt::Key_F2);
    });
    roundtrip::throughRegister(invoiceRegister(), QString(), steps);
}

// The header of an invoice of 31/03 for customer 42, its notes attached by
// themselves (blnAutomatic) or by hand.
inline void typeHeader(QWidget *w, bool blnAutomatic)
{
    mType(w, "txtGiornoFattura", QStringLiteral("31"));
    mType(w, "txtMeseFattura", QStringLiteral("03"));
    roundtrip::confirmCode(w, "txtCodCausale", QStringLiteral("V"));
    roundtrip::confirmCode(w, "txtCodCliente", QStringLiteral("42"));
    if (blnAutomatic)
        mClick(w, "optAllegaDDT_1");
}

inline Reach header(bool blnAutomatic = true)
{
    return [blnAutomatic](QWidget *w) {
        typeHeader(w, blnAutomatic);
        env().messages().clear();
    };
}

// A new invoice, then reach; looked at and cancelled.
inline Open newInvoice(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        insertData();
        lookAtWizard(&throughNewInvoice, reach, look);
    };
}

// Invoice 1 of 31/03 stored through the wizard: notes 3 and 7 attached by
// themselves, the withholding computed on the goods.
inline void storeInvoice()
{
    insertData();
    throughNewInvoice([](QWidget *w) {
        typeHeader(w, true);
        roundtrip::nextToFine(w, invoiceRegister().preview);
    });
    env().messages().clear();
}

// Invoice 1 opened for modification from its register, then reach.
inline Open storedInvoice(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        storeInvoice();
        if (QTest::currentTestFailed())
            return;
        lookAtWizard(
            [](const auto &steps) { roundtrip::throughRegister(invoiceRegister(), QStringLiteral("1"), steps); },
            reach, look);
    };
}

// A dialog that a key of the rows step of a new invoice opens (the header
// typed, reach before the key), then reachDialog; looked at and closed.
inline Open rowsDialog(const QString &strDialog, bool blnAutomatic, Reach reach, int intKey, Reach reachDialog = {})
{
    return [=](const Look &look) {
        insertData();
        bool blnLooked = false;
        throughNewInvoice([&](QWidget *w) {
            typeHeader(w, blnAutomatic);
            nextToStep(w, 1);
            if (reach && !QTest::currentTestFailed())
                reach(w);
            if (QTest::currentTestFailed())
                return;
            mWhenDialog(strDialog, [&](QWidget *d) {
                if (d && reachDialog)
                    reachDialog(d);
                blnLooked = d;
                look(QTest::currentTestFailed() ? nullptr : d);
                if (d && d->isVisible())
                    mKey(Qt::Key_Escape);
            });
            mKey(intKey);
            mKey(Qt::Key_Escape);
        });
        if (!blnLooked)
            look(nullptr);
    };
}

// The row kind intKind (1 free article, 2 comment) chosen in the dialog's
// list with the arrow key, the list clicked again for each press (a kind
// takes the focus to its first box).
inline Reach rowKind(int intKind)
{
    return [intKind](QWidget *d) {
        for (int i = 0; i < intKind; ++i) {
            mRefocus(mChild<QComboBox>(d, "cmbTipoArticolo"));
            mKey(Qt::Key_Down);
        }
    };
}

inline Reach key(int intKey)
{
    return [intKey](QWidget *) { mKey(intKey); };
}

// The printed invoice of kind strKind that the register shows for the row
// of invoice strNumber, opened by its toolbar key and closed again with the
// register; the deferred invoice stored through the wizard, the immediate
// one written into the data file.
inline Open printedInvoice(const QString &strKind, const QString &strNumber)
{
    return [=](const Look &look) {
        PreviewsAndListsClosed closed;
        storeInvoice();
        TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, A_FattTipo, "
                      "A_FattCliente, B_FattContabilizzata) VALUES (2, ?, '31', '03', 'IMM', 'Rossi spa', 0)",
                      {deferredfixture::kYear});
        const RegisterUi ui = mOpenRegister(invoiceRegister().fnRunMe, invoiceRegister().list);
        QVERIFY(ui.w);
        QVERIFY2(mblnSelectRow(ui.w, 1, strNumber), qPrintable(strKind + QStringLiteral(" invoice not listed")));
        ui.button("anteprima_fattura")->trigger();
        look(mWaitWindow(QStringLiteral("frmStampaFatturaDiffImm")));
    };
}

} // namespace dif

inline QList<WindowState> deferredInvoiceStates()
{
    using namespace dif;
    const QString wiz = QStringLiteral("frmWizAnaFatturaDiff");
    const QString sel = QStringLiteral("frmSelArticolo");
    return {
        {wiz, QStringLiteral("step 0 new"), newInvoice({})},
        {wiz, QStringLiteral("step 1 new"), newInvoice(both(header(), step(1)))},
        {wiz, QStringLiteral("step 2 new"), newInvoice(both(header(), step(2)))},
        {wiz, QStringLiteral("step 3 new"), newInvoice(both(header(), step(3)))},
        {wiz, QStringLiteral("step 0 modify"), storedInvoice({})},
        {wiz, QStringLiteral("step 3 modify"), storedInvoice(step(3))},
        {QStringLiteral("frmListSearchBolleCliente"), QStringLiteral("-"),
         rowsDialog(QStringLiteral("frmListSearchBolleCliente"), false, {}, Qt::Key_F11)},
        {sel, QStringLiteral("-"), rowsDialog(sel, true, {}, Qt::Key_F10)},
        {sel, QStringLiteral("free article"),
         rowsDialog(sel, true, {}, Qt::Key_F10, rowKind(1))},
        {sel, QStringLiteral("comment"), rowsDialog(sel, true, {}, Qt::Key_F10, rowKind(2))},
        // The first row of note 3, an article.
        {QStringLiteral("frmModificaArticolo"), QStringLiteral("-"),
         rowsDialog(QStringLiteral("frmModificaArticolo"), true, key(Qt::Key_F8), Qt::Key_F4)},
        {QStringLiteral("frmStampaFatturaDiffImm"), QStringLiteral("DIF"),
         printedInvoice(QStringLiteral("DIF"), QStringLiteral("1"))},
        {QStringLiteral("frmStampaFatturaDiffImm"), QStringLiteral("IMM"),
         printedInvoice(QStringLiteral("IMM"), QStringLiteral("2"))},
    };
}

} // namespace winstates
