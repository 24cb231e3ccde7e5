// The reader's XML layer on its own: every name by its namespace and its
// local name, the rules of Markup Compatibility, the encodings a part may
// be written in, and the sentences that name a part in agreement with it.
#include "workbookfixture.h"

#include "admin/data/importexport.h"
#include "partname.h"
#include "refusal.h"
#include "saxfeed.h"
#include "testharness.h"
#include "zipcheck.h"

#include <QTemporaryDir>
#include <QTest>

#include <string>

using namespace sheetreader;

namespace {

// These two ids are this test's own. The Recorder writes them as numbers, so the expected strings
// below hold 1 for the main namespace and 2 for relationships. Changing a value here means
// changing those strings too.
enum : XmlNs { kMain = 1, kRels = 2 };
// Two addresses share kMain, which is what makes a strict part and a transitional one give the
// same events. An address absent from this table comes out as 255, as "urn:other" and the x15
// extension do below.
constexpr KnownNamespace kKnown[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", kMain},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", kMain},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", kRels},
};

// Every event the layer hands over, written out: "<1:row r=2 2:id=rId1>",
// "</1:row>", "'text'" (a name of no namespace is 0, of another 255; the
// attributes in their order).
class Recorder : public SaxHandler
{
public:
    explicit Recorder(bool blnCompatibility) : m_blnCompatibility(blnCompatibility) {}

    // The span views the constexpr table above, which lives as long as the program.
    std::span<const KnownNamespace> namespaces() const override { return kKnown; }
    bool compatibility() const override { return m_blnCompatibility; }
    void start(XmlName name, const XmlAttributes &a) override
    {
        // Text held back so far belongs before this tag, so it has to be written out first.
        // Without this, "a" followed by a child element would appear after the child's opening.
        flush();
        events += "<" + std::to_string(name.ns) + ":" + std::string(name.local);
        // Attributes keep the order of the tag. One without a namespace is written by its bare
        // name, unlike an element, which gets "0:" in front.
        for (std::size_t i = 0; i < a.size(); ++i) {
            const XmlAttributes::Attribute at = a.at(i);
            events += " " + (at.name.ns ? std::to_string(at.name.ns) + ":" : std::string()) + std::string(at.name.local)
                + "=" + std::string(at.value);
            // Each found again by its namespace and name.
            QCOMPARE(a.value(at.name.ns, at.name.local), at.value);
        }
        events += ">";
    }
    // Flushes for the same reason as start: the text inside an element must land before its
    // closing event.
    void end(XmlName name) override
    {
        flush();
        events += "</" + std::to_string(name.ns) + ":" + std::string(name.local) + ">";
    }
    // A parser may hand over one run of text in several pieces. They are joined here, so that the
    // expected strings do not depend on where the pieces were cut.
    void text(std::string_view piece) override { m_text += piece; }

    // Writes the pending text as one quoted event and forgets it. Calling it with nothing pending
    // adds nothing, so start and end can call it each time. feed calls it once more for text that
    // no tag follows.
    void flush()
    {
        if (!m_text.empty())
            events += "'" + m_text + "'";
        m_text.clear();
    }

    std::string events;

private:
    // Text received since the last tag and not yet in events; it is empty again after each start,
    // end or flush.
    std::string m_text;
    bool m_blnCompatibility;
};

// The events of a part, or its refusal.
QString feed(const QByteArray &bytes, bool blnCompatibility, const PartName &what = sheetPart("Clienti"))
{
    // The reader takes its input from a zip entry, so the bytes are first packed into an archive
    // in memory. This array is declared before the views on it and therefore outlives them.
    const QByteArray zipBytes = mZipBytes({ZipPart{"part.xml", bytes}});
    try {
        const ZipArchive zip(std::string_view(zipBytes.constData(), std::size_t(zipBytes.size())), 1 << 26, 1 << 26);
        // find is dereferenced without a test, because the line that built the archive put an
        // entry of exactly this name in it.
        ZipEntryReader part(zip, *zip.find("part.xml"));
        Recorder recorder(blnCompatibility);
        readSax(part, recorder, what);
        recorder.flush();
        // Reached only when the whole part was read. On a refusal the Recorder goes with the try
        // block, so events gathered before the error never show up in a result.
        return QString::fromStdString(recorder.events);
    } catch (const ReadRefusal &e) {
        // The prefix lets one expected column hold either events or a refusal. Only ReadRefusal is
        // turned into text; another exception passes on to the caller.
        return "refused: " + QString::fromUtf8(e.what());
    }
}

// Writes text as UTF-16 bytes in the order asked for, with or without the byte order mark. The
// letter "à", U+00E0, becomes 00 E0 big-endian and E0 00 little-endian.
QByteArray utf16(const QString &text, bool blnBigEndian, bool blnMark)
{
    QByteArray out;
    // The mark is U+FEFF written in the same byte order as the text that follows.
    if (blnMark)
        out += blnBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar ch : text) {
        // Splits the 16-bit unit into its two bytes. For plain Latin letters the high byte is
        // zero, and the QByteArray(1, ...) form below keeps such a byte where a C string would end
        // at it.
        const char hi = char(ch.unicode() >> 8), lo = char(ch.unicode() & 0xFF);
        out += blnBigEndian ? QByteArray(1, hi) + lo : QByteArray(1, lo) + hi;
    }
    return out;
}

