#include "config/config_field.h"

#include <cctype>
#include <utility>

namespace volarium {

namespace {

using Traits = std::istream::traits_type;

FieldResult malformed(std::string why) {
    return {FieldResult::Status::Malformed, 0, std::move(why)};
}

/// Names a character for a message, printable or not.
std::string describe(int c) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isprint(byte)) {
        return std::string("'") + static_cast<char>(byte) + "'";
    }
    return "the character code " + std::to_string(byte);
}

/// Reads past the next ">"; false when the text ends first.
bool skipToOpening(std::istream& in) {
    for (;;) {
        const Traits::int_type c = in.get();
        if (Traits::eq_int_type(c, Traits::eof())) {
            return false;
        }
        if (c == '>') {
            return true;
        }
    }
}

/// Reads past the closing "<"; false when the text ends, or the next field opens, first.
bool skipToClosing(std::istream& in) {
    for (;;) {
        const Traits::int_type c = in.peek();
        if (Traits::eq_int_type(c, Traits::eof()) || c == '>') {
            return false;
        }
        in.get();
        if (c == '<') {
            return true;
        }
    }
}

bool isDigit(Traits::int_type c) {
    return c >= '0' && c <= '9';
}

/// Reads a field's number and passes its closing "<". The number is four digits (fewer when "<"
/// closes it sooner) and any digits straight after them, so that wider fields round-trip; what
/// follows the digits up to the "<" is no part of it and is skipped, as the format allows.
FieldResult readDigits(std::istream& in, bool negative) {
    constexpr int kWidth = 4;
    // The magnitude of the most negative 32-bit value is one more than that of the most positive.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    int digits = 0;
    for (; isDigit(in.peek()); ++digits) {
        magnitude = magnitude * 10 + (in.get() - '0');
        if (magnitude > limit) {
            return malformed("the value is too large");
        }
    }
    const Traits::int_type next = in.peek();
    if (Traits::eq_int_type(next, Traits::eof())) {
        return malformed("the file ends inside the field");
    }
    if (next != '<' && digits < kWidth) {
        return malformed(describe(next) + " where a digit belongs");
    }
    if (!skipToClosing(in)) {
        // Skipping on to a later "<" would swallow the next field.
        return malformed(in.eof() ? "the file ends inside the field"
                                  : "the field is not closed with '<' before the next '>'");
    }
    if (digits == 0) {
        return malformed("the field holds no digits");
    }
    return {
        FieldResult::Status::Ok, static_cast<std::int32_t>(negative ? -magnitude : magnitude), {}};
}

}  // namespace

std::string formatField(std::int32_t value, bool withSign, bool withBrackets) {
    std::string text = std::to_string(value);
    if (value >= 0) {
        const std::size_t zeros = value < 10 ? 3 : value < 100 ? 2 : value < 1000 ? 1 : 0;
        text.insert(0, zeros, '0');
        if (withSign) {
            text.insert(0, 1, '+');
        }
    } else {
        const std::size_t zeros = value > -10 ? 3 : value > -100 ? 2 : value > -1000 ? 1 : 0;
        text.insert(1, zeros, '0');
    }
    if (withBrackets) {
        text = ">" + text + "<";
    }
    return text;
}

FieldResult readField(std::istream& in) {
    if (!skipToOpening(in)) {
        return {};
    }
    const Traits::int_type sign = in.get();
    if (Traits::eq_int_type(sign, Traits::eof())) {
        return malformed("the file ends inside the field");
    }
    if (sign == '<') {
        return malformed("the field holds no digits");
    }
    return readDigits(in, sign != '+');
}

FieldResult readCount(std::istream& in) {
    if (!skipToOpening(in)) {
        return {};
    }
    return readDigits(in, false);
}

}  // namespace volarium
