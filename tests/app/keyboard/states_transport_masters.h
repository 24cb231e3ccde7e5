#pragma once
// The masters that documents name by code, in the states of the tables:
// each list as the "Archivi" menu opens it, and its entry window opened
// from the list with Ins (new) or with F2 on a record of its own (modify).
#include "windowstates.h"

#include "masters/transportmasters.h"

namespace winstates {

namespace transport {

// A list of the masters, opened as its menu entry opens it.
template <class List> Open list(const char *name)
{
    return child(QString::fromLatin1(name), [] { List::RunMe(); });
}

// The entry window strEntry of the list: the rows of strInsert written
// first (none for a new record), the list opened, then the key pressed in
// it (Ins new, F2 modify its first row).
template <class List>
Open entry(const char *name, const char *list, const QString &strInsert, int key)
{
    return [name, list, strInsert, key](const Look &look) {
        struct Closed
        {
            ~Closed() { mCloseLists(); }
        } closed;
        if (!strInsert.isEmpty())
            TestEnv::exec(strInsert);
        if (!mOpenList(&List::RunMe, list)) {
            look(nullptr);
            return;
        }
        modal(QString::fromLatin1(name), [key] { mKey(key); })(look);
    };
}

// The new and modify states of one entry window.
template <class List>
QList<WindowState> entryStates(const char *name, const char *list, const QString &strRecord)
{
    return {{QString::fromLatin1(name), QStringLiteral("new"), entry<List>(name, list, QString(), Qt::Key_Insert)},
            {QString::fromLatin1(name), QStringLiteral("modify"), entry<List>(name, list, strRecord, Qt::Key_F2)}};
}

} // namespace transport

inline QList<WindowState> transportMasterStates()
{
    using namespace transport;
    QList<WindowState> s{
        {QStringLiteral("frmListBanche"), QStringLiteral("-"), list<frmListBanche>("frmListBanche")},
        {QStringLiteral("frmListVettori"), QStringLiteral("-"), list<frmListVettori>("frmListVettori")},
        {QStringLiteral("frmListAgenti"), QStringLiteral("-"), list<frmListAgenti>("frmListAgenti")},
        {QStringLiteral("frmListDestinazioni"), QStringLiteral("-"), list<frmListDestinazioni>("frmListDestinazioni")},
        {QStringLiteral("frmListPorti"), QStringLiteral("-"), list<frmListPorti>("frmListPorti")},
        {QStringLiteral("frmListAspettoBeni"), QStringLiteral("-"), list<frmListAspettoBeni>("frmListAspettoBeni")},
        {QStringLiteral("frmListSpedizioni"), QStringLiteral("-"), list<frmListSpedizioni>("frmListSpedizioni")},
        {QStringLiteral("frmListCausali"), QStringLiteral("-"), list<frmListCausali>("frmListCausali")},
    };
    s << entryStates<frmListBanche>("frmAnaBanca", "frmListBanche",
                                    "INSERT INTO tb_banche (A_BanDescrizione, B_BanPropria) VALUES ('Banca Uno', 0)")
      << entryStates<frmListVettori>("frmAnaVettore", "frmListVettori",
                                     "INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) "
                                     "VALUES ('V1', 'Vettore Uno')")
      << entryStates<frmListAgenti>("frmAnaAgente", "frmListAgenti",
                                    "INSERT INTO tb_agenti (A_CodAgente, A_AgeNome) VALUES ('A1', 'Agente Uno')")
      << entryStates<frmListDestinazioni>("frmAnaDestinazione", "frmListDestinazioni",
                                          "INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione) "
                                          "VALUES ('D1', 'Destinazione Uno')")
      << entryStates<frmListPorti>("frmAnaPorto", "frmListPorti",
                                   "INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('P1', 'Franco')")
      << entryStates<frmListAspettoBeni>("frmAnaAspettoBene", "frmListAspettoBeni",
                                         "INSERT INTO tb_aspetto_beni (A_CodAspettoBene, A_AbDescrizione) "
                                         "VALUES ('SC', 'Scatole')")
      << entryStates<frmListSpedizioni>("frmAnaSpedizione", "frmListSpedizioni",
                                        "INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) "
                                        "VALUES ('CO', 'Corriere')")
      << entryStates<frmListCausali>("frmAnaCausale", "frmListCausali",
                                     "INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) "
                                     "VALUES ('ZV', 'Conto visione')");
    return s;
}

} // namespace winstates
