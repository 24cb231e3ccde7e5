#pragma once
// The printed due-date lists, members of ReportDesigner: rptListScadenze
// (sales instalments) and rptListScadenzeAcquisti (purchase instalments).
// One design; what the purchases print differently (the supplier, the
// protocol line, the taller sections) is data of the member.
#include "ui/report/reportdesigner.h"

class DueDateListReport : public ReportDesigner
{
    Q_OBJECT
public:
    explicit DueDateListReport(bool blnPurchases);

    // strScadenze: the period printed after "Scadenze di:" ("Tutte",
    // "Marzo"); intPeriodo 0 the whole working year, 1 to 12 the due date's
    // month; intTipo 0 unpaid, 1 paid, anything else both.
    void RunMe(const QString &strScadenze, int intPeriodo, int intTipo);

protected:
    bool mblnDataPhase(const QString &strDataMember) override;

private:
    bool m_blnPurchases = false;
    QString m_strCommand;
    QString m_strScadenze;
    int m_intPeriodo = 0;
    int m_intTipo = 0;
};

class rptListScadenze : public DueDateListReport
{
    Q_OBJECT
public:
    rptListScadenze() : DueDateListReport(false) {}
};

class rptListScadenzeAcquisti : public DueDateListReport
{
    Q_OBJECT
public:
    rptListScadenzeAcquisti() : DueDateListReport(true) {}
};
