/*
 * Defines the lists of masters, groups, accounts and accounting reasons, and the entry windows of
 * the first three. A listSpec() starts from chartList() and adds its own sort columns; a RunMe()
 * goes through runChart(), which builds the window and runs it. The entry windows share
 * ChartEntryWindow, which lays out the common fields and handles the save, while the members add
 * their lines in the constructor and override the form hooks for showing, checking, storing and
 * listing a record. An account refers to a group and a group to a master, so the master shown with
 * an account is derived from its group and is not stored with it.
 */
#include "accounting/chartofaccounts.h"

#include "accounting/data/charttables.h"
#include "search/searchwindows.h"
#include "ui/entrywindow.h"
#include "ui/fieldcheck.h"
#include "ui/twips.h"
#include "ui/windowkeys.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// --- lists ---------------------------------------------------------------------

// What the lists share: caption, heading, count, the tooltips naming the
// subject (the find button's too), the code in column 0 (the key of modify and delete), the
// report ordered by description or by code, "Codice" sorted as numbers.
ListSpec chartList(const char *name, const QString &strPlural, const QString &strNoun, const TableDef &table,
                   const QString &strFormat, const QList<int> &widths, int intUsageMessage, const char *report)
{
    ListSpec s;
    s.name = name;
    s.strSubject = strPlural;
    s.strSubjectLabel = strPlural.toUpper();
    s.strFindTip = QStringLiteral("Trova ") + strNoun;
    s.table = table;
    s.strFormat = strFormat;
    s.widths = widths;
    s.strCountSubject = strPlural.toLower();
    s.intDeleteKeyCol = 0;
    s.intModifyKeyCol = 0;
    s.intUsageMessage = intUsageMessage;
    s.blnEmptyListWhenNoDb = true;
    // Filled by position: the four plain texts first, then the four that begin with their key.
    // CausaliContabili::listSpec() later replaces two of them by member name.
    s.tips = {QStringLiteral("Nuovo ") + strNoun,
              QStringLiteral("Modifica ") + strNoun,
              QStringLiteral("Elimina ") + strNoun,
              QStringLiteral("Anteprima Lista ") + strPlural,
              QStringLiteral("INS - Nuovo ") + strNoun,
              QStringLiteral("F2 - Modifica ") + strNoun,
              QStringLiteral("CANC - Elimina ") + strNoun,
              QStringLiteral("F7 - Trova ") + strNoun};
    // The numbers are grid columns, so each strFormat passed in has to begin with the code and the
    // description, as the four below do.
    s.criteria = {{QStringLiteral("Codice"), 0, flexSortGenericAscending, 0},
                  {QStringLiteral("Descrizione"), 1, flexSortStringAscending, 1}};
    s.report = ListReport::codeAndDescription(QString::fromLatin1(report), QStringLiteral("Codice"),
                                              QStringLiteral("Desc"));
    return s;
}

// --- entry windows ---------------------------------------------------------------

// Layout of the small chart windows, in twips.
constexpr int kLabelLeft = 360;
// The left offsets depend on each other: on a lookup line the code box runs from 1680 to 2880 and
// its find button from 2940 to 3270, just short of kDesLeft at 3300. Widening one means moving the
// next.
constexpr int kBoxLeft = 1680;
// The step from one line to the next; the boxes are 315 high, which leaves 105 between two of
// them.
constexpr int kLine = 420;
constexpr int kDesLeft = 3300;
// The right edge of the frame, which starts at 120 and is kRight - 120 wide. The window itself is
// 120 wider.
constexpr int kRight = 8400;

// The settings the three windows have in common. What differs is passed in: the noun, the table,
// the length of the description and the number of the message for a record that is not found.
EntrySpec chartEntry(const char *name, const QString &strNoun, const TableDef &table, const QString &strCount,
                     int intDescLength, int intNotFound)
{
    EntrySpec s;
    s.name = name;
    s.enmStyle = EntryStyle::Small;
    s.strNewCaption = QStringLiteral("Nuovo ") + strNoun;
    s.strModifyCaption = QStringLiteral("Modifica ") + strNoun;
    s.table = table;
    s.strCountSubject = strCount;
    // The class, group and master boxes take 10 characters as well, so a code entered in one
    // window fits the box that refers to it in another.
    s.intCodeLength = 10;
    s.intDescLength = intDescLength;
    s.intNotFoundMessage = intNotFound;
    s.intDuplicateMessage = 129;
    s.intDuplicateKind = MsgKind::Error;
    s.blnCapitaliseGridDescription = false;
    return s;
}

