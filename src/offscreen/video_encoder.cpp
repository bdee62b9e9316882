#include "offscreen/video_encoder.h"

#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "files/atomic_write.h"

namespace volarium {

namespace {

/// Frames waiting for the encoder or being encoded, at most.
constexpr int kFramesInFlight = 2;
/// The encoders' threads, whatever the machine's cores: a film's memory, and the film itself, are
/// then the same on every machine.
constexpr int kEncoderThreads = 4;
/// The muxer's write buffer.
constexpr int kIoBufferBytes = 1 << 16;

std::string ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct VideoEncoder::Impl {
    FileWriter file;
    int fd = -1;
    int ioErrno = 0;  ///< the first failure of a write or seek to the file
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t nextPts = 0;
    int width = 0;
    int height = 0;

    std::thread worker;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<std::uint8_t>> waiting;
    std::vector<std::vector<std::uint8_t>> spare;
    int inFlight = 0;
    bool ending = false;
    std::string failure;  ///< the first, in the encoder's words; read once the worker is gone
    double encodingSeconds = 0.0;

    ~Impl() {
        stopWorker();
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            format->pb = nullptr;
            avformat_free_context(format);
        }
        if (io != nullptr) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    void stopWorker() {
        {
            const std::lock_guard lock(mutex);
            ending = true;
        }
        changed.notify_all();
        if (worker.joinable()) {
            worker.join();
        }
    }

    static int writePacket(void* opaque, std::uint8_t* data, int size) {
        auto* self = static_cast<Impl*>(opaque);
        int left = size;
        while (left > 0) {
            const ssize_t n = ::write(self->fd, data + (size - left), static_cast<size_t>(left));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                const int why = n < 0 ? errno : ENOSPC;
                self->ioErrno = self->ioErrno != 0 ? self->ioErrno : why;
                return AVERROR(why);
            }
            left -= static_cast<int>(n);
        }
        return size;
    }

    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(opaque);
        if ((whence & AVSEEK_SIZE) != 0) {
            struct stat st {};
            return ::fstat(self->fd, &st) == 0 ? st.st_size : AVERROR(errno);
        }
        const off_t at = ::lseek(self->fd, offset, whence & ~AVSEEK_FORCE);
        if (at < 0) {
            self->ioErrno = self->ioErrno != 0 ? self->ioErrno : errno;
            return AVERROR(errno);
        }
        return at;
    }

    /// Sends `input` (none to drain) and writes every packet the encoder gives back; false, with
    /// `failure` set, when that fails.
    bool send(const AVFrame* input) {
        int code = avcodec_send_frame(codec, input);
        if (code < 0) {
            failure = "the encoder refused a frame: " + ffmpegError(code);
            return false;
        }
        while ((code = avcodec_receive_packet(codec, packet)) >= 0) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (const int written = av_interleaved_write_frame(format, packet); written < 0) {
                failure = ioErrno != 0 ? std::strerror(ioErrno) : ffmpegError(written);
                return false;
            }
        }
        if (code != AVERROR(EAGAIN) && code != AVERROR_EOF) {
            failure = "the encoder failed: " + ffmpegError(code);
            return false;
        }
        return true;
    }

    bool encodeFrame(const std::vector<std::uint8_t>& pixels) {
        if (const int code = av_frame_make_writable(frame); code < 0) {
            failure = ffmpegError(code);
            return false;
        }
        // OpenGL's rows run from the bottom: read them backwards.
        const int stride = width * 4;
        const std::uint8_t* top = pixels.data() + static_cast<std::size_t>(height - 1) * stride;
        const int negative = -stride;
        sws_scale(scale, &top, &negative, 0, height, frame->data, frame->linesize);
        frame->pts = nextPts++;
        return send(frame);
    }

    void run() {
        for (;;) {
            std::vector<std::uint8_t> pixels;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return !waiting.empty() || ending; });
                if (waiting.empty()) {
                    return;
                }
                pixels = std::move(waiting.front());
                waiting.pop_front();
            }
            const auto start = std::chrono::steady_clock::now();
            if (failure.empty()) {
                encodeFrame(pixels);
            }
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            {
                const std::lock_guard lock(mutex);
                encodingSeconds += took;
                spare.push_back(std::move(pixels));
                --inFlight;
            }
            changed.notify_all();
        }
    }
};

VideoEncoder::VideoEncoder() : impl_(std::make_unique<Impl>()) {}

VideoEncoder::~VideoEncoder() = default;

