/*
 * Turns PNG and JPEG bytes into RGBA pictures and back, using libpng's simplified API and
 * TurboJPEG. Decode picks the decoder from the leading bytes, not from a file name or a declared
 * type. Each decoder reads the header, checks the size against the limits and only then allocates
 * pixels and decodes. ReadSize stops after the header and the same check. The encoders first
 * confirm that the buffer matches the stated size. Failures come back as nullopt, with a message
 * when `error` is given.
 */
#include "engine/media/ImageCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <png.h>
#include <turbojpeg.h>

namespace engine {
namespace {

// T appears only in the return type, so callers have to name it, as in fail<Image>(...).
template <class T>
std::optional<T> fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

// Returns the complaint, or nullopt when the size is acceptable. Both sides must be within maxSide
// and their product within maxPixels. The product is taken in 64 bits, so it cannot wrap in 32 and
// slip under the limit.
std::optional<std::string> checkLimits(long long w, long long h, const ImageLimits& limits) {
    if (w <= 0 || h <= 0) return "the picture has no pixels";
    if (w > limits.maxSide || h > limits.maxSide ||
        static_cast<unsigned long long>(w) * static_cast<unsigned long long>(h) > limits.maxPixels)
        return "the picture is too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
    return std::nullopt;
}

// The fields of Image are public and can disagree. The encoders read width * height * 4 bytes, so
// a 2 x 2 picture must hold exactly 16 or they would run past the buffer.
bool wellFormed(const Image& image) {
    return !image.Empty() &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

// Lets TjHandle destroy the TurboJPEG handle on every return path, early failures included.
struct TjDeleter {
    void operator()(void* h) const { tjDestroy(h); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

}  // namespace

// Lengths are tested before the bytes are read, so short or empty input gives Unknown. A match
// says nothing about the rest of the data; damage there shows up in the decoder.
ImageFormat ImageCodec::Detect(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::optional<Image> ImageCodec::Decode(std::span<const std::uint8_t> bytes, std::string* error,
                                        const ImageLimits& limits) {
    switch (Detect(bytes)) {
        case ImageFormat::Png:
            return DecodePng(bytes, error, limits);
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes, error, limits);
        case ImageFormat::Unknown:
            break;
    }
    return fail<Image>(error, bytes.empty() ? "no picture data" : "not a PNG or JPEG picture");
}

std::optional<Image> ImageCodec::Decode(std::string_view bytes, std::string* error,
                                        const ImageLimits& limits) {
    return Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  error, limits);
}

std::optional<Image> ImageCodec::DecodePng(std::span<const std::uint8_t> bytes, std::string* error,
                                           const ImageLimits& limits) {
    if (bytes.empty()) return fail<Image>(error, "no picture data");
    // libpng's simplified API needs a zeroed struct with the version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return fail<Image>(error, std::string("corrupt PNG: ") + png.message);
    // Checked before the pixel buffer is allocated, as a tiny file can claim huge dimensions. The
    // read has begun by now, so leaving here must free libpng's state.
    if (auto tooBig = checkLimits(png.width, png.height, limits)) {
        png_image_free(&png);
        return fail<Image>(error, *tooBig);
    }
    // Set after the header read, which fills in the file's own format. libpng then converts grey,
    // palette and 16-bit pictures to 8-bit RGBA, and PNG_IMAGE_SIZE below depends on this value.
    png.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        return fail<Image>(error, "corrupt PNG: " + message);
    }
    return out;
}

std::optional<Image> ImageCodec::DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error,
                                            const ImageLimits& limits) {
    if (bytes.empty()) return fail<Image>(error, "no picture data");
    TjHandle tj(tjInitDecompress());
    if (!tj) return fail<Image>(error, "the JPEG decoder could not start");
    // The header call requires the last two as outputs; nothing here uses them.
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &w,
                            &h, &subsampling, &colourspace) != 0)
        return fail<Image>(error, std::string("corrupt JPEG: ") + tjGetErrorStr2(tj.get()));
    if (auto tooBig = checkLimits(w, h, limits)) return fail<Image>(error, *tooBig);
    Image out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // A truncated or damaged stream only warns in libjpeg; treat it as corrupt.
    // Limiting scans stops progressive files built to burn CPU.
    if (tjDecompress2(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      out.rgba.data(), w, 0, h, TJPF_RGBA,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return fail<Image>(error, std::string("corrupt JPEG: ") + tjGetErrorStr2(tj.get()));
    return out;
}

// Looks only at the header, so a picture whose pixel data is damaged can still give a size here
// and fail later in Decode.
std::optional<ImageSize> ImageCodec::ReadSize(std::span<const std::uint8_t> bytes,
                                              std::string* error, const ImageLimits& limits) {
    ImageSize size;
    switch (Detect(bytes)) {
        case ImageFormat::Png: {
            png_image png{};
            png.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
                return fail<ImageSize>(error, std::string("corrupt PNG: ") + png.message);
            size = {static_cast<int>(png.width), static_cast<int>(png.height)};
            // No finish_read follows, so the state from begin_read has to be released here.
            png_image_free(&png);
            break;
        }
        case ImageFormat::Jpeg: {
            TjHandle tj(tjInitDecompress());
            if (!tj) return fail<ImageSize>(error, "the JPEG decoder could not start");
            int subsampling = 0, colourspace = 0;
            if (tjDecompressHeader3(tj.get(), bytes.data(),
                                    static_cast<unsigned long>(bytes.size()), &size.width,
                                    &size.height, &subsampling, &colourspace) != 0)
                return fail<ImageSize>(error,
                                       std::string("corrupt JPEG: ") + tjGetErrorStr2(tj.get()));
            break;
        }
        case ImageFormat::Unknown:
            return fail<ImageSize>(error,
                                   bytes.empty() ? "no picture data" : "not a PNG or JPEG picture");
    }
    if (auto tooBig = checkLimits(size.width, size.height, limits))
        return fail<ImageSize>(error, *tooBig);
    return size;
}

// `fast` trades a larger file for quicker compression. The pixels are lossless either way.
std::optional<Bytes> ImageCodec::EncodePng(const Image& image, std::string* error, bool fast) {
    if (!wellFormed(image)) return fail<Bytes>(error, "the picture has no pixels");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (fast) png.flags |= PNG_IMAGE_FLAG_FAST;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Room for the worst case up front: one encode rather than one to size and one to write.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr))
        return fail<Bytes>(error, std::string("PNG encoding failed: ") + png.message);
    // `size` went in as the capacity and came back as the bytes written, so the unused tail is cut
    // off.
    out.resize(size);
    return out;
}

// Quality is clamped to 1-100, so 0 becomes 1 and 150 becomes 100. JPEG has no alpha channel, so
// transparency is lost, and 4:2:0 sampling halves the colour resolution in both directions.
std::optional<Bytes> ImageCodec::EncodeJpeg(const Image& image, int quality, std::string* error) {
    if (!wellFormed(image)) return fail<Bytes>(error, "the picture has no pixels");
    TjHandle tj(tjInitCompress());
    if (!tj) return fail<Bytes>(error, "the JPEG encoder could not start");
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj.get(), image.rgba.data(), image.width, 0, image.height, TJPF_RGBA,
                               &buffer, &size, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    // TurboJPEG allocates the buffer, as it was passed in null, so tjFree must release it.
    // Ownership is taken before `rc` is tested so that a failed call frees it too; the result is a
    // copy.
    std::unique_ptr<unsigned char, decltype(&tjFree)> owned(buffer, &tjFree);
    if (rc != 0)
        return fail<Bytes>(error, std::string("JPEG encoding failed: ") + tjGetErrorStr2(tj.get()));
    return Bytes(buffer, buffer + size);
}

}  // namespace engine
