#pragma once
// frmSelIva ("Aliquote iva"): up to three VAT rates for the purchase list
// print with partial totals, one per drop-down list, each the blank item
// (no rate, -1) or one of the distinct rates of the VAT codes ("F.C.I." for
// an out-of-scope code). No gate, no cancel button and no keys of its own:
// "OK" takes the three choices, the close box gives -1 three times.
#include "ui/modaldialog.h"

#include <QList>

class QComboBox;
class QPushButton;

class frmSelIva : public ModalDialog
{
    Q_OBJECT
public:
    // The rate chosen in box 1, 2 and 3, -1 for a box left blank or when
    // the window was closed without "OK". The values on entry are not read.
    static void RunMe(double &dblAlIva1, double &dblAlIva2, double &dblAlIva3);

private:
    frmSelIva();
    void formLoad() override;
    bool LoadVatRates();
    void cmdOK_Click();

    QList<QComboBox *> m_boxes;
    // The value of each item of the boxes (the same in all three).
    QList<double> m_vntRateValues;
    double m_dblChosenRate[3] = {-1, -1, -1};
    QPushButton *cmdOK = nullptr;
};
