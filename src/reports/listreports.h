#pragma once
// The printed lists of the master files, members of ReportDesigner.
//
// The plain lists are rows of data (listreports.cpp): title, sizes, the code
// column and the further fields, laid out by the common list layout of the
// report family; each prints one of its two commands of deMERVO. The
// customer and supplier lists rebuild their statement at every run for the
// chosen parties; the chart of accounts and the accounting reasons rebuild
// theirs for the order asked.
#include "ui/report/listlayout.h"
#include "ui/report/reportdesigner.h"

#include <QVariant>

class PlainListReport : public ReportDesigner
{
    Q_OBJECT
public:
    // strName: "rptListCausali".
    explicit PlainListReport(const QString &strName);
};

class PartyListReport : public ReportDesigner
{
    Q_OBJECT
public:
    explicit PartyListReport(bool blnSuppliers);
    // vntCodes: the codes chosen in frmSelCliFor (a list of texts), or any
    // value that is no list for every party.
    void RunMe(const QString &strDataMember, const QVariant &vntCodes);

protected:
    bool mblnDataPhase(const QString &strDataMember) override;

private:
    bool m_blnSuppliers = false;
    QVariant m_vntCodes;
};

class ChartListReport : public ReportDesigner
{
    Q_OBJECT
public:
    // strName: "rptListConti".
    explicit ChartListReport(const QString &strName);
    // strOrderBy: "Codice" or "Desc" (any case); anything else prints the
    // rows in the data file's own order.
    void RunMe(const QString &strOrderBy);

protected:
    bool mblnDataPhase(const QString &strDataMember) override;

private:
    QString m_strCommand;
    QString m_strOrderBy;
};

// One class per member, so that each exists once.
#define MERVO_LIST_REPORT(Name, Base, Arg)        \
    class Name : public Base                       \
    {                                              \
    public:                                        \
        Name() : Base(Arg) {}                      \
    };

MERVO_LIST_REPORT(rptListAgenti, PlainListReport, QStringLiteral("rptListAgenti"))
MERVO_LIST_REPORT(rptListArticoli, PlainListReport, QStringLiteral("rptListArticoli"))
MERVO_LIST_REPORT(rptListUnitaMisura, PlainListReport, QStringLiteral("rptListUnitaMisura"))
MERVO_LIST_REPORT(rptListListini, PlainListReport, QStringLiteral("rptListListini"))
MERVO_LIST_REPORT(rptListCodiciIva, PlainListReport, QStringLiteral("rptListCodiciIva"))
MERVO_LIST_REPORT(rptListPagamenti, PlainListReport, QStringLiteral("rptListPagamenti"))
MERVO_LIST_REPORT(rptListBanche, PlainListReport, QStringLiteral("rptListBanche"))
MERVO_LIST_REPORT(rptListVettori, PlainListReport, QStringLiteral("rptListVettori"))
MERVO_LIST_REPORT(rptListDestinazioni, PlainListReport, QStringLiteral("rptListDestinazioni"))
MERVO_LIST_REPORT(rptListPorti, PlainListReport, QStringLiteral("rptListPorti"))
MERVO_LIST_REPORT(rptListAspettoBeni, PlainListReport, QStringLiteral("rptListAspettoBeni"))
MERVO_LIST_REPORT(rptListCausali, PlainListReport, QStringLiteral("rptListCausali"))
MERVO_LIST_REPORT(rptListSpedizioni, PlainListReport, QStringLiteral("rptListSpedizioni"))
MERVO_LIST_REPORT(rptListClienti, PartyListReport, false)
MERVO_LIST_REPORT(rptListFornitori, PartyListReport, true)
MERVO_LIST_REPORT(rptListMastri, ChartListReport, QStringLiteral("rptListMastri"))
MERVO_LIST_REPORT(rptListGruppi, ChartListReport, QStringLiteral("rptListGruppi"))
MERVO_LIST_REPORT(rptListConti, ChartListReport, QStringLiteral("rptListConti"))
MERVO_LIST_REPORT(rptListCausaliContabili, ChartListReport, QStringLiteral("rptListCausaliContabili"))

#undef MERVO_LIST_REPORT

// The names of the plain lists and of the chart lists, and the two commands
// of a plain list (by code, by the descriptive field).
QStringList mlstPlainListReports();
QStringList mlstChartListReports();
QStringList mlstPlainListCommands(const QString &strName);
