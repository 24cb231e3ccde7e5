/*
 * Fills one grid window with the due dates of either sales or purchases and changes single rows in
 * place. A load runs from LoadList through the base class to readPeriodTexts, which leaves the
 * texts read within reach of applyRowStyle, so that rows can be coloured without building their
 * cells. A command runs from documentCommand to Rinnova, Pagata or Importo, then to a store step
 * inside blnChangeRow; the grid cell is rewritten after the store has succeeded. Colours, buttons
 * and selection text are all derived from the grid's own cells once the load is over, so a changed
 * cell must be written before they are refreshed.
 */
#include "due_dates/frmlistscadenze.h"

#include "core/globals.h"
#include "core/messages.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "core/sharedroutines.h"
#include "core/today.h"
#include "due_dates/data/schedulestore.h"
#include "ui/frmseldata.h"
#include "due_dates/stateoptions.h"
#include "ui/gridconventions.h"
#include "ui/inputbox.h"
#include "ui/twips.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These indexes follow the order of the headings in listSpec's strFormat. Moving a heading means
// changing them, the widths and the criteria together.
constexpr int kColCode = 0;
constexpr int kColDate = 2;
constexpr int kColRef = 4;
constexpr int kColAmount = 6;
constexpr int kColPaid = 7;

const QColor kReachedRed{255, 0, 0};

bool isSales(int eTipoScadenze) { return eTipoScadenze == 1; }

} // namespace

// Depends on nothing but the kind, so the constructor can call it before the window exists and
// reconfigure can call it again later.
DocumentListSpec frmListScadenze::listSpec(int eTipoScadenze)
{
    const bool sales = isSales(eTipoScadenze);
    const QString party = sales ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
    const QString ref = sales ? QStringLiteral("Fattura") : QStringLiteral("Protocollo");
    DocumentListSpec s;
    ListSpec &l = s.list;
    l.name = "frmListScadenze";
    l.strSubject = sales ? QStringLiteral("Scadenze Vendite") : QStringLiteral("Scadenze Acquisti");
    l.strSubjectLabel = sales ? QStringLiteral("SCADENZE VENDITE") : QStringLiteral("SCADENZE ACQUISTI");
    l.intSubjectLabelWidth = 2400;
    // %1 and %2 take the party and reference headings: for sales column 3 reads Cliente and column
    // 4 Fattura, for purchases Fornitore and Protocollo.
    l.strFormat = QStringLiteral("<Codice |<Ordine |<Data |<%1 |<%2 |<Fattura |<Importo Totale  € |<Pagata")
                      .arg(party, ref);
    // Width 0 hides a column but keeps its text: the row commands read the instalment's code from
    // hidden column 0. Column 5 (Fattura) is hidden for sales, where column 4 already carries that
    // heading.
    l.widths = {0, 0, 1500, 4500, 1000, sales ? 0 : 2000, 2000, 1000};
    l.strCountSubject = QStringLiteral("scadenze");
    // The date criterion pairs the hidden Ordine column 1, sorted as a number, with the visible
    // date column 2. Reference and amount use flexSortCustom, and criterionKey supplies their
    // numeric keys.
    l.criteria = {{QStringLiteral("Data"), 1, flexSortNumericAscending, kColDate},
                  {party, 3, flexSortStringAscending, 3},
                  {ref, kColRef, flexSortCustom, kColRef},
                  {QStringLiteral("Importo Totale"), kColAmount, flexSortCustom, kColAmount}};
    l.blnRefreshIsCriterionChange = true;
    l.tips.strAnteprima = QStringLiteral("Anteprima Lista Scadenze");
    l.blnEntryButtons = false;
    l.lstRecordButtons = {QStringLiteral("rinnova"), QStringLiteral("pagata"), QStringLiteral("non_pagata"),
                          QStringLiteral("importo"), QStringLiteral("totali")};
    l.commandKeys = {{Qt::Key_F2, QStringLiteral("rinnova")},
                     {Qt::Key_F3, QStringLiteral("pagata")},
                     {Qt::Key_F6, QStringLiteral("non_pagata")},
                     {Qt::Key_F8, QStringLiteral("importo")}};
    l.blnCommandKeysFocusGrid = true;
    l.lstHints = {{QStringLiteral("rinnova"), QStringLiteral("F2 - Rinnova"), QStringLiteral("F2 - Rinnova scadenza")},
                  {QStringLiteral("pagata"), QStringLiteral("F3 - Pagata"), QStringLiteral("F3 - Scadenza pagata")},
                  {QStringLiteral("non_pagata"), QStringLiteral("F6 - Non Pagata"),
                   QStringLiteral("F6 - Scadenza non pagata")},
                  {QStringLiteral("importo"), QStringLiteral("F8 - Importo"),
                   QStringLiteral("F8 - Modifica importo totale")},
                  {QStringLiteral("trova"), QStringLiteral("F7 - Trova"), QStringLiteral("F7 - Trova scadenza")},
                  {QStringLiteral("chiudi"), QStringLiteral("ESC - Chiudi"), QStringLiteral("ESC - Chiudi finestra")}};
    l.intMarkerCol = kColPaid;

    s.intHeightMargin = 2650;
    s.strPeriodLabel = QStringLiteral("Visualizza scadenze di:");
    s.periods = mlstDocumentPeriods(false, false, true);
    s.lstRightCols = {kColRef, 5, kColAmount};
    s.intNumberCol = -1;
    s.blnOpenOnTodaysMonth = true;
    const QString aggiorna = QStringLiteral("aggiorna");
    s.buttons = {
        {QStringLiteral("rinnova"), QStringLiteral("Rinnova"), QStringLiteral("Rinnova Scadenza"),
         QStringLiteral("appointment-new"), {}, aggiorna},
        {QStringLiteral("pagata"), QStringLiteral("Pagata"), QStringLiteral("Scadenza Pagata"),
         QStringLiteral("dialog-ok"), {}, aggiorna},
        {QStringLiteral("non_pagata"), QStringLiteral("Non Pagata"), QStringLiteral("Scadenza Non Pagata"),
         QStringLiteral("dialog-cancel"), {}, aggiorna},
        {QStringLiteral("importo"), QStringLiteral("Importo"), QStringLiteral("Modifica Importo Totale"),
         QStringLiteral("accessories-text-editor"), {}, aggiorna},
        {QStringLiteral("totali"), QStringLiteral("Totali"), QStringLiteral("Totali"),
         QStringLiteral("accessories-calculator"), {}, {}},
    };
    // Every listed amount adds, for both kinds (the "SCA" mark).
    s.totals.blnOn = true;
    s.totals.strTag = QStringLiteral("SCA");
    s.totals.intSumMode = eTipoScadenze;
    s.totals.eTipoScadenze = eTipoScadenze;
    s.totals.eTotDoc = 2;
    s.totals.colTotal = kColAmount;
    return s;
}