// Both the parts built here and strict() below depend on this exact spelling: strict() finds the
// namespace by searching for these bytes.
const QByteArray kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
const QByteArray kRelsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The workbook's part as Excel 2013 and later for Windows writes it: its
// extensions declared ignorable, the path it was saved at as alternate
// content, and its own workbookPr (given) before the extension's.
QByteArray excelWorkbook(const QByteArray &workbookPr, const QByteArray &extension,
                         const QByteArray &sheet = "<sheet name=\"Clienti\" sheetId=\"1\" r:id=\"rId1\"/>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<workbook xmlns=\"" + kMainNs
        + "\" xmlns:r=\"" + kRelsNs + "\" xmlns:mc=\"" + kMc + "\" mc:Ignorable=\"x15 xr xr6 xr10 xr2\" "
          "xmlns:x15=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/main\" "
          "xmlns:xr=\"http://schemas.microsoft.com/office/spreadsheetml/2014/revision\" "
          "xmlns:xr6=\"http://schemas.microsoft.com/office/spreadsheetml/2016/revision6\" "
          "xmlns:xr10=\"http://schemas.microsoft.com/office/spreadsheetml/2016/revision10\" "
          "xmlns:xr2=\"http://schemas.microsoft.com/office/spreadsheetml/2015/revision2\">"
          "<fileVersion appName=\"xl\" lastEdited=\"7\" lowestEdited=\"7\" rupBuild=\"27328\"/>" + workbookPr
        + "<mc:AlternateContent xmlns:mc=\"" + kMc + "\"><mc:Choice Requires=\"x15\"><x15ac:absPath url=\"C:\\Dati\\\" "
          "xmlns:x15ac=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/ac\"/></mc:Choice>"
          "</mc:AlternateContent><xr:revisionPtr revIDLastSave=\"0\" documentId=\"8_{1}\" xr6:coauthVersionLast=\"47\" "
          "xr6:coauthVersionMax=\"47\" xr10:uidLastSave=\"{00000000-0000-0000-0000-000000000000}\"/>"
          "<bookViews><workbookView xWindow=\"-120\" yWindow=\"-120\" windowWidth=\"29040\" windowHeight=\"15840\" "
          "xr2:uid=\"{00000000-000D-0000-FFFF-FFFF00000000}\"/></bookViews><sheets>" + sheet + "</sheets>"
          "<calcPr calcId=\"191029\"/><extLst>" + extension + "</extLst></workbook>";
}

// An element with the local name workbookPr but in another namespace, and without date1904.
// excelWorkbook puts it after the workbook's own, so a reader going by local names alone would let
// it override the real one.
const QByteArray kX15WorkbookPr = "<ext uri=\"{140A7094-0E35-4892-8432-C4D2E57EDEB5}\" "
                                  "xmlns:x15=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/main\">"
                                  "<x15:workbookPr chartTrackingRefBase=\"1\"/></ext>";
// The same trap with the prefix x14, which excelWorkbook does not list among the ignorable ones.
// Here the namespace is all that tells it from the workbook's own workbookPr.
const QByteArray kX14WorkbookPr = "<ext uri=\"{79F54976-1DA5-4618-B147-4CDE4B953A38}\" "
                                  "xmlns:x14=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/main\">"
                                  "<x14:workbookPr defaultImageDpi=\"220\"/></ext>";

// A sheet's part of the rows given, each cell as its markup.
QByteArray sheetOf(const QList<QList<QByteArray>> &rows, const QByteArray &before = {})
{
    // What is given as before lands between the root's opening and the sheet data, the place for a
    // dimension element. The prefix mc is declared, so a cell's markup can itself be alternate
    // content.
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + kMainNs + "\" xmlns:r=\""
        + kRelsNs + "\" xmlns:mc=\"" + kMc + "\" mc:Ignorable=\"x14ac\" "
          "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">" + before + "<sheetData>";
    for (int r = 0; r < rows.size(); ++r) {
        // Rows are numbered from 1 by their position in the list. The references inside the cells
        // are the caller's to match: the second list has to hold A2, B2 and so on.
        sheet += "<row r=\"" + QByteArray::number(r + 1) + "\" x14ac:dyDescent=\"0.25\">";
        for (const QByteArray &cell : rows.at(r))
            sheet += cell;
        sheet += "</row>";
    }
    return sheet + "</sheetData></worksheet>";
}

// A cell with its text inline and no cell format. The text is put in as it is, so it has to be
// valid XML content already.
QByteArray text(const QByteArray &ref, const QByteArray &t)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
}

// A cell of that reference, cell format and type ("" a number) holding v.
QByteArray value(const QByteArray &ref, int xf, const QByteArray &type, const QByteArray &v)
{
    // The type attribute is left out for a number. value("A2", 1, "", "44259") gives cell A2 with
    // style 1 and the value 44259, while type "s" makes v an index into the shared texts and "d"
    // an ISO date.
    return "<c r=\"" + ref + "\" s=\"" + QByteArray::number(xf) + "\"" + (type.isEmpty() ? "" : " t=\"" + type + "\"")
        + "><v>" + v + "</v></c>";
}