// A read-only box: button-face, bold, no tab stop.
QLineEdit *shownBox(QWidget *parent, const char *name, bool blnBold)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    mSetLocked(box, true);
    mSetTabStop(box, false);
    if (blnBold) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    return box;
}

// The base of the three: frame, code and description on the first two
// lines, the member's lines below, the buttons at the bottom. The chart
// windows keep no pending lookup: a code box is looked up when it is left
// or confirmed with F9, and the save tests it itself.
class ChartEntryWindow : public EntryWindow
{
public:
    // Kept apart from the constructor because the form hooks are virtual: called while the base is
    // being built, they would not reach the member's overrides. runChart() calls it once the whole
    // object exists.
    int run() { return runEntry(); }

protected:
    // Lays out the code and description lines only. The member's constructor adds its own lines
    // afterwards and has to end with finishLayout(), which places the frame, the hints and the
    // buttons and sets the tab order.
    ChartEntryWindow(const EntrySpec &entryConfig, int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strCodice)
        : EntryWindow(entryConfig, enumActionForm, objFlex, objStbPanelRows, strCodice)
    {
        m_fraMain = new QGroupBox(this);
        m_fraMain->setObjectName(QStringLiteral("fraMain"));
        // The frame is created after the boxes of EntryWindow and would therefore lie on top of
        // them; lowering it keeps them visible and clickable.
        m_fraMain->lower();
        mpCaption(this, QStringLiteral("Codice:"), kLabelLeft, 300, 1200);
        mPlaceTwips(txtCodice, kBoxLeft, 300, 1500, 315);
        mPlaceTwips(cmdProponiCodice, kBoxLeft + 1560, 300, 330, 315);
        mPlaceTwips(lblAction, kDesLeft + 400, 345, kRight - kDesLeft - 520, 285);
        lblAction->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mpCaption(this, QStringLiteral("Descrizione:"), kLabelLeft, 300 + kLine, 1200);
        mPlaceTwips(txtDescrizione, kBoxLeft, 300 + kLine, kRight - kBoxLeft - 240, 315);
        QFont bold = txtDescrizione->font();
        bold.setBold(true);
        txtDescrizione->setFont(bold);
        // Has to come before finishLayout(), which places the hint labels made here.
        codeFields()->createHintLabels(this);
        // F2 saves without leaving the box that has the focus: a code typed
        // and not confirmed reaches the save's own test (287, 290).
        keyButtons().unbind(Qt::Key_F2);
        // Calls formSave() directly instead of clicking the button, so the button's enabled state
        // has to be tested by hand: a disabled button would ignore a click, but not this call.
        mAddKeyPreview(this, [this](QKeyEvent *e) {
            if (e->key() == Qt::Key_F2 && mblnPlainKey(e) && cmdSalva->isEnabled())
                formSave();
        });
    }

    // The top of line i (0 code, 1 description, 2 ...).
    static int lineTop(int i) { return 300 + i * kLine; }

    // Places the frame, hints and buttons under intLines lines; the tab
    // order from the code box through the member's controls to the buttons.
    void finishLayout(int intLines, const QList<QWidget *> &tabs)
    {
        // For the three lines of a master: lineTop(3) is 300 + 3 * 420 = 1560, bottom 1620, hints
        // 1800, buttons 1920, and the window is 2920 high. The frame starts at 60, so it ends at
        // 1680, 120 above the first hint.
        const int bottom = lineTop(intLines) + 60;
        mPlaceTwips(m_fraMain, 120, 60, kRight - 120, bottom);
        const int hints = bottom + 180;
        mPlaceTwips(lblProponiCodice, 120, hints, 2400, 255);
        mPlaceTwips(codeFields()->lblConfCodice(), 120, hints + 270, 2400, 255);
        mPlaceTwips(codeFields()->lblApriLista(), 120, hints + 540, 2400, 255);
        const int buttons = hints + 120;
        // The buttons stand 1335 apart and are 1215 wide, which leaves 120 between them and 120
        // between the last one and kRight.
        mPlaceTwips(cmdNuovo, kRight - 3 * 1335, buttons, 1215, 375);
        mPlaceTwips(cmdSalva, kRight - 2 * 1335, buttons, 1215, 375);
        mPlaceTwips(cmdChiudi, kRight - 1335, buttons, 1215, 375);
        setFixedClientTwips(kRight + 120, buttons + 1000);
        mSetTabOrder(QList<QWidget *>{txtCodice, cmdProponiCodice, txtDescrizione} + tabs +
                     QList<QWidget *>{cmdNuovo, cmdSalva, cmdChiudi});
    }

