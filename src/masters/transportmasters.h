#pragma once
// The masters of the "Archivi" menu that the documents name by code: banks,
// carriers, agents, destinations, freight terms, and the small transport
// codes (goods appearance, shipment kinds, transport reasons). Each subject
// gives its list's configuration and opens its entry window; the list window
// of a subject is MastersList<subject>.
//
// Banks are known by their identity, the visible column 0 of their list;
// carriers, agents, destinations and freight terms by their text code
// (column 1), which never changes; the small codes by their identity
// (hidden column 0), their code staying editable.
#include "ui/listwindow.h"

class FlexGrid;
class QLabel;

template <class Subject> class MastersList : public ListWindow
{
public:
    MastersList() : ListWindow(Subject::listSpec()) {}
    static void RunMe() { ListWindow::mOpen<MastersList<Subject>>(); }

protected:
    int openEntry(int enmAction, const QString &strKey) override
    {
        return Subject::RunMe(enmAction, flexMain, staRows, strKey);
    }
};

// Each subject: its list (listSpec) and its entry window (RunMe: 1 new with
// an empty key, 2 modify; -1 when a save reached the grid).
struct Banche  // frmListBanche, frmAnaBanca
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct Vettori  // frmListVettori, frmAnaVettore
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct Agenti  // frmListAgenti, frmAnaAgente
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct Destinazioni  // frmListDestinazioni, frmAnaDestinazione
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct Porti  // frmListPorti, frmAnaPorto
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct AspettoBeni  // frmListAspettoBeni, frmAnaAspettoBene
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct Spedizioni  // frmListSpedizioni, frmAnaSpedizione
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct Causali  // frmListCausali, frmAnaCausale
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};

// The bank list's title label goes by its own name, lblTipo.
template <> MastersList<Banche>::MastersList();

using frmListBanche = MastersList<Banche>;
using frmListVettori = MastersList<Vettori>;
using frmListAgenti = MastersList<Agenti>;
using frmListDestinazioni = MastersList<Destinazioni>;
using frmListPorti = MastersList<Porti>;
using frmListAspettoBeni = MastersList<AspettoBeni>;
using frmListSpedizioni = MastersList<Spedizioni>;
using frmListCausali = MastersList<Causali>;

// Registers the eight lists with the window openers, which lights their
// "Archivi" entries.
void mWireTransportMasters();
