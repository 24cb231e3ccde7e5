/*
 * Asks the user for a date range or a customer and hands the answer back as eight texts. The
 * static RunMe makes the dialog, sets the kind before running it and copies the texts out when it
 * closes. In between, formLoad shows the frame that kind needs, and cmdOK_Click checks the entry
 * and fills the texts before it confirms. The slots of m_strResult link the two ends, so their
 * order must be the same in RunMe and cmdOK_Click.
 */
#include "reports/frmfiltristatistiche.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/today.h"
#include "reports/data/statisticscommands.h"
#include "ui/datepicker.h"
#include "ui/twips.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The customers of the list: the name shown, the code as the item's data.
// Read-only and filled once, so that thousands of customers list at once.
class CustomerListModel : public QAbstractListModel
{
public:
    // The values are copied out, so the rows may go once the model is built. Names and codes are
    // filled in step: one index is the same customer in both lists.
    CustomerListModel(const DbRows &rows, QObject *parent) : QAbstractListModel(parent)
    {
        m_names.reserve(rows.rowCount());
        m_codes.reserve(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            m_names << rows.text(1, r);
            m_codes << rows.at(0, r);
        }
    }
    // A flat list: an item has no children, so a valid parent gives 0.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_names.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_names.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_names.at(index.row());
        // UserRole is the role QComboBox::currentData asks for by default, which is how
        // cmdOK_Click gets the code.
        if (role == Qt::UserRole)
            return m_codes.at(index.row());
        return {};
    }

private:
    QStringList m_names;
    QVariantList m_codes;
};

QDateEdit *datePicker(QWidget *parent, const char *name, int intTop)
{
    QDateEdit *dtp = mpDatePicker(parent, QLatin1String(name));
    mPlaceTwips(dtp, 1020, intTop, 2805, 315);
    return dtp;
}

QLabel *label(QWidget *parent, const char *name, const QString &strCaption, int intLeft, int intTop, int intWidth)
{
    auto *lbl = new QLabel(strCaption, parent);
    lbl->setObjectName(QLatin1String(name));
    mPlaceTwips(lbl, intLeft, intTop, intWidth, 195);
    return lbl;
}

}  // namespace

// Both frames are built whatever the kind, because RunMe can set the kind only after construction;
// formLoad then hides one.
frmFiltriStatistiche::frmFiltriStatistiche()
{
    setObjectName(QStringLiteral("frmFiltriStatistiche"));
    setWindowTitle(QStringLiteral("Statistiche"));
    setFixedClientTwips(4680, 2220);

    fraData = new QGroupBox(QStringLiteral("Inserire l'intervallo temporale"), this);
    fraData->setObjectName(QStringLiteral("fraData"));
    mPlaceTwips(fraData, 150, 120, 4395, 1455);
    lblStart = label(fraData, "lblStart", QStringLiteral("Da:"), 540, 450, 255);
    dtpStart = datePicker(fraData, "dtpStart", 390);
    lblEnd = label(fraData, "lblEnd", QStringLiteral("A:"), 540, 900, 255);
    dtpEnd = datePicker(fraData, "dtpEnd", 840);

    fraSelezione = new QGroupBox(QStringLiteral("Selezionare"), this);
    fraSelezione->setObjectName(QStringLiteral("fraSelezione"));
    mPlaceTwips(fraSelezione, 150, 540, 4395, 1455);
    lblSelezione = label(fraSelezione, "lblSelezione", QString(), 270, 390, 1545);
    cmbSelezione = new QComboBox(fraSelezione);
    cmbSelezione->setObjectName(QStringLiteral("cmbSelezione"));
    mPlaceTwips(cmbSelezione, 270, 660, 3825, 315);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 1920, 1740, 1245, 375);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 3300, 1740, 1245, 375);
    setDefaultButton(cmdOK);
    setCancelButton(cmdAnnulla);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { mCancel(); });
}

bool frmFiltriStatistiche::RunMe(int eTipoStat, QString &strGiornoStart, QString &strMeseStart,
                                 QString &strAnnoStart, QString &strGiornoEnd, QString &strMeseEnd,
                                 QString &strAnnoEnd, QString &strCodice, QString &strNome)
{
    frmFiltriStatistiche frm;
    frm.m_eTipoStat = eTipoStat;
    const bool blnOk = frm.runModal() == -1;
    // Same order as m_strResult. All eight are overwritten in either case, and the slots the kind
    // does not use come out empty.
    QString *outs[8] = {&strGiornoStart, &strMeseStart, &strAnnoStart, &strGiornoEnd,
                        &strMeseEnd,     &strAnnoEnd,   &strCodice,    &strNome};
    for (int i = 0; i < 8; ++i)
        *outs[i] = blnOk ? frm.m_strResult[i] : QString();
    return blnOk;
}

void frmFiltriStatistiche::formLoad()
{
    if (m_eTipoStat == 1) {
        fraSelezione->hide();
        const QDate first(gintFiscalYear, 1, 1);
        const QDate last(gintFiscalYear, 12, 31);
        const QDate today = mdatTodayInYear(gintFiscalYear);
        // Both pickers start on the same day, so OK pressed at once passes the check in
        // cmdOK_Click and gives a range of one day.
        for (QDateEdit *dtp : {dtpStart, dtpEnd}) {
            dtp->setDateRange(first, last);
            dtp->setDate(today);
        }
        return;
    }
    fraData->hide();
    fraSelezione->move(fraData->pos());
    fraSelezione->setTitle(QStringLiteral("Selezionare un cliente"));
    lblSelezione->setText(QStringLiteral("Clienti:"));
    FillCustomers();
}

void frmFiltriStatistiche::FillCustomers()
{
    DbConn conn;
    if (!mblnOpenDb(conn))
        return;
    DbRows rows;
    DbError err;
    mblnReadStatisticsCustomers(conn, rows, err);
    // Closed before the error is looked at, so that both ways out leave no open connection. After
    // a failure the combo stays empty and OK can only answer with message 249.
    mCloseDb(conn);
    if (err.failed()) {
        mSetPointerNormal();
        mShowDbError(err);
        return;
    }
    cmbSelezione->setModel(new CustomerListModel(rows, cmbSelezione));
    // setModel selects the first customer by itself; -1 clears that, so that the check in
    // cmdOK_Click makes the user choose one.
    cmbSelezione->setCurrentIndex(-1);
}

void frmFiltriStatistiche::cmdOK_Click()
{
    if (m_eTipoStat == 1) {
        // Enter can press the default button while a picker still has the focus; moving the focus
        // away makes the picker take over text still being typed before the dates are read.
        cmdOK->setFocus();
        const QDate start = dtpStart->date();
        const QDate end = dtpEnd->date();
        if (start > end) {
            mintShowMessageAs(192, MsgKind::Warning);
            dtpStart->setFocus();
            return;
        }
        const QDate dates[2] = {start, end};
        // The start fills slots 0 to 2 and the end slots 3 to 5: an end of 31 March 2025 puts
        // "31", "3" and "2025" in slots 3, 4 and 5.
        for (int i = 0; i < 2; ++i) {
            m_strResult[i * 3] = QString::number(dates[i].day());
            m_strResult[i * 3 + 1] = QString::number(dates[i].month());
            m_strResult[i * 3 + 2] = QString::number(dates[i].year());
        }
    } else {
        if (cmbSelezione->currentIndex() < 0) {
            mintShowMessageAs(249, MsgKind::Warning);
            cmbSelezione->setFocus();
            return;
        }
        m_strResult[6] = cmbSelezione->currentData().toString();
        m_strResult[7] = cmbSelezione->currentText();
    }
    mConfirm();
}
