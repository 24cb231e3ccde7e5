#include "warehouse/warehousewiring.h"

#include "core/openers.h"
#include "warehouse/frmlistmovimentimagazzino.h"
#include "warehouse/frmsaldoarticolo.h"
#include "warehouse/frmselmovimentimagazzino.h"

void mWireWarehouse()
{
    // (strNumRegistrazione): the movement list, selecting that movement.
    mRegisterWindow(QStringLiteral("frmListMovimentiMagazzino"), [](QVariantList &args) {
        frmListMovimentiMagazzino::RunMe(args.value(0).toString());
        return 0;
    });
    // (eTipoScadenze) -> strCodice, strNome, intNumMeseStart, intNumMeseEnd,
    // strMeseStart, strMeseEnd: the deposit (5) or article (6) selection.
    mRegisterWindow(QStringLiteral("frmSelMovimentiMagazzino"), [](QVariantList &args) {
        QString strCodice, strNome, strMeseStart, strMeseEnd;
        int intStart = 0, intEnd = 0;
        const bool blnOk = frmSelMovimentiMagazzino::RunMe(args.value(0).toInt(), strCodice, strNome, intStart,
                                                           intEnd, strMeseStart, strMeseEnd);
        args << strCodice << strNome << intStart << intEnd << strMeseStart << strMeseEnd;
        return blnOk ? -1 : 0;
    });
    // (eTipoScadenze, strCodice, strNome, intNumMeseStart, intNumMeseEnd,
    // strMeseStart, strMeseEnd): the article stock card.
    mRegisterWindow(QStringLiteral("frmSaldoArticolo"), [](QVariantList &args) {
        frmSaldoArticolo::RunMe(args.value(0).toInt(), args.value(1).toString(), args.value(2).toString(),
                                args.value(3).toInt(), args.value(4).toInt(), args.value(5).toString(),
                                args.value(6).toString());
        return 0;
    });
}
