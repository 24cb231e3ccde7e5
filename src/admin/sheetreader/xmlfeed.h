#pragma once
// A part of a workbook's archive handed to the XML reader a piece at a time
// as it is inflated (zipcheck.h), so that neither holds it whole; every
// token read counts as work done (progress.h).
#include "progress.h"
#include "zipcheck.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <string>

namespace sheetreader {

// The reading goes on where a piece ends.
class XmlFeed : public QXmlStreamReader
{
public:
    explicit XmlFeed(ZipEntryReader &part) : m_part(part) { feed(); }

    bool atEnd() const
    {
        return QXmlStreamReader::atEnd()
            && (m_blnEnded || (error() != NoError && error() != PrematureEndOfDocumentError));
    }
    TokenType readNext()
    {
        for (;;) {
            worked();
            const TokenType token = QXmlStreamReader::readNext();
            if (token != Invalid || error() != PrematureEndOfDocumentError || m_blnEnded)
                return token;
            feed();
        }
    }
    void skipCurrentElement()
    {
        for (int depth = 1; depth > 0;) {
            const TokenType token = readNext();
            if (token == Invalid || token == EndDocument)
                return;
            depth += token == StartElement ? 1 : token == EndElement ? -1 : 0;
        }
    }

private:
    void feed()
    {
        // Copied: the reader keeps what it was given, and the piece's
        // memory is used again for the next.
        const std::string_view piece = m_part.next();
        m_blnEnded = piece.empty();
        addData(QByteArray(piece.data(), qsizetype(piece.size())));
    }

    ZipEntryReader &m_part;
    bool m_blnEnded = false;
};

// A sheet's name as the user gives it matches the workbook's in any case.
inline bool sameSheet(QStringView name, const std::string &sheet)
{
    return name.compare(QString::fromStdString(sheet), Qt::CaseInsensitive) == 0;
}

} // namespace sheetreader
