/*
 * Registers an opener under each list window's name, so that callers can start a print by name
 * with a list of variants. Each opener unpacks the arguments by position, calls RunMe on the
 * window's instance and returns 0.
 */
#include "sales/list_prints/listprintswiring.h"

#include "core/openers.h"
#include "sales/list_prints/frmstampalistfatture.h"
#include "sales/list_prints/frmstampalistfattureparziali.h"
#include "ui/flexgrid.h"

namespace {

// Gives null when the variant holds no object or an object that is not a FlexGrid.
FlexGrid *gridOf(const QVariant &v) { return qobject_cast<FlexGrid *>(v.value<QObject *>()); }

// (objFlex, strPeriodo, strImponibile, strIva, strTotale, blnPrint).
template <class T> void registerSalesList(const char *name)
{
    mRegisterWindow(QLatin1String(name), [](QVariantList &args) {
        // value() yields an empty variant for a missing argument, so a short list gives empty
        // texts and blnPrint false.
        PrintPreviewWindow::instance<T>()->RunMe(gridOf(args.value(0)), args.value(1).toString(),
                                                 args.value(2).toString(), args.value(3).toString(),
                                                 args.value(4).toString(), args.value(5).toBool());
        return 0;
    });
}

}  // namespace

void mWireSalesListPrints()
{
    // The "Lista" buttons of the invoice and credit-note registers.
    registerSalesList<frmStampaListFatture>("frmStampaListFatture");
    registerSalesList<frmStampaListNoteCredito>("frmStampaListNoteCredito");
    // "Con Parziali" of the invoice register: (lngPeriodo, strPeriodo,
    // blnPrint, objFlex).
    mRegisterWindow(QStringLiteral("frmStampaListFattureParziali"), [](QVariantList &args) {
        // The argument order differs from the other two lists: here the grid comes last and the
        // period code first.
        PrintPreviewWindow::instance<frmStampaListFattureParziali>()->RunMe(
            args.value(0).toInt(), args.value(1).toString(), args.value(2).toBool(), gridOf(args.value(3)));
        return 0;
    });
}
