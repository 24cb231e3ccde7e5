#pragma once
// DocumentListWindow: the registers of documents and movements (invoices,
// credit notes and the later registers), the register variant of
// ListWindow. It keeps the list family's keys, find, delete batch, rows
// panel and criteria, and adds:
//
// - a period list (cmbVisualizza, the codes of lngPeriodo: -1 the last 50,
//   0 all, -10 to -13 the quarters, 1 to 12 the months) whose change
//   reloads, once the window has been activated (the Tag "load" marks the
//   opening, so the opening loads once);
// - a direction (imcTipoOrdinamento, "asc"/"desc") and a criterion sorted
//   by date comparison (day/month/year texts split at "/", then by number);
// - a load per period that always shows the rows by number ascending;
// - the commands of a register: list preview (with partial totals), the
//   print and preview of one document, export, totals (frmTotali).
//
// The windows of other subsystems are reached by name through the window
// openers; a grid passes to them as a QObject pointer.
//
// A member is configuration (DocumentListSpec) plus the hooks: the period's
// read, the cells of a row, the style of a row, the delete of one document,
// the print of one document and its entry (ListWindow::openEntry).
#include "core/db.h"
#include "core/dbtexts.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "ui/listwindow.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;

// One item of the period list.
struct DocumentPeriod
{
    QString strText;
    int lngPeriodo = 0;
};

// The period list: "Ultime 50"/"Ultimi 50" (-1) when blnLast50, "Tutte" or
// "Tutti" (0), the four quarters when blnQuarters, the twelve months.
QList<DocumentPeriod> mlstDocumentPeriods(bool blnLast50, bool blnQuarters, bool blnFeminine);

// The order of two date texts day/month/year (split at "/", compared as
// year, month, day numbers): negative, 0 or positive.
int mintCompareDateTexts(const QString &strDate1, const QString &strDate2);

// A button of the member's after "Lista", with its drop-down entries (key,
// caption).
struct DocumentButton
{
    QString strKey{};
    QString strCaption{};
    QString strTip{};
    QString strIcon{};
    QList<QPair<QString, QString>> menu{};
    // The button goes before this one (empty: after "Lista").
    QString strBefore{};
};

// The buttons of a sales register: print and preview of one document
// ("Stampa <strDocument>", "Anteprima <strDocument>"), export by number or
// customer ("Esporta <strDocuments>") and totals.
QList<DocumentButton> mlstSalesRegisterButtons(const QString &strPrintKey, const QString &strPreviewKey,
                                               const QString &strDocument, const QString &strDocuments);

// The totals of the rows on screen: the grid columns of the five amounts
// (-1: "0"), the kind tag of each line, the summing mode and the popup pair.
struct DocumentTotals
{
    bool blnOn = false;
    QString strTag;
    int intSumMode = 1;
    int eTipoScadenze = 1;
    int eTotDoc = 0;
    int colTaxable = -1, colVat = -1, colTotal = -1, colFci = -1, colRitAcc = -1;
    // The line's tag from this column, upper-cased, instead of strTag (-1:
    // strTag).
    int colKindTag = -1;
    // Whether the popup and the list preview receive the out-of-scope and
    // withholding sums.
    bool blnFciAndRitAcc = false;

    // Mode 1 over the taxable, VAT and total columns from colTaxable on,
    // every line tagged strTag.
    static DocumentTotals salesRegister(const QString &strTag, int eTotDoc, int colTaxable);
};

struct DocumentListSpec
{
    ListSpec list;                   // caption, title, format, widths, count, criteria, tips
    int intHeightMargin = 2650;      // of the resize rule
    QString strPeriodLabel;          // "Visualizza fatture di:"
    QList<DocumentPeriod> periods;
    QList<int> lstRightCols;         // columns whose values are right-aligned
    int intNumberCol = 1;            // the numeric order of every load (-1: the read's order)
    int intDateCriterion = -1;       // criterion sorted by date comparison
    int intDateCol = 2;
    bool blnDirection = true;        // the direction combo
    QList<DocumentButton> buttons;
    QString strPrintKey, strPreviewKey;   // print and preview of one document
    QString strDocumentPreview;      // the print window of one document, by its number
    bool blnListTotals = true;       // the list preview takes the totals of the rows
    QString strListPreview;          // the list preview window
    QString strPartialKey;           // the list with partial totals: key and window
    QString strPartialPreview;
    // The picker of the three VAT rates the list with partial totals is
    // broken down by (none: no rates are passed).
    QString strRatePicker;
    DocumentTotals totals;
    int intExportKind = 0;           // data kind of the export, 0 none
    // The period box's own Tag "1" swallows the one selection the load
    // makes; every later selection reloads, before the first activation too
    // (false: no reload until the window's Tag "load" is blanked).
    bool blnPeriodBoxGate = false;
    int intGridTop = 1830;           // twips
    // The period box opens on the month of today's date (else on its first
    // item).
    bool blnOpenOnTodaysMonth = false;
    // The hidden focus box that a filter click hands the focus to (false:
    // none, the focus stays on the clicked filter).
    bool blnFocusBox = true;
};

