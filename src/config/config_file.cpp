/*
 * Turns a flock configuration into labelled text and reads such text back into records. Writing
 * builds the whole text in memory before handing it to writeFile. Reading from a path first checks
 * what stands there, then passes an open stream to the overload that does the parsing. That parser
 * takes the first bracketed number as the flyer count and then nine signed fields for each flyer,
 * recognised by position alone. The first problem ends the load with a message and an empty
 * configuration.
 */
#include "config/config_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "config/config_field.h"
#include "files/atomic_write.h"

namespace volarium {

namespace {

// Must not contain ">": it is written ahead of the flyer count, and readCount takes the first ">"
// it meets as the start of that count.
constexpr const char* kVersion = "0.92";

/// A record's fields in the order the file holds them, with the labels that precede them.
struct FieldSlot {
    const char* label;
    std::int32_t FlyerRecord::*member;
};
// This order must match the one configurationText writes, and it differs from the member order in
// FlyerRecord. Swapping two entries here alone would load values into the wrong members without
// any error. The labels serve error messages only and are not compared with the file.
constexpr std::array<FieldSlot, 9> kFileOrder{{
    {"X pos", &FlyerRecord::x},
    {"H Heading", &FlyerRecord::hHeading},
    {"req H Heading", &FlyerRecord::reqHHeading},
    {"Y pos", &FlyerRecord::y},
    {"V Heading", &FlyerRecord::vHeading},
    {"req V Heading", &FlyerRecord::reqVHeading},
    {"Z pos", &FlyerRecord::z},
    {"Speed", &FlyerRecord::speed},
    {"req Speed", &FlyerRecord::reqSpeed},
}};

}  // namespace

std::string configurationText(const FlockConfiguration& config) {
    const auto field = [](std::int32_t value) { return formatField(value, true, true); };
    // The count announced is the number of blocks that follow, so the file always reads back.
    const auto count = static_cast<std::int32_t>(
        std::min<std::size_t>(config.records.size(), std::numeric_limits<std::int32_t>::max()));
    std::string text = std::string("Volarium V") + kVersion + " Configuration File\n\n";
    text += "Number of Flyers " + formatField(count, false, true) + "\n\n";
    std::int32_t number = 0;
    for (const FlyerRecord& r : config.records) {
        // The flyer's number goes without brackets, as in "Flyer 0001", so that readField skips it
        // instead of taking it for the X position.
        text += "Flyer " + formatField(++number, false, false) + "\n";
        text += "    X pos " + field(r.x) + "    H Heading " + field(r.hHeading) +
                "    req H Heading " + field(r.reqHHeading) + "\n";
        text += "    Y pos " + field(r.y) + "    V Heading " + field(r.vHeading) +
                "    req V Heading " + field(r.reqVHeading) + "\n";
        text += "    Z pos " + field(r.z) + "    Speed     " + field(r.speed) +
                "    req Speed     " + field(r.reqSpeed) + "\n";
        text += "\n\n";
    }
    return text;
}

namespace {

LoadResult failure(const std::string& name, const std::string& what) {
    return {false, {}, name + ": " + what};
}

LoadResult failure(const std::filesystem::path& path, const std::string& what) {
    return failure(path.string(), what);
}

}  // namespace

FileResult writeConfiguration(const FlockConfiguration& config, const std::filesystem::path& path) {
    return writeFile(path, configurationText(config));
}

LoadResult readConfiguration(const std::filesystem::path& path) {
    // Only a regular file is read: a folder, pipe or device could block or never end.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, because a missing file can set ec as well and would then get the more
    // general message.
    if (status.type() == std::filesystem::file_type::not_found) {
        return failure(path, "the file does not exist");
    }
    if (ec) {
        return failure(path, "the file cannot be opened: " + ec.message());
    }
    if (std::filesystem::is_directory(status)) {
        return failure(path, "this is a folder, not a configuration file");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return failure(path, "this is not a regular file");
    }
    // Cleared so that an error left by an earlier call is not reported as the reason if opening
    // fails without setting errno.
    errno = 0;
    std::ifstream in(path);
    if (!in.is_open()) {
        const int error = errno;
        return failure(path, error != 0
                                 ? "the file cannot be opened: " +
                                       std::error_code(error, std::generic_category()).message()
                                 : "the file cannot be opened");
    }
    return readConfiguration(in, path.string());
}

LoadResult readConfiguration(std::istream& in, const std::string& name) {
    const auto readError = [&]() { return failure(name, "the file could not be read"); };

    const FieldResult count = readCount(in);
    if (count.status != FieldResult::Status::Ok) {
        // A failed read looks like the end of the text to readCount, so the stream is asked first;
        // otherwise an I/O error would be reported as a faulty file.
        if (in.bad()) {
            return readError();
        }
        return failure(name,
                       count.status == FieldResult::Status::EndOfFile
                           ? "the file holds no flyer count, so it is not a configuration file"
                           : "the flyer count is not a number: " + count.error);
    }

    // No room is reserved from the count: it comes from the file and may be absurd.
    std::vector<FlyerRecord> records;
    // A count of 0 skips the loop and loads an empty flock successfully. Text after the last
    // announced flyer is not read.
    for (std::int32_t flyer = 0; flyer < count.value; ++flyer) {
        FlyerRecord record;
        for (std::size_t slot = 0; slot < kFileOrder.size(); ++slot) {
            const FieldResult field = readField(in);
            if (field.status == FieldResult::Status::Ok) {
                record.*kFileOrder[slot].member = field.value;
                continue;
            }
            if (in.bad()) {
                return readError();
            }
            const std::string where =
                "flyer " + std::to_string(flyer + 1) + ", " + kFileOrder[slot].label;
            if (field.status == FieldResult::Status::Malformed) {
                return failure(name, where + ": " + field.error);
            }
            std::string what = "the file ends after " + std::to_string(flyer) + " of " +
                               std::to_string(count.value) + " flyers";
            // With 3 flyers announced and the text ending before the second one's fourth field,
            // the message reads "the file ends after 1 of 3 flyers, before flyer 2, Y pos". At
            // slot 0 the text ended between flyers, so no field is named.
            if (slot > 0) {
                what += ", before " + where;
            }
            return failure(name, what);
        }
        records.push_back(record);
    }
    return {true, FlockConfiguration(std::move(records)), {}};
}

}  // namespace volarium
