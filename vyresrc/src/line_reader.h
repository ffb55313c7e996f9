#pragma once
// Reads a data file line by line and splits lines into words; parse failures carry the line
// number so that the one message about a damaged file says where.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyresrc {

// Largest data file taken in: a hundred times the largest bundled one. A larger file, or one
// that is no regular file (a pipe would hold the read, a device never end it), is refused whole.
inline constexpr std::size_t kMaxDataFileBytes = 32u << 20;
// Longest line: a drawing row of the widest drawing a parts file may hold, with room to spare.
inline constexpr std::size_t kMaxLineBytes = 4096;

class LineReader {
public:
    // Reads the whole file at path, within the bounds above.
    explicit LineReader(const std::string& path);

    bool is_open() const { return m_problem.empty(); }
    // Why the file was not taken in ("cannot be opened", "is not a regular file", ...); empty
    // when it was.
    const std::string& problem() const { return m_problem; }
    // The next line that is neither empty nor a comment ('#' in the first column is ink in a
    // drawing, so comments start with ';'). False at the end of the file; throws as
    // next_raw_line does.
    bool next_line(std::string& line);
    // The next line as it stands (drawing rows). Throws ParseError when the line has no end or
    // is longer than any line of a data file.
    bool next_raw_line(std::string& line);
    int line_number() const { return m_line_number; }

private:
    std::string m_text;
    std::size_t m_pos = 0;
    std::string m_problem;
    int m_line_number = 0;
};

std::vector<std::string_view> split_words(std::string_view line);
bool parse_int(std::string_view word, std::int32_t& value);
bool parse_double(std::string_view word, double& value);

// A parse failure: the message names the line.
struct ParseError {
    std::string message;
};

} // namespace vyresrc
