#pragma once
// The master files' windows in the states of the tables: each list as the
// main menu opens it, and each entry window as its list opens it (Ins for a
// new record, F2 on the current row to change it), on a data file that
// holds one record of each master; the party and price-list windows tab by
// tab.
#include "windowstates.h"

#include "masters/frmlistarticoli.h"
#include "masters/frmlistclienti.h"
#include "masters/frmlistcodiciiva.h"
#include "masters/frmlistfornitori.h"
#include "masters/frmlistlistini.h"
#include "masters/frmlistpagamenti.h"
#include "masters/frmlistunitamisura.h"

#include <QToolBar>
#include <QToolButton>

namespace winstates {

namespace masters {

// One record of each master the windows show or look up.
inline void insertMasters()
{
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
                  "A_IvaIndetraibile) VALUES ('22', 'aliquota ordinaria', '22,00', 0, '')");
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('R30', 'riba 30 60 90', 'RIBA', 'FM', 3, '30;60;90;', 1, '')");
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, "
                  "A_CliCap, A_CliPartitaIva, A_CliTipo) VALUES "
                  "('Rossi srl', 'Via Po 2', 'Torino', 'TO', '10100', '01234567890', 'CLIFOR')");
    TestEnv::exec("INSERT INTO tb_unita_misura (A_CodUnitaMisura, A_UmDescrizione) VALUES ('PZ', 'pezzi')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, A_DesUnitaMisura, "
                  "A_CodIva) VALUES ('A1', 'vite', 'PZ', 'pezzi', '22'), ('A2', 'bullone', 'PZ', 'pezzi', '22')");
    TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione, A_LisDataCrezione) "
                  "VALUES ('L1', 'listino base', '05/03/2024')");
}

using RunList = void (*)();

// A list as the main menu opens it.
inline Open list(const QString &strName, RunList fnRunMe)
{
    return child(strName, [fnRunMe] {
        insertMasters();
        fnRunMe();
    });
}

// The entry window strWindow as its list opens it: Ins for a new record,
// F2 on the first row to change it; then reach.
inline Open entry(const QString &strWindow, const char *listName, RunList fnRunMe, bool blnModify,
                  Reach reach = {})
{
    return modal(
        strWindow,
        [listName, fnRunMe, blnModify] {
            insertMasters();
            if (mOpenList(fnRunMe, listName))
                mKey(blnModify ? Qt::Key_F2 : Qt::Key_Insert);
            mCloseLists();
        },
        std::move(reach));
}

// A window that a window of the entry windows opens (strOwner, opened as
// entry() opens it): step brings it up from there, its RunMe returning when
// it closes; the owner is then closed with Esc.
inline Open fromEntry(const QString &strWindow, const QString &strOwner, const char *listName, RunList fnRunMe,
                      bool blnModify, std::function<void(QWidget *)> step)
{
    return modal(strWindow, [strOwner, listName, fnRunMe, blnModify, step = std::move(step)] {
        insertMasters();
        mWhenDialog(strOwner, [step](QWidget *owner) {
            if (!owner)
                return;
            step(owner);
            if (owner->isVisible())
                mKey(Qt::Key_Escape);
        });
        if (mOpenList(fnRunMe, listName))
            mKey(blnModify ? Qt::Key_F2 : Qt::Key_Insert);
        mCloseLists();
    });
}

// A click on the toolbar button of that key, on the button's own part.
inline void clickToolButton(QWidget *w, const char *key)
{
    auto *tools = mChild<QToolBar>(w, "tlbMain");
    for (QAction *a : tools->actions())
        if (a->objectName() == QLatin1String(key))
            if (auto *b = qobject_cast<QToolButton *>(tools->widgetForAction(a))) {
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
                return;
            }
    QFAIL(key);
}

// The multi-select dialog that the print button of a party list opens.
inline Open selection(const char *listName, RunList fnRunMe)
{
    return modal(QStringLiteral("frmSelCliFor"), [listName, fnRunMe] {
        insertMasters();
        if (ListWindow *l = mOpenList(fnRunMe, listName))
            clickToolButton(l, "anteprima_lista");
        mCloseLists();
    });
}

// A name typed into a new party, which opens its other tabs.
inline Reach named()
{
    return [](QWidget *w) { mType(w, "txtAnaRagSoc", QStringLiteral("Bianchi spa")); };
}

