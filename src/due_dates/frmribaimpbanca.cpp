/*
 * Lists bank receipts with tick boxes in a modal dialog and assigns the ticked ones to another own
 * bank. RunMe hands over the caller's filter positions, formLoad applies them and makes the first
 * load, and later filter changes reload through FilterClick. cmdAssegna_Click writes the codes
 * kept behind the ticked rows, reloads the list and leaves the result that RunMe returns when the
 * dialog closes.
 */
#include "due_dates/frmribaimpbanca.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/typedamount.h"
#include "due_dates/data/ribastore.h"
#include "due_dates/ownbankcombos.h"
#include "due_dates/stateoptions.h"
#include "ui/checklist.h"
#include "ui/documentlistwindow.h"
#include "ui/droplist.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Position and width are in twips, with one height of 255 for every label. The Qt parent owns the
// widget and deletes it.
QLabel *label(QWidget *parent, const QString &text, int x, int y, int w)
{
    auto *l = new QLabel(text, parent);
    mPlaceTwips(l, x, y, w, 255);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    mPlaceTwips(b, x, y, w, 375);
    return b;
}

} // namespace

// Creates and connects the widgets, while the combos get their entries later in formLoad.
frmRiBaImpBanca::frmRiBaImpBanca()
{
    setObjectName(QStringLiteral("frmRiBaImpBanca"));
    setWindowTitle(QStringLiteral("Imposta Banca"));
    setFixedClientTwips(13980, 7800);

    label(this, QStringLiteral("Visualizza riba di:"), 120, 180, 1680);
    cmbVisualizza = new QComboBox(this);
    cmbVisualizza->setObjectName(QStringLiteral("cmbVisualizza"));
    mPlaceTwips(cmbVisualizza, 1800, 120, 2325, 315);
    mDropWholeList(cmbVisualizza);
    mAddStateOptions(this, optTipo,
                     {QStringLiteral("&Non Presentate"), QStringLiteral("&Presentate"), QStringLiteral("&Entrambe")},
                     150, [this] { FilterClick(); });
    label(this, QStringLiteral("Banca propria:"), 120, 570, 1680);
    cmbBanca = new QComboBox(this);
    cmbBanca->setObjectName(QStringLiteral("cmbBanca"));
    mPlaceTwips(cmbBanca, 1800, 510, 6780, 315);

    lblDesc = new QLabel(QStringLiteral("RIBA (0):"), this);
    lblDesc->setObjectName(QStringLiteral("lblDesc"));
    mPlaceTwips(lblDesc, 120, 1020, 3000, 255);
    cmdSelezionaTutte = button(this, "cmdSelezionaTutte", QStringLiteral("Seleziona &Tutte"), 11700, 930, 2160);
    cmdSelezionaTutte->setToolTip(QStringLiteral("Seleziona tutte le RIBA"));
    // The six columns match the cells LoadRibaChecklist passes to each row; column 5, the own
    // bank, is also written by cmdAssegna_Click.
    lvwMain = mNewReportList(this, "lvwMain",
                             {QStringLiteral("Scadenza"), QStringLiteral("Cliente"), QStringLiteral("Fattura"),
                              QStringLiteral("Importo Tot.  €"), QStringLiteral("Presentata"),
                              QStringLiteral("Banca propria")},
                             {1400, 4000, 1000, 1300, 1000, 5000});
    mPlaceTwips(lvwMain, 120, 1350, 13740, 4500);

    auto *fraBanca = new QGroupBox(this);
    fraBanca->setObjectName(QStringLiteral("fraBanca"));
    mPlaceTwips(fraBanca, 120, 5940, 13740, 1035);
    label(fraBanca, QStringLiteral("Nuova banca propria:"), 120, 300, 1800);
    cmbNuovaBanca = new QComboBox(fraBanca);
    cmbNuovaBanca->setObjectName(QStringLiteral("cmbNuovaBanca"));
    mPlaceTwips(cmbNuovaBanca, 1980, 240, 6600, 315);
    cmdAssegna = button(fraBanca, "cmdAssegna", QStringLiteral("A&ssegna le RIBA selezionate alla nuova banca propria"),
                        8700, 210, 4920);
    cmdChiudi = button(this, "cmdChiudi", QStringLiteral("Chi&udi"), 12600, 7260, 1260);
    setCancelButton(cmdChiudi);

    connect(cmbVisualizza, &QComboBox::currentIndexChanged, this, [this] { FilterClick(); });
    connect(cmbBanca, &QComboBox::currentIndexChanged, this, [this] { FilterClick(); });
    connect(cmdSelezionaTutte, &QPushButton::clicked, this, &frmRiBaImpBanca::cmdSelezionaTutte_Click);
    connect(cmdAssegna, &QPushButton::clicked, this, &frmRiBaImpBanca::cmdAssegna_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, [this] { mCancel(); });
}

// The positions must be set before runModal, since formLoad reads them. The result is -1 once an
// assignment has been saved, which tells the caller that its own list is out of date.
int frmRiBaImpBanca::RunMe(int intIndexView, int intIndexTipo, int intIndexBanca)
{
    frmRiBaImpBanca frm;
    frm.m_intIndexView = intIndexView;
    frm.m_intIndexTipo = intIndexTipo;
    frm.m_intIndexBanca = intIndexBanca;
    frm.runModal();
    return frm.m_intAssigned;
}

QWidget *frmRiBaImpBanca::firstField() { return lvwMain; }

