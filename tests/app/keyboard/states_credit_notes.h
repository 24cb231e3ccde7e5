#pragma once
// The credit notes' windows in the states of the tables: the wizard on each
// of its steps (the price step aside), new and modified, and the credit
// note's print preview.
#include "windowstates.h"

#include "../roundtrip/deferredcredit.h"

#include "sales/credit_notes/data/creditnotestore.h"
#include "sales/credit_notes/frmstampanotacredito.h"

namespace winstates {

namespace cnotes {

using deferredcredit::kYear;

// Credit note 23 of the year, stored with withholding tax: reason VEN,
// customer 42 with its payment term, bank and VAT code, three A01 at 15,00.
inline void storeNote()
{
    CreditNote n;
    CreditNoteHeader &h = n.header;
    h.number = deferredcredit::cn::kNumber;
    h.day = QStringLiteral("27");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.reasonCode = QStringLiteral("VEN");
    h.reason = QStringLiteral("Vendita merce");
    h.customerId = 42;
    h.customerName = QStringLiteral("Rossi spa");
    h.paymentCode = QStringLiteral("RB30");
    h.payment = QStringLiteral("Ricevuta bancaria 30");
    h.bankId = 7;
    h.bank = QStringLiteral("Banca due - Ag. nord");
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva 22%");
    h.priceListCode = QStringLiteral("L7");
    h.goodsTotal = QStringLiteral("45,00");
    h.vat.vatSlots[0] = {"22,00", "45,00", "22,00", "9,90"};
    h.vat.taxableTotal = QStringLiteral("45,00");
    h.vat.vatTotal = QStringLiteral("9,90");
    h.total = QStringLiteral("54,90");
    h.withholding = true;
    h.withholdingBase = QStringLiteral("45,00");
    h.withholdingRate = QStringLiteral("20,00");
    h.withholdingAmount = QStringLiteral("9,00");
    h.netToPay = QStringLiteral("45,90");
    CreditNoteRow r;
    r.kind = kRowArticle;
    r.articleCode = QStringLiteral("A01");
    r.description = QStringLiteral("Bullone m8");
    r.unit = QStringLiteral("Pz");
    r.quantity = QStringLiteral("3,00");
    r.price = QStringLiteral("15,00");
    r.amount = QStringLiteral("45,00");
    n.rows << r;
    const CreditNoteSaveResult res = CreditNoteStore::insert(n);
    QVERIFY2(res.ok(), qPrintable(res.error.strDetails));
}

// A new credit note (withholding tax on, at 20 %), then reach.
inline Open newNote(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        roundtrip::useSalesSession(kYear);
        deferredcredit::insertMasters();
        lookAtWizard([](const auto &fn) { roundtrip::throughRegister(deferredcredit::cn::kRegister, QString(), fn); },
                     reach, look);
    };
}

// Credit note 23 opened to modify, then reach.
inline Open storedNote(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        roundtrip::useSalesSession(kYear);
        deferredcredit::insertMasters();
        storeNote();
        lookAtWizard(
            [](const auto &fn) {
                roundtrip::throughRegister(deferredcredit::cn::kRegister,
                                           QString::number(deferredcredit::cn::kNumber), fn);
            },
            reach, look);
    };
}

// The header: the reason and the customer confirmed with F9 (the customer
// brings its payment term, bank and VAT code).
inline Reach header()
{
    return [](QWidget *w) {
        roundtrip::confirmCode(w, "txtCodCausale", QStringLiteral("VEN"));
        roundtrip::confirmCode(w, "txtCodCliente", QStringLiteral("42"));
        env().messages().clear();
    };
}

// On the rows step: three A01 added with Ins (priced by the customer's
// list).
inline Reach articleRow()
{
    return [](QWidget *w) { roundtrip::addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("3"), QString()); };
}

// The kind of the next row made a free article.
inline Reach freeArticle()
{
    return [](QWidget *w) { mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(1); };
}

// The row added before taken into the editor with F12.
inline Reach rowChanged()
{
    return [](QWidget *) { mKey(Qt::Key_F12); };
}

// A new credit note's header filled and its rows step shown with a row,
// then on to intStep.
inline Reach withRow(int intStep)
{
    return both(both(header(), step(1)), intStep > 1 ? both(articleRow(), step(intStep)) : articleRow());
}

} // namespace cnotes

inline QList<WindowState> creditNoteStates()
{
    using namespace cnotes;
    const QString wiz = QStringLiteral("frmWizAnaNotaCredito");
    const QString prv = QStringLiteral("frmStampaNotaCredito");
    return {
        {wiz, QStringLiteral("step 0 new"), newNote({})},
        {wiz, QStringLiteral("step 0 modify"), storedNote({})},
        {wiz, QStringLiteral("step 1 new"), newNote(both(header(), step(1)))},
        {wiz, QStringLiteral("step 1 new, rows"), newNote(withRow(1))},
        {wiz, QStringLiteral("step 1 new, free article"), newNote(both(withRow(1), freeArticle()))},
        {wiz, QStringLiteral("step 1 new, row changed"), newNote(both(withRow(1), rowChanged()))},
        {wiz, QStringLiteral("step 1 modify"), storedNote(step(1))},
        {wiz, QStringLiteral("step 3 new"), newNote(withRow(3))},
        {wiz, QStringLiteral("step 3 modify"), storedNote(step(3))},
        {wiz, QStringLiteral("step 4 new"), newNote(withRow(4))},
        {wiz, QStringLiteral("step 4 modify"), storedNote(step(4))},
        // The register's "Anteprima" on the stored credit note.
        {prv, QStringLiteral("-"), previewFromList<frmStampaNotaCredito>(
                                       [] {
                                           roundtrip::useSalesSession(kYear);
                                           deferredcredit::insertMasters();
                                           insertLetterhead();
                                           storeNote();
                                           mOpenRegister(&frmListNoteCredito::RunMe, "frmListNoteCredito");
                                       },
                                       QStringLiteral("frmListNoteCredito"), QStringLiteral("anteprima_nota"))},
    };
}

} // namespace winstates
