#pragma once
// The accounting reasons with their model lines: the header of
// tb_causali_contabili_main and the lines of
// tb_causali_contabili_descrizione, written together in one transaction.
#include "core/tablestore.h"

#include <QList>
#include <QString>
#include <QStringList>

// A model line: its stored identity ("0" for a line not yet stored), its
// group, its account (a party code on a customer or supplier line) and its
// sign ("D" or "A").
struct ReasonLine
{
    QString strId = QStringLiteral("0");
    QString strGroup;
    QString strAccount;
    QString strSign;
};

struct ReasonRecord
{
    QString strCode;
    QString strDescription;
    QString strMovement;        // "GE", "VE", "AC", "NC", "NF"
    bool blnDefault = false;    // written as -1, else 0
    QList<ReasonLine> lines;    // in the grid's order
    QStringList lstRemovedIds;  // identities of removed lines; "0" deletes nothing
};

// A stored model line as the reason's line grid shows it: its group's type
// and description, the account or party with its type and description (the
// group's description when the line has no account; a party that no longer
// exists leaves the account empty).
struct ReasonGridLine
{
    QString strId;
    QString strGroupType;
    QString strAccountType;
    QString strGroupDescription;
    QString strGroup;
    QString strAccount;
    QString strDescription;
    QString strSign;
};

class ReasonStore
{
public:
    // The reason (code, description, movement as stored, default flag) and
    // its lines whose group exists, in their stored order: Done, NotFound,
    // Failed.
    static StoreResult load(const QString &strCode, ReasonRecord &header, QList<ReasonGridLine> &lines,
                            const DbConn &conn = {});
    // Code and movement of every default reason of "VE" or "NC" (rows Empty
    // when there is none): Done or Failed.
    static StoreResult defaultReasons(DbRows &rows, const DbConn &conn = {});

    // Another reason has the code: Duplicate, Done when none, Failed.
    static StoreResult findCode(const QString &strCode, const DbConn &conn = {});
    // Another default reason of the movement (upper-cased) than strKey:
    // Duplicate when there is one, Done, Failed.
    static StoreResult findOtherDefault(const QString &strMovement, const QString &strKey,
                                        const DbConn &conn = {});

    // A new reason (strKey empty): the header, then every line. A changed
    // reason (strKey its code): the header updated by strKey, the lines of
    // identity "0" inserted under strKey, the others rewritten by identity,
    // the removed ones deleted. A header update that matches no row
    // (the reason is gone) is NotFound and writes nothing. Inside the
    // caller's transaction when conn is in one, else in one of its own:
    // all or nothing.
    static StoreResult save(const ReasonRecord &record, const QString &strKey, const DbConn &conn = {});
};

// Whether a line of a customers ("C") or suppliers ("F") group may go into
// a reason of the movement: 0 accepted, else the message refusing it. A
// customer refused where the movement is a purchase (335) or where another
// row holds one already (334); a supplier where the movement is a sale
// (337) or another row holds one (336). blnOtherRowHasType: a row other
// than the line being edited has the same group type. "GE", no movement
// and any other group type accept every line.
int mintPartyLineRefusal(const QString &strGroupType, const QString &strMovement, bool blnOtherRowHasType);

// The default marks of a reason window opened on strMainCodice (empty for a
// new reason) from the rows of defaultReasons: the "VE" item, then the "NC"
// item; "1" when another reason is the default of that movement, empty when
// none is or when the first default found of that movement is the reason
// itself.
QStringList mlstDefaultMarks(const DbRows &rows, const QString &strMainCodice);
