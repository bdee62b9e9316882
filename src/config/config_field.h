#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace volarium {

/// A number in a configuration file's text, padded to at least four digits: 45 becomes 0045,
/// -45 becomes -0045. `withSign` puts "+" before values of 0 or more; `withBrackets` encloses
/// the field in ">" and "<". Wider values are written in full.
std::string formatField(std::int32_t value, bool withSign, bool withBrackets);

/// The outcome of reading one bracketed number.
struct FieldResult {
    enum class Status {
        Ok,
        EndOfFile,  ///< no ">" before the end: there is no further field
        Malformed,  ///< a field was begun but is not a number; `error` says why
    };
    Status status = Status::EndOfFile;
    std::int32_t value = 0;
    std::string error;
};

/// Skips to the next ">", reads one sign character ("+" is positive, anything else negative),
/// then the number: four digits (fewer if "<" closes the field sooner) and any digits straight
/// after them. The value must fit in 32 bits. Whatever follows the number is skipped up to the
/// closing "<", which must come before the next ">".
FieldResult readField(std::istream& in);

/// Reads the unsigned flyer count the same way, without a sign. Never negative.
FieldResult readCount(std::istream& in);

}  // namespace volarium
