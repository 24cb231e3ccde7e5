/*
 * Shows the bank receipts of the fiscal year in a DocumentListWindow, filtered by period,
 * presented state and own bank, and lets the user mark them, print them or open the bank
 * assignment. listSpec describes the grid and the commands to the base class, which calls back
 * into the overrides here. Rows come from readPeriodTexts and become cells in textCells. Marking
 * goes from documentCommand through MarkPresented to SetRibaPresented, which writes the data file
 * first and the grid after it. Whatever changes the rows or the selection must end in
 * EnablePresentButtons, as the two marking buttons depend on both.
 */
#include "due_dates/frmlistpresentazioneriba.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "due_dates/data/ribastore.h"
#include "due_dates/data/schedulestore.h"
#include "due_dates/ownbankcombos.h"
#include "due_dates/stateoptions.h"
#include "ui/gridconventions.h"
#include "ui/twips.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {

// Positions of the cells ribaListTextCells makes; the headings, widths and criteria of listSpec
// follow the same order.
constexpr int kColCode = 0;
constexpr int kColRef = 5;
constexpr int kColAmount = 6;
constexpr int kColPresented = 7;

QString key(const char *k) { return QString::fromLatin1(k); }

} // namespace

// Runs as an argument of the base constructor, before any member of this window exists, so it must
// not touch one.
DocumentListSpec frmListPresentazioneRiBa::listSpec()
{
    DocumentListSpec s;
    ListSpec &l = s.list;
    l.name = "frmListPresentazioneRiBa";
    l.strSubject = QStringLiteral("Presentazione RiBa");
    l.strSubjectLabel = QStringLiteral("RIBA");
    l.strFormat = QStringLiteral("<Codice |<Scadenza Anno |<Ordine |<Scadenza |<Cliente |<Fattura "
                                 "|<Importo Totale  € |<Presentata |<Banca propria");
    // The first three columns have no width but are still in use: the code identifies the receipts
    // to mark, the due year and order key serve the sorting.
    l.widths = {0, 0, 0, 1500, 4500, 1000, 2000, 1000, 4000};
    l.strCountSubject = QStringLiteral("RiBa");
    l.intMarkerCol = kColPresented;
    // The due date starts from the hidden year column, since "dd/mm/yyyy" as text would put 02/06
    // before 15/01. Number and amount are custom sorts because their texts do not sort by value
    // either; criterionKey supplies the keys.
    l.criteria = {{QStringLiteral("Scadenza"), 1, flexSortNumericAscending, 3, 2},
                  {QStringLiteral("Cliente"), 4, flexSortStringAscending, 4},
                  {QStringLiteral("Fattura"), kColRef, flexSortCustom, kColRef},
                  {QStringLiteral("Importo Totale"), kColAmount, flexSortCustom, kColAmount}};
    l.tips.strAnteprima = QStringLiteral("Anteprima Presentazione RiBa");
    l.strListaCaption = QStringLiteral("Anteprima");
    l.blnEntryButtons = false;
    // These keys tie several places together: the hints, the shortcuts, the buttons below,
    // documentCommand and EnablePresentButtons must spell them alike.
    l.lstRecordButtons = {key("presentata"), key("non_presentata"), key("stampa_lista")};
    l.commandKeys = {{Qt::Key_F3, key("presentata")}, {Qt::Key_F6, key("non_presentata")}};
    l.lstHints = {{key("presentata"), QStringLiteral("F3 - Presentata"), QStringLiteral("F3 - RiBa presentata")},
                  {key("non_presentata"), QStringLiteral("F6 - Non Presentata"),
                   QStringLiteral("F6 - RiBa non presentata")},
                  {key("trova"), QStringLiteral("F7 - Trova"), QStringLiteral("F7 - Trova RiBa")},
                  {key("chiudi"), QStringLiteral("ESC - Chiudi"), QStringLiteral("ESC - Chiudi finestra")}};

    s.intHeightMargin = 3050;
    s.intGridTop = 2160;
    s.strPeriodLabel = QStringLiteral("Visualizza riba di:");
    s.periods = mlstDocumentPeriods(false, false, true);
    s.lstRightCols = {kColRef, kColAmount};
    s.intNumberCol = -1;
    s.blnOpenOnTodaysMonth = true;
    s.blnFocusBox = false;
    s.buttons = {
        {key("presentata"), QStringLiteral("Presentata"), QStringLiteral("RiBa Presentata"),
         QStringLiteral("dialog-ok"), {}, key("aggiorna")},
        {key("non_presentata"), QStringLiteral("Non Presentata"), QStringLiteral("RiBa Non presentata"),
         QStringLiteral("dialog-cancel"), {}, key("aggiorna")},
        {key("stampa_lista"), QStringLiteral("Stampa"), QStringLiteral("Stampa Presentazione RiBa"),
         QStringLiteral("document-print"), {}, key("anteprima_lista")},
        {key("totali"), QStringLiteral("Totali"), QStringLiteral("Totali"), QStringLiteral("accessories-calculator"),
         {}, {}},
        {key("imp_banca"), QStringLiteral("Imp. Banca"), QStringLiteral("Imposta Banca"),
         QStringLiteral("go-home"), {}, {}},
    };
    s.totals.blnOn = true;
    s.totals.strTag = QStringLiteral("RIB");
    s.totals.intSumMode = 1;
    // Kind 1 is sales, the table that holds the receipts.
    s.totals.eTipoScadenze = 1;
    s.totals.eTotDoc = 3;
    s.totals.colTotal = kColAmount;
    return s;
}

