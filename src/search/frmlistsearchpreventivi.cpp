// The quote picker: the quotes of the year chosen in the year box, the
// working year when the window opens; the chosen quote comes back with the
// year of its list.
#include "search/searchwindows.h"

#include "core/globals.h"
#include "search/data/pickerlists.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Starts from the wide layout and moves only what differs. moveLeft shifts the find button without
// resizing it, and the grid starts at 1110, below the year box, which ends at 945 (630 plus 315).
SearchLayout preventiviLayout()
{
    SearchLayout l = SearchLayout::wide().withPrompt(2190, 2430, 6195);
    l.intClientHeight = 5010;
    l.findButton.moveLeft(6300);
    l.grid = QRect(120, 1110, 6585, 3255);
    l.findHint = QRect(120, 4560, 1245, 255);
    l.ok = QRect(4140, 4470, 1155, 435);
    l.close = QRect(5550, 4470, 1155, 435);
    return l;
}

} // namespace

// The list has its header, widths and search column here but no reader, as that needs a year.
// outputCols gives the number and the date; the third output, the year, isn't a column and is
// added by formChoose.
frmListSearchPreventivi::frmListSearchPreventivi()
    : SearchWindow({.name = "frmListSearchPreventivi",
                    .strCaption = QStringLiteral("Lista Preventivi"),
                    .strPrompt = QStringLiteral("Inserire il numero di preventivo:"),
                    .strFindTip = QStringLiteral("Trova Preventivo"),
                    // The year's quotes are read by LoadQuotesOfYear.
                    .list = {.strHeader = QStringLiteral("<Numero |<Data |<Cliente |<Oggetto"),
                             .widths = {800, 1100, 3000, 3000},
                             .capitalised = {2},
                             .intFindCol = 0},
                    .outputCols = {0, 1},
                    .layout = preventiviLayout()})
{
    Label1 = new QLabel(QStringLiteral("Anno:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    mPlaceTwips(Label1, 1920, 690, 420, 195);
    cmbYear = new QComboBox(this);
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    cmbYear->setEditable(false);
    mPlaceTwips(cmbYear, 2430, 630, 1365, 315);
    mSetTabOrder({txtMain, cmdTrova, cmbYear, flexMain, cmdOK, cmdChiudi});
    connect(cmbYear, &QComboBox::currentIndexChanged, this, &frmListSearchPreventivi::cmbYear_Click);
}

// strAnno only brings the year back: the window opens on the working year whatever the caller has
// in it.
int frmListSearchPreventivi::RunMe(QString &strCodice, QString &strData, QString &strAnno)
{
    frmListSearchPreventivi frm;
    return frm.runSearch({&strCodice, &strData, &strAnno});
}

void frmListSearchPreventivi::formLoad()
{
    // The marker first, so that filling the year box loads nothing.
    mMarkLoaded();
    bool blnFound = false;
    for (int intYear = 2000; intYear <= 2050; ++intYear) {
        cmbYear->addItem(QString::number(intYear));
        if (intYear == gintFiscalYear) {
            // The item just added is the last one, so its index is the count less one: 2000 is at
            // 0 and 2024 at 24. The change signal is already connected, and the marker keeps it
            // from loading.
            cmbYear->setCurrentIndex(cmbYear->count() - 1);
            blnFound = true;
        }
    }
    // The box selects its first item by itself; outside 2000-2050 none is.
    if (!blnFound)
        cmbYear->setCurrentIndex(-1);
    // Takes the working year itself and not the box's text, so the list is read even for a year
    // the box doesn't offer.
    LoadQuotesOfYear(gintFiscalYear);
}

void frmListSearchPreventivi::cmbYear_Click()
{
    // The first test keeps the box quiet while formLoad fills it. The second covers the cleared
    // selection, whose empty text toInt would turn into year 0.
    if (tag() == gateText() || cmbYear->currentIndex() < 0)
        return;
    LoadQuotesOfYear(cmbYear->currentText().toInt());
}

void frmListSearchPreventivi::LoadQuotesOfYear(int intYear)
{
    // Works on a copy, so the configuration stays without a reader and each call binds its own
    // year, captured by value.
    SearchList list = m_config.list;
    list.read = [intYear](const DbConn &conn, DbTexts &rows, DbError &err) {
        return readQuoteList(conn, intYear, rows, err);
    };
    mLoadList(list);
}

void frmListSearchPreventivi::formChoose()
{
    SearchWindow::formChoose();
    // The year isn't part of the row, so it is read from the box, after the base has handled the
    // row's own columns.
    m_outputs[2] = cmbYear->currentText();
}

QWidget *frmListSearchPreventivi::ownArrowKeys() const { return cmbYear; }
