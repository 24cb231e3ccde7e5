#pragma once
// The numbers proposed to a new journal registration of the working year:
// its registration number and, for the document movements, its protocol.
// Each proposal is the highest value of its sequence in the year plus 1
// ("1" for a year without one); gaps are never filled and nothing is
// reserved: the save checks the number finally confirmed.
//
// The sequences: the registration number counts every registration; the
// protocol of "VE" and that of "NC" are sequences of their own, "AC" and
// "NF" share one; "GE" has none. The movement stored with a registration is
// compared upper-cased, whatever its case.
#include "core/db.h"

#include <QString>

struct NumberProposal
{
    QString text;                // the proposal ("8"); empty when there is none
    DbError error;               // the read failed: no proposal
    // The next value would not be a positive 32-bit whole number: no
    // proposal, and the caller goes on as for an empty one (the save's
    // messages without a proposal).
    bool blnOutOfRange = false;
};

// On the caller's open connection.
NumberProposal nextJournalNumber(const DbConn &conn, int intYear);
// strMovement "VE", "NC", "AC" or "NF" in any case; any other movement
// gives no proposal without reading the data file.
NumberProposal nextProtocolNumber(const DbConn &conn, int intYear, const QString &strMovement);

// The same on a connection opened for the call (a failure to open is the
// proposal's error).
NumberProposal nextJournalNumber(int intYear);
NumberProposal nextProtocolNumber(int intYear, const QString &strMovement);