// A register of registrations (the journal's, the warehouse's): the
// "Registrazione" tips, "Nuova", the period label and list with the last 50
// and the quarters, the "Totali" button over the sum of one column (every
// row adds, the popup's registration form), the period box's own gate, the
// list printed by frmStampaListPrimaNota.
void mSetRegistrationRegister(DocumentListSpec &s, int intTotalCol);

class DocumentListWindow : public ListWindow
{
    Q_OBJECT
public:
    explicit DocumentListWindow(const DocumentListSpec &config, QWidget *parent = nullptr);
    ~DocumentListWindow() override;

    template <class T> static T *mOpen() { return ListWindow::mOpen<T>(); }

    bool LoadList() override;

    // The member's register whose grid this is (nullptr for any other).
    static DocumentListWindow *mpOwnerOf(const QWidget *grid);
    // Gives a row the member's cell styles (a window that writes a row into
    // the register calls it too).
    void mApplyRowStyle(int intRow) { applyRowStyle(intRow); }

    const DocumentListSpec &documentConfig() const { return m_doc; }
    // The text colour of the selection now: the member's
    // (selectionTextColour) or, without one, white on the focused grid's
    // highlight and black on the grey.
    void mRefreshSelectionText();
    // The selected period's code and text.
    int mlngPeriodo() const;
    QString mstrPeriodo() const;

protected:
    // Reads the rows of a period: true with rows; false with none or on a
    // failure (err then says which). A member that reads texts (below) has
    // no need of it.
    virtual bool readPeriod(int lngPeriodo, DbRows &rows, DbError &err)
    {
        Q_UNUSED(lngPeriodo);
        Q_UNUSED(rows);
        Q_UNUSED(err);
        return false;
    }
    // The grid cells of row r of the result.
    virtual QStringList rowCells(const DbRows &rows, int r) const;
    // The family's fast read: a member that reads its period as texts
    // (readsTexts) has its rows read by readPeriodTexts, as readPeriod would
    // read them, and each read row made into the grid's cells in place by
    // textCells (by default the capitalised columns written anew).
    virtual bool readsTexts() const { return false; }
    virtual bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
    {
        Q_UNUSED(lngPeriodo);
        Q_UNUSED(texts);
        Q_UNUSED(err);
        return false;
    }
    virtual void textCells(QStringList &cells) const;
    // The grid columns that show a column of the read texts as it was read
    // (see FlexTextRows): the grid answers them from the read texts, and
    // makes a row's cells only when it is asked for one of the others. A
    // member that gives none (the default) has every row's cells made as it
    // loads.
    virtual void textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const
    {
        Q_UNUSED(lstTextCols);
        Q_UNUSED(lstWhenDigits);
    }
    // The member's style of a loaded row (after the marker column's, when
    // the list has one).
    virtual void applyRowStyle(int intRow) { Q_UNUSED(intRow); }
    // Deletes one document and takes its row out of the grid (mDropGridRow);
    // false when nothing was deleted (any error already shown).
    virtual bool DeleteDocument(const QString &strNumber, int intRow) = 0;
    // Prints (blnPrint) or previews the document of a row: by default the
    // window strDocumentPreview with the row's number, when the list has rows.
    virtual void printDocument(int intRow, bool blnPrint);
    // A command of the member's own.
    virtual void documentCommand(const QString &strKey) { Q_UNUSED(strKey); }
    // The key of a row under a criterion sorted by the member (sort kind
    // custom): read once per row before the sort; equal keys keep the rows'
    // order.
    virtual double criterionKey(int intCriterion, int intRow) const
    {
        Q_UNUSED(intCriterion);
        Q_UNUSED(intRow);
        return 0;
    }
    // The selection's text colour the member asks for (invalid: the
    // family's white or black).
    virtual QColor selectionTextColour() const { return {}; }

    // A filter changed (the period, or a filter of the member's own): nothing
    // while the window opens; else the list reloads and the focus goes to the
    // hidden focus box (when the member has one). The pending events run and
    // the screen repaints once, at the start of the load, the grid disabled
    // by then: a repaint just before it would only paint the same again.
    void mFilterClick();
    // Takes a new configuration of the same member (its RunMe's argument).
    void mReconfigure(const DocumentListSpec &config);

