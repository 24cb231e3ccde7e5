#pragma once
// CardSelectionDialog: the modal dialog "Scheda Contabile" that asks, before
// a card window opens, which subject the card is for (a line of cmbSelezione)
// and which months of the working year it covers (cmbMeseStart, cmbMeseEnd).
// A member supplies, for each kind it serves, the label of the subject list,
// the rows that fill it (code, text) and the message shown when no line is
// chosen; the codes are kept per line, numeric or text alike.
//
//     bool frmSelDareAvere::RunMe(int eTipo, QString &strCodice, ...)
//     {
//         frmSelDareAvere frm;
//         return frm.runSelection(eTipo, selection);
//     }
//
// Cancel (or the frame's close box) gives False with empty texts and months 0.
#include "core/db.h"
#include "ui/modaldialog.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

struct CardSelection
{
    QString strCodice;
    QString strNome;
    int intNumMeseStart = 0;
    int intNumMeseEnd = 0;
    QString strMeseStart;
    QString strMeseEnd;

    // Copies the selection into the by-reference arguments of a RunMe.
    void copyTo(QString &strCod, QString &strName, int &intStart, int &intEnd, QString &strStart,
                QString &strEnd) const
    {
        strCod = strCodice;
        strName = strNome;
        intStart = intNumMeseStart;
        intEnd = intNumMeseEnd;
        strStart = strMeseStart;
        strEnd = strMeseEnd;
    }
};

struct CardSubjectKind
{
    QString strLabel{};     // "Cliente:", ...
    int intMessage = 0;   // shown when no subject is chosen
    QString strMessage{};   // or this text (a warning) when the table has none;
                          // neither: the list just takes the focus
};

class CardSelectionDialog : public ModalDialog
{
    Q_OBJECT
public:
    explicit CardSelectionDialog(QWidget *parent = nullptr);

    QComboBox *cmbSelezione = nullptr;
    QComboBox *cmbMeseStart = nullptr;
    QComboBox *cmbMeseEnd = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QLabel *lblSelezione = nullptr;
    QLabel *lblAnno = nullptr;

    // A member's RunMe: a fresh dialog T for the kind, its values copied
    // into the six outputs.
    template <class T>
    static bool mRunMember(int eTipoScadenze, QString &strCodice, QString &strNome, int &intNumMeseStart,
                           int &intNumMeseEnd, QString &strMeseStart, QString &strMeseEnd)
    {
        CardSelection sel;
        bool blnOk = false;
        {
            T frm;
            blnOk = static_cast<CardSelectionDialog &>(frm).runSelection(eTipoScadenze, sel);
        }
        sel.copyTo(strCodice, strNome, intNumMeseStart, intNumMeseEnd, strMeseStart, strMeseEnd);
        return blnOk;
    }

protected:
    // Stores the kind, shows the dialog and hands back its values.
    bool runSelection(int eTipoScadenze, CardSelection &out);

    // The member's kinds.
    virtual CardSubjectKind subjectKind(int eTipoScadenze) const = 0;
    // The subjects of the kind, in list order: column 0 the code, column 1
    // the line's text. False with err filled on a failure.
    virtual bool readSubjects(const DbConn &conn, int eTipoScadenze, DbRows &rows, DbError &err) = 0;
    // The line selected when the list is filled (-1: none).
    virtual int defaultSubject(int eTipoScadenze, const DbRows &rows) const
    {
        Q_UNUSED(eTipoScadenze);
        Q_UNUSED(rows);
        return -1;
    }

    void formLoad() override;
    void formClosedByFrame() override;

private:
    void cmdOK_Click();
    void cmdAnnulla_Click();

    int m_eTipo = 0;
    QStringList m_lstCodes;  // the code of every line, in line order
    CardSelection m_sel;
};
