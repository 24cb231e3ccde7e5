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

// A new document of the register reg (its kind chosen first when
// optKind names the kind dialog's option), then reach.
inline Open newDocument(const roundtrip::Register &reg, const char *optKind, std::function<void()> fnMasters,
                        Reach reach)
{
    return [&reg, optKind, fnMasters = std::move(fnMasters), reach = std::move(reach)](const Look &look) {
        fnMasters();
        if (optKind)
            mWhenDialog(QStringLiteral("frmSelTipoFattura"), [optKind](QWidget *d) {
                QVERIFY(d);
                mClick(d, optKind);
                mKey(Qt::Key_F2);
            });
        bool blnLooked = false;
        roundtrip::throughRegister(reg, QString(), [&](QWidget *w) {
            if (reach)
                reach(w);
            blnLooked = true;
            look(QTest::currentTestFailed() ? nullptr : w);
            mKey(Qt::Key_Escape);
        });
        if (!blnLooked)
            look(nullptr);
    };
}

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
         newDocument(ddtquotes::kQuoteRegister, nullptr,
                     [salesYear] {
                         salesYear(ddtquotes::kYear)();
                         ddtquotes::insertMasters();
                     },
                     both(quoteRow(), step(2)))},
        {QStringLiteral("frmWizAnaNotaCredito"), strState,
         newDocument(deferredcredit::cn::kRegister, nullptr,
                     [salesYear] {
                         salesYear(deferredcredit::kYear)();
                         deferredcredit::insertMasters();
                     },
                     both(creditNoteRow(), step(2)))},
        {QStringLiteral("frmWizAnaFatturaDiff"), strState,
         newDocument(deferredcredit::dif::kRegister, "optTipoFattura_2",
                     [salesYear] {
                         salesYear(deferredcredit::kYear)();
                         deferredcredit::insertMasters();
                         deferredcredit::dif::insertNotes();
                     },
                     both(deferredHeader(), step(1)))},
    };
}

} // namespace winstates
