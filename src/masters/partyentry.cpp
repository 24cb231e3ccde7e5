/*
 * Builds and drives the four-page entry window that customers and suppliers share; a PartySide
 * supplies what differs between them. Loading reads a PartyRecord from PartyStore, and showRecord
 * spreads it over the boxes. Saving runs formCheck, which may itself change boxes, then builds the
 * record again from the controls, stores it and passes the new grid cells to mRecordSaved. Code
 * boxes can hold a lookup that is still pending, so the save and clicks on the background resolve
 * it.
 */
#include "masters/partyentry.h"

#include "masters/townboxes.h"

#include "core/amounts.h"
#include "core/db.h"
#include "core/pointer.h"
#include "core/schema.h"
#include "core/sharedroutines.h"
#include "masters/data/partyrules.h"
#include "masters/data/partystore.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/twips.h"
#include "ui/windowkeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <limits>
#include <tuple>

namespace {

constexpr int kNoteLength = PartyTextWidths::note;
constexpr int kTaxIdLength = 50;
constexpr int kMobileLength = 20;
constexpr int kLabelLeft = 120;
constexpr int kBoxLeft = 1560;
// Boxes are 315 twips high, so this step leaves 105 between one row and the next.
constexpr int kRow = 420;

// The values are page indexes in tabMain and positions in m_pages, so they have to follow the
// order of the captions in the constructor.
enum Tab { tabAnagrafica = 0, tabCondizioni = 1, tabDocumenti = 2, tabContabilita = 3 };

EntrySpec partySpec(const PartySide &side)
{
    EntrySpec s;
    s.name = side.name;
    s.enmStyle = EntryStyle::Large;
    s.strNewCaption = QStringLiteral("Nuovo ") + side.strNoun;
    s.strModifyCaption = QStringLiteral("Modifica ") + side.strNoun;
    s.blnCaptionFollowsMode = false;
    s.blnCodeAndDescription = false;
    // Both sides keep their parties in this one table under the same identity. What tells them
    // apart is the type, which recordFromControls works out with partyType.
    s.table.strTable = QStringLiteral("tb_clienti");
    s.table.strIdColumn = QStringLiteral("I_CodCliente");
    s.strCountSubject = side.strCountSubject;
    s.intNotFoundMessage = side.intNotFoundMessage;
    s.intIdentityMessage = side.intIdentityMessage;
    return s;
}

// The label is set 45 twips below the given top, so callers pass the same top for a caption and
// for the box beside it.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    mPlaceTwips(l, left, top + 45, width, 255);
    return l;
}

QLabel *heading(QWidget *parent, const char *text, int top)
{
    QLabel *l = label(parent, QString::fromUtf8(text), kLabelLeft, top, 4000);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

QPushButton *findButton(QWidget *parent, const char *name) { return TownBoxes::mpFindButton(parent, name); }

// The bank's name, with " - Ag. " and its agency when it has one.
QString bankDescription(const QString &strNome, const QString &strAgenzia, bool blnHasAgency)
{
    return blnHasAgency ? strNome + QStringLiteral(" - Ag. ") + strAgenzia : strNome;
}

// The boxes of a party amount from its stored form.
void showAmount(AmountField *field, const QString &strStored)
{
    const PartyAmountBoxes boxes = partyAmountBoxes(strStored);
    field->txtInt()->setText(boxes.strWhole);
    field->txtDec()->setText(boxes.strDecimals);
}

} // namespace

PartySide PartySide::of(bool blnCustomer)
{
    const bool c = blnCustomer;
    PartySide s;
    s.blnCustomer = c;
    s.name = c ? "frmAnaCliente" : "frmAnaFornitore";
    s.strNoun = c ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
    s.strCaption = QStringLiteral("Anagrafica ") + s.strNoun;
    // The check box names the opposite side: a customer can also be saved as a supplier, and a
    // supplier as a customer. Its object name changes along with its caption.
    s.chkName = c ? "chkFornitore" : "chkCliente";
    s.strChkCaption =
        QStringLiteral("Salva anc&he come ") + (c ? QStringLiteral("fornitore") : QStringLiteral("cliente"));
    s.strCountSubject = c ? QStringLiteral("clienti") : QStringLiteral("fornitori");
    s.intNotFoundMessage = c ? 271 : 272;
    s.intIdentityMessage = c ? 116 : 269;
    return s;
}

