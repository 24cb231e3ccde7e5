/*
 * Ties window names to functions that unpack a list of arguments, so that a caller can open a
 * window by its name alone.
 */
#include "due_dates/duedateswiring.h"

#include "core/openers.h"
#include "due_dates/frmlistpresentazioneriba.h"
#include "due_dates/frmlistscadenze.h"
#include "due_dates/frmribaimpbanca.h"
#include "due_dates/frmstampapresentazioneriba.h"

void mWireDueDates()
{
    mRegisterWindow(QStringLiteral("frmListScadenze"), [](QVariantList &args) {
        frmListScadenze::RunMe(args.value(0).toInt());
        return 0;
    });
    mRegisterList<frmListPresentazioneRiBa>("frmListPresentazioneRiBa");
    // The six arguments are read by position, in the order in which PrintSheet of the receipts
    // list packs them.
    mRegisterWindow(QStringLiteral("frmStampaPresentazioneRiBa"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaPresentazioneRiBa>()->RunMe(
            args.value(0).toString(), args.value(1).toInt(), args.value(2).toInt(), args.value(3).toString(),
            args.value(4).toString(), args.value(5).toBool());
        return 0;
    });
    // Passes the window's own result back, where the others return 0: the receipts list reloads on
    // -1.
    mRegisterWindow(QStringLiteral("frmRiBaImpBanca"), [](QVariantList &args) {
        return frmRiBaImpBanca::RunMe(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt());
    });
}
