#pragma once
// The printed lists of the sales registers in the states of the tables,
// each reached from its register's "Lista" button (the invoice list with
// partial totals from that button's drop-down item).
#include "windowstates.h"

#include "sales/invoices/frmlistfatture.h"
#include "sales/invoices/frmlistnotecredito.h"
#include "sales/list_prints/frmstampalistfatture.h"
#include "sales/list_prints/frmstampalistfattureparziali.h"

namespace winstates {

namespace listprints {

constexpr int kYear = 2025;

// Invoices 1 to intCount of the year, one a day in March.
inline void insertInvoices(int intCount)
{
    for (int i = 1; i <= intCount; ++i)
        TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, A_FattTipo, "
                      "A_FattCausale, A_FattCliente, A_FattImponibileTot, A_FattIvaTot, A_FattTotale) "
                      "VALUES (?, ?, '03', ?, 'ACC', 'vendita', ?, '100,00', '22,00', '122,00')",
                      {i, QStringLiteral("%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), kYear,
                       QStringLiteral("Cliente %1").arg(i)});
}

// The invoice register on every invoice of the year (intInvoices of them).
inline std::function<void()> invoiceRegister(int intInvoices)
{
    return [intInvoices] {
        mUseWorkingYear(kYear);
        insertInvoices(intInvoices);
        const RegisterUi ui = mOpenRegister(&frmListFatture::RunMe, "frmListFatture");
        if (ui.w)
            ui.choosePeriod(QStringLiteral("Tutte"));
    };
}

// The credit-note register on one credit note of the year.
inline void creditNoteRegister()
{
    mUseWorkingYear(kYear);
    TestEnv::exec("INSERT INTO tb_notecredito_main (I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, N_NotCrAnno, "
                  "A_NotCrCausale, A_NotCrCliente, A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrTotale) "
                  "VALUES (1, '10', '01', ?, 'reso merce', 'Rossi', '100,00', '22,00', '122,00')",
                  {kYear});
    mOpenRegister(&frmListNoteCredito::RunMe, "frmListNoteCredito");
}

// The next page shown with its button, on a document of three pages or
// more: every page button is enabled.
inline Reach secondPage()
{
    return [](QWidget *w) {
        auto *p = static_cast<PrintPreviewWindow *>(w);
        QVERIFY2(p->kit().pageCount() >= 3, qPrintable(QString::number(p->kit().pageCount())));
        mClick(w, "cmdSuccessiva");
    };
}

} // namespace listprints

inline QList<WindowState> listPrintStates()
{
    using namespace listprints;
    const QString invoices = QStringLiteral("frmListFatture");
    return {
        {QStringLiteral("frmStampaListFatture"), QStringLiteral("page 2"),
         previewFromList<frmStampaListFatture>(invoiceRegister(90), invoices, QStringLiteral("anteprima_lista"),
                                               secondPage())},
        {QStringLiteral("frmStampaListFatture"), QStringLiteral("-"),
         previewFromList<frmStampaListFatture>(invoiceRegister(1), invoices, QStringLiteral("anteprima_lista"))},
        {QStringLiteral("frmStampaListFattureParziali"), QStringLiteral("-"),
         previewFromList<frmStampaListFattureParziali>(invoiceRegister(1), invoices,
                                                       QStringLiteral("anteprima_lista_parziali"))},
        {QStringLiteral("frmStampaListNoteCredito"), QStringLiteral("-"),
         previewFromList<frmStampaListNoteCredito>(&creditNoteRegister, QStringLiteral("frmListNoteCredito"),
                                                   QStringLiteral("anteprima_lista"))},
    };
}

} // namespace winstates