    // Disables the window and sums the rows on screen under the hourglass
    // (taxable, VAT, total, out of scope, withholding as money texts); the
    // caller enables it again.
    QStringList sumWhileDisabled();
    // Opens strDocumentPreview on the document strNumber.
    void mRunDocumentPreview(const QString &strNumber, bool blnPrint);
    // After an entry the wizard saved: a new document's list enabled (it may
    // have been empty), then, when the wizard asked for it, the preview of
    // the saved document, left as the current row.
    void mAfterSavedEntry(int enmAction, bool blnPreview);
    // The same where the member opens the preview itself: fnPreview gets the
    // saved document's number.
    void mAfterSavedEntry(int enmAction, bool blnPreview, const std::function<void(const QString &)> &fnPreview);
    // Deletes the document strNumber of the working year by
    // fnDelete(lngNumber, intYear) under the hourglass, pending window events
    // processed before and after. A result that is not ok shows its error (a
    // begin or a commit that failed too: nothing is taken as deleted); an ok
    // one takes the row out of the grid.
    template <class DeleteFn> bool mblnDeleteDocument(const QString &strNumber, int intRow, DeleteFn &&fnDelete)
    {
        HourglassScope hourglass;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const auto res = fnDelete(strNumber.trimmed().toLongLong(), gintFiscalYear);
        if (!res.ok()) {
            mSetPointerNormal();
            mShowDbError(res.error);
            return false;
        }
        mDropGridRow(intRow);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }

    // Runs the entry wizard strWizard with (enmAction, grid, count panel,
    // number, key): for a new document the number and key are empty, for a
    // modified one the current row's column intNumberCol and strKey. -1 when
    // the wizard saved.
    int mintRunEntryWizard(const QString &strWizard, int enmAction, int intNumberCol, const QString &strKey);

    // The same for a wizard that may ask for the preview of what it saved:
    // fnRun(enmAction, grid, count panel, blnPreview, number, key) runs it,
    // number and key as above; once it saved (-1) and while the list is still
    // open, mAfterSavedEntry follows. Its result.
    using EntryWizardRun = std::function<int(int enmAction, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                             bool &blnPreview, const QString &strNumber, const QString &strKey)>;
    int mintRunEntryForPreview(int enmAction, int intNumberCol, const QString &strKey, const EntryWizardRun &fnRun);
    // The same through the window opener strWizard, which hands the preview
    // asked for back after its arguments.
    int mintRunEntryForPreview(const QString &strWizard, int enmAction, int intNumberCol, const QString &strKey);

    // The grid and the count panel as window arguments.
    QVariant gridArg() const;
    QVariant panelArg() const;

    // Shows the member's register (loading it when it is not open); with a
    // number, lists the whole year (the period's selection reloads unless
    // "Tutte" is already chosen) and selects that number's row.
    template <class T> static T *mOpenOnNumber(const QString &strNumber)
    {
        T *w = DocumentListWindow::mOpen<T>();
        if (!w)
            return nullptr;
        QPointer<T> self(w);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (self && !strNumber.isEmpty()) {
            if (self->mlngPeriodo() != 0)
                self->cmbVisualizza->setCurrentIndex(self->cmbVisualizza->findData(0));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (self)
                self->mSelectNumberRow(strNumber);
        }
        if (self)
            self->activateWindow();
        return self;
    }
    // The printed list of a register of registrations: nothing on an empty
    // grid; otherwise the rows summed under the hourglass and
    // strListPreview run with (grid, period, the total's sum, False) and
    // vntMore after them.
    void mPrintRegistrationList(const QVariantList &vntMore = {});
    // The first row whose number column (intNumberCol) is strNumber becomes
    // the current row, scrolled to the top; none: the selection stays.
    void mSelectNumberRow(const QString &strNumber);

    // ListWindow
    void formLoad() override;
    void formActivate() override;
    bool DeleteListRecord(const QString &strCode, int intRow, bool &blnStop) override;
    void printList(const QString &strDataMember) override;
    void toolbarButtonClick(const QString &strKey) override;
    int criterionSort(int intIndex) const override;
    QWidget *openingFocus() const override;

    QLabel *Label4 = nullptr;
    QComboBox *cmbVisualizza = nullptr;
    QWidget *picFocus = nullptr;
    QComboBox *imcTipoOrdinamento = nullptr;

private:
    bool blnDescending() const;
    int compareRows(int intRow1, int intRow2) const;
    // The date and number of each row, read once before a date sort so that
    // the comparisons do not split the date texts again and again.
    mutable QList<QPair<qint64, qint64>> m_rowDateKeys;
    // The member's keys of each row, read once before its custom sort.
    mutable QList<double> m_rowKeys;
    void cmbVisualizza_Click();
    void reloadForFilter();
    void imcTipoOrdinamento_Click();
    // The sums of the rows on screen (taxable, VAT, total, out of scope,
    // withholding) as money texts.
    QStringList sumRows() const;
    void showTotals();
    void exportList(int eTipoOrd);

    DocumentListSpec m_doc;
};
