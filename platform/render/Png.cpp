/*
 * Turns images into PNG bytes and picture files back into images, passing through SDL surfaces and
 * in-memory SDL streams. Load reads a whole file and gives it to Decode; Save runs Encode and
 * gives the bytes to WriteFileAtomic, so the disk is not touched unless encoding succeeded.
 * Failure comes back as an empty vector, an empty optional or false.
 */
#include "platform/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

void EnsureImageLibrary() {
    static const bool once = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)once;
}

// An SDL write stream that appends to a vector, so PNGs can be encoded in memory.
SDL_RWops* VectorWriter(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the vector, which must outlive it; close frees the stream alone.
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked of a forward-only writer.
        if (whence != RW_SEEK_CUR) return SDL_SetError("seek not supported");
        // Writes only append, so the current position is the vector's size.
        return Sint64(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(ptr);
        v->insert(v->end(), p, p + size * num);
        // SDL expects the number of objects written here, not the number of bytes.
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// Takes over the loaded surface and frees it whether or not the conversion works, so the caller
// must not use it again.
std::optional<Image> FromSurface(SDL_Surface* loaded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError(std::string("[Png] Could not convert a picture: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_LockSurface(rgba);
    // Rows of a surface may be padded, so the pitch is passed along with the width.
    Image img = Image::FromPixels(rgba->pixels, rgba->w, rgba->h, rgba->pitch, PixelOrder::RGBA);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (img.Empty()) return std::nullopt;
    return img;
}

}  // namespace

std::vector<uint8_t> Png::Encode(const Image& image) {
    std::vector<uint8_t> out;
    if (image.Empty()) {
        Debug::LogError("[Png] Nothing to encode: the image is empty");
        return out;
    }
    EnsureImageLibrary();
    // The surface wraps the image's own pixels without a copy, with rows packed at four bytes a
    // pixel. The const_cast is there because SDL takes a non-const pointer; freeing the surface
    // leaves the pixels alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Data()), image.Width(), image.Height(),
                                           32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError(std::string("[Png] Could not wrap the image: ") + SDL_GetError());
        return out;
    }
    SDL_RWops* rw = VectorWriter(&out);
    // The final 1 hands the stream to SDL_image to close, so it is not closed here.
    const int rc = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Debug::LogError(std::string("[Png] Encoding failed: ") + IMG_GetError());
        // Part of a file may already have been appended, and callers such as Save take an empty
        // vector as the sign of failure.
        out.clear();
    }
    return out;
}

std::optional<Image> Png::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        Debug::LogError("[Png] Nothing to decode");
        return std::nullopt;
    }
    EnsureImageLibrary();
    // SDL_RWFromConstMem does not copy, so the bytes must stay alive until IMG_Load_RW returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Debug::LogError(std::string("[Png] Not a readable picture: ") + IMG_GetError());
        return std::nullopt;
    }
    return FromSurface(loaded);
}

std::optional<Image> Png::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("[Png] Cannot open " + path.string());
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto img = Decode(bytes);
    // Decode has logged the cause but does not know the path, which this adds.
    if (!img) Debug::LogError("[Png] Could not read " + path.string());
    return img;
}

bool Png::Save(const Image& image, const std::filesystem::path& path) {
    const auto bytes = Encode(image);
    if (bytes.empty()) return false;
    return WriteFileAtomic(path, bytes);
}

bool Png::WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Debug::LogError("[Png] Cannot create the folder of " + path.string() + ": " + ec.message());
        return false;
    }
    static std::atomic<unsigned> counter{0};
    auto tmp = path;
    // The process id and the counter keep simultaneous writers apart, as in a.png.tmp123_0.
    // Extending the target's own path keeps the file in the same folder, where a rename can
    // replace the target in one step.
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("[Png] Cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked, or be interrupted by a signal before taking any, so
    // the loop resumes from what is done.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += size_t(n);
    }
    // The flush comes before the rename; otherwise a crash could leave the final name on data that
    // never reached the disk. On the next line close stands first, so that the descriptor is
    // released even after an earlier failure.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        Debug::LogError("[Png] Writing " + path.string() + " failed" +
                        (ec ? ": " + ec.message() : std::string()));
        // This call overwrites ec, so it must follow the message that reads it.
        std::filesystem::remove(tmp, ec);
    }
    return ok;
}

}  // namespace Platform
