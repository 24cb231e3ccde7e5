#include "workbookread.h"

#include "celltext.h"
#include "odssheet.h"
#include "progress.h"
#include "refusal.h"
#include "sheetcells.h"
#include "zipcheck.h"

#include "admin/data/sheetpipe.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/import_interface_view.hpp>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sheetreader {

namespace oss = orcus::spreadsheet;

namespace {

bool sameSheet(std::string_view name, const std::string &sheet)
{
    return QString::compare(QString::fromUtf8(name.data(), qsizetype(name.size())), QString::fromStdString(sheet),
                            Qt::CaseInsensitive)
        == 0;
}

[[noreturn]] void noSheet(const std::string &sheet)
{
    throw ReadRefusal("Il foglio '" + sheet + "' non esiste.");
}

// The workbook's shared texts, kept with the cells that use them.
class SharedStrings : public oss::iface::import_shared_strings
{
public:
    explicit SharedStrings(TextStore &texts) : m_texts(texts) {}

    size_t append(std::string_view s) override { return m_texts.add(s); }
    size_t add(std::string_view s) override
    {
        const auto it = m_index.find(s);
        if (it != m_index.end())
            return it->second;
        const std::uint32_t id = m_texts.add(s);
        m_index.emplace(m_texts.at(id), id);
        return id;
    }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(oss::color_elem_t, oss::color_elem_t, oss::color_elem_t, oss::color_elem_t) override {}
    void append_segment(std::string_view s) override { m_segments += s; }
    size_t commit_segments() override
    {
        const size_t id = append(m_segments);
        m_segments.clear();
        return id;
    }

private:
    TextStore &m_texts;
    std::string m_segments;
    std::unordered_map<std::string_view, std::uint32_t> m_index;
};

// The styles, fonts and formats, which the library reads after the sheets:
// each is numbered as it expects and then forgotten (the number formats
// that tell a date from a number are read before, XlsxFormats).
class Styles : public oss::iface::import_styles
{
public:
    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(oss::underline_t) override {}
    void set_font_underline_width(oss::underline_width_t) override {}
    void set_font_underline_mode(oss::underline_mode_t) override {}
    void set_font_underline_type(oss::underline_type_t) override {}
    void set_font_underline_color(oss::color_elem_t, oss::color_elem_t, oss::color_elem_t, oss::color_elem_t) override {}
    void set_font_color(oss::color_elem_t, oss::color_elem_t, oss::color_elem_t, oss::color_elem_t) override {}
    void set_strikethrough_style(oss::strikethrough_style_t) override {}
    void set_strikethrough_type(oss::strikethrough_type_t) override {}
    void set_strikethrough_width(oss::strikethrough_width_t) override {}
    void set_strikethrough_text(oss::strikethrough_text_t) override {}
    size_t commit_font() override { return m_fonts++; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(oss::fill_pattern_t) override {}
    void set_fill_fg_color(oss::color_elem_t, oss::color_elem_t, oss::color_elem_t, oss::color_elem_t) override {}
    void set_fill_bg_color(oss::color_elem_t, oss::color_elem_t, oss::color_elem_t, oss::color_elem_t) override {}
    size_t commit_fill() override { return m_fills++; }
    void set_border_count(size_t) override {}
    void set_border_style(oss::border_direction_t, oss::border_style_t) override {}
    void set_border_color(oss::border_direction_t, oss::color_elem_t, oss::color_elem_t, oss::color_elem_t,
                          oss::color_elem_t) override {}
    void set_border_width(oss::border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override { return m_borders++; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return m_protections++; }
    void set_number_format_count(size_t) override {}
    void set_number_format_identifier(size_t) override {}
    void set_number_format_code(std::string_view) override {}
    size_t commit_number_format() override { return m_numberFormats++; }
    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_number_format(size_t) override {}
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(oss::hor_alignment_t) override {}
    void set_xf_vertical_alignment(oss::ver_alignment_t) override {}
    size_t commit_cell_xf() override { return m_cellFormats++; }
    size_t commit_cell_style_xf() override { return m_styleFormats++; }
    size_t commit_dxf() override { return m_differentialFormats++; }
    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return m_cellStyles++; }

private:
    size_t m_fonts = 0, m_fills = 0, m_borders = 0, m_protections = 0, m_numberFormats = 0, m_cellFormats = 0,
           m_styleFormats = 0, m_differentialFormats = 0, m_cellStyles = 0;
};

// What each cell format of the workbook shows of a number (a date, a time,
// a percentage or the number), by the cell's format number, and the day its
// dates count from.
struct XlsxFormats
{
    std::vector<FormatKind> kinds;
    bool bln1904 = false;

