#include "ui/dialog_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace volarium {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The C locale's blanks: isspace would follow whatever locale the desktop set.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Where a run of digits starting at `i` ends.
std::size_t digitsEnd(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

/// True when a decimal number too large or too small for a double is too large: the power of
/// ten of its first significant digit is positive. Zero digits never get here.
bool overflows(std::string_view whole, std::string_view fraction, int exponent) {
    const auto firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        return static_cast<int>(whole.size() - firstWhole) - 1 + exponent > 0;
    }
    const auto firstFraction = fraction.find_first_not_of('0');
    return -static_cast<int>(firstFraction) - 1 + exponent > 0;
}

}  // namespace

std::string dialogNumberText(float value) {
    // A float times ten is exact in a double, so halves round away from zero as typed: 0.25
    // shows 0.3 like 0.75 shows 0.8.
    const double tenths =
        std::isfinite(value) ? std::round(static_cast<double>(value) * 10.0) : 0.0;
    if (tenths == 0.0) {
        return "0.0";  // -0.04 rounds to nothing; a minus sign would only puzzle
    }
    char buffer[48];  // the largest float has 39 digits before the point
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(tenths),
                                                 std::chars_format::fixed, 0);
    std::string text(buffer, r.ptr);
    if (text.size() < 2) {
        text.insert(0, "0");
    }
    text.insert(text.size() - 1, ".");
    return tenths < 0.0 ? "-" + text : text;
}

float readDialogNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    const std::size_t wholeEnd = digitsEnd(text, start);
    std::size_t end = wholeEnd;
    std::size_t fractionStart = end;
    if (end < text.size() && text[end] == '.') {
        fractionStart = end + 1;
        end = digitsEnd(text, fractionStart);
    }
    const std::string_view whole = text.substr(start, wholeEnd - start);
    const std::string_view fraction = text.substr(fractionStart, end - fractionStart);
    if (whole.empty() && fraction.empty()) {
        return 0.0f;  // no digits: "", "abc", "-", ".", "nan", "inf"
    }
    // The exponent counts only with a digit after the "e" and its sign: "1e" and "1e+" read 1.
    int exponent = 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        bool negativeExponent = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            negativeExponent = text[e] == '-';
            ++e;
        }
        if (e < text.size() && isDigit(text[e])) {
            end = digitsEnd(text, e);
            for (; e < end; ++e) {
                exponent = std::min(exponent * 10 + (text[e] - '0'), 1'000'000);
            }
            exponent = negativeExponent ? -exponent : exponent;
        }
    }

    constexpr double kLargest = std::numeric_limits<float>::max();
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(text.data() + start, text.data() + end, value);
    if (r.ec == std::errc::result_out_of_range) {
        // Far beyond a double: the largest float for "1e999", nothing for "1e-999".
        value = overflows(whole, fraction, exponent) ? kLargest : 0.0;
    } else if (r.ec != std::errc{}) {
        value = 0.0;
    }
    value = std::min(value, kLargest);  // a double the float cannot hold, such as 1e300
    if (value == 0.0) {
        return 0.0f;  // "-0" is plain 0
    }
    return static_cast<float>(negative ? -value : value);
}

NumberEntry checkDialogNumber(std::string_view text, float lowest, float highest) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-' && lowest >= 0.0f) {
            return NumberEntry::Refused;
        }
        ++i;
    }
    std::size_t end = digitsEnd(text, i);
    bool digits = end > i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = digitsEnd(text, end + 1);
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    bool complete = digits;
    if (digits && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        end = digitsEnd(text, e);
        complete = end > e;
    }
    if (end != text.size()) {
        return NumberEntry::Refused;
    }
    if (!complete) {
        return NumberEntry::Unfinished;
    }
    const float value = readDialogNumber(text);
    return value >= lowest && value <= highest ? NumberEntry::Number : NumberEntry::Unfinished;
}

}  // namespace volarium
