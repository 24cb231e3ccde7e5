/*
 * Two stages of one report: a dialog returns the chosen agent and months, and a preview turns them
 * into printed cards. RunMe of the preview keeps the selection in members and hands a loading
 * callback to mRunReport. The callback fills vntRows with finished texts and m_dblTotal with the
 * sum. The printing methods then only read those two, so the load has to come before any drawing.
 */
#include "reports/commissionwindows.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "reports/data/commissions.h"

namespace {

// The fields of a card row: position, invoice, taxable, percentage,
// commission, customer.
enum CardField { kPos, kInvoice, kTaxable, kPercent, kCommission, kCustomer, kFields };

}  // namespace

frmSelProvAgenti::frmSelProvAgenti(QWidget *parent) : CardSelectionDialog(parent)
{
    setObjectName(QStringLiteral("frmSelProvAgenti"));
    setWindowTitle(QStringLiteral("Provvigioni Agenti"));
}

// The arguments go by reference through mRunMember, whose true or false result becomes the -1 or 0
// that callers test.
int frmSelProvAgenti::RunMe(QString &strCodice, QString &strNome, int &intNumMeseStart, int &intNumMeseEnd,
                            QString &strMeseStart, QString &strMeseEnd)
{
    return mRunMember<frmSelProvAgenti>(0, strCodice, strNome, intNumMeseStart, intNumMeseEnd, strMeseStart,
                                        strMeseEnd)
               ? -1
               : 0;
}

// The int is ignored here and in readSubjects, so the dialog offers agents whatever value it is
// opened with.
CardSubjectKind frmSelProvAgenti::subjectKind(int) const
{
    return {QStringLiteral("Agente:"), 0, QStringLiteral("Selezionare un agente.")};
}

bool frmSelProvAgenti::readSubjects(const DbConn &conn, int, DbRows &rows, DbError &err)
{
    return readCommissionAgents(conn, rows, err);
}

// ---------------------------------------------------------------------------

frmStampaProvAgenti::frmStampaProvAgenti(QWidget *parent) : ReportPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaProvAgenti"));
    // Set before the window title, which is built from it.
    m_strDocName = QStringLiteral("Provvigioni Agenti");
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    m_strPageTitle = QStringLiteral("PROVVIGIONI AGENTI");
    m_headerAlign = Qt::AlignHCenter | Qt::AlignBottom;
    m_dblCardSpaceBelow = 50;
}

void frmStampaProvAgenti::RunMe(const QString &strCodice, const QString &strNome, int intNumMeseStart,
                                int intNumMeseEnd, const QString &strMeseStart, const QString &strMeseEnd,
                                bool blnPrint)
{
    // The loading callback takes no arguments, so the selection must be in the members before
    // mRunReport is called. The query uses the month numbers; the month names serve the heading.
    m_strCodice = strCodice;
    m_strNome = strNome;
    m_intNumMeseStart = intNumMeseStart;
    m_intNumMeseEnd = intNumMeseEnd;
    m_strMeseStart = strMeseStart;
    m_strMeseEnd = strMeseEnd;
    // With months Gennaio and Marzo of 2024 the second line reads "Periodo: Gennaio - Marzo
    // [Esercizio: 2024]". The query takes its year from the same gintFiscalYear.
    m_lstHeaderLines = {QStringLiteral("Agente: ") + strNome,
                        QStringLiteral("Periodo: ") + strMeseStart + QStringLiteral(" - ") + strMeseEnd
                            + QStringLiteral("    [Esercizio: ") + QString::number(gintFiscalYear)
                            + QLatin1Char(']')};
    mRunReport(blnPrint, {}, [this] { return LoadCommissionInvoices(); });
}

bool frmStampaProvAgenti::LoadCommissionInvoices()
{
    // Both are reset first because AddCommission adds to whatever m_dblTotal holds: a second run
    // would otherwise start from the previous total, and a failed load would leave the old cards.
    vntRows.clear();
    m_dblTotal = 0;
    DbRows invoices;
    DbError err;
    // The leading :: selects the free function that reads the database; without it the name would
    // resolve to this method, which takes no arguments.
    if (!::LoadCommissionInvoices({m_strCodice, gintFiscalYear, m_intNumMeseStart, m_intNumMeseEnd}, invoices,
                                  err)) {
        mSetPointerNormal();
        mShowDbError(err);
        return false;
    }
    // No invoices counts as success: vntRows stays empty, which is what PrintBody tests.
    const int n = invoices.rowCount();
    if (n == 0)
        return true;
    // Every card is placed once, so the total is the sum of the cards'
    // commissions, rounded after each.
    vntRows.resize(kFields, n);
    // The total is built here and not in mCard, so drawing a card again cannot add its commission
    // twice.
    for (int r = 0; r < n; ++r) {
        QString strCommission;
        AddCommission(invoices.text(kComImponibile, r), invoices.text(kComProvvigione, r), true, strCommission,
                      m_dblTotal);
        vntRows.at(kPos, r) = QString::number(r + 1);
        vntRows.at(kInvoice, r) = mstrCommissionInvoiceText(invoices, r);
        vntRows.at(kTaxable, r) = invoices.text(kComImponibile, r);
        vntRows.at(kPercent, r) = invoices.text(kComProvvigione, r);
        vntRows.at(kCommission, r) = strCommission;
        vntRows.at(kCustomer, r) = invoices.text(kComCliente, r);
    }
    return true;
}

void frmStampaProvAgenti::PrintBody()
{
    // Without invoices: no rule and no card, the total all the same.
    if (vntRows.rowCount() > 0)
        PrintListBody();
    else
        PrintListTotals();
}

PrintTable frmStampaProvAgenti::mCard(int intRow)
{
    // The last value of each column is the CardField row of vntRows that supplies its text, so a
    // new column needs a field in the enum and a line in the loading loop.
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignBottom;
    return mStandardCard({{800, centre, QStringLiteral("Nr."), kPos},
                          {3000, centre, QStringLiteral("Fattura"), kInvoice},
                          {2400, centre, QStringLiteral("Imponibile  €"), kTaxable},
                          {2400, centre, QStringLiteral("Provvigione  %"), kPercent},
                          {2400, centre, QStringLiteral("Provvigione  €"), kCommission}},
                         intRow,
                         QList<ListCardSpan>{{QStringLiteral("Cliente:"), kCustomer, 4, Qt::AlignLeft | Qt::AlignBottom}});
}

void frmStampaProvAgenti::PrintListTotals()
{
    PrintKit &k = kit();
    k.setY(k.y() + 300);
    PrintTable t = k.newTable(1, 3, PrintTable::NoBorder);
    // The first column stays empty and only pushes the caption and the amount to the right. Table
    // columns count from 1 and these arrays from 0, hence c - 1.
    const double widths[3] = {6700, 1800, 1600};
    const Qt::Alignment aligns[3] = {Qt::AlignLeft | Qt::AlignBottom, Qt::AlignRight | Qt::AlignBottom,
                                     Qt::AlignHCenter | Qt::AlignBottom};
    for (int c = 1; c <= 3; ++c) {
        t.setColumnWidth(c, widths[c - 1]);
        t.setColumnAlign(c, aligns[c - 1]);
    }
    t.setText(1, 2, QStringLiteral("Totale Provvigione  €:"));
    t.setText(1, 3, mstrMoneyText(m_dblTotal));
    // The range runs from row 1, column 3 to the same cell, so only the amount is enlarged and
    // made bold, not its caption.
    t.setFontSize(1, 3, 1, 3, 10);
    t.setBold(1, 3, 1, 3, true);
    mEndTableAtLeft(t);
}