// The parts of a workbook written with the strict namespaces of ISO/IEC
// 29500 and its strict relationship types, as Excel saves a "Strict Open
// XML" workbook.
QList<ZipPart> strict(QList<ZipPart> parts)
{
    // The list is a copy, so the caller's parts stay as they were. Relationship types begin with
    // the address in kRelsNs, so the second replacement turns them strict together with the
    // namespace. The search is for single-byte text, and a part already in UTF-16 would stay
    // unchanged.
    for (ZipPart &p : parts)
        p.bytes.replace(kMainNs, "http://purl.oclc.org/ooxml/spreadsheetml/main")
            .replace(kRelsNs, "http://purl.oclc.org/ooxml/officeDocument/relationships");
    return parts;
}

QList<ZipPart> withWorkbook(QList<ZipPart> parts, const QByteArray &workbook)
{
    // Swaps the bytes of xl/workbook.xml for the ones given and leaves the rest. A list without a
    // part of that name comes back unchanged, with no error.
    for (ZipPart &p : parts)
        if (p.name == "xl/workbook.xml")
            p.bytes = workbook;
    return parts;
}

} // namespace

// Qt Test finds the private slots by name. A slot ending in _data fills a table, and the slot of
// the same name without the ending then runs once per row. everyReasonAgrees has no table and runs
// once.
class TestXlsxNames : public QObject
{
    Q_OBJECT

private slots:
    void namesByNamespace_data();
    void namesByNamespace();
    void encodings_data();
    void encodings();
    void partNamesAgree_data();
    void partNamesAgree();
    void everyReasonAgrees();
    void workbooksOfExcel_data();
    void workbooksOfExcel();
};

