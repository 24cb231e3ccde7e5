#pragma once
// The warehouse in the states of the tables: the movement list of the
// working year, its entry window opened with Ins (new) or F2 on an entry of
// A1 (modify), the article stock card, and the selection dialog of a
// deposit or an article.
#include "windowstates.h"

#include "../../warehouse/stockfixture.h"

#include "core/openers.h"
#include "warehouse/frmlistmovimentimagazzino.h"

namespace winstates {

namespace warehouse {

// The warehouse's masters and, with blnMovement, an entry of 10 of A1 in
// Centrale.
inline void prepare(bool blnMovement)
{
    mUseWorkingYear(stockfixture::kYear);
    stockfixture::masters();
    if (blnMovement)
        stockfixture::movement(1, QStringLiteral("A1"), 20250115, stockfixture::kCentrale, QStringLiteral("A"),
                               QStringLiteral("10,00"), QStringLiteral("100,00"), QStringLiteral("Carico"));
}

inline void openList() { frmListMovimentiMagazzino::RunMe(QString()); }

inline Open movementList()
{
    return [](const Look &look) {
        prepare(true);
        child(QStringLiteral("frmListMovimentiMagazzino"), &openList)(look);
    };
}

// The entry window from the list: Ins, or F2 on the entry.
inline Open movementEntry(bool blnModify)
{
    return [blnModify](const Look &look) {
        struct Closed
        {
            ~Closed() { mCloseLists(); }
        } closed;
        prepare(blnModify);
        openList();
        QWidget *list = mWaitWindow(QStringLiteral("frmListMovimentiMagazzino"));
        if (!list) {
            look(nullptr);
            return;
        }
        mRefocus(list->findChild<QWidget *>(QStringLiteral("txtValore")));
        modal(QStringLiteral("frmAnaMovimentiMagazzino"),
              [blnModify] { mKey(blnModify ? Qt::Key_F2 : Qt::Key_Insert); })(look);
    };
}

inline Open stockCard()
{
    return [](const Look &look) {
        prepare(true);
        child(QStringLiteral("frmSaldoArticolo"), [] {
            QVariantList args{6, QStringLiteral("A1"), QStringLiteral("Vite a brugola"), 1, 12,
                              QStringLiteral("Gennaio"), QStringLiteral("Dicembre")};
            mintRunWindow(QStringLiteral("frmSaldoArticolo"), args);
        })(look);
        if (QWidget *w = mFindWindow(QStringLiteral("frmSaldoArticolo")))
            mCloseChildWindow(w);
    };
}

inline Open selection(int intKind)
{
    return [intKind](const Look &look) {
        prepare(false);
        modal(QStringLiteral("frmSelMovimentiMagazzino"), [intKind] {
            QVariantList args{intKind};
            mintRunWindow(QStringLiteral("frmSelMovimentiMagazzino"), args);
        })(look);
    };
}

} // namespace warehouse

inline QList<WindowState> warehouseStates()
{
    using namespace warehouse;
    return {
        {QStringLiteral("frmListMovimentiMagazzino"), QStringLiteral("-"), movementList()},
        {QStringLiteral("frmAnaMovimentiMagazzino"), QStringLiteral("new"), movementEntry(false)},
        {QStringLiteral("frmAnaMovimentiMagazzino"), QStringLiteral("modify"), movementEntry(true)},
        {QStringLiteral("frmSaldoArticolo"), QStringLiteral("-"), stockCard()},
        {QStringLiteral("frmSelMovimentiMagazzino"), QStringLiteral("deposits"), selection(5)},
        {QStringLiteral("frmSelMovimentiMagazzino"), QStringLiteral("articles"), selection(6)},
    };
}

} // namespace winstates
