// The 3-D view with no display (EGL) and the pictures and films made of it (FFmpeg), read back
// with FFmpeg's decoders. Each test forgets any display first: no X server takes part.

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "offscreen/offscreen_context.h"
#include "offscreen/offscreen_view.h"
#include "offscreen/png_picture.h"
#include "offscreen/video_encoder.h"
#include "sim/windowless_flight.h"

namespace volarium {
namespace {

namespace fs = std::filesystem;

/// RGBA pixels, the bottom row first: the top half red, the bottom half blue, a white column
/// at `bar` that moves from frame to frame.
std::vector<std::uint8_t> pattern(int width, int height, int bar) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {  // y counts from the bottom, as OpenGL's rows
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool top = y >= height / 2;
            const bool white = x >= bar && x < bar + 8;
            p[0] = white ? 255 : top ? 220 : 20;
            p[1] = white ? 255 : 20;
            p[2] = white ? 255 : top ? 20 : 220;
            p[3] = 255;
        }
    }
    return pixels;
}

/// A film read back: its codec, pixel format, frame rate and every frame as RGB24, top row first.
struct ReadFilm {
    std::string codec;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    AVRational frameRate{0, 1};
    int width = 0, height = 0;
    std::vector<std::vector<std::uint8_t>> frames;
};

ReadFilm readFilm(const std::string& path) {
    ReadFilm film;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        return film;
    }
    avformat_find_stream_info(format, nullptr);
    const AVStream* stream = format->streams[0];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, stream->codecpar);
    avcodec_open2(codec, decoder, nullptr);
    film.codec = avcodec_get_name(stream->codecpar->codec_id);
    film.pixelFormat = static_cast<AVPixelFormat>(stream->codecpar->format);
    film.frameRate = stream->avg_frame_rate;
    film.width = stream->codecpar->width;
    film.height = stream->codecpar->height;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* toRgb = nullptr;
    const auto take = [&] {
        while (avcodec_receive_frame(codec, frame) >= 0) {
            toRgb = sws_getCachedContext(toRgb, frame->width, frame->height,
                                         static_cast<AVPixelFormat>(frame->format), frame->width,
                                         frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr,
                                         nullptr, nullptr);
            std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frame->width) * frame->height *
                                          3);
            std::uint8_t* to[1] = {rgb.data()};
            const int stride[1] = {frame->width * 3};
            sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, to, stride);
            film.frames.push_back(std::move(rgb));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        take();
    }
    avcodec_send_packet(codec, nullptr);
    take();
    sws_freeContext(toRgb);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return film;
}

class Offscreen : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        dir = fs::temp_directory_path() /
              ("volarium-offscreen-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Offscreen, AContextDrawsWithNoDisplay) {
    std::string why;
    const std::unique_ptr<OffscreenContext> context = OffscreenContext::create(64, 32, why);
    ASSERT_NE(context, nullptr) << why;
    // The core profile: buffers and shaders, nothing older.
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("Core Profile"), std::string::npos) << version;
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);  // the top half
    glScissor(0, 16, 64, 16);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::vector<std::uint8_t> pixels;
    context->readPixels(pixels);
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    EXPECT_EQ(pixels[0], 255);  // the bottom-left pixel is red
    EXPECT_EQ(pixels[2], 0);
    const std::size_t topLeft = (31u * 64u) * 4u;
    EXPECT_EQ(pixels[topLeft], 0);  // the top-left pixel is blue
    EXPECT_EQ(pixels[topLeft + 2], 255);
}

// The view draws a seeded flock over the landscape in the window's sky.
TEST_F(Offscreen, TheViewDrawsTheSceneInTheWindowsColours) {
    WindowlessFlight flight;
    flight.doc.setSeedSource([] { return 5u; });
    flight.doc.setTargetCount(50);
    flight.doc.setUpScene();
    std::string why;
    const std::unique_ptr<OffscreenView> view =
        OffscreenView::create(flight.doc, flight.ticks, 320, 180, why);
    ASSERT_NE(view, nullptr) << why;
    for (int k = 0; k < 30; ++k) {  // the landscape is built over the first frames
        flight.frame(1.0 / 60.0);
    }
    FrameRecord record;
    flight.frame(1.0 / 60.0, record, [&] { view->placeCamera(); });
    view->draw(record);
    std::vector<std::uint8_t> pixels;
    view->readPixels(pixels);
    const auto at = [&](int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * 320 + x) * 4];
    };
    // The corners are sky: the landscape lies in the middle, seen from above.
    for (const auto* p : {at(0, 0), at(319, 179)}) {
        EXPECT_EQ(p[0], 26);
        EXPECT_EQ(p[1], 178);
        EXPECT_EQ(p[2], 255);
    }
    int notSky = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            notSky += at(x, y)[0] != 26 || at(x, y)[1] != 178 || at(x, y)[2] != 255;
        }
    }
    EXPECT_GT(notSky, 320 * 180 / 4);  // the landscape and the flock
}

struct FilmCase {
    const char* name;
    VideoFormat format;
    const char* codec;
    bool piped;  ///< written into a named pipe, which cannot seek
};

class Films : public Offscreen, public ::testing::WithParamInterface<FilmCase> {};

