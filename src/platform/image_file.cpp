#include "platform/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/picture_check.h"
#include "platform/system.h"

namespace platform {

namespace {

// Pictures are small; a file far larger than any of them is not read at all.
constexpr long max_file_bytes = 256L << 20;

// The whole file, or why it cannot be read: the file system's reason ("No such file or
// directory") says more than a decoder's.
std::string read_file(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return std::strerror(errno);
    std::string error;
    if (std::fseek(f, 0, SEEK_END) != 0) error = std::strerror(errno);
    const long size = error.empty() ? std::ftell(f) : -1;
    if (error.empty() && size < 0) error = std::strerror(errno);
    if (error.empty() && size > max_file_bytes) error = "the file is far too large for a picture";
    if (error.empty() && std::fseek(f, 0, SEEK_SET) != 0) error = std::strerror(errno);
    if (error.empty()) {
        bytes.resize(static_cast<std::size_t>(size));
        if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            error = std::ferror(f) != 0 ? std::strerror(errno) : "the file could not be read";
        }
    }
    std::fclose(f);
    return error;
}

struct Decoded {
    Surface image;
    std::string error;  // empty when the image is there
};

// What the decoders give for every opaque picture, bytes R, G, B, to the window's XRGB: the
// same pixels as SDL's conversion, which takes several times as long for this pair.
SDL_Surface* xrgb_from_rgb24(SDL_Surface* raw) {
    SDL_Surface* result =
        SDL_CreateRGBSurfaceWithFormat(0, raw->w, raw->h, 32, SDL_PIXELFORMAT_RGB888);
    if (result == nullptr) return nullptr;
    for (int y = 0; y < raw->h; ++y) {
        const auto* in = static_cast<const Uint8*>(raw->pixels) + y * raw->pitch;
        auto* out =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(result->pixels) + y * result->pitch);
        for (int x = 0; x < raw->w; ++x, in += 3) {
            out[x] = Uint32{in[0]} << 16 | Uint32{in[1]} << 8 | Uint32{in[2]};
        }
    }
    return result;
}

// Decoding, conversion and stretching, without ending the program: this runs on the
// preloading threads too, and the owner reports a failure in its own order.
Decoded decode(const ImageRequest& request) {
    std::vector<unsigned char> bytes;
    if (std::string error = read_file(request.file, bytes); !error.empty()) return {{}, error};
    if (std::string problem = picture_problem(bytes); !problem.empty()) return {{}, problem};
    SDL_Surface* raw =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (raw == nullptr) return {{}, IMG_GetError()};
    // Opaque pictures as XRGB, copied as they are; pictures with transparency as ARGB.
    const bool transparent = raw->format->Amask != 0 || SDL_HasColorKey(raw) == SDL_TRUE;
    SDL_Surface* converted =
        !transparent && raw->format->format == SDL_PIXELFORMAT_RGB24
            ? xrgb_from_rgb24(raw)
            : SDL_ConvertSurfaceFormat(
                  raw, transparent ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(raw);
    if (converted == nullptr) return {{}, SDL_GetError()};
    const int width = std::max(request.width, 0);
    const int height = std::max(request.height, 0);
    // A picture that has its size already stays as it is: stretching it to the same size would
    // give the same pixels.
    if (converted->w == width && converted->h == height) return {Surface::adopt(converted), {}};
    SDL_Surface* stretched =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, converted->format->format);
    if (stretched == nullptr) {
        SDL_FreeSurface(converted);
        return {{}, SDL_GetError()};
    }
    // Linear stretching keeps photographs and emblems smooth when they shrink.
    if (width > 0 && height > 0 && converted->w > 0 && converted->h > 0 &&
        SDL_SoftStretchLinear(converted, nullptr, stretched, nullptr) != 0 &&
        SDL_SoftStretch(converted, nullptr, stretched, nullptr) != 0) {
        SDL_FreeSurface(converted);
        SDL_FreeSurface(stretched);
        return {{}, SDL_GetError()};
    }
    SDL_FreeSurface(converted);
    return {Surface::adopt(stretched), {}};
}

// Images decoded ahead, each handed out once: a screen made again later (after a language
// switch) reads its files anew.
class Preloader {
  public:
    void start(const std::vector<ImageRequest>& requests) {
        std::lock_guard lock(mutex_);
        for (const ImageRequest& request : requests)
            slots_.push_back({request, false, false, false, {}});
#ifdef __EMSCRIPTEN__
        // The browser build has no threads: take() decodes them all itself.
        const std::size_t workers = 0;
#else
        // The main thread goes on making the screens meanwhile: it keeps a core of its own.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency()) - 1;
        const std::size_t workers = std::min<std::size_t>(cores, requests.size());
#endif
        for (std::size_t i = 0; i < workers; ++i) {
            ++running_;
            std::thread([this] { _work(); }).detach();
        }
    }

    // The decoded image of a request made to start(), waiting for it; false when there is none.
    bool take(const ImageRequest& request, Decoded& result) {
        std::unique_lock lock(mutex_);
        for (Slot& slot : slots_) {
            if (slot.taken || slot.request.file != request.file ||
                slot.request.width != request.width || slot.request.height != request.height) {
                continue;
            }
            slot.taken = true;
            // Rather than wait, this thread decodes too: the last image that no thread has
            // begun, while the others work from the first.
            while (!slot.done) {
                Slot* other = _last_waiting();
                if (other == nullptr) {
                    done_.wait(lock, [&] { return slot.done; });
                    break;
                }
                _decode(*other, lock);
            }
            result = std::move(slot.result);
            return true;
        }
        return false;
    }

    // The program must not end while another thread still works on an image.
    void wait_until_idle() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return running_ == 0; });
    }

  private:
    struct Slot {
        ImageRequest request;
        bool started;
        bool done;
        bool taken;
        Decoded result;
    };

    void _work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto waiting = std::find_if(slots_.begin(), slots_.end(),
                                              [](const Slot& s) { return !s.started; });
            if (waiting == slots_.end()) break;
            _decode(*waiting, lock);
        }
        --running_;
        done_.notify_all();
    }

    Slot* _last_waiting() {
        const auto waiting =
            std::find_if(slots_.rbegin(), slots_.rend(), [](const Slot& s) { return !s.started; });
        return waiting == slots_.rend() ? nullptr : &*waiting;
    }

    // Decodes with the lock released, so that other threads take and decode meanwhile.
    void _decode(Slot& slot, std::unique_lock<std::mutex>& lock) {
        slot.started = true;
        lock.unlock();
        Decoded decoded = decode(slot.request);
        lock.lock();
        slot.result = std::move(decoded);
        slot.done = true;
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable done_;
    // A list, not a vector: a worker keeps a pointer to its slot while others are added.
    std::list<Slot> slots_;
    int running_ = 0;
};

Preloader& preloader() {
    static auto* loader = new Preloader;  // never destroyed: its threads may outlive main
    return *loader;
}

}  // namespace

void preload_images(const std::vector<ImageRequest>& requests) {
    preloader().start(requests);
}

Surface load_image(const std::string& file, int width, int height) {
    const ImageRequest request{file, width, height};
    Decoded decoded;
    if (!preloader().take(request, decoded)) decoded = decode(request);
    if (!decoded.error.empty()) {
        preloader().wait_until_idle();
        fail("cannot load image '" + file + "': " + decoded.error);
    }
    return decoded.image;
}

}  // namespace platform