PartyEntryWindow::PartyEntryWindow(const PartySide &side, int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                   const QString &strMainCodice)
    : EntryWindow(partySpec(side), enmActionForm, objFlex, objStbPanelRows, strMainCodice), m_side(side)
{
    setWindowTitle(side.strCaption);
    setFixedClientTwips(9120, 7200);

    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabMain->tabBar()->setFocusPolicy(Qt::StrongFocus);
    mPlaceTwips(tabMain, 120, 120, 8880, 6360);
    const char *captions[] = {"Anagra&fica", "&Condizioni di Vendita ", "D&ocumenti di Vendita ", "Contab&ilità "};
    QFont bold = font();
    bold.setBold(true);
    for (int t = 0; t < 4; ++t) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tabMainPage%1").arg(t));
        tabMain->addTab(page, QString::fromUtf8(captions[t]));
        m_pages << page;
        // Each page gets its own copy of the action label, since a label placed on one page is
        // hidden with it. formModeSet fills and shows all of them.
        auto *l = new QLabel(page);
        l->setObjectName(QStringLiteral("lblActionTab%1").arg(t));
        l->setFont(bold);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mPlaceTwips(l, 4560, 60, 4080, 285);
        l->hide();
        m_actionLabels << l;
        // Through this filter, and the two on the tab widget and its bar, eventFilter sees mouse
        // releases on the window's background and resolves a pending code.
        page->installEventFilter(this);
    }
    tabMain->installEventFilter(this);
    tabMain->tabBar()->installEventFilter(this);

    // The hint labels have to exist before they are placed further down, and before a town box
    // gets the focus, because eventFilter then shows lblApriLista.
    codeFields()->createHintLabels(this);
    buildAnagrafica(m_pages[tabAnagrafica]);
    buildCondizioni(m_pages[tabCondizioni]);
    buildDocumenti(m_pages[tabDocumenti]);
    buildContabilita(m_pages[tabContabilita]);

    mPlaceTwips(codeFields()->lblConfCodice(), 120, 6720, 1800, 255);
    mPlaceTwips(codeFields()->lblApriLista(), 2040, 6720, 1700, 255);
    mPlaceTwips(cmdSalva, 5010, 6630, 1215, 375);
    mPlaceTwips(cmdNuovo, 6360, 6630, 1215, 375);
    mPlaceTwips(cmdChiudi, 7710, 6630, 1215, 375);

    // Connected only after all the pages are built. Adding the first tab already emits
    // currentChanged, and tabMain_Click leads to SetTabOrder, which uses the fields of every page;
    // an earlier connection would reach them before they exist.
    connect(tabMain, &QTabWidget::currentChanged, this, &PartyEntryWindow::tabMain_Click);
    mFocusFirstFieldOnTabSwitch(tabMain);
    connect(txtAnaRagSoc, &QLineEdit::textChanged, this, &PartyEntryWindow::txtAnaRagSoc_Change);
}

QLineEdit *PartyEntryWindow::textBox(QWidget *page, const char *name, int intMaxLength)
{
    auto *t = new QLineEdit(page);
    t->setObjectName(QString::fromLatin1(name));
    t->setMaxLength(intMaxLength);
    return t;
}

// Builds one row of caption, code box, find button and description, and ties the controls together
// in a CodeField. The lookup turns a typed code into a row, and the search opens a picker. intTab
// must be the page the row is built on, as a failed lookup brings that page forward.
CodeField *PartyEntryWindow::codeField(QWidget *page, const char *caption, int top, LookupKind kind, int intTab,
                                       const char *cod, const char *des, const char *trova, CodeField::LookupFn lookup,
                                       CodeField::SearchFn search)
{
    label(page, QString::fromUtf8(caption), kLabelLeft, top, 1400);
    QLineEdit *txtCod = textBox(page, cod, 10);
    QPushButton *cmdTrova = findButton(page, trova);
    QLineEdit *txtDes = textBox(page, des, 32767);
    mPlaceTwips(txtCod, kBoxLeft, top, 1200, 315);
    mPlaceTwips(cmdTrova, 2820, top, 405, 315);
    mPlaceTwips(txtDes, 3285, top, 5280, 315);
    auto *f = new CodeField(codeFields(), kind, txtCod, txtDes, cmdTrova);
    // A description longer than its box shows from its start (the tooltip
    // holds the whole text).
    connect(txtDes, &QLineEdit::textChanged, txtDes, [txtDes] { txtDes->setCursorPosition(0); });
    f->setLookup(std::move(lookup));
    f->setSearch(std::move(search));
    // A code that is not found brings its page to the front. When the
    // lookup ran because another page was being brought up (the focus left
    // the box as its page hid), that page change finishes after the lookup:
    // once it has, the field's page comes back and the box takes the focus.
    f->setFailed([this, intTab, txtCod] {
        tabMain->setCurrentIndex(intTab);
        // A zero timer runs once control is back in the event loop, when the page change under way
        // has finished. txtCod is the timer's context object, so the call is dropped if the box is
        // destroyed first.
        QTimer::singleShot(0, txtCod, [this, intTab, txtCod] {
            // Nothing is left to do when the field's page is in front and a visible control has
            // the focus. A focus widget on a hidden page doesn't count, so the box takes the focus
            // in that case.
            if (tabMain->currentIndex() == intTab && txtCod->isVisible() && QApplication::focusWidget() &&
                QApplication::focusWidget()->isVisible())
                return;
            tabMain->setCurrentIndex(intTab);
            txtCod->setFocus(Qt::OtherFocusReason);
        });
    });
    return f;
}

// Creates the four controls of a town without placing them; the callers lay them out, as the main
// page and the address groups use different positions.
PartyEntryWindow::TownBoxes PartyEntryWindow::townField(QWidget *page, const char *comune, const char *trova,
                                                        const char *provincia, const char *cap)
{
    TownBoxes t;
    t.txtComune = textBox(page, comune, 50);
    t.cmdTrova = findButton(page, trova);
    t.txtProvincia = textBox(page, provincia, 2);
    t.txtCap = textBox(page, cap, 5);
    t.txtComune->installEventFilter(this);
    // The lambda holds its own copy of t, because the local is gone by the time the button is
    // clicked. The copy has the same widget pointers, so the pick lands in the right group.
    connect(t.cmdTrova, &QPushButton::clicked, this, [this, t] { cmdTrovaComune_Click(t); });
    return t;
}

