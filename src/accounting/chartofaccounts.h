#pragma once
// The chart of accounts: masters, groups and accounts, each with its list
// (a ListWindow) and its small entry window; and the accounting reasons,
// whose list is one of these and whose entry window is a large one
// (frmanacausalecontabile.cpp). Every record is known by its
// text code, which never changes once saved; a record in use is kept by the
// delete (291, 292, 293, 294), which ends the run there.
#include "ui/listwindow.h"

class FlexGrid;
class QLabel;

// The list window of a subject of the chart: its list (Subject::listSpec)
// and its entry window (Subject::RunMe).
template <class Subject> class ChartList : public ListWindow
{
public:
    ChartList() : ListWindow(Subject::listSpec()) {}
    static void RunMe() { ListWindow::mOpen<ChartList<Subject>>(); }

protected:
    int openEntry(int enmAction, const QString &strKey) override
    {
        return Subject::RunMe(enmAction, flexMain, staRows, strKey);
    }
};

// Each subject: its list and its entry window (RunMe: 1 new with an empty
// code, 2 modify; -1 when a save reached the grid).
struct Mastri  // frmListMastri, frmAnaMastro
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct Gruppi  // frmListGruppi, frmAnaGruppo
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};
struct Conti  // frmListConti, frmAnaConto
{
    static ListSpec listSpec();
    static int RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice);
};

struct CausaliContabili  // frmListCausaliContabili, frmAnaCausaleContabile
{
    static ListSpec listSpec();
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strMainCodice);
};

using frmListMastri = ChartList<Mastri>;
using frmListGruppi = ChartList<Gruppi>;
using frmListConti = ChartList<Conti>;
using frmListCausaliContabili = ChartList<CausaliContabili>;
