#pragma once
// The small dialogs that ask for one value (frmSelData, frmSelAnno): a fixed
// client area of 4680 x 2220 twips with one frame holding the input, "&OK"
// as the default button (Enter) and "Ann&ulla" as the cancel button (Esc).
#include "ui/modaldialog.h"

class QGroupBox;
class QPushButton;

class OneValueDialog : public ModalDialog
{
    Q_OBJECT
protected:
    // The frame gets the name given; the input is placed with placeInput.
    explicit OneValueDialog(const char *frameName);
    void placeInput(QWidget *input);

    QGroupBox *m_frame = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
};