void TestXlsxNames::namesByNamespace_data()
{
    // The column names and types have to match the QFETCH lines of namesByNamespace exactly, since
    // they are looked up at run time.
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<bool>("compatibility");
    QTest::addColumn<QString>("events");
    // Declares a prefix for a namespace that kKnown does not hold, so names under it are expected
    // as 255.
    const QByteArray x15 = "xmlns:x15=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/main\"";
    // s:a and a give the same event, because both prefixes lead to the same namespace. An empty
    // xmlns on n takes the default away again, hence 0. The declarations themselves are not handed
    // over as attributes.
    QTest::newRow("the default namespace, a prefix of it, another namespace, none")
        << "<w xmlns=\"" + kMainNs + "\" xmlns:s=\"" + kMainNs + "\" " + x15 + "><s:a/><x15:a x15:b=\"1\"/><a/>"
               "<n xmlns=\"\"/></w>"
        << false << QString("<1:w><1:a></1:a><255:a 255:b=1></255:a><1:a></1:a><0:n></0:n></1:w>");
    QTest::newRow("the strict namespace is the same as the transitional")
        << QByteArray("<w xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><a/></w>") << false
        << QString("<1:w><1:a></1:a></1:w>");
    // q stands where Excel would write r and the id still comes out as 2. The attribute name has
    // no prefix and so no namespace: a default namespace applies to elements, not to attributes.
    QTest::newRow("attributes by their namespace, not their prefix")
        << "<w xmlns=\"" + kMainNs + "\" xmlns:q=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
               "xmlns:x=\"urn:other\"><s q:id=\"rId1\" x:id=\"rId9\" name=\"Clienti\"/></w>"
        << false << QString("<1:w><1:s 2:id=rId1 255:id=rId9 name=Clienti></1:s></1:w>");
    // The closing p:a is resolved within its own scope and stays 255. Once it has ended, p means
    // the main namespace again, so p:c is 1.
    QTest::newRow("a prefix redeclared inside keeps its own namespace")
        << "<p:w xmlns:p=\"" + kMainNs + "\"><p:a xmlns:p=\"urn:other\"><p:b/></p:a><p:c/></p:w>" << false
        << QString("<1:w><255:a><255:b></255:b></255:a><1:c></1:c></1:w>");
    // The same spelling p:a changes its meaning from sibling to sibling. A reader that remembered
    // what p:a resolved to, and did not drop that when the binding changed, would give a wrong id
    // here.
    QTest::newRow("one name in turn under a prefix bound anew, at one depth")
        << "<w xmlns:p=\"" + kMainNs + "\"><p:a/><p:a xmlns:p=\"urn:other\"/><p:a/><p:a>t</p:a>"
               "<p:a xmlns:p=\"urn:other\">u</p:a><p:a/></w>"
        << false << QString("<0:w><1:a></1:a><255:a></255:a><1:a></1:a><1:a>'t'</1:a><255:a>'u'</255:a><1:a></1:a></0:w>");
    // The whole tag has to be searched for declarations before its attribute names are resolved,
    // since q is used before it is bound.
    QTest::newRow("a prefix declared after the attribute of it, in one tag")
        << "<w q:id=\"rId1\" xmlns:q=\"" + kRelsNs + "\"/>" << false << QString("<0:w 2:id=rId1></0:w>");
    const QString unreadable = "refused: La parte del foglio 'Clienti' non si legge: ";
    QTest::newRow("an element's prefix not declared")
        << QByteArray("<w>\n<p:a/></w>") << false << unreadable + "usa un prefisso che non è dichiarato (riga 2).";
    QTest::newRow("an attribute's prefix not declared")
        << QByteArray("<w p:x=\"1\"/>") << false << unreadable + "usa un prefisso che non è dichiarato (riga 1).";
    QTest::newRow("an attribute's name of an empty prefix")
        << QByteArray("<w xmlns=\"urn:x\" :x=\"1\"/>") << false
        << unreadable + "contiene un carattere o un segno non valido (riga 1).";
    // p was bound on the sibling before, and that binding ended with it.
    QTest::newRow("a prefix out of its scope once its element ended")
        << QByteArray("<w><p:a xmlns:p=\"urn:x\"/><p:b/></w>") << false
        << unreadable + "usa un prefisso che non è dichiarato (riga 1).";
    // Only the default namespace can be taken away with an empty value, as the first case does.
    // For a prefix, the XML namespace rules forbid it.
    QTest::newRow("a prefix's declaration taken away")
        << QByteArray("<w xmlns:p=\"urn:x\"><a xmlns:p=\"\"/></w>") << true
        << unreadable + "toglie la dichiarazione di un prefisso (riga 1).";
    QTest::newRow("the prefix xml bound to another namespace")
        << QByteArray("<w xmlns:xml=\"urn:x\"/>") << false
        << unreadable + "lega il prefisso riservato 'xml' a un altro spazio di nomi (riga 1).";
    // Declaring xml is allowed when it names its fixed address, and using it needs no declaration.
    // kKnown does not hold that address, so the attribute comes as 255.
    QTest::newRow("the prefix xml as XML binds it") << QByteArray("<w xml:space=\"preserve\" xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"/>")
                                                  << false << QString("<0:w 255:space=preserve></0:w>");
    // An opening tag left unfinished on purpose: each case adds its own closing bracket, some
    // after an Ignorable attribute. It binds r, which is known, and x15, which is not.
    const QByteArray mcRoot = "<w xmlns=\"" + kMainNs + "\" xmlns:mc=\"" + kMc + "\" " + x15
        + " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    // The Choice is dropped whole, including b, which is of the main namespace. The elements that
    // wrap the alternatives give no events either, so c appears directly under w.
    QTest::newRow("a choice that requires a namespace not known: the fallback")
        << mcRoot + "><mc:AlternateContent><mc:Choice Requires=\"x15\"><x15:a/><b/></mc:Choice>"
                    "<mc:Fallback><c/></mc:Fallback></mc:AlternateContent><d/></w>"
        << true << QString("<1:w><1:c></1:c><1:d></1:d></1:w>");
    // The first Choice needs x15 and fails; the second needs r and is taken. The third would also
    // qualify, but the decision has already been made.
    QTest::newRow("the first choice known, never the fallback nor a later choice")
        << mcRoot + "><mc:AlternateContent><mc:Choice Requires=\"x15\"><a/></mc:Choice>"
                    "<mc:Choice Requires=\"r\"><b>t</b></mc:Choice><mc:Choice Requires=\"r\"><c/></mc:Choice>"
                    "<mc:Fallback><d/></mc:Fallback></mc:AlternateContent></w>"
        << true << QString("<1:w><1:b>'t'</1:b></1:w>");
    // Requires lists two prefixes and all of them must be known, so "x15 r" fails for x15 alone.
    // The inner Fallback is then read inside the outer Choice.
    QTest::newRow("alternatives inside a choice taken")
        << mcRoot + "><mc:AlternateContent><mc:Choice Requires=\"r\"><mc:AlternateContent>"
                    "<mc:Choice Requires=\"x15 r\"><a/></mc:Choice><mc:Fallback><b/></mc:Fallback>"
                    "</mc:AlternateContent></mc:Choice></mc:AlternateContent></w>"
        << true << QString("<1:w><1:b></1:b></1:w>");
    // b goes too, although its own namespace is known, because it lies inside an ignored element.
    // Attributes are not filtered: x15:z still reaches the handler, and so does Ignorable itself.
    QTest::newRow("an ignorable namespace: its elements passed over with their content")
        << mcRoot + " mc:Ignorable=\"x15\"><x15:a><b/></x15:a><c x15:z=\"1\"/></w>" << true
        << QString("<1:w 255:Ignorable=x15><1:c 255:z=1></1:c></1:w>");
    // The list holds from p to its closing tag. x15:a inside is passed over, while x15:b after it
    // arrives as 255:b.
    QTest::newRow("an ignorable namespace declared inside, in scope through its end")
        << mcRoot + "><p mc:Ignorable=\"x15\"><x15:a/></p><x15:b/></w>" << true
        << QString("<1:w><1:p 255:Ignorable=x15></1:p><255:b></255:b></1:w>");
    QTest::newRow("a known namespace listed as ignorable is still read")
        << mcRoot + " mc:Ignorable=\"r\"><r:a/></w>" << true << QString("<1:w 255:Ignorable=r><2:a></2:a></1:w>");
    // With the compatibility flag off, the wrapping elements are ordinary ones of an unknown
    // namespace.
    QTest::newRow("without the rules the alternatives come as they stand")
        << mcRoot + "><mc:AlternateContent><mc:Fallback><c/></mc:Fallback></mc:AlternateContent></w>" << false
        << QString("<1:w><255:AlternateContent><255:Fallback><1:c></1:c></255:Fallback></255:AlternateContent></1:w>");
}

// Each element and attribute reaches the handler by its namespace's id and
// its local name, whatever prefix names it; under the rules of Markup
// Compatibility only the branch chosen and no ignorable extension does.
void TestXlsxNames::namesByNamespace()
{
    QFETCH(QByteArray, part);
    QFETCH(bool, compatibility);
    QFETCH(QString, events);
    QCOMPARE(feed(part, compatibility), events);
}

void TestXlsxNames::encodings_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QString>("events");
    // "Città" is chosen for its last letter: à has different bytes in each encoding tried, so a
    // wrong decoding cannot give the expected text.
    const QString doc = "<w xmlns=\"" + QString(kMainNs) + "\"><t>Città</t></w>";
    const QString read = "<1:w><1:t>'Città'</1:t></1:w>";
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + doc.toUtf8() << read;
    // There is no XML declaration here, so the mark alone tells the encoding.
    QTest::newRow("UTF-16 little-endian with its mark") << utf16(doc, false, true) << read;
    QTest::newRow("UTF-16 big-endian with its mark, declared")
        << utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + doc, true, true) << read;
    // No mark is written, so the byte order has to come from the content, which starts with 3C 00
    // for the opening bracket.
    QTest::newRow("UTF-16 declared without a mark")
        << utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + doc, false, false) << read;
    // E0 is à in ISO-8859-1. The escape ends at the bracket after it; a letter from a to f or a
    // digit in that place would be read as part of the hex number.
    QTest::newRow("ISO-8859-1 declared")
        << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><w xmlns=\"" + kMainNs + "\"><t>Citt\xE0</t></w>" << read;
    QTest::newRow("US-ASCII declared, other bytes held")
        << "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<w xmlns=\"" + kMainNs + "\"><t>Citt\xC3\xA0</t></w>"
        << QString("refused: La parte del foglio 'Clienti' non si legge: contiene un carattere o un segno non valido (riga 2).");
    // The document is well formed and the entity is defined, yet the part is refused for the
    // declaration itself, and the refusal names no line.
    QTest::newRow("a document type")
        << QByteArray("<!DOCTYPE w [<!ENTITY e \"x\">]><w>&e;</w>")
        << QString("refused: La parte del foglio 'Clienti' dichiara un tipo di documento, che non si legge.");
}

