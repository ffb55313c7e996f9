/*
 * Implements the CString members that format, load, search, slice, compare and expose a writable
 * buffer, all working on the std::string m_text.
 */
#include "zel/platform/cstring.h"

#include "zel/platform/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>
#include <vector>

void CString::FormatV(const char* format, va_list args) {
    if (format == nullptr) {
        m_text.clear();
        return;
    }
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures: with a null buffer vsnprintf returns the length without the
    // terminator, and the va_copy leaves args unread for the second pass. A negative count signals
    // a format error and empties the string.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_text.clear();
        return;
    }
    // One extra byte for the terminator vsnprintf writes, which assign then leaves out; for
    // example "%d" with 42 gives n = 2 and a 3-byte buffer.
    std::vector<char> buf(std::size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    m_text.assign(buf.data(), std::size_t(n));
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

BOOL CString::LoadString(UINT id) {
    char buf[4096];
    // Text longer than the 4096-byte buffer is cut by the loader; a count of zero or less returns
    // FALSE and leaves m_text unchanged.
    const int n = ::LoadString(AfxGetResourceHandle(), id, buf, int(sizeof buf));
    if (n <= 0) {
        return FALSE;
    }
    m_text.assign(buf, std::size_t(n));
    return TRUE;
}

int CString::Find(char c, int start) const {
    // A start equal to the length is accepted and simply finds nothing.
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const auto p = m_text.find(c, std::size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::ReverseFind(char c) const {
    const auto p = m_text.rfind(c);
    return p == std::string::npos ? -1 : int(p);
}

CString CString::Left(int count) const {
    return m_text.substr(0, std::size_t(std::clamp(count, 0, GetLength())));
}

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    const int rest = GetLength() - first;
    // A negative count takes the rest, so Mid(1, -1) and Mid(1, 10) on "abcd" both give "bcd".
    return m_text.substr(std::size_t(first), std::size_t(count < 0 ? rest : std::min(count, rest)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return m_text.substr(std::size_t(GetLength() - count));
}

int CString::CompareNoCase(const char* other) const {
    return ::strcasecmp(m_text.c_str(), other != nullptr ? other : "");
}

char* CString::GetBuffer(int minLength) {
    // The buffer only grows; a smaller minLength keeps the current text and size.
    if (minLength > GetLength()) {
        m_text.resize(std::size_t(minLength));
    }
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        // A negative length means the caller wrote a null-terminated string, so the text is cut at
        // the first null, which also drops padding added by GetBuffer.
        m_text.resize(std::char_traits<char>::length(m_text.c_str()));
    } else {
        m_text.resize(std::size_t(newLength));
    }
}
