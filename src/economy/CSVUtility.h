// CSVUtility: the parsing rules of the semicolon-separated balance tables that designers export
// from a spreadsheet. Parse turns a text into a grid indexed [column][row]; every cell loses its
// blanks and carriage returns and has its commas turned into points, so "1 000,5" reads 1000.5.
// Number reading is independent of the device's language settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A parsed table: cells[column][row]. A cell that its line does not have is empty.
struct CsvGrid {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> lineCells; ///< cells each line has, by row (at most Columns())

    int Columns() const { return static_cast<int>(cells.size()); }
    int Rows() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
    /// The cell, or an empty string outside the grid.
    const std::string& At(int column, int row) const;
    /// True when line `row` has a cell in `column` (it may be empty).
    bool Has(int column, int row) const;
};

class CSVUtility {
public:
    /// Splits at line feeds (an empty last line stays a row) and semicolons; the first line fixes
    /// the column count. Throws TableError, naming `file`, for a line with more cells than that.
    static CsvGrid Parse(std::string_view csvText, const std::string& file = {});

    /// Decimal reading with a point as separator; empty reads 0, and so does text that is not a
    /// number (use TryParseFloat to tell them apart).
    static float ParseFloat(std::string_view value);
    /// The decimal reading; nullopt for text that is not a finite number. Empty reads 0.
    static std::optional<float> TryParseFloat(std::string_view value);
    /// Whole-number reading (optional sign, digits only, 32-bit); nullopt otherwise.
    static std::optional<int> TryParseInt(std::string_view value);

    /// Readers for converters: throw TableError naming file, row and column when the cell is
    /// missing from its line, empty, not a number of the kind or negative (no balance number
    /// of the tables is below 0).
    static float ReadFloat(const CsvGrid& grid, int column, int row, const std::string& file);
    static int ReadInt(const CsvGrid& grid, int column, int row, const std::string& file);
    /// ReadFloat for a quantity that must be above 0 (a durability, a health, a rate).
    static float ReadPositiveFloat(const CsvGrid& grid, int column, int row,
                                   const std::string& file);
    /// Throws TableError when the line has no cell in `column` or the cell is empty.
    static void RequireCell(const CsvGrid& grid, int column, int row, const std::string& file);
    /// Throws TableError when the header row has fewer than `count` columns.
    static void RequireColumns(const CsvGrid& grid, int count, const std::string& file);
};

} // namespace game
