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
// one without movements adds 0 and stays stale. The rows are written in one
// transaction (each on its own where none can be begun on conn). A failed
// write of a row, or of them all, is added to writeErrors and the quantities
// still count. False (with 0) at the first failed read.
bool StockOpeningBalance(const DbConn &conn, const QString &strArticolo, int intYear, int intFirstMonth,
                         double &dblQuantity, DbError &err, QList<DbError> &writeErrors);

// The movements of strArticolo in months intStart..intEnd of intYear, by
// date then number: I_CodMovimento, N_MovNumero, N_MovData, A_MovSegno,
// A_MovQuantita, A_MovRiferimento.
bool readArticleCardRows(const DbConn &conn, const QString &strArticolo, int intYear, int intStart, int intEnd,
                         DbRows &rows, DbError &err);

// The condition on tb_movimenti_magazzino of the movements of the article
// (parameter 1) in year ?2 with dates ?3 to ?4 (yyyymmdd, both included), by
// which the card reads: it seeks the year's movements of the article through
// their index instead of walking the whole year.
QString stockCardMovementsWhere();

// The card's cells 0 to 5 of row r: identity, number, date dd/mm/yyyy,
// reference, the quantity as stored under Entrate ("A") or Uscite (any other
// sign).
QStringList articleCardCells(const DbRows &rows, int r);
