/*
 * Ties two window names to the RunMe of their lists; both openers leave the argument list unread
 * and return 0.
 */
#include "masters/articleswiring.h"

#include "core/openers.h"
#include "masters/frmlistarticoli.h"
#include "masters/frmlistunitamisura.h"

void mWireArticles()
{
    mRegisterWindow(QStringLiteral("frmListArticoli"), [](QVariantList &) {
        frmListArticoli::RunMe();
        return 0;
    });
    mRegisterWindow(QStringLiteral("frmListUnitaMisura"), [](QVariantList &) {
        frmListUnitaMisura::RunMe();
        return 0;
    });
}
