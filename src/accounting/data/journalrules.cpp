#include "accounting/data/journalrules.h"

#include "core/amounts.h"
#include "core/documentamounts.h"

#include <cmath>
#include <limits>

namespace {

double round2(double x) { return mdblRound(n15(x), true); }

bool beyondWholeNumber32(const QString &strDigits)
{
    bool ok = false;
    const qulonglong n = wholeNumberText(strDigits).toULongLong(&ok);
    return !ok || n > qulonglong(std::numeric_limits<qint32>::max());
}

QString differenceText(double x) { return twoDecimalText(x); }

} // namespace

JournalAmount readJournalAmount(const QString &strWhole, const QString &strDecimals)
{
    JournalAmount r;
    r.decimalsBox = strDecimals;
    const TypedAmount whole = readTypedAmount(strWhole, QString(), {.blnSigned = true});
    if (!whole.ok()) {
        r.fault = TypedAmount::Fault::Whole;
        return r;
    }
    if (!dropLeadingMinus(r.decimalsBox)) {
        r.fault = TypedAmount::Fault::Decimals;
        return r;
    }
    const TypedAmount amount =
        readTypedAmount(strWhole, r.decimalsBox, {.blnSigned = true, .blnTwoZerosWhenNoDecimals = true, .blnZeroIsEmpty = true});
    r.text = amount.text;
    return r;
}

AccountLineAmount readAccountLineAmount(const QString &strWhole, const QString &strDecimals, const QString &strSide)
{
    AccountLineAmount r;
    const JournalAmount amount = readJournalAmount(strWhole, strDecimals);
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
    if (strSide != u"D" && strSide != u"A") {
        r.fault = AccountLineAmount::Fault::NoSide;
        return r;
    }
    const QString shown = mstrFormatAmount(mstrPadDecimals(amount.text, 2));
    const QString zero = QStringLiteral("0,00");
    r.dare = strSide == u"D" ? shown : zero;
    r.avere = strSide == u"A" ? shown : zero;
    return r;
}

RegistrationTotal readRegistrationTotal(const QString &strWhole, const QString &strDecimals)
{
    RegistrationTotal r;
    const UnsignedAmount amount = readUnsignedAmount(strWhole.trimmed(), strDecimals.trimmed());
    r.wholeBox = amount.wholeBox;
    r.decimalsBox = amount.decimalsBox;
    if (!amount.ok() || (!r.wholeBox.isEmpty() && beyondWholeNumber32(r.wholeBox))) {
        r.fault = RegistrationTotal::Fault::NotNumber;
        r.faultyBox = amount.ok() ? TypedAmount::Fault::Whole : amount.fault;
        return r;
    }
    if (amount.isZero()) {
        r.fault = RegistrationTotal::Fault::Empty;
        return r;
    }
    r.text = mstrPadDecimals(amount.text, 2);
    r.shown = mstrFormatAmount(r.text);
    return r;
}

int wholeNumberFieldMessage(const QString &strText)
{
    const QString text = strText.trimmed();
    if (text.isEmpty())
        return 159;
    return !mblnIsDigitsOnly(text) || beyondWholeNumber32(text) ? 161 : 0;
}

DocumentNumberCheck checkNumericDocumentNumber(const QString &strText, int intNotNumberMessage)
{
    DocumentNumberCheck r;
    QString digits = strText.trimmed();
    if (!dropLeadingMinus(digits) || digits.isEmpty()) {
        r.intMessage = intNotNumberMessage;
        return r;
    }
    if (beyondWholeNumber32(digits)) {
        r.intMessage = 161;
        return r;
    }
    r.text = wholeNumberText(digits);
    return r;
}

QString vatOfAmount(const QString &strTaxable, const QString &strRate)
{
    if (strRate.trimmed() == u"0")
        return QStringLiteral("0,00");
    const double product = n15(mdblFromAmount(strTaxable) * mdblFromAmount(strRate));
    return twoDecimalText(mdblRound(product / 100, true));
}

