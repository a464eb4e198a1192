/*
 * Turns the text of a balance table into a grid of cleaned strings and reads checked numbers out
 * of it. Parse cuts the text into lines, sizes the grid by the first one and fills it through
 * ForEachCell and CleanCell; numbers stay text until a converter asks for them. ReadFloat and
 * ReadInt first call RequireCell, then the matching TryParse function, then check the sign, and
 * report failures as TableError. The TryParse functions themselves signal bad text by nullopt.
 */
#include "economy/CSVUtility.h"

#include "economy/TableError.h"
#include "platform/math/ParseNumber.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

// At returns a reference, so its answer for a place outside the grid must outlive the call.
const std::string EmptyCell;

// Every comma becomes a point, so it is a decimal sign and not a thousands mark: "1,000" reads 1.
std::string CleanCell(std::string_view raw) {
    std::string cell;
    cell.reserve(raw.size());
    for (char c : raw) {
        if (c == ' ' || c == '\r') continue;
        cell.push_back(c == ',' ? '.' : c);
    }
    return cell;
}

// Calls fn(cellIndex, rawCell) for every ';'-separated cell of the line, empty ones included.
template <class Fn> void ForEachCell(std::string_view line, Fn&& fn) {
    int index = 0;
    size_t start = 0;
    while (true) {
        size_t end = line.find(';', start);
        // At the last cell npos as the length takes the rest of the line; "a;;" gives three cells,
        // and an empty line gives one empty cell.
        fn(index++, line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

} // namespace

const std::string& CsvGrid::At(int column, int row) const {
    if (column < 0 || column >= Columns() || row < 0 || row >= Rows()) return EmptyCell;
    return cells[column][row];
}

bool CsvGrid::Has(int column, int row) const {
    // Asks lineCells because the grid is rectangular: under the header "a;b;c" the line "1;2"
    // still has an empty string in column 2, but Has says false.
    if (column < 0 || row < 0 || row >= static_cast<int>(lineCells.size())) return false;
    return column < lineCells[row];
}

CsvGrid CSVUtility::Parse(std::string_view csvText, const std::string& file) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = csvText.find('\n', start);
        if (end == std::string_view::npos) {
            // The rest after the last line feed is a line too, so lines is never empty and
            // lines[0] below exists even for an empty text.
            lines.push_back(csvText.substr(start));
            break;
        }
        lines.push_back(csvText.substr(start, end - start));
        start = end + 1;
    }

    int columns = 0;
    ForEachCell(lines[0], [&](int, std::string_view) { ++columns; });

    CsvGrid grid;
    grid.cells.assign(columns, std::vector<std::string>(lines.size()));
    grid.lineCells.assign(lines.size(), 0);
    for (size_t row = 0; row < lines.size(); ++row) {
        ForEachCell(lines[row], [&](int column, std::string_view raw) {
            if (column >= columns)
                throw TableError(file, static_cast<int>(row), column,
                                 "the line has more cells than the header's " +
                                     std::to_string(columns));
            grid.cells[column][row] = CleanCell(raw);
            grid.lineCells[row] = column + 1;
        });
    }
    return grid;
}

std::optional<float> CSVUtility::TryParseFloat(std::string_view value) {
    if (value.empty()) return 0.0f;
    std::string_view digits = value;
    if (digits.front() == '+') digits.remove_prefix(1);
    // After a plus there must be more text and no second sign: "+" and "+-5" give nullopt.
    if (digits.size() != value.size() && (digits.empty() || digits.front() == '-'))
        return std::nullopt;
    if (digits.empty()) return std::nullopt;
    float result = 0;
    if (!platform::ParseFloat(digits, result) || !std::isfinite(result)) return std::nullopt;
    return result;
}

float CSVUtility::ParseFloat(std::string_view value) {
    return TryParseFloat(value).value_or(0.0f);
}

std::optional<int> CSVUtility::TryParseInt(std::string_view value) {
    std::string_view digits = value;
    // std::from_chars takes a minus but no plus, so the plus is cut off first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.size() != value.size() && (digits.empty() || digits.front() == '-'))
        return std::nullopt;
    // Unlike in TryParseFloat, empty text is no number here.
    if (digits.empty()) return std::nullopt;
    int result = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // from_chars stops at the first character it cannot use, so the end must be reached: "12.5"
    // would otherwise pass as 12. A number too large for int sets ec.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return result;
}

void CSVUtility::RequireCell(const CsvGrid& grid, int column, int row, const std::string& file) {
    if (!grid.Has(column, row))
        throw TableError(file, row, column,
                         "the cell is missing (the line has " +
                             std::to_string(row < static_cast<int>(grid.lineCells.size())
                                                ? grid.lineCells[row]
                                                : 0) +
                             " cells)");
    if (grid.At(column, row).empty()) throw TableError(file, row, column, "the cell is empty");
}

void CSVUtility::RequireColumns(const CsvGrid& grid, int count, const std::string& file) {
    if (grid.Columns() < count)
        throw TableError(file, 0, grid.Columns(),
                         "the header has " + std::to_string(grid.Columns()) +
                             " columns, the table needs " + std::to_string(count));
}

float CSVUtility::ReadFloat(const CsvGrid& grid, int column, int row, const std::string& file) {
    // Needed before parsing: TryParseFloat reads empty text as 0, so a blank cell would pass for a
    // real 0.
    RequireCell(grid, column, row, file);
    const std::string& cell = grid.At(column, row);
    auto v = TryParseFloat(cell);
    if (!v) throw TableError(file, row, column, "expected a decimal number, got '" + cell + "'");
    if (*v < 0) throw TableError(file, row, column, "expected a number >= 0, got '" + cell + "'");
    return *v;
}

float CSVUtility::ReadPositiveFloat(const CsvGrid& grid, int column, int row,
                                    const std::string& file) {
    const float v = ReadFloat(grid, column, row, file);
    // ReadFloat has already refused negatives, so this turns away 0.
    if (!(v > 0))
        throw TableError(file, row, column,
                         "expected a number above 0, got '" + grid.At(column, row) + "'");
    return v;
}

int CSVUtility::ReadInt(const CsvGrid& grid, int column, int row, const std::string& file) {
    RequireCell(grid, column, row, file);
    const std::string& cell = grid.At(column, row);
    auto v = TryParseInt(cell);
    if (!v) throw TableError(file, row, column, "expected a whole number, got '" + cell + "'");
    if (*v < 0) throw TableError(file, row, column, "expected a number >= 0, got '" + cell + "'");
    return *v;
}

} // namespace game
