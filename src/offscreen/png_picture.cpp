/*
 * Encodes one RGBA picture as a PNG in memory with libavcodec and hands the bytes to the pending
 * files. The picture is flipped and stripped of alpha on its way into the encoder's frame. Each
 * failure returns a message that begins with the path, and the owning pointers free whatever had
 * been allocated by then.
 */
#include "offscreen/png_picture.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <memory>
#include <string_view>

#include "run/run_options.h"

namespace volarium {

namespace {

// FFmpeg's free functions take the pointer's address and null it; here that touches only the
// parameter's copy.
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

}  // namespace

FileResult savePng(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
                   int height, PendingFiles& files) {
    const auto failed = [&path](const std::string& why) {
        return FileResult{false, path + ": " + std::string(kCannotSaveScreenshot) + ": " + why};
    };
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (encoder == nullptr) {
        return failed("this FFmpeg has no PNG encoder");
    }
    const std::unique_ptr<AVCodecContext, CodecFree> codec(avcodec_alloc_context3(encoder));
    const std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    if (!codec || !frame || !packet) {
        return failed("out of memory");
    }
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_RGB24;
    // An encoder must be given a time base; a single picture has no timing, so one second per tick
    // will do.
    codec->time_base = {1, 1};
    frame->format = AV_PIX_FMT_RGB24;
    frame->width = width;
    frame->height = height;
    // The frame's format and size must be set by now, as av_frame_get_buffer works out its storage
    // from them.
    if (avcodec_open2(codec.get(), encoder, nullptr) < 0 ||
        av_frame_get_buffer(frame.get(), 0) < 0) {
        return failed("the PNG encoder would not start");
    }
    // Top row first, without the alpha: the picture is opaque, as the window's.
    for (int y = 0; y < height; ++y) {
        // `pixels` must hold width x height x 4 bytes, bottom row first: at height 600, y = 0
        // reads row 599. Widening before the multiplication keeps a large offset from overflowing
        // int.
        const std::uint8_t* from =
            pixels.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        // FFmpeg may pad its rows, so the step is linesize rather than 3 * width.
        std::uint8_t* to = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
        for (int x = 0; x < width; ++x) {
            to[3 * x] = from[4 * x];
            to[3 * x + 1] = from[4 * x + 1];
            to[3 * x + 2] = from[4 * x + 2];
        }
    }
    // One frame in, one packet out, with no flush between: an encoder that asked for more input
    // would count as failed.
    if (avcodec_send_frame(codec.get(), frame.get()) < 0 ||
        avcodec_receive_packet(codec.get(), packet.get()) < 0) {
        return failed("the PNG encoder failed");
    }
    // The view borrows the packet's bytes, which last only until this function returns.
    return files.add(path,
                     std::string_view(reinterpret_cast<const char*>(packet->data),
                                      static_cast<std::size_t>(packet->size)),
                     kCannotSaveScreenshot);
}

}  // namespace volarium
