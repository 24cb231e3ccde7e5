/*
 * Builds the entry window for one stock movement and carries it from typed text to a stored row.
 * The base class drives it through the form... overrides: formPrepare fills the deposits of a new
 * movement, formLoad proposes its number, and formShowRecord fills the boxes of an existing one.
 * Saving collects the raw texts, has them checked, stores the movement and passes its cells on for
 * the list's grid. Deposits, next number and save each open and close a connection of their own,
 * and put the pointer back to normal before a database error is shown.
 */
#include "warehouse/frmanamovimentimagazzino.h"

#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/sharedroutines.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/lookups.h"
#include "ui/splitdatefield.h"
#include "ui/twips.h"
#include "warehouse/data/stockmovements.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Evaluated as an argument of the base constructor, before the window's own members exist, so
// nothing in here may depend on them.
EntrySpec movementSpec()
{
    EntrySpec s;
    s.name = "frmAnaMovimentiMagazzino";
    s.enmStyle = EntryStyle::Large;
    s.strNewCaption = QStringLiteral("Nuova Registrazione");
    s.strModifyCaption = QStringLiteral("Modifica Registrazione");
    s.blnCaptionFollowsMode = false;
    s.table = stockMovementsTable();
    s.strCountSubject = QStringLiteral("registrazioni");
    s.intNotFoundMessage = 251;
    s.intIdentityMessage = 254;
    // The movement and its stock are stored: RunMe says so.
    s.blnSavedWithoutIdentity = true;
    s.blnCodeAndDescription = false;
    s.blnProposeCode = false;
    // The family's description box is the note.
    s.intDescLength = 100;
    return s;
}

// Alt+U: "&Uscita" and "ESC - Chi&udi" share the letter; the option comes
// first in the tab order and takes it (the window closes with Esc).
bool isAltU(const QEvent *e)
{
    // ShortcutOverride comes before the key press: accepting it makes Qt deliver the key as an
    // ordinary press instead of firing the shortcut. Both types therefore have to be recognised.
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<const QKeyEvent *>(e);
    // Only the four listed modifiers are compared, so a keypad flag does not matter, while
    // Ctrl+Alt+U or Shift+Alt+U is not taken for Alt+U.
    return k->key() == Qt::Key_U && (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                       Qt::MetaModifier)) == Qt::AltModifier;
}

} // namespace

// The window is a local object: it lives until runEntry returns, and its controls go with it.
int frmAnaMovimentiMagazzino::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                    const QString &strMainCodice)
{
    frmAnaMovimentiMagazzino frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.runEntry();
}

