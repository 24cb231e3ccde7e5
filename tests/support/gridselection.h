#pragma once
// A grid's current cell and selection as one text, "row,col to rowSel,colSel
// of cols highlight": what a user sees selected in a row grid.
#include "ui/flexgrid.h"

#include <QString>

inline QString mstrGridSelection(const FlexGrid *g)
{
    return QStringLiteral("%1,%2 to %3,%4 of %5 %6")
        .arg(g->row())
        .arg(g->col())
        .arg(g->rowSel())
        .arg(g->colSel())
        .arg(g->cols())
        .arg(int(g->highLight()));
}
