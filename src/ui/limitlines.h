#pragma once
// The line limit of the multi-line boxes whose text is printed on documents
// (letterhead notes, article descriptions). Two guards keep the number of
// line breaks down: an Enter filter on the box refuses a further line break
// while the user types, and LimitDescriptionLines folds every surplus line
// break into a blank when the text is taken for saving, which catches text
// pasted into the box.
//
// A line break of the stored text is the pair carriage return + line feed.
// The boxes are QPlainTextEdit; mstrMultiLineText and mSetMultiLineText move
// their text between the box and that stored form.
#include <QString>

class QPlainTextEdit;

// The text trimmed of leading and trailing blanks, with at most intLimit line
// breaks: the line break at which the count reaches the limit stays, and
// every later one becomes a blank. Nothing else changes.
QString LimitDescriptionLines(const QString &strText, int intLimit);

// Number of line breaks (CR LF pairs) of a text.
int mintCountLineBreaks(const QString &strText);

// Installs the Enter filter on the box: an Enter is dropped when the box
// already holds intLimit line breaks or more. With intMaxLength > 0 the box
// also holds at most that many characters, counted in the stored form (a
// line break counts two): typing beyond is dropped and pasted text is cut.
void mSetLineLimit(QPlainTextEdit *box, int intLimit, int intMaxLength = 0);

// The text of the box with CR LF line breaks; and the reverse.
QString mstrMultiLineText(const QPlainTextEdit *box);
void mSetMultiLineText(QPlainTextEdit *box, const QString &strText);