    // A code field of the chart: looked up silently (an unknown code empties
    // its boxes), never holding the focus; the picker's empty description
    // keeps the box's.
    CodeField *chartCodeField(LookupKind enmKind, const char *name, int intLine, CodeField::LookupFn lookup)
    {
        // The lookup has to give the code in column 0 and the description in column 1, since
        // formCheck() of the members reads the rows of the same function that way.
        CodeField *f = CodeField::create(this, codeFields(), enmKind, QString::fromLatin1(name), 10);
        f->setLookup(std::move(lookup));
        f->setOnFail(CodeField::OnFail::LetGo);
        const int top = lineTop(intLine);
        mPlaceTwips(f->txtCod(), kBoxLeft, top, 1200, 315);
        mPlaceTwips(f->cmdTrova(), kBoxLeft + 1260, top, 330, 315);
        mPlaceTwips(f->txtDes(), kDesLeft, top, kRight - kDesLeft - 240, 315);
        QFont bold = f->txtDes()->font();
        bold.setBold(true);
        f->txtDes()->setFont(bold);
        return f;
    }

    // The type list and its text beside it.
    void typeList(int intLine, const QStringList &items)
    {
        mpCaption(this, QStringLiteral("Tipo:"), kLabelLeft, lineTop(intLine), 1200);
        cmbTipo = new QComboBox(this);
        cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
        cmbTipo->addItems(items);
        // addItems() on an empty box selects the first item. Without this line a new account would
        // start as "N" without anyone choosing it, and formCheck() could not tell.
        cmbTipo->setCurrentIndex(-1);
        mPlaceTwips(cmbTipo, kBoxLeft, lineTop(intLine), 1200, 315);
        txtTipo = shownBox(this, "txtTipo", true);
        mPlaceTwips(txtTipo, kDesLeft, lineTop(intLine), 2400, 315);
    }

    // The chosen type letter, trimmed ("" when none is chosen).
    QString typeLetter() const { return cmbTipo->currentIndex() < 0 ? QString() : cmbTipo->currentText().trimmed(); }

    // The save: a code typed and not confirmed is tested by the member's
    // checks, not resolved beforehand; refused, it is still looked up when
    // its box is left.
    void formSave() override
    {
        // Read before clearPending() drops it. The members' formCheck() clears the pending lookup
        // too once the code is resolved, so this copy is what brings it back when a later step
        // refuses, such as an account without a type.
        const LookupKind enmPending = codeFields()->pending();
        codeFields()->clearPending();
        if (!SaveRecord())
            codeFields()->setPending(enmPending);
    }

    // This and txtTipo stay null until typeList() is called. A master has no type list, so
    // typeLetter() is for groups and accounts only.
    QComboBox *cmbTipo = nullptr;
    QLineEdit *txtTipo = nullptr;

private:
    QGroupBox *m_fraMain = nullptr;
};

// --- masters -----------------------------------------------------------------------

// The class box's lookup kind: the window's only code field, so any kind
// of its own.
constexpr auto lookupClasse = static_cast<LookupKind>(20);

