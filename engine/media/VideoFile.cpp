/*
 * Encodes generated colour bars as MPEG-4 and muxes them into a transport stream with FFmpeg.
 * WriteBarsVideo checks the shape, sets up encoder, stream and file in the order the libraries
 * need, then paints and sends one frame at a time. Drain moves finished packets from the encoder
 * to the muxer, and a Writer owns the FFmpeg objects so that an early return frees them.
 */
#include "engine/media/VideoFile.h"

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace engine {

namespace {

struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool opened = false;
    ~Writer() {
        // The file is closed first, because its handle is reached through the format context.
        if (format && opened) avio_closep(&format->pb);
        avformat_free_context(format);
        avcodec_free_context(&codec);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

// Eight vertical bars sliding one step a frame, in YUV 4:2:0.
void Paint(AVFrame& frame, int index) {
    static constexpr std::uint8_t kY[] = {235, 210, 170, 145, 106, 81, 41, 16};
    static constexpr std::uint8_t kU[] = {128, 16, 166, 54, 202, 90, 240, 128};
    static constexpr std::uint8_t kV[] = {128, 146, 16, 34, 222, 240, 110, 128};
    // At width 320 a bar is 40 pixels, so 4 pixels a frame moves the picture one whole bar to the
    // left in 10 frames. The floor of 1 avoids a division by zero.
    const int bar = frame.width / 8 > 0 ? frame.width / 8 : 1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.data[0][y * frame.linesize[0] + x] = kY[((x + index * 4) / bar) % 8];
    for (int y = 0; y < frame.height / 2; ++y)
        for (int x = 0; x < frame.width / 2; ++x) {
            // A chroma sample covers two luma columns, so x is doubled to pick the same bar as the
            // brightness plane.
            int b = ((x * 2 + index * 4) / bar) % 8;
            frame.data[1][y * frame.linesize[1] + x] = kU[b];
            frame.data[2][y * frame.linesize[2] + x] = kV[b];
        }
}

bool Drain(Writer& w, AVStream* stream, bool flush, std::string* error) {
    // A null frame tells the encoder to hand out what it still holds; after that it takes no more
    // frames.
    if (avcodec_send_frame(w.codec, flush ? nullptr : w.frame) < 0) {
        if (error) *error = "the encoder refused a frame";
        return false;
    }
    while (avcodec_receive_packet(w.codec, w.packet) >= 0) {
        // Packet times count in encoder ticks, the file in stream ticks: at 24 frames a second, 1
        // becomes 3750 in a 1/90000 time base.
        av_packet_rescale_ts(w.packet, w.codec->time_base, stream->time_base);
        w.packet->stream_index = stream->index;
        if (av_interleaved_write_frame(w.format, w.packet) < 0) {
            if (error) *error = "writing a frame failed";
            return false;
        }
    }
    return true;
}

}  // namespace

bool WriteBarsVideo(const std::filesystem::path& file, const VideoFileShape& shape,
                    std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // Even sides are needed because the chroma planes are half as wide and half as high.
    if (shape.width < 16 || shape.height < 16 || shape.width % 2 || shape.height % 2 ||
        shape.frames <= 0 || shape.framesPerSecond <= 0)
        return fail("the video's shape is not one it can make");
    Writer w;
    if (!w.frame || !w.packet) return fail("out of memory");
    const std::string path = file.string();
    if (avformat_alloc_output_context2(&w.format, nullptr, "mpegts", path.c_str()) < 0)
        return fail("no transport-stream muxer");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return fail("no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(codec);
    if (!stream || !w.codec) return fail("out of memory");
    w.codec->width = shape.width;
    w.codec->height = shape.height;
    w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    w.codec->time_base = AVRational{1, shape.framesPerSecond};
    w.codec->framerate = AVRational{shape.framesPerSecond, 1};
    w.codec->gop_size = 12;
    w.codec->bit_rate = 400000;
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER)
        w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.codec, codec, nullptr) < 0) return fail("the encoder did not open");
    // Copied after opening, since the encoder may fill in its extra data only then.
    if (avcodec_parameters_from_context(stream->codecpar, w.codec) < 0)
        return fail("the stream took no parameters");
    // Only a request: avformat_write_header may choose another base, which is why Drain reads it
    // from the stream.
    stream->time_base = w.codec->time_base;
    if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return fail("cannot write the file");
    w.opened = true;
    if (avformat_write_header(w.format, nullptr) < 0) return fail("cannot write the header");
    w.frame->format = w.codec->pix_fmt;
    w.frame->width = shape.width;
    w.frame->height = shape.height;
    if (av_frame_get_buffer(w.frame, 0) < 0) return fail("out of memory");
    for (int i = 0; i < shape.frames; ++i) {
        // The encoder may still hold the last frame's buffer; this switches to a copy rather than
        // painting over it.
        if (av_frame_make_writable(w.frame) < 0) return fail("out of memory");
        Paint(*w.frame, i);
        w.frame->pts = i;
        if (!Drain(w, stream, false, error)) return false;
    }
    if (!Drain(w, stream, true, error)) return false;
    if (av_write_trailer(w.format) < 0) return fail("cannot finish the file");
    return true;
}

}  // namespace engine
