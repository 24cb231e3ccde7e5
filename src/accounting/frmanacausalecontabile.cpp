// frmAnaCausaleContabile: enters a new accounting reason or changes one, a
// large-style entry window. Above, the code, the description, the movement
// and the box that makes the reason the default of a sale ("VE") or of a
// customer credit note ("NC"); below, the model-line editor and its grid
// (reasonlines.h). The save writes the header and the lines in one
// transaction through ReasonStore.
#include "accounting/chartofaccounts.h"
#include "accounting/data/charttables.h"
#include "accounting/data/reasonstore.h"
#include "accounting/reasonlines.h"
#include "core/amounts.h"
#include "core/db.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/entrywindow.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/twips.h"
#include "ui/windowkeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The movements in the order of cmbMovimento.
const QStringList kMovements{QStringLiteral("GE"), QStringLiteral("VE"), QStringLiteral("AC"), QStringLiteral("NC"),
                             QStringLiteral("NF")};

EntrySpec reasonEntry()
{
    EntrySpec s;
    s.name = "frmAnaCausaleContabile";
    s.enmStyle = EntryStyle::Large;
    s.strNewCaption = QStringLiteral("Nuova Causale Contabile");
    s.strModifyCaption = QStringLiteral("Modifica Causale Contabile");
    s.table = accountingReasonsTable();
    s.strCountSubject = QStringLiteral("causali contabili");
    s.intCodeLength = 10;
    s.intDescLength = 100;
    s.intNotFoundMessage = 307;
    // Counted from 0, this is the place of the "*" in the values that the save passes to
    // mRecordSaved.
    s.intMarkerCol = 3;
    s.strProposeHintName = QStringLiteral("lblF4");
    s.strProposeHint = QStringLiteral("F4 - Proponi codice");
    return s;
}

