#include "app/pictures_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "offscreen/pictures_plugin.h"

namespace volarium {

namespace {

/// Pictures that cannot be made: their preparation says why.
class UnavailablePictures final : public RunPictures {
public:
    explicit UnavailablePictures(std::string why) : why_(std::move(why)) {}
    FileResult prepare(WindowlessFlight&) override { return {false, why_}; }
    bool wants(long long) const override { return false; }
    bool wantsStill() const override { return false; }
    void placeCamera() override {}
    void draw(long long, const FrameRecord&) override {}
    void drawStill(const FrameRecord&) override {}
    FileResult finish(PendingFiles&) override { return {true, {}}; }

private:
    std::string why_;
};

/// The loaded module's maker; null, with `why` set, when no module loads. Loaded once and kept
/// for the program's life, as the pictures it makes run its code.
MakeRunPictures loadMaker(std::string& why) {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path here = failed ? std::filesystem::path() : program.parent_path();
    // The build tree keeps the module beside the program; an installation in its library folder.
    for (const std::filesystem::path& at :
         {here / kPicturesModule, here / VOLARIUM_PICTURES_FROM_PROGRAM / kPicturesModule}) {
        if (!std::filesystem::exists(at, failed)) {
            continue;
        }
        void* module = ::dlopen(at.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            why = ::dlerror();
            return nullptr;
        }
        auto* make = reinterpret_cast<MakeRunPictures>(::dlsym(module, kMakeRunPictures));
        if (make == nullptr) {
            why = at.string() + " has no picture maker";
            return nullptr;
        }
        return make;
    }
    why = std::string(kPicturesModule) + " is not installed beside the program";
    return nullptr;
}

}  // namespace

std::unique_ptr<RunPictures> loadRunPictures(const RunOptions& options) {
    if (options.screenshotPath.empty() && options.videoPath.empty()) {
        return nullptr;
    }
    static std::string why;
    static const MakeRunPictures make = loadMaker(why);
    if (make == nullptr) {
        return std::make_unique<UnavailablePictures>(
            std::string(options.videoPath.empty() ? "--screenshot" : "--video") +
            ": cannot load the picture maker: " + why);
    }
    return std::unique_ptr<RunPictures>(make(options));
}

}  // namespace volarium
