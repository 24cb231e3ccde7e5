/*
 * Shows a modal checklist of customers or suppliers and gives back the codes of the ticked rows.
 * RunMe creates the dialog, sets the side before runModal, and copies m_codes out only when the
 * result is -1. formLoad fills the tree through PartyStore; sorting and finding then work on the
 * rows already in the tree, without another query. cmdOK_Click gathers the ticked keys into
 * m_codes before it confirms.
 */
#include "masters/frmselclifor.h"
#include "ui/windowpictures.h"

#include "core/db.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "masters/data/partystore.h"
#include "ui/checklist.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr int kCols = 8;
// cmdOK_Click cuts a row's key after its last blank, so "lis 42" gives "42". The prefix therefore
// has to end with a blank.
const QString kKeyPrefix = QStringLiteral("lis ");

} // namespace

frmSelCliFor::frmSelCliFor()
{
    setObjectName(QStringLiteral("frmSelCliFor"));
    setWindowTitle(QStringLiteral("Lista"));
    setFixedClientTwips(10215, 6690);

    Label1 = new QLabel(QStringLiteral("Ricerca per:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    mPlaceTwips(Label1, 120, 165, 990, 255);
    cmbCriterio = new QComboBox(this);
    cmbCriterio->setObjectName(QStringLiteral("cmbCriterio"));
    // The entries stand in the same order as the tree's columns, because the index chosen here is
    // used directly as the column to sort and to search: 4 is Comune in both.
    cmbCriterio->addItems({QStringLiteral("Codice"), QStringLiteral("Ragione sociale"), QStringLiteral("Indirizzo"),
                           QStringLiteral("Cap"), QStringLiteral("Comune"), QStringLiteral("Provincia"),
                           QStringLiteral("Telefono"), QStringLiteral("EMail")});
    // No criterion is chosen at first, so a search with a value typed in asks for one before it
    // scans.
    cmbCriterio->setCurrentIndex(-1);
    mPlaceTwips(cmbCriterio, 1140, 120, 2325, 315);
    Label2 = new QLabel(QStringLiteral("Valore:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    mPlaceTwips(Label2, 3660, 165, 615, 255);
    txtValore = new QLineEdit(this);
    txtValore->setObjectName(QStringLiteral("txtValore"));
    mPlaceTwips(txtValore, 4320, 120, 5055, 315);
    cmdTrova = new QPushButton(this);
    cmdTrova->setObjectName(QStringLiteral("cmdTrova"));
    cmdTrova->setToolTip(QStringLiteral("Trova Elemento"));
    cmdTrova->setAutoDefault(false);
    cmdTrova->setIcon(mThemeIcon(this, QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    mPlaceTwips(cmdTrova, 9480, 120, 405, 315);
    // A label that the screen's font makes wider than its place pushes its
    // box's left edge right; the box keeps its right edge.
    Label1->resize(Label1->sizeHint().width(), Label1->height());
    // With the label ending at pixel 78 and the box starting at 76, over is 78 + 4 - 76 = 6: the
    // box starts at 82 and loses 6 pixels of width. A label ending at 72 or before gives zero or
    // less, and nothing moves.
    if (const int over = Label1->geometry().right() + 4 - cmbCriterio->x(); over > 0)
        cmbCriterio->setGeometry(cmbCriterio->x() + over, cmbCriterio->y(), cmbCriterio->width() - over,
                                 cmbCriterio->height());
    // This label grows to the left instead: it ends 4 pixels before txtValore, which keeps its
    // place and width.
    if (const int w = Label2->sizeHint().width(); w > Label2->width())
        Label2->setGeometry(txtValore->x() - w - 4, Label2->y(), w, Label2->height());

    lvwMain = new QTreeWidget(this);
    lvwMain->setObjectName(QStringLiteral("lvwMain"));
    lvwMain->setRootIsDecorated(false);
    lvwMain->setUniformRowHeights(true);
    lvwMain->setAllColumnsShowFocus(true);
    lvwMain->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwMain->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Ragione Sociale"), QStringLiteral("Indirizzo"),
                              QStringLiteral("Cap"), QStringLiteral("Comune"), QStringLiteral("Pr."),
                              QStringLiteral("Telefono"), QStringLiteral("EMail")});
    const int widths[kCols] = {1000, 2800, 2500, 700, 1600, 500, 1300, 1800};
    for (int c = 0; c < kCols; ++c)
        lvwMain->setColumnWidth(c, mintTwipsToPixels(widths[c]));
    lvwMain->header()->setSectionsClickable(true);
    lvwMain->header()->setSortIndicatorShown(true);
    // Section -1 marks no column, so no arrow shows until sortBy sets one.
    lvwMain->header()->setSortIndicator(-1, Qt::AscendingOrder);
    mPlaceTwips(lvwMain, 120, 555, 9975, 5325);

    lblDesc = new QLabel(QStringLiteral("Elementi (0):"), this);
    lblDesc->setObjectName(QStringLiteral("lblDesc"));
    mPlaceTwips(lblDesc, 120, 6075, 3000, 255);
    cmdSelezionaTutti = new QPushButton(QStringLiteral("Seleziona &Tutti"), this);
    cmdSelezionaTutti->setObjectName(QStringLiteral("cmdSelezionaTutti"));
    cmdSelezionaTutti->setToolTip(QStringLiteral("Seleziona tutti gli elementi"));
    cmdSelezionaTutti->setAutoDefault(false);
    mPlaceTwips(cmdSelezionaTutti, 5160, 5985, 1695, 435);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    mPlaceTwips(cmdOK, 6975, 5985, 1500, 435);
    cmdChiudi = new QPushButton(QStringLiteral("Chi&udi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setAutoDefault(false);
    mPlaceTwips(cmdChiudi, 8595, 5985, 1500, 435);
    setCancelButton(cmdChiudi);

    QWidget::setTabOrder(cmbCriterio, txtValore);
    QWidget::setTabOrder(txtValore, cmdTrova);
    QWidget::setTabOrder(cmdTrova, lvwMain);
    QWidget::setTabOrder(lvwMain, cmdSelezionaTutti);
    QWidget::setTabOrder(cmdSelezionaTutti, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdChiudi);

    // The activated signal comes only from a choice by the user, also when the same entry is
    // picked again. Setting the index to -1 in code therefore sorts nothing, and picking the
    // criterion again brings back its ascending order.
    connect(cmbCriterio, &QComboBox::activated, this, &frmSelCliFor::cmbCriterio_Click);
    connect(lvwMain->header(), &QHeaderView::sectionClicked, this, &frmSelCliFor::lvwMain_ColumnClick);
    connect(cmdTrova, &QPushButton::clicked, this, &frmSelCliFor::cmdTrova_Click);
    connect(cmdSelezionaTutti, &QPushButton::clicked, this, &frmSelCliFor::cmdSelezionaTutti_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelCliFor::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmSelCliFor::mCancel);
}

int frmSelCliFor::RunMe(int enumCliFor, QStringList &vntArrayCliFor)
{
    // Emptied before anything else, so that codes from an earlier call can't be taken for this
    // one's when the dialog is closed.
    vntArrayCliFor.clear();
    frmSelCliFor frm;
    frm.m_enumCliFor = enumCliFor;
    const int r = frm.runModal();
    if (r == -1)
        vntArrayCliFor = frm.m_codes;
    return r;
}

void frmSelCliFor::formLoad()
{
    const bool blnCustomers = m_enumCliFor == kCliForCustomers;
    setWindowTitle(blnCustomers ? QStringLiteral("Lista Clienti") : QStringLiteral("Lista Fornitori"));
    if (LoadPartyChecklist())
        mMarkLoaded();
}

QWidget *frmSelCliFor::firstField()
{
    // With no rows there is nothing to tick and OK is disabled, so the focus starts on the close
    // button.
    if (lvwMain->topLevelItemCount() > 0)
        return lvwMain;
    return cmdChiudi;
}

bool frmSelCliFor::LoadPartyChecklist()
{
    HourglassScope hourglass;
    DbTexts texts;
    const PartyResult result = PartyStore(PartyTableSide::ofCliFor(m_enumCliFor)).checklist(texts);
    if (!result.ok()) {
        // The hourglass scope is still alive here, so the pointer is set back by hand before the
        // message appears.
        mSetPointerNormal();
        mShowDbError(result.error);
        return false;
    }

    lvwMain->clear();
    // The count has to be read before std::move gives the texts away in the next statement.
    const int n = texts.rowCount();
    // The cells from the five-digit code on; the key from the identity.
    lvwMain->addTopLevelItems(mlstNewCheckRows(std::move(texts), 1, 0, kKeyPrefix));

    cmdSelezionaTutti->setEnabled(n > 0);
    cmdOK->setEnabled(n > 0);
    lblDesc->setText((m_enumCliFor == kCliForCustomers ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"))
                     + QStringLiteral(" (") + QString::number(n) + QStringLiteral("):"));
    return true;
}

void frmSelCliFor::sortBy(int intColumn, Qt::SortOrder enmOrder)
{
    // Criterion picks and header clicks both leave their order here. A header click right after a
    // criterion pick thus sorts descending, even on another column.
    m_enmOrder = enmOrder;
    lvwMain->header()->setSortIndicator(intColumn, enmOrder);
    lvwMain->sortItems(intColumn, enmOrder);
}

void frmSelCliFor::cmbCriterio_Click(int intIndex)
{
    if (intIndex < 0 || lvwMain->topLevelItemCount() == 0)
        return;
    sortBy(intIndex, Qt::AscendingOrder);
    txtValore->clear();
    txtValore->setFocus(Qt::OtherFocusReason);
}

void frmSelCliFor::lvwMain_ColumnClick(int intColumn)
{
    // The order flips at every click, whichever column is clicked.
    sortBy(intColumn, m_enmOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmSelCliFor::cmdTrova_Click()
{
    HourglassScope hourglass;
    // Both this text and the cells are put in upper case before they are compared, so the search
    // ignores case and matches anywhere in the cell.
    const QString strFind = txtValore->text().trimmed().toUpper();
    if (strFind.isEmpty())
        return;
    const int intCol = cmbCriterio->currentIndex();
    if (intCol < 0) {
        mSetPointerNormal();
        mintShowMessage(356);
        cmbCriterio->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int n = lvwMain->topLevelItemCount();
    if (n == 0)
        return;
    QTreeWidgetItem *selected = lvwMain->currentItem();
    // The scan starts after the selected row, so repeated clicks walk from match to match. With
    // row 4 selected it tries row 5 to the last; if that finds nothing, the second scan starts
    // again at row 0 and runs over the whole list, so a sole match is found again.
    const int intStart = selected && selected->isSelected() ? lvwMain->indexOfTopLevelItem(selected) + 1 : 0;
    auto scan = [&](int intFrom) -> QTreeWidgetItem * {
        for (int i = intFrom; i < n; ++i) {
            QTreeWidgetItem *item = lvwMain->topLevelItem(i);
            if (item->text(intCol).toUpper().contains(strFind))
                return item;
        }
        return nullptr;
    };
    QTreeWidgetItem *found = scan(intStart);
    if (!found && intStart > 0)
        found = scan(0);
    if (!found)
        return;
    lvwMain->setCurrentItem(found);
    found->setSelected(true);
    lvwMain->scrollToItem(found);
    lvwMain->setFocus(Qt::OtherFocusReason);
}

void frmSelCliFor::cmdSelezionaTutti_Click()
{
    mToggleAllRows(lvwMain, cmdSelezionaTutti, m_strSelTag,
                   {QStringLiteral("Seleziona &Tutti"), QStringLiteral("Seleziona tutti gli elementi"),
                    QStringLiteral("Deseleziona &Tutti"), QStringLiteral("Deseleziona tutti gli elementi")});
}

void frmSelCliFor::cmdOK_Click()
{
    const int n = lvwMain->topLevelItemCount();
    if (n == 0)
        return;
    QStringList codes;
    {
        HourglassScope hourglass;
        // The dialog takes no input while the rows are read; it is enabled again before a message
        // or the confirmation.
        setEnabled(false);
        for (const QTreeWidgetItem *item : mlstCheckedRows(lvwMain)) {
            const QString strKey = item->data(0, Qt::UserRole).toString();
            codes << strKey.mid(strKey.lastIndexOf(u' ') + 1);
        }
        setEnabled(true);
    }
    // With nothing ticked the dialog stays open and m_codes keeps its value; it is only set once
    // there is something to return.
    if (codes.isEmpty()) {
        mintShowMessage(353);
        return;
    }
    m_codes = codes;
    mConfirm();
}