// A master refers to a class by its code. The class's description is only shown: it is read again
// from classRows() whenever it is needed.
class frmAnaMastro : public ChartEntryWindow
{
public:
    frmAnaMastro(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
        : ChartEntryWindow(chartEntry("frmAnaMastro", QStringLiteral("Mastro"), mastersTable(),
                                      QStringLiteral("mastri"), 50, 289),
                           enumActionForm, objFlex, objStbPanelRows, strCodice)
    {
        mpCaption(this, QStringLiteral("Classe:"), kLabelLeft, lineTop(2), 1200);
        m_fldClasse = chartCodeField(lookupClasse, "Classe", 2, &classRows);
        keepDescriptionOnEmptyPick(m_fldClasse);
        // The class's find button is a stop of the window's order.
        mSetTabStop(m_fldClasse->cmdTrova(), true);
        finishLayout(3, {m_fldClasse->txtCod(), m_fldClasse->cmdTrova()});
    }

    // The picker's empty description leaves the box's as it was.
    static void keepDescriptionOnEmptyPick(CodeField *f)
    {
        // Shared pointers, because the two lambdas outlive this function and have to see the same
        // strings: the search writes them, the handler of the choice reads them.
        auto kept = std::make_shared<QString>();
        auto picked = std::make_shared<QString>();
        f->setSearch([f, kept, picked](QString &strCodice, QString &strDescrizione) {
            *kept = f->txtDes()->text();
            // Overwrites both strings through its references, so the text of the box is put aside
            // before the call and the picked description right after it.
            const int r = frmListSearchClassi::RunMe(strCodice, strDescrizione);
            *picked = strDescrizione;
            // A picker confirmed with an empty code counts as no choice: -1 becomes 0.
            return r == -1 && !strCodice.isEmpty() ? -1 : 0;
        });
        f->setChosen([f, kept, picked] {
            if (picked->isEmpty())
                f->txtDes()->setText(*kept);
        });
    }

private:
    void formShowRecord(const DbRows &row) override
    {
        txtCodice->setText(row.text(0, 0));
        txtDescrizione->setText(row.text(1, 0));
        m_fldClasse->txtCod()->setText(row.text(2, 0));
        // The record carries the class code alone, so its description is looked up here. A class
        // that is not found leaves the box empty, and the record is shown all the same.
        const DbRows cls = classRows(row.text(2, 0));
        m_fldClasse->txtDes()->setText(cls.rowCount() > 0 ? cls.text(1, 0).trimmed() : QString());
        txtDescrizione->setCursorPosition(int(txtDescrizione->text().size()));
    }

    bool formCheck() override
    {
        // Tested before the lookup, so that an empty box is told of as a missing field (159) and
        // not as an unknown class (287).
        if (m_fldClasse->strCode().isEmpty())
            return refuse(159, m_fldClasse->txtCod(), QStringLiteral("classe"));
        const DbRows cls = classRows(m_fldClasse->strCode());
        if (cls.rowCount() == 0)
            return refuse(287, m_fldClasse->txtCod());
        // Writes the code back as the table holds it. formRecord() and formGridCells() read the
        // field, so they get that form and not what was typed.
        m_fldClasse->mShow(cls.text(0, 0), cls.text(1, 0).trimmed());
        codeFields()->clearPending();
        return true;
    }

    // Only the column a master has beyond code and description.
    QList<EntryColumn> formRecord() override { return {{QStringLiteral("A_CodClasse"), m_fldClasse->strCode()}}; }

    QStringList formGridCells(const QString &, const QString &strCode, const QString &strDesc) override
    {
        // The order follows the columns of Mastri::listSpec(): code, description, class code.
        return {strCode, strDesc, m_fldClasse->strCode()};
    }

    CodeField *m_fldClasse = nullptr;
};

// --- groups -------------------------------------------------------------------------

// The master of every new group.
const QString kNewGroupMaster = QStringLiteral("1");

// The master of a group is shown but cannot be edited: a new group gets kNewGroupMaster, a
// modified one keeps its own. Only the type is chosen on the lines below the description.
class frmAnaGruppo : public ChartEntryWindow
{
public:
    frmAnaGruppo(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
        : ChartEntryWindow(chartEntry("frmAnaGruppo", QStringLiteral("Gruppo"), groupsTable(),
                                      QStringLiteral("gruppi"), 50, 298),
                           enumActionForm, objFlex, objStbPanelRows, strCodice)
    {
        mpCaption(this, QStringLiteral("Mastro:"), kLabelLeft, lineTop(2), 1200);
        txtCodMastro = shownBox(this, "txtCodMastro", false);
        txtCodMastro->setMaxLength(10);
        mPlaceTwips(txtCodMastro, kBoxLeft, lineTop(2), 1200, 315);
        txtDesMastro = shownBox(this, "txtDesMastro", true);
        mPlaceTwips(txtDesMastro, kDesLeft, lineTop(2), kRight - kDesLeft - 240, 315);
        // The positions carry meaning: 0 blank, 1 "C", 2 "F". The handler below, formReset() and
        // formShowRecord() all use these numbers, so a new letter has to be added in each of them.
        typeList(3, {QString(), QStringLiteral("C"), QStringLiteral("F")});
        connect(cmbTipo, &QComboBox::currentIndexChanged, this, [this](int i) {
            txtTipo->setText(i == 1 ? QStringLiteral("Cliente") : i == 2 ? QStringLiteral("Fornitore") : QString());
        });
        finishLayout(4, {cmbTipo});
    }

private:
    void formReset() override
    {
        txtCodMastro->setText(kNewGroupMaster);
        const DbRows m = masterRows(kNewGroupMaster);
        // If the master does not exist the box just stays empty; the save is what gets stopped, in
        // formBeforeWrite().
        txtDesMastro->setText(m.rowCount() > 0 ? m.text(1, 0).trimmed() : QString());
        cmbTipo->setCurrentIndex(0);
    }

    void formShowRecord(const DbRows &row) override
    {
        txtCodice->setText(row.text(0, 0));
        // A group's row has the master's code and description in columns 1 and 2 and its own
        // description in column 3, unlike masters and accounts, which have theirs in column 1.
        txtCodMastro->setText(row.text(1, 0));
        txtDesMastro->setText(row.text(2, 0));
        txtDescrizione->setText(row.text(3, 0));
        const QString t = row.text(4, 0).trimmed().toUpper();
        // The letter is trimmed and raised first, so "c " selects 1. No letter selects the blank
        // entry 0, and a letter outside the list gives -1, no choice at all.
        cmbTipo->setCurrentIndex(t.isEmpty() ? 0 : t == QLatin1String("C") ? 1 : t == QLatin1String("F") ? 2 : -1);
        txtDescrizione->setCursorPosition(int(txtDescrizione->text().size()));
    }

    // A group is written only under a master that exists: a group without
    // its master would vanish from every list and lookup.
    bool formBeforeWrite(DbConn &conn) override
    {
        DbRows rows;
        // Reads through the connection handed in rather than through masterRows(), so that a
        // failed query can be told from a master that is not there.
        const StoreResult master = TableStore(mastersTable()).load(txtCodMastro->text().trimmed(), rows, conn);
        if (master.failed()) {
            mShowDbError(master.error);
            return false;
        }
        if (!master.ok()) {
            // The code box is passed because the master's own box is locked and is no tab stop.
            refuse(289, txtCodice);
            return false;
        }
        return true;
    }

    QList<EntryColumn> formRecord() override
    {
        // The blank entry and no choice both give an empty type.
        return {{QStringLiteral("A_CodMastro"), txtCodMastro->text().trimmed()},
                {QStringLiteral("A_GruppoTipo"), typeLetter()}};
    }

    QStringList formGridCells(const QString &, const QString &strCode, const QString &strDesc) override
    {
        // The list shows texts, not codes: the master's description and "Cliente" or "Fornitore".
        // The order is that of Gruppi::listSpec(), where the master's column has width 0 but still
        // needs its cell.
        return {strCode, strDesc, txtDesMastro->text().trimmed(), txtTipo->text().trimmed()};
    }

    QLineEdit *txtCodMastro = nullptr;
    QLineEdit *txtDesMastro = nullptr;
};

// --- accounts -------------------------------------------------------------------------

class frmAnaConto : public ChartEntryWindow
{
public:
    // The only reference typed or picked here is the group. The master boxes are locked and change
    // through showMaster(), whichever way the group comes in: found, picked, loaded or checked at
    // the save.
    frmAnaConto(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
        : ChartEntryWindow(chartEntry("frmAnaConto", QStringLiteral("Conto"), accountsTable(),
                                      QStringLiteral("conti"), 100, 299),
                           enumActionForm, objFlex, objStbPanelRows, strCodice)
    {
        mpCaption(this, QStringLiteral("Mastro:"), kLabelLeft, lineTop(2), 1200);
        txtCodMastro = shownBox(this, "txtCodMastro", false);
        mPlaceTwips(txtCodMastro, kBoxLeft, lineTop(2), 1200, 315);
        txtDesMastro = shownBox(this, "txtDesMastro", true);
        mPlaceTwips(txtDesMastro, kDesLeft, lineTop(2), kRight - kDesLeft - 240, 315);

        mpCaption(this, QStringLiteral("Gruppo:"), kLabelLeft, lineTop(3), 1200);
        m_fldGruppo = chartCodeField(lookupGruppo, "Gruppo", 3, &groupRows);
        // The master boxes follow the group boxes: filled by a group found
        // or picked, emptied with the group's description.
        m_fldGruppo->setFound([this](const DbRows &row) { showMaster(row.text(2, 0), row.text(3, 0)); });
        // An unknown group empties the description, and this clears the master with it. It also
        // fires when code empties the box, so wherever both are set, showMaster() has to come
        // after the description.
        connect(m_fldGruppo->txtDes(), &QLineEdit::textChanged, this, [this](const QString &s) {
            if (s.isEmpty())
                showMaster(QString(), QString());
        });
        auto kept = std::make_shared<QString>();
        // Holds the picked description, the master's code and the master's description, at 0, 1
        // and 2.
        auto picked = std::make_shared<QStringList>();
        m_fldGruppo->setSearch([this, kept, picked](QString &strCodice, QString &strDescrizione) {
            *kept = m_fldGruppo->txtDes()->text();
            QString strCodMastro, strDesMastro;
            const int r = frmListSearchGruppi::RunMe(strCodice, strDescrizione, strCodMastro, strDesMastro);
            *picked = {strDescrizione, strCodMastro, strDesMastro};
            return r == -1 && !strCodice.isEmpty() ? -1 : 0;
        });
        // Needs the search to have run before: until then picked has no items for at() to read.
        m_fldGruppo->setChosen([this, kept, picked] {
            if (picked->at(0).isEmpty())
                m_fldGruppo->txtDes()->setText(*kept);
            // Last on purpose: an empty description put in the box would clear the master boxes
            // again through textChanged.
            showMaster(picked->at(1), picked->at(2));
        });

        // formShowRecord() turns a stored letter into an index with a list of its own in the same
        // order; the two have to stay alike, or a record would show another type than it has.
        typeList(4, {QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("I")});
        connect(cmbTipo, &QComboBox::currentIndexChanged, this,
                [this](int i) { txtTipo->setText(i < 0 ? QString() : mstrAccountTypeText(cmbTipo->itemText(i))); });
        finishLayout(5, {m_fldGruppo->txtCod(), m_fldGruppo->cmdTrova(), cmbTipo});
    }

private:
    void showMaster(const QString &strCode, const QString &strDesc)
    {
        txtCodMastro->setText(strCode);
        txtDesMastro->setText(strDesc.trimmed());
    }

    // No type is proposed for a new account; formCheck() refuses the save until one is chosen.
    void formReset() override { cmbTipo->setCurrentIndex(-1); }

    void formShowRecord(const DbRows &row) override
    {
        txtCodice->setText(row.text(0, 0));
        txtDescrizione->setText(row.text(1, 0));
        m_fldGruppo->txtCod()->setText(row.text(2, 0));
        m_fldGruppo->txtDes()->setText(row.text(3, 0));
        // After the group's description, whose change to empty would clear these boxes.
        showMaster(row.text(4, 0), row.text(5, 0));
        // indexOf() gives -1 for an empty or unknown letter, so such an account opens with no type
        // and has to be given one before it can be saved.
        cmbTipo->setCurrentIndex(int(QStringList{QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("I")}.indexOf(row.text(6, 0).trimmed().toUpper())));
        txtDescrizione->setCursorPosition(int(txtDescrizione->text().size()));
    }

    bool formCheck() override
    {
        if (m_fldGruppo->strCode().isEmpty())
            return refuse(159, m_fldGruppo->txtCod(), QStringLiteral("gruppo"));
        // Looked up again even when the boxes are already filled, because a code may have been
        // typed and saved with F2 without leaving its box.
        const DbRows g = groupRows(m_fldGruppo->strCode());
        if (g.rowCount() == 0)
            return refuse(290, m_fldGruppo->txtCod());
        m_fldGruppo->mShow(g.text(0, 0), g.text(1, 0).trimmed());
        // Follows mShow() for the same reason as in the picker, and brings the master in line with
        // the group just resolved.
        showMaster(g.text(2, 0), g.text(3, 0));
        codeFields()->clearPending();
        if (cmbTipo->currentIndex() < 0)
            return refuse(159, cmbTipo, QStringLiteral("Tipo"));
        return true;
    }

    QList<EntryColumn> formRecord() override
    {
        // The master is left out: it is reached through the group.
        return {{QStringLiteral("A_CodGruppo"), m_fldGruppo->strCode()}, {QStringLiteral("A_ContoTipo"), typeLetter()}};
    }

    QStringList formGridCells(const QString &, const QString &strCode, const QString &strDesc) override
    {
        // Descriptions of group and master, then the type's text, in the column order of
        // Conti::listSpec().
        return {strCode, strDesc, m_fldGruppo->txtDes()->text().trimmed(), txtDesMastro->text().trimmed(),
                txtTipo->text().trimmed()};
    }

    CodeField *m_fldGruppo = nullptr;
    QLineEdit *txtCodMastro = nullptr;
    QLineEdit *txtDesMastro = nullptr;
};

// Window has to be one of the entry windows above, with their four constructor arguments. It is a
// local object: it lives for the length of run() and is destroyed before the result reaches the
// caller.
template <class Window>
int runChart(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    Window frm(enumActionForm, objFlex, objStbPanelRows, strCodice);
    return frm.run();
}

} // namespace

ListSpec Mastri::listSpec()
{
    ListSpec s = chartList("frmListMastri", QStringLiteral("Mastri"), QStringLiteral("Mastro"), mastersTable(),
                           QStringLiteral("<Codice |<Descrizione |<Classe"), {1000, 6000, 2000}, 291,
                           "rptListMastri");
    // Sorted as text, so class "10" comes before class "2", unlike the code column.
    s.criteria.append({QStringLiteral("Classe"), 2, flexSortStringAscending, 2});
    return s;
}

int Mastri::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return runChart<frmAnaMastro>(enumActionForm, objFlex, objStbPanelRows, strCodice);
}

ListSpec Gruppi::listSpec()
{
    ListSpec s = chartList("frmListGruppi", QStringLiteral("Gruppi"), QStringLiteral("Gruppo"), groupsTable(),
                           QStringLiteral("<Codice |<Descrizione |<Mastro |<Tipo"), {1500, 6000, 0, 1500}, 292,
                           "rptListGruppi");
    // Column 3, counting the master's column, which is there with width 0.
    s.criteria.append({QStringLiteral("Tipo"), 3, flexSortStringAscending, 3});
    return s;
}

int Gruppi::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return runChart<frmAnaGruppo>(enumActionForm, objFlex, objStbPanelRows, strCodice);
}

