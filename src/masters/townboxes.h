#pragma once
// The address helpers of the master entry windows that hold a town (banks,
// carriers, agents, destinations): the town box with its find button and
// the hint "F11 - Apri Lista", and the notes box that takes the default-button
// role away from "F2 - &Salva" while it has the focus.
#include <QObject>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// How a chosen town reaches the boxes.
enum class TownCopy {
    All,         // the three returned values as they come, empty ones too
    NonEmpty,    // each value only when it is not empty
};

// Wires the town box: the hint shows while it has the focus, F11 released
// in it (no Shift, Ctrl or Alt) and the find button run the town picker
// (frmListSearchComuni). Made a child of the town box.
class TownBoxes : public QObject
{
    Q_OBJECT
public:
    TownBoxes(QLineEdit *txtComune, QPushButton *cmdTrovaComune, QLineEdit *txtProvincia, QLineEdit *txtCap,
              QLabel *lblApriLista, TownCopy enmCopy);

    // The picker: the chosen town, province and postcode into their boxes,
    // then the focus into the town box with the caret at its end. Closed
    // without a choice: nothing changes.
    void pickTown();

    // The small picture button beside a town box ("Apri Lista", no tab stop).
    static QPushButton *mpFindButton(QWidget *parent, const char *name);
    // The hint "F11 - Apri Lista" (lblApriLista, bold, hidden).
    static QLabel *mpApriListaHint(QWidget *parent);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *m_comune;
    QLineEdit *m_provincia;
    QLineEdit *m_cap;
    QLabel *m_hint;
    TownCopy m_copy;
};

// A notes box: Enter makes a new line in it, while the save stays the
// default button everywhere else.
void mNotesTakeEnter(QPlainTextEdit *txtNote, QPushButton *cmdSalva);
