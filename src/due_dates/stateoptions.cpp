/*
 * Builds the three state options of the due-date lists, turns the chosen one into a code and gives
 * the sort keys of a grid row.
 */
#include "due_dates/stateoptions.h"

#include "due_dates/data/schedulestore.h"
#include "ui/flexgrid.h"
#include "ui/twips.h"

#include <QRadioButton>

void mAddStateOptions(QWidget *parent, QRadioButton *(&opt)[3], const QStringList &lstCaptions, int intTop,
                      const std::function<void()> &onOn)
{
    const int lefts[3] = {4920, 6540, 7860};
    // An option whose caption needs more room widens, and the next one moves
    // right as far as it has to.
    int intFree = 0;
    for (int i = 0; i < 3; ++i) {
        opt[i] = new QRadioButton(lstCaptions.value(i), parent);
        opt[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
        mPlaceTwips(opt[i], lefts[i], intTop, 1500, 315);
        opt[i]->setGeometry(qMax(opt[i]->x(), intFree), opt[i]->y(),
                            qMax(opt[i]->width(), opt[i]->sizeHint().width()), opt[i]->height());
        // Measured by the caption's size hint, not the 1500 wide box: 6540 + 1500 + 120 = 8160
        // would push the third option off its 7860 even with short captions.
        intFree = opt[i]->x() + opt[i]->sizeHint().width() + mintTwipsToPixels(120);
    }
    // Before the connections: the opening state is no click.
    opt[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        QObject::connect(opt[i], &QRadioButton::toggled, parent, [onOn](bool blnOn) {
            // A click toggles two options, one off and one on; the test lets onOn run once.
            if (blnOn)
                onOn();
        });
    }
}

int mintStateCode(QRadioButton *const (&opt)[3])
{
    if (opt[0]->isChecked())
        return 0;
    return opt[1]->isChecked() ? 1 : 2;
}

double mdblDueListKey(const FlexGrid *grid, int intCriterion, int intRow, int intRefCol, int intAmountCol)
{
    if (intCriterion == kDueCriterionRef)
        return double(mlngNumberYearKey(grid->textMatrix(intRow, intRefCol)));
    if (intCriterion == kDueCriterionAmount)
        return mdblAmountKey(grid->textMatrix(intRow, intAmountCol));
    // Under other criteria the rows all get the same key, so it gives them no order.
    return 0;
}