// A part is read in UTF-8 and UTF-16 alike, by its mark or its declaration;
// a part that declares US-ASCII and holds other bytes is refused.
void TestXlsxNames::encodings()
{
    QFETCH(QByteArray, part);
    QFETCH(QString, events);
    QCOMPARE(feed(part, false), events);
}

void TestXlsxNames::partNamesAgree_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("expected");
    // Declares UTF-16 but is written in single bytes, so the content contradicts its own
    // declaration.
    const QByteArray wrongEncoding = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>";
    const QByteArray syntax = "<a><</a>";
    // The feeding happens while the table is being filled, so each row already holds the finished
    // sentence and the test only compares two strings.
    const auto says = [&](const PartName &part, const QByteArray &bytes) { return feed(bytes, true, part); };
    // Every part the reader names, in the sentences that agree with it by
    // number and gender.
    QTest::newRow("the archive's parts") << says(packageRelationshipsPart(), wrongEncoding)
                                         << QString("refused: L'elenco delle parti del file non si legge: non è scritto nella "
                                            "codifica che dichiara (riga 1).");
    QTest::newRow("the workbook") << says(workbookPart(), syntax)
                                  << QString("refused: L'elenco dei fogli non si legge: contiene un carattere o un segno non "
                                     "valido (riga 1).");
    QTest::newRow("the workbook's parts")
        << says(workbookRelationshipsPart("Clienti"), "<a>")
        << QString("refused: L'elenco delle parti del foglio 'Clienti' non si legge: finisce prima della fine del suo "
           "elemento radice (riga 1).");
    // Plural changes three words at once here: "si leggono", "sono scritti" and "dichiarano". The
    // singular of the same refusal is in the first row.
    QTest::newRow("the styles, plural") << says(stylesPart("Clienti"), wrongEncoding)
                                        << QString("refused: Gli stili del foglio 'Clienti' non si leggono: non sono scritti "
                                           "nella codifica che dichiarano (riga 1).");
    // Only the verb of the styles turns plural. "Che non si legge" keeps the singular, because it
    // speaks of the document type.
    QTest::newRow("the styles, a document type")
        << says(stylesPart("Clienti"), "<!DOCTYPE a><a/>")
        << QString("refused: Gli stili del foglio 'Clienti' dichiarano un tipo di documento, che non si legge.");
    QTest::newRow("the shared texts") << says(sharedStringsPart("Clienti"), "<a x=\"1\" x=\"2\"/>")
                                      << QString("refused: L'elenco dei testi del foglio 'Clienti' non si legge: ripete un "
                                         "attributo (riga 1).");
    QTest::newRow("the sheet, feminine") << says(sheetPart("Clienti"), wrongEncoding)
                                         << QString("refused: La parte del foglio 'Clienti' non si legge: non è scritta nella "
                                            "codifica che dichiara (riga 1).");
    QTest::newRow("the .ods styles, plural") << says(odsStylesPart(), "<a></b>")
                                             << QString("refused: Gli stili del foglio non si leggono: chiudono un elemento "
                                                "diverso da quello aperto (riga 1).");
    // nbsp is an HTML entity, not one of the five XML knows by itself, so it counts as undefined.
    // The next row feeds the same bytes to a singular part.
    QTest::newRow("the .ods styles, an entity") << says(odsStylesPart(), "<a>&nbsp;</a>")
                                                << QString("refused: Gli stili del foglio non si leggono: usano un'entità che "
                                                   "non definiscono (riga 1).");
    QTest::newRow("the .ods content") << says(odsContentPart(), "<a>&nbsp;</a>")
                                      << QString("refused: Il contenuto del foglio non si legge: usa un'entità che non "
                                         "definisce (riga 1).");
    // The part is plural, but the phrase brings its own subject, "la memoria", so agreeing must
    // not touch its verb.
    QTest::newRow("a phrase of another subject stays")
        << QString::fromStdString(agreeing(stylesPart("C"), "la memoria non basta")) << QString("la memoria non basta");
    // The two flags after the name are plural and feminine. partSays puts name and phrase
    // together, turns "è scritto" into "sono scritte" and adds the full stop.
    QTest::newRow("a sentence of the part, plural feminine")
        << QString::fromStdString(partSays({"Le parti", true, true}, "è scritto in una codifica che non si legge"))
        << QString("Le parti sono scritte in una codifica che non si legge.");
}

