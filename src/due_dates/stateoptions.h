#pragma once
// What the due-date lists share: the three state options of the lists and
// dialog (index 0, 1, 2: the first state, the second, both), beside the
// period box, and the keys of the two criteria the lists sort themselves.
#include <QStringList>

#include <functional>

class FlexGrid;
class QRadioButton;
class QWidget;

// The criteria of a due-date list sorted by its own keys: the invoice
// reference "number/year" (by year, then number) and the total amount.
constexpr int kDueCriterionRef = 2;
constexpr int kDueCriterionAmount = 3;
// The key of row intRow under intCriterion: the reference of column
// intRefCol, the amount of column intAmountCol; 0 under any other criterion.
double mdblDueListKey(const FlexGrid *grid, int intCriterion, int intRow, int intRefCol, int intAmountCol);

// Makes optTipo_0..2 with the captions at the given top (twips), option 0 on;
// onOn runs when a click turns an option on.
void mAddStateOptions(QWidget *parent, QRadioButton *(&opt)[3], const QStringList &lstCaptions, int intTop,
                      const std::function<void()> &onOn);
// 0 when option 0 is on, 1 when option 1 is, else 2.
int mintStateCode(QRadioButton *const (&opt)[3]);