    FormatKind kindOf(size_t xf) const { return xf < kinds.size() ? kinds[xf] : FormatKind::None; }
};

class GlobalSettings : public oss::iface::import_global_settings
{
public:
    void set_origin_date(int, int, int) override {}
    void set_default_formula_grammar(oss::formula_grammar_t grammar) override { m_grammar = grammar; }
    oss::formula_grammar_t get_default_formula_grammar() const override { return m_grammar; }
    void set_character_set(orcus::character_set_t) override {}

private:
    oss::formula_grammar_t m_grammar = oss::formula_grammar_t::unknown;
};

// Names given to cells and ranges, of no use to the texts.
class NamedExpressions : public oss::iface::import_named_expression
{
public:
    void set_base_position(const oss::src_address_t &) override {}
    void set_named_expression(std::string_view, std::string_view) override {}
    void set_named_range(std::string_view, std::string_view) override {}
    void commit() override {}
};

// The widths and heights of columns and rows, of no use to the texts; a
// column or row beyond the sheet stops the reading there.
class SheetProperties : public oss::iface::import_sheet_properties
{
public:
    void set_column_width(oss::col_t col, double, orcus::length_unit_t) override { SheetCells::check(0, col); }
    void set_column_hidden(oss::col_t col, bool) override { SheetCells::check(0, col); }
    void set_row_height(oss::row_t row, double, orcus::length_unit_t) override { SheetCells::check(row, 0); }
    void set_row_hidden(oss::row_t row, bool) override { SheetCells::check(row, 0); }
    void set_merge_cell_range(const oss::range_t &) override {}
};

class SheetView : public oss::iface::import_sheet_view
{
public:
    void set_sheet_active() override {}
    void set_split_pane(double, double, const oss::address_t &, oss::sheet_pane_t) override {}
    void set_frozen_pane(oss::col_t, oss::row_t, const oss::address_t &, oss::sheet_pane_t) override {}
    void set_selected_range(oss::sheet_pane_t, oss::range_t) override {}
};

// A sheet's cells go to the cells kept when it is the sheet asked for; the
// others' are only held to the sheet's limits.
class Sheet;

class Formula : public oss::iface::import_formula
{
public:
    explicit Formula(Sheet &sheet) : m_sheet(sheet) {}
    void set_position(oss::row_t row, oss::col_t col) override
    {
        SheetCells::check(row, col);
        m_row = row;
        m_col = col;
    }
    void set_formula(oss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override
    {
        m_result = value;
        m_blnNumber = false;
    }
    void set_result_value(double value) override
    {
        m_number = value;
        m_blnNumber = true;
    }
    void set_result_bool(bool value) override
    {
        m_result = boolText(value);
        m_blnNumber = false;
    }
    void set_result_empty() override
    {
        m_result.clear();
        m_blnNumber = false;
    }
    void commit() override;

private:
    Sheet &m_sheet;
    oss::row_t m_row = 0;
    oss::col_t m_col = 0;
    std::string m_result;
    double m_number = 0;
    bool m_blnNumber = false;
};

class ArrayFormula : public oss::iface::import_array_formula
{
public:
    explicit ArrayFormula(Sheet &sheet) : m_sheet(sheet) {}
    void set_range(const oss::range_t &) override {}
    void set_formula(oss::formula_grammar_t, std::string_view) override {}
    void set_result_string(oss::row_t row, oss::col_t col, std::string_view value) override;
    void set_result_value(oss::row_t row, oss::col_t col, double value) override
    {
        set_result_string(row, col, numberText(value));
    }
    void set_result_bool(oss::row_t row, oss::col_t col, bool value) override
    {
        set_result_string(row, col, boolText(value));
    }
    void set_result_empty(oss::row_t row, oss::col_t col) override { SheetCells::check(row, col); }
    void commit() override {}

private:
    Sheet &m_sheet;
};

class Sheet : public oss::iface::import_sheet
{
public:
    Sheet(SheetCells *cells, const TextStore &strings, const XlsxFormats &formats)
        : m_cells(cells), m_strings(strings), m_formats(formats), m_formula(*this), m_array(*this) {}

