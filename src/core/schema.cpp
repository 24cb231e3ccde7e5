// Temporary: replaced by the full schema.
#include "core/schema.h"
QStringList mlstSchemaStatements() { return {QStringLiteral("CREATE TABLE tb_account (I_CodAccount INTEGER, A_AccUserName TEXT COLLATE ITNOCASE, A_AccPassword TEXT COLLATE ITNOCASE)")}; }
QStringList mlstTableNames() { return {QStringLiteral("tb_account")}; }
bool mblnInsertReferenceRows(sqlite3 *, QString &) { return true; }
