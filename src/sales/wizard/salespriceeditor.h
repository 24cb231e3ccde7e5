#pragma once
// SalesPriceEditor: the price step of the sales documents (the accompanying
// and immediate invoice, the deferred invoice, the delivery note, the credit
// note, the quote), written once.
//
// It makes and lays out, on the member's step, the title over the price
// grid where the document has one ("ARTICOLI:"), the grid itself unless the
// member brings its own rows grid (the deferred invoice), the price
// "Prezzo:", its two boxes and "€", the discount "Sconto:", its two boxes
// and "%" where the document has a discount, the buttons F12, F6 and F8 with
// their captions and tool tips, and the focus holder picFocus. It keeps
// ShowPriceRow (the current row selected across its columns and highlighted
// also without the focus, its price and discount in the boxes, "00" and the
// money zeros in the decimals of an empty one), ApplyRowPrice (the checks
// and messages, the row written, the totals), F12 and F6/F8 with the wrap,
// a row chosen in the grid, and the step's keys.
//
// The member says, as configuration, where the controls stand, the grid's
// layout or its own grid, the names and captions of the previous and next
// buttons, whether the rows have a discount and whether an empty price is
// taken as no price (the delivery note); as hooks, how many rows the grid
// shows, the price of row i, what writing a price does to its model and how
// its totals run.
#include "sales/invoices/data/invoicetotals.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class AmountField;
class FlexGrid;
class QLabel;
class QPushButton;
class QWidget;
class SalesDocumentWizard;

class SalesPriceEditor : public QObject
{
    Q_OBJECT
public:
    // Row i of the grid as the editor shows it.
    struct PriceRow
    {
        bool blnPriced = false;  // an article row (not a comment, not a header)
        QString price;
        QString discount;
        QString amount;
    };

    struct Config
    {
        // The member's own rows grid; nullptr: the editor makes
        // flexMainPrezzo with the format and widths below at gridRect.
        FlexGrid *grid = nullptr;
        QString strGridFormat = QStringLiteral(
            "<ID |<Tipo |<Codice |<Descrizione |<U.M. |<Quantità |<Prezzo € |<Sc. % |<Imp.Tot. €");
        QList<int> gridWidths = {0, 0, 800, 4200, 500, 800, 1050, 600, 1050};
        int intDescriptionCol = 3;
        QRect gridRect;
        // The label over the grid (none when empty).
        QString strGridTitle;
        // The line of the boxes and buttons.
        int intRowX = 10;
        int intRowY = 24;
        bool blnDiscount = true;
        // A row without a price (a comment) empties the decimals boxes too,
        // instead of showing their zeros.
        bool blnUnpricedDecimalsEmpty = false;
        ZeroPrice zeroPrice = ZeroPrice::Refused;
        const char *previousName = "cmdPrecPrezzo";
        const char *nextName = "cmdSuccPrezzo";
        QString strPriceCaption = QStringLiteral("       F12 - Pre&zza");
        QString strPreviousCaption = QStringLiteral("       F6 - &Prec.");
        QString strNextCaption = QStringLiteral("       F8 - &Succ.");
    };

    struct Hooks
    {
        std::function<int()> count;
        std::function<PriceRow(int intIndex)> row;
        // The price and discount written into row intIndex of the model.
        std::function<void(int intIndex, const QString &strPrice, const QString &strDiscount)> store;
        // The totals computed again and shown.
        std::function<void()> totals;
        // After a row was shown (-1: none); may be empty.
        std::function<void(int intIndex)> shown;
    };

    // The hooks over a member's list of rows (rows with price, discount,
    // amount and isComment()); fnTotals runs the member's totals.
    template <class Row> static Hooks hooksOver(QList<Row> &rows, std::function<void()> fnTotals)
    {
        Hooks h;
        h.count = [&rows] { return int(rows.size()); };
        h.row = [&rows](int i) {
            const Row &r = rows.at(i);
            PriceRow p{!r.isComment(), r.price, QString(), r.amount};
            if constexpr (requires { r.discount; })
                p.discount = r.discount;
            return p;
        };
        h.store = [&rows](int i, const QString &strPrice, const QString &strDiscount) {
            rows[i].price = strPrice;
            if constexpr (requires { rows[i].discount; })
                rows[i].discount = strDiscount;
        };
        h.totals = std::move(fnTotals);
        return h;
    }

    // Made on the wizard's step intStep, the step's keys bound (F12, F6 or
    // Up, F8 or Down).
    SalesPriceEditor(SalesDocumentWizard *wizard, int intStep, const Config &config, const Hooks &hooks);

    // Where the member keeps the editor's controls under its own names.
    struct Places
    {
        FlexGrid **grid = nullptr;
        AmountField **price = nullptr;
        AmountField **discount = nullptr;
        QPushButton **apply = nullptr;
        QPushButton **previous = nullptr;
        QPushButton **next = nullptr;
        QWidget **focusHolder = nullptr;
    };
    void shareControls(const Places &at) const;

    FlexGrid *grid() const { return m_grid; }
    AmountField *price() const { return m_fldPrice; }
    AmountField *discount() const { return m_fldDiscount; }
    QPushButton *cmdPrezza() const { return m_cmdApply; }
    QPushButton *cmdPrevious() const { return m_cmdPrevious; }
    QPushButton *cmdNext() const { return m_cmdNext; }
    QWidget *picFocus() const { return m_picFocus; }

    // Widgets disabled with the grid while a price is applied (the VAT grid).
    void setBusyWidgets(const QList<QWidget *> &widgets);

    // The tab stops of the editor, in order: grid, price, discount, F12,
    // F6, F8.
    QList<QWidget *> tabStops() const;
    // The step's first field: the price box while it is enabled.
    QWidget *firstField() const;

    // Rows held or not: without rows the boxes are emptied (the money zeros
    // and "00" in their decimals) and the boxes and buttons disabled; with
    // rows F6 and F8 are enabled (the boxes follow the row shown).
    void setRowsHeld(bool blnRows);

    // The current row selected across its columns (scrolled to the top with
    // blnScroll) and shown in the boxes; the focus moves only while the
    // step is shown.
    void ShowPriceRow(bool blnScroll);
    // The boxes into the current row; blnQuiet shows no message and moves
    // no focus. True when the row took them.
    bool ApplyRowPrice(bool blnQuiet);

private:
    void build(int intStep);
    void movePriceRow(int intDelta);
    void cmdPrezza_Click();
    bool blnShown() const;
    void showBoxes(const PriceRow *row);
    void selectCurrentRow(bool blnScroll);

    SalesDocumentWizard *m_wizard = nullptr;
    int m_intStep = 2;
    Config m_config;
    Hooks m_hooks;
    bool m_blnShowing = false;
    QList<QPointer<QWidget>> m_busy;

    FlexGrid *m_grid = nullptr;
    AmountField *m_fldPrice = nullptr;
    AmountField *m_fldDiscount = nullptr;
    QPushButton *m_cmdApply = nullptr;
    QPushButton *m_cmdPrevious = nullptr;
    QPushButton *m_cmdNext = nullptr;
    QWidget *m_picFocus = nullptr;
};
