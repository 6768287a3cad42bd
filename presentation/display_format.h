// Display formats: fills a format with numbered placeholders ("{0}", "{1:00}", "{0:0.00}",
// "{1:0}") from values, as every screen of the match writes its texts. A format whose
// placeholders do not fit its values is shown as it is, with a log line, rather than failing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sinkhole {

// One value for a placeholder: a whole number, a real number or a text.
struct FormatArg {
    enum class Kind { Int, Real, Text };
    Kind kind = Kind::Int;
    long long i = 0;
    double d = 0.0;
    std::string s;

    FormatArg(int v) : kind(Kind::Int), i(v) {}
    FormatArg(double v) : kind(Kind::Real), d(v) {}
    FormatArg(float v) : kind(Kind::Real), d(v) {}
    FormatArg(std::string v) : kind(Kind::Text), s(std::move(v)) {}
    FormatArg(const char* v) : kind(Kind::Text), s(v) {}
};

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args);

// floor(ratio x 10000) / 100: a share as a percentage with two decimals, rounded down.
double PercentDown(double ratio);

}  // namespace sinkhole
