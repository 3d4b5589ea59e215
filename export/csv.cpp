/*
 * Formats numbers and texts as CSV fields and collects whole records in m_buffer. Each record ends
 * in spill, which passes a large enough buffer to the sink through finish.
 */
#include "csv.h"

#include <charconv>
#include <cmath>

namespace vorquel {

std::string CsvNumber(double x)
{
    if (!std::isfinite(x))
        return {};
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 17);
    return std::string(buf, res.ptr);
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // Doubles an inner quote: a "b" becomes "a ""b""".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool CsvWriter::textRow(std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)
            m_buffer += ',';
        m_buffer += CsvField(field);
        first = false;
    }
    m_buffer += "\r\n";
    return spill();
}

bool CsvWriter::row(std::span<const double> values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_buffer += ',';
        m_buffer += CsvNumber(values[i]);
    }
    m_buffer += "\r\n";
    return spill();
}

bool CsvWriter::spill()
{
    constexpr std::size_t Block = 1 << 16;
    // The test follows a complete record, so a block always ends at a record's end and may exceed
    // 65536 bytes.
    if (m_buffer.size() >= Block)
        return finish();
    return m_ok;
}

bool CsvWriter::finish()
{
    // A refusal is permanent: m_ok stays false, the sink is not called again, and later records
    // are discarded by the clear below.
    if (m_ok && !m_buffer.empty())
        m_ok = m_sink(m_buffer);
    m_buffer.clear();
    return m_ok;
}

} // namespace vorquel
