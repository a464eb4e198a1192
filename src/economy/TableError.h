// TableError: a malformed data table, found while loading the balance tables at start-up.
// The message names the file and, where it applies, the row and column as a spreadsheet shows
// them (both counted from 1, the header being row 1), then what is wrong:
//   ".../tables/upgrades.csv: row 7, column 3: expected a whole number, got '12a'"
// Thrown by CSVUtility and the converters; the start-up component catches it, logs the message
// as one line and raises Initialization::Failed, on which the app exits with code 2.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class TableError : public std::runtime_error {
public:
    /// `row` and `column` are 0-based grid indices; -1 leaves them out of the message.
    TableError(std::string file, int row, int column, const std::string& problem)
        : std::runtime_error(Compose(file, row, column, problem)), _file(std::move(file)),
          _row(row), _column(column), _problem(problem) {}

    const std::string& File() const { return _file; }
    int Row() const { return _row; }       ///< 0-based grid row, -1 when none
    int Column() const { return _column; } ///< 0-based grid column, -1 when none
    const std::string& Problem() const { return _problem; }

    /// The same problem attributed to `file` (for errors raised before the file was known).
    TableError InFile(const std::string& file) const { return {file, _row, _column, _problem}; }

private:
    static std::string Compose(const std::string& file, int row, int column,
                               const std::string& problem) {
        std::string s = file.empty() ? std::string("table") : file;
        if (row >= 0) s += ": row " + std::to_string(row + 1);
        if (column >= 0) s += (row >= 0 ? ", column " : ": column ") + std::to_string(column + 1);
        return s + ": " + problem;
    }

    std::string _file;
    int _row;
    int _column;
    std::string _problem;
};

} // namespace game
