#include "due_dates/duedateswiring.h"

#include "core/openers.h"
#include "due_dates/frmlistpresentazioneriba.h"
#include "due_dates/frmlistscadenze.h"

void mWireDueDates()
{
    mRegisterWindow(QStringLiteral("frmListScadenze"), [](QVariantList &args) {
        frmListScadenze::RunMe(args.value(0).toInt());
        return 0;
    });
    mRegisterList<frmListPresentazioneRiBa>("frmListPresentazioneRiBa");
}
