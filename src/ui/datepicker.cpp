#include "ui/datepicker.h"

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // The edit's own Tab moves between its parts; a picker's leaves the box,
    // which reads the date typed as a click elsewhere does.
    return QWidget::focusNextPrevChild(next);
}

DatePicker *mpDatePicker(QWidget *parent, const QString &strName)
{
    auto *dtp = new DatePicker(parent);
    dtp->setObjectName(strName);
    return dtp;
}