void PartyEntryWindow::buildAnagrafica(QWidget *page)
{
    // y runs down the page and is shared with the pair lambda, which advances it by itself. The
    // order of the calls thus fixes the rows: 480, 900, 1320 and 1740, then the three pairs at
    // 2160, 2580 and 3000, and the notes at 3420.
    int y = 480;
    label(page, QStringLiteral("Rag. sociale:"), kLabelLeft, y, 1400);
    txtAnaRagSoc = textBox(page, "txtAnaRagSoc", PartyTextWidths::ragioneSociale);
    QFont bold = txtAnaRagSoc->font();
    bold.setBold(true);
    txtAnaRagSoc->setFont(bold);
    mPlaceTwips(txtAnaRagSoc, kBoxLeft, y, 7005, 315);

    y += kRow;
    label(page, QStringLiteral("Indirizzo:"), kLabelLeft, y, 1400);
    txtAnaIndirizzo = textBox(page, "txtAnaIndirizzo", PartyTextWidths::indirizzo);
    mPlaceTwips(txtAnaIndirizzo, kBoxLeft, y, 7005, 315);

    y += kRow;
    label(page, QStringLiteral("Comune:"), kLabelLeft, y, 1400);
    m_anaTown = townField(page, "txtAnaComune", "cmdAnaTrovaComune", "txtAnaProvincia", "txtAnaCap");
    mPlaceTwips(m_anaTown.txtComune, kBoxLeft, y, 3600, 315);
    mPlaceTwips(m_anaTown.cmdTrova, 5220, y, 405, 315);
    y += kRow;
    label(page, QStringLiteral("Provincia:"), kLabelLeft, y, 1400);
    mPlaceTwips(m_anaTown.txtProvincia, kBoxLeft, y, 600, 315);
    label(page, QStringLiteral("Cap:"), 2400, y, 600);
    mPlaceTwips(m_anaTown.txtCap, 3000, y, 900, 315);
    // The main postcode takes digits only.
    AmountField::mSetDigitsOnly(m_anaTown.txtCap);

    // Two boxes side by side on each of the next rows.
    const auto pair = [&](const char *label1, const char *name1, int len1, const char *label2, const char *name2,
                          int len2) {
        y += kRow;
        label(page, QString::fromUtf8(label1), kLabelLeft, y, 1400);
        QLineEdit *left = textBox(page, name1, len1);
        mPlaceTwips(left, kBoxLeft, y, 2880, 315);
        label(page, QString::fromUtf8(label2), 4560, y, 1200);
        QLineEdit *right = textBox(page, name2, len2);
        mPlaceTwips(right, 5805, y, 2760, 315);
        return std::pair{left, right};
    };
    // The VAT number and the tax code take up to 50 characters here and the
    // mobile number 20, as the window gives them (the customer import cuts
    // its cells to widths of its own).
    std::tie(txtAnaPIva, txtAnaCodiceFiscale) =
        pair("P. IVA:", "txtAnaPIva", kTaxIdLength, "Codice fisc.:", "txtAnaCodiceFiscale", kTaxIdLength);
    std::tie(txtAnaTelefono, txtAnaFax) = pair("Telefono:", "txtAnaTelefono", PartyTextWidths::telefono, "Fax:", "txtAnaFax",
                                             PartyTextWidths::fax);
    std::tie(txtAnaEMail, txtAnaCellulare) = pair("EMail:", "txtAnaEMail", PartyTextWidths::email, "Cellulare:", "txtAnaCellulare",
                                              kMobileLength);

    y += kRow;
    label(page, QStringLiteral("Note:"), kLabelLeft, y, 1400);
    txtAnaNote = new QPlainTextEdit(page);
    txtAnaNote->setObjectName(QStringLiteral("txtAnaNote"));
    // Tab leaves the notes instead of writing a tab character into them, so the keyboard order set
    // by SetTabOrder carries on past this box.
    txtAnaNote->setTabChangesFocus(true);
    txtAnaNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The number of lines is left open by passing the largest int; kNoteLength is the limit that
    // counts.
    mSetLineLimit(txtAnaNote, std::numeric_limits<int>::max(), kNoteLength);
    txtAnaNote->installEventFilter(this);
    mPlaceTwips(txtAnaNote, kBoxLeft, y, 7005, 1215);

    // The notes box is 1215 high and 1320 adds the usual gap of 105, which puts the check box at
    // 3420 + 1320 = 4740.
    y += 1320;
    chkOther = new QCheckBox(m_side.strChkCaption, page);
    chkOther->setObjectName(QString::fromLatin1(m_side.chkName));
    mPlaceTwips(chkOther, kBoxLeft, y, 4000, 285);
}

