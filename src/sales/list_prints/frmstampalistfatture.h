#pragma once
// The printed lists of the sales registers: frmStampaListFatture (the
// invoice register) and frmStampaListNoteCredito (the credit-note
// register). Both print one card per grid row (number, date, taxable, VAT
// and total, then the customer under "Cliente") and the totals the register
// summed, exactly as passed; they differ only in the grid columns read and
// the texts that name the list (salesListConfig).
#include "ui/preview/listpreviewwindow.h"

class FlexGrid;

// What names one printed list and where its fields come from.
struct SalesListConfig
{
    const char *objectName;
    QList<int> gridCols;  // number, date, customer, taxable, VAT, total
    QString docName;
    QString pageTitle;
};

// The card shared with the list with partial totals (fields 0 number,
// 1 date, 2 customer, 3 taxable, 4 VAT, 5 total): its columns and its
// customer row.
QList<ListCardColumn> mlstSalesCardColumns();
QList<ListCardSpan> mlstSalesCardSpans();

class SalesListPreviewWindow : public ListPreviewWindow
{
    Q_OBJECT
public:
    // objFlex: the register's grid ("empty": the header alone); strPeriodo
    // the period shown; the three totals as the register summed them;
    // blnPrint True prints without showing the window.
    void RunMe(FlexGrid *objFlex, const QString &strPeriodo, const QString &strImponibile, const QString &strIva,
               const QString &strTotale, bool blnPrint);

protected:
    explicit SalesListPreviewWindow(const SalesListConfig &config, QWidget *parent = nullptr);
    PrintTable mCard(int intRow) override;
    void PrintListTotals() override;

private:
    QList<int> m_gridCols;
    QString m_strImponibile, m_strIva, m_strTotale;
};

class frmStampaListFatture : public SalesListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListFatture(QWidget *parent = nullptr);
};

class frmStampaListNoteCredito : public SalesListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListNoteCredito(QWidget *parent = nullptr);
};