frmListPresentazioneRiBa::frmListPresentazioneRiBa() : DocumentListWindow(listSpec())
{
    cmdTrova->setToolTip(QStringLiteral("Trova RiBa"));
    // The order of the captions matters: the state code is used as 0 not presented, 1 presented
    // and otherwise both, which is what RibaFilter expects.
    mAddStateOptions(this, optTipo,
                     {QStringLiteral("&Non Presentate"), QStringLiteral("&Presentate"), QStringLiteral("&Entrambe")},
                     780, [this] { mFilterClick(); });
    Label5 = new QLabel(QStringLiteral("Banca propria:"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    mPlaceTwips(Label5, 120, 1200, 1680, 255);
    cmbBanca = new QComboBox(this);
    cmbBanca->setObjectName(QStringLiteral("cmbBanca"));
    mPlaceTwips(cmbBanca, 1800, 1140, 6780, 315);
    // Also fires when the program changes the combo, as while the banks are being loaded.
    connect(cmbBanca, &QComboBox::currentIndexChanged, this, [this] { mFilterClick(); });
    // The search row below the bank row, the title below it.
    mPlaceTwips(Label1, 120, 1590, 1680, 255);
    mPlaceTwips(cmbCriterio, 1800, 1530, 2325, 315);
    mPlaceTwips(imcTipoOrdinamento, 4170, 1530, 555, 330);
    mPlaceTwips(Label2, 4950, 1590, 600, 255);
    mPlaceTwips(txtValore, 5550, 1530, 3015, 315);
    mPlaceTwips(cmdTrova, 8700, 1530, 405, 315);
    Label3->move(mintTwipsToPixels(90), mintTwipsToPixels(1890));
    // Each call places its second widget right after its first, so the chain is built from the
    // period box down to the search row.
    QWidget::setTabOrder(cmbVisualizza, optTipo[0]);
    QWidget::setTabOrder(optTipo[0], cmbBanca);
    QWidget::setTabOrder(cmbBanca, cmbCriterio);

    // Both signals are needed: the buttons depend on the current row and on the end of the
    // selection, and either can change without the other.
    connect(flexMain, &FlexGrid::rowColChange, this, [this] { EnablePresentButtons(); });
    connect(flexMain, &FlexGrid::selChange, this, [this] { EnablePresentButtons(); });
}

void frmListPresentazioneRiBa::RunMe() { DocumentListWindow::mOpen<frmListPresentazioneRiBa>(); }

void frmListPresentazioneRiBa::formLoad()
{
    // The tag is set before the banks are loaded, because filling cmbBanca can change its index
    // and so call mFilterClick. The base load comes last, when the bank filter has its entries.
    setTag(QStringLiteral("load"));
    LoadOwnBanks();
    DocumentListWindow::formLoad();
}

bool frmListPresentazioneRiBa::LoadOwnBanks() { return mblnFillOwnBankCombos(cmbBanca); }

int frmListPresentazioneRiBa::intTipoCode() const { return mintStateCode(optTipo); }

bool frmListPresentazioneRiBa::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    // A combo without a current entry counts as 0, any bank.
    const qint64 lngBank = cmbBanca->currentIndex() >= 0 ? cmbBanca->currentData().toLongLong() : 0;
    // The braces fill RibaFilter by position: year, month, state, bank. The result is kept so that
    // the connection is closed before returning, with rows or without.
    const bool blnRows = readRibaListTexts(conn, {gintFiscalYear, lngPeriodo, intTipoCode(), lngBank}, texts, err);
    mCloseDb(conn);
    return blnRows;
}

// The memo lives in the window and passes from row to row, so that neighbouring rows with the same
// date or bank can reuse the joined text.
void frmListPresentazioneRiBa::textCells(QStringList &cells) const { ribaListTextCells(cells, m_textsMemo); }

void frmListPresentazioneRiBa::textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const
{
    Q_UNUSED(lstWhenDigits);
    lstTextCols = ribaListTextColumns();
}

bool frmListPresentazioneRiBa::LoadList()
{
    const bool blnRows = DocumentListWindow::LoadList();
    // A load may leave the grid empty or put another receipt on the current row, so the state of
    // the buttons is worked out afresh.
    EnablePresentButtons();
    return blnRows;
}

double frmListPresentazioneRiBa::criterionKey(int intCriterion, int intRow) const
{
    // The helper is told where this grid keeps number and amount: the number is in column 5 here,
    // in column 4 among the cells of the due schedule.
    return mdblDueListKey(flexMain, intCriterion, intRow, kColRef, kColAmount);
}

// With one row selected its own mark decides, so just the opposite command is on. With several
// rows the marks are not looked at: the state filter decides, and under "Entrambe" both commands
// are on, since the selection may be mixed and MarkPresented skips the rows already right. An
// empty grid turns both off.
void frmListPresentazioneRiBa::EnablePresentButtons()
{
    bool blnPresentata = false, blnNonPresentata = false;
    if (!mblnGridIsEmpty(flexMain)) {
        if (flexMain->row() == flexMain->rowSel()) {
            const bool blnPresented = flexMain->textMatrix(flexMain->row(), kColPresented) == QLatin1String("*");
            blnPresentata = !blnPresented;
            blnNonPresentata = blnPresented;
        } else {
            const int tipo = intTipoCode();
            blnPresentata = tipo != 1;
            blnNonPresentata = tipo != 0;
        }
    }
    toolButton(key("presentata"))->setEnabled(blnPresentata);
    toolButton(key("non_presentata"))->setEnabled(blnNonPresentata);
}

void frmListPresentazioneRiBa::rowMovedByKey() { EnablePresentButtons(); }

void frmListPresentazioneRiBa::documentCommand(const QString &strKey)
{
    if (strKey == QLatin1String("presentata") || strKey == QLatin1String("non_presentata")) {
        // The marking depends on mblnRowCommandStart agreeing; on false the command ends here with
        // nothing written.
        if (mblnRowCommandStart(strKey))
            MarkPresented(strKey == QLatin1String("presentata"));
    } else if (strKey == QLatin1String("stampa_lista")) {
        // Same sheet as printList, which passes false: the flag travels to the print window as its
        // last argument.
        PrintSheet(true);
    } else if (strKey == QLatin1String("imp_banca")) {
        ImpBanca();
    }
}

// Marks the selected rows in one go. The commands stay disabled from here until the write is over,
// so that no second command starts on rows being changed.
void frmListPresentazioneRiBa::MarkPresented(bool blnPresented)
{
    // A selection extended upwards has rowSel above row, hence the minimum and maximum.
    const int first = qMin(flexMain->row(), flexMain->rowSel());
    const int last = qMax(flexMain->row(), flexMain->rowSel());
    // The window can be destroyed while events are processed; the pointer then turns null, and no
    // member may be touched after that.
    QPointer<frmListPresentazioneRiBa> self(this);
    auto enableCommands = [this](bool blnOn) {
        tlbMain->setEnabled(blnOn);
        cmbCriterio->setEnabled(blnOn);
        cmdTrova->setEnabled(blnOn);
        flexMain->setEnabled(blnOn);
    };
    enableCommands(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!self)
        return;
    // Only the rows that need the change are written.
    QStringList codes;
    // Marking three rows showing "*", "" and "*" as presented collects the code of the middle one
    // alone. If no code is left, nothing is written and no message appears.
    for (int r = first; r <= last; ++r)
        if ((flexMain->textMatrix(r, kColPresented) == QLatin1String("*")) != blnPresented)
            codes << flexMain->textMatrix(r, kColCode);
    bool blnGone = false;
    if (!codes.isEmpty() && !SetRibaPresented(first, last, codes, blnPresented, blnGone))
        mintShowMessageAs(268, MsgKind::Error);
    if (!self)
        return;
    enableCommands(true);
    // Under a filter for one state, receipts that have just changed state no longer belong in the
    // list, which calls for a reload. With both states shown, the marks set in the grid are
    // enough.
    const int tipo = intTipoCode();
    // A receipt gone meanwhile refused the whole marking: the list is read
    // again, so that the next try marks the receipts that are there.
    if (blnGone || (tipo == 0 && blnPresented) || (tipo == 1 && !blnPresented)) {
        LoadList();
        cmbCriterio->setCurrentIndex(-1);
    }
    // A disabled widget loses the keyboard focus, so the grid is given it back once enabled.
    flexMain->setFocus(Qt::OtherFocusReason);
    EnablePresentButtons();
}

// Writes the codes and, on success, updates the marks of rows intFirst to intLast. The early
// returns leave the grid disabled; MarkPresented enables it again whatever the result.
bool frmListPresentazioneRiBa::SetRibaPresented(int intFirst, int intLast, const QStringList &lstCodes,
                                                bool blnPresented, bool &blnGone)
{
    blnGone = false;
    flexMain->setEnabled(false);
    HourglassScope hourglass;
    // Lets the screen show the disabled grid and the busy pointer before the write blocks the
    // thread; user input stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DbConn conn;
    if (!mblnOpenDb(conn)) {
        mCloseDb(conn);
        return false;
    }
    const StoreResult res = setRibaPresented(conn, lstCodes, blnPresented);
    // Closed before any message is shown, so the connection does not stay open while the user
    // reads it.
    mCloseDb(conn);
    if (res.failed()) {
        // The hourglass scope lasts until the method returns, so the pointer has to be reset by
        // hand for the message.
        mSetPointerNormal();
        mShowDbError(res.error);
    }
    // Kept apart from other failures because the caller answers it by reading the list again.
    blnGone = res.status == StoreResult::Status::NotFound;
    if (!res.ok())
        return false;
    // The whole range can be set, not just the codes written: the skipped rows already had this
    // state. It happens after the store's all-or-nothing write, so the grid does not show marks
    // that were rolled back.
    for (int r = intFirst; r <= intLast; ++r)
        flexMain->setTextMatrix(r, kColPresented, blnPresented ? QStringLiteral("*") : QString());
    flexMain->setEnabled(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void frmListPresentazioneRiBa::printList(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    PrintSheet(false);
}

void frmListPresentazioneRiBa::PrintSheet(bool blnPrint)
{
    const int idx = cmbBanca->currentIndex();
    const QString strCodBanca = idx >= 0 ? QString::number(cmbBanca->currentData().toLongLong()) : QStringLiteral("0");
    // The combo carries the bank texts in a property, joined by null characters; entry idx must
    // belong to combo item idx. An index past the end gives an empty text.
    const QStringList texts = mlstSplit(cmbBanca->property(kOwnBankTagProperty).toString(), QChar(0));
    const QString strDescBanca = idx >= 0 ? texts.value(idx) : QString();
    // Read by position in the opener: period text, period number, state, bank code, bank text,
    // print flag. A change of order has to be made on both sides.
    QVariantList args{mstrPeriodo(), mlngPeriodo(), intTipoCode(), strCodBanca, strDescBanca, blnPrint};
    mintRunWindow(QStringLiteral("frmStampaPresentazioneRiBa"), args);
}

void frmListPresentazioneRiBa::ImpBanca()
{
    // Period and bank go as combo positions, not as month and bank code; qMax turns "nothing
    // selected" (-1) into the first entry.
    QVariantList args{qMax(0, cmbVisualizza->currentIndex()), intTipoCode(), qMax(0, cmbBanca->currentIndex())};
    QPointer<frmListPresentazioneRiBa> self(this);
    const int result = mintRunWindow(QStringLiteral("frmRiBaImpBanca"), args);
    // A result of -1 asks for a reload: a receipt given another bank may no longer match the bank
    // filter. The pointer is tested first, since the list may have been closed while the other
    // window was open.
    if (self && result == -1)
        Aggiorna();
}

void frmListPresentazioneRiBa::Aggiorna()
{
    LoadList();
    cmbCriterio->setCurrentIndex(-1);
    EnablePresentButtons();
}
