/*
 * Fills numbered placeholders in one pass over the format. FormatText copies plain characters,
 * cuts each placeholder into an index and an optional pattern, and lets Apply append the value.
 * The first placeholder that does not fit ends the pass, and the raw format is returned in place
 * of the partly filled text.
 */
#include "presentation/display_format.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log/logger.h"

namespace sinkhole {

namespace {

// "00" pads a whole number to two digits; "0.00" gives two decimals; "0" rounds to a whole.
bool Apply(std::string_view pattern, const FormatArg& a, std::string& out) {
    // Without a pattern each kind is written in its own plain form; a text accepts no pattern at
    // all.
    if (pattern.empty()) {
        switch (a.kind) {
            case FormatArg::Kind::Int:
                out += std::to_string(a.i);
                return true;
            case FormatArg::Kind::Real:
                out += fmt::format("{}", a.d);
                return true;
            case FormatArg::Kind::Text:
                out += a.s;
                return true;
        }
    }
    if (a.kind == FormatArg::Kind::Text) {
        return false;
    }
    const size_t dot = pattern.find('.');
    const std::string_view whole = pattern.substr(0, dot);
    // The digits after the point set the precision: "0.00" gives 2, so 3.14159 becomes 3.14.
    const size_t decimals = dot == std::string_view::npos ? 0 : pattern.size() - dot - 1;
    for (char c : pattern) {
        if (c != '0' && c != '.') {
            return false;
        }
    }
    const double v = a.kind == FormatArg::Kind::Int ? static_cast<double>(a.i) : a.d;
    std::string s = fmt::format("{:.{}f}", v, decimals);
    // Pad the whole part to the number of zeros before the point.
    const size_t intLen = s.find('.') == std::string::npos ? s.size() : s.find('.');
    const bool negative = !s.empty() && s[0] == '-';
    // The sign is not counted as a digit, and zeros go in after it: -5 with "00" becomes -05.
    const size_t digits = intLen - (negative ? 1 : 0);
    if (digits < whole.size()) {
        s.insert(negative ? 1 : 0, whole.size() - digits, '0');
    }
    out += s;
    return true;
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A doubled brace stands for one literal brace; the extra step skips its twin.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t close = format.find('}', i);
        const std::string_view body = close == std::string_view::npos
                                          ? std::string_view{}
                                          : format.substr(i + 1, close - i - 1);
        const size_t colon = body.find(':');
        const std::string_view index = body.substr(0, colon);
        const std::string_view pattern =
            colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
        size_t n = 0;
        // An index has one to three characters, which must all be digits.
        bool ok = close != std::string_view::npos && !index.empty() && index.size() < 4;
        for (char d : index) {
            ok = ok && d >= '0' && d <= '9';
            n = n * 10 + static_cast<size_t>(d - '0');
        }
        // The order matters: the index is checked against the values before args[n] is read, and
        // Apply runs only when everything before it held.
        ok = ok && n < args.size() && Apply(pattern, args[n], out);
        if (!ok) {
            engine::Log::Info(fmt::format("display: the format \"{}\" does not fit its {} values",
                                          format, args.size()));
            return std::string(format);
        }
        // Continues after the closing brace, so the placeholder's own characters are not copied.
        i = close;
    }
    return out;
}

double PercentDown(double ratio) {
    // Rounds down, not to nearest: 0.12345 becomes 1234.5, then 1234, then 12.34.
    return std::floor(ratio * 10000.0) / 100.0;
}

}  // namespace sinkhole
