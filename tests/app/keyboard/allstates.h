#pragma once
// Every window state the tables of keyboard/data name, from every area.
#include "states_accounting.h"
#include "states_core.h"
#include "states_credit_notes.h"
#include "states_deferred_invoices.h"
#include "states_delivery_notes.h"
#include "states_due_dates.h"
#include "states_invoices.h"
#include "states_list_prints.h"
#include "states_masters.h"
#include "states_price_steps.h"
#include "states_purchases.h"
#include "states_quotes.h"
#include "states_reports.h"
#include "states_transport_masters.h"
#include "states_warehouse.h"

#include "ui/windowfont.h"

namespace winstates {

inline const QList<WindowState> &allStates()
{
    static const QList<WindowState> s_states = [] {
        QList<WindowState> all;
        all << coreStates();
        all << deliveryNoteStates();
        all << dueDateStates();
        all << purchaseStates();
        all << deferredInvoiceStates();
        all << accountingStates();
        all << invoiceStates();
        all << priceStepStates();
        all << masterStates();
        all << transportMasterStates() << reportStates() << warehouseStates();
        all << creditNoteStates() << quoteStates() << listPrintStates();
        return all;
    }();
    return s_states;
}

// The state of that window and name, nullptr when no area gives it.
inline const WindowState *findState(const QString &strWindow, const QString &strState)
{
    for (const WindowState &s : allStates())
        if (s.window == strWindow && s.state == strState)
            return &s;
    return nullptr;
}

// What the tests of the states set up once: no animations, the windows'
// font, the opener table.
inline void prepareStates()
{
    QApplication::setEffectEnabled(Qt::UI_General, false);
    mSetWindowFont();
    mWireWindowsOnce();
}

// Opens the state on a fresh data file and runs look with the window on
// screen; the test fails when there is no such state (where: the table row
// that names it) or the window did not come up.
inline void runState(const QString &strWindow, const QString &strState, const QString &strWhere,
                     const std::function<void(QWidget *)> &look)
{
    const WindowState *state = findState(strWindow, strState);
    QVERIFY2(state, qPrintable(strWhere + QStringLiteral(": no way to open ") + stateKey(strWindow, strState)));
    TestEnv testEnv;
    currentEnvSlot() = &testEnv;
    bool blnSeen = false;
    state->open([&](QWidget *w) {
        if (!w)
            return;
        blnSeen = true;
        look(w);
    });
    currentEnvSlot() = nullptr;
    if (!QTest::currentTestFailed())
        QVERIFY2(blnSeen, qPrintable(stateKey(strWindow, strState) + QStringLiteral(" did not open")));
}

} // namespace winstates
