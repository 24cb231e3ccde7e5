#include "admin/adminwiring.h"

#include "admin/frmcompattadb.h"
#include "admin/frmcreateaccount.h"
#include "admin/frmgestaccount.h"
#include "admin/frmimportaesporta.h"
#include "admin/frmimpostazioni.h"
#include "core/openers.h"

void mWireAdminWindows()
{
    mRegisterWindow(QStringLiteral("frmCreateAccount"),
                    [](QVariantList &) { return frmCreateAccount::RunMe(); });
    mRegisterWindow(QStringLiteral("frmImpostazioni"), [](QVariantList &) {
        frmImpostazioni::RunMe();
        return 0;
    });
    mRegisterWindow(QStringLiteral("frmGestAccount"), [](QVariantList &) {
        frmGestAccount::RunMe();
        return 0;
    });
    mRegisterWindow(QStringLiteral("frmCompattaDB"), [](QVariantList &args) {
        frmCompattaDB::RunMe(args.value(0, int(frmCompattaDB::eCompatta)).toInt());
        return 0;
    });
    mRegisterWindow(QStringLiteral("frmImportaEsporta"), [](QVariantList &args) {
        frmImportaEsporta::RunMe(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt(),
                                 args.value(3).toString(), args.value(4).toString(), args.value(5).toString());
        return 0;
    });
}