void PartyEntryWindow::buildCondizioni(QWidget *page)
{
    heading(page, "Pagamento e Banca", 420);
    m_fldPagamento = codeField(page, "Pagamento:", 780, lookupPagamento, tabCondizioni, "txtCondVenCodPagamento",
                               "txtCondVenDescPagamento", "cmdCondVenTrovaPagamento", &mvntGetPagamento,
                               &frmListSearchPagamenti::RunMe);

    // The bank: a number, shown with its agency.
    m_fldBanca = codeField(
        page, "Banca:", 1200, lookupBanca, tabCondizioni, "txtCondVenCodBanca", "txtCondVenDescBanca",
        "cmdCondVenTrovaBanca",
        [](const QString &strCode) {
            // The conversion only tests the text: its value is dropped, and the text itself goes
            // to mvntGetBanca. Text that isn't a number shows message 123 and yields an empty
            // result.
            bool ok = false;
            strCode.toLongLong(&ok);
            if (!ok) {
                mintShowMessage(123);
                return DbRows();
            }
            return mvntGetBanca(strCode);
        },
        [](QString &strCodice, QString &strDescrizione) {
            QString strNome, strAgenzia;
            const int r = frmListSearchBanche::RunMe(strCodice, strNome, strAgenzia);
            strDescrizione = bankDescription(strNome, strAgenzia, !strAgenzia.trimmed().isEmpty());
            return r;
        });
    AmountField::mSetDigitsOnly(m_fldBanca->txtCod());
    // Name and agency come as separate columns, so the description is put together here: "Alfa"
    // with agency "Centro" gives "Alfa - Ag. Centro", while a blank agency leaves "Alfa" alone.
    // The tooltip gets the same text, since the box may be too narrow for it.
    m_fldBanca->setFound([this](const DbRows &row) {
        const QString agency = row.text(2, 0);
        const QString desc = mstrCapitalize(bankDescription(row.text(1, 0), agency, !agency.trimmed().isEmpty()));
        m_fldBanca->txtDes()->setText(desc);
        m_fldBanca->txtDes()->setToolTip(desc);
    });

    heading(page, "Listino - IVA", 1740);
    m_fldListino =
        codeField(page, "Listino:", 2100, lookupListino, tabCondizioni, "txtCondVenCodListino", "txtCondVenDescListino",
                  "cmdCondVenTrovaListino", &mvntGetListino, &frmListSearchListini::RunMe);
    m_fldIva = codeField(page, "IVA:", 2520, lookupCodiceIva, tabCondizioni, "txtCondVenCodIva", "txtCondVenDescIva",
                         "cmdCondVenTrovaIva", &mvntGetCodiceIva, &frmListSearchCodiciIva::RunMe);

    m_fldFido = amountField(page, "Fido:", "CondVenFido", 2940, 9, 1500, "€");

    // A supplier's page ends here, so m_fldAgente and m_fldProvv are never created for one. Code
    // that uses either has to test the pointer or the side first.
    if (!m_side.blnCustomer)
        return;
    heading(page, "Agenti e Provvigioni", 3480);
    m_fldAgente =
        codeField(page, "Agente:", 3840, lookupAgente, tabCondizioni, "txtCondVenCodAgente", "txtCondVenDescAgente",
                  "cmdCondVenTrovaAgente", &mvntGetAgente, &frmListSearchAgenti::RunMe);
    // Two whole digits and two decimals are asked for here, against nine whole digits for the
    // credit amount above.
    m_fldProvv = amountField(page, "Provvigione:", "CondVenProvv", 4260, 2, 450, "%");
}

AmountField *PartyEntryWindow::amountField(QWidget *page, const char *caption, const char *name, int top,
                                           int intIntLength, int intIntWidth, const char *unit)
{
    label(page, QString::fromUtf8(caption), kLabelLeft, top, 1400);
    // The caret stays where the click puts it in the whole part.
    AmountField *f = AmountField::create(page, QString::fromLatin1(name), intIntLength, 2, AmountField::Sign::Plain,
                                         AmountField::FocusCaret::Keep);
    mPlaceTwips(f->txtInt(), kBoxLeft, top, intIntWidth, 315);
    // The remaining parts are placed from the end of the whole part. For a width of 1500 the comma
    // stands at 1560 + 1500 = 3060, the decimals at 3195 and the unit at 3690, just past the
    // decimals' end at 3645.
    const int comma = kBoxLeft + intIntWidth;
    mPlaceTwips(f->lblComma(), comma, top, 120, 315);
    mPlaceTwips(f->txtDec(), comma + 135, top, 450, 315);
    label(page, QString::fromUtf8(unit), comma + 630, top, 300);
    return f;
}

// Lays out a heading with the street 360 below it and the town row another 420 down: a top of 420
// gives 780 and 1200. It creates the street box and returns it, but only places the town's
// controls, which must exist already.
QLineEdit *PartyEntryWindow::addressGroup(QWidget *page, const char *title, int top, const char *indirizzo,
                                          TownBoxes &town)
{
    heading(page, title, top);
    label(page, QStringLiteral("Indirizzo:"), kLabelLeft, top + 360, 1400);
    QLineEdit *txtIndirizzo = textBox(page, indirizzo, 50);
    mPlaceTwips(txtIndirizzo, kBoxLeft, top + 360, 7005, 315);
    const int y = top + 360 + kRow;
    label(page, QStringLiteral("Comune:"), kLabelLeft, y, 1400);
    mPlaceTwips(town.txtComune, kBoxLeft, y, 3300, 315);
    mPlaceTwips(town.cmdTrova, 4920, y, 405, 315);
    label(page, QStringLiteral("Provincia:"), 5520, y, 1020);
    mPlaceTwips(town.txtProvincia, 6540, y, 450, 315);
    label(page, QStringLiteral("Cap:"), 7140, y, 480);
    mPlaceTwips(town.txtCap, 7620, y, 945, 315);
    return txtIndirizzo;
}

void PartyEntryWindow::buildDocumenti(QWidget *page)
{
    // The town's controls are created first because addressGroup places them through these
    // pointers. The same order holds for the second group further down.
    m_destTown =
        townField(page, "txtDestMerciComune", "cmdDestMerciTrovaComune", "txtDestMerciProvincia", "txtDestMerciCap");
    txtDestMerciIndirizzo = addressGroup(page, "Destinazione merci", 420, "txtDestMerciIndirizzo", m_destTown);

    heading(page, "Destinazione", 1740);
    m_fldVettore = codeField(page, "Vettore:", 2100, lookupVettore, tabDocumenti, "txtAspCodVettore",
                             "txtAspDescVettore", "cmdAspTrovaVettore", &mvntGetVettore, &frmListSearchVettori::RunMe);
    m_fldPorto = codeField(page, "Porto:", 2520, lookupPorto, tabDocumenti, "txtAspCodPorto", "txtAspDescPorto",
                           "cmdAspTrovaPorto", &mvntGetPorto, &frmListSearchPorti::RunMe);

    m_invioTown =
        townField(page, "txtInvioFattComune", "cmdInvioFattTrovaComune", "txtInvioFattProvincia", "txtInvioFattCap");
    txtInvioFattIndirizzo = addressGroup(page, "Invio documenti", 3060, "txtInvioFattIndirizzo", m_invioTown);
}

