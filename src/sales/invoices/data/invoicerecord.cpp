/*
 * Translates invoice kinds to and from their stored texts, recognises comment rows and turns a
 * quote into new invoice rows with its reference text. It works on the values passed in and reads
 * no data file.
 */
#include "sales/invoices/data/invoicerecord.h"

#include "core/amounts.h"

QString invoiceKindText(InvoiceKind kind)
{
    switch (kind) {
    case InvoiceKind::Accompanying:
        return QStringLiteral("ACC");
    case InvoiceKind::Immediate:
        return QStringLiteral("IMM");
    case InvoiceKind::Deferred:
        return QStringLiteral("DIF");
    }
    return QString();
}

std::optional<InvoiceKind> invoiceKindFromText(const QString &strKind)
{
    // Compares with invoiceKindText so that the spelling stands in one place; a new kind must also
    // join this list. Blanks are not trimmed.
    for (InvoiceKind k : {InvoiceKind::Accompanying, InvoiceKind::Immediate, InvoiceKind::Deferred})
        if (strKind.compare(invoiceKindText(k), Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

bool isCommentRow(const QString &strKind)
{
    return strKind.compare(kRowComment, Qt::CaseInsensitive) == 0;
}

QList<InvoiceRow> rowsFromQuote(const QList<QuoteLine> &lines)
{
    // Amount, packages and delivery note keep their defaults, and id 0 marks each row as not
    // stored yet.
    QList<InvoiceRow> rows;
    rows.reserve(lines.size());
    for (const QuoteLine &line : lines) {
        InvoiceRow r;
        r.kind = line.articleKind;
        r.articleCode = line.articleCode;
        r.description = mstrCapitalize(line.description);
        r.unit = mstrCapitalize(line.unit);
        r.quantity = line.quantity;
        r.price = line.price;
        r.discount = line.discount;
        rows.append(r);
    }
    return rows;
}

QString quoteReferenceText(qint64 lngNumber, const QString &strDate)
{
    // Quote 12 of 05/03/2025 gives "Riferimento ns preventivo n° 12 del 05/03/2025"; the date is
    // inserted as passed.
    return QStringLiteral("Riferimento ns preventivo n° ") + QString::number(lngNumber) + QStringLiteral(" del ")
           + strDate;
}