frmAnaMovimentiMagazzino::frmAnaMovimentiMagazzino(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                                   const QString &strMainCodice)
    : EntryWindow(movementSpec(), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
{
    setWindowTitle(QStringLiteral("Movimenti di Magazzino"));
    auto *fraDati = new QGroupBox(QStringLiteral("Dati"), this);
    fraDati->setObjectName(QStringLiteral("fraDati"));
    mPlaceTwips(fraDati, 120, 360, 7260, 4020);
    // The fields are children of the window, not of the group box, and are placed in window
    // coordinates. Lowering the box keeps it behind them.
    fraDati->lower();

    // Left edge, in twips, shared by the input controls; the other offsets in a row are added to
    // it.
    constexpr int kBox = 2160;
    mpCaption(this, QStringLiteral("Numero:"), 300, 660, 1800);
    txtNumero = new QLineEdit(this);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->setMaxLength(10);
    AmountField::mSetDigitsOnly(txtNumero);
    mPlaceTwips(txtNumero, kBox, 660, 1500, 315);

    mpCaption(this, QStringLiteral("Data registrazione:"), 300, 1080, 1800);
    m_date = SplitDateField::createFormA(this, QStringLiteral("Reg"));
    m_date->place(mintTwipsToPixels(kBox), mintTwipsToPixels(1080));
    m_date->txtDay()->setMaxLength(2);
    m_date->txtMonth()->setMaxLength(2);

    mpCaption(this, QStringLiteral("Articolo:"), 300, 1500, 1800);
    // Registered with codeFields(), the same object SaveStockMovement asks to resolve a pending
    // code before it reads the boxes.
    m_article = CodeField::create(this, codeFields(), lookupArticolo, QStringLiteral("Articolo"), 30);
    m_article->setLookup(&mvntGetArticolo);
    // The search also hands back a unit of measure, which this window has no box for and drops.
    m_article->setSearch([](QString &strCodice, QString &strDescrizione) {
        QString strUnMisura;
        return frmListSearchArticoli::RunMe(strCodice, strDescrizione, strUnMisura, true);
    });
    m_article->setResolveOnEveryLeave(true);
    m_article->setCodeKeys(false);
    mPlaceTwips(m_article->txtCod(), kBox, 1500, 1500, 315);
    mPlaceTwips(m_article->cmdTrova(), kBox + 1560, 1500, 330, 315);
    mPlaceTwips(m_article->txtDes(), kBox + 1950, 1500, 3000, 555);

    mpCaption(this, QStringLiteral("Deposito:"), 300, 2160, 1800);
    cmbDepositi = new QComboBox(this);
    cmbDepositi->setObjectName(QStringLiteral("cmbDepositi"));
    mPlaceTwips(cmbDepositi, kBox, 2160, 3000, 315);

    // Lays the three parts of an amount on one row: whole part from 2160 to 3560, comma from 3580
    // to 3700, decimals from 3720 (2160 + 1560).
    const auto placeAmount = [&](AmountField *f, int intTop) {
        mPlaceTwips(f->txtInt(), kBox, intTop, 1400, 315);
        mPlaceTwips(f->lblComma(), kBox + 1420, intTop, 120, 315);
        mPlaceTwips(f->txtDec(), kBox + 1560, intTop, 450, 315);
    };
    mpCaption(this, QStringLiteral("Quantità:"), 300, 2580, 1800);
    m_qty = AmountField::create(this, QStringLiteral("Quantita"), 9, 2);
    placeAmount(m_qty, 2580);
    mpCaption(this, QStringLiteral("Importo:"), 300, 3000, 1800);
    m_amount = AmountField::create(this, QStringLiteral("Importo"), 9, 2);
    placeAmount(m_amount, 3000);
    auto *lblEuro = new QLabel(QStringLiteral("€"), this);
    mPlaceTwips(lblEuro, kBox + 2070, 3045, 200, 255);

    mpCaption(this, QStringLiteral("Nota/Riferimento:"), 300, 3420, 1800);
    txtDescrizione->show();
    mPlaceTwips(txtDescrizione, kBox, 3420, 4950, 315);

    mpCaption(this, QStringLiteral("Tipo movimento:"), 300, 3870, 1800);
    optTipoReg[0] = new QRadioButton(QStringLiteral("&Entrata"), this);
    optTipoReg[1] = new QRadioButton(QStringLiteral("&Uscita"), this);
    // The index carries meaning: 0 is the entry and 1 the exit, here, in formKeyDown, in
    // formShowRecord and in the save. Their left edges fall at 2160 and 3660.
    for (int i = 0; i < 2; ++i) {
        optTipoReg[i]->setObjectName(QStringLiteral("optTipoReg_%1").arg(i));
        mPlaceTwips(optTipoReg[i], kBox + i * 1500, 3870, 1400, 285);
    }

    mPlaceTwips(lblAction, 3900, 60, 3480, 285);
    lblAction->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mPlaceTwips(cmdNuovo, 3360, 4560, 1215, 375);
    mPlaceTwips(cmdSalva, 4680, 4560, 1215, 375);
    mPlaceTwips(cmdChiudi, 6000, 4560, 1215, 375);
    setFixedClientTwips(7500, 5100);

    // These four are reached with the mouse or from code, and are absent from the tab order set
    // below.
    for (QWidget *w : std::initializer_list<QWidget *>{m_qty->txtDec(), m_amount->txtDec(),
                                                       m_article->txtDes(), m_article->cmdTrova()})
        mSetTabStop(w, false);
    // Has to stay after the last control is created: findChildren sees only the widgets that exist
    // now, and one added later would not pass its keys through eventFilter.
    for (QWidget *c : findChildren<QWidget *>())
        c->installEventFilter(this);
    mSetTabOrder({txtNumero, m_date->txtDay(), m_article->txtCod(), cmbDepositi, m_qty->txtInt(), m_amount->txtInt(),
                  txtDescrizione, optTipoReg[0], optTipoReg[1], cmdSalva, cmdNuovo, cmdChiudi});
}

QWidget *frmAnaMovimentiMagazzino::firstField() { return txtNumero; }

bool frmAnaMovimentiMagazzino::eventFilter(QObject *o, QEvent *e)
{
    // Taken as a key press (formKeyDown), not as the two controls' shared
    // shortcut, and typed into no box.
    if (isAltU(e)) {
        e->accept();
        return true;
    }
    return EntryWindow::eventFilter(o, e);
}

// Alt+U ends here even when the exit option is disabled; it then changes nothing and is not handed
// to the base class.
void frmAnaMovimentiMagazzino::formKeyDown(QKeyEvent *e)
{
    if (isAltU(e)) {
        if (optTipoReg[1]->isEnabled()) {
            optTipoReg[1]->setChecked(true);
            optTipoReg[1]->setFocus(Qt::ShortcutFocusReason);
        }
        return;
    }
    EntryWindow::formKeyDown(e);
}

// The base load runs first. A number is proposed only for a new movement, and only while tag()
// equals gateText().
void frmAnaMovimentiMagazzino::formLoad()
{
    EntryWindow::formLoad();
    if (mode() != actNew || tag() != gateText())
        return;
    const QString strMax = NextMovementNumber();
    // The text is the highest number in use, so "41" proposes 42. Empty text, also returned when
    // the read failed, leaves the box as it is. The box takes ten digits, more than 32 bits can
    // hold, hence the 64-bit conversion.
    if (!strMax.isEmpty())
        txtNumero->setText(QString::number(strMax.toLongLong() + 1));
}

// A movement to change is read first: its deposits are read only once it
// was found (formShowRecord), so a data file that cannot be read says so once.
void frmAnaMovimentiMagazzino::formPrepare()
{
    if (mode() == actNew)
        LoadDeposits();
}

// Fills the combo afresh and selects the default deposit. List and default are cleared before the
// connection is opened, so after a failure the combo is empty and the save sees no deposit chosen.
void frmAnaMovimentiMagazzino::LoadDeposits()
{
    HourglassScope hourglass;
    cmbDepositi->clear();
    m_intDefaultDeposit = -1;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return;
    DbRows rows;
    DbError err;
    readDeposits(conn, rows, err);
    mCloseDb(conn);
    if (err.failed()) {
        // The hourglass scope is still alive here, so the pointer is reset by hand before the
        // message appears.
        mSetPointerNormal();
        mShowDbError(err);
        return;
    }
    // Column 1 is the text shown and column 0 the identity kept as item data, which selectDeposit
    // searches and the save reads back.
    for (int r = 0; r < rows.rowCount(); ++r)
        cmbDepositi->addItem(rows.text(1, r), rows.number(0, r));
    // A row number of the result serves directly as a combo index, because the combo was emptied
    // and filled in the same order. With -1 nothing is selected.
    m_intDefaultDeposit = mintDefaultDepositRow(rows);
    cmbDepositi->setCurrentIndex(m_intDefaultDeposit);
}

// Returns empty text when the connection or the read fails; a failed read has already been
// reported here, so the caller only needs to test for empty.
QString frmAnaMovimentiMagazzino::NextMovementNumber()
{
    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return QString();
    QString strMax;
    DbError err;
    const bool ok = nextMovementNumber(conn, gintFiscalYear, strMax, err);
    mCloseDb(conn);
    if (!ok) {
        mSetPointerNormal();
        mShowDbError(err);
        return QString();
    }
    return strMax;
}

void frmAnaMovimentiMagazzino::selectDeposit(qint64 lngDeposito)
{
    // findData gives -1 for an identity not in the list. With deposits 3 and 7 loaded, 7 selects
    // index 1 and 9 falls back to index 0; an empty list stays at -1.
    const int i = cmbDepositi->findData(lngDeposito);
    cmbDepositi->setCurrentIndex(i >= 0 ? i : (cmbDepositi->count() > 0 ? 0 : -1));
}

void frmAnaMovimentiMagazzino::formReset()
{
    m_date->showToday(gintFiscalYear);
    for (QRadioButton *o : optTipoReg) {
        o->setEnabled(true);
        // An auto-exclusive button that is checked cannot be unchecked by setChecked(false).
        // Exclusivity is lifted for that moment, so both options end up clear and the user has to
        // choose one.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    m_date->txtDay()->setCursorPosition(int(m_date->txtDay()->text().size()));
}

void frmAnaMovimentiMagazzino::formModeSet()
{
    lblAction->show();
    for (AmountField *f : {m_qty, m_amount}) {
        f->txtDec()->setMaxLength(2);
        f->txtDec()->setText(QStringLiteral("00"));
    }
}

// Fills the boxes from row 0 of the record read. The year label takes column 4, while day and
// month come from the date in column 5; the year split from that date is not used.
void frmAnaMovimentiMagazzino::formShowRecord(const DbRows &row)
{
    txtNumero->setText(row.text(0, 0));
    m_article->txtCod()->setText(row.text(1, 0));
    m_article->txtDes()->setText(row.text(2, 0));
    QString strDay, strMonth, strYear;
    SplitDateText(mvntYmdToDmy(row.at(5, 0)), strDay, strMonth, strYear);
    m_date->txtDay()->setText(strDay);
    m_date->txtMonth()->setText(strMonth);
    m_date->lblYear()->setText(row.text(4, 0));
    // The list must be loaded before the deposit can be found in it. Loading selects the default,
    // which the next line replaces with the movement's own deposit.
    LoadDeposits();
    selectDeposit(row.number(3, 0));
    txtDescrizione->setText(row.text(9, 0));
    // Compared without regard to case or surrounding blanks; any text other than the entry code
    // checks the exit option.
    optTipoReg[row.text(6, 0).trimmed().toUpper() == QLatin1String(kStockEntry) ? 0 : 1]->setChecked(true);
    QString strInt, strDec;
    mSplitStockAmount(row.text(7, 0), strInt, strDec);
    m_qty->mShowBoxes(strInt, strDec);
    mSplitStockAmount(row.text(8, 0), strInt, strDec);
    m_amount->mShowBoxes(strInt, strDec);
    m_date->txtDay()->setCursorPosition(int(m_date->txtDay()->text().size()));
}

void frmAnaMovimentiMagazzino::formSave() { SaveStockMovement(); }

// Runs in strict order: resolve the pending code, collect, check, store, report. Each failure
// returns before mRecordSaved, so the grid row is written only for a stored movement whose
// identity is known.
void frmAnaMovimentiMagazzino::SaveStockMovement()
{
    // A code typed and not yet left is looked up first.
    if (!codeFields()->mblnResolvePending())
        return;
    StockMovementInput in;
    in.strNumero = txtNumero->text();
    in.strGiorno = m_date->txtDay()->text();
    in.strMese = m_date->txtMonth()->text();
    in.strAnno = m_date->lblYear()->text();
    in.strArticolo = m_article->txtCod()->text();
    in.strQuantitaInt = m_qty->txtInt()->text();
    in.strQuantitaDec = m_qty->txtDec()->text();
    in.strImportoInt = m_amount->txtInt()->text();
    in.strImportoDec = m_amount->txtDec()->text();
    in.strRiferimento = txtDescrizione->text();
    in.blnEntrata = optTipoReg[0]->isChecked();
    in.blnUscita = optTipoReg[1]->isChecked();
    // Kept beside the identity because currentData() converts to 0 when nothing is selected, which
    // alone would not say that the choice is missing.
    in.blnDeposito = cmbDepositi->currentIndex() >= 0;
    in.lngDeposito = cmbDepositi->currentData().toLongLong();
    StockMovement m;
    const StockCheck check = checkStockMovement(in, m);
    if (!check.ok()) {
        // focus is the control at fault; box is set only for the four amount boxes, so only their
        // text can be selected after the message. With StockField::None both stay null.
        QLineEdit *box = nullptr;
        QWidget *focus = nullptr;
        switch (check.field) {
        case StockField::Numero: focus = txtNumero; break;
        case StockField::Giorno: focus = m_date->txtDay(); break;
        case StockField::Articolo: focus = m_article->txtCod(); break;
        case StockField::QuantitaInt: focus = box = m_qty->txtInt(); break;
        case StockField::QuantitaDec: focus = box = m_qty->txtDec(); break;
        case StockField::ImportoInt: focus = box = m_amount->txtInt(); break;
        case StockField::ImportoDec: focus = box = m_amount->txtDec(); break;
        case StockField::Deposito: focus = cmbDepositi; break;
        case StockField::None: break;
        }
        refuse(check.intMessage, focus, check.strAt);
        if (box && check.blnSelect)
            box->selectAll();
        return;
    }

    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return;
    // The key tells the two cases apart: the existing movement's key when modifying, empty text
    // for a new one.
    const StockStoreResult r =
        saveStockMovement(conn, m, mode() == actModify ? strKey() : QString(), gintFiscalYear);
    mCloseDb(conn);
    mSetPointerNormal();
    switch (r.status) {
    case StockStoreResult::Status::Duplicate:
        refuse(339, txtNumero);
        return;
    case StockStoreResult::Status::NotFound:
        // Deleted since the window read it: the list's row stays as it was.
        mintShowMessage(251);
        return;
    case StockStoreResult::Status::Failed:
        mShowDbError(r.error);
        return;
    case StockStoreResult::Status::Done:
        break;
    }
    // The store succeeded but gave no identity, so there is no key for a grid row. The window
    // reports that and does not go on to mRecordSaved.
    if (mode() == actNew && r.lngIdentity < 1) {
        mIdentityNotRead();
        return;
    }
    // Lets pending events such as repaints run while keys and clicks are held back, so a second
    // save cannot start in between.
    if (mode() == actNew)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The article description and deposit name come from the controls as shown; the other cells
    // come from the checked movement and its identity.
    mRecordSaved(stockListCells(QString::number(r.lngIdentity), m, m_article->txtDes()->text(),
                                cmbDepositi->currentText()));
}
