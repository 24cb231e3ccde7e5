#pragma once
// The printed purchase document lists.
//
// frmStampaListDocumentiAcquisto ("Lista"): the register's grid as it
// stands, one card per row (protocol, dates, kind, number, the five amounts
// and the supplier under "Fornitore"), then the five totals the register
// summed, as passed, in a grid of two columns of captions and values.
//
// frmStampaListDocumentiAcquistoParziali ("Con Parziali"): the documents of
// the register's period read from the data file, one block per document
// with, when VAT rates were chosen, a group of taxable, VAT and total per
// chosen rate; partial totals (and per-rate partials) where a page breaks,
// a new page at each quarter of the whole year, then the grand and per-rate
// totals. Invoices add to the sums, credit notes subtract.
#include "ui/preview/listpreviewwindow.h"

class FlexGrid;

class frmStampaListDocumentiAcquisto : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListDocumentiAcquisto(QWidget *parent = nullptr);

    // objFlex: the register's grid ("empty": the header alone); strPeriodo
    // the period shown; the five totals as the register summed them;
    // blnPrint True prints without showing the window.
    void RunMe(FlexGrid *objFlex, const QString &strPeriodo, const QString &strImponibile, const QString &strIva,
               const QString &strTotale, const QString &strFCI, const QString &strRitAcc, bool blnPrint);

protected:
    PrintTable mCard(int intRow) override;
    void PrintListTotals() override;

private:
    QString m_strImponibile, m_strIva, m_strTotale, m_strFCI, m_strRitAcc;
};

class frmStampaListDocumentiAcquistoParziali : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListDocumentiAcquistoParziali(QWidget *parent = nullptr);

    // lngPeriodo: the register's period code; strPeriodo its text; blnPrint
    // True prints without showing the window; the three rates in percent,
    // -1 for none; objFlex (may be null) is disabled while the list is built
    // and then given back its state.
    void RunMe(int lngPeriodo, const QString &strPeriodo, bool blnPrint, double dblAlIva1, double dblAlIva2,
               double dblAlIva3, FlexGrid *objFlex);

    // The page limit of the blocks: lower when rates add their rows.
    static constexpr double kLimit = 14500;
    static constexpr double kLimitWithRates = 13900;

protected:
    PrintTable mCard(int intRow) override;
    void PrintBody() override { PrintPerRateListBody(); }
    bool mblnGroupBreak(int intPrevRow, int intRow) override;
    QList<double> mlstRowAmounts(int intRow) const override;
    void PrintPartialTotals(const QList<double> &lstSums, bool blnSpaceBefore, bool blnSpaceAfter) override;
    void PrintClosingPartials(const QList<double> &partial, const QList<double> &grand, bool blnSpaceBefore,
                              bool blnSpaceAfter) override;
    void PrintGrandTotals(const QList<double> &grand) override;

private:
    void PrintPerRateListBody() { PrintPartialsBody(); }
    // The nine per-rate sums (taxable, VAT, total of groups 1 to 3) under a
    // rule.
    void PrintRatePartialTotals(const QList<double> &lstSums, bool blnSpaceBefore, bool blnSpaceAfter);
    // A two-row table of centred columns: captions, then values "#,##0.00".
    void mPrintSumsTable(const QList<double> &lstWidths, const QStringList &lstCaptions, const QList<double> &lstSums,
                         double dblCaptionPoints, double dblValuePoints);
    // The captions of the rate groups: "<strPrefix>(" + rate + "%) €" per
    // group with a rate, three empty texts for one without.
    QStringList mlstRateCaptions(const QStringList &lstPrefixes) const;
    bool blnRatesChosen() const;

    int m_lngPeriodo = 0;
    QString m_strPeriodo;
    double m_dblAlIva[3] = {-1, -1, -1};
    QString m_strQuarterCaption;
};
