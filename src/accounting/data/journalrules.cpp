/*
 * Turns the texts of a registration's boxes and grid cells into amounts, proposals and message
 * numbers, touching no control and no database. Typed amounts are read first, then amounts can be
 * proposed for the account lines, and the VAT and account checks compare the sums with the
 * registration total. Each check returns at its first fault, so the order of the tests decides
 * which message is shown. Differences and sums pass through one rounding helper, which lets the
 * checks compare with zero exactly.
 */
#include "accounting/data/journalrules.h"

#include "core/amounts.h"
#include "core/documentamounts.h"

#include <cmath>

namespace {

double round2(double x) { return mdblRound(n15(x), true); }

QString differenceText(double x) { return twoDecimalText(x); }

} // namespace

AccountLineAmount readAccountLineAmount(const QString &strWhole, const QString &strDecimals, const QString &strSide)
{
    AccountLineAmount r;
    const LineAmount amount = readLineAmount(strWhole, strDecimals);
    r.decimalsBox = amount.decimalsBox;
    if (!amount.ok()) {
        r.fault = AccountLineAmount::Fault::NotNumber;
        r.faultyBox = amount.fault;
        return r;
    }
    if (amount.text.isEmpty()) {
        r.fault = AccountLineAmount::Fault::Empty;
        return r;
    }
    // The side is tested last: a bad number or an empty amount is reported before a missing side.
    if (strSide != u"D" && strSide != u"A") {
        r.fault = AccountLineAmount::Fault::NoSide;
        return r;
    }
    // With "1234,50" on side "A", avere becomes "1.234,50" and dare "0,00", so neither cell is
    // left blank.
    const QString shown = mstrFormatAmount(mstrPadDecimals(amount.text, 2));
    const QString zero = QStringLiteral("0,00");
    r.dare = strSide == u"D" ? shown : zero;
    r.avere = strSide == u"A" ? shown : zero;
    return r;
}

int wholeNumberFieldMessage(const QString &strText)
{
    const QString text = strText.trimmed();
    if (text.isEmpty())
        return 159;
    // The range test sees digits only, because the digit test comes first; a minus sign therefore
    // gives 161 here.
    return !mblnIsDigitsOnly(text) || blnBeyondWholeNumber32(text) ? 161 : 0;
}

DocumentNumberCheck checkNumericDocumentNumber(const QString &strText, int intNotNumberMessage)
{
    DocumentNumberCheck r;
    QString digits = strText.trimmed();
    // A lone "-" is empty once its sign is dropped, so it counts as no number; "-007" passes and
    // ends as "7".
    if (!dropLeadingMinus(digits) || digits.isEmpty()) {
        r.intMessage = intNotNumberMessage;
        return r;
    }
    if (blnBeyondWholeNumber32(digits)) {
        r.intMessage = 161;
        return r;
    }
    r.text = wholeNumberText(digits);
    return r;
}

LinesCheck checkVatLines(bool blnVatGridEmpty, const QString &strRegistrationTotal, const QString &strComputedTotal)
{
    LinesCheck r;
    if (blnVatGridEmpty) {
        r.intMessage = 297;
        return r;
    }
    // The difference is rounded again because subtracting doubles leaves a residue: 100,00 against
    // 99,99 must give exactly 0,01, and equal totals exactly zero.
    const double difference =
        std::abs(round2(shownAmountValue(strRegistrationTotal) - shownAmountValue(strComputedTotal)));
    if (difference != 0) {
        r.intMessage = 296;
        r.argument = differenceText(difference);
    }
    return r;
}

void proposeLineAmounts(QList<JournalLine> &lines, const LineProposalInput &input)
{
    if (lines.isEmpty())
        return;
    const QString movement = input.movement.toUpper();
    const bool sales = movement == u"VE" || movement == u"NC";
    const bool purchase = movement == u"AC" || movement == u"NF";
    if (!sales && !purchase) {
        // Without a party line there is no "Partita" to refresh, so a second call changes nothing.
        if (input.blnAlreadyProposed)
            return;
        bool dare = false, avere = false;
        for (JournalLine &line : lines) {
            if (!dare && line.side == u"D") {
                line.dare = input.total;
                dare = true;
            } else if (!avere && line.side == u"A") {
                line.avere = input.total;
                avere = true;
            }
            if (dare && avere)
                break;
        }
        return;
    }
    const QString partyType = sales ? QStringLiteral("C") : QStringLiteral("F");
    // The party's side: Dare for a sales invoice and a supplier credit note.
    const bool partyOnDare = movement == u"VE" || movement == u"NF";
    auto partySide = [&](JournalLine &l) -> QString & { return partyOnDare ? l.dare : l.avere; };
    auto otherSide = [&](JournalLine &l) -> QString & { return partyOnDare ? l.avere : l.dare; };
    const QString taxable = shownAmount(
        round2(shownAmountValue(input.taxableTotal) + shownAmountValue(input.outOfScopeTotal)));
    bool party = false, vat = false, other = false;
    for (JournalLine &line : lines) {
        if (!party && line.groupType == partyType) {
            party = true;
            if (!input.blnAlreadyProposed) {
                partySide(line) = input.total;
                line.itemMovement = movement;
            }
            // Stands outside the test above so that a protocol changed after the first proposal
            // still reaches the party line.
            line.item = input.protocol + u'/' + input.year;
        } else if (!vat && line.accountType == u"I") {
            vat = true;
            if (!input.blnAlreadyProposed)
                otherSide(line) = input.vatTotal;
        } else if (!other && line.accountType != u"I") {
            other = true;
            if (!input.blnAlreadyProposed)
                otherSide(line) = taxable;
        }
        if (party && vat && other)
            break;
    }
}

LinesCheck checkAccountLines(const QList<JournalLine> &lines, const QString &strRegistrationTotal)
{
    LinesCheck r;
    if (lines.isEmpty()) {
        r.intMessage = 304;
        return r;
    }
    double dareSum = 0, avereSum = 0;
    bool dareLine = false, avereLine = false;
    for (int i = 0; i < lines.size(); ++i) {
        const JournalLine &line = lines.at(i);
        // Rows are checked in grid order and the party before the amounts, so a row lacking both
        // reports the missing party.
        if ((line.groupType == u"C" || line.groupType == u"F") && line.account.trimmed().isEmpty()) {
            r.intMessage = line.groupType == u"C" ? 301 : 302;
            r.row = i;
            return r;
        }
        const double d = mdblRound(shownAmountValue(line.dare), true);
        const double a = mdblRound(shownAmountValue(line.avere), true);
        if (d == 0 && a == 0) {
            r.intMessage = 305;
            r.row = i;
            return r;
        }
        // Rounding at each step keeps binary residue from piling up over many lines and showing as
        // a false imbalance.
        dareSum = round2(dareSum + d);
        avereSum = round2(avereSum + a);
        dareLine = dareLine || line.side == u"D";
        avereLine = avereLine || line.side == u"A";
    }
    if (!dareLine || !avereLine) {
        r.intMessage = 304;
        return r;
    }
    // The sign is kept: Dare 90 against Avere 100 gives -10, which tells the user which side is
    // short.
    const double balance = round2(dareSum - avereSum);
    if (balance != 0) {
        r.intMessage = 306;
        r.argument = differenceText(balance);
        return r;
    }
    // Dare equals Avere by now, so comparing one of them with the total is enough.
    const double difference = std::abs(round2(round2(shownAmountValue(strRegistrationTotal)) - round2(dareSum)));
    if (difference != 0) {
        r.intMessage = 296;
        r.argument = differenceText(difference);
    }
    return r;
}
