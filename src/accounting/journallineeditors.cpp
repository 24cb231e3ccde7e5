/*
 * Builds the editors for the VAT lines and the account lines of a journal registration, and does
 * the work of the second one. The line being entered lives in the boxes plus m_groupTag,
 * m_accountTag and m_item; finished lines live in the cells of flexMainScritture, some in
 * zero-width columns. Resolving a group decides which master the account is looked up in and
 * whether the line may carry an open item. Saving turns boxes and tags into a row, and copyRow
 * goes the other way. The wizard fills the grid through proposeLines, placeParty, writeProposal or
 * loadLines, and reads it back through journalLines and entryLines. reset gives the grid its
 * columns, so it belongs before the first line.
 */
#include "accounting/journallineeditors.h"

#include "accounting/data/journalrules.h"
#include "accounting/journalcontrols.h"
#include "accounting/data/reasonstore.h"
#include "accounting/frmlistsearchpartite.h"
#include "core/amounts.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/lookups.h"
#include "ui/vatlineeditor.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <memory>

namespace {

using journalcontrols::box;
using journalcontrols::findButton;
using journalcontrols::label;
using namespace LineEditorControls;

// Fourteen titles in the order of LineCol, one per column. A column added here needs its place in
// kLinesWidths, in LineCol and in each list handed to appendLine, or the cells slide under the
// wrong titles.
const QString kLinesFormat = QStringLiteral("^ |<ID |<Tipo Gruppo |<Tipo Conto |<Segno |<Gruppo Desc |<Partita Mov "
                                            "|<Gruppo |<Conto |<Descrizione |<Nota |<Dare € |<Avere € |<Partita");
// Width 0 hides the columns from lcId to lcGroupDesc and lcItemMovement: their values are needed
// by the rules, the save and copyRow, not by the user.
const QList<int> kLinesWidths{600, 0, 0, 0, 0, 0, 0, 700, 700, 2000, 2000, 1000, 1000, 1000};

// Columns of the account lines.
enum LineCol {
    // lcCount is the number of columns, 14. The row lists passed to appendLine hold 13 cells
    // because they start at lcId, without the line number.
    lcNumber = 0, lcId, lcGroupType, lcAccountType, lcSign, lcGroupDesc, lcItemMovement, lcGroup, lcAccount,
    lcDescription, lcNote, lcDare, lcAvere, lcItem, lcCount
};

// One button serves both modes: it reads Modifica while a new line is entered, and Annulla while a
// stored row is open for change.
const QString kAddCaption = QStringLiteral("      F12 - &Modifica");
const QString kAddTip = QStringLiteral("Modifica la scrittura corrente");
const QString kEditCaption = QStringLiteral("       F12 - Annu&lla");



} // namespace

// Apart from the search window for VAT codes, the journal takes the configuration's defaults.
VatLineEditor *makeJournalVatEditor(QGroupBox *f, QObject *parent)
{
    VatLineEditorConfig cfg;
    cfg.searchVatCode = &frmListSearchCodiciIva::RunMe;
    return new VatLineEditor(f, cfg, parent);
}

// === account lines =================================================================

