#pragma once
// The drop-down date picker of the dialogs that ask for a date: a day,
// month and year shown as "dd/MM/yyyy", with its calendar below. It is a
// box as the others are: Tab and Shift+Tab leave it for the next or the
// previous control, whichever of its parts the caret is in; the caret moves
// between the day, the month and the year with the arrows or the "/" typed.
// A date typed into a part counts once the box is left or its window's
// button is pressed.
#include <QDateEdit>

class DatePicker : public QDateEdit
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

// A picker of that object name, a child of parent.
DatePicker *mpDatePicker(QWidget *parent, const QString &strName);
