#pragma once
// CodedEntryWindow: the large entry windows of the masters known by their
// text code (frmAnaVettore, frmAnaAgente, frmAnaDestinazione, frmAnaPorto).
// The code box (locked on a change, F4 proposes 1000 to 9999 in new mode),
// the name box (the family's description box under the member's name), then
// the member's boxes, one a line; a town box brings its find button, F11
// and the hint "F11 - Apri Lista" (a chosen town fills only the non-empty
// values), a notes box takes Enter for its new lines. The record is loaded
// and updated by the code it was opened with, which never changes; every
// box is stored without its leading and trailing blanks (line breaks at the
// ends of the notes stay), an empty one as an empty text. The name shows
// with a capital when loaded, and in the caller's grid only on a row
// appended to a grid that held records.
#include "ui/entrywindow.h"

#include <QList>
#include <QString>

class QPlainTextEdit;

// A box after the code and the name.
struct CodedEntryField
{
    enum class Kind { Line, Town, Notes };
    const char *name = "";      // "txtIndirizzo"
    QString strLabel;           // "Indirizzo:"
    QString strColumn;          // "A_VetIndirizzo"
    int intMaxLength = 50;
    int intLoadCol = 2;         // its column in the load's row (code 0, name 1)
    int intGridCol = -1;        // its column in the caller's grid; -1 none
    Kind enmKind = Kind::Line;
};

struct CodedEntrySpec
{
    EntrySpec entry;            // name, captions of lblAction, table, messages, count
    QString strCaption;         // the window's caption in both modes
    QString strFrameCaption = QStringLiteral("Dati  Anagrafica");
    const char *nameBox = "";   // "txtRagioneSociale"
    QString strNameLabel;       // "Rag. sociale:"
    QList<CodedEntryField> fields;   // in the tab order
    int intGridCols = 3;
};

class CodedEntryWindow : public EntryWindow
{
    Q_OBJECT
public:
    // Opens the window (gated) and returns -1 when a save reached the
    // caller's grid, else 0.
    static int runCoded(const CodedEntrySpec &entryConfig, int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                        const QString &strCodice);

private:
    CodedEntryWindow(const CodedEntrySpec &entryConfig, int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strCodice);

    void formShowRecord(const DbRows &row) override;
    QList<EntryColumn> formRecord() override;
    QStringList formGridCells(const QString &strId, const QString &strCode, const QString &strDesc) override;

    QString fieldText(int i) const;

    CodedEntrySpec m_coded;
    QList<QWidget *> m_boxes;   // one per field
};