AccountLineEditor::AccountLineEditor(QGroupBox *f, CodeFieldHost *host, JournalContext context, QObject *parent)
    : QObject(parent), m_ctx(std::move(context)), m_host(host)
{
    // The entry boxes are children of this frame, the grid and the total of the outer one; the
    // frame's title tells the user whether a new line or an existing one is being edited.
    fraSalva = new QGroupBox(QStringLiteral("Nuova Scrittura"), f);
    fraSalva->setObjectName(QStringLiteral("fraSalva"));
    fraSalva->setGeometry(10, 18, 740, 168);
    QGroupBox *e = fraSalva;

    label(e, QStringLiteral("Gruppo:"), 10, 22, 60);
    auto *txtCodGruppo = box(e, "txtCodGruppo", 70, 22, 70, 10);
    auto *cmdTrovaGruppo = findButton(e, "cmdTrovaGruppo", 142, 22);
    auto *txtDescGruppo = box(e, "txtDescGruppo", 170, 22, 250);
    label(e, QStringLiteral("Conto:"), 10, 48, 60);
    auto *txtCodConto = box(e, "txtCodConto", 70, 48, 70, 10);
    auto *cmdTrovaConto = findButton(e, "cmdTrovaConto", 142, 48);
    auto *txtDescConto = box(e, "txtDescConto", 170, 48, 250);
    label(e, QStringLiteral("Segno:"), 10, 74, 60);
    cmbSegno = new QComboBox(e);
    cmbSegno->setObjectName(QStringLiteral("cmbSegno"));
    cmbSegno->addItems({QStringLiteral("D"), QStringLiteral("A")});
    cmbSegno->setGeometry(70, 74, 50, 21);
    label(e, QStringLiteral("Importo:"), 130, 74, 60);
    m_fldImporto = AmountField::create(e, QStringLiteral("Importo"), 9, 2, AmountField::Sign::Signed);
    m_fldImporto->txtInt()->setGeometry(190, 74, 90, 21);
    m_fldImporto->lblComma()->setGeometry(282, 74, 6, 21);
    m_fldImporto->txtDec()->setGeometry(290, 74, 26, 21);
    label(e, QStringLiteral("€"), 320, 74, 12);
    label(e, QStringLiteral("Partita:"), 10, 100, 60);
    txtPartita = box(e, "txtPartita", 70, 100, 100);
    // The open item is chosen or derived, not typed: setOpenItem writes this box and m_item
    // together, and a typed text would leave m_item behind.
    txtPartita->setReadOnly(true);
    mSetTabStop(txtPartita, false);
    cmdTrovaPartita = findButton(e, "cmdTrovaPartita", 172, 100);
    mSetTabStop(cmdTrovaPartita, true);
    cmdDelPartita = new QPushButton(QStringLiteral("X"), e);
    cmdDelPartita->setObjectName(QStringLiteral("cmdDelPartita"));
    cmdDelPartita->setToolTip(QStringLiteral("Elimina partita"));
    cmdDelPartita->setGeometry(198, 100, 24, 21);
    // In a dialog Enter presses an auto-default button that has the focus or comes next; here that
    // would drop the open item by accident.
    cmdDelPartita->setAutoDefault(false);
    label(e, QStringLiteral("Nota:"), 10, 126, 60);
    txtNota = box(e, "txtNota", 70, 126, 350, 100);
    cmdSalvaScri = button(e, "cmdSalvaScri", QStringLiteral("       INS - &Salva"),
                          QStringLiteral("Salva la scrittura corrente"), 580, 18);
    cmdModificaScri = button(e, "cmdModificaScri", kAddCaption, kAddTip, 580, 46);
    cmdCancellaScri = button(e, "cmdCancellaScri", QStringLiteral("      F10 - &Rimuovi"),
                             QStringLiteral("Rimuovi la scrittura corrente"), 580, 74);
    cmdPrecedenteScri = button(e, "cmdPrecedenteScri", QStringLiteral("       F6 - &Precedente"),
                               QStringLiteral("Salva la scrittura corrente e passa alla precedente"), 580, 102);
    cmdSuccessivaScri = button(e, "cmdSuccessivaScri", QStringLiteral("       F8 - Succe&ssivo"),
                               QStringLiteral("Salva la scrittura corrente e passa alla successivo"), 580, 130);
    auto *picModificaScri1 = marker(e, "picModificaScri1", QStyle::SP_FileIcon, 440, 22);
    auto *picModificaScri2 = marker(e, "picModificaScri2", QStyle::SP_FileDialogContentsView, 440, 22);

    lblEticListaScri = label(f, QStringLiteral("SCRITTURE:"), 10, 192, 120, "lblEticListaScri");
    flexMainScritture = linesGrid(f, "flexMainScritture", 10, 214, 740, 200);
    flexMainScritture->setCols(lcCount);
    label(f, QStringLiteral("Totale Registrazione:"), 470, 420, 140);
    lblTotRegistrazioneScri = label(f, QString(), 610, 420, 120, "lblTotRegistrazioneScri");
    lblTotRegistrazioneScri->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(f, QStringLiteral("€"), 734, 420, 12);
    picFocusScri = makeFocusHolder(f, "picFocusScri");

    // The shared line editor gets the buttons and both captions of the modify button; what is
    // particular to account lines reaches it through the three callbacks below.
    m_lines = new GridLineEditor({flexMainScritture, cmdSalvaScri, cmdModificaScri, cmdCancellaScri, cmdPrecedenteScri,
                                  cmdSuccessivaScri, picModificaScri1, picModificaScri2},
                                 {kAddCaption, kAddTip, kEditCaption, QStringLiteral("Annulla modifica scrittura")},
                                 this);
    m_lines->setFirstField(txtCodGruppo);
    m_lines->setClearEditor([this] { clearEditor(); });
    m_lines->setCopyRow([this](int r) { copyRow(r); });
    m_lines->setModeShown([this](bool blnEditing) {
        fraSalva->setTitle(blnEditing ? QStringLiteral("Modifica Scrittura") : QStringLiteral("Nuova Scrittura"));
    });

    // The group: found, its record kept, the account emptied and the open
    // item following the group's type.
    m_fldGruppo = new CodeField(host, lookupGruppo, txtCodGruppo, txtDescGruppo, cmdTrovaGruppo);
    m_fldGruppo->setOnFail(CodeField::OnFail::FocusFindButton);
    m_fldGruppo->setLookup(&mvntGetGruppo);
    m_fldGruppo->setColumns(0, 2);
    // The account is emptied together with its tag because it was looked up under the previous
    // group: a tag left behind would be saved with the new group as its account type and
    // description. The type is upper-cased because applyOpenItemRule compares it with "C" and "F"
    // exactly.
    m_fldGruppo->setFound([this](const DbRows &row) {
        m_groupTag = {mstrCapitalize(row.text(2, 0)), row.text(3, 0)};
        m_fldConto->mClear();
        m_accountTag = LookupTag();
        applyOpenItemRule(row.text(3, 0).toUpper());
    });
    // Without a valid group there is no type, so neither an open item nor a search for one makes
    // sense.
    m_fldGruppo->setFailed([this] {
        m_groupTag = LookupTag();
        setOpenItem({});
        cmdTrovaPartita->setEnabled(false);
    });
    m_fldGruppo->setSearch([this](QString &strCodice, QString &strDescrizione) {
        m_lines->takeGrid();
        QString strCodMastro, strDesMastro;
        const int r = frmListSearchGruppi::RunMe(strCodice, strDescrizione, strCodMastro, strDesMastro);
        // Lets repaints and other waiting events run after the search window closes; clicks and
        // keys stay queued, so none of them acts on the editor halfway through the choice.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_lines->giveGridBackLater();
        // A choice counts when the window reports -1 and also left a code; anything else is passed
        // on as 0, no choice.
        return r == -1 && !strCodice.isEmpty() ? -1 : 0;
    });
    // The chosen code is marked pending and resolved like a typed one, so the found handler fills
    // the tag and applies the open item rule in both cases.
    m_fldGruppo->setChosen([this] {
        m_host->setPending(lookupGruppo);
        m_host->ResolveCodeFields();
        m_fldGruppo->txtCod()->setFocus(Qt::OtherFocusReason);
        m_fldGruppo->txtCod()->end(false);
    });

    // The account: a customer, a supplier or an account of the chart by the
    // group's type; an account typed under no group brings its group.
    m_fldConto = new CodeField(host, lookupConto, txtCodConto, txtDescConto, cmdTrovaConto);
    m_fldConto->setOnFail(CodeField::OnFail::FocusFindButton);
    // The tag's type selects the master, so the tag has to be right before an account is resolved.
    // With type C the code is sought among the customers, with F among the suppliers, otherwise in
    // the chart under the group code, which may be empty.
    m_fldConto->setLookup([this](const QString &strCode) {
        const QString strType = m_groupTag.strType.toUpper();
        if (strType == u"C")
            return mvntGetCliente(strCode, true);
        if (strType == u"F")
            return mvntGetFornitore(strCode, true);
        return mvntGetConto(strCode, m_fldGruppo->strCode());
    });
    // A customer or supplier has no account type, so column 2 is read for chart accounts alone.
    // When no group was given, the type is empty here and the open item rule just clears the item.
    m_fldConto->setFound([this](const DbRows &row) {
        const QString strType = m_groupTag.strType.toUpper();
        const bool blnParty = strType == u"C" || strType == u"F";
        m_accountTag = {mstrCapitalize(row.text(1, 0)), blnParty ? QString() : row.text(2, 0)};
        applyOpenItemRule(strType);
        // The account's own row supplies the group's code, description and type. They are shown
        // directly: looking the group up instead would run its found handler, which empties the
        // account just found.
        if (strType.trimmed().isEmpty() && m_fldGruppo->strCode().isEmpty()) {
            const QString strGroupDes = mstrCapitalize(row.text(4, 0));
            m_fldGruppo->mShow(row.text(3, 0), strGroupDes);
            m_groupTag = {strGroupDes, row.text(5, 0)};
        }
    });
    m_fldConto->setFailed([this] { m_accountTag = LookupTag(); });
    // The search and the chosen handler are separate lambdas that outlive the constructor, so what
    // one leaves for the other sits in shared objects. The chosen handler reads three entries of
    // picked and therefore relies on a search having filled it.
    auto picked = std::make_shared<QStringList>();
    auto typeBefore = std::make_shared<QString>();
    m_fldConto->setSearch([this, picked, typeBefore](QString &strCodice, QString &strDescrizione) {
        QString strCodGruppo = m_fldGruppo->strCode();
        QString strTipoGruppo = m_groupTag.strType.toUpper();
        *typeBefore = strTipoGruppo;
        QString strDescGruppo;
        m_lines->takeGrid();
        // The window receives the current group and its type by variable and may change them; the
        // values it leaves are kept in picked, next to the type held before the search.
        const int r = frmListSearchConti::RunMe(strCodice, strDescrizione, strCodGruppo, strDescGruppo,
                                                strTipoGruppo, false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_lines->giveGridBackLater();
        *picked = {strCodGruppo, strDescGruppo, strTipoGruppo};
        return r == -1 && !strCodice.isEmpty() ? -1 : 0;
    });
    m_fldConto->setChosen([this, picked, typeBefore] {
        // The group has to be replaced before the account is resolved, since the lookup goes by
        // m_groupTag. Example: the type was C and the window returns F; without this step the
        // supplier's code would be sought among the customers.
        if (m_fldGruppo->strCode().isEmpty() || picked->at(2) != *typeBefore) {
            const QString strDes = mstrCapitalize(picked->at(1));
            m_fldGruppo->mShow(picked->at(0), strDes);
            m_groupTag = {strDes, picked->at(2)};
        }
        m_host->setPending(lookupConto);
        m_host->ResolveCodeFields();
        m_fldConto->txtCod()->setFocus(Qt::OtherFocusReason);
        m_fldConto->txtCod()->end(false);
    });

    connect(cmdSalvaScri, &QPushButton::clicked, this, &AccountLineEditor::cmdSalvaScri_Click);
    connect(cmdCancellaScri, &QPushButton::clicked, this, &AccountLineEditor::cmdCancellaScri_Click);
    connect(cmdTrovaPartita, &QPushButton::clicked, this, &AccountLineEditor::cmdTrovaPartita_Click);
    connect(cmdDelPartita, &QPushButton::clicked, this, [this] { setOpenItem({}); });
}

QWidget *AccountLineEditor::firstField() const { return m_fldGruppo->txtCod(); }
QLineEdit *AccountLineEditor::txtCodGruppo() const { return m_fldGruppo->txtCod(); }

// Note comes before amount and side, unlike the layout on screen. The description boxes and the
// read-only open item box are left out.
QList<QWidget *> AccountLineEditor::tabOrder() const
{
    return {flexMainScritture, m_fldGruppo->txtCod(), m_fldConto->txtCod(), txtNota,
            m_fldImporto->txtInt(), cmbSegno, cmdTrovaPartita, cmdDelPartita, cmdSalvaScri, cmdModificaScri,
            cmdCancellaScri, cmdPrecedenteScri, cmdSuccessivaScri};
}

// Empties the grid, the editor and the marks for another registration. The removed ids go too, or
// the next save would be handed lines of the previous one.
void AccountLineEditor::reset()
{
    m_lines->resetGrid(kLinesFormat, kLinesWidths);
    WizardControls::fillWithColumn(flexMainScritture, lcDescription);
    for (int c : {lcDare, lcAvere, lcItem})
        flexMainScritture->setColAlignment(c, flexAlignRightCenter);
    m_blnAmountsProposed = false;
    m_lstRemoved.clear();
    clearEditor();
    setDeclaredTotal(QString());
}

// The mark is raised by a different text, not by each call: "122,00" over "122,00" changes
// nothing, "130,00" over it sets m_blnTotalChanged. Clearing a shown total counts as a change as
// well.
void AccountLineEditor::setDeclaredTotal(const QString &strShown)
{
    if (lblTotRegistrazioneScri->text() == strShown)
        return;
    lblTotRegistrazioneScri->setText(strShown);
    m_blnTotalChanged = true;
}

QString AccountLineEditor::declaredTotal() const { return lblTotRegistrazioneScri->text(); }

void AccountLineEditor::clearEditor()
{
    m_fldGruppo->mClear();
    m_groupTag = LookupTag();
    m_fldConto->mClear();
    m_accountTag = LookupTag();
    // Undoes the lock that copyRow puts on a customer or supplier line during modification;
    // without it the next new line could not be given a group. modifying may be unset, which
    // counts as not modifying.
    if (m_ctx.modifying && m_ctx.modifying())
        for (QWidget *w : {static_cast<QWidget *>(m_fldGruppo->txtCod()), static_cast<QWidget *>(m_fldGruppo->cmdTrova()),
                           static_cast<QWidget *>(m_fldConto->txtCod()), static_cast<QWidget *>(m_fldConto->cmdTrova())})
            w->setEnabled(true);
    txtNota->clear();
    m_fldImporto->txtInt()->clear();
    m_fldImporto->txtDec()->setText(QStringLiteral("00"));
    // Index -1 means no side chosen. The save then passes an empty side on, so the user has to
    // pick D or A for each new line instead of inheriting the last one.
    cmbSegno->setCurrentIndex(-1);
    setOpenItem({});
    cmdTrovaPartita->setEnabled(false);
    // The emptied codes are nothing to look up.
    if (m_host)
        m_host->clearPending();
}

// Fills boxes and tags straight from the row, without lookups: resolving the group would empty the
// account and replace the stored open item. The tags come from the hidden columns, so saving an
// untouched line writes the same types back.
void AccountLineEditor::copyRow(int r)
{
    FlexGrid *g = flexMainScritture;
    const QString strGroupDes = mstrCapitalize(g->textMatrix(r, lcGroupDesc));
    m_fldGruppo->txtCod()->setText(g->textMatrix(r, lcGroup));
    m_fldGruppo->txtDes()->setText(strGroupDes);
    m_fldGruppo->txtDes()->setToolTip(strGroupDes);
    m_groupTag = {strGroupDes, g->textMatrix(r, lcGroupType)};
    m_fldConto->txtCod()->setText(g->textMatrix(r, lcAccount));
    // A proposed line may still lack its account; its tag then stays empty, even if the row
    // carries a description or an account type.
    if (!g->textMatrix(r, lcAccount).trimmed().isEmpty()) {
        const QString strDes = mstrCapitalize(g->textMatrix(r, lcDescription));
        m_fldConto->txtDes()->setText(strDes);
        m_fldConto->txtDes()->setToolTip(strDes);
        m_accountTag = {strDes, g->textMatrix(r, lcAccountType)};
    } else {
        m_fldConto->txtDes()->clear();
        m_fldConto->txtDes()->setToolTip(QString());
        m_accountTag = LookupTag();
    }
    const QString strGroupType = g->textMatrix(r, lcGroupType).toUpper();
    const bool blnParty = strGroupType == u"C" || strGroupType == u"F";
    // While a stored registration is modified, its customer or supplier cannot be exchanged from
    // the line; note, amount and side remain open to change.
    if (m_ctx.modifying && m_ctx.modifying() && blnParty)
        for (QWidget *w : {static_cast<QWidget *>(m_fldGruppo->txtCod()), static_cast<QWidget *>(m_fldGruppo->cmdTrova()),
                           static_cast<QWidget *>(m_fldConto->txtCod()), static_cast<QWidget *>(m_fldConto->cmdTrova())})
            w->setEnabled(false);
    txtNota->setText(g->textMatrix(r, lcNote));
    // The sign column chooses the amount column. Sign D reads Dare and selects index 0; any other
    // text reads Avere and selects index 1, so a row with A and 100,00 in Avere shows 100,00 on
    // side A.
    const bool blnDare = g->textMatrix(r, lcSign) == u"D";
    const QString strAmount = g->textMatrix(r, blnDare ? lcDare : lcAvere);
    if (strAmount.trimmed().isEmpty()) {
        m_fldImporto->txtInt()->clear();
        m_fldImporto->txtDec()->setText(QStringLiteral("00"));
    } else {
        showAmount(m_fldImporto, strAmount);
    }
    cmbSegno->setCurrentIndex(blnDare ? 0 : 1);
    const QString strItem = g->textMatrix(r, lcItem);
    // Number and year are split at the first slash: "12/2024" gives i = 2, number "12" and year
    // "2024". With "/2024" or "12/" one half is missing and the line gets no open item.
    const int i = strItem.indexOf(QLatin1Char('/'));
    if (!strItem.trimmed().isEmpty() && i > 0 && i < strItem.size() - 1)
        setOpenItem({strItem.left(i), strItem.mid(i + 1), g->textMatrix(r, lcItemMovement)});
    else
        setOpenItem({});
    // The same condition for the search as in applyOpenItemRule, repeated here because calling
    // that method would overwrite the item just read from the row.
    cmdTrovaPartita->setEnabled(blnParty && m_ctx.movement() == u"GE");
    // The codes copied in count as resolved.
    m_host->clearPending();
}

// The one place that changes the open item, so that m_item and the box agree. cmdSalvaScri_Click
// requires both to be filled before it writes an item into the row.
void AccountLineEditor::setOpenItem(const OpenItem &item)
{
    m_item = item;
    txtPartita->setText(item.isEmpty() ? QString() : item.number + QLatin1Char('/') + item.year);
}

// A line of the registration's own party opens that registration's item; in a general registration
// the user searches for an existing one. Example: type C in a VE with protocol 12 of year 2024
// gives "12/2024" with movement VE, type C in a GE gives no item but enables the search, and type
// C in an AC gives neither.
void AccountLineEditor::applyOpenItemRule(const QString &strGroupType)
{
    setOpenItem({});
    // Movement, protocol and year are asked of the wizard at this moment and without testing that
    // the functions are set, so the context must supply all three and the header must already be
    // filled.
    const QString mv = m_ctx.movement();
    bool blnOwn = false;
    bool blnSearch = false;
    if (strGroupType == u"C") {
        blnOwn = mv == u"VE" || mv == u"NC";
        blnSearch = mv == u"GE";
    } else if (strGroupType == u"F") {
        blnOwn = mv == u"AC" || mv == u"NF";
        blnSearch = mv == u"GE";
    }
    if (blnOwn)
        setOpenItem({m_ctx.protocol(), m_ctx.year(), mv});
    cmdTrovaPartita->setEnabled(blnSearch);
}

// An empty code is a valid outcome, not a failure: description, tag and open item go and the
// answer is true. The account box is left alone in that case.
bool AccountLineEditor::resolveGroup()
{
    if (m_fldGruppo->strCode().isEmpty()) {
        m_fldGruppo->txtDes()->clear();
        m_fldGruppo->txtDes()->setToolTip(QString());
        m_groupTag = LookupTag();
        setOpenItem({});
        cmdTrovaPartita->setEnabled(false);
        return true;
    }
    const bool blnFound = m_fldGruppo->mblnResolve();
    if (blnFound)
        m_fldGruppo->txtCod()->end(false);
    return blnFound;
}

// Same pattern as resolveGroup, but emptying the account leaves the open item as it is, since that
// depends on the group's type.
bool AccountLineEditor::resolveAccount()
{
    if (m_fldConto->strCode().isEmpty()) {
        m_fldConto->txtDes()->clear();
        m_fldConto->txtDes()->setToolTip(QString());
        m_accountTag = LookupTag();
        return true;
    }
    const bool blnFound = m_fldConto->mblnResolve();
    if (blnFound)
        m_fldConto->txtCod()->end(false);
    return blnFound;
}

// The message comes first and the focus moves afterwards; a null focus leaves it where it was. The
// result is false in every case.
bool AccountLineEditor::refuse(int intMessage, QWidget *focus, const QString &strAt)
{
    warn(intMessage, strAt);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// Checks in the order group, account, amount, side and party rule, and stops at the first refusal
// with the focus on the box concerned. The grid is written after the last check, so a refused line
// leaves it as it was.
void AccountLineEditor::cmdSalvaScri_Click()
{
    // A group or account typed and not yet confirmed is looked up first: the
    // line never takes the type of an earlier lookup.
    const LookupKind enmPending = m_host->pending();
    if (enmPending == lookupGruppo || enmPending == lookupConto) {
        if (!m_host->ResolveCodeFields()) {
            (enmPending == lookupGruppo ? m_fldGruppo : m_fldConto)->txtCod()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const QString strGroup = m_fldGruppo->strCode();
    if (strGroup.isEmpty()) {
        refuse(159, m_fldGruppo->txtCod(), QStringLiteral("Gruppo"));
        return;
    }
    const QString strAccount = m_fldConto->strCode();
    if (strAccount.isEmpty()) {
        refuse(159, m_fldConto->txtCod(), QStringLiteral("Conto"));
        return;
    }
    const AccountLineAmount a = readAccountLineAmount(m_fldImporto->txtInt()->text(), m_fldImporto->txtDec()->text(),
                                                      cmbSegno->currentIndex() < 0 ? QString() : cmbSegno->currentText());
    // The decimals go back into their box before the fault is looked at, so the user sees them as
    // they were read even when the line is refused.
    setBoxText(m_fldImporto->txtDec(), a.decimalsBox);
    switch (a.fault) {
    case AccountLineAmount::Fault::None:
        break;
    case AccountLineAmount::Fault::NotNumber:
        warn(161, QStringLiteral("Importo"));
        AmountField::mFocusAndSelect(faultBox(m_fldImporto, a.faultyBox));
        return;
    case AccountLineAmount::Fault::Empty:
        refuse(159, m_fldImporto->txtInt(), QStringLiteral("Importo"));
        return;
    case AccountLineAmount::Fault::NoSide:
        refuse(159, cmbSegno, QStringLiteral("Segno"));
        return;
    }

    HourglassScope hourglass;
    FlexGrid *g = flexMainScritture;
    const bool blnEditing = m_lines->blnEditing();
    const QString strGroupType = m_groupTag.strType.toUpper();
    const QString strAccountType = m_accountTag.strType.toUpper();
    QString strItem, strItemMovement;
    if (!txtPartita->text().trimmed().isEmpty() && !m_item.isEmpty()) {
        strItem = m_item.number + QLatin1Char('/') + m_item.year;
        strItemMovement = m_item.movement.toUpper();
    }

    // One customer (or one supplier) per sale (or purchase): another row
    // than the one being changed.
    bool blnOtherRow = false;
    // A row that keeps its type cannot become a second party line, so it needs no scan. When a row
    // changes its type, the scan can include that row itself, because its cell still holds the old
    // type. Example: in a sale with the customer in row 1, turning row 2 into type C finds row 1
    // and sets blnOtherRow.
    const bool blnSkipScan = blnEditing && g->textMatrix(g->row(), lcGroupType).toUpper() == strGroupType;
    if (!blnSkipScan && !strGroupType.isEmpty() && !mblnGridIsEmpty(g))
        for (int r = 1; r < g->rows() && !blnOtherRow; ++r)
            blnOtherRow = g->textMatrix(r, lcGroupType).toUpper() == strGroupType;
    // Zero means accepted; any other value is the number of the message to show.
    if (const int intRefusal = mintPartyLineRefusal(strGroupType, m_ctx.movement(), blnOtherRow)) {
        refuse(intRefusal, m_fldGruppo->txtCod());
        return;
    }

    // Each cell on its own: a note may hold any character.
    const QStringList cells{strGroupType,  strAccountType,          cmbSegno->currentText(),  m_groupTag.strDescription,
                            strItemMovement, strGroup,              strAccount,               m_accountTag.strDescription,
                            txtNota->text().trimmed(), a.dare,      a.avere,                  strItem};
    // A changed row is rewritten from lcGroupType on, which keeps its line number and above all
    // its id: the save can still tell which stored line it is. A new row gets id 0 in front of the
    // same cells.
    if (blnEditing) {
        m_lines->rewriteCurrent(cells, lcGroupType);
        // Set by any rewrite of a customer or supplier line, even if just the note changed.
        if (strGroupType == u"C" || strGroupType == u"F")
            m_blnPartyLineRewritten = true;
    } else {
        m_lines->appendLine(QStringList{QStringLiteral("0")} + cells);
        m_lines->HighlightLine(true);
    }
    m_lines->setLineButtonsEnabled(true);
    m_lines->SetLineAddMode();
}

void AccountLineEditor::cmdCancellaScri_Click()
{
    FlexGrid *g = flexMainScritture;
    const int row = g->row();
    const QString strType = g->textMatrix(row, lcGroupType).toUpper();
    // The party line of a stored registration cannot be removed, in keeping with the lock in
    // copyRow.
    if (m_ctx.modifying && m_ctx.modifying() && (strType == u"C" || strType == u"F")) {
        warn(315);
        return;
    }
    // The id has to be noted before removeCurrent takes the row away. Lines that were not stored
    // yet leave a 0 here, which removedLineIds filters out.
    m_lstRemoved << g->textMatrix(row, lcId);
    // Row 0 holds the titles, so two rows mean this is the last line. With it gone, the amounts no
    // longer count as proposed.
    if (g->rows() <= 2)
        m_blnAmountsProposed = false;
    m_lines->removeCurrent();
}

void AccountLineEditor::cmdTrovaPartita_Click()
{
    const QString strType = m_groupTag.strType.toUpper();
    if (strType != u"C" && strType != u"F")
        return;
    // Open items are searched for one party, so its code is needed first; the message differs for
    // customer (301) and supplier (302).
    if (m_fldConto->strCode().isEmpty()) {
        refuse(strType == u"C" ? 301 : 302, m_fldConto->txtCod());
        return;
    }
    QString strNumber, strYear, strMovement;
    m_lines->takeGrid();
    const int r = frmListSearchPartite::RunMe(strType, m_fldConto->strCode(), strNumber, strYear, strMovement);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lines->giveGridBackLater();
    // Leaving the window without a choice keeps the open item the line already had.
    if (r == -1)
        setOpenItem({strNumber, strYear, strMovement});
}

// Appends the model lines with id 0, no note and 0,00 on both sides; writeProposal can put the
// amounts in later. Existing rows stay, so the caller resets the grid first if it wants a fresh
// list. An empty list changes nothing, not even the selection.
void AccountLineEditor::proposeLines(const QList<ProposedLine> &lines)
{
    if (lines.isEmpty())
        return;
    for (const ProposedLine &l : lines)
        m_lines->appendLine({QStringLiteral("0"), l.groupType, l.accountType, l.sign, l.groupDescription,
                             l.itemMovement, l.group, l.account, l.description, QString(),
                             mstrFormatAmount(QStringLiteral("0,00")), mstrFormatAmount(QStringLiteral("0,00")),
                             l.item});
    m_lines->setLineButtonsEnabled(true);
    flexMainScritture->setRow(1);
    flexMainScritture->setRowSel(1);
    m_lines->HighlightLine(true);
}

// Carries the header's customer or supplier into the first line of that type, and its counter
// account into the first free line. strType must be upper-case, as the cell is upper-cased before
// the comparison. Group code and group description of the party line stay as the model gave them.
void AccountLineEditor::placeParty(const QString &strType, const QString &strCode, const QString &strName,
                                   const QStringList &counterAccount)
{
    FlexGrid *g = flexMainScritture;
    // An "empty" grid has no line to write into.
    if (mblnGridIsEmpty(g))
        return;
    for (int r = 1; r < g->rows(); ++r) {
        if (g->textMatrix(r, lcGroupType).toUpper() != strType)
            continue;
        g->setTextMatrix(r, lcAccountType, QString());
        g->setTextMatrix(r, lcAccount, strCode);
        g->setTextMatrix(r, lcDescription, mstrCapitalize(strName));
        break;
    }
    // The five entries are account type, group description, group, account and description. A
    // shorter list means there is no counter account, and the second pass is skipped.
    if (counterAccount.size() < 5)
        return;
    for (int r = 1; r < g->rows(); ++r) {
        if (!g->textMatrix(r, lcGroupType).trimmed().isEmpty()
            || g->textMatrix(r, lcAccountType).trimmed().toUpper() == u"I")
            continue;
        g->setTextMatrix(r, lcAccountType, counterAccount.at(0).toUpper());
        g->setTextMatrix(r, lcGroupDesc, counterAccount.at(1));
        g->setTextMatrix(r, lcGroup, counterAccount.at(2));
        g->setTextMatrix(r, lcAccount, counterAccount.at(3));
        g->setTextMatrix(r, lcDescription, counterAccount.at(4));
        break;
    }
}

// The grid as input for the amount proposal, row r at index r - 1. writeProposal counts on this
// order, so no row may be added or removed between the two calls.
QList<JournalLine> AccountLineEditor::journalLines() const
{
    QList<JournalLine> out;
    const FlexGrid *g = flexMainScritture;
    if (mblnGridIsEmpty(g))
        return out;
    for (int r = 1; r < g->rows(); ++r)
        out.append({g->textMatrix(r, lcGroupType), g->textMatrix(r, lcAccountType), g->textMatrix(r, lcSign),
                    g->textMatrix(r, lcAccount), g->textMatrix(r, lcDare), g->textMatrix(r, lcAvere),
                    g->textMatrix(r, lcItemMovement), g->textMatrix(r, lcItem)});
    return out;
}

// Entry i goes to row i + 1. The shorter side ends the loop: three entries for a grid of two lines
// write two rows, and two entries leave a third line untouched. Sign and accounts are not written.
void AccountLineEditor::writeProposal(const QList<JournalLine> &lines)
{
    FlexGrid *g = flexMainScritture;
    for (int i = 0; i < lines.size() && i + 1 < g->rows(); ++i) {
        const JournalLine &l = lines.at(i);
        g->setTextMatrix(i + 1, lcDare, l.dare);
        g->setTextMatrix(i + 1, lcAvere, l.avere);
        g->setTextMatrix(i + 1, lcItemMovement, l.itemMovement);
        g->setTextMatrix(i + 1, lcItem, l.item);
    }
}

// Opens a line for change from outside the editor; intRow is a grid row, so the first line is 1.
void AccountLineEditor::openRow(int intRow)
{
    FlexGrid *g = flexMainScritture;
    g->setRow(intRow);
    g->setRowSel(intRow);
    mSelectGridRow(g, true, 1);
    // modifyClick stands for the button that cancels when a row is already open, so the editor
    // goes back to add mode first; otherwise the call would end the change instead of opening this
    // row.
    if (m_lines->blnEditing())
        m_lines->SetLineAddMode();
    m_lines->modifyClick();
    // On a customer or supplier line of a stored registration copyRow has disabled the group box,
    // hence the check before the focus moves.
    focusIfEnabled(m_fldGruppo->txtCod());
}

// === the save and the load ============================================================

QList<JournalEntryLine> AccountLineEditor::entryLines() const
{
    QList<JournalEntryLine> out;
    const FlexGrid *g = flexMainScritture;
    if (mblnGridIsEmpty(g))
        return out;
    for (int r = 1; r < g->rows(); ++r) {
        JournalEntryLine l;
        // A new line yields 0, and so does a cell that holds no number; a stored line yields its
        // own id.
        l.id = g->textMatrix(r, lcId).toLongLong();
        l.groupType = g->textMatrix(r, lcGroupType);
        l.accountType = g->textMatrix(r, lcAccountType);
        l.sign = g->textMatrix(r, lcSign);
        l.groupDescription = g->textMatrix(r, lcGroupDesc);
        l.itemMovement = g->textMatrix(r, lcItemMovement);
        l.group = g->textMatrix(r, lcGroup);
        l.account = g->textMatrix(r, lcAccount);
        l.description = g->textMatrix(r, lcDescription);
        l.note = g->textMatrix(r, lcNote);
        l.dare = g->textMatrix(r, lcDare);
        l.avere = g->textMatrix(r, lcAvere);
        l.item = g->textMatrix(r, lcItem);
        out << l;
    }
    return out;
}

// The reverse of entryLines: each row keeps its id, which is what later lets a change or a removal
// be matched to the stored line. Rows are appended, and the first one is selected.
void AccountLineEditor::loadLines(const QList<JournalEntryLine> &lines)
{
    if (lines.isEmpty())
        return;
    for (const JournalEntryLine &l : lines)
        m_lines->appendLine({QString::number(l.id), l.groupType, l.accountType, l.sign, l.groupDescription,
                             l.itemMovement, l.group, l.account, l.description, l.note, l.dare, l.avere, l.item});
    m_lines->setLineButtonsEnabled(true);
    flexMainScritture->setRow(1);
    flexMainScritture->setRowSel(1);
    m_lines->HighlightLine(true);
}

// Just the lines that exist in storage: noted ids "15", "0" and "22" give 15 and 22, because a
// line added and removed in the same session has nothing to delete.
QList<qint64> AccountLineEditor::removedLineIds() const
{
    QList<qint64> out;
    for (const QString &s : m_lstRemoved)
        if (const qint64 id = s.toLongLong(); id != 0)
            out << id;
    return out;
}
