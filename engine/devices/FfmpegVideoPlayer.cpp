/*
 * Streams a video with FFmpeg on a worker thread and hands decoded pictures to the main thread.
 * Load starts Run with a fresh Shared block, which carries the flags one way and the newest frame
 * the other, all under its mutex. Run opens the address, reads packets, decodes them and holds
 * each frame until it is due; Pump then moves the waiting frame into the texture. Play and Pause
 * only change a flag and wake the worker. Stop must join the worker before the next Load replaces
 * the block.
 */
#include "engine/devices/FfmpegVideoPlayer.h"

#include <chrono>
#include <utility>

#include "engine/Log.h"
#include "engine/net/AddressRule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Frames wider than this are scaled down: the view is never wider.
constexpr int kMaxWidth = 1280;
// Ten seconds; FFmpeg takes the option as a string.
constexpr const char* kIoTimeoutMicroseconds = "10000000";

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Everything FFmpeg hands out, freed in one place whatever way the worker ends.
struct Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;
    ~Decoder() {
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
};

// Converts a decoded frame to RGBA, shrinking wide ones in proportion: 1920 x 1080 becomes 1280 x
// 720. The height is multiplied as long long so that the product cannot overflow before the
// division.
Image ToRgba(Decoder& d, const AVFrame& frame) {
    int width = frame.width, height = frame.height;
    if (width > kMaxWidth) {
        height = static_cast<int>(static_cast<long long>(height) * kMaxWidth / width);
        width = kMaxWidth;
    }
    // The scaler is kept between frames and rebuilt only when the size or pixel format changes,
    // which can happen in the middle of a stream.
    d.scaler = sws_getCachedContext(d.scaler, frame.width, frame.height,
                                    static_cast<AVPixelFormat>(frame.format), width, height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler || width <= 0 || height <= 0) return {};
    Image image(width, height);
    // RGBA is packed, so only the first plane is used, with 4 bytes per pixel and no padding
    // between rows.
    uint8_t* planes[4] = {image.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(d.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    return image;
}

}  // namespace

FfmpegVideoPlayer::FfmpegVideoPlayer() : output_(Texture::Create(Image(1, 1, 0x000000FF))) {}

FfmpegVideoPlayer::~FfmpegVideoPlayer() {
    Stop();
}

// The worker gets its own copy at Load, so a new token takes effect with the next Load, not for a
// video already open.
void FfmpegVideoPlayer::SetAccessToken(std::string token) {
    token_ = std::move(token);
}

void FfmpegVideoPlayer::Stop() {
    if (shared_) {
        {
            // Setting the flag under the mutex keeps the worker from missing the wake-up between
            // testing its condition and going to sleep.
            std::lock_guard lock(shared_->mutex);
            shared_->stop = true;
        }
        shared_->wake.notify_all();
    }
    // The interrupt callback sees the stop within one read, so this is short.
    if (worker_.joinable()) worker_.join();
    shared_.reset();
}

void FfmpegVideoPlayer::Load(std::string_view url) {
    Stop();
    if (!IsAllowedAddress(url)) {
        Log::Warning(fmt::format("Video: refused to load {}", LoggableAddress(url)));
        return;
    }
    Log::Info(fmt::format("Video: load {}", LoggableAddress(url)));
    // A new block starts with every flag false, so a loaded video waits for Play before it shows
    // even its first frame.
    shared_ = std::make_shared<Shared>();
    worker_ = std::thread(Run, shared_, std::string(url), token_);
}

void FfmpegVideoPlayer::Play() {
    if (!shared_) return;
    {
        std::lock_guard lock(shared_->mutex);
        // A finished video cannot be resumed; it has to be loaded again.
        if (shared_->finished) return;
        shared_->playing = true;
    }
    shared_->wake.notify_all();
}

void FfmpegVideoPlayer::Pause() {
    if (!shared_) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->playing = false;
    }
    shared_->wake.notify_all();
}

bool FfmpegVideoPlayer::IsPlaying() const {
    if (!shared_) return false;
    std::lock_guard lock(shared_->mutex);
    return shared_->playing && !shared_->finished;
}

bool FfmpegVideoPlayer::IsMetadataLoaded() const {
    if (!shared_) return false;
    std::lock_guard lock(shared_->mutex);
    return shared_->metadata;
}

bool FfmpegVideoPlayer::Finished() const {
    // With nothing loaded, or after a refused address, the player counts as finished.
    if (!shared_) return true;
    std::lock_guard lock(shared_->mutex);
    return shared_->finished;
}

void FfmpegVideoPlayer::Pump() {
    if (!shared_) return;
    std::optional<Image> frame;
    {
        std::lock_guard lock(shared_->mutex);
        // The swap empties the slot and keeps the lock short; the texture is updated outside it,
        // so the worker is not held up. A frame not taken in time is simply overwritten by the
        // next one. The last frame can still be taken after the worker has finished.
        frame.swap(shared_->frame);
    }
    if (!frame || frame->Empty()) return;
    output_->SetPixels(std::move(*frame));
    ++framesShown_;
}

