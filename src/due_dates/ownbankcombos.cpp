/*
 * Reads the own banks once and puts them into one or two combos. mblnFillOwnBankCombos gets its
 * rows through mrowsReadShown, which opens, reads and closes a connection and reports its own
 * failures, so the combos are filled the same way with rows or without.
 */
#include "due_dates/ownbankcombos.h"

#include "core/db.h"
#include "core/pointer.h"
#include "due_dates/data/ribastore.h"

#include <QComboBox>
#include <QCoreApplication>

DbRows mrowsReadShown(const std::function<bool(const DbConn &, DbRows &, DbError &)> &fnRead)
{
    DbRows rows;
    DbConn conn;
    if (!mblnOpenDb(conn)) {
        mCloseDb(conn);
        return rows;
    }
    DbError err;
    fnRead(conn, rows, err);
    // Closed before the error window opens, so the connection is not held while the user reads.
    // The outcome is taken from err, not from fnRead's result, and partly read rows are dropped.
    mCloseDb(conn);
    if (err.failed()) {
        mSetPointerNormal();
        mShowDbError(err);
        rows.clear();
    }
    return rows;
}

bool mblnFillOwnBankCombos(QComboBox *cmbBanca, QComboBox *cmbNuovaBanca)
{
    HourglassScope hourglass;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const DbRows rows = mrowsReadShown(
        [](const DbConn &conn, DbRows &out, DbError &err) { return readOwnBanks(conn, out, err); });
    cmbBanca->clear();
    cmbBanca->addItem(QStringLiteral("Qualsiasi"), 0);
    // With banks A and B the tag is three texts, empty, A and B, so a text's position equals its
    // index in the combo.
    QString strTag(QChar(0));
    if (cmbNuovaBanca) {
        cmbNuovaBanca->clear();
        cmbNuovaBanca->addItem(QString(), 0);
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString strText = mstrOwnBankText(rows.text(1, r), rows.text(2, r));
        cmbBanca->addItem(strText, rows.number(0, r));
        strTag += strText + QChar(0);
        if (cmbNuovaBanca)
            cmbNuovaBanca->addItem(strText, rows.number(0, r));
    }
    cmbBanca->setProperty(kOwnBankTagProperty, strTag);
    cmbBanca->setCurrentIndex(0);
    if (cmbNuovaBanca)
        cmbNuovaBanca->setCurrentIndex(0);
    return true;
}
