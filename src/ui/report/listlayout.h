#pragma once
// The common layout of the printed master lists, so that a list is a row of
// data: the title box centred at the top, "Codice" at the left edge and the
// labels of the further fields stacked from 1134 twips in steps of 340 (the
// steps of the designs are 0.6 cm, rounded to whole twips: 1134, 1474, 1814,
// 2154, 2494, 2835, 3175, ...), the rule one step below the last label; in
// the detail the code centred at the left edge, the descriptive field bold
// beside it and each further field on a line of its own (113, 454, 794, ...);
// the standard page and report footers.
#include "ui/report/reportdefinition.h"

#include <QList>
#include <QString>

// One field of a list after the code: its label in the report header and
// the column it prints in the detail.
struct ListLayoutField
{
    QString strLabelName;   // "lblDescrizione"
    QString strLabel;       // "Descrizione"
    QString strBoxName;     // "txtDescrizione"
    QString strColumn;      // "A_CauDescrizione"
    bool blnGrows = false;  // notes: grows downwards for longer text
};

struct ListLayout
{
    QString strTitle;                 // "Lista Causali"
    double dblTitleLeft = 2725;
    double dblTitleWidth = 3551;
    double dblTitleHeight = 378;
    double dblHeaderHeight = 1590;    // report header
    double dblDetailHeight = 465;
    QString strCodeColumn;            // printed by txtCodice
    QList<ListLayoutField> fields;    // the descriptive field first
    // The further fields (not the descriptive one) in bold too.
    bool blnFurtherBold = false;
};

// The top of the n-th line of the label stack (n = 0 at 1134) and of the
// detail lines (n = 0 at 113).
double mdblListLabelTop(int n);
double mdblListDetailTop(int n);

// The report of a list: report header, detail and the standard footers; the
// page header stays empty (height 0).
ReportDefinition mrptListLayout(const ListLayout &layout);
