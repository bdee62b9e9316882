#include "headless/trajectory_output.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <ostream>

#include "sim/flyer.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// Appends `value` and a separator. Floats in their shortest form that reads back to the same
/// float, so the file holds the flock exactly.
template <typename Number>
void appendField(std::string& out, Number value, char separator) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
    out += separator;
}

void appendFixed(std::string& out, double value, int decimals, char separator) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    out.append(text, result.ptr);
    out += separator;
}

}  // namespace

/// gzip through zlib, on a descriptor of its own for the temporary file. The fastest level: at
/// 200 flyers it costs a third of a millisecond a frame against zlib's default level's one,
/// for a file a tenth larger.
class TrajectoryOutput::Compressor {
public:
    explicit Compressor(int fd) : file_(gzdopen(::dup(fd), "wb1")) {}
    ~Compressor() {
        if (file_ != nullptr) {
            gzclose(file_);
        }
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    bool ok() const { return file_ != nullptr; }
    /// Says why `text` could not be written: the file's reason (a full disk) where there is one.
    std::optional<std::string> write(const std::string& text) {
        if (text.empty() || gzwrite(file_, text.data(), static_cast<unsigned>(text.size())) > 0) {
            return std::nullopt;
        }
        int code = Z_OK;
        const std::string why = gzerror(file_, &code);
        // The file's reason comes after the name zlib gives the descriptor: "<fd:4>: ".
        const std::size_t named = why.find(": ");
        if (code == Z_ERRNO && named != std::string::npos) {
            return why.substr(named + 2);
        }
        return "compression failed: " + why;
    }
    /// Writes what is left and the gzip trailer; says why it could not.
    std::optional<std::string> close() {
        const int result = gzclose(file_);
        file_ = nullptr;
        if (result == Z_OK) {
            return std::nullopt;
        }
        return result == Z_ERRNO ? std::strerror(errno) : "compression failed";
    }

private:
    gzFile file_;
};

TrajectoryOutput::TrajectoryOutput(std::string path, long long every, std::ostream& standardOutput)
    : compressed_(path.ends_with(".gz")),
      output_(std::move(path), "cannot write the trajectories", standardOutput),
      every_(every) {}

TrajectoryOutput::~TrajectoryOutput() = default;

const char* TrajectoryOutput::header() {
    return "frame,time_s,flyer,x,y,z,h_heading,v_heading,speed";
}

FileResult TrajectoryOutput::open() {
    if (const FileResult opened = output_.open(); !opened.ok || output_.toStandardOutput()) {
        return opened;
    }
    if (compressed_) {
        gzip_ = std::make_unique<Compressor>(output_.fd());
        if (!gzip_->ok()) {
            return output_.fail("zlib could not start");
        }
    }
    return {true, {}};
}

void TrajectoryOutput::write(const std::string& text) {
    if (gzip_ && output_.ok()) {
        if (const auto why = gzip_->write(text)) {
            output_.fail(*why);
        }
    } else {
        output_.write(text);
    }
}

void TrajectoryOutput::writeHeader(const std::string& settingsLine) {
    write(settingsLine + "\n" + header() + "\n");
}

void TrajectoryOutput::writeFrameIfDue(long long frame, bool last, double timeSeconds,
                                       const Simulation& doc) {
    if (frame % every_ != 0 && !last) {
        return;
    }
    rows_.clear();
    for (int i = 0; i < doc.flyerCount(); ++i) {
        const Flyer& f = doc.flyer(i);
        const Point3& p = f.position();
        const Flyer::Motion m = f.motion();
        appendField(rows_, frame, ',');
        appendFixed(rows_, timeSeconds, 6, ',');
        appendField(rows_, i + 1, ',');
        appendField(rows_, p.x, ',');
        appendField(rows_, p.y, ',');
        appendField(rows_, p.z, ',');
        appendField(rows_, m.hHeading, ',');
        appendField(rows_, m.vHeading, ',');
        appendField(rows_, m.speed, '\n');
    }
    write(rows_);
}

FileResult TrajectoryOutput::finish(PendingFiles& files) {
    if (gzip_) {
        if (const auto why = gzip_->close()) {
            output_.fail(*why);
        }
    }
    return output_.finish(files);
}

}  // namespace volarium
