#pragma once
// A customer file as a user brings it to the customer import: the headings
// of the customer export, then one line per customer with every one of its
// twelve values filled in. The names take four forms in turn, one in two
// with an accented letter, as a list of Italian firms has them:
// "Cliente 000001 S.r.l.", "Società 000002 S.n.c.", "Ditta 000003 S.p.A.",
// "Caffè 000004 di Rossi".
#include "admin/data/importexport.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The name of customer intNumber (from 1) of the file.
inline QString mstrFileCustomerName(int intNumber)
{
    static const char *const forms[] = {"Cliente %1 S.r.l.", "Società %1 S.n.c.", "Ditta %1 S.p.A.",
                                        "Caffè %1 di Rossi"};
    return QString::fromUtf8(forms[(intNumber - 1) % 4]).arg(intNumber, 6, 10, QChar(u'0'));
}

// The twelve values of customer intNumber, in the order of the export's
// headings (mlstExportHeadings(datCustomers)).
inline QStringList mlstFileCustomerRow(int intNumber)
{
    const int i = intNumber;
    return {mstrFileCustomerName(i),
            QStringLiteral("Via Roma %1").arg(i),
            QStringLiteral("%1").arg(i % 100000, 5, 10, QChar(u'0')),
            QStringLiteral("Comune %1").arg(i % 800),
            QStringLiteral("RM"),
            QStringLiteral("RSSMRA80A01H501%1").arg(QChar(u'A' + i % 26)),
            QStringLiteral("%1").arg(i, 11, 10, QChar(u'0')),
            QStringLiteral("06 %1").arg(i),
            QStringLiteral("06 %1").arg(i + 1),
            QStringLiteral("cliente%1@esempio.it").arg(i),
            QStringLiteral("333 %1").arg(i),
            QStringLiteral("Nota del cliente %1").arg(i)};
}

// The file of intCustomers customers in the text form of the export (tab
// between values, CR LF after each line), at strPath; false when it could
// not be written.
inline bool mblnWriteCustomerTextFile(const QString &strPath, int intCustomers)
{
    QFile f(strPath);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = mlstExportHeadings(datCustomers).join(u'\t').toUtf8() + "\r\n";
    for (int i = 1; i <= intCustomers; ++i)
        bytes += mlstFileCustomerRow(i).join(u'\t').toUtf8() + "\r\n";
    return f.write(bytes) == bytes.size();
}

// intCustomers customers written into the data file of the current data
// folder by the customer import itself, from such a text file; false with
// a description.
inline bool mblnImportFileCustomers(int intCustomers, QString &strError)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("clienti.txt"));
    if (!dir.isValid() || !mblnWriteCustomerTextFile(path, intCustomers)) {
        strError = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    const ImportExportResult result = importCustomersFromFile(path, QStringLiteral("TXT"));
    if (result.done)
        return true;
    strError = QStringLiteral("the import failed (message %1): %2").arg(result.message).arg(result.dbError.strDetails);
    return false;
}