ListSpec Conti::listSpec()
{
    // Names and widths match by position. The master's width of 0 hides its column without
    // removing it, so the type stays column 4 in the criteria below and in formGridCells().
    ListSpec s = chartList("frmListConti", QStringLiteral("Conti"), QStringLiteral("Conto"), accountsTable(),
                           QStringLiteral("<Codice |<Descrizione |<Gruppo |<Mastro |<Tipo"),
                           {1000, 4500, 4500, 0, 1000}, 293, "rptListConti");
    s.criteria.append({QStringLiteral("Gruppo"), 2, flexSortStringAscending, 2});
    s.criteria.append({QStringLiteral("Tipo"), 4, flexSortStringAscending, 4});
    return s;
}

int Conti::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return runChart<frmAnaConto>(enumActionForm, objFlex, objStbPanelRows, strCodice);
}

ListSpec CausaliContabili::listSpec()
{
    // chartList() builds its texts with the masculine "Nuovo", which does not suit "Causale";
    // those are replaced below. "Modifica", "Elimina" and "Trova" fit either gender and stay.
    ListSpec s = chartList("frmListCausaliContabili", QStringLiteral("Causali Contabili"),
                           QStringLiteral("Causale Contabile"), accountingReasonsTable(),
                           QStringLiteral("<Codice |<Descrizione |<Movimento |^Predefinita"), {1200, 6000, 1800, 900},
                           294, "rptListCausaliContabili");
    // "Nuova Causale Contabile".
    s.strNuovoCaption = QStringLiteral("Nuova");
    s.strNuovoHint = QStringLiteral("INS - Nuova");
    s.tips.strNuovo = QStringLiteral("Nuova Causale Contabile");
    s.tips.strHintNuovo = QStringLiteral("INS - Nuova Causale Contabile");
    // The movement is found and sorted by its label.
    s.criteria.append({QStringLiteral("Movimento"), 2, flexSortStringAscending, 2});
    // The "Predefinita" column, counted from 0; the "^" in the format centres it.
    s.intMarkerCol = 3;
    return s;
}
