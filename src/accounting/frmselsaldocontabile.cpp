/*
 * Lets the user choose customers or suppliers, all of them or one, and a date, and returns the
 * choice as five strings. The radio button handlers keep the label and the party list in step with
 * the options. cmdOK_Click checks the choice, stores it in the members and only then confirms;
 * RunMe copies the members out once the modal run has ended.
 */
#include "accounting/frmselsaldocontabile.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/today.h"
#include "search/data/pickerlists.h"
#include "ui/datepicker.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmSelSaldoContabile::frmSelSaldoContabile()
{
    setObjectName(QStringLiteral("frmSelSaldoContabile"));
    setWindowTitle(QStringLiteral("Saldo Contabile"));
    setFixedClientTwips(4800, 3630);

    auto *fraTipo = new QGroupBox(QStringLiteral("Tipo saldo"), this);
    fraTipo->setObjectName(QStringLiteral("Frame1"));
    mPlaceTwips(fraTipo, 120, 60, 4560, 1860);
    // All four radio buttons share one parent, and Qt would treat them as a single exclusive set.
    // Without the two groups, choosing "Singolo" would clear "Clienti".
    auto *grpTipo = new QButtonGroup(this);
    auto *grpScope = new QButtonGroup(this);
    const char *const names[2][2] = {{"optTipoSaldo_0", "optTipoSaldo_1"}, {"optTipoCliFor_0", "optTipoCliFor_1"}};
    const QString captions[2][2] = {{QStringLiteral("&Clienti"), QStringLiteral("&Fornitori")},
                                    {QStringLiteral("&Tutti"), QStringLiteral("&Singolo")}};
    for (int g = 0; g < 2; ++g) {
        for (int i = 0; i < 2; ++i) {
            auto *opt = new QRadioButton(captions[g][i], fraTipo);
            opt->setObjectName(QString::fromLatin1(names[g][i]));
            // g picks the row and i the column: the last button (1, 1) lands at 240 + 1500 = 1740
            // and 300 + 420 = 720.
            mPlaceTwips(opt, 240 + i * 1500, 300 + g * 420, 1400, 315);
            (g == 0 ? grpTipo : grpScope)->addButton(opt);
            (g == 0 ? optTipoSaldo : optTipoCliFor)[i] = opt;
        }
    }
    // setChecked emits no clicked signal, so no handler runs for these defaults. The label text
    // and the disabled list are therefore set by hand below to match them.
    optTipoSaldo[0]->setChecked(true);
    optTipoCliFor[0]->setChecked(true);
    lblCliFor = new QLabel(QStringLiteral("Cliente:"), fraTipo);
    lblCliFor->setObjectName(QStringLiteral("lblCliFor"));
    mPlaceTwips(lblCliFor, 240, 1140, 4000, 255);
    cmbCliFor = new QComboBox(fraTipo);
    cmbCliFor->setObjectName(QStringLiteral("cmbCliFor"));
    mPlaceTwips(cmbCliFor, 240, 1410, 4080, 315);
    setListEnabled(false);

    auto *fraData = new QGroupBox(QStringLiteral("Data"), this);
    fraData->setObjectName(QStringLiteral("Frame2"));
    mPlaceTwips(fraData, 120, 2040, 4560, 900);
    dtpData = mpDatePicker(fraData, QStringLiteral("dtpData"));
    mPlaceTwips(dtpData, 240, 360, 1800, 315);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 1200, 3120, 1215, 375);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 2520, 3120, 1215, 375);
    setDefaultButton(cmdOK);
    setCancelButton(cmdAnnulla);

    // clicked fires once for a choice, while toggled would fire for the button switched off as
    // well and fill the list twice.
    for (QRadioButton *opt : optTipoSaldo)
        connect(opt, &QRadioButton::clicked, this, [this] { optTipoSaldo_Click(); });
    for (QRadioButton *opt : optTipoCliFor)
        connect(opt, &QRadioButton::clicked, this, [this] { optTipoCliFor_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { mCancel(); });
}