    oss::iface::import_sheet_view *get_sheet_view() override { return &m_view; }
    oss::iface::import_sheet_properties *get_sheet_properties() override { return &m_properties; }
    oss::iface::import_named_expression *get_named_expression() override { return &m_names; }
    oss::iface::import_array_formula *get_array_formula() override { return &m_array; }
    oss::iface::import_formula *get_formula() override { return &m_formula; }

    void set_auto(oss::row_t row, oss::col_t col, std::string_view s) override { put(row, col, s); }
    void set_string(oss::row_t row, oss::col_t col, oss::string_id_t sindex) override
    {
        // A cell that names a shared text the file does not hold has a value
        // that cannot be read: the sheet is not read as if it were empty.
        SheetCells::check(row, col);
        if (sindex >= m_strings.size())
            throw ReadRefusal("La cella alla riga " + std::to_string(row + 1) + ", colonna " + std::to_string(col + 1)
                              + " rimanda a un testo che il file non contiene.");
        if (m_cells)
            m_cells->putShared(row, col, sindex);
    }
    void set_value(oss::row_t row, oss::col_t col, double value) override { putNumber(row, col, value); }
    void set_bool(oss::row_t row, oss::col_t col, bool value) override { put(row, col, boolText(value)); }
    void set_date_time(oss::row_t row, oss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override
    {
        const std::int64_t seconds = second >= 0 && second < 60 ? std::int64_t(second) : 0;
        put(row, col, dateText(year, month, day, std::int64_t(hour) * 3600 + minute * 60 + seconds));
    }
    // A cell's format may come before its number or after it: the number
    // last given is shown again when its format makes it a date, a time or
    // a percentage. A formula's result comes later, at the formula's
    // commit: the kinds of the formats are kept by position for it.
    void set_format(oss::row_t row, oss::col_t col, size_t xf) override
    {
        SheetCells::check(row, col);
        m_format = {row, col, xf};
        const FormatKind kind = m_formats.kindOf(xf);
        if (kind == FormatKind::None || !m_cells)
            return;
        const std::uint64_t entry = position(row, col) << 2 | std::uint64_t(kind);
        m_blnKindsSorted = m_blnKindsSorted && (m_kinds.empty() || m_kinds.back() < entry);
        m_kinds.push_back(entry);
        if (m_number.row == row && m_number.col == col)
            put(row, col, serialText(m_number.value, kind, m_formats.bln1904));
    }
    void set_format(oss::row_t row_start, oss::col_t col_start, oss::row_t row_end, oss::col_t col_end,
                    size_t) override
    {
        SheetCells::check(row_start, col_start);
        SheetCells::check(row_end, col_end);
    }
    void fill_down_cells(oss::row_t src_row, oss::col_t src_col, oss::row_t range_size) override
    {
        if (m_cells) {
            m_cells->fillDown(src_row, src_col, range_size);
        } else {
            SheetCells::check(src_row, src_col);
            SheetCells::check(std::int64_t(src_row) + range_size, src_col);
        }
    }
    oss::range_size_t get_sheet_size() const override
    {
        return {oss::row_t(sheetpipe::kSheetRows), oss::col_t(sheetpipe::kSheetColumns)};
    }

    void put(std::int64_t row, std::int64_t col, std::string_view text)
    {
        SheetCells::check(row, col);
        if (m_cells)
            m_cells->put(row, col, text);
    }
    void putNumber(oss::row_t row, oss::col_t col, double value)
    {
        const FormatKind kind = m_format.row == row && m_format.col == col ? m_formats.kindOf(m_format.xf)
                                                                           : FormatKind::None;
        put(row, col, serialText(value, kind, m_formats.bln1904));
        m_number = {row, col, value};
    }
    // A formula's number, by the format its cell was given before.
    void putResult(oss::row_t row, oss::col_t col, double value)
    {
        if (!m_blnKindsSorted) {
            std::sort(m_kinds.begin(), m_kinds.end());
            m_blnKindsSorted = true;
        }
        const std::uint64_t at = position(row, col);
        const auto it = std::lower_bound(m_kinds.begin(), m_kinds.end(), at << 2);
        const FormatKind kind = it != m_kinds.end() && (*it >> 2) == at ? FormatKind(*it & 3) : FormatKind::None;
        put(row, col, serialText(value, kind, m_formats.bln1904));
        m_number = {row, col, value};
    }

private:
    static std::uint64_t position(oss::row_t row, oss::col_t col)
    {
        return std::uint64_t(std::uint32_t(row)) << 14 | std::uint64_t(std::uint32_t(col));
    }

    struct Format
    {
        oss::row_t row = -1;
        oss::col_t col = -1;
        size_t xf = 0;
    };
    struct Number
    {
        oss::row_t row = -1;
        oss::col_t col = -1;
        double value = 0;
    };
    SheetCells *m_cells;
    const TextStore &m_strings;
    const XlsxFormats &m_formats;
    Format m_format;
    Number m_number;
    // Position and kind of the cells given a format other than a number's,
    // in the order given (rows, then columns, as the file has them).
    std::vector<std::uint64_t> m_kinds;
    bool m_blnKindsSorted = true;
    Formula m_formula;
    ArrayFormula m_array;
    SheetView m_view;
    SheetProperties m_properties;
    NamedExpressions m_names;
};

void Formula::commit()
{
    if (m_blnNumber)
        m_sheet.putResult(m_row, m_col, m_number);
    else if (!m_result.empty())
        m_sheet.put(m_row, m_col, m_result);
    m_result.clear();
    m_blnNumber = false;
}

void ArrayFormula::set_result_string(oss::row_t row, oss::col_t col, std::string_view value)
{
    if (!value.empty())
        m_sheet.put(row, col, value);
}

// Cell references in the A1 form, as the library asks them resolved (the
// extent of a sheet, the targets of names).
class A1Resolver : public oss::iface::import_reference_resolver
{
public:
    oss::src_address_t resolve_address(std::string_view address) override
    {
        oss::src_address_t out{0, 0, 0};
        resolveA1(address, out.row, out.column);
        return out;
    }
    oss::src_range_t resolve_range(std::string_view range) override
    {
        const auto colon = range.find(':');
        if (colon == std::string_view::npos) {
            const oss::src_address_t a = resolve_address(range);
            return {a, a};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }
};

class Factory : public oss::iface::import_factory
{
public:
    Factory(const std::string &sheet, SheetCells &cells, const XlsxFormats &formats)
        : m_sheet(sheet), m_cells(cells), m_formats(formats), m_strings(cells.sharedTexts()) {}

