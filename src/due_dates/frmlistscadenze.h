#pragma once
// frmListScadenze: the due-date schedule, one window for the instalments of
// the sales invoices (kind 1, "Lista Scadenze Vendite") and of the purchase
// registrations (any other kind, "Lista Scadenze Acquisti"), a
// DocumentListWindow member. RunMe on the open window switches it to the
// kind passed and reloads, keeping the filters, the criterion and the order.
//
// Filters: the period (opening on today's month) and the paid state
// (optTipo_0 "&Non Pagate", optTipo_1 "&Pagate", optTipo_2 "&Entrambe"). The
// row commands change the current instalment in place, without a reload:
// paid (F3) and not paid (F6), a new date (F2, rinnova) and a new amount
// (F8, importo). A change that finds its instalment no longer there (deleted,
// or rewritten by a modified registration) counts as failed and shows its
// message, the row unchanged. "Lista" opens the printed due-date list of the
// kind by name; "Totali" shows the total of the listed amounts.
//
// Marks: "Pagata" in the marker style; the "Data" cell of a reached (due
// today or earlier) unpaid instalment in red, and the selection text red
// while such a row is current.
#include "due_dates/data/schedulestore.h"
#include "ui/documentlistwindow.h"

#include <QByteArray>
#include <QDate>

class QRadioButton;

class frmListScadenze : public DocumentListWindow
{
    Q_OBJECT
public:
    explicit frmListScadenze(int eTipoScadenze);

    // Opens the schedule of the kind (or switches the open one to it).
    static void RunMe(int eTipoScadenze);
    static DocumentListSpec listSpec(int eTipoScadenze);

    // The open window takes another kind.
    void reconfigure(int eTipoScadenze);
    int mintKind() const { return m_eTipoScadenze; }

    bool LoadList() override;

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textCells(QStringList &cells) const override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const override;
    void applyRowStyle(int intRow) override;
    int openEntry(int, const QString &) override { return 0; }
    bool DeleteDocument(const QString &, int) override { return false; }
    void documentCommand(const QString &strKey) override;
    void printList(const QString &strDataMember) override;
    double criterionKey(int intCriterion, int intRow) const override;
    QColor selectionTextColour() const override;
    void rowMovedByKey() override;

private:
    // The paid option chosen: 0 unpaid, 1 paid, 2 both.
    int intPaidCode() const;
    bool blnRowPaid(int intRow) const;
    bool blnRowReached(int intRow) const;
    // Runs when a cell becomes current (and after a load, Up, Down).
    void CurrentRowHandling();
    void SetPaymentButtons();
    void Rinnova();
    void Pagata(bool blnPaid);
    void Importo();
    // After an error box: the focus through picFocus back to the grid.
    void FocusBackToGrid();

    bool SetDuePaid(int lngRow, const QString &strCodice, bool blnPaid);
    bool RenewDueDate(int lngRow, const QString &strCodice, const QString &strGiorno, const QString &strMese,
                      const QString &strAnno);
    bool SetDueAmount(int lngRow, const QString &strCodice, const QString &strImporto);
    // The frame of a change: grid disabled under the hourglass, fnStore on a
    // connection of its own; false when the connection, the statement or
    // the instalment failed (the grid enabled again, the row unchanged).
    template <class Store> bool blnChangeRow(Store &&fnStore);
    // The "Data" cell's colour after a change: red when reached.
    void MarkReached(int lngRow, bool blnReached);

    int m_eTipoScadenze = 1;
    QRadioButton *optTipo[3] = {};
    // The joined texts of the row made last.
    mutable DueTextsMemo m_textsMemo;
    // Whether the row intBlockRow of the texts being loaded falls due on or
    // before today.
    bool blnLoadedRowReached(int intBlockRow);
    // While a load styles its rows: the texts read, today's date, read once,
    // and the date parts styled last with whether they were reached (a
    // load's rows come by date, so most rows repeat the date of the row
    // before).
    const DbTexts *m_pLoadTexts = nullptr;
    QDate m_datLoadToday;
    QByteArray m_baStyledDay, m_baStyledMonth, m_baStyledYear;
    bool m_blnStyledNullPart = false;
    bool m_blnStyledDate = false;
    bool m_blnStyledReached = false;
};
