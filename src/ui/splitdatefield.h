#pragma once
// SplitDateField: a date typed in separate boxes for day, month and, where
// the window asks for it, year. Form A (the document's own date) shows the
// year in a label; form B types it in a box of four characters. The field
// only governs typing and moving between the boxes: digits and Backspace
// pass; a digit typed into the day box (or the month box of form B) that
// fills it moves the focus on at its release; Right at the end moves
// forwards, Left or Backspace at the start moves back. No other key moves
// on: neither the release of the key that brought the focus (Tab, a key
// pressed in another box) nor Home, End, Delete or a refused character.
// A box entered by Tab, Shift+Tab, a click or a move of the field itself
// has its text selected, so that typing replaces it: a date typed in one
// go ("1501") is the date stored, whatever the boxes held. The move leaves
// the caret at the end of the selected text, from where Right goes on;
// Left and Backspace act on the selection as in any box.
//
// In a window's tab order the date is one stop, its day box: the month
// and year boxes follow the day in the chain and are no tab stops, so that
// Tab from any box goes on to the control after the date and Shift+Tab
// from the month or the year comes back to the day. The owner fills,
// checks and stores the date.
#include <QList>
#include <QObject>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

class SplitDateField : public QObject
{
    Q_OBJECT
public:
    // Form A: day and month boxes and the year label, named
    // txtGiorno<suffix>, txtMese<suffix>, lblAnno<suffix>.
    static SplitDateField *createFormA(QWidget *parent, const QString &strSuffix);
    // Form B: day, month and year boxes (txtAnno<suffix>).
    static SplitDateField *createFormB(QWidget *parent, const QString &strSuffix);

    QLineEdit *txtDay() const { return m_day; }
    QLineEdit *txtMonth() const { return m_month; }
    QLineEdit *txtYear() const { return m_year; }   // form B only
    QLabel *lblYear() const { return m_lblYear; }   // form A only
    bool blnFormB() const { return m_year != nullptr; }

    QString strDay() const;
    QString strMonth() const;
    QString strYear() const;
    // Day, month and year joined by "/" as they stand in the boxes, not
    // brought to two digits: the date a register shows for a document just
    // saved ("5/3/2025" for a day typed 5).
    QString strAsShown() const;
    // Places the boxes from (intX, intY) on, with "/" labels between them.
    void place(int intX, int intY);
    void clear();
    // Today's day and month with two digits, the year intYear (in the label
    // of form A, the box of form B).
    void showToday(int intYear);

    // A window's tab chain from its stops: each date's day box followed by
    // the date's month and year boxes; null controls left out.
    static QList<QWidget *> mlstTabChain(const QList<QWidget *> &lstStops);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    SplitDateField(QWidget *parent, const QString &strSuffix, bool blnFormB);
    bool keyPressed(QLineEdit *box, QKeyEvent *k);
    void moveTo(QLineEdit *box);
    QLineEdit *nextOf(QLineEdit *box) const;
    QLineEdit *previousOf(QLineEdit *box) const;

    QLineEdit *m_day = nullptr;
    QLineEdit *m_month = nullptr;
    QLineEdit *m_year = nullptr;
    QLabel *m_lblYear = nullptr;
    QLabel *m_slash1 = nullptr;
    QLabel *m_slash2 = nullptr;
    // The digit typed in a box, whose release alone may move on.
    QLineEdit *m_typedIn = nullptr;
    int m_intTypedKey = 0;
    // The box the field has moved to, while its text stays selected as the
    // move left it and no key has been pressed in it.
    QLineEdit *m_movedInto = nullptr;
    // The box a click is giving the focus to, and whether its press came.
    QLineEdit *m_clickedInto = nullptr;
    bool m_blnClickPressed = false;
};