// A refusal that names a part agrees with it: "Gli stili ... non si
// leggono: sono scritti", "La parte ... è scritta".
void TestXlsxNames::partNamesAgree()
{
    QFETCH(QString, refusal);
    QFETCH(QString, expected);
    QCOMPARE(refusal, expected);
}

// Every reason expat's errors are given in begins with a verb that agrees
// with a part of many things, and is the same for a part of one.
void TestXlsxNames::everyReasonAgrees()
{
    // The reasons are written in the masculine singular, so for the first name they must come back
    // unchanged and for the second they must differ.
    const PartName one{"Il contenuto", false, false}, many{"Gli stili", true, false};
    // The run starts one past XML_ERROR_NO_MEMORY, leaving out that code. It ends at a named code,
    // so an error that expat numbers higher is not tried until this bound is raised.
    for (int code = XML_ERROR_NO_MEMORY + 1; code <= XML_ERROR_AMPLIFICATION_LIMIT_BREACH; ++code) {
        const std::string reason = xmlErrorText(XML_Error(code));
        QCOMPARE(agreeing(one, reason), reason);
        const std::string plural = agreeing(many, reason);
        // This shows only that the plural changed something, not that it is right; the rows of
        // partNamesAgree check the wording. The reason is printed on failure, as the code alone
        // would say little.
        QVERIFY2(plural != reason, reason.c_str());
    }
}

