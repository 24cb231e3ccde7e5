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

// tb_banche: the banks, known by their identity I_CodBanca, which is also
// the code the list shows; no code box, no duplicate test. Listed by name.
TableDef banksTable();

// The masters known by their text code (loaded, updated and deleted by it;
// the code never changes): carriers, agents, destinations, freight terms.
// The load reads the code, the name and the window's further columns in the
// window's order; the list the identity, the code, the name and the list's
// further columns, by name and then code.
TableDef carriersTable();
TableDef agentsTable();
TableDef destinationsTable();
TableDef freightTermsTable();

// The small transport codes, known by their identity (the code stays
// editable): goods appearance, shipment kinds, transport reasons.
TableDef goodsAppearanceTable();
TableDef shipmentKindsTable();
TableDef transportReasonsTable();
