/*
 * Shows a modal dialog with three drop-down lists and hands back the rate picked in each. Loading
 * fills the lists and a parallel list of values; "OK" turns each list's index into a value, and
 * RunMe copies the three results out before the dialog object goes out of scope.
 */
#include "purchases/frmseliva.h"

#include "core/pointer.h"
#include "purchases/data/vatrateitems.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

void frmSelIva::RunMe(double &dblAlIva1, double &dblAlIva2, double &dblAlIva3)
{
    frmSelIva frm;
    frm.runModal();
    QCoreApplication::processEvents();
    dblAlIva1 = frm.m_dblChosenRate[0];
    dblAlIva2 = frm.m_dblChosenRate[1];
    dblAlIva3 = frm.m_dblChosenRate[2];
}

frmSelIva::frmSelIva()
{
    setObjectName(QStringLiteral("frmSelIva"));
    setWindowTitle(QStringLiteral("Aliquote iva"));
    setFixedClientTwips(4935, 2745);
    auto *fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("Frame1"));
    fra->setGeometry(mrectTwips(90, 30, 4755, 2070));
    auto *lbl = new QLabel(
        QStringLiteral("Selezionare le eventuali aliquote iva (max 3) che si desidera visualizzare in stampa."), fra);
    lbl->setObjectName(QStringLiteral("Label1"));
    lbl->setWordWrap(true);
    lbl->setGeometry(mrectTwips(120, 180, 4515, 495));
    // Rows are 420 twips apart, so the boxes stand at 780, 1200 and 1620. m_boxes keeps them in
    // this order, which makes box k the source of result k - 1.
    for (int k = 1; k <= 3; ++k) {
        const int y = 780 + (k - 1) * 420;
        auto *cap = new QLabel(QStringLiteral("Al. Iva %1:").arg(k), fra);
        cap->setObjectName(QStringLiteral("lblAlIva%1").arg(k));
        cap->setGeometry(mrectTwips(600, y + 45, 1200, 255));
        auto *cmb = new QComboBox(fra);
        cmb->setObjectName(QStringLiteral("cmbAlIva%1").arg(k));
        cmb->setEditable(false);
        cmb->setGeometry(mrectTwips(1860, y, 2055, 315));
        m_boxes.append(cmb);
    }
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(mrectTwips(3645, 2220, 1200, 375));
    connect(cmdOK, &QPushButton::clicked, this, &frmSelIva::cmdOK_Click);
    setTabOrder(m_boxes[0], m_boxes[1]);
    setTabOrder(m_boxes[1], m_boxes[2]);
    setTabOrder(m_boxes[2], cmdOK);
}

void frmSelIva::formLoad() { LoadVatRates(); }

bool frmSelIva::LoadVatRates()
{
    HourglassScope hourglass;
    // Lets pending repaints through, but holds back clicks and keys until the lists are filled.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QList<VatRateItem> items;
    DbError err;
    if (!mblnReadVatRateItems(items, err)) {
        // The hourglass is still in force here, so the normal pointer is restored before the
        // message. After a failure the loops below still run and leave each box with just its
        // blank item.
        mSetPointerNormal();
        mShowDbError(err);
    }
    // The leading -1 pairs with the blank item added first to each box. Both lists must grow in
    // the same order, or an index would pick another item's rate.
    m_vntRateValues = {-1.0};
    for (const VatRateItem &item : items)
        m_vntRateValues.append(item.dblValue);
    for (QComboBox *cmb : m_boxes) {
        cmb->clear();
        cmb->addItem(QString());
        for (const VatRateItem &item : items)
            cmb->addItem(item.strText);
        cmb->setCurrentIndex(0);
    }
    return true;
}

void frmSelIva::cmdOK_Click()
{
    for (int k = 0; k < 3; ++k) {
        const int i = m_boxes[k]->currentIndex();
        // Index 0 gives -1, index 1 the first rate. An item of rate 0 gives 0, which stays
        // distinct from a blank choice; no selection (index -1) also gives -1.
        m_dblChosenRate[k] = i >= 0 && i < m_vntRateValues.size() ? m_vntRateValues.at(i) : -1.0;
    }
    mConfirm();
}