void FfmpegVideoPlayer::Run(std::shared_ptr<Shared> shared, std::string url, std::string token) {
    // Each way out of Run ends here. An empty error stands for a normal end or a requested stop
    // and logs nothing.
    auto finish = [&](const std::string& error) {
        if (!error.empty()) Log::Warning(fmt::format("Video: {}", error));
        std::lock_guard lock(shared->mutex);
        shared->finished = true;
        shared->playing = false;
    };
    auto stopped = [&] {
        std::lock_guard lock(shared->mutex);
        return shared->stop;
    };

    Decoder d;
    if (!d.packet || !d.frame) return finish("out of memory");
    // Allocated by hand because the interrupt callback has to be in place before the open call,
    // which can already block on the network.
    d.format = avformat_alloc_context();
    if (!d.format) return finish("out of memory");
    d.format->interrupt_callback.callback = [](void* opaque) -> int {
        auto* s = static_cast<Shared*>(opaque);
        std::lock_guard lock(s->mutex);
        return s->stop ? 1 : 0;
    };
    // A raw pointer is enough: the shared parameter outlives the local Decoder, and with it each
    // FFmpeg call that may use the callback.
    d.format->interrupt_callback.opaque = shared.get();

    AVDictionary* options = nullptr;
    // Nothing but the network: no local files, pipes or nested protocols.
    av_dict_set(&options, "protocol_whitelist", "http,https,tcp,tls", 0);
    av_dict_set(&options, "rw_timeout", kIoTimeoutMicroseconds, 0);
    if (!token.empty())
        av_dict_set(&options, "headers", ("Authorization: Bearer " + token + "\r\n").c_str(), 0);
    int rc = avformat_open_input(&d.format, url.c_str(), nullptr, &options);
    // Entries that FFmpeg did not consume are still in the dictionary, whether or not the open
    // succeeded.
    av_dict_free(&options);
    // A stop also makes the open fail, through the callback, and must not be reported as an error.
    if (rc < 0) return finish(stopped() ? "" : "cannot open the video: " + AvError(rc));
    if ((rc = avformat_find_stream_info(d.format, nullptr)) < 0)
        return finish("cannot read the video: " + AvError(rc));
    const AVCodec* codec = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec) return finish("the address holds no video it can play");
    AVStream* stream = d.format->streams[d.stream];
    d.codec = avcodec_alloc_context3(codec);
    if (!d.codec || avcodec_parameters_to_context(d.codec, stream->codecpar) < 0 ||
        (rc = avcodec_open2(d.codec, codec, nullptr)) < 0)
        return finish("cannot decode the video");
    {
        std::lock_guard lock(shared->mutex);
        shared->metadata = true;
    }

    // Turns timestamps into seconds: with a time base of 1/90000, timestamp 180000 is 2 seconds.
    const double timeBase = av_q2d(stream->time_base);
    // The wall clock time and the media time of the same frame; later frames are timed from this
    // pair. Empty means that the next frame to play sets it.
    std::optional<Clock::time_point> wallBase;
    double mediaBase = 0;
    // Waits until the frame at `seconds` is due while playing; false on stop.
    auto waitUntilDue = [&](double seconds) {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&] { return shared->stop || shared->playing; });
            if (shared->stop) return false;
            if (!wallBase) {
                wallBase = Clock::now();
                mediaBase = seconds;
            }
            // If the base frame is at 10.0 s, a frame at 10.5 s is due half a second after it. A
            // frame already late passes without waiting.
            auto due = *wallBase + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(seconds - mediaBase));
            // True means that a stop or pause cut the wait short, false that the due time came.
            // After a pause the same frame becomes the new base, so playback does not rush to
            // catch up.
            if (shared->wake.wait_until(lock, due,
                                        [&] { return shared->stop || !shared->playing; })) {
                if (shared->stop) return false;
                wallBase.reset();  // paused: the clock starts again at the next play
                continue;
            }
            return true;
        }
    };
    auto deliver = [&]() {
        // A frame without a timestamp takes the base time, which makes it due at once.
        double seconds = d.frame->best_effort_timestamp == AV_NOPTS_VALUE
                             ? mediaBase
                             : static_cast<double>(d.frame->best_effort_timestamp) * timeBase;
        if (!waitUntilDue(seconds)) return false;
        Image image = ToRgba(d, *d.frame);
        std::lock_guard lock(shared->mutex);
        shared->frame = std::move(image);
        return true;
    };

    while (!stopped()) {
        rc = av_read_frame(d.format, d.packet);
        if (rc < 0) break;  // the end, or a stop
        if (d.packet->stream_index == d.stream && avcodec_send_packet(d.codec, d.packet) >= 0) {
            // Failing to deliver means a stop; the break leaves only this inner loop, so the
            // packet is still released before the outer loop sees the flag.
            while (avcodec_receive_frame(d.codec, d.frame) >= 0)
                if (!deliver()) break;
        }
        av_packet_unref(d.packet);
    }
    if (!stopped()) {
        // An empty packet tells the decoder that no more input follows, so it gives out the frames
        // it still holds back.
        avcodec_send_packet(d.codec, nullptr);
        while (avcodec_receive_frame(d.codec, d.frame) >= 0)
            if (!deliver()) break;
    }
    finish(rc < 0 && rc != AVERROR_EOF && !stopped() ? "reading stopped: " + AvError(rc) : "");
}

}  // namespace engine