void frmRiBaImpBanca::formLoad()
{
    // Filling the combos and checking an option fire the signals connected in the constructor.
    // Under this tag FilterClick ignores them, so the list is read once with all filters in place
    // instead of at every step.
    setTag(QStringLiteral("load"));
    for (const DocumentPeriod &p : mlstDocumentPeriods(false, false, true))
        cmbVisualizza->addItem(p.strText, p.lngPeriodo);
    // A position outside the list falls back to the first period. The option below is clamped
    // instead: 5 becomes 2 and -1 becomes 0.
    cmbVisualizza->setCurrentIndex(m_intIndexView >= 0 && m_intIndexView < cmbVisualizza->count() ? m_intIndexView : 0);
    optTipo[qBound(0, m_intIndexTipo, 2)]->setChecked(true);
    if (!mblnFillOwnBankCombos(cmbBanca, cmbNuovaBanca))
        return;
    // Checked after the combo is filled, as its count is not known earlier. A position that
    // doesn't fit leaves the bank as the fill set it.
    if (m_intIndexBanca >= 0 && m_intIndexBanca < cmbBanca->count())
        cmbBanca->setCurrentIndex(m_intIndexBanca);
    if (LoadRibaChecklist())
        mMarkLoaded();
}

void frmRiBaImpBanca::FilterClick()
{
    if (tag() == QLatin1String("load"))
        return;
    // Lets the window repaint after the click before the read blocks it, without accepting further
    // input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    LoadRibaChecklist();
}

// Reads the receipts for the filters as they stand and rebuilds the list from nothing, so earlier
// ticks are lost. With no bank selected the filter carries bank 0.
bool frmRiBaImpBanca::LoadRibaChecklist()
{
    HourglassScope hourglass;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const qint64 lngBank = cmbBanca->currentIndex() >= 0 ? cmbBanca->currentData().toLongLong() : 0;
    const RibaFilter filter{gintFiscalYear, cmbVisualizza->currentData().toInt(), mintStateCode(optTipo), lngBank};
    const DbRows rows = mrowsReadShown(
        [&](const DbConn &conn, DbRows &out, DbError &err) { return readRibaList(conn, filter, out, err); });
    // Deletes the present items, so pointers to rows taken before a reload must not be used after
    // it.
    lvwMain->clear();
    QList<QTreeWidgetItem *> items;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QStringList cells = ribaListCells(rows, r);
        // The first three cells are not shown; cells 3 to 8 fill columns 0 to 5. Cell 0, the code,
        // is kept in the item's data as "riba " plus the code, where cmdAssegna_Click finds it.
        QTreeWidgetItem *item = mNewCheckRow(cells.mid(3));
        item->setData(0, Qt::UserRole, QStringLiteral("riba ") + cells.at(0));
        for (int c : {2, 3})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignCenter);
        items << item;
    }
    // Adding the rows in one call spares the tree an update for each row.
    lvwMain->addTopLevelItems(items);
    lblDesc->setText(QStringLiteral("RIBA (%1):").arg(items.size()));
    return true;
}

// One button both ticks and unticks all rows; m_strTuttiTag carries its state, and the texts are
// passed as the select pair followed by the deselect pair.
void frmRiBaImpBanca::cmdSelezionaTutte_Click()
{
    mToggleAllRows(lvwMain, cmdSelezionaTutte, m_strTuttiTag,
                   {QStringLiteral("Seleziona &Tutte"), QStringLiteral("Seleziona tutte le RIBA"),
                    QStringLiteral("Deseleziona &Tutte"), QStringLiteral("Deseleziona tutte le RIBA")});
}

// Asks first, then keeps the dialog disabled while it works. Every way out after that point must
// enable it again, or the user could not even close it.
void frmRiBaImpBanca::cmdAssegna_Click()
{
    if (mintShowMessageAs(355, MsgKind::Question) != vbYes)
        return;
    setEnabled(false);
    QStringList codes;
    const QList<QTreeWidgetItem *> ticked = mlstCheckedRows(lvwMain);
    for (const QTreeWidgetItem *item : ticked) {
        const QString strKey = item->data(0, Qt::UserRole).toString();
        // Takes what follows the last space: in "riba 57" the space is at 4, so the text from 5
        // gives "57". Codes that aren't all digits are left out.
        const QString strCode = strKey.mid(strKey.lastIndexOf(QLatin1Char(' ')) + 1);
        if (mblnIsDigitsOnly(strCode))
            codes << strCode;
    }
    if (codes.isEmpty()) {
        mintShowMessageAs(354, MsgKind::Warning);
        // Enabled before the focus is set, because a disabled widget can't take the focus.
        setEnabled(true);
        lvwMain->setFocus(Qt::OtherFocusReason);
        return;
    }
    HourglassScope hourglass;
    const int idx = cmbNuovaBanca->currentIndex();
    // Without a chosen bank the receipts are assigned bank 0 and the name shown is empty.
    const qint64 lngBank = idx >= 0 ? cmbNuovaBanca->currentData().toLongLong() : 0;
    const QString strBank = idx >= 0 ? cmbNuovaBanca->currentText() : QString();
    DbConn conn;
    if (!mblnOpenDb(conn)) {
        mCloseDb(conn);
        setEnabled(true);
        return;
    }
    const StoreResult res = assignOwnBank(conn, codes, lngBank);
    mCloseDb(conn);
    if (!res.ok()) {
        mSetPointerNormal();
        mShowDbError(res.error);
        setEnabled(true);
        return;
    }
    // The names must be set before the reload, which deletes the items that ticked points to. The
    // reload may also drop rows that no longer match the bank filter.
    for (QTreeWidgetItem *item : ticked)
        item->setText(5, strBank);
    LoadRibaChecklist();
    // Reached after a saved assignment alone, and not reset if a later one in the same dialog
    // fails, so the caller still learns that something changed.
    m_intAssigned = -1;
    setEnabled(true);
}
