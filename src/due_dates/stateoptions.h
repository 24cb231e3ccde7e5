#pragma once
// The three state options of the due-date lists and dialog (index 0, 1, 2:
// the first state, the second, both), beside the period box.
#include <QStringList>

#include <functional>

class QRadioButton;
class QWidget;

// Makes optTipo_0..2 with the captions at the given top (twips), option 0 on;
// onOn runs when a click turns an option on.
void mAddStateOptions(QWidget *parent, QRadioButton *(&opt)[3], const QStringList &lstCaptions, int intTop,
                      const std::function<void()> &onOn);
// 0 when option 0 is on, 1 when option 1 is, else 2.
int mintStateCode(QRadioButton *const (&opt)[3]);
