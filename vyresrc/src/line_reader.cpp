/*
 * Loads a whole regular file into memory up to a size limit, then hands out its lines one at a
 * time, skipping blank lines and ';' comment lines, with word splitting and strict number parsing
 * for their contents. The constructor records a problem text instead of throwing and keeps the
 * text empty then; reading lines throws ParseError for an overlong or unterminated line.
 */
#include "line_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vyresrc {

LineReader::LineReader(const std::string& path) {
    // Opened without waiting: a pipe is refused below instead of holding the open until a
    // writer comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // On failure m_problem holds the reason and m_text stays empty, so reading lines returns false
    // at once.
    if (fd < 0) {
        m_problem = "cannot be opened";
        return;
    }
    struct stat st {};
    // When any check fails here the read loop below does not run.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        m_problem = "is not a regular file";
    else if (static_cast<unsigned long long>(st.st_size) > kMaxDataFileBytes)
        m_problem = "is larger than any data file (" + std::to_string(kMaxDataFileBytes) +
                    " bytes at most)";
    else
        m_text.resize(static_cast<std::size_t>(st.st_size));
    // The size is a hint: a file that grows while it is read is refused like a large one.
    std::size_t got = 0;
    while (m_problem.empty()) {
        if (got == m_text.size())
            m_text.resize(std::min(got + (1u << 16), kMaxDataFileBytes + 1));
        const ssize_t n = ::read(fd, m_text.data() + got, m_text.size() - got);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            m_problem = "cannot be read";
        else if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got > kMaxDataFileBytes)
            m_problem = "is larger than any data file (" + std::to_string(kMaxDataFileBytes) +
                        " bytes at most)";
    }
    ::close(fd);
    // On any problem nothing read is kept.
    m_text.resize(m_problem.empty() ? got : 0);
}

// The writer ends every line, so a last line without its end was cut short and may end inside
// a number that still reads as one.
bool LineReader::next_raw_line(std::string& line) {
    // m_line_number counts every line, skipped ones too, so error numbers match the file.
    if (m_pos >= m_text.size())
        return false;
    ++m_line_number;
    const std::size_t end = m_text.find('\n', m_pos);
    const std::size_t length = (end == std::string::npos ? m_text.size() : end) - m_pos;
    // Length is checked before the missing end, so an overlong last fragment is reported by its
    // length.
    if (length > kMaxLineBytes)
        throw ParseError{"line " + std::to_string(m_line_number) + ": longer than " +
                         std::to_string(kMaxLineBytes) + " bytes"};
    if (end == std::string::npos)
        throw ParseError{"line " + std::to_string(m_line_number) +
                         ": has no line end; the file was cut short"};
    line.assign(m_text, m_pos, length);
    m_pos = end + 1;
    // A CRLF line end loses its '\r'.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool LineReader::next_line(std::string& line) {
    while (next_raw_line(line)) {
        // Only a ';' in the first column marks a comment; one after leading spaces does not.
        if (line.empty() || line.front() == ';')
            continue;
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        return true;
    }
    return false;
}

std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos)
            break;
        // The words are views into line, which must outlive them; runs of spaces and tabs yield no
        // empty words.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

bool parse_int(std::string_view word, std::int32_t& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be consumed: "12x", " 12" and "+12" fail, and so does a value outside
    // the int32 range.
    return ec == std::errc() && ptr == end;
}

bool parse_double(std::string_view word, double& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars accepts "inf" and "nan", which isfinite refuses here.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

} // namespace vyresrc
