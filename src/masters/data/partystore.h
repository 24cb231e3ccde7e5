#pragma once
// PartyStore: reads, writes and deletes the parties of one side of
// tb_clienti, and reads the side's lists. It shows nothing: every call
// answers with a PartyResult and the window shows what it has to.
//
// Each call takes the caller's open connection, so that it can run inside
// the caller's TransactionScope; the overloads without one open their own
// connection (and, for a save, their own transaction).
#include "core/db.h"
#include "core/dbtexts.h"
#include "masters/data/partyrecord.h"

#include <QList>
#include <QString>

enum class PartyOutcome {
    Done,        // read, saved or deleted
    Duplicate,   // another party has the VAT number (a save that does not accept it)
    NotFound,    // no party of the side with that identity
    InUse,       // the journal names the party on a group of the side (a delete)
    Failed,      // the data file failed: error says how
};

struct PartyResult
{
    PartyOutcome outcome = PartyOutcome::Failed;
    qint64 lngId = 0;   // the identity of the party saved (a new one's as the data file gave it)
    DbError error;

    bool ok() const { return outcome == PartyOutcome::Done; }
};

class PartyStore
{
public:
    explicit PartyStore(const PartyTableSide &side) : m_side(side) {}

    const PartyTableSide &side() const { return m_side; }

    // The party lngId when it is on this side (its type the side's own or
    // "CLIFOR", in any case), with the descriptions of its codes and the
    // side's posting account.
    PartyResult load(const DbConn &conn, qint64 lngId, PartyRecord &record) const;
    PartyResult load(qint64 lngId, PartyRecord &record) const;

    // Writes the record: a new party when record.lngId is 0 (Done with its
    // identity), else the side's party lngId (NotFound when it is no longer
    // on this side). A VAT number that another party carries answers
    // Duplicate and writes nothing, unless blnAcceptSharedVat.
    //
    // A new party gets every column; the other side's posting account is
    // empty, and a new supplier's agent and commission are the record's (the
    // supplier window leaves them empty). An update leaves the other side's
    // columns alone: a supplier's update keeps the agent, the commission and
    // the customer account.
    PartyResult save(const DbConn &conn, const PartyRecord &record, bool blnAcceptSharedVat) const;
    PartyResult save(const PartyRecord &record, bool blnAcceptSharedVat) const;

    // Takes the party off this side: a party of the side's own type is
    // deleted, a "CLIFOR" party keeps the other side. InUse when a journal
    // line on a group of the side's kind names the party (nothing changes);
    // NotFound when the party is not on this side (nothing to change).
    PartyResult remove(const DbConn &conn, qint64 lngId) const;
    PartyResult remove(qint64 lngId) const;

    // The side's parties for the print selection (frmSelCliFor), by name
    // then identity, each row the texts of the identity, the identity as
    // five digits at least ("00000"), name, address, cap, town, province,
    // telephone and e-mail.
    PartyResult checklist(DbTexts &texts) const;
    // Its statement.
    QString checklistSql() const;

    // The statement of the side's list window: identity, name, address, cap,
    // town, province, tax code, VAT number, telephone, fax, e-mail and notes,
    // by name then identity.
    QString listSql() const;

private:
    // "UPPER(A_CliTipo) IN ('CLI', 'CLIFOR')": the side's parties.
    QString typeCondition(const QString &strAlias = QString()) const;

    const PartyTableSide &m_side;
};
