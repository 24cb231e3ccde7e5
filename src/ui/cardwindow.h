#pragma once
// CardWindow: the card of one subject for a range of months of the working
// year: the balance brought forward at the top right, one grid row per
// movement with its running balance, and three totals on the bottom row.
// It exists once; every RunMe stores the kind, the subject and the months,
// sets the caption and the subject label of the kind, reloads the card and
// brings the window to the front.
//
// A member supplies, per kind, the caption, the subject label and whether
// the "ricalcola" button shows; the load of each kind (which fills the grid
// with mFillCard and ends with mEndLoad); the labels of the four amount
// boxes; what "ricalcola" marks; the window that "view_reg" opens with the
// number of column 1.
//
//     void frmSchedaContabile::RunMe(int eTipo, const CardSelection &sel)
//     {
//         CardWindow::openCard<frmSchedaContabile>(eTipo, sel);
//     }
#include "ui/cardselectiondialog.h"
#include "ui/childwindow.h"

#include <QList>
#include <QStringList>

#include <functional>

class FlexGrid;
class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;

struct CardWindowConfig
{
    const char *name = "";
    QString strEtSaldoPrecedente = QStringLiteral("SALDO PRECEDENTE €:");
    QString strEtDare = QStringLiteral("DARE €:");
    QString strEtAvere = QStringLiteral("AVERE €:");
    QString strEtSaldo = QStringLiteral("SALDO €:");
    QString strFormat;       // the grid's format text
    QList<int> widths;       // twips, by column
    QList<int> rightCols;    // right-aligned columns
    // The resize rule's places of the labels, in twips: the opening's label
    // and the final balance's label from the right edge, the Dare frame and
    // the Avere label from the left (the boxes 60 inside their frames).
    int intEtSaldoPrecFromRight = 4325;
    int intEtSaldoFromRight = 3035;
    int intDareFrameLeft = 900;
    int intEtAvereLeft = 3270;
    // The row button "view_reg": its caption and tooltip.
    QString strViewCaption = QStringLiteral("Prima N.");
    QString strViewTip = QStringLiteral("Visualizza Registrazione in Prima Nota");
};

struct CardKind
{
    QString strCaption;
    QString strSubjectLabel;
    bool blnRicalcola = false;
};

class CardWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit CardWindow(const CardWindowConfig &config, QWidget *parent = nullptr);

    // Enables or disables the row buttons ("view_reg", "stampa_scheda",
    // "anteprima_scheda") and the grid.
    void mSetEnableControl(bool blnEnable);
    // The toolbar button of that key.
    QAction *toolButton(const QString &strKey) const;

    int eTipoScadenze() const { return m_eTipo; }
    const CardSelection &selection() const { return m_sel; }

    QToolBar *tlbMain = nullptr;
    QLabel *lblEtCliFor = nullptr;
    QLabel *lblCliFor = nullptr;
    QLabel *lblDescrizione = nullptr;
    QLabel *lblEtSaldoPrecedente = nullptr;
    QLabel *lblSaldoPrecedente = nullptr;
    QLineEdit *txtSaldoPrecedente = nullptr;
    FlexGrid *flexMain = nullptr;
    QLabel *lblEtDare = nullptr;
    QLabel *lblDare = nullptr;
    QLineEdit *txtDare = nullptr;
    QLabel *lblEtAvere = nullptr;
    QLabel *lblAvere = nullptr;
    QLineEdit *txtAvere = nullptr;
    QLabel *lblEtSaldo = nullptr;
    QLabel *lblSaldo = nullptr;
    QLineEdit *txtSaldo = nullptr;
    QStatusBar *staMain = nullptr;
    QLabel *staRows = nullptr;

protected:
    // Opens the member's window (or takes the open one), stores the
    // arguments and loads the card of the kind.
    template <class T>
    static T *openCard(int eTipoScadenze, const CardSelection &sel)
    {
        T *w = ChildWindow::openOnce<T>();
        static_cast<CardWindow *>(w)->reloadFor(eTipoScadenze, sel);
        return w;
    }

    virtual CardKind cardKind(int eTipoScadenze) const = 0;
    // The load of the stored kind.
    virtual void loadCard() = 0;
    // "ricalcola": true when the card is to be loaded again.
    virtual bool recalculate() { return false; }
    virtual void viewRegistration(const QString &strNumRegistrazione) = 0;
    // "stampa_scheda" (blnPrint) and "anteprima_scheda": the printed card
    // (frmStampaSchedaContabile, by name) with the kind, the grid, the
    // subject, the months and the four boxes as shown.
    virtual void printCard(bool blnPrint);

    // The start of a load: grid disabled, hourglass, pending events once;
    // subject and title written.
    void mBeginLoad(const QString &strTitle);
    // The grid reset to its layout, then filled with the rows (none: the
    // "empty" grid, disabled) and the row count written.
    void mFillCard(const QList<QStringList> &rows);
    // The same with the cells fnCells gives for each row read.
    void mFillCard(const DbRows &rows, const std::function<QStringList(const DbRows &, int)> &fnCells);
    // The failures of a load, each shown in turn with the normal pointer.
    void mShowLoadErrors(const QList<DbError> &errors);

    // The running balance and the three totals, from what the card shows:
    // fnTotals gets the balance brought forward and the texts of columns
    // intDareCol and intAvereCol of every row (none on an "empty" grid) and
    // gives the running balance of every row (written into intRunningCol),
    // then the Saldo, Dare and Avere texts, as a record with the members
    // lstRunning, strSaldo, strDare and strAvere (the card rule's own record,
    // the rule passed as it is). Under the hourglass, the grid disabled
    // meanwhile and given back its enabled state.
    struct BalanceTexts
    {
        QStringList lstRunning;
        QString strSaldo, strDare, strAvere;
    };
    template <class TotalsFn>
    BalanceTexts mWriteBalance(int intDareCol, int intAvereCol, int intRunningCol, TotalsFn &&fnTotals)
    {
        return writeBalance(intDareCol, intAvereCol, intRunningCol,
                            [&fnTotals](const QString &strPrec, const QStringList &lstDare, const QStringList &lstAvere) {
                                const auto t = fnTotals(strPrec, lstDare, lstAvere);
                                return BalanceTexts{t.lstRunning, t.strSaldo, t.strDare, t.strAvere};
                            });
    }

    void formKeyDown(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    using BalanceFn = std::function<BalanceTexts(const QString &, const QStringList &, const QStringList &)>;
    BalanceTexts writeBalance(int intDareCol, int intAvereCol, int intRunningCol, const BalanceFn &fnTotals);
    void reloadFor(int eTipoScadenze, const CardSelection &sel);
    void dispatch(const QString &strKey);
    QAction *addButton(const QString &strKey, const QString &strCaption, const QString &strTip);

    CardWindowConfig m_config;
    int m_eTipo = 0;
    CardSelection m_sel;
    QAction *m_sep2 = nullptr;
};
