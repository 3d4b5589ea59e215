// CSV text as RFC 4180 has it: a header record, fields separated by
// commas, records ended by CR LF, a field holding a comma, a quote or a
// line break enclosed in quotes with its quotes doubled. Numbers are
// written with 17 significant digits and a point whatever the locale, so
// they read back to the same double; a value that is not a finite number
// is an empty field.
//
// The plot exports (ui/export/) write their data through a CsvWriter into a
// file; nothing here knows about files or windows.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vorquel {

// x with 17 significant digits ("1999.9917227173939", "1.1254e-08"); empty
// for NaN and infinities.
std::string CsvNumber(double x);
// The text as one field, quoted when it must be.
std::string CsvField(std::string_view text);

// Collects records and hands them to the sink in blocks; the sink returns
// false when it cannot take them, and the writer stops.
class CsvWriter {
public:
    using Sink = std::function<bool(std::string_view)>;
    explicit CsvWriter(Sink sink) : m_sink(std::move(sink)) {}

    bool header(std::initializer_list<std::string_view> names) { return textRow(names); }
    // A record of texts, each quoted when it must be.
    bool textRow(std::initializer_list<std::string_view> fields);
    bool row(std::span<const double> values);
    bool row(std::initializer_list<double> values) { return row(std::span(values.begin(), values.size())); }
    // Hands over what is still held; true when every block was taken.
    bool finish();

private:
    bool spill();

    Sink m_sink;
    std::string m_buffer;
    bool m_ok = true;
};

} // namespace vorquel