    bool found() const { return m_found; }
    const std::string &foundName() const { return m_foundName; }

    oss::iface::import_global_settings *get_global_settings() override { return &m_settings; }
    oss::iface::import_shared_strings *get_shared_strings() override { return &m_strings; }
    oss::iface::import_named_expression *get_named_expression() override { return &m_names; }
    oss::iface::import_styles *get_styles() override { return &m_styles; }
    oss::iface::import_reference_resolver *get_reference_resolver(oss::formula_ref_context_t) override
    {
        return &m_resolver;
    }
    oss::iface::import_sheet *append_sheet(oss::sheet_t, std::string_view name) override
    {
        const bool blnAsked = !m_found && sameSheet(name, m_sheet);
        if (blnAsked) {
            m_found = true;
            m_foundName = std::string(name);
        }
        m_sheetNames.emplace_back(name);
        m_sheets.push_back(
            std::make_unique<Sheet>(blnAsked ? &m_cells : nullptr, m_cells.sharedTexts(), m_formats));
        return m_sheets.back().get();
    }
    oss::iface::import_sheet *get_sheet(std::string_view name) override
    {
        for (size_t i = 0; i < m_sheetNames.size(); ++i)
            if (m_sheetNames[i] == name)
                return m_sheets[i].get();
        return nullptr;
    }
    oss::iface::import_sheet *get_sheet(oss::sheet_t index) override
    {
        return index >= 0 && size_t(index) < m_sheets.size() ? m_sheets[size_t(index)].get() : nullptr;
    }
    void finalize() override {}

private:
    const std::string &m_sheet;
    SheetCells &m_cells;
    const XlsxFormats &m_formats;
    bool m_found = false;
    std::string m_foundName;
    SharedStrings m_strings;
    Styles m_styles;
    GlobalSettings m_settings;
    NamedExpressions m_names;
    A1Resolver m_resolver;
    std::vector<std::string> m_sheetNames;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

QByteArray rawBytes(const std::string &s)
{
    return QByteArray::fromRawData(s.data(), qsizetype(s.size()));
}

[[noreturn]] void partMissing(const std::string &sheet)
{
    throw ReadRefusal("Il file non contiene la parte del foglio '" + sheet + "'.");
}

std::string entry(const ZipArchive &zip, const std::string &name, const std::string &sheet)
{
    const ZipEntry *e = zip.find(name);
    if (!e)
        partMissing(sheet);
    return zip.read(*e);
}

// The name of the part that the workbook's relationships (relsPart) give
// for the first that matches, from the archive's root; empty when none
// does.
template<typename Match>
QString workbookPart(const std::string &relsPart, Match matches)
{
    QXmlStreamReader rels(rawBytes(relsPart));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship")
            && matches(rels.attributes())) {
            const QString target = rels.attributes().value(QLatin1String("Target")).toString();
            return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    return {};
}

// What the workbook's cell formats show of a number, read from its styles
// before the library reads the sheets (it reads the styles after them):
// the number format of each cell format in order, by its code when the
// workbook defines it, else as one built in. A workbook without styles
// shows its numbers as numbers.
XlsxFormats readXlsxFormats(const ZipArchive &zip, const std::string &sheet)
{
    XlsxFormats out;
    if (const ZipEntry *book = zip.find("xl/workbook.xml")) {
        const std::string bookPart = zip.read(*book);
        QXmlStreamReader xml(rawBytes(bookPart));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("workbookPr")) {
                const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                out.bln1904 = v == QLatin1String("1") || v == QLatin1String("true");
                break;
            }
    }
    const ZipEntry *rels = zip.find("xl/_rels/workbook.xml.rels");
    const QString target = rels ? workbookPart(zip.read(*rels), [](const QXmlStreamAttributes &a) {
        return a.value(QLatin1String("Type")).endsWith(QLatin1String("/styles"));
    }) : QString();
    const ZipEntry *styles = zip.find(target.isEmpty() ? "xl/styles.xml" : target.toStdString());
    if (!styles)
        return out;
    const std::string part = zip.read(*styles);
    std::unordered_map<std::uint64_t, FormatKind> codes;
    QXmlStreamReader xml(rawBytes(part));
    bool blnCellFormats = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                codes[a.value(QLatin1String("numFmtId")).toULongLong()] =
                    formatKindOfCode(a.value(QLatin1String("formatCode")).toString().toStdString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                blnCellFormats = true;
            } else if (blnCellFormats && xml.name() == QLatin1String("xf")) {
                const std::uint64_t id = a.value(QLatin1String("numFmtId")).toULongLong();
                const auto it = codes.find(id);
                out.kinds.push_back(it != codes.end() ? it->second : formatKindOfBuiltin(id));
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            blnCellFormats = false;
        }
    }
    if (xml.hasError())
        throw ReadRefusal("Gli stili del foglio '" + sheet + "' non si leggono: " + xml.errorString().toStdString());
    return out;
}

// The cells of a workbook sheet that the library passes over: those whose
// text is stored in the cell itself ("inlineStr"), errors ("e", taken as
// the spreadsheet shows them, "#DIV/0!") and dates of the ISO form ("d").
// The sheet's part is found through the workbook and its relationships,
// and those cells are added to the ones read. A sheet whose part cannot be
// found or read is refused: its rows exist but cannot be read.
void addPassedOverCells(const ZipArchive &zip, const std::string &sheet, SheetCells &cells)
{
    const std::string bookPart = entry(zip, "xl/workbook.xml", sheet);
    const QString name = QString::fromStdString(sheet);
    QString rid;
    QXmlStreamReader book(rawBytes(bookPart));
    while (!book.atEnd() && rid.isEmpty())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet")
            && book.attributes().value(QLatin1String("name")) == name)
            for (const QXmlStreamAttribute &a : book.attributes())
                if (a.name() == QLatin1String("id"))
                    rid = a.value().toString();
    if (rid.isEmpty())
        partMissing(sheet);
    const QString target = workbookPart(entry(zip, "xl/_rels/workbook.xml.rels", sheet),
                                        [&](const QXmlStreamAttributes &a) { return a.value(QLatin1String("Id")) == rid; });
    if (target.isEmpty())
        partMissing(sheet);
    const std::string part = entry(zip, target.toStdString(), sheet);
    if (part.find("inlineStr") == std::string::npos && part.find("t=\"e\"") == std::string::npos
        && part.find("t='e'") == std::string::npos && part.find("t=\"d\"") == std::string::npos
        && part.find("t='d'") == std::string::npos)
        return;
    QXmlStreamReader xml(rawBytes(part));
    QString ref, text;
    bool blnInline = false, blnPhonetic = false, blnText = false, blnError = false, blnDate = false;
    while (!xml.atEnd()) {
        worked();
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("c")) {
                ref = xml.attributes().value(QLatin1String("r")).toString();
                const QStringView type = xml.attributes().value(QLatin1String("t"));
                blnInline = type == QLatin1String("inlineStr");
                blnError = type == QLatin1String("e");
                blnDate = type == QLatin1String("d");
                text.clear();
            } else if (xml.name() == QLatin1String("rPh")) {
                blnPhonetic = true;
            } else if (xml.name() == QLatin1String("t")) {
                blnText = blnInline && !blnPhonetic;
            } else if (xml.name() == QLatin1String("v")) {
                blnText = blnError || blnDate;
            }
        } else if (token == QXmlStreamReader::Characters && blnText) {
            text += xml.text();
            if (text.size() > 32767)
                throw ReadRefusal("Una cella del foglio contiene un testo più lungo di quanto una cella possa tenere.");
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("t") || xml.name() == QLatin1String("v")) {
                blnText = false;
            } else if (xml.name() == QLatin1String("rPh")) {
                blnPhonetic = false;
            } else if (xml.name() == QLatin1String("c") && (blnInline || blnError || blnDate) && !text.isEmpty()
                       && !ref.isEmpty()) {
                int row = 0, column = 0;
                resolveA1(ref.toStdString(), row, column);
                std::string value;
                if (!blnDate || !isoDateText(text, value))
                    value = text.toStdString();
                cells.put(row, column, value);
                blnInline = blnError = blnDate = false;
            }
        }
    }
    if (xml.hasError())
        throw ReadRefusal("La parte del foglio '" + sheet + "' non si legge: " + xml.errorString().toStdString());
}

} // namespace