void PartyEntryWindow::buildContabilita(QWidget *page)
{
    heading(page, "Dati", 420);
    // Any account of the chart; its picker lists them all, its switch to the
    // parties locked.
    m_fldConto = codeField(
        page, "Conto:", 780, lookupConto, tabContabilita, "txtContCodConto", "txtContDescConto", "cmdContTrovaConto",
        [](const QString &strCode) { return mvntGetConto(strCode, QString()); },
        [](QString &strCodice, QString &strDescrizione) {
            // The picker also reports the account's group through these three strings. They are
            // dropped on return, and only the code and the description go on to the field.
            QString strCodGruppo, strDescGruppo, strTipoGruppo;
            return frmListSearchConti::RunMe(strCodice, strDescrizione, strCodGruppo, strDescGruppo, strTipoGruppo,
                                             true);
        });
}

QWidget *PartyEntryWindow::firstField()
{
    return txtAnaRagSoc;
}

// ---------------------------------------------------------------------------
// Modes, tabs and tab order

void PartyEntryWindow::formPrepare()
{
    SetTabOrder(tabAnagrafica, true, false, false, false);
}

void PartyEntryWindow::formReset()
{
    chkOther->setChecked(false);
    m_fldFido->txtDec()->setMaxLength(2);
    m_fldFido->txtDec()->setText(QStringLiteral("00"));
    if (m_fldProvv)
        m_fldProvv->txtDec()->setText(QStringLiteral("00"));
}

void PartyEntryWindow::formModeSet()
{
    // The action text is copied from lblAction to the label of each page, so the mode can be read
    // whichever page is in front.
    for (QLabel *l : std::as_const(m_actionLabels)) {
        l->setText(lblAction->text());
        l->show();
    }
    m_fldFido->txtDec()->setMaxLength(2);
    // When a party is modified the other three pages open at once. For a new one they stay closed
    // until a name is typed, when txtAnaRagSoc_Change opens them.
    const bool blnOpen = mode() == actModify;
    for (int t = tabCondizioni; t <= tabContabilita; ++t)
        tabMain->setTabEnabled(t, blnOpen);
    tabMain->setCurrentIndex(tabAnagrafica);
}

void PartyEntryWindow::txtAnaRagSoc_Change()
{
    // A name made only of blanks counts as none. Clearing the name closes the three other pages
    // again, in either mode, and typing one reopens them.
    const bool blnName = !txtAnaRagSoc->text().trimmed().isEmpty();
    for (int t = tabCondizioni; t <= tabContabilita; ++t)
        tabMain->setTabEnabled(t, blnName);
}

void PartyEntryWindow::tabMain_Click(int intTab)
{
    SetTabOrder(intTab, intTab == tabAnagrafica, intTab == tabCondizioni, intTab == tabDocumenti,
                intTab == tabContabilita);
}

// Works in two steps. First it chains the controls of the front page between the tab bar and the
// three bottom buttons; then it switches the tab stops of all four pages by the flags, so Tab
// doesn't stop in a box whose page is behind.
void PartyEntryWindow::SetTabOrder(int intTab, bool blnTab0, bool blnTab1, bool blnTab2, bool blnTab3)
{
    QList<QWidget *> order{tabMain->tabBar()};
    switch (intTab) {
    case tabAnagrafica:
        order << txtAnaRagSoc << txtAnaIndirizzo << m_anaTown.txtComune << m_anaTown.cmdTrova << m_anaTown.txtProvincia
              << m_anaTown.txtCap << txtAnaPIva << txtAnaCodiceFiscale << txtAnaTelefono << txtAnaFax << txtAnaEMail
              << txtAnaCellulare << txtAnaNote << chkOther;
        break;
    case tabCondizioni:
        for (CodeField *f : {m_fldPagamento, m_fldBanca, m_fldListino, m_fldIva})
            order << f->txtCod() << f->cmdTrova();
        order << m_fldFido->txtInt() << m_fldFido->txtDec();
        if (m_fldAgente)
            order << m_fldAgente->txtCod() << m_fldAgente->cmdTrova() << m_fldProvv->txtInt() << m_fldProvv->txtDec();
        break;
    case tabDocumenti:
        order << txtDestMerciIndirizzo << m_destTown.txtComune << m_destTown.cmdTrova << m_destTown.txtProvincia
              << m_destTown.txtCap << m_fldVettore->txtCod() << m_fldVettore->cmdTrova() << m_fldPorto->txtCod()
              << m_fldPorto->cmdTrova() << txtInvioFattIndirizzo << m_invioTown.txtComune << m_invioTown.cmdTrova
              << m_invioTown.txtProvincia << m_invioTown.txtCap;
        break;
    // The accounting page is handled as the default case, so an index outside the enum ends up
    // here too.
    default:
        order << m_fldConto->txtCod() << m_fldConto->cmdTrova();
        break;
    }
    order << cmdSalva << cmdNuovo << cmdChiudi;
    mSetTabOrder(order);

    // The four groups list the boxes that the flags turn on and off. Find buttons and decimal
    // boxes stand in the chain above but not here, so their own tab-stop setting is left as it is.
    const QList<QWidget *> stops0{txtAnaRagSoc,     txtAnaIndirizzo, m_anaTown.txtComune, m_anaTown.txtProvincia,
                                  m_anaTown.txtCap, txtAnaPIva,      txtAnaCodiceFiscale, txtAnaTelefono,
                                  txtAnaFax,        txtAnaEMail,     txtAnaCellulare,     txtAnaNote,
                                  chkOther};
    QList<QWidget *> stops1{m_fldPagamento->txtCod(), m_fldBanca->txtCod(), m_fldListino->txtCod(), m_fldIva->txtCod(),
                            m_fldFido->txtInt()};
    if (m_fldAgente)
        stops1 << m_fldAgente->txtCod() << m_fldProvv->txtInt();
    const QList<QWidget *> stops2{txtDestMerciIndirizzo, m_destTown.txtComune,   m_destTown.txtProvincia,
                                  m_destTown.txtCap,     m_fldVettore->txtCod(), m_fldPorto->txtCod(),
                                  txtInvioFattIndirizzo, m_invioTown.txtComune,  m_invioTown.txtProvincia,
                                  m_invioTown.txtCap};
    const QList<QWidget *> stops3{m_fldConto->txtCod()};
    const QList<std::pair<QList<QWidget *>, bool>> groups{
        {stops0, blnTab0}, {stops1, blnTab1}, {stops2, blnTab2}, {stops3, blnTab3}};
    for (const auto &[group, blnStop] : groups)
        for (QWidget *w : group)
            mSetTabStop(w, blnStop);
    // The tab bar stays a stop on each page, which lets the keyboard reach the other pages.
    mSetTabStop(tabMain->tabBar(), true);
}

