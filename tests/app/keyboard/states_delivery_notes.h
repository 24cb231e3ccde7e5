#pragma once
// The delivery notes' windows in the states of the tables: the wizard on
// each of its steps, new and modified.
#include "windowstates.h"

#include "../roundtrip/ddtquotes.h"

#include "sales/delivery_notes/frmwizanabolla.h"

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

} // namespace ddt

inline QList<WindowState> deliveryNoteStates()
{
    using namespace ddt;
    const QString wiz = QStringLiteral("frmWizAnaBolla");
    return {
        {wiz, QStringLiteral("step 0 new"), newNote({})},
        {wiz, QStringLiteral("step 1 new"), newNote(both(fromQuote(), step(1)))},
        {wiz, QStringLiteral("step 2 new"), newNote(both(fromQuote(), step(2)))},
        {wiz, QStringLiteral("step 3 new"), newNote(both(fromQuote(), step(3)))},
        {wiz, QStringLiteral("step 4 new"), newNote(both(fromQuote(), step(4)))},
    };
}

} // namespace winstates
