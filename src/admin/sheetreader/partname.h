#pragma once
// A part of a workbook as a refusal names it ("Gli stili del foglio
// 'Clienti'"), with what the sentence said of it agrees with: the part's
// grammatical number and gender ("Gli stili del foglio non si leggono:
// sono scritti in una codifica che non si legge", "La parte del foglio
// 'Clienti' è scritta ..."). Every part the reader names is made here, so
// that each is said once, as it is.
#include <string>
#include <string_view>

namespace sheetreader {

struct PartName
{
    std::string text;
    bool blnPlural = false;
    bool blnFeminine = false;
};

// The .xlsx parts.
PartName packageRelationshipsPart();                          // _rels/.rels
PartName workbookPart();                                      // the list of the sheets
PartName workbookRelationshipsPart(const std::string &sheet); // the workbook's relationships
PartName stylesPart(const std::string &sheet);
PartName sharedStringsPart(const std::string &sheet);
PartName sheetPart(const std::string &sheet);
// The .ods parts.
PartName odsStylesPart();
PartName odsContentPart();
PartName odsManifestPart();  // META-INF/manifest.xml

// A phrase said of a part of one thing, masculine ("non si legge",
// "è scritto in una codifica che non si legge", "contiene un errore di
// sintassi"), made to agree with the part: its leading verb in the part's
// number ("non si leggono", "sono", "contengono"), the participle after it
// in the part's number and gender ("scritti", "scritta"). A phrase that
// does not begin with a verb of the part's stays as it is.
std::string agreeing(const PartName &part, std::string_view phrase);

// The sentence "<part> <phrase>." with the phrase agreeing.
std::string partSays(const PartName &part, std::string_view phrase);

// The sentence of a part that does not read: "<part> non si legge: <reason>
// (riga <line>)." with both agreeing; no line when line is 0.
std::string partUnreadable(const PartName &part, std::string_view reason, long long line);

} // namespace sheetreader