// ---------------------------------------------------------------------------
// Town pickers, notes box, background clicks

void PartyEntryWindow::cmdTrovaComune_Click(const TownBoxes &town)
{
    QString strNomeComune, strSiglaProvincia, strCap;
    // Any result but -1 means no town was picked, and the boxes keep what they hold. A pick
    // replaces town, province and postcode together, so the three belong to the same place.
    if (frmListSearchComuni::RunMe(strNomeComune, strSiglaProvincia, strCap) != -1)
        return;
    town.txtComune->setText(mstrCapitalize(strNomeComune));
    town.txtProvincia->setText(strSiglaProvincia);
    town.txtCap->setText(strCap);
    town.txtComune->setFocus(Qt::OtherFocusReason);
    town.txtComune->setCursorPosition(int(town.txtComune->text().size()));
}

bool PartyEntryWindow::ResolveCodeFields()
{
    return codeFields()->ResolveCodeFields();
}

// Only watches: whatever it does here, the event goes on to EntryWindow::eventFilter, and that
// answer is returned.
bool PartyEntryWindow::eventFilter(QObject *o, QEvent *e)
{
    for (const TownBoxes *t : {&m_anaTown, &m_destTown, &m_invioTown}) {
        if (o != t->txtComune)
            continue;
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            // The town boxes are not CodeFields, so the hint about opening the list is switched
            // here as they gain and lose the focus.
            codeFields()->lblApriLista()->setVisible(e->type() == QEvent::FocusIn);
        } else if (e->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(e);
            // The key works on its release and repeats are skipped, so holding F11 down opens the
            // picker once.
            if (k->key() == Qt::Key_F11 && !k->isAutoRepeat() && mblnPlainKey(k))
                t->cmdTrova->click();
        }
    }
    if (o == txtAnaNote && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // Enter in the notes makes a new line, not a save.
        cmdSalva->setDefault(e->type() == QEvent::FocusOut);
    }
    // A click on the background need not move the focus out of a code box, so the pending lookup
    // is started here. For an object that is no widget the cast gives null, which m_pages doesn't
    // contain.
    if (e->type() == QEvent::MouseButtonRelease &&
        (o == tabMain || o == tabMain->tabBar() || m_pages.contains(qobject_cast<QWidget *>(o))))
        ResolveCodeFields();
    return EntryWindow::eventFilter(o, e);
}

