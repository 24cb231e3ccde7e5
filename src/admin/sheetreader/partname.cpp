/*
 * Builds the Italian sentences that name a part of a workbook and say something of it. Functions
 * of one line each pair a part's text with its number and gender, and agreeing bends a phrase
 * written in the masculine singular to match them by looking up fixed tables of word forms.
 * partSays and partUnreadable join the two into whole sentences. Nothing is kept between calls.
 */
#include "partname.h"

#include <array>
#include <utility>

namespace sheetreader {

namespace {

struct Verb
{
    std::string_view singular, plural;
};

// The verbs the reader's sentences begin with, a longer form before the
// shorter one it begins with.
constexpr std::array kVerbs{
    Verb{"non si legge", "non si leggono"},
    Verb{"non contiene", "non contengono"},
    Verb{"non è", "non sono"},
    Verb{"si espande", "si espandono"},
    Verb{"è", "sono"},
    Verb{"chiede", "chiedono"},
    Verb{"chiude", "chiudono"},
    Verb{"contiene", "contengono"},
    Verb{"continua", "continuano"},
    Verb{"dichiara", "dichiarano"},
    Verb{"dipende", "dipendono"},
    Verb{"finisce", "finiscono"},
    Verb{"ha", "hanno"},
    Verb{"lega", "legano"},
    Verb{"ripete", "ripetono"},
    Verb{"toglie", "tolgono"},
    Verb{"usa", "usano"},
};

// The verbs of the part in a clause of the phrase ("la codifica che
// dichiara").
constexpr std::array kClauseVerbs{
    Verb{" che dichiara", " che dichiarano"},
    Verb{" che non definisce", " che non definiscono"},
};

// The participles said of the part, by their masculine singular form's
// stem ("scritt" of "scritto").
constexpr std::array<std::string_view, 1> kParticiples{"scritt"};

// Keeps a form from matching the start of a longer word: "usa" matches in "usa un prefisso" but
// not in "usando". The position must not be past the phrase's end, which callers ensure by
// matching the form first.
bool wordEndsAt(std::string_view phrase, std::size_t at)
{
    return at == phrase.size() || phrase[at] == ' ' || phrase[at] == ':' || phrase[at] == ',';
}

PartName part(std::string text, bool blnPlural, bool blnFeminine)
{
    return PartName{std::move(text), blnPlural, blnFeminine};
}

} // namespace

PartName packageRelationshipsPart()
{
    return part("L'elenco delle parti del file", false, false);
}

PartName workbookPart()
{
    return part("L'elenco dei fogli", false, false);
}

PartName workbookRelationshipsPart(const std::string &sheet)
{
    return part("L'elenco delle parti del foglio '" + sheet + "'", false, false);
}

PartName stylesPart(const std::string &sheet)
{
    return part("Gli stili del foglio '" + sheet + "'", true, false);
}

PartName sharedStringsPart(const std::string &sheet)
{
    return part("L'elenco dei testi del foglio '" + sheet + "'", false, false);
}

PartName sheetPart(const std::string &sheet)
{
    return part("La parte del foglio '" + sheet + "'", false, true);
}

PartName odsStylesPart()
{
    return part("Gli stili del foglio", true, false);
}

PartName odsContentPart()
{
    return part("Il contenuto del foglio", false, false);
}

PartName odsManifestPart()
{
    return part("L'elenco delle parti del file", false, false);
}

// Works left to right, moving what is settled into out and leaving the remainder in rest. For a
// masculine plural part, "non è scritto nella codifica che dichiara" gives "non sono", then "
// scritti", then " nella codifica che dichiarano".
std::string agreeing(const PartName &part, std::string_view phrase)
{
    std::string out;
    std::string_view rest = phrase;
    for (const Verb &verb : kVerbs) {
        if (phrase.starts_with(verb.singular) && wordEndsAt(phrase, verb.singular.size())) {
            out = part.blnPlural ? verb.plural : verb.singular;
            rest = phrase.substr(verb.singular.size());
            break;
        }
    }
    // No verb of the table leads the phrase, so its subject is something else, as in "la memoria
    // non basta", and no later word is touched either.
    if (out.empty())
        return std::string(phrase);
    for (const std::string_view stem : kParticiples) {
        const std::string masculine = " " + std::string(stem) + "o";
        if (rest.starts_with(masculine) && wordEndsAt(rest, masculine.size())) {
            out += " " + std::string(stem) + (part.blnPlural ? (part.blnFeminine ? "e" : "i") : (part.blnFeminine ? "a" : "o"));
            rest.remove_prefix(masculine.size());
            break;
        }
    }
    // The phrase is already singular, so only a plural part changes a clause. "che non si legge"
    // is not in the table: it is said of the encoding and stays singular.
    if (part.blnPlural)
        for (const Verb &verb : kClauseVerbs)
            if (const std::size_t at = rest.find(verb.singular);
                at != std::string_view::npos && wordEndsAt(rest, at + verb.singular.size())) {
                out += rest.substr(0, at);
                out += verb.plural;
                rest.remove_prefix(at + verb.singular.size());
                break;
            }
    out += rest;
    return out;
}

std::string partSays(const PartName &part, std::string_view phrase)
{
    return part.text + " " + agreeing(part, phrase) + ".";
}

// The reason agrees separately, since it begins with a verb of its own after the colon. A line of
// zero or below is left out.
std::string partUnreadable(const PartName &part, std::string_view reason, long long line)
{
    std::string out = part.text + " " + agreeing(part, "non si legge") + ": " + agreeing(part, reason);
    if (line > 0)
        out += " (riga " + std::to_string(line) + ")";
    return out + ".";
}

} // namespace sheetreader