bool frmSelSaldoContabile::RunMe(QString &strTipoSaldo, QString &strCodCliFor, QString &strGiorno, QString &strMese,
                                 QString &strAnno)
{
    frmSelSaldoContabile frm;
    // -1 is the result that counts as confirmed. The strings are copied in either case; after a
    // cancel they are still empty, as cmdOK_Click alone writes them.
    const bool blnOk = frm.runModal() == -1;
    strTipoSaldo = frm.m_strTipoSaldo;
    strCodCliFor = frm.m_strCodCliFor;
    strGiorno = frm.m_strGiorno;
    strMese = frm.m_strMese;
    strAnno = frm.m_strAnno;
    return blnOk;
}

void frmSelSaldoContabile::formLoad()
{
    // Ties the date to the working year: with gintFiscalYear 2024 the picker accepts 2024-01-01 to
    // 2024-12-31, both ends included.
    dtpData->setDateRange(QDate(gintFiscalYear, 1, 1), QDate(gintFiscalYear, 12, 31));
    dtpData->setDate(mdatTodayInYear(gintFiscalYear));
}

void frmSelSaldoContabile::setListEnabled(bool blnOn)
{
    cmbCliFor->setEnabled(blnOn);
    QPalette p = cmbCliFor->palette();
    // Base is the background of the field. With the button colour the disabled list also looks
    // inactive. The palette is a copy, hence the setPalette after it.
    p.setColor(QPalette::Base, blnOn ? QColor(Qt::white) : p.color(QPalette::Button));
    cmbCliFor->setPalette(p);
}

void frmSelSaldoContabile::optTipoSaldo_Click()
{
    lblCliFor->setText(optTipoSaldo[0]->isChecked() ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"));
    // Repaints the new label before the list is read, while clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The list holds parties of one kind, so a change of kind has to read it again as long as a
    // single party is asked for.
    if (optTipoCliFor[1]->isChecked())
        optTipoCliFor_Click();
}

void frmSelSaldoContabile::optTipoCliFor_Click()
{
    if (optTipoCliFor[1]->isChecked()) {
        FillPartyCombo(optTipoSaldo[0]->isChecked() ? QStringLiteral("CLI") : QStringLiteral("FOR"));
        setListEnabled(true);
        // Comes after the enabling, because a disabled widget cannot take the focus.
        cmbCliFor->setFocus();
    } else {
        // Only the selection is dropped. The items may stay: cmdOK_Click does not look at the list
        // under "Tutti", and the next fill replaces them.
        cmbCliFor->setCurrentIndex(-1);
        setListEnabled(false);
    }
}

bool frmSelSaldoContabile::FillPartyCombo(const QString &strKind)
{
    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    DbRows rows;
    DbError err;
    if (strKind.toUpper() == QLatin1String("CLI"))
        readCustomerList(conn, rows, err);
    else
        readSupplierList(conn, rows, err);
    mCloseDb(conn);
    // Success is judged by err alone; the results of the two readers are not used.
    if (err.failed()) {
        mSetPointerNormal();
        mShowDbError(err);
        return false;
    }
    cmbCliFor->clear();
    // Column 1, the name, is shown and column 0, the code, travels as item data. Two parties of
    // the same name thus stay distinct.
    for (int r = 0; r < rows.rowCount(); ++r)
        cmbCliFor->addItem(rows.text(1, r), rows.at(0, r));
    // A combo box selects its first item by itself when filled. Going back to -1 makes the user
    // choose, and cmdOK_Click relies on it to notice a missing choice.
    cmbCliFor->setCurrentIndex(-1);
    return true;
}

void frmSelSaldoContabile::cmdOK_Click()
{
    const bool blnCustomers = optTipoSaldo[0]->isChecked();
    QString strCode;
    if (optTipoCliFor[0]->isChecked()) {
        strCode = QStringLiteral("0");
    } else if (cmbCliFor->currentIndex() < 0) {
        // Nothing has been stored yet, so the dialog simply stays open for another try.
        mintShowMessage(159, blnCustomers ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"));
        cmbCliFor->setFocus();
        return;
    } else {
        strCode = cmbCliFor->currentData().toString();
    }
    m_strTipoSaldo = blnCustomers ? QStringLiteral("CLI") : QStringLiteral("FOR");
    m_strCodCliFor = strCode;
    const QDate d = dtpData->date();
    // Numbers without leading zeros: 5 March 2024 gives "5", "3" and "2024".
    m_strGiorno = QString::number(d.day());
    m_strMese = QString::number(d.month());
    m_strAnno = QString::number(d.year());
    // Must come last, since RunMe reads the members as soon as the modal run ends.
    mConfirm();
}
