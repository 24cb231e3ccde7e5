#pragma once
// The quotes' windows in the states of the tables: the wizard on each of its
// steps (the price step aside), new and modified, the register, the printed
// quote and the printed quote list.
#include "windowstates.h"

#include "../roundtrip/ddtquotes.h"

#include "sales/quotes/frmlistpreventivi.h"
#include "sales/quotes/frmstampalistpreventivi.h"
#include "sales/quotes/frmstampapreventivo.h"

namespace winstates {

namespace quotes {

using ddtquotes::kYear;

// Quote 4 of the year (customer 7, a row of three A2 at 5,00, total 15,00)
// with one note.
inline void storeQuote()
{
    roundtrip::insertQuoteToCopy(kYear, "RB30", "riba 30 gg", QStringLiteral("15,00"));
    TestEnv::exec("INSERT INTO tb_preventivi_note (I_NumPreventivo, N_PreAnno, A_NotePreTitolo, A_NotePreDescrizione) "
                  "VALUES (4, ?, 'Consegna', 'Entro trenta giorni')",
                  {kYear});
}

inline Open newQuote(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        mUseWorkingYear(kYear);
        ddtquotes::insertMasters();
        lookAtWizard([](const auto &fn) { roundtrip::throughRegister(ddtquotes::kQuoteRegister, QString(), fn); },
                     reach, look);
    };
}

// Quote 4 opened to modify, then reach.
inline Open storedQuote(Reach reach)
{
    return [reach = std::move(reach)](const Look &look) {
        mUseWorkingYear(kYear);
        ddtquotes::insertMasters();
        storeQuote();
        lookAtWizard(
            [](const auto &fn) { roundtrip::throughRegister(ddtquotes::kQuoteRegister, QStringLiteral("4"), fn); },
            reach, look);
    };
}

// The header: customer 7 confirmed with F9 (it brings its payment term and
// price list).
inline Reach header()
{
    return [](QWidget *w) {
        roundtrip::confirmCode(w, "txtCodCliente", QStringLiteral("7"));
        env().messages().clear();
    };
}

// On the rows step: two A1 added with Ins, priced by the customer's list.
inline Reach articleRow()
{
    return [](QWidget *w) { roundtrip::addRow(w, 0, QStringLiteral("A1"), QString(), QStringLiteral("2"), QString()); };
}

// A new quote's header filled and its rows step shown with a row, then on
// to intStep.
inline Reach withRow(int intStep)
{
    return both(both(header(), step(1)), intStep > 1 ? both(articleRow(), step(intStep)) : articleRow());
}

// On the notes step: a note with a title added with Ins.
inline Reach note()
{
    return [](QWidget *w) {
        mType(w, "txtTitolo", QStringLiteral("Consegna"));
        mKey(Qt::Key_Insert);
    };
}

// The current row (or note) taken into its editor with F12.
inline Reach changed()
{
    return [](QWidget *) { mKey(Qt::Key_F12); };
}

// The register of the working year, opened from the menu, for a preview
// of it: quote 4 in it and the settings row for the letterhead.
inline void openRegister()
{
    mUseWorkingYear(kYear);
    ddtquotes::insertMasters();
    storeQuote();
    insertLetterhead();
    mOpenRegister(&frmListPreventivi::RunMe, "frmListPreventivi");
}

inline const QString kRegister = QStringLiteral("frmListPreventivi");

} // namespace quotes

inline QList<WindowState> quoteStates()
{
    using namespace quotes;
    const QString wiz = QStringLiteral("frmWizAnaPreventivo");
    return {
        {wiz, QStringLiteral("step 0 new"), newQuote({})},
        {wiz, QStringLiteral("step 0 modify"), storedQuote({})},
        {wiz, QStringLiteral("step 1 new"), newQuote(both(header(), step(1)))},
        {wiz, QStringLiteral("step 1 new, rows"), newQuote(withRow(1))},
        {wiz, QStringLiteral("step 1 new, free article"), newQuote(both(withRow(1), [](QWidget *w) {
             mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(1);
         }))},
        {wiz, QStringLiteral("step 1 new, row changed"), newQuote(both(withRow(1), changed()))},
        {wiz, QStringLiteral("step 1 modify"), storedQuote(step(1))},
        {wiz, QStringLiteral("step 3 new"), newQuote(withRow(3))},
        {wiz, QStringLiteral("step 3 new, notes"), newQuote(both(withRow(3), note()))},
        {wiz, QStringLiteral("step 3 new, note changed"), newQuote(both(both(withRow(3), note()), changed()))},
        {wiz, QStringLiteral("step 3 modify"), storedQuote(step(3))},
        {wiz, QStringLiteral("step 4 new"), newQuote(withRow(4))},
        {wiz, QStringLiteral("step 4 modify"), storedQuote(step(4))},
        {QStringLiteral("frmListPreventivi"), QStringLiteral("-"), child(QStringLiteral("frmListPreventivi"), [] {
             mUseWorkingYear(kYear);
             frmListPreventivi::RunMe();
         })},
        // The register's "Anteprima" and "Lista" on quote 4.
        {QStringLiteral("frmStampaPreventivo"), QStringLiteral("-"),
         previewFromList<frmStampaPreventivo>(&openRegister, kRegister, QStringLiteral("anteprima_preventivo"))},
        {QStringLiteral("frmStampaListPreventivi"), QStringLiteral("-"),
         previewFromList<frmStampaListPreventivi>(&openRegister, kRegister, QStringLiteral("anteprima_lista"))},
    };
}

} // namespace winstates
