#pragma once

// What the C++ library of Debian's Emscripten (libc++ 13) lacks of what the tree uses. The web
// build puts this before every file (src/CMakeLists.txt), so the code stays written against the
// standard; with a library that has them, it adds nothing.

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
/// As the compiler's builtin gives it.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

/// A real read in the general format, by the C library's correctly rounded strtod (whose locale
/// is always "C" here), held to what from_chars reads: no leading space or plus sign, and a "0x"
/// read as the zero before it.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const bool negative = first != last && *first == '-';
    const char* digits = negative ? first + 1 : first;
    if (digits == last || *digits == '+' || *digits == ' ' ||
        (*digits >= '\t' && *digits <= '\r')) {
        return {first, errc::invalid_argument};
    }
    if (*digits == '0' && last - digits > 1 && (digits[1] == 'x' || digits[1] == 'X')) {
        value = negative ? -0.0 : 0.0;
        return {digits + 1, errc{}};
    }
    const string text(first, last);  // strtod reads up to a terminating zero
    char* end = nullptr;
    errno = 0;
    const double read = strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {ptr, errc::result_out_of_range};
    }
    value = read;
    return {ptr, errc{}};
}

}  // namespace std
#endif