// The base class is built from the specification of the same kind that is kept in m_eTipoScadenze;
// the two must agree, since the specification sets the headings and the member decides which rows
// are read.
frmListScadenze::frmListScadenze(int eTipoScadenze)
    : DocumentListWindow(listSpec(eTipoScadenze)), m_eTipoScadenze(eTipoScadenze)
{
    Label3->setObjectName(QStringLiteral("lblDescrizione"));
    cmdTrova->setToolTip(QStringLiteral("Trova Scadenza"));
    mAddStateOptions(this, optTipo,
                     {QStringLiteral("&Non Pagate"), QStringLiteral("&Pagate"), QStringLiteral("&Entrambe")}, 750,
                     [this] { mFilterClick(); });
    QWidget::setTabOrder(cmbVisualizza, optTipo[0]);
    // The buttons and the selection colour depend on the current row, so they are worked out again
    // whenever the current cell moves.
    connect(flexMain, &FlexGrid::rowColChange, this, [this] { CurrentRowHandling(); });
    // The selection never spans two rows.
    connect(flexMain, &FlexGrid::selChange, this, [this] { flexMain->setRowSel(flexMain->row()); });
}

void frmListScadenze::RunMe(int eTipoScadenze) { ListWindow::mOpenWith<frmListScadenze>(eTipoScadenze); }

// The kind is stored before mReconfigure because the reload reads it in readPeriodTexts. In the
// reverse order the new headings would stand over rows of the former kind.
void frmListScadenze::reconfigure(int eTipoScadenze)
{
    m_eTipoScadenze = eTipoScadenze;
    mReconfigure(listSpec(eTipoScadenze));
}

int frmListScadenze::intPaidCode() const { return mintStateCode(optTipo); }

// Reads one period of the working year, narrowed by the paid option, on a connection opened for
// this read alone. Returns false when the connection can't be opened.
bool frmListScadenze::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    const bool blnRows =
        readDueScheduleTexts(conn, m_eTipoScadenze, {gintFiscalYear, lngPeriodo, intPaidCode()}, texts, err);
    mCloseDb(conn);
    // The pointer is borrowed from the caller, not owned, and is set after a successful statement
    // alone. LoadList drops it again when the base class has finished with the rows.
    if (!err.failed())
        m_pLoadTexts = &texts;
    return blnRows;
}

