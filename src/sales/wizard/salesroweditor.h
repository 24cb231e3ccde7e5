#pragma once
// SalesRowEditor: the row editor of the sales documents' rows step (the
// accompanying and immediate invoice, the delivery note, the credit note,
// the quote), written once over the family's ListRowEditor.
//
// It makes and lays out its controls above the rows grid: the kind list
// "Tipo:", the article code "Articolo:" with its search button, the unit
// "U.M.", the description "Descrizione:", the quantity "Quantità:", the
// packages "Colli:" where the document has them, the buttons INS, F12, F10,
// F6 and F8 with their captions and tool tips in each mode, the mode
// markers picModifica1, picModifica2 and lblModifica "Modifica Articolo",
// and the grid, under its heading where the document has one. It keeps the
// kind layout, the add and edit modes (SetRowAddMode, SetRowEditMode), the
// checks of a row in their order (ValidateRowFields), the default price
// from the customer's price list, the article search with the grid given
// back 500 ms after it, and the keys of the step.
//
// The member says, as configuration, the names of its grid and of its
// previous and next buttons, whether the rows have packages and how a row
// is priced; as hooks, how many rows it
// holds, a row as the editor shows it, what storing and taking a row does to
// its model, and how the grids show the rows.
#include "sales/invoices/data/invoicetotals.h"
#include "sales/wizard/salesdocumentwizard.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class AmountField;
class CodeField;
class FlexGrid;
class ListRowEditor;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class SalesRowEditor : public QObject
{
    Q_OBJECT
public:
    // A row as the editor holds it: the texts ValidateRowFields gives back.
    struct Values
    {
        QString code;
        QString description;
        QString unit;
        QString quantity;
        QString packages;
        QString kind;
    };

    // How a new row, or a row whose article changed, is priced from the
    // customer's price list: the list price less the markdown with the
    // discount the net price makes (invoices, delivery notes, quotes), or
    // the net price alone (credit notes, which have no discount).
    enum class Pricing { ListLessMarkdown, NetPrice };

    struct Config
    {
        const char *gridName = "flexMainQuantita";
        const char *previousName = "cmdPrecQuantita";
        const char *nextName = "cmdSuccQuantita";
        // The packages: their box and the grid's column "Colli".
        bool blnPackages = false;
        Pricing pricing = Pricing::ListLessMarkdown;
        // The label over the rows grid ("ARTICOLI:"); none when empty.
        QString strGridTitle{};
    };

    struct Hooks
    {
        std::function<int()> count;
        // Row intIndex as the editor shows it (edit mode).
        std::function<Values(int intIndex)> row;
        // The checked row into the model: intIndex -1 adds it, else it is
        // written over that row; price is the row's default price.
        std::function<void(const Values &v, int intIndex, const DefaultRowPrice &price)> store;
        // Takes row intIndex out of the model; its identity (0: never stored).
        std::function<qint64(int intIndex)> take;
        // The rows into the grids, row intCurrent (0-based) current.
        std::function<void(int intCurrent, bool blnScroll)> show;
        // The code of the customer's price list ("" without one).
        std::function<QString()> priceList;
    };

    // Made on the wizard's step intStep, whose frame it fills.
    SalesRowEditor(SalesDocumentWizard *wizard, int intStep, const Config &config, const Hooks &hooks);

    // The hooks over a member's model: its rows, the list of the removed
    // rows' identities and the customer whose price list prices them. A row
    // is edited as the grid shows it: a stored row capitalised where the
    // member's grids show it so (blnCapitalised). fnChanged runs after every
    // row stored or taken (the totals); fnShow shows the rows.
    template <class Row, class Customer>
    static Hooks hooksOver(QList<Row> &rows, QList<qint64> *pRemoved, const std::optional<Customer> &customer,
                           bool blnCapitalised, std::function<void()> fnChanged,
                           std::function<void(int intCurrent, bool blnScroll)> fnShow)
    {
        Hooks h;
        h.count = [&rows] { return int(rows.size()); };
        h.row = [&rows, blnCapitalised](int i) {
            return valuesOf(blnCapitalised ? SalesDocumentWizard::mShownRow(rows.at(i)) : rows.at(i));
        };
        h.store = [&rows, fnChanged](const Values &v, int i, const DefaultRowPrice &price) {
            putRow(rows, v, i, price);
            fnChanged();
        };
        h.take = [&rows, pRemoved, fnChanged](int i) {
            // Every removal is listed, "0" too: the save skips the rows
            // never stored.
            const qint64 id = rows.takeAt(i).id;
            if (pRemoved)
                pRemoved->append(id);
            fnChanged();
            return id;
        };
        h.show = std::move(fnShow);
        h.priceList = [&customer] { return customer ? customer->priceListCode : QString(); };
        return h;
    }

    // Where the member keeps the editor's controls under its own names
    // (a null place: not kept).
    struct Places
    {
        QComboBox **kind = nullptr;
        QLineEdit **code = nullptr;
        QPlainTextEdit **description = nullptr;
        QLineEdit **unit = nullptr;
        AmountField **quantity = nullptr;
        QLineEdit **packages = nullptr;
        QPushButton **store = nullptr;
        QPushButton **modify = nullptr;
        QPushButton **remove = nullptr;
        QPushButton **previous = nullptr;
        QPushButton **next = nullptr;
        FlexGrid **grid = nullptr;
    };
    void shareControls(const Places &at) const;