LineVat lineVat(const QString &strTaxableWhole, const QString &strTaxableDecimals, bool blnHasVatCode,
                const QString &strRate, const QString &strLastTaxable, bool blnForce)
{
    LineVat r;
    const JournalAmount taxable = readJournalAmount(strTaxableWhole, strTaxableDecimals);
    r.decimalsBox = taxable.decimalsBox;
    if (!taxable.ok()) {
        r.outcome = LineVat::Outcome::NotNumber;
        r.faultyBox = taxable.fault;
        return r;
    }
    if (taxable.text.isEmpty()) {
        r.outcome = LineVat::Outcome::NoTaxable;
        return r;
    }
    if (!blnHasVatCode) {
        r.outcome = LineVat::Outcome::NoVatCode;
        return r;
    }
    if (!blnForce && strLastTaxable == taxable.text) {
        r.outcome = LineVat::Outcome::Unchanged;
        return r;
    }
    r.taxable = taxable.text;
    r.vat = vatOfAmount(taxable.text, strRate);
    return r;
}

VatLineEntry readVatLine(const QString &strTaxableWhole, const QString &strTaxableDecimals, bool blnHasVatCode,
                         const QString &strRate, const QString &strVatWhole, const QString &strVatDecimals,
                         bool blnAdding, int intLines)
{
    using F = VatLineEntry::Fault;
    VatLineEntry r;
    const JournalAmount taxable = readJournalAmount(strTaxableWhole, strTaxableDecimals);
    r.taxableDecimalsBox = taxable.decimalsBox;
    r.vatDecimalsBox = strVatDecimals;
    if (!taxable.ok()) {
        r.fault = F::TaxableNotNumber;
        r.faultyBox = taxable.fault;
        return r;
    }
    if (taxable.text.isEmpty()) {
        r.fault = F::TaxableEmpty;
        return r;
    }
    if (!blnHasVatCode) {
        r.fault = F::NoVatCode;
        return r;
    }
    const JournalAmount vat = readJournalAmount(strVatWhole, strVatDecimals);
    r.vatDecimalsBox = vat.decimalsBox;
    if (!vat.ok()) {
        r.fault = F::VatNotNumber;
        r.faultyBox = vat.fault;
        return r;
    }
    const bool outOfScope = strRate.trimmed() == u"0";
    if (!outOfScope && vat.text.isEmpty()) {
        r.fault = F::VatEmpty;
        return r;
    }
    if (blnAdding && intLines >= 3) {
        r.fault = F::TooManyLines;
        return r;
    }
    r.rate = mstrFormatAmount(strRate.trimmed());
    r.taxable = mstrFormatAmount(mstrPadDecimals(taxable.text, 2));
    r.vat = outOfScope ? QStringLiteral("0,00") : mstrFormatAmount(mstrPadDecimals(vat.text, 2));
    return r;
}

VatTotals vatTotals(const QList<VatGridRow> &rows)
{
    double taxable = 0, outOfScope = 0, vat = 0;
    for (const VatGridRow &row : rows) {
        if (row.rate.trimmed() == u"0") {
            outOfScope = round2(outOfScope + shownAmountValue(row.taxable));
        } else {
            taxable = round2(taxable + shownAmountValue(row.taxable));
            vat = round2(vat + shownAmountValue(row.vat));
        }
    }
    return {shownAmount(taxable), shownAmount(outOfScope), shownAmount(vat),
            shownAmount(round2(taxable + outOfScope + vat))};
}

ProposedVatLine proposeFirstVatLine(const QString &strTotal, const QString &strRate, bool blnOutOfScope)
{
    const double total = shownAmountValue(strTotal);
    const double rate = blnOutOfScope ? 0 : mdblFromAmount(strRate);
    const double divisor = round2(rate + 100);
    const double taxable = mdblRound(n15(total * 100) / divisor, true);
    return {twoDecimalText(taxable), twoDecimalText(round2(total - taxable))};
}

LinesCheck checkVatLines(bool blnVatGridEmpty, const QString &strRegistrationTotal, const QString &strComputedTotal)
{
    LinesCheck r;
    if (blnVatGridEmpty) {
        r.intMessage = 297;
        return r;
    }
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
        dareSum = round2(dareSum + d);
        avereSum = round2(avereSum + a);
        dareLine = dareLine || line.side == u"D";
        avereLine = avereLine || line.side == u"A";
    }
    if (!dareLine || !avereLine) {
        r.intMessage = 304;
        return r;
    }
    const double balance = round2(dareSum - avereSum);
    if (balance != 0) {
        r.intMessage = 306;
        r.argument = differenceText(balance);
        return r;
    }
    const double difference = std::abs(round2(round2(shownAmountValue(strRegistrationTotal)) - round2(dareSum)));
    if (difference != 0) {
        r.intMessage = 296;
        r.argument = differenceText(difference);
    }
    return r;
}
