// The bracketed number fields of configuration files: their exact text and how they read back.

#include "config/config_field.h"

#include <cstdint>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

namespace volarium {
namespace {

using Status = FieldResult::Status;

// One call of formatField and the exact text it must give. Sign and brackets are switched
// separately.
struct FormatCase {
    std::int32_t value;
    bool withSign;
    bool withBrackets;
    const char* text;
};

TEST(ConfigFormatField, PadsToFourDigits) {
    // The four digits are a least width that leaves out the sign: -999 gives -0999, while 12345
    // keeps all five digits. Without withSign only the plus is dropped, so -7 still gives -0007.
    // The smallest 32-bit value is here because its magnitude, 2147483648, does not fit the type,
    // so plain negation would overflow.
    const FormatCase cases[] = {
        {0, true, true, ">+0000<"},
        {45, true, true, ">+0045<"},
        {-45, true, true, ">-0045<"},
        {-999, true, true, ">-0999<"},
        {-1200, true, true, ">-1200<"},
        {1200, true, true, ">+1200<"},
        {9999, true, true, ">+9999<"},
        {-9, true, true, ">-0009<"},
        {12345, true, true, ">+12345<"},
        {-12345, true, true, ">-12345<"},
        {1, false, false, "0001"},
        {20, false, true, ">0020<"},
        {-7, false, false, "-0007"},
        {100, true, false, "+0100"},
        {std::numeric_limits<std::int32_t>::min(), true, true, ">-2147483648<"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatField(c.value, c.withSign, c.withBrackets), c.text)
            << c.value << " sign " << c.withSign << " brackets " << c.withBrackets;
    }
}

struct ReadCase {
    const char* text;
    // Chooses the reader: readCount, which takes no sign, or readField, which takes the first
    // character after ">" as the sign.
    bool isCount;
    Status status;
    std::int32_t value;  // when Ok
    const char* error;   // a part of the message, when Malformed
};

TEST(ConfigReadField, ReadsSignAndFourDigitsOrMoreThenSkipsToTheClose) {
    // Text before ">" is skipped. If no ">" comes, the result is EndOfFile; once one has been met,
    // running out of text is Malformed. The "<" may close the number early, so >+7< gives 7, but
    // another non-digit is an error until four digits are read: >+00x5< fails at the x, while
    // >+0100 5< gives 100. The range is uneven: 2147483648 is accepted with a minus and too large
    // with a plus.
    const ReadCase cases[] = {
        {">+0045<", false, Status::Ok, 45, ""},
        {"X pos\r\n  >-0045<", false, Status::Ok, -45, ""},
        {">x0045<", false, Status::Ok, -45, ""},  // any sign but "+" is negative
        {">+12345<", false, Status::Ok, 12345, ""},
        {">+7<", false, Status::Ok, 7, ""},
        // After the four digits, what is not a digit ends the number, up to the closing "<".
        {">+0100 <", false, Status::Ok, 100, ""},
        {">-0045 degrees<", false, Status::Ok, -45, ""},
        {">+0100 5<", false, Status::Ok, 100, ""},
        {">+12345 x<", false, Status::Ok, 12345, ""},
        {">+0045 >+0001<", false, Status::Malformed, 0, "not closed with '<' before the next '>'"},
        {">+0045 ", false, Status::Malformed, 0, "ends inside the field"},
        {">+2147483647<", false, Status::Ok, 2147483647, ""},
        {">-2147483648<", false, Status::Ok, std::numeric_limits<std::int32_t>::min(), ""},
        {">+2147483648<", false, Status::Malformed, 0, "too large"},
        {">+99999999999999999999<", false, Status::Malformed, 0, "too large"},
        {">+<", false, Status::Malformed, 0, "no digits"},
        {"><", false, Status::Malformed, 0, "no digits"},
        {">+00x5<", false, Status::Malformed, 0, "'x' where a digit belongs"},
        {">+00 5<", false, Status::Malformed, 0, "' ' where a digit belongs"},
        {">+0045\r\n", false, Status::Malformed, 0, "ends inside the field"},
        {">+0045", false, Status::Malformed, 0, "ends inside the field"},
        {">", false, Status::Malformed, 0, "ends inside the field"},
        {"no field here <", false, Status::EndOfFile, 0, ""},
        {"", false, Status::EndOfFile, 0, ""},
        {"Number of Flyers >0020<", true, Status::Ok, 20, ""},
        {">0000<", true, Status::Ok, 0, ""},
        {"Number of Flyers >0020 flyers<", true, Status::Ok, 20, ""},
        {">-001<", true, Status::Malformed, 0, "'-' where a digit belongs"},
        {">00x5<", true, Status::Malformed, 0, "'x' where a digit belongs"},
        {">+020<", true, Status::Malformed, 0, "'+' where a digit belongs"},
        {"Number of Flyers", true, Status::EndOfFile, 0, ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        const FieldResult r = c.isCount ? readCount(in) : readField(in);
        SCOPED_TRACE(c.text);
        // A wrong status ends the whole test, leaving the later cases unrun, since the value and
        // message checks depend on it.
        ASSERT_EQ(r.status, c.status);
        if (c.status == Status::Ok) {
            EXPECT_EQ(r.value, c.value);
        }
        // Only a part of the message is looked for. An empty part is found in every string, so the
        // Ok and EndOfFile cases put no demand on the message.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(ConfigReadField, ReadsBackWhatFormatFieldWrites) {
    std::ostringstream out;
    // Covers zero, both signs, the step from four digits to five, and both ends of the 32-bit
    // range.
    const std::int32_t values[] = {0,
                                   1,
                                   -1,
                                   9999,
                                   -9999,
                                   10000,
                                   -10000,
                                   123456,
                                   -54321,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t v : values) {
        // The fields share one stream, and the label holds neither ">" nor "<", so it cannot be
        // taken for the start or end of a field.
        out << "  label " << formatField(v, true, true);
    }
    std::istringstream in(out.str());
    for (std::int32_t v : values) {
        // Each read must leave the stream just after its "<", or the next call would start in the
        // wrong place.
        const FieldResult r = readField(in);
        // Stops at the first failure, because a misread field could put all later values out of
        // step.
        ASSERT_EQ(r.status, Status::Ok) << r.error;
        EXPECT_EQ(r.value, v);
    }
    // With the last field consumed, a further read finds no ">" and reports the end, not a
    // malformed field.
    EXPECT_EQ(readField(in).status, Status::EndOfFile);
}

}  // namespace
}  // namespace volarium