void TestXlsxNames::workbooksOfExcel_data()
{
    QTest::addColumn<QList<ZipPart>>("parts");
    QTest::addColumn<QList<QStringList>>("rows");  // none: refused
    // An empty reason means the file must be read, even if rows is empty as well. Otherwise the
    // read must fail, with this text somewhere in its error.
    QTest::addColumn<QString>("reason");
    // Cell formats: 1 a date (14), 2 a CAP ("00000"), 3 a VAT number
    // ("00000000000"), 4 an elapsed time ("[h]:mm"), 5 a time ("hh:mm").
    // (Written out: the fixture takes a code of digits alone for a format
    // built in.)
    const QByteArray styles = mStylesXml({"14", "@", "@", "[h]:mm", "hh:mm"})
                                  .replace("formatCode=\"@\"/><numFmt numFmtId=\"166\" formatCode=\"@\"",
                                           "formatCode=\"00000\"/><numFmt numFmtId=\"166\" formatCode=\"00000000000\"");
    // Serial 44259 is 04/03/2021 counted from 1900. Counted from 1904 the same number falls 1462
    // days later, on 05/03/2025, so the date read tells which system was applied.
    const QByteArray dateSheet = sheetOf({{text("A1", "Data")}, {value("A2", 1, "", "44259")}});
    const QList<ZipPart> dates = mXlsxParts(dateSheet, {}, styles);
    const QByteArray pr1904 = "<workbookPr date1904=\"1\" defaultThemeVersion=\"166925\"/>";
    QTest::newRow("Excel for Windows, 1904: the extension's workbookPr after its own")
        << withWorkbook(dates, excelWorkbook(pr1904, kX15WorkbookPr)) << QList<QStringList>{{"Data"}, {"05/03/2025"}} << QString();
    QTest::newRow("Excel for Mac, 1904: the extension's workbookPr after its own")
        << withWorkbook(dates, excelWorkbook(pr1904, kX14WorkbookPr)) << QList<QStringList>{{"Data"}, {"05/03/2025"}} << QString();
    // The reverse of the two cases above: the workbook's own element says nothing of 1904 and the
    // foreign one does. Taking the foreign one would give 05/03/2025.
    QTest::newRow("1900: an extension's date1904 is none of the workbook's")
        << withWorkbook(dates, excelWorkbook("<workbookPr/>", "<ext uri=\"{0}\" xmlns:y=\"urn:other\">"
                                                              "<y:workbookPr date1904=\"1\"/></ext>"))
        << QList<QStringList>{{"Data"}, {"04/03/2021"}} << QString();
    // The foreign id comes first and points to rId7. A reader that took the first attribute called
    // id would look for the wrong relationship.
    QTest::newRow("the sheet's relationship by its namespace, not another's id")
        << withWorkbook(dates, excelWorkbook("<workbookPr/>", {},
                                             "<sheet xmlns:o=\"urn:other\" name=\"Clienti\" o:id=\"rId7\" "
                                             "sheetId=\"1\" r:id=\"rId1\"/>"))
        << QList<QStringList>{{"Data"}, {"04/03/2021"}} << QString();
    // The Choice places its cell in B2 and the Fallback in A2, so reading both would show as a
    // second column. x14 is declared on the very element whose Requires uses it.
    QTest::newRow("a cell as alternate content: its fallback alone")
        << mXlsxParts(sheetOf({{text("A1", "Nome")},
                               {"<mc:AlternateContent><mc:Choice xmlns:x14=\"http://schemas.microsoft.com/office/"
                                "spreadsheetml/2009/9/main\" Requires=\"x14\">" + text("B2", "Nuovo")
                                    + "</mc:Choice><mc:Fallback>" + text("A2", "Rossi")
                                    + "</mc:Fallback></mc:AlternateContent>"}}))
        << QList<QStringList>{{"Nome"}, {"Rossi"}} << QString();
    // The type "d" decides that these are dates, since A2, C2 and D2 have no date format. B2 keeps
    // its time although format 1 shows a day alone. D2 shows its seconds because they are not
    // zero, while E2, with format hh:mm, loses its fraction and its Z.
    const QList<QByteArray> isoCells{value("A2", 0, "d", "2025-03-05"), value("B2", 1, "d", "2025-03-05T14:30:00"),
                                     value("C2", 0, "d", "T14:30:00"), value("D2", 0, "d", "14:30:15"),
                                     value("E2", 5, "d", "T09:05:00.4Z"), value("F2", 4, "d", "T12:00:00")};
    const QList<QByteArray> isoHeads{text("A1", "Giorno"), text("B1", "Giorno e ora"), text("C1", "Ora"),
                                     text("D1", "Secondi"), text("E1", "Orario"), text("F1", "Ore")};
    const QList<QStringList> isoRows{{"Giorno", "Giorno e ora", "Ora", "Secondi", "Orario", "Ore"},
                                     {"05/03/2025", "05/03/2025 14:30", "14:30", "14:30:15", "09:05", "12:00"}};
    QTest::newRow("dates of the ISO form: a day, a day and its time, a time alone")
        << mXlsxParts(sheetOf({isoHeads, isoCells}), {}, styles) << isoRows << QString();
    // The relationship id is there but empty. This counts as a successful read of nothing, unlike
    // the next case, where an id is given that leads nowhere.
    QTest::newRow("a sheet of no part (a module of macros): no cells")
        << withWorkbook(dates, excelWorkbook("<workbookPr/>", {}, "<sheet name=\"Clienti\" sheetId=\"1\" r:id=\"\"/>"))
        << QList<QStringList>{} << QString();
    QTest::newRow("a sheet whose relationship the workbook does not hold")
        << withWorkbook(dates, excelWorkbook("<workbookPr/>", {}, "<sheet name=\"Clienti\" sheetId=\"1\" r:id=\"rId9\"/>"))
        << QList<QStringList>{} << QString("Il file non contiene la parte del foglio 'Clienti'.");
    QTest::newRow("a Strict Open XML workbook of Excel, dates of the ISO form")
        << strict(withWorkbook(mXlsxParts(sheetOf({isoHeads, isoCells}), {}, styles),
                               excelWorkbook("<workbookPr dateCompatibility=\"0\"/>", kX15WorkbookPr)))
        << isoRows << QString();
    QTest::newRow("a Strict Open XML workbook of Excel from 1904")
        << strict(withWorkbook(dates, excelWorkbook(pr1904, kX15WorkbookPr))) << QList<QStringList>{{"Data"}, {"05/03/2025"}} << QString();
    // Three serials around the start of the calendar, where the two ways of counting differ. From
    // 61, which is 01/03/1900 in both, they agree.
    const QList<ZipPart> early = mXlsxParts(sheetOf({{text("A1", "Data"), text("B1", "Bisestile"), text("C1", "Prima")},
                                                      {value("A2", 1, "", "1"), value("B2", 1, "", "60.5"),
                                                       value("C2", 1, "", "-1")}}),
                                             {}, styles);
    // From 30 December 1899, serial 1 is 31/12/1899, 60.5 is noon on 28/02/1900, and -1 goes back
    // to 29/12/1899.
    QTest::newRow("Strict, dates counted from 30 December 1899 without the 29 February 1900")
        << strict(withWorkbook(early, excelWorkbook("<workbookPr dateCompatibility=\"false\"/>", {})))
        << QList<QStringList>{{"Data", "Bisestile", "Prima"}, {"31/12/1899", "28/02/1900 12:00", "29/12/1899"}} << QString();
    // Here 1 is 01/01/1900 and 60 is a 29 February that the year 1900 never had. A negative serial
    // has no date in this count and is given as the plain number.
    QTest::newRow("the same serial numbers counted as the spreadsheet programs count them")
        << strict(withWorkbook(early, excelWorkbook("<workbookPr/>", {})))
        << QList<QStringList>{{"Data", "Bisestile", "Prima"}, {"01/01/1900", "29/02/1900 12:00", "-1"}} << QString();
    // The parts of the workbook in UTF-16, as XML lets any part be.
    QList<ZipPart> wide = withWorkbook(dates, excelWorkbook(pr1904, kX15WorkbookPr));
    // The bytes and the encoding named in the declaration have to change together, or a part would
    // contradict itself. This comes after withWorkbook, which supplies its workbook in UTF-8.
    for (ZipPart &p : wide)
        if (p.name.endsWith(".xml") || p.name.endsWith(".rels"))
            p.bytes = utf16(QString::fromUtf8(p.bytes).replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\""), false, true);
    QTest::newRow("every part in UTF-16") << wide << QList<QStringList>{{"Data"}, {"05/03/2025"}} << QString();
    QTest::newRow("a workbook declared US-ASCII that holds other bytes")
        << withWorkbook(dates, excelWorkbook(pr1904, {}).replace("encoding=\"UTF-8\"", "encoding=\"US-ASCII\"")
                                   .replace("<sheet name=\"Clienti\"", "<sheet name=\"Città\" sheetId=\"2\" r:id=\"rId1\"/>"
                                                                      "<sheet name=\"Clienti\""))
        << QList<QStringList>{}
        << "L'elenco dei fogli non si legge: contiene un carattere o un segno non valido (riga 2).";
    // The declared range is A1 alone, yet the cells reach D3. Each row is filled with empty texts
    // up to the widest one, so all three have four columns.
    QTest::newRow("a declared range smaller than the cells")
        << mXlsxParts(sheetOf({{text("A1", "Nome"), text("B1", "Citta")}, {text("A2", "Rossi"), text("C2", "Roma")},
                               {text("D3", "Ultima")}},
                              "<dimension ref=\"A1\"/>"))
        << QList<QStringList>{{"Nome", "Citta", "", ""}, {"Rossi", "", "Roma", ""}, {"", "", "", "Ultima"}} << QString();
    // A format of nothing in its text section (";;;", a list kept out of
    // sight for the sheet's own choices): its texts are no cells, its
    // numbers read as they are held.
    const QByteArray hidden = mStylesXml({";;;", "@;@;@;@"});
    // B2 and B4 show the same shared text, index 0. It vanishes under format 1 and reads "Elenco"
    // under format 2, so the format makes the difference. C2 has format 1 too, but as a number it
    // stays, as "57,22".
    QTest::newRow("a format that shows no text: a shared text, an inline one, a formula's")
        << mXlsxParts(sheetOf({{text("A1", "Nome"), text("B1", "Voce"), text("C1", "Prezzo")},
                               {text("A2", "Rossi"), value("B2", 1, "s", "0"), value("C2", 1, "", "57.22")},
                               {text("A3", "Verdi"), "<c r=\"B3\" s=\"1\" t=\"inlineStr\"><is><t>Nascosta</t></is></c>",
                                value("C3", 1, "str", "Nascosta")},
                               {text("A4", "Bianchi"), value("B4", 2, "s", "0")}}),
                      mSharedStringsXml({"<t>Elenco</t>"}), hidden)
        << QList<QStringList>{{"Nome", "Voce", "Prezzo"}, {"Rossi", "", "57,22"}, {"Verdi", "", ""}, {"Bianchi", "Elenco", ""}}
        << QString();
    // 184 is padded to five digits and the ten digits of the VAT number to eleven; zero becomes
    // "00000". 184.5 is neither rounded nor padded, so that no decimals are lost.
    QTest::newRow("zeros the format shows: a CAP, a VAT number")
        << mXlsxParts(sheetOf({{text("A1", "Cap"), text("B1", "Partita IVA"), text("C1", "Decimali"), text("D1", "Nulla")},
                               {value("A2", 2, "", "184"), value("B2", 3, "", "1234567890"),
                                value("C2", 2, "", "184.5"), value("D2", 2, "", "0")}}),
                      {}, styles)
        << QList<QStringList>{{"Cap", "Partita IVA", "Decimali", "Nulla"}, {"00184", "01234567890", "184,5", "00000"}} << QString();
}

// Workbooks as Excel saves them read as Excel shows them: the day the dates
// count from by the workbook's own workbookPr alone, the relationships by
// their namespace, alternate content by its fallback, Strict Open XML as
// the transitional form, the dates of the ISO form by what they hold, every
// cell beyond a declared range, and the zeros a format pads a number with.
void TestXlsxNames::workbooksOfExcel()
{
    QFETCH(QList<ZipPart>, parts);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, reason);
    TestEnv env;
    // The directory and the workbook written into it are removed when the row's run ends, so the
    // rows share no files.
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xlsx");
    writeZip(path, parts);
    QList<QStringList> read;
    int columns = 0;
    QString error;
    const bool blnRead = mblnReadSource(path, "XLSX", "Clienti", read, columns, error);
    // With an empty reason, contains is true for whatever error holds, so a successful read is
    // judged by the result alone. The error is printed if the check fails.
    QVERIFY2(blnRead == reason.isEmpty() && error.contains(reason), qPrintable(error));
    // This holds for refused files too: their expected rows are empty, so a refusal must not leave
    // rows behind.
    QCOMPARE(read, rows);
}

// Runs the tests with a core application, without a display. The moc file is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestXlsxNames)
#include "tst_xlsxnames.moc"
