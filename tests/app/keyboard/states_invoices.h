#pragma once
// The invoices' windows in the states of the tables: the accompanying and
// immediate invoice wizard on each of its steps, new (taken from a quote)
// and modified; the kind dialog, the VAT split, the registers of invoices
// and credit notes, the totals popup and the accompanying invoice's
// preview.
#include "windowstates.h"

#include "../roundtrip/invoices.h"
#include "pagemodel.h"

#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/frmlistfatture.h"
#include "sales/invoices/frmlistnotecredito.h"
#include "sales/invoices/frmseltipofattura.h"
#include "ui/frmmodificaiva.h"
#include "ui/frmtotali.h"
#include "ui/print/printenv.h"


namespace winstates {

namespace inv {

// A document of the register reg opened as the user opens it (strKey names
// a stored one's row, F2; else Ins, its kind chosen first in the kind
// dialog when optKind names an option) on the data fnSetUp writes, then
// reach; the wizard is closed with Esc once looked at.
inline Open inRegister(const roundtrip::Register &reg, const QString &strKey, const char *optKind,
                       std::function<void()> fnSetUp, Reach reach)
{
    return [&reg, strKey, optKind, fnSetUp = std::move(fnSetUp), reach = std::move(reach)](const Look &look) {
        fnSetUp();
        if (optKind)
            mWhenDialog(QStringLiteral("frmSelTipoFattura"), [optKind](QWidget *d) {
                QVERIFY(d);
                mClick(d, optKind);
                mKey(Qt::Key_F2);
            });
        lookAtWizard([&](const auto &fn) { roundtrip::throughRegister(reg, strKey, fn); }, reach, look);
    };
}

// A new invoice of the kind (accompanying or immediate), with quote 4 to
// copy, then reach.
inline Open newInvoice(bool blnAcc, Reach reach)
{
    return inRegister(invoices::kRegister, QString(), blnAcc ? "optTipoFattura_1" : "optTipoFattura_0",
                      [] {
                          roundtrip::useSalesSession(invoices::kYear);
                          invoices::insertMasters();
                          roundtrip::insertQuoteToCopy(invoices::kYear, "RB30", "riba 30 gg", QVariant());
                      },
                      std::move(reach));
}

// The header taken from quote 4 (its customer with the customer's
// defaults, its priced row) with the reason V.
inline Reach fromQuote()
{
    return [](QWidget *w) {
        roundtrip::confirmCode(w, "txtCodPreventivo", QStringLiteral("4"));
        roundtrip::confirmCode(w, "txtCodCausale", QStringLiteral("V"));
        env().messages().clear();
    };
}

// Accompanying invoice 9 of 05/03, stored with a priced article row, for
// customer 7.
inline void storeInvoice9()
{
    roundtrip::useSalesSession(invoices::kYear);
    invoices::insertMasters();
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = 9;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = invoices::kYear;
    h.kind = QStringLiteral("ACC");
    h.reasonCode = QStringLiteral("V");
    h.reason = QStringLiteral("Vendita");
    h.customerId = 7;
    h.customerName = QStringLiteral("rossi spa");
    h.paymentCode = QStringLiteral("RB30");
    h.payment = QStringLiteral("Riba 30 gg");
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva ordinaria");
    h.goodsTotal = QStringLiteral("15,00");
    h.vat.vatSlots[0] = {QStringLiteral("22,00"), QStringLiteral("15,00"), QStringLiteral("22,00"),
                         QStringLiteral("3,30")};
    h.vat.taxableTotal = QStringLiteral("15,00");
    h.vat.vatTotal = QStringLiteral("3,30");
    h.total = QStringLiteral("18,30");
    InvoiceRow r;
    r.kind = QStringLiteral("SART");
    r.articleCode = QStringLiteral("A2");
    r.description = QStringLiteral("dado");
    r.unit = QStringLiteral("kg");
    r.quantity = QStringLiteral("3,00");
    r.price = QStringLiteral("5,00");
    r.amount = QStringLiteral("15,00");
    inv.rows = {r};
    QVERIFY(InvoiceStore::insert(inv).ok());
}

// Invoice 9 opened for modification from its register, then reach.
inline Open storedInvoice(Reach reach)
{
    return inRegister(invoices::kRegister, QStringLiteral("9"), nullptr, &storeInvoice9, std::move(reach));
}

// The VAT split of 1.000,00 taxable at 22 %.
inline void runVatSplit()
{
    VatBreakdown b;
    b.vatSlots[0] = {QStringLiteral("22,00"), QStringLiteral("1000,00"), QStringLiteral("22,00"),
                     QStringLiteral("220,00")};
    b.taxableTotal = QStringLiteral("1.000,00");
    b.vatTotal = QStringLiteral("220,00");
    VatSplitConfirmation confirmed;
    frmModificaIva::RunMe(b, [](QString &, QString &) { return 0; }, confirmed);
}

// The accompanying invoice 9 in its preview, no printer missing.
inline Open preview()
{
    return [](const Look &look) {
        storeInvoice9();
        TestEnv::exec(QStringLiteral("INSERT INTO tb_impostazioni (A_ImpRagSoc, B_ImpAddDati, B_ImpAddLogo, "
                                     "A_ImpAltezzaInt) VALUES ('Norvane S.r.l.', -1, 0, '1000')"));
        mSetPrinterCheck([] { return false; });
        QVariantList args{QStringLiteral("9"), false};
        mintRunWindow(QStringLiteral("frmStampaFatturaAcc"), args);
        look(mWaitWindow(QStringLiteral("frmStampaFatturaAcc")));
        mClosePreviews();
        mSetPrinterCheck({});
    };
}

} // namespace inv

inline QList<WindowState> invoiceStates()
{
    using namespace inv;
    const QString wiz = QStringLiteral("frmWizAnaFatturaAccImm");
    QList<WindowState> states = {
        {wiz, QStringLiteral("step 0 new"), newInvoice(true, {})},
        {wiz, QStringLiteral("step 0 new imm"), newInvoice(false, {})},
        {wiz, QStringLiteral("step 0 modify"), storedInvoice({})},
        {wiz, QStringLiteral("step 1 modify"), storedInvoice(step(1))},
        {QStringLiteral("frmSelTipoFattura"), QStringLiteral("-"),
         modal(QStringLiteral("frmSelTipoFattura"), [] {
             QString strKind;
             frmSelTipoFattura::RunMe(strKind);
         })},
        {QStringLiteral("frmModificaIva"), QStringLiteral("-"), modal(QStringLiteral("frmModificaIva"), &runVatSplit)},
        {QStringLiteral("frmTotali"), QStringLiteral("invoices"), modal(QStringLiteral("frmTotali"), [] {
             frmTotali::RunMe(1, 0, QStringLiteral("Ultime 50"), QStringLiteral("1.000,00"), QStringLiteral("220,00"),
                              QStringLiteral("1.220,00"), QString(), QString());
         })},
        {QStringLiteral("frmListFatture"), QStringLiteral("-"),
         child(QStringLiteral("frmListFatture"), &frmListFatture::RunMe)},
        {QStringLiteral("frmListNoteCredito"), QStringLiteral("-"),
         child(QStringLiteral("frmListNoteCredito"), &frmListNoteCredito::RunMe)},
        {QStringLiteral("frmStampaFatturaAcc"), QStringLiteral("-"), preview()},
    };
    for (int intStep : {1, 2, 3, 4, 5})
        states << WindowState{wiz, QStringLiteral("step %1 new").arg(intStep),
                              newInvoice(true, both(fromQuote(), step(intStep)))};
    for (int intStep : {1, 3, 5})
        states << WindowState{wiz, QStringLiteral("step %1 new imm").arg(intStep),
                              newInvoice(false, both(fromQuote(), step(intStep)))};
    return states;
}

} // namespace winstates
