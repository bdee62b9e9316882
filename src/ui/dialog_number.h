#pragma once

#include <string>
#include <string_view>

namespace volarium {

/// The text a dialog's edit shows for a value: rounded to one decimal, halves away from zero,
/// with a "0" before the point below 1 ("2.0", "90.0", "0.5", "0.9" for 0.86). Never "-0.0"; a
/// value that is not finite shows as "0.0".
std::string dialogNumberText(float value);

/// Reads what a user typed into a dialog's edit the way the C library reads a double, but the
/// same in every locale and always finite: leading blanks are skipped and the longest leading
/// decimal number (sign, digits, point, exponent) is taken; text without one reads as 0. Words
/// such as "nan" and "inf" are not numbers here and read as 0; a number beyond the float range
/// reads as the largest float of its sign, one too small for it as 0.
float readDialogNumber(std::string_view text);

/// How far the text of an edit that takes numbers within limits is from one.
enum class NumberEntry {
    Refused,     ///< no number can start so: "abc", "12,5", "1.2.3", a minus where none is allowed
    Unfinished,  ///< on the way to a number ("", "-", ".", "1e"), or a number beyond the limits
    Number,      ///< a number within the limits
};

/// Checks `text` for an edit that takes numbers from `lowest` to `highest`: the whole text must be
/// one decimal number (sign, digits, point, exponent; no blanks, the same in every locale), read as
/// readDialogNumber reads it. A minus sign is refused where `lowest` is not below 0.
NumberEntry checkDialogNumber(std::string_view text, float lowest, float highest);

}  // namespace volarium