void frmListScadenze::textCells(QStringList &cells) const { dueScheduleTextCells(cells, m_textsMemo); }

void frmListScadenze::textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const
{
    Q_UNUSED(lstWhenDigits);
    lstTextCols = dueScheduleTextColumns();
}

bool frmListScadenze::blnRowPaid(int intRow) const { return flexMain->textMatrix(intRow, kColPaid) == QLatin1String("*"); }

// Works from the date shown in the grid, so it also holds after a renewal has rewritten that cell.
// It does not look at the paid mark; callers combine the two where it matters.
bool frmListScadenze::blnRowReached(int intRow) const
{
    QString d, m, y;
    SplitDateText(flexMain->textMatrix(intRow, kColDate), d, m, y);
    return mblnDueReached(d, m, y, mdatToday());
}

// The twin of blnRowReached for rows still being loaded: it reads the statement's texts and
// repeats the last answer while the date stays the same. m_pLoadTexts must be set.
bool frmListScadenze::blnLoadedRowReached(int intBlockRow)
{
    // Columns of the statement: 2 day, 8 month, 9 year, 11 the NULL parts.
    const DbTexts &t = *m_pLoadTexts;
    const QByteArrayView day = t.utf8(intBlockRow, 2), month = t.utf8(intBlockRow, 8), year = t.utf8(intBlockRow, 9);
    const QByteArrayView nulls = t.utf8(intBlockRow, 11);
    // Tests the lowest bit of the first digit in column 11: "3" gives 3 & 1 = 1, a NULL part,
    // while "2" gives 0. An empty text counts as no NULL part.
    const bool blnNullPart = !nulls.isEmpty() && ((nulls.front() - '0') & 1);
    // m_blnStyledDate guards the first row, when there is no remembered date to compare with. With
    // three rows in a row on one date, the comparison with today is made for the first and reused
    // for the other two.
    if (!m_blnStyledDate || blnNullPart != m_blnStyledNullPart || day != m_baStyledDay || month != m_baStyledMonth
        || year != m_baStyledYear) {
        m_blnStyledReached = mblnDueTextsReached(blnNullPart, day, month, year, m_datLoadToday);
        m_blnStyledNullPart = blnNullPart;
        // The views point into the texts being loaded, so the parts are copied; a kept view would
        // dangle once that block is gone.
        m_baStyledDay = day.toByteArray();
        m_baStyledMonth = month.toByteArray();
        m_baStyledYear = year.toByteArray();
        m_blnStyledDate = true;
    }
    return m_blnStyledReached;
}

void frmListScadenze::applyRowStyle(int intRow)
{
    // While a load styles its rows, they are read from the statement's texts
    // without making their cells.
    const int intBlockRow = intRow - 1;
    // Grid row 0 holds the headings, so grid row 7 is block row 6. The block is used when its size
    // matches the grid, such as 40 texts for 41 grid rows; otherwise the row is judged from its
    // cells.
    const bool blnLoaded = m_pLoadTexts && m_pLoadTexts->rowCount() == flexMain->rows() - 1 && intBlockRow >= 0
                           && intBlockRow < m_pLoadTexts->rowCount();
    bool blnReached = false;
    // The paid flag is tested first, so no date is compared for a paid row.
    if (blnLoaded)
        blnReached = !mblnFlagText(m_pLoadTexts->utf8(intBlockRow, 7)) && blnLoadedRowReached(intBlockRow);
    else
        blnReached = !blnRowPaid(intRow) && blnRowReached(intRow);
    // Red is set here but never taken away; MarkReached does that after a change.
    if (blnReached)
        flexMain->setCellForeColor(intRow, kColDate, kReachedRed);
}

// Today's date is read once, so a load running past midnight still judges all its rows by one day.
// The load state is cleared before and after the base class runs: a pointer left behind would make
// later styling read old texts instead of the changed cells.
bool frmListScadenze::LoadList()
{
    m_pLoadTexts = nullptr;
    m_datLoadToday = mdatToday();
    m_blnStyledDate = false;
    const bool blnRows = DocumentListWindow::LoadList();
    m_pLoadTexts = nullptr;
    m_datLoadToday = QDate();
    m_blnStyledDate = false;
    CurrentRowHandling();
    return blnRows;
}

// Gives an invalid QColor, meaning no colour of its own, for an empty grid, the heading row, a
// paid row or one not yet due.
QColor frmListScadenze::selectionTextColour() const
{
    if (mblnGridIsEmpty(flexMain) || flexMain->row() < 1)
        return {};
    const int row = flexMain->row();
    return !blnRowPaid(row) && blnRowReached(row) ? kReachedRed : QColor();
}