void PartyEntryWindow::mouseReleaseEvent(QMouseEvent *e)
{
    // Does the same for the bare parts of the window itself, around the tabs and the buttons.
    ResolveCodeFields();
    EntryWindow::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------------------
// Load

void PartyEntryWindow::formLoad()
{
    if (mode() != actModify) {
        EntryWindow::formLoad();
        return;
    }
    // This branch doesn't pass through EntryWindow::formLoad, so it sets up the first page's tab
    // order by itself.
    formPrepare();
    PartyRecord record;
    PartyResult result;
    {
        HourglassScope hourglass;
        bool blnNumber = false;
        // The key comes as text: " 42 " is read as 42, while an empty or non-numeric key leaves
        // blnNumber false and is reported as not found without asking the store.
        const qint64 lngId = strKey().trimmed().toLongLong(&blnNumber);
        if (blnNumber)
            result = PartyStore(m_side.table()).load(lngId, record);
        else
            result.outcome = PartyOutcome::NotFound;
        if (result.ok()) {
            // The stored values are shown whole, whatever the boxes take.
            LoadedTextScope loading(this);
            // The mode is switched before the record is shown, so the values from the record are
            // the last ones written to the boxes.
            SetFormMode(false);
            showRecord(record);
        }
    }
    // The two failures are told apart for the user: a database error shows its own text, and
    // anything else shows the side's not-found message. In both cases the window isn't marked as
    // loaded.
    if (!result.ok()) {
        mSetPointerNormal();
        if (result.outcome == PartyOutcome::Failed)
            mShowDbError(result.error);
        else
            mintShowMessage(m_side.intNotFoundMessage);
    }
    // The codes just shown came with the record, so no lookup for them should be left waiting.
    codeFields()->clearPending();
    if (result.ok())
        mMarkLoaded();
}

void PartyEntryWindow::showRecord(const PartyRecord &r)
{
    txtAnaRagSoc->setText(mstrCapitalize(r.strRagioneSociale));
    txtAnaIndirizzo->setText(mstrCapitalize(r.main.strIndirizzo));
    m_anaTown.txtComune->setText(mstrCapitalize(r.main.strComune));
    // A blank name leaves the box as it was, so its change handler did not
    // run: the tabs follow the name all the same.
    txtAnaRagSoc_Change();
    m_anaTown.txtProvincia->setText(r.main.strProvincia);
    m_anaTown.txtCap->setText(r.main.strCap);
    txtAnaPIva->setText(r.strPartitaIva);
    txtAnaCodiceFiscale->setText(r.strCodiceFiscale);
    txtAnaTelefono->setText(r.strTelefono);
    txtAnaFax->setText(r.strFax);
    txtAnaEMail->setText(r.strEmail);
    txtAnaCellulare->setText(r.strCellulare);
    mSetMultiLineText(txtAnaNote, r.strNote);

    // A code shows only when its master row still exists.
    const auto showCode = [](CodeField *f, const PartyCode &code) {
        if (code.blnFound)
            f->mShow(code.strCode, code.strDescription);
    };
    showCode(m_fldPagamento, r.pagamento);
    // The bank's code is a number and its description has two parts, so it can't go through
    // showCode like the others.
    if (r.banca.blnFound)
        m_fldBanca->mShow(QString::number(r.banca.lngCode),
                          bankDescription(r.banca.strName, r.banca.strAgency, r.banca.blnHasAgency));
    showCode(m_fldListino, r.listino);
    showCode(m_fldIva, r.iva);
    showAmount(m_fldFido, r.strFido);
    if (m_side.blnCustomer) {
        showCode(m_fldAgente, r.agente);
        showAmount(m_fldProvv, r.strProvvigione);
    }
    const auto showAddress = [](QLineEdit *txtIndirizzo, const TownBoxes &town, const PartyAddress &a) {
        txtIndirizzo->setText(mstrCapitalize(a.strIndirizzo));
        town.txtComune->setText(mstrCapitalize(a.strComune));
        town.txtProvincia->setText(a.strProvincia);
        town.txtCap->setText(a.strCap);
    };
    showAddress(txtDestMerciIndirizzo, m_destTown, r.destinazione);
    showCode(m_fldVettore, r.vettore);
    showCode(m_fldPorto, r.porto);
    showAddress(txtInvioFattIndirizzo, m_invioTown, r.invioFatture);
    // Ticked when the stored type covers both sides. recordFromControls goes the other way and
    // makes the type from this tick and the window's side.
    chkOther->setChecked(partyOnBothSides(r.strTipo));
    showCode(m_fldConto, r.conto);
    txtAnaRagSoc->setCursorPosition(int(txtAnaRagSoc->text().size()));
}

// ---------------------------------------------------------------------------
// Save

PartyAddress PartyEntryWindow::addressOf(const QLineEdit *txtIndirizzo, const TownBoxes &town)
{
    // The values are positional and must match the member order of PartyAddress: street, town,
    // province, postcode. They are trimmed, so a box holding only blanks counts as empty when
    // addressFill judges the group.
    return {txtIndirizzo->text().trimmed(), town.txtComune->text().trimmed(), town.txtProvincia->text().trimmed(),
            town.txtCap->text().trimmed()};
}

// Fills in the codes but neither their descriptions nor their blnFound flags, so the result suits
// checking and saving, not showRecord.
PartyRecord PartyEntryWindow::recordFromControls() const
{
    const auto text = [](const QLineEdit *b) { return b->text().trimmed(); };
    // A fault in the typed amount is not looked at here. formCheck tests the same boxes with
    // checkAmount before formSave builds the record it stores.
    const auto amount = [](const AmountField *f) { return partyAmount(f->txtInt()->text(), f->txtDec()->text()).text; };
    PartyRecord r;
    // A new party has no identity yet and gets 0; the real one comes back in the store's result.
    r.lngId = mode() == actNew ? 0 : strKey().trimmed().toLongLong();
    r.strRagioneSociale = text(txtAnaRagSoc);
    r.main = addressOf(txtAnaIndirizzo, m_anaTown);
    r.strPartitaIva = text(txtAnaPIva);
    r.strCodiceFiscale = text(txtAnaCodiceFiscale);
    r.strTelefono = text(txtAnaTelefono);
    r.strFax = text(txtAnaFax);
    r.strEmail = text(txtAnaEMail);
    r.strCellulare = text(txtAnaCellulare);
    r.strNote = mstrTrimSpaces(mstrMultiLineText(txtAnaNote));
    r.strTipo = partyType(m_side.table(), chkOther->isChecked());

    r.pagamento.strCode = m_fldPagamento->strCode();
    bool blnNumber = false;
    const qint64 lngBanca = m_fldBanca->strCode().toLongLong(&blnNumber);
    // The bank is kept as a number, so an empty or unreadable code becomes 0.
    r.banca.lngCode = blnNumber ? lngBanca : 0;
    r.listino.strCode = m_fldListino->strCode();
    r.iva.strCode = m_fldIva->strCode();
    r.strFido = amount(m_fldFido);
    if (m_fldAgente)
        r.agente.strCode = m_fldAgente->strCode();
    if (m_fldProvv)
        r.strProvvigione = amount(m_fldProvv);

    r.destinazione = addressOf(txtDestMerciIndirizzo, m_destTown);
    r.vettore.strCode = m_fldVettore->strCode();
    r.porto.strCode = m_fldPorto->strCode();
    r.invioFatture = addressOf(txtInvioFattIndirizzo, m_invioTown);
    r.conto.strCode = m_fldConto->strCode();
    return r;
}

bool PartyEntryWindow::checkAddressGroup(QLineEdit *txtIndirizzo, const TownBoxes &town, int intMessage)
{
    switch (addressFill(addressOf(txtIndirizzo, town))) {
    case AddressFill::Empty:
        // An untouched group takes over the main address, so this check changes the boxes. It
        // relies on formCheck having already found the main address complete; otherwise it would
        // copy a partial one.
        txtIndirizzo->setText(txtAnaIndirizzo->text());
        town.txtCap->setText(m_anaTown.txtCap->text());
        town.txtComune->setText(m_anaTown.txtComune->text());
        town.txtProvincia->setText(m_anaTown.txtProvincia->text());
        return true;
    case AddressFill::Complete:
        return true;
    case AddressFill::Partial:
        break;
    }
    // The page is brought forward before refuse gets the street box, because a control on a hidden
    // page can't show the focus.
    tabMain->setCurrentIndex(tabDocumenti);
    return refuse(intMessage, txtIndirizzo);
}

bool PartyEntryWindow::checkAmount(AmountField *field, int intMessage)
{
    const TypedAmount amount = partyAmount(field->txtInt()->text(), field->txtDec()->text());
    if (amount.ok())
        return true;
    mSetPointerNormal();
    mintShowMessage(intMessage);
    // Both amounts stand on this page, so it can be fixed here. The fault then decides which half
    // gets the focus: the whole part, or else the decimals.
    tabMain->setCurrentIndex(tabCondizioni);
    AmountField::mFocusAndSelect(amount.fault == TypedAmount::Fault::Whole ? field->txtInt() : field->txtDec());
    return false;
}

// Stops at the first failure. The name and main address come first, because the two other address
// groups may be filled from that address; the pending code comes last.
bool PartyEntryWindow::formCheck()
{
    const PartyRecord record = recordFromControls();
    if (partyNameMissing(record)) {
        tabMain->setCurrentIndex(tabAnagrafica);
        return refuse(113, txtAnaRagSoc);
    }
    if (addressFill(record.main) != AddressFill::Complete) {
        tabMain->setCurrentIndex(tabAnagrafica);
        return refuse(188, txtAnaIndirizzo);
    }
    // Missing tax numbers are a question, not a refusal: Yes carries on with the checks, and any
    // other answer leads back to the VAT box.
    if (partyTaxIdsMissing(record)) {
        mSetPointerNormal();
        if (mintShowMessage(190) != vbYes) {
            tabMain->setCurrentIndex(tabAnagrafica);
            txtAnaPIva->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!checkAddressGroup(txtDestMerciIndirizzo, m_destTown, 191))
        return false;
    if (!checkAddressGroup(txtInvioFattIndirizzo, m_invioTown, 189))
        return false;
    if (!checkAmount(m_fldFido, 114))
        return false;
    if (m_fldProvv && !checkAmount(m_fldProvv, 115))
        return false;
    // A code can still wait for its lookup if saving starts while its box has the focus. When the
    // lookup fails the save stops here, and the field's failure handler brings its page forward.
    if (codeFields()->pending() != lookupNone && !ResolveCodeFields())
        return false;
    return true;
}

void PartyEntryWindow::formSave()
{
    if (!formCheck())
        return;
    // The boxes as the checks left them: an empty address group filled,
    // pending codes resolved.
    const PartyRecord record = recordFromControls();
    const PartyStore store(m_side.table());
    HourglassScope hourglass;
    // The first attempt passes false, so a VAT number held by another party comes back as
    // Duplicate. Only after the user agrees is the same record saved again with true.
    PartyResult result = store.save(record, false);
    if (result.outcome == PartyOutcome::Duplicate) {
        // Another party carries the VAT number: the user decides.
        mSetPointerNormal();
        if (mintShowMessage(270, record.strPartitaIva) != vbYes)
            return;
        // The question needed the normal pointer, although the hourglass scope is still open, so
        // the hourglass is set again for the second attempt.
        mSetPointerHourglass();
        result = store.save(record, true);
    }
    mSetPointerNormal();
    switch (result.outcome) {
    case PartyOutcome::Done:
        break;
    case PartyOutcome::Failed:
        mShowDbError(result.error);
        return;
    default:
        // The party was deleted, or left this side, since the window read it.
        mintShowMessage(m_side.intNotFoundMessage);
        return;
    }
    const bool blnNew = mode() == actNew;
    // The save reported success but gave no identity, so there is no key for a grid row. The
    // window says so and goes back to a new entry without calling mRecordSaved.
    if (blnNew && result.lngId < 1) {
        mintShowMessage(m_side.intIdentityMessage);
        SetFormMode(true);
        return;
    }
    mRecordSaved(formGridCells(blnNew ? QString::number(result.lngId) : strKey(), QString(), QString()));
}

// The second and third arguments are ignored, as this window has no single code and description;
// the cells are read from the boxes. They are positional, so a reordering here shifts the grid's
// columns. Note that the tax code comes before the VAT number, the reverse of their order on the
// page.
QStringList PartyEntryWindow::formGridCells(const QString &strId, const QString &, const QString &)
{
    const auto text = [](const QLineEdit *b) { return b->text().trimmed(); };
    return {strId,
            mstrCapitalize(text(txtAnaRagSoc)),
            mstrCapitalize(text(txtAnaIndirizzo)),
            text(m_anaTown.txtCap),
            mstrCapitalize(text(m_anaTown.txtComune)),
            text(m_anaTown.txtProvincia),
            text(txtAnaCodiceFiscale),
            text(txtAnaPIva),
            text(txtAnaTelefono),
            text(txtAnaFax),
            text(txtAnaEMail),
            mstrTrimSpaces(mstrMultiLineText(txtAnaNote))};
}
