#pragma once
// The price step of the five sales wizards in the states of the tables,
// each reached with a priced article row: the invoice and the delivery note
// taken from a quote, the quote and the credit note with a row added, the
// deferred invoice with its customer's delivery notes gathered.
#include "states_delivery_notes.h"
#include "states_invoices.h"

#include "../roundtrip/deferredcredit.h"

namespace winstates {

namespace prices {

// The quote's header for customer 7 and a row of two A1, on to its prices.
inline Reach quoteRow()
{
    return [](QWidget *w) {
        roundtrip::confirmCode(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F2);
        roundtrip::addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("2"), QStringLiteral("00"));
        env().messages().clear();
    };
}

// The credit note's header for customer 42 with the reason VEN and a row
// of three A01, on to its prices.
inline Reach creditNoteRow()
{
    return [](QWidget *w) {
        roundtrip::confirmCode(w, "txtCodCausale", QStringLiteral("VEN"));
        roundtrip::confirmCode(w, "txtCodCliente", QStringLiteral("42"));
        mKey(Qt::Key_F2);
        deferredcredit::cn::addRow(w, 0, QStringLiteral("A01"), QString(), QString(), QStringLiteral("3"),
                                   QStringLiteral("00"), QString());
        env().messages().clear();
    };
}

// The deferred invoice's header for customer 42 with the reason VEN, its
// delivery notes gathered by themselves when the rows come.
inline Reach deferredHeader()
{
    return [](QWidget *w) {
        mType(w, "txtGiornoFattura", QStringLiteral("28"));
        mType(w, "txtMeseFattura", QStringLiteral("03"));
        roundtrip::confirmCode(w, "txtCodCausale", QStringLiteral("VEN"));
        roundtrip::confirmCode(w, "txtCodCliente", QStringLiteral("42"));
        mClick(w, "optAllegaDDT_1");
        env().messages().clear();
    };
}

} // namespace prices

inline QList<WindowState> priceStepStates()
{
    using namespace prices;
    const QString strState = QStringLiteral("prices new");
    const auto salesYear = [](int intYear) { return [intYear] { roundtrip::useSalesSession(intYear); }; };
    return {
        {QStringLiteral("frmWizAnaFatturaAccImm"), strState, inv::newInvoice(true, both(inv::fromQuote(), step(2)))},
        {QStringLiteral("frmWizAnaBolla"), strState, ddt::newNote(both(ddt::fromQuote(), step(2)))},
        {QStringLiteral("frmWizAnaPreventivo"), strState,
         inv::inRegister(ddtquotes::kQuoteRegister, QString(), nullptr,
                     [salesYear] {
                         salesYear(ddtquotes::kYear)();
                         ddtquotes::insertMasters();
                     },
                     both(quoteRow(), step(2)))},
        {QStringLiteral("frmWizAnaNotaCredito"), strState,
         inv::inRegister(deferredcredit::cn::kRegister, QString(), nullptr,
                     [salesYear] {
                         salesYear(deferredcredit::kYear)();
                         deferredcredit::insertMasters();
                     },
                     both(creditNoteRow(), step(2)))},
        {QStringLiteral("frmWizAnaFatturaDiff"), strState,
         inv::inRegister(deferredcredit::dif::kRegister, QString(), "optTipoFattura_2",
                     [salesYear] {
                         salesYear(deferredcredit::kYear)();
                         deferredcredit::insertMasters();
                         deferredcredit::dif::insertNotes();
                     },
                     both(deferredHeader(), step(1)))},
    };
}

} // namespace winstates