// Brings the window into line with the current row. An empty grid has no row to read, so the
// controls are disabled and the method ends there.
void frmListScadenze::CurrentRowHandling()
{
    if (mblnGridIsEmpty(flexMain)) {
        mSetEnableControl(false);
        return;
    }
    mRefreshSelectionText();
    SetPaymentButtons();
}

// Renewal and "paid" are offered on an unpaid row, "not paid" on a paid one. The empty test comes
// first so that no row is read from an empty grid.
void frmListScadenze::SetPaymentButtons()
{
    const bool blnEmpty = mblnGridIsEmpty(flexMain);
    const bool blnPaid = !blnEmpty && blnRowPaid(flexMain->row());
    toolButton(QStringLiteral("rinnova"))->setEnabled(!blnEmpty && !blnPaid);
    toolButton(QStringLiteral("pagata"))->setEnabled(!blnEmpty && !blnPaid);
    toolButton(QStringLiteral("non_pagata"))->setEnabled(!blnEmpty && blnPaid);
}

double frmListScadenze::criterionKey(int intCriterion, int intRow) const
{
    return mdblDueListKey(flexMain, intCriterion, intRow, kColRef, kColAmount);
}

void frmListScadenze::rowMovedByKey() { CurrentRowHandling(); }

// Each row command must first pass mblnCurrentRowCommandStart; if that refuses, nothing happens.
// Paid and not paid share one branch, the key itself giving the flag.
void frmListScadenze::documentCommand(const QString &strKey)
{
    if (strKey == QLatin1String("rinnova")) {
        if (mblnCurrentRowCommandStart(strKey))
            Rinnova();
    } else if (strKey == QLatin1String("pagata") || strKey == QLatin1String("non_pagata")) {
        if (mblnCurrentRowCommandStart(strKey))
            Pagata(strKey == QLatin1String("pagata"));
    } else if (strKey == QLatin1String("importo")) {
        if (mblnCurrentRowCommandStart(strKey))
            Importo();
    }
}

// Passing through picFocus makes the grid receive a fresh focus event, which Qt does not send to a
// widget that already holds the focus. picFocus may be null and is then left out.
void frmListScadenze::FocusBackToGrid()
{
    if (picFocus)
        picFocus->setFocus(Qt::OtherFocusReason);
    flexMain->setFocus(Qt::OtherFocusReason);
}

// Asks for the new date, has an earlier one confirmed, then stores it. A paid instalment is turned
// back before the dialog opens.
void frmListScadenze::Rinnova()
{
    const int row = flexMain->row();
    if (blnRowPaid(row)) {
        SetPaymentButtons();
        return;
    }
    QString strGiorno, strMese, strAnno;
    // The dialog runs its own event loop, during which this window may be destroyed. The QPointer
    // then turns null, and the method leaves without touching any member.
    QPointer<frmListScadenze> self(this);
    if (frmSelData::RunMe(QStringLiteral("Rinnova Scadenza"), strGiorno, strMese, strAnno) != -1 || !self)
        return;
    QString d, m, y;
    SplitDateText(flexMain->textMatrix(row, kColDate), d, m, y);
    const QDate datOld = mdatFromParts(d, m, y);
    const QDate datNew = mdatFromParts(strGiorno, strMese, strAnno);
    // Moving from 31/03 back to 15/03 of one year asks first; the same day or a later one does
    // not. When either date is not valid there is nothing to compare and the question is skipped.
    if (datOld.isValid() && datNew.isValid() && datOld > datNew) {
        const int answer = mintShowMessageAs(246, MsgKind::WarningQuestionDefaultNo);
        FocusBackToGrid();
        if (answer != vbYes)
            return;
    }
    if (!RenewDueDate(row, flexMain->textMatrix(row, kColCode), strGiorno, strMese, strAnno)) {
        mintShowMessageAs(247, MsgKind::Error);
        FocusBackToGrid();
        return;
    }
    SetPaymentButtons();
}

// The buttons are set by hand after a success because the paid mark changes without the current
// cell moving, so no rowColChange arrives to do it.
void frmListScadenze::Pagata(bool blnPaid)
{
    const int row = flexMain->row();
    if (SetDuePaid(row, flexMain->textMatrix(row, kColCode), blnPaid)) {
        SetPaymentButtons();
        return;
    }
    mintShowMessageAs(245, MsgKind::Error);
    FocusBackToGrid();
}