// Code and description typed into a new price list, which opens its
// conditions tab.
inline Reach headed()
{
    return [](QWidget *w) {
        mType(w, "txtAnaCodice", QStringLiteral("L2"));
        mType(w, "txtAnaDescrizione", QStringLiteral("listino estivo"));
    };
}

} // namespace masters

inline QList<WindowState> masterStates()
{
    using namespace masters;
    QList<WindowState> out = {
        {QStringLiteral("frmListCodiciIva"), QStringLiteral("-"), list("frmListCodiciIva", &frmListCodiciIva::RunMe)},
        {QStringLiteral("frmListPagamenti"), QStringLiteral("-"), list("frmListPagamenti", &frmListPagamenti::RunMe)},
        {QStringLiteral("frmListClienti"), QStringLiteral("-"), list("frmListClienti", &frmListClienti::RunMe)},
        {QStringLiteral("frmListFornitori"), QStringLiteral("-"), list("frmListFornitori", &frmListFornitori::RunMe)},
        {QStringLiteral("frmListArticoli"), QStringLiteral("-"), list("frmListArticoli", &frmListArticoli::RunMe)},
        {QStringLiteral("frmListUnitaMisura"), QStringLiteral("-"),
         list("frmListUnitaMisura", &frmListUnitaMisura::RunMe)},
        {QStringLiteral("frmListListini"), QStringLiteral("-"), list("frmListListini", &frmListListini::RunMe)},
        {QStringLiteral("frmSelCliFor"), QStringLiteral("customers"), selection("frmListClienti", &frmListClienti::RunMe)},
        {QStringLiteral("frmSelCliFor"), QStringLiteral("suppliers"),
         selection("frmListFornitori", &frmListFornitori::RunMe)},
    };
    struct Simple
    {
        const char *window;
        const char *list;
        RunList fnRunMe;
    };
    const Simple simple[] = {
        {"frmAnaCodiciIva", "frmListCodiciIva", &frmListCodiciIva::RunMe},
        {"frmAnaPagamento", "frmListPagamenti", &frmListPagamenti::RunMe},
        {"frmAnaArticolo", "frmListArticoli", &frmListArticoli::RunMe},
        {"frmAnaUnitaMisura", "frmListUnitaMisura", &frmListUnitaMisura::RunMe},
    };
    for (const Simple &s : simple)
        for (const bool blnModify : {false, true})
            out.append({QString::fromLatin1(s.window), QString::fromLatin1(blnModify ? "modify" : "new"),
                        entry(QString::fromLatin1(s.window), s.list, s.fnRunMe, blnModify)});

    struct Tabbed
    {
        const char *window;
        const char *list;
        RunList fnRunMe;
        int intTabs;
        Reach (*fill)();
    };
    const Tabbed tabbed[] = {
        {"frmAnaCliente", "frmListClienti", &frmListClienti::RunMe, 4, &named},
        {"frmAnaFornitore", "frmListFornitori", &frmListFornitori::RunMe, 4, &named},
        {"frmAnaListino", "frmListListini", &frmListListini::RunMe, 2, &headed},
    };
    for (const Tabbed &t : tabbed)
        for (const bool blnModify : {false, true})
            for (int i = 0; i < t.intTabs; ++i) {
                // A new record opens its other tabs once its first fields
                // are typed.
                Reach reach = i == 0 ? Reach() : blnModify ? tab(i) : both(t.fill(), tab(i));
                out.append({QString::fromLatin1(t.window),
                            QStringLiteral("tab %1 %2").arg(i).arg(QLatin1String(blnModify ? "modify" : "new")),
                            entry(QString::fromLatin1(t.window), t.list, t.fnRunMe, blnModify, std::move(reach))});
            }

    const QString pagamento = QStringLiteral("frmAnaPagamento");
    out += {
        {QStringLiteral("frmAnaPagamentoAddScadenze"), QStringLiteral("-"),
         fromEntry(QStringLiteral("frmAnaPagamentoAddScadenze"), pagamento, "frmListPagamenti",
                   &frmListPagamenti::RunMe, false,
                   [](QWidget *w) {
                       mType(w, "txtNumScadenze", QStringLiteral("3"));
                       mKey(Qt::Key_F3);
                   })},
    };
    return out;
}

} // namespace winstates
