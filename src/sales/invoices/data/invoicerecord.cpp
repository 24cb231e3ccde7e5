#include "sales/invoices/data/invoicerecord.h"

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
    for (InvoiceKind k : {InvoiceKind::Accompanying, InvoiceKind::Immediate, InvoiceKind::Deferred})
        if (strKind.compare(invoiceKindText(k), Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

bool isCommentRow(const QString &strKind)
{
    return strKind.compare(kRowComment, Qt::CaseInsensitive) == 0;
}