// A blank answer ends silently. Text that is no Italian number gets message 358 before any store
// is tried; a failed change gets message 357.
void frmListScadenze::Importo()
{
    const int row = flexMain->row();
    const QString strTyped =
        mstrInputBox(QStringLiteral("Modifica Importo Totale  €\n(formato importo: 0,00)"), mstrAppTitle(),
                     flexMain->textMatrix(row, kColAmount), this);
    if (strTyped.trimmed().isEmpty())
        return;
    if (!mblnIsItalianNumber(strTyped)) {
        mintShowMessageAs(358, MsgKind::Warning);
        return;
    }
    if (!SetDueAmount(row, flexMain->textMatrix(row, kColCode), strTyped)) {
        mintShowMessageAs(357, MsgKind::Error);
        FocusBackToGrid();
    }
}

// Shared by the three changes below, which pass their store call as fnStore. Callers touch the row
// after a true result alone.
template <class Store> bool frmListScadenze::blnChangeRow(Store &&fnStore)
{
    flexMain->setEnabled(false);
    HourglassScope hourglass;
    // Lets the disabled grid and the hourglass be painted before the blocking store call, while
    // clicks and keys are held back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DbConn conn;
    StoreResult res;
    if (mblnOpenDb(conn)) {
        res = fnStore(conn);
        mCloseDb(conn);
        if (res.failed()) {
            // The hourglass is taken off before the error box, as its scope lasts until the method
            // ends.
            mSetPointerNormal();
            mShowDbError(res.error);
        }
    } else {
        // fnStore never ran here, so the failure is written into res by hand for the return value
        // below.
        mCloseDb(conn);
        res.status = StoreResult::Status::Failed;
    }
    flexMain->setEnabled(true);
    return res.ok();
}

// Black replaces red and no other colour. The row's cells must already hold their new values,
// because the selection text refreshed at the end takes its colour from them.
void frmListScadenze::MarkReached(int lngRow, bool blnReached)
{
    if (blnReached)
        flexMain->setCellForeColor(lngRow, kColDate, kReachedRed);
    else if (flexMain->cellForeColor(lngRow, kColDate) == kReachedRed)
        flexMain->setCellForeColor(lngRow, kColDate, QColor(Qt::black));
    mRefreshSelectionText();
}

// Marking paid removes the red. Marking unpaid brings it back when the date is today or earlier; a
// later date needs no step, as a paid row carries no red.
bool frmListScadenze::SetDuePaid(int lngRow, const QString &strCodice, bool blnPaid)
{
    if (!blnChangeRow([&](const DbConn &conn) { return setDuePaid(conn, m_eTipoScadenze, strCodice, blnPaid); }))
        return false;
    flexMain->setTextMatrix(lngRow, kColPaid, blnPaid ? QStringLiteral("*") : QString());
    if (blnPaid)
        MarkReached(lngRow, false);
    else if (blnRowReached(lngRow))
        MarkReached(lngRow, true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// The parts go to the store as numbers, and the cell is rebuilt from the same numbers, so the grid
// shows what was stored.
bool frmListScadenze::RenewDueDate(int lngRow, const QString &strCodice, const QString &strGiorno,
                                   const QString &strMese, const QString &strAnno)
{
    const int d = strGiorno.toInt(), m = strMese.toInt(), y = strAnno.toInt();
    if (!blnChangeRow([&](const DbConn &conn) { return renewDueDate(conn, m_eTipoScadenze, strCodice, d, m, y); }))
        return false;
    flexMain->setTextMatrix(lngRow, kColDate, mstrDueDateText(d, m, y));
    // The paid mark is not tested here because Rinnova lets unpaid rows alone through.
    if (mdatFromParts(strGiorno, strMese, strAnno).isValid())
        MarkReached(lngRow, mblnDueReached(strGiorno, strMese, strAnno, mdatToday()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// The typed text is normalised before a connection is opened, and a text that can't be normalised
// returns false at once. The same strStored goes to the database and the cell, so both hold one
// form of the amount.
bool frmListScadenze::SetDueAmount(int lngRow, const QString &strCodice, const QString &strImporto)
{
    QString strStored;
    if (!mblnNormaliseDueAmount(strImporto, strStored))
        return false;
    if (!blnChangeRow([&](const DbConn &conn) { return setDueAmount(conn, m_eTipoScadenze, strCodice, strStored); }))
        return false;
    flexMain->setTextMatrix(lngRow, kColAmount, strStored);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// The report gets, in this order, the period's text, its number and the paid code, so it covers
// the same filters as the list. The kind selects the report by name.
void frmListScadenze::printList(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    QVariantList args{mstrPeriodo(), mlngPeriodo(), intPaidCode()};
    mintRunWindow(isSales(m_eTipoScadenze) ? QStringLiteral("rptListScadenze") : QStringLiteral("rptListScadenzeAcquisti"),
                  args);
}