// The window keeps two things the save depends on: the line editor's grid, whose column order is
// fixed by mLoadCausaleContabile, and the default marks, which decide whether the box is shown.
// The marks only guide the display; the save asks the database again.
class frmAnaCausaleContabile : public EntryWindow
{
public:
    frmAnaCausaleContabile(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                           const QString &strMainCodice)
        : EntryWindow(reasonEntry(), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
    {
        mPlaceTwips(lblAction, 120, 120, 5000, 285);
        mpCaption(this, QStringLiteral("Codice:"), 120, 540, 1200);
        mPlaceTwips(txtCodice, 1440, 540, 1500, 315);
        mPlaceTwips(cmdProponiCodice, 3000, 540, 330, 315);
        mpCaption(this, QStringLiteral("Descrizione:"), 120, 960, 1200);
        mPlaceTwips(txtDescrizione, 1440, 960, 7440, 315);
        mpCaption(this, QStringLiteral("Movimento:"), 120, 1380, 1200);
        cmbMovimento = new QComboBox(this);
        cmbMovimento->setObjectName(QStringLiteral("cmbMovimento"));
        // The items go in with the order of kMovements because movementCode turns the list's index
        // straight back into a code.
        for (const QString &m : kMovements)
            cmbMovimento->addItem(mstrMovementText(m));
        // Adding the first item to an empty QComboBox selects it. This takes the selection away,
        // so a new reason does not start as "GE" without the user choosing it.
        cmbMovimento->setCurrentIndex(-1);
        mPlaceTwips(cmbMovimento, 1440, 1380, 2500, 315);
        chkPredefinita = new QCheckBox(this);
        chkPredefinita->setObjectName(QStringLiteral("chkPredefinita"));
        // Under the movement, on a line of its own: the credit notes' caption
        // is longer than the room beside the list.
        mPlaceTwips(chkPredefinita, 1440, 1800, 7440, 315);
        chkPredefinita->hide();

        auto *fraScritture = new QGroupBox(this);
        fraScritture->setObjectName(QStringLiteral("fraScritture"));
        mPlaceTwips(fraScritture, 120, 2220, 8760, 1620);
        // The editor gets a function and not a value, so it can ask for the movement as it stands
        // at that moment, after any later change in the list.
        m_lines = new ReasonLineEditor(fraScritture, codeFields(), [this] { return movementCode(); });
        mPlaceTwips(m_lines->grid(), 120, 3960, 8760, 2400);

        codeFields()->createHintLabels(this);
        mPlaceTwips(lblProponiCodice, 120, 6480, 2400, 255);
        mPlaceTwips(codeFields()->lblConfCodice(), 120, 6750, 2400, 255);
        mPlaceTwips(codeFields()->lblApriLista(), 120, 7020, 2400, 255);
        mPlaceTwips(cmdNuovo, 4920, 6540, 1215, 375);
        mPlaceTwips(cmdSalva, 6240, 6540, 1215, 375);
        mPlaceTwips(cmdChiudi, 7560, 6540, 1215, 375);
        setFixedClientTwips(9000, 7380);

        mSetTabOrder({txtCodice, cmdProponiCodice, txtDescrizione, cmbMovimento, chkPredefinita,
                      m_lines->txtCodGruppo(), m_lines->txtCodConto(), m_lines->segno(), m_lines->grid(), cmdNuovo,
                      cmdSalva, cmdChiudi});

        // currentIndexChanged also fires when code sets the index, so loading a record and
        // resetting the window update the default box too. It is connected after the list is
        // filled, so filling it does not run the handler.
        connect(cmbMovimento, &QComboBox::currentIndexChanged, this, [this] { cmbMovimento_Click(); });
        // F2 saves from wherever the focus is, without leaving the box: a
        // line code still being typed is not part of the reason.
        keyButtons().unbind(Qt::Key_F2);
    }

    int run() { return runEntry(); }

private:
    // Empty while nothing is selected (index -1). The save refuses an empty movement, while the
    // handler of the list just hides the default box.
    QString movementCode() const
    {
        const int i = cmbMovimento->currentIndex();
        return i >= 0 && i < kMovements.size() ? kMovements.at(i) : QString();
    }

    // --- opening ---------------------------------------------------------------

    void formLoad() override
    {
        // The marks come first: loading the reason sets the movement, and its handler looks at the
        // marks to show or hide the box.
        mLoadDefaultCausali();
        bool ok = true;
        if (mode() == actModify)
            ok = mLoadCausaleContabile();
        else
            SetFormMode(false);
        // A failed or missing record leaves the window unmarked as loaded. Default reasons that
        // could not be read do not count as a failure here; they only keep the box hidden.
        if (ok)
            mMarkLoaded();
    }

    // Whether another reason is already the default of a sale and of a
    // customer credit note; both taken while they cannot be read.
    void mLoadDefaultCausali()
    {
        HourglassScope hourglass;
        m_lstMarks = {QStringLiteral("1"), QStringLiteral("1")};
        DbRows rows;
        const StoreResult read = ReasonStore::defaultReasons(rows);
        if (read.failed()) {
            // The hourglass object lives until the method returns, so the pointer is set back by
            // hand before a message waits for the user. The other messages under an hourglass do
            // the same.
            mSetPointerNormal();
            mShowDbError(read.error);
            return;
        }
        // Passing the window's own key keeps its box available: if this reason is itself the
        // default for "VE", the "VE" mark is empty and the box can be unticked.
        m_lstMarks = mlstDefaultMarks(rows, strKey());
    }

    bool mLoadCausaleContabile()
    {
        HourglassScope hourglass;
        ReasonRecord header;
        QList<ReasonGridLine> lines;
        const StoreResult loaded = ReasonStore::load(strKey(), header, lines);
        if (loaded.failed()) {
            mSetPointerNormal();
            mShowDbError(loaded.error);
            return false;
        }
        // Neither failed nor ok means NotFound: the reason was deleted after the list behind this
        // window was read.
        if (!loaded.ok()) {
            mSetPointerNormal();
            mintShowMessageAs(307, MsgKind::Warning);
            return false;
        }
        LoadedTextScope loading(this);
        // The mode is set before anything is filled in, because formModeSet resets the line grid;
        // lines shown earlier would be lost.
        SetFormMode(false);
        txtCodice->setText(header.strCode);
        txtDescrizione->setText(header.strDescription);
        // The tick can be set before the movement because cmbMovimento_Click changes only the
        // caption and visibility. If another reason holds the default, the box stays hidden and
        // the save ignores the tick.
        chkPredefinita->setChecked(header.blnDefault);
        // A stored "ve" is found as "VE". A movement outside the list leaves nothing selected, and
        // the save then asks for one.
        const int pos = int(kMovements.indexOf(header.strMovement.toUpper()));
        if (pos >= 0)
            cmbMovimento->setCurrentIndex(pos);
        // This order is the grid's column layout: 0 identity, 1 group type, 2 account type, 3
        // group description, 4 group, 5 account, 6 description, 7 sign. The save reads columns 0,
        // 4, 5 and 7 and gridHasType columns 1 and 2, so a moved column must be changed in those
        // places too.
        QList<QStringList> rows;
        for (const ReasonGridLine &l : lines)
            rows << QStringList{l.strId,    l.strGroupType, l.strAccountType, mstrCapitalize(l.strGroupDescription),
                                l.strGroup, l.strAccount,   mstrCapitalize(l.strDescription), l.strSign};
        m_lines->showLines(rows);
        txtDescrizione->setCursorPosition(int(txtDescrizione->text().size()));
        codeFields()->clearPending();
        return true;
    }

    // --- modes -------------------------------------------------------------------

    // The reason is read with its lines by mLoadCausaleContabile.
    void formShowRecord(const DbRows &) override {}

    void formReset() override
    {
        m_lines->resetForNew();
        // If a movement was selected, this runs cmbMovimento_Click, which hides the default box.
        cmbMovimento->setCurrentIndex(-1);
    }

    void formModeSet() override { m_lines->resetGrid(); }

    // The default box: shown for a sale or a customer credit note while no
    // other reason is its movement's default. Its tick is left as it is.
    void cmbMovimento_Click()
    {
        const QString strMovement = movementCode();
        const int item = strMovement == QLatin1String("VE") ? 0 : strMovement == QLatin1String("NC") ? 1 : -1;
        // With marks "1" and empty, "VE" hides the box because another reason holds that default,
        // while "NC" shows it. The size test guards the at() that follows.
        if (item < 0 || m_lstMarks.size() < 2 || !m_lstMarks.at(item).isEmpty()) {
            chkPredefinita->hide();
            return;
        }
        chkPredefinita->setText(item == 0
                                    ? QStringLiteral("Causale predefinita per contabili&zzazione fatture di vendita")
                                    : QStringLiteral("Causale predefinita per contabili&zzazione note di credito clienti"));
        chkPredefinita->show();
    }

    // --- keys ----------------------------------------------------------------------

    void formKeyDown(QKeyEvent *e) override
    {
        EntryWindow::formKeyDown(e);
        // The base class sees the key first. Combinations such as Ctrl+F2 stop here and reach
        // neither the save nor the line editor.
        if (!mblnPlainKey(e))
            return;
        const int key = e->key();
        if (key == Qt::Key_F2) {
            // A key press does not go through the button, so its enabled state has to be tested
            // here or F2 would save while the button is disabled.
            if (cmdSalva->isEnabled())
                formSave();
            return;
        }
        // In the movement list Up and Down change the selection; passed on, they would act on the
        // lines as well.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && QApplication::focusWidget() == cmbMovimento)
            return;
        m_lines->handleKey(key);
    }

    // --- save ------------------------------------------------------------------------

    bool refuseSave(int intMessage, QWidget *focus, const QString &strAt = QString())
    {
        return refuse(intMessage, focus, strAt, MsgKind::Warning);
    }

    // Only the cell is put in upper case, so strType must be given in upper case. Row 0 is the
    // heading and is skipped.
    bool gridHasType(int intCol, const QString &strType) const
    {
        const FlexGrid *g = m_lines->grid();
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, intCol).toUpper() == strType)
                return true;
        return false;
    }

    void formSave() override { mblnSaveCausaleContabile(); }

    // Checks that need only the window come first, then those that need the database, then the
    // write. Returns true only once the reason is stored, and after a refusal the window stays
    // open with what was typed.
    bool mblnSaveCausaleContabile()
    {
        const QString strCode = txtCodice->text().trimmed();
        const QString strDesc = txtDescrizione->text().trimmed();
        const QString strMovement = movementCode();
        if (strCode.isEmpty())
            return refuseSave(159, txtCodice, QStringLiteral("Codice"));
        if (strDesc.isEmpty())
            return refuseSave(159, txtDescrizione, QStringLiteral("Descrizione"));
        if (strMovement.isEmpty())
            return refuseSave(159, cmbMovimento, QStringLiteral("Movimento"));
        // A hidden box counts as not ticked.
        const bool blnDefault = !chkPredefinita->isHidden() && chkPredefinita->isChecked();
        // Posting needs both sides of the entry, so a default reason must have a line of a
        // customers group (type "C") and a line whose account has type "I". One with only the
        // customer line is refused with 343 and the focus goes to the account code.
        if (blnDefault && (strMovement == QLatin1String("VE") || strMovement == QLatin1String("NC"))) {
            if (!gridHasType(1, QStringLiteral("C")))
                return refuseSave(342, m_lines->txtCodGruppo());
            if (!gridHasType(2, QStringLiteral("I")))
                return refuseSave(343, m_lines->txtCodConto());
        }

        HourglassScope hourglass;
        DbConn conn;
        if (!mblnOpenDb(conn))
            return false;
        // Closes the connection before the message, so it is not held open while the user reads.
        // It returns false so that each caller can leave in one statement.
        const auto failed = [&conn](const StoreResult &r) {
            mCloseDb(conn);
            mSetPointerNormal();
            mShowDbError(r.error);
            return false;
        };
        const bool blnNew = mode() == actNew;
        // Only a new reason can clash on its code: a changed one is saved under strKey and its
        // code is never rewritten.
        if (blnNew) {
            const StoreResult used = ReasonStore::findCode(strCode, conn);
            if (used.failed())
                return failed(used);
            if (used.status == StoreResult::Status::Duplicate) {
                mCloseDb(conn);
                refuseSave(129, txtCodice);
                // The rejected code is selected so that typing replaces it.
                txtCodice->selectAll();
                return false;
            }
        }
        // Asked again at each save because the marks date from the opening of the window, and
        // another user may have made a default since.
        if (blnDefault) {
            const StoreResult other = ReasonStore::findOtherDefault(strMovement, blnNew ? QString() : strKey(), conn);
            if (other.failed())
                return failed(other);
            if (other.status == StoreResult::Status::Duplicate) {
                mCloseDb(conn);
                mSetPointerNormal();
                mintShowMessageAs(341, MsgKind::Warning);
                // With the tick gone, the next save goes through as an ordinary reason unless the
                // user ticks the box again.
                chkPredefinita->setChecked(false);
                return false;
            }
        }

        ReasonRecord record;
        record.strCode = strCode;
        record.strDescription = strDesc;
        record.strMovement = strMovement;
        record.blnDefault = blnDefault;
        const FlexGrid *g = m_lines->grid();
        // An empty grid gives a record without lines, so no blank row is stored as a line.
        if (!mblnGridIsEmpty(g))
            for (int r = 1; r < g->rows(); ++r)
                record.lines << ReasonLine{blnNew ? QStringLiteral("0") : g->textMatrix(r, 0), g->textMatrix(r, 4),
                                           g->textMatrix(r, 5), g->textMatrix(r, 7)};
        // Lines removed from a stored reason are gone from the grid, so their identities have to
        // be passed separately or their rows would stay in the table.
        if (!blnNew)
            record.lstRemovedIds = m_lines->removedIds();
        const StoreResult saved = ReasonStore::save(record, blnNew ? QString() : strKey(), conn);
        // The connection is still open here, because failed closes it itself; on the other paths
        // it is closed just below.
        if (saved.failed())
            return failed(saved);
        mCloseDb(conn);
        mSetPointerNormal();

        if (saved.status == StoreResult::Status::NotFound) {
            if (blnNew) {
                // The header was not written: nothing was.
                mintShowMessageAs(308, MsgKind::Warning);
                SetFormMode(true);
            } else {
                // The reason was deleted meanwhile.
                mintShowMessageAs(307, MsgKind::Warning);
            }
            return false;
        }
        // The values follow the columns of the list behind the window. The description is
        // capitalized for display only; the record stored it as typed, apart from outer blanks.
        mRecordSaved({strCode, mstrCapitalize(strDesc), mstrMovementText(strMovement),
                      blnDefault ? QStringLiteral("*") : QString()});
        return true;
    }

    // The list and the box have the window as their Qt parent and are deleted with it, so there is
    // no destructor to free them.
    QComboBox *cmbMovimento = nullptr;
    QCheckBox *chkPredefinita = nullptr;
    ReasonLineEditor *m_lines = nullptr;
    // The "VE" mark, then the "NC" mark: "1" when another reason is the
    // movement's default. Read once, when the window opens.
    QStringList m_lstMarks{QStringLiteral("1"), QStringLiteral("1")};
};

} // namespace

// Each call builds a new window on the stack, so the default marks are read afresh each time.
int CausaliContabili::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                            const QString &strMainCodice)
{
    frmAnaCausaleContabile frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.run();
}
