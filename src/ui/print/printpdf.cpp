// PDF output of the print kit: the pages are replayed on a PDF writer at 1440
// dots per inch, so one device unit is one twip. The document information
// (title, author, subject, creator) goes into the XMP metadata, and, since the
// writer's own information dictionary holds only the title and the creator,
// an incremental update at the end of the file replaces that dictionary with
// one that holds all four.
#include "ui/print/printkit.h"

#include "core/jobprogress.h"
#include "core/systemerror.h"
#include "core/wholefile.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

QString xmlEscape(const QString &s)
{
    return s.toHtmlEscaped();
}

QByteArray xmpPacket(const PdfInfo &info)
{
    QString x;
    x += QStringLiteral("<?xpacket begin=\"") + QChar(0xFEFF) + QStringLiteral("\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n");
    x += QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n");
    x += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
             .arg(xmlEscape(info.title));
    x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n").arg(xmlEscape(info.author));
    x += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:description>\n")
             .arg(xmlEscape(info.subject));
    x += QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>\n").arg(xmlEscape(info.creator));
    x += QStringLiteral("<xmp:CreateDate>%1</xmp:CreateDate>\n")
             .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    x += QStringLiteral("</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return x.toUtf8();
}

// A PDF text string: UTF-16BE with its byte-order mark, written in hex.
QByteArray pdfString(const QString &s)
{
    QByteArray out("<FEFF");
    for (QChar ch : s)
        out += QByteArray::number(ch.unicode() | 0x10000, 16).mid(1).toUpper();
    out += '>';
    return out;
}

// The incremental update that replaces the information dictionary; empty
// when the file's trailer cannot be read.
QByteArray infoUpdate(const QByteArray &pdf, const PdfInfo &info)
{
    const int t = pdf.lastIndexOf("trailer");
    if (t < 0)
        return {};
    const QString tail = QString::fromLatin1(pdf.mid(t));
    const QRegularExpression reSize(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpression reInfo(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    const QRegularExpression reRoot(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"));
    const QRegularExpression reXref(QStringLiteral("startxref\\s+(\\d+)"));
    const auto mSize = reSize.match(tail), mInfo = reInfo.match(tail), mRoot = reRoot.match(tail),
               mXref = reXref.match(tail);
    if (!mSize.hasMatch() || !mInfo.hasMatch() || !mRoot.hasMatch() || !mXref.hasMatch())
        return {};
    const QByteArray infoNum = mInfo.captured(1).toLatin1();

    QByteArray out("\n");
    const qint64 objOffset = pdf.size() + out.size();
    out += infoNum + " 0 obj\n<<\n";
    out += "/Title " + pdfString(info.title) + "\n";
    out += "/Author " + pdfString(info.author) + "\n";
    out += "/Subject " + pdfString(info.subject) + "\n";
    out += "/Creator " + pdfString(info.creator) + "\n";
    out += "/Producer " + pdfString(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) + "\n";
    out += "/CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1()
           + "Z)\n";
    out += ">>\nendobj\n";
    const qint64 xrefOffset = pdf.size() + out.size();
    out += "xref\n0 1\n0000000000 65535 f \n";
    out += infoNum + " 1\n";
    out += QByteArray::number(objOffset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + mSize.captured(1).toLatin1() + "\n/Info " + infoNum + " 0 R\n/Root "
           + mRoot.captured(1).toLatin1() + " 0 R\n/Prev " + mXref.captured(1).toLatin1() + "\n>>\n";
    out += "startxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return out;
}

}  // namespace

bool PrintKit::writePdf(const QString &strPath, const PdfInfo &info, QString *pstrError) const
{
    const QString where = QDir::toNativeSeparators(QFileInfo(strPath).absoluteFilePath());
    auto fail = [&](const QString &why) {
        if (pstrError)
            *pstrError = QStringLiteral("Impossibile scrivere il file %1 (%2).").arg(where, why);
        return false;
    };
    if (strPath.trimmed().isEmpty()) {
        if (pstrError)
            *pstrError = QStringLiteral("Nome del file PDF mancante.");
        return false;
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(int(kTwipsPerInch));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        writer.setDocumentXmpMetadata(xmpPacket(info));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("il documento PDF non si compone"));
        for (int i = 1; i <= pageCount(); ++i) {
            if (i > 1)
                writer.newPage();
            paintPage(painter, i);
            mJobProgress();
        }
        if (!painter.end())
            return fail(QStringLiteral("il documento PDF non si compone"));
    }
    QByteArray data = buffer.data();
    data += infoUpdate(data, info);

    // Written beside the target; it takes the target's place only when it is
    // whole and closed, so a failure leaves an earlier file untouched.
    // Unbuffered, so that a write the disk takes only in part (full disk,
    // size limit) shows here rather than being lost in a flush.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(mstrFileError(file));
    // The file takes the permissions of the one it replaces, or those of any
    // new file of the user.
    QString why;
    if (!mblnGiveTargetPermissions(int(file.handle()), strPath, why)) {
        file.cancelWriting();
        return fail(why);
    }
    const qint64 written = file.write(data);
    if (written != data.size()) {
        const QString why = written >= 0 && file.error() == QFileDevice::NoError
                                ? QStringLiteral("scritti %1 byte di %2: disco pieno?").arg(written).arg(data.size())
                                : mstrFileError(file);
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(mstrFileError(file));
    return true;
}