    QComboBox *cmbTipoArticolo() const { return m_cmbKind; }
    QLineEdit *txtCodArticolo() const { return m_txtCode; }
    QPushButton *cmdTrovaArticolo() const { return m_cmdFind; }
    CodeField *articleField() const { return m_fldArticle; }
    QPlainTextEdit *txtDescArticolo() const { return m_txtDesc; }
    QLineEdit *txtUnitaMisura() const { return m_txtUnit; }
    AmountField *quantity() const { return m_fldQty; }
    // Null where the rows have no packages.
    QLineEdit *txtColli() const { return m_txtPackages; }
    QPushButton *cmdSalva() const { return m_cmdStore; }
    QPushButton *cmdModifica() const { return m_cmdModify; }
    QPushButton *cmdCancella() const { return m_cmdRemove; }
    QPushButton *cmdPrecedente() const { return m_cmdPrevious; }
    QPushButton *cmdSuccessivo() const { return m_cmdNext; }
    FlexGrid *grid() const { return m_grid; }
    QTimer *tmrListEnable() const { return m_tmrListEnable; }

    // The packages box, its label and the grid's column shown or hidden (an
    // immediate invoice has none).
    void setPackagesShown(bool blnShown);

    bool blnEditing() const;
    // The identities of the rows taken, in order ("0" for a row never
    // stored).
    const QList<qint64> &removedIds() const;
    // The article's description and unit emptied (an empty code looked up).
    void clearArticle();
    // The editor emptied on the first kind; an open edit is dropped, which
    // puts INS and F12 back in add mode (their add-mode texts).
    void SetRowAddMode();
    // The rows shown again after the member changed them, row intCurrent
    // (0-based) current; the grid's empty state and the row buttons follow.
    void mRefresh(int intCurrent, bool blnScroll = true);
    // The row buttons (F12, F10, F6, F8) on exactly while rows are held.
    void setRowButtonsEnabled(bool blnEnabled);

    // A row of the member's model as the editor shows it, and the editor's
    // checked row into the model: a new row takes the kind and the default
    // price; a changed row keeps its identity, kind, price, discount and
    // amount unless its article changed, which brings the new article's
    // price and discount and no amount.
    template <class Row> static Values valuesOf(const Row &r)
    {
        Values v{r.articleCode, r.description, r.unit, r.quantity, QString(), r.kind};
        if constexpr (requires { r.packages; })
            v.packages = r.packages;
        return v;
    }
    template <class Row>
    static void putRow(QList<Row> &rows, const Values &v, int intIndex, const DefaultRowPrice &price)
    {
        const bool blnNew = intIndex < 0;
        Row r = blnNew ? Row{} : rows.at(intIndex);
        const bool blnNewArticle = blnNew || r.articleCode.trimmed() != v.code.trimmed();
        if (blnNew)
            r.kind = v.kind;
        r.articleCode = v.code;
        r.description = v.description;
        r.unit = v.unit;
        r.quantity = v.quantity;
        if constexpr (requires { r.packages; })
            r.packages = v.packages;
        if (blnNewArticle) {
            r.price = price.price;
            r.discount = price.discount;
            r.amount.clear();
        }
        if (blnNew)
            rows.append(r);
        else
            rows[intIndex] = r;
    }

private:
    void build(int intStep);
    // The fields of the kind intKind (0 article, 1 free article, 2
    // comment), every box emptied.
    void applyKind(int intKind);
    // The editor emptied on the first kind, the focus to the code.
    void clearEditor();
    void editRow(int intIndex);
    bool storeRow(int intIndex);
    bool blnResolveArticle();
    bool ValidateRowFields(Values &v);
    DefaultRowPrice defaultPrice(const QString &strCode) const;
    void cmdTrovaArticolo_Click();
    // The current row marked (scrolled to the top with blnScroll), the
    // focus to the code when it is enabled.
    void HighlightCurrentRow(bool blnScroll);
    void focusIfShown(QWidget *w);

    SalesDocumentWizard *m_wizard = nullptr;
    int m_intStep = 1;
    Config m_config;
    Hooks m_hooks;
    ListRowEditor *m_rows = nullptr;
    // The unit of the article looked up or picked (the description's Tag).
    QString m_strArticleUnit;

    QComboBox *m_cmbKind = nullptr;
    QLineEdit *m_txtCode = nullptr;
    QPushButton *m_cmdFind = nullptr;
    CodeField *m_fldArticle = nullptr;
    QLabel *m_lblUnit = nullptr;
    QLineEdit *m_txtUnit = nullptr;
    QPlainTextEdit *m_txtDesc = nullptr;
    AmountField *m_fldQty = nullptr;
    QLabel *m_lblPackages = nullptr;
    QLineEdit *m_txtPackages = nullptr;
    QPushButton *m_cmdStore = nullptr;
    QPushButton *m_cmdModify = nullptr;
    QPushButton *m_cmdRemove = nullptr;
    QPushButton *m_cmdPrevious = nullptr;
    QPushButton *m_cmdNext = nullptr;
    QLabel *m_picAdd = nullptr;
    QLabel *m_picEdit = nullptr;
    QLabel *m_lblEdit = nullptr;
    FlexGrid *m_grid = nullptr;
    QTimer *m_tmrListEnable = nullptr;
};