FileResult VideoEncoder::open(const std::string& path, VideoFormat videoFormat, int width,
                              int height, double fps) {
    Impl& v = *impl_;
    // The libraries' own chatter would break the run's one-line messages; failures are said here.
    av_log_set_level(AV_LOG_QUIET);
    if (const FileResult opened = v.file.open(path, "cannot write the film"); !opened.ok) {
        return opened;
    }
    v.fd = v.file.fd();
    v.width = width;
    v.height = height;
    const bool mp4 = videoFormat == VideoFormat::Mp4;
    const char* const encoderName = mp4 ? "libx264" : "libvpx-vp9";
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (encoder == nullptr) {
        return v.file.failed(std::string("this FFmpeg has no ") + encoderName + " encoder");
    }
    if (avformat_alloc_output_context2(&v.format, nullptr, mp4 ? "mp4" : "webm", nullptr) < 0) {
        return v.file.failed("this FFmpeg cannot write " + std::string(mp4 ? "MP4" : "WebM"));
    }
    // A device, pipe or socket is written in order: the muxers then seek nowhere.
    const bool seekable = !v.file.straightThrough();
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    v.io = avio_alloc_context(buffer, kIoBufferBytes, 1, &v, nullptr, &Impl::writePacket,
                              seekable ? &Impl::seek : nullptr);
    if (buffer == nullptr || v.io == nullptr) {
        av_free(buffer);
        return v.file.failed("out of memory");
    }
    v.format->pb = v.io;
    v.format->flags |= AVFMT_FLAG_CUSTOM_IO;

    v.codec = avcodec_alloc_context3(encoder);
    v.stream = avformat_new_stream(v.format, nullptr);
    v.frame = av_frame_alloc();
    v.packet = av_packet_alloc();
    if (v.codec == nullptr || v.stream == nullptr || v.frame == nullptr || v.packet == nullptr) {
        return v.file.failed("out of memory");
    }
    const AVRational rate = av_d2q(fps, 100000);
    v.codec->width = width;
    v.codec->height = height;
    v.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    v.codec->time_base = av_inv_q(rate);
    v.codec->framerate = rate;
    v.codec->gop_size = std::max(1, static_cast<int>(fps * 2.0));  // a key frame every 2 s
    // swscale's conversion, said as it is: BT.601 in the limited range.
    v.codec->colorspace = AVCOL_SPC_SMPTE170M;
    v.codec->color_primaries = AVCOL_PRI_SMPTE170M;
    v.codec->color_trc = AVCOL_TRC_SMPTE170M;
    v.codec->color_range = AVCOL_RANGE_MPEG;
    v.codec->thread_count = kEncoderThreads;
    // Few frames held ahead of the one encoded, and threads that share a frame rather than take
    // one each: an encoder's memory is then a few frames' worth on any machine, and a film of
    // the largest size the command line takes stays within 1 GB.
    if (mp4) {
        av_opt_set(v.codec->priv_data, "preset", "veryfast", 0);
        // Three frames looked ahead for up to two B-frames: films as small as the preset's own
        // look-ahead of ten makes them, and at 3840x2160 a run's peak of 0.65 GB, not 1.05 GB.
        av_opt_set(v.codec->priv_data, "x264-params",
                   "sliced-threads=1:sync-lookahead=0:rc-lookahead=3:bframes=2", 0);
        av_opt_set(v.codec->priv_data, "crf", "20", 0);
    } else {
        // libvpx's default is its slowest; real time with row threads keeps a film's pace.
        v.codec->bit_rate = 0;
        av_opt_set(v.codec->priv_data, "deadline", "realtime", 0);
        av_opt_set(v.codec->priv_data, "cpu-used", "8", 0);
        av_opt_set(v.codec->priv_data, "row-mt", "1", 0);
        av_opt_set(v.codec->priv_data, "lag-in-frames", "0", 0);  // no frame held ahead
        av_opt_set(v.codec->priv_data, "crf", "32", 0);
    }
    if ((v.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        v.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int code = avcodec_open2(v.codec, encoder, nullptr); code < 0) {
        return v.file.failed(std::string("cannot open the ") + encoderName +
                             " encoder: " + ffmpegError(code));
    }
    avcodec_parameters_from_context(v.stream->codecpar, v.codec);
    v.stream->time_base = v.codec->time_base;
    v.stream->avg_frame_rate = rate;

    v.frame->format = AV_PIX_FMT_YUV420P;
    v.frame->width = width;
    v.frame->height = height;
    v.scale = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                             SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (v.scale == nullptr || av_frame_get_buffer(v.frame, 0) < 0) {
        return v.file.failed("cannot convert the pictures to yuv420p");
    }
    AVDictionary* muxing = nullptr;
    if (mp4 && !seekable) {
        // The index at the start and the frames in fragments after it, as streamed MP4 is.
        av_dict_set(&muxing, "movflags", "frag_keyframe+empty_moov", 0);
    }
    const int headed = avformat_write_header(v.format, &muxing);
    av_dict_free(&muxing);
    if (headed < 0) {
        return v.file.failed(v.ioErrno != 0 ? std::strerror(v.ioErrno) : ffmpegError(headed));
    }
    v.worker = std::thread([&v] { v.run(); });
    return {true, {}};
}

std::vector<std::uint8_t> VideoEncoder::takeBuffer() {
    Impl& v = *impl_;
    std::unique_lock lock(v.mutex);
    v.changed.wait(lock, [&v] { return v.inFlight < kFramesInFlight; });
    if (v.spare.empty()) {
        return {};
    }
    std::vector<std::uint8_t> buffer = std::move(v.spare.back());
    v.spare.pop_back();
    return buffer;
}

void VideoEncoder::encode(std::vector<std::uint8_t> pixels) {
    Impl& v = *impl_;
    {
        const std::lock_guard lock(v.mutex);
        v.waiting.push_back(std::move(pixels));
        ++v.inFlight;
    }
    v.changed.notify_all();
}

FileResult VideoEncoder::finish(PendingFiles& files) {
    Impl& v = *impl_;
    v.stopWorker();  // after every frame waiting is encoded
    if (v.failure.empty()) {
        v.send(nullptr);  // what the encoder still holds
    }
    if (v.failure.empty()) {
        if (const int code = av_write_trailer(v.format); code < 0) {
            v.failure = v.ioErrno != 0 ? std::strerror(v.ioErrno) : ffmpegError(code);
        }
    }
    if (v.failure.empty()) {
        avio_flush(v.io);
        if (v.ioErrno != 0 || v.io->error < 0) {
            v.failure = v.ioErrno != 0 ? std::strerror(v.ioErrno) : ffmpegError(v.io->error);
        }
    }
    if (!v.failure.empty()) {
        return v.file.failed(v.failure);
    }
    return files.add(std::move(v.file));
}

double VideoEncoder::encodingSeconds() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->encodingSeconds;
}

}  // namespace volarium
