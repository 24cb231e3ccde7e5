#pragma once
// The sales statistics, members of ReportDesigner: rptStatData (the
// invoices of a date range of the working year) and rptStatCliente (every
// sales document of one customer in the working year). Each rewrites its
// command of deMERVO at every run; both print the legend of the kinds at the
// top of every page and no total.
#include "ui/report/reportdesigner.h"

class StatisticsReport : public ReportDesigner
{
    Q_OBJECT
protected:
    // strCaption: the window's caption and the report's title.
    StatisticsReport(const QString &strName, const QString &strCaption, const QString &strCommand);

    // The legend of the page header: "Legenda:" (Label7, dblTitleWidth wide),
    // then one label per line (its name, its text) from dblFirstTop in steps
    // of 340, the rule at dblRuleTop.
    void mSetLegend(double dblHeight, double dblTitleWidth, const QList<QPair<QString, QString>> &lstLines,
                    double dblFirstTop, double dblWidth, double dblRuleTop);

    QString m_strCommand;
};

class rptStatData : public StatisticsReport
{
    Q_OBJECT
public:
    rptStatData();
    // The bounds as "d/m/yyyy" texts, read day first.
    void RunMe(const QString &strDataStart, const QString &strDataEnd);

protected:
    bool mblnDataPhase(const QString &strDataMember) override;

private:
    QString m_strStart;
    QString m_strEnd;
};

class rptStatCliente : public StatisticsReport
{
    Q_OBJECT
public:
    rptStatCliente();
    // The customer's code and the name printed in the header.
    void RunMe(const QString &strCodice, const QString &strNome);

protected:
    bool mblnDataPhase(const QString &strDataMember) override;

private:
    QString m_strCodice;
    QString m_strNome;
};