void resolveA1(std::string_view address, int &row, int &column)
{
    if (const auto bang = address.rfind('!'); bang != std::string_view::npos)
        address.remove_prefix(bang + 1);
    std::int64_t col = 0, r = 0;
    std::size_t i = 0;
    const auto bad = [&] {
        throw ReadRefusal("Il riferimento di cella '" + std::string(address.substr(0, 32))
                          + "' non è valido o va oltre i limiti del foglio.");
    };
    if (i < address.size() && address[i] == '$')
        ++i;
    const std::size_t colStart = i;
    for (; i < address.size(); ++i) {
        const char ch = address[i];
        int v = 0;
        if (ch >= 'A' && ch <= 'Z')
            v = ch - 'A' + 1;
        else if (ch >= 'a' && ch <= 'z')
            v = ch - 'a' + 1;
        else
            break;
        col = col * 26 + v;
        if (col > sheetpipe::kSheetColumns)
            bad();
    }
    if (i == colStart)
        bad();
    if (i < address.size() && address[i] == '$')
        ++i;
    const std::size_t rowStart = i;
    for (; i < address.size(); ++i) {
        const char ch = address[i];
        if (ch < '0' || ch > '9')
            bad();
        r = r * 10 + (ch - '0');
        if (r > sheetpipe::kSheetRows)
            bad();
    }
    if (i == rowStart || r == 0)
        bad();
    row = int(r - 1);
    column = int(col - 1);
}

void readZipWorkbook(std::string_view bytes, const ZipArchive &zip, bool blnOds, const std::string &sheet,
                     SheetCells &cells)
{
    if (blnOds) {
        readOdsSheet(zip, sheet, cells);
        return;
    }
    const XlsxFormats formats = readXlsxFormats(zip, sheet);
    Factory factory(sheet, cells, formats);
    orcus::orcus_xlsx loader(&factory);
    loader.read_stream(bytes);
    if (!factory.found())
        noSheet(sheet);
    // The sheet's part is looked for under the name the workbook gives it.
    addPassedOverCells(zip, factory.foundName(), cells);
}

} // namespace sheetreader
