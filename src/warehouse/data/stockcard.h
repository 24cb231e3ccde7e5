#pragma once
// The stock card of one article over months of the working year, across
// every deposit: the opening quantity (the yearly stock rows of the earlier
// years, stale ones recomputed from their movements and written back
// current, plus the working year's movements before the first month), and
// the movements of the months with their entries and exits.
//
// The working year's own stock rows are never read: its months always come
// from the movements. The readers run on the caller's connection and show
// nothing: a failure fills err.
#include "core/db.h"

#include <QList>
#include <QString>
#include <QStringList>

// The opening quantity of strArticolo before month intFirstMonth of
// intYear, not rounded. A stale earlier row whose year and deposit have
// movements is written back with their entries less exits and made current;
// one without movements adds 0 and stays stale. A failed write of a row is
// added to writeErrors and its quantity still counts. False (with 0) at the
// first failed read.
bool StockOpeningBalance(const DbConn &conn, const QString &strArticolo, int intYear, int intFirstMonth,
                         double &dblQuantity, DbError &err, QList<DbError> &writeErrors);

// The movements of strArticolo in months intStart..intEnd of intYear, by
// date then number: I_CodMovimento, N_MovNumero, N_MovData, A_MovSegno,
// A_MovQuantita, A_MovRiferimento.
bool readArticleCardRows(const DbConn &conn, const QString &strArticolo, int intYear, int intStart, int intEnd,
                         DbRows &rows, DbError &err);

// The card's cells 0 to 5 of row r: identity, number, date dd/mm/yyyy,
// reference, the quantity as stored under Entrate ("A") or Uscite (any other
// sign).
QStringList articleCardCells(const DbRows &rows, int r);
