/*
 * Makes a headless run's screenshot and film by drawing frame records into one offscreen view and
 * reading the pixels back. prepare has to succeed first, since it creates the view and the encoder
 * and stores the flight that the other methods use. For a frame, placeCamera fixes the viewpoint,
 * then draw feeds the film or drawStill keeps the screenshot's pixels. finish completes the film
 * and encodes the screenshot, handing both the caller's PendingFiles.
 */
#include "offscreen/offscreen_pictures.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_start.h"
#include "files/atomic_write.h"
#include "offscreen/offscreen_view.h"
#include "offscreen/png_picture.h"
#include "offscreen/video_encoder.h"
#include "sim/windowless_flight.h"

namespace volarium {

namespace {

class OffscreenPictures final : public RunPictures {
public:
    explicit OffscreenPictures(const RunOptions& options) : options_(options) {}

    FileResult prepare(WindowlessFlight& flight) override {
        // The files first: a name that cannot be written is the user's to fix, whatever the
        // machine draws with.
        if (!options_.screenshotPath.empty()) {
            if (const FileResult can =
                    checkCanWrite(options_.screenshotPath, kCannotSaveScreenshot);
                !can.ok) {
                return can;
            }
        }
        std::string why;
        view_ = OffscreenView::create(flight.doc, flight.ticks, options_.viewWidth,
                                      options_.viewHeight, why);
        if (!view_) {
            // When both pictures are asked for, the message names --video.
            return {false, std::string(options_.videoPath.empty() ? "--screenshot" : "--video") +
                               ": no OpenGL without a display here: " + why};
        }
        view_->look.meshType = options_.meshType;
        view_->look.drawMode = options_.drawMode;
        // An unset option leaves the look's own numbering; only an explicit yes or no replaces it.
        if (options_.numbers) {
            view_->look.numbering = *options_.numbers ? NumberingMode::Full : NumberingMode::None;
        }
        startCamera(options_.camera, view_->cameraControl(), view_->camera());
        flight_ = &flight;
        if (!options_.videoPath.empty()) {
            film_.emplace();
            if (const FileResult opened = film_->open(
                    options_.videoPath, *videoFormatOf(options_.videoPath), options_.viewWidth,
                    options_.viewHeight, filmFramesPerSecond(options_));
                !opened.ok) {
                return opened;
            }
        }
        return {true, {}};
    }

    bool wants(long long frame) const override {
        // Frames count from 1, so the first is always filmed: with videoEvery at 3, frames 1, 4
        // and 7 are taken. Without a film the test stops before the division.
        return film_ && (frame - 1) % options_.videoEvery == 0;
    }

    bool wantsStill() const override { return !options_.screenshotPath.empty(); }

    void placeCamera() override {
        // The orbit turns before the view is taken, so this frame is already drawn from the turned
        // position.
        view_->cameraControl().turnOrbit(flight_->simulatedSeconds());
        view_->placeCamera();
    }

    void draw(long long /*frame*/, const FrameRecord& record) override {
        // The buffer is borrowed from the encoder and moved back to it full. readPixels resizes
        // it, so its size on arrival does not matter. This needs film_, so it is only for frames
        // that wants accepts.
        std::vector<std::uint8_t> pixels = film_->takeBuffer();
        view_->draw(record);
        view_->readPixels(pixels);
        film_->encode(std::move(pixels));
    }

    void drawStill(const FrameRecord& record) override {
        view_->draw(record);
        // Only the pixels are kept here; encoding waits for finish, and a second call would
        // replace them.
        view_->readPixels(still_);
    }

    FileResult finish(PendingFiles& files) override {
        if (film_) {
            // A film that fails ends the matter here, before the screenshot is encoded or added.
            if (const FileResult done = film_->finish(files); !done.ok) {
                return done;
            }
        }
        if (!options_.screenshotPath.empty()) {
            return savePng(options_.screenshotPath, still_, options_.viewWidth, options_.viewHeight,
                           files);
        }
        return {true, {}};
    }

private:
    // Held by reference, so the options must outlive this object.
    const RunOptions& options_;
    WindowlessFlight* flight_ = nullptr;
    std::unique_ptr<OffscreenView> view_;
    std::optional<VideoEncoder> film_;
    std::vector<std::uint8_t> still_;  ///< the screenshot's pixels
};

}  // namespace

std::unique_ptr<RunPictures> makeOffscreenPictures(const RunOptions& options) {
    if (options.screenshotPath.empty() && options.videoPath.empty()) {
        return nullptr;
    }
    return std::make_unique<OffscreenPictures>(options);
}

}  // namespace volarium
