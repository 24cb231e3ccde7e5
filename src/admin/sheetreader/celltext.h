#pragma once
// The text a cell's value is taken as, one form whatever the workbook's
// form, in the Italian way the program writes numbers and dates:
//
//   number      "1234,5", "0,22", "12345678901", "-0,0001": a comma before
//               the decimals, no thousands points, never an exponent, at
//               most 15 significant digits (what a spreadsheet program
//               holds), trailing zeros dropped; a currency amount is a
//               number like the others (1.234,50 € is "1234,5")
//   percentage  the number of hundredths and "%": "22%", "12,5%"
//   boolean     "VERO", "FALSO"
//   date        "05/03/2025"; with its time of day when that is not
//               midnight: "05/03/2025 14:30", seconds only when not zero
//               ("05/03/2025 14:30:15")
//   time        "14:30", "14:30:15": the time of day; an elapsed time of
//               more than a day keeps its hours ("36:00")
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sheetreader {

std::string numberText(double value);
std::string boolText(bool value);
// day 1..31, month 1..12; seconds of the day from 0.
std::string dateText(int year, int month, int day, std::int64_t seconds);
std::string timeText(std::int64_t seconds);
std::string percentText(double value);

// What a number format shows of a number: the number itself, a date, a
// time of day (of a serial day number: days since the workbook's origin,
// the time as the fraction; "hh:mm" shows 05/03/2025 18:00 as "18:00"), an
// elapsed time that counts its hours past a day ("[h]:mm", "[mm]:ss",
// "[ss]": 1.5 days is "36:00"), a percentage, a boolean (the format a
// spreadsheet program gives a TRUE or FALSE it holds as a number,
// '"TRUE";"TRUE";"FALSE"' in the words of its language: any number but zero
// is true).
enum class FormatKind { None, Date, Time, Elapsed, Percent, Boolean };
// A format's code ("dd/mm/yyyy", "[$-410]d mmmm yyyy", "h:mm", "0,00 €").
// Its first section gives the kind: a date by its days, months, years or
// the eras of the Japanese calendar ("[$-411]ge.m.d", "[$-411]ggge\"年\""); a time
// by its hours, minutes, seconds or AM/PM alone; "m" is a minute right after
// hours or right before seconds, else a month.
FormatKind formatKindOfCode(std::string_view code);
// A format built into the workbook form, by its number (9, 10, 14 to 22, ...).
FormatKind formatKindOfBuiltin(std::size_t id);
// The text of a number shown by a format of that kind; a serial day number
// out of the calendar's range is shown as its number. bln1904: days counted
// from 1 January 1904, else from 30 December 1899 as the spreadsheet
// programs count them (with their 29 February 1900).
std::string serialText(double serial, FormatKind kind, bool bln1904);
// The serial day number of a date and its seconds of the day, counted as
// serialText counts them (from 1 March 1900 a day ahead in the 1900 count).
double serialOfDate(int year, int month, int day, std::int64_t seconds, bool bln1904);

// A section of a number format, as it pads: the numbers it shows (all, or
// those its comparison with the bound holds for) and their digits.
struct PaddingSection
{
    enum class Compare { Any, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    Compare compare = Compare::Any;
    double bound = 0;
    int wholeDigits = 0;
};

// A cell's number format as the reader needs it: its kind and, of a number
// format without decimals that pads its whole part with zeros ("00000", a
// postcode; "00000000000", a VAT number), the digits it shows at least.
// A code of several sections pads a number by the section that shows it
// ("00000;-0" pads 184 and not -184; "[<=99999]00000;00000-0000" pads each
// side of its bound by its own digits); a format with no sections given pads
// every number by wholeDigits.
struct CellFormat
{
    FormatKind kind = FormatKind::None;
    int wholeDigits = 0;  // 0: pads nothing; of a code, its first section's
    std::array<PaddingSection, 3> sections{};
    int sectionCount = 0;  // the sections given, in order: the first that shows a number pads it
    bool blnHidesText = false;  // its text section shows nothing: a text under it is no cell
    // The digits a number is padded to: 0, none.
    int wholeDigitsOf(double value) const;
};
CellFormat cellFormatOfCode(std::string_view code);
CellFormat cellFormatOfBuiltin(std::size_t id);
// The text of a number under its format: a whole number under a padding
// format with its zeros ("00184", "-00184"; a number with decimals, as it is
// held, "184,6"), else as serialText gives it.
std::string shownText(double value, const CellFormat &format, bool bln1904);
// A whole number padded to at least that many digits (255 at most, the
// zeros a format's code can hold, whatever a file declares); any other
// number as numberText gives it.
std::string paddedNumberText(double value, int wholeDigits);

} // namespace sheetreader
