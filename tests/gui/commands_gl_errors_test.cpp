// Every command of the menus and keys, each followed by a frame, leaves no OpenGL error: in the
// window's view (Qt's core-profile context) and in the view without a window (EGL's), where any
// call left over from the fixed-function pipeline would raise one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "gfx/gl_api.h"
#include "main_win_fixture.h"
#include "offscreen/offscreen_view.h"
#include "run/run_options.h"
#include "sim/frame_record.h"
#include "sim/hunt.h"
#include "sim/windowless_flight.h"
#include "ui/view_gl.h"
#include "ui/view_settings.h"

namespace volarium {
namespace {

/// The window's side of the commands with no dialog, no full screen and no closing: a colour
/// dialog closes on Set with a colour of its own, no other dialog opens. What is safe is passed
/// on to `window` when there is one: the sliders, the window's size, the control panel and the
/// statistics window.
class NoDialogs final : public WindowActions {
public:
    NoDialogs(ViewSettings& view, WindowActions* window) : view_(&view), window_(window) {}

    void loadConfiguration() override {}
    void saveConfiguration() override {}
    // Left alone: a flock held still for the rest of the walk would draw less of what the later
    // commands change.
    void startStop() override {}
    void stepFlyerSize(int step) override {
        if (window_ != nullptr) {
            window_->stepFlyerSize(step);
        }
    }
    void showTargetCount(int count) override {
        if (window_ != nullptr) {
            window_->showTargetCount(count);
        }
    }
    int flyerLimit() const override {
        return window_ != nullptr ? window_->flyerLimit() : kWindowMaxFlyers;
    }
    void chooseFlyerColour() override {
        view_->flyerColour = FlyerColourChoice::Custom;
        view_->flyerRgb = {0.2f, 0.9f, 0.4f};
    }
    void editFlyerAttributes() override {}
    void editPredatorSettings() override {}
    void toggleFullScreen() override {}
    void selectDisplayMode() override {}
    void setWindowSize(int width, int height, bool restoreMaximised) override {
        if (window_ != nullptr) {
            window_->setWindowSize(width, height, restoreMaximised);
        }
    }
    void toggleControlPanel() override {
        if (window_ != nullptr) {
            window_->toggleControlPanel();
        } else {
            panelShown_ = !panelShown_;
        }
    }
    bool controlPanelShown() const override {
        return window_ != nullptr ? window_->controlPanelShown() : panelShown_;
    }
    void chooseBackgroundColour() override { view_->backgroundColour = {0.3f, 0.1f, 0.2f}; }
    void toggleFlockStatistics() override {
        if (window_ != nullptr) {
            window_->toggleFlockStatistics();
        } else {
            statisticsShown_ = !statisticsShown_;
        }
    }
    bool flockStatisticsShown() const override {
        return window_ != nullptr ? window_->flockStatisticsShown() : statisticsShown_;
    }
    void showAbout() override {}
    void escape() override {}
    void exit() override {}

private:
    ViewSettings* view_;
    WindowActions* window_;
    bool panelShown_ = true;
    bool statisticsShown_ = false;
};

/// The errors flagged in the current context since it was last asked, by code; empty for none.
std::string glErrors() {
    std::string errors;
    for (int i = 0; i < 8; ++i) {  // a lost context flags one for ever
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x ", error);
        errors += code;
    }
    return errors;
}

/// Runs every command of the table, in its order, on `context`, each followed by a frame that
/// `drawFrame` draws, returning the context's errors: none is expected after any.
template <typename DrawFrame>
void expectNoGlErrorAfterAnyCommand(CommandContext& context, DrawFrame drawFrame) {
    context.doc.hunt().addPredator();  // darts in every drawing mode, and one to follow
    EXPECT_EQ(drawFrame(), "") << "before any command";
    for (const Command& c : commandTable()) {
        c.run(context);
        EXPECT_EQ(drawFrame(), "") << c.text;
    }
}

/// The colours of a picture: a view that drew nothing holds one at most.
std::size_t coloursIn(const QImage& picture) {
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(picture.pixel(x, y));
        }
    }
    return colours.size();
}

class EveryCommandInTheWindow : public test::MainWinTest {
protected:
    EveryCommandInTheWindow() : MainWinTest(Clock::Manual) {}
};

TEST_F(EveryCommandInTheWindow, LeavesNoGlError) {
    ViewGL& view = window->view();
    NoDialogs actions(window->viewSettings(), window.get());
    CommandContext context{doc, window->cameraControl(), window->viewSettings(), actions};
    expectNoGlErrorAfterAnyCommand(context, [&] {
        QApplication::processEvents();  // a new size or layout of the panes reaches the view
        // The idle passes' share of a new shape or drawing mode, all at once: every flyer
        // draws it.
        for (int i = 0; i < doc.flyerCount(); ++i) {
            view.rebuildNextMesh();
        }
        manualTicks.advanceSeconds(1.0 / 30.0);
        window->idlePass();  // the frame: the flock advanced, then paintViews
        view.makeCurrent();
        const std::string errors = glErrors();
        view.doneCurrent();
        return errors;
    });
    EXPECT_GT(coloursIn(view.grabFramebuffer()), 1u);
}

TEST(EveryCommandOffscreen, LeavesNoGlError) {
    WindowlessFlight flight;
    flight.doc.setSeedSource([] { return 5u; });
    flight.doc.setUpScene();
    std::string why;
    const std::unique_ptr<OffscreenView> view =
        OffscreenView::create(flight.doc, flight.ticks, 400, 300, why);
    ASSERT_NE(view, nullptr) << why;
    ViewSettings settings;
    NoDialogs actions(settings, nullptr);
    CommandContext context{flight.doc, view->cameraControl(), settings, actions};
    FrameRecord record;
    expectNoGlErrorAfterAnyCommand(context, [&] {
        // The look as the window's view makes it from the settings the commands change. Here a
        // flyer keeps the shape and mode it was first drawn in (nothing rebuilds it): the
        // predators' darts and new flyers take each one.
        view->look.drawMode = settings.drawMode;
        view->look.meshType = settings.meshType;
        view->look.colour = settings.flyerRgb;
        view->look.numbering = settings.numbering;
        view->background = settings.backgroundColour;
        flight.frame(1.0 / 30.0, record, [&] { view->placeCamera(); });
        view->draw(record);
        return glErrors();
    });
    std::vector<std::uint8_t> pixels;
    view->readPixels(pixels);
    EXPECT_GT(
        coloursIn(QImage(pixels.data(), view->width(), view->height(), QImage::Format_RGBX8888)),
        1u);
}

}  // namespace
}  // namespace volarium