/// What a reader at the other end of the pipe at `pipe` got, copied into `copy` until the pipe's
/// writer closed it.
std::thread copyFromPipe(const std::string& pipe, const std::string& copy) {
    return std::thread([pipe, copy] {
        std::ifstream in(pipe, std::ios::binary);
        std::ofstream(copy, std::ios::binary) << in.rdbuf();
    });
}

// Every frame is in the film, upright, in yuv420p at the rate asked, and near its colours; into
// a pipe as into a file.
TEST_P(Films, EveryFrameUprightInYuv420p) {
    const FilmCase& c = GetParam();
    const std::string path = (dir / c.name).string();
    const std::string copy = (dir / ("copy-" + std::string(c.name))).string();
    std::thread reader;
    if (c.piped) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        reader = copyFromPipe(path, copy);
    }
    constexpr int kWidth = 160, kHeight = 96, kFrames = 12;
    {
        VideoEncoder film;
        const FileResult opened = film.open(path, c.format, kWidth, kHeight, 30.0);
        ASSERT_TRUE(opened.ok) << opened.error;
        // Nothing under the film's name until it is whole.
        EXPECT_EQ(fs::exists(path), c.piped);
        for (int k = 0; k < kFrames; ++k) {
            std::vector<std::uint8_t> buffer = film.takeBuffer();
            buffer = pattern(kWidth, kHeight, 10 * k);
            film.encode(std::move(buffer));
        }
        PendingFiles files;
        const FileResult done = film.finish(files);
        ASSERT_TRUE(done.ok) << done.error;
        EXPECT_EQ(fs::exists(path), c.piped);  // complete, but not in place before the others
        ASSERT_TRUE(files.putInPlace().ok);
    }
    if (c.piped) {
        reader.join();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              c.piped ? 2 : 1);
    const ReadFilm read = readFilm(c.piped ? copy : path);
    EXPECT_EQ(read.codec, c.codec);
    EXPECT_EQ(read.pixelFormat, AV_PIX_FMT_YUV420P);
    EXPECT_EQ(read.width, kWidth);
    EXPECT_EQ(read.height, kHeight);
    EXPECT_EQ(av_q2d(read.frameRate), 30.0);
    ASSERT_EQ(read.frames.size(), static_cast<std::size_t>(kFrames));
    for (int k = 0; k < kFrames; ++k) {
        const std::vector<std::uint8_t>& rgb = read.frames[static_cast<std::size_t>(k)];
        const auto near = [&](int x, int y, int r, int g, int b) {
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            // Lossy coding in 4:2:0: within 40 of each channel, far below the colours' gaps.
            return std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40;
        };
        EXPECT_TRUE(near(150, 10, 220, 20, 20)) << "frame " << k << ": red on top";
        EXPECT_TRUE(near(150, 86, 20, 20, 220)) << "frame " << k << ": blue below";
        EXPECT_TRUE(near(10 * k + 4, 40, 255, 255, 255)) << "frame " << k << ": the bar moved";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Films,
                         ::testing::Values(FilmCase{"a.mp4", VideoFormat::Mp4, "h264", false},
                                           FilmCase{"a.webm", VideoFormat::WebM, "vp9", false},
                                           FilmCase{"a.mp4", VideoFormat::Mp4, "h264", true},
                                           FilmCase{"a.webm", VideoFormat::WebM, "vp9", true}),
                         [](const auto& test) {
                             return std::string(test.param.codec) +
                                    (test.param.piped ? "_into_a_pipe" : "");
                         });

// A film that cannot be made says so before its first frame; one abandoned leaves nothing.
TEST_F(Offscreen, AFilmThatCannotBeWrittenFailsFirstAndLeavesNothing) {
    {
        VideoEncoder film;
        const std::string path = (dir / "none" / "f.mp4").string();
        const FileResult opened = film.open(path, VideoFormat::Mp4, 64, 64, 30.0);
        EXPECT_FALSE(opened.ok);
        EXPECT_EQ(opened.error.rfind(path + ": cannot write the film: ", 0), 0u) << opened.error;
    }
    {
        VideoEncoder film;
        ASSERT_TRUE(film.open((dir / "f.webm").string(), VideoFormat::WebM, 64, 64, 30.0).ok);
        film.encode(pattern(64, 64, 0));
    }  // abandoned, as a stopped run abandons it
    EXPECT_TRUE(fs::is_empty(dir));
}

// The still is the pixels exactly, top row first, without alpha.
TEST_F(Offscreen, APngHoldsThePixelsUpright) {
    const std::string path = (dir / "s.png").string();
    const std::vector<std::uint8_t> pixels = pattern(40, 20, 12);
    PendingFiles files;
    const FileResult saved = savePng(path, pixels, 40, 20, files);
    ASSERT_TRUE(saved.ok) << saved.error;
    ASSERT_TRUE(files.putInPlace().ok);
    const ReadFilm read = readFilm(path);
    EXPECT_EQ(read.codec, "png");
    EXPECT_EQ(read.pixelFormat, AV_PIX_FMT_RGB24);
    ASSERT_EQ(read.frames.size(), 1u);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(read.frames[0][(static_cast<std::size_t>(y) * 40 + x) * 3 + k],
                          pixels[(static_cast<std::size_t>(19 - y) * 40 + x) * 4 + k]);
            }
        }
    }
    const FileResult refused = savePng((dir / "none" / "s.png").string(), pixels, 40, 20, files);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("cannot save the screenshot"), std::string::npos);
}

}  // namespace
}  // namespace volarium
