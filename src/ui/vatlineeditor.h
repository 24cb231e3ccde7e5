#pragma once
// VatLineEditor: the VAT lines of a document wizard's step, over a grid of at
// most three lines (rate hidden in column 1, taxable, the VAT code's
// description, VAT, non-deductible share), with the line editor under it
// (taxable, rate picker, VAT), its row buttons and the totals. The journal
// wizard (its VAT step) and the purchase document wizard (its registrations)
// are its members: they give the names of the grid, buttons, markers and
// labels, the texts of the buttons and of the edit marker, and the search
// window of the rate picker. The arithmetic is core/vatlines.h; the modes,
// moves and removal are the family's GridLineEditor.
#include "core/vatlines.h"
#include "ui/roweditor.h"

#include <QObject>
#include <QString>

#include <functional>

class AmountField;
class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// The record of a line's VAT code: description, rate ("0" out of scope)
// and non-deductible share.
struct VatCodeTag
{
    bool blnSet = false;
    QString description;
    QString rate;
    QString share;
};

struct VatLineEditorConfig
{
    // Object names.
    const char *grid = "flexMainIva";
    const char *save = "cmdSalvaIva";
    const char *modify = "cmdModificaIva";
    const char *remove = "cmdCancellaIva";
    const char *previous = "cmdPrecedenteIva";
    const char *next = "cmdSuccessivaIva";
    const char *markerAdd = "picModificaIva1";
    const char *markerEdit = "picModificaIva2";
    const char *modeLabel = "lblModificaIva";
    const char *focusHolder = "picFocusIva";
    const char *declaredTotal = "lblTotRegistrazioneIva";
    const char *computedTotal = "lblTotRegIvaCalcolato";
    // Captions and tooltips: the grid's label, the edit marker's label, the
    // declared total's caption, and the noun of the tooltips ("la scrittura
    // corrente", "la registrazione corrente").
    QString gridCaption = QStringLiteral("IVA:");
    QString modeCaption = QStringLiteral("Modifica Iva");
    QString declaredCaption = QStringLiteral("Totale Registrazione:");
    QString lineNoun = QStringLiteral("la scrittura corrente");
    // The rate picker's search window: -1 with the chosen code.
    std::function<int(QString &strCodice, QString &strDescrizione)> searchVatCode;
};

class VatLineEditor : public QObject
{
    Q_OBJECT
public:
    VatLineEditor(QGroupBox *frame, const VatLineEditorConfig &config, QObject *parent);

    FlexGrid *grid() const { return m_grid; }
    GridLineEditor *lines() const { return m_lines; }
    QWidget *firstField() const;
    QWidget *focusHolder() const { return m_picFocus; }
    AmountField *taxableField() const { return m_fldImponibile; }
    AmountField *vatField() const { return m_fldIva; }
    QList<QWidget *> tabOrder() const;
    bool blnGridEmpty() const;

    // Empties grid, editor and totals.
    void reset();
    // The declared total shown beside the totals.
    void setDeclaredTotal(const QString &strShown);
    QString declaredTotal() const;
    QString computedTotal() const;
    QString taxableTotal() const;
    QString outOfScopeTotal() const;
    QString vatTotal() const;

    // The VAT of the line in the editor (CalcLineVat): "" when nothing to
    // compute; written into the VAT boxes by writeVat.
    QString CalcLineVat(bool blnForce, bool blnMoveFocus = true);
    void writeVat(const QString &strVat);
    // INS: the VAT recomputed when the taxable changed, then the save.
    void insertKey();
    // The totals of the grid's lines (CalcVatTotals, PurchaseTotals).
    void CalcVatTotals();
    // The first line proposed from the declared total (a text such as
    // "1.220,00") and a VAT code, saved as line 1 (its refusal stays in the
    // editor). Nothing when the grid holds lines or there is no code.
    void proposeFirstLine(const QString &strTotal, const VatCodeTag &code);

    // The lines in grid order (none when the grid is "empty").
    QList<VatLine> readLines() const;
    // A stored document's lines into the grid, line 1 always and lines 2
    // and 3 when they hold a rate (numbered by their slot), the last
    // current, and its totals as stored.
    void loadLines(const VatLine (&lines)[3], const QString &strTaxable, const QString &strOutOfScope,
                   const QString &strVat, const QString &strComputed);

    void cmdSalva_Click();
    void cmdCancella_Click();
    void cmdAlIva_Click();

    QPushButton *cmdSalva = nullptr;
    QPushButton *cmdModifica = nullptr;
    QPushButton *cmdCancella = nullptr;
    QPushButton *cmdPrecedente = nullptr;
    QPushButton *cmdSuccessiva = nullptr;

private:
    void setVatCode(const VatCodeTag &tag);
    void clearEditor();
    void copyRow(int intRow);

    VatLineEditorConfig m_cfg;
    GridLineEditor *m_lines = nullptr;
    FlexGrid *m_grid = nullptr;
    AmountField *m_fldImponibile = nullptr;
    AmountField *m_fldIva = nullptr;
    QLabel *lblAlIva = nullptr;
    QPushButton *cmdAlIva = nullptr;
    QLabel *m_lblModifica = nullptr;
    QLabel *lblTotImponibile = nullptr;
    QLabel *lblTotFCI = nullptr;
    QLabel *lblTotIva = nullptr;
    QLabel *m_lblDeclared = nullptr;
    QLabel *m_lblComputed = nullptr;
    QWidget *m_picFocus = nullptr;
    VatCodeTag m_tag;           // Tag of lblAlIva
    QString m_strLastTaxable;   // Tag of lblImponibile
};
