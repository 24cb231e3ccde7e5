#pragma once
// The tables of the code-table windows as their stores see them: columns,
// list and load queries, the unique code, the rows that keep a record and
// those deleted with it. The list window and the entry window of a table
// share one description.
#include "core/tablestore.h"

// tb_pagamenti: the payment terms. Deleted by their code, kept while a
// journal entry names it.
TableDef paymentTermsTable();
// tb_codici_iva: the VAT codes. Deleted by their code, kept while a journal
// entry names it.
TableDef vatCodesTable();
// tb_unita_misura: the units of measure. Deleted by their identity.
TableDef unitsOfMeasureTable();
// tb_articoli: the articles. Deleted by their identity.
TableDef articlesTable();
// tb_listini as the list of price lists sees it: listed and deleted by their
// code, with their article rows of tb_listini_base.
TableDef priceListsTable();
// tb_listini as the price-list window reads its header: by its code.
TableDef priceListHeaderTable();
