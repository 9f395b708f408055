#include "platform/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "platform/browser.h"
#endif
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

// Why the file cannot be a picture of the program, read whole into `bytes`; empty when it can.
std::string checked_file(const std::string& file, std::vector<unsigned char>& bytes) {
    if (std::string error = read_file(file, bytes); !error.empty()) return error;
    return picture_problem(bytes);
}

// Decoding, conversion and stretching, without ending the program: this runs on the
// preloading threads too, and the owner reports a failure in its own order.
Decoded decode(const ImageRequest& request) {
    std::vector<unsigned char> bytes;
    if (std::string error = checked_file(request.file, bytes); !error.empty()) return {{}, error};
    // One picture at a time through the image library: on an X display, JPEGs decoded on two
    // threads at once came out one level apart in about one start in five (both logos, every
    // other pixel or so), so that two starts of the program showed different pixels. Taken one
    // at a time they are the same every time; the converting and stretching still run apart.
    static std::mutex image_library;
    std::unique_lock decoding(image_library);
    SDL_Surface* raw =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    decoding.unlock();
    if (raw == nullptr) return {{}, IMG_GetError()};
    const Uint32 format = kept_format(raw);
    SDL_Surface* converted =
        format == SDL_PIXELFORMAT_RGB888 && raw->format->format == SDL_PIXELFORMAT_RGB24
            ? xrgb_from_rgb24(raw)
            : SDL_ConvertSurfaceFormat(raw, format, 0);
    SDL_FreeSurface(raw);
    if (converted == nullptr) return {{}, SDL_GetError()};
    std::string error;
    const Surface image = Surface::adopt(converted, error);
    if (!image) return {{}, error};
    const int width = std::max(request.width, 0);
    const int height = std::max(request.height, 0);
    // A picture that has its size already stays as it is: stretching it to the same size would
    // give the same pixels.
    if (image.width() == width && image.height() == height) return {image, {}};
    Surface result = stretched(image, width, height, error);
    return {result, error};
}

// Images decoded ahead, each handed out once: a screen made again later (after a language
// switch) reads its files anew.
class Preloader {
  public:
    void start(const std::vector<ImageRequest>& requests) {
        std::lock_guard lock(mutex_);
        for (const ImageRequest& request : requests) {
            // Decoded ahead, a picture decoded only while shown would be held all the same.
            if (!request.while_shown) slots_.push_back({request, false, false, false, {}});
        }
        // A new start-up: its pictures put off wait for its own first frame.
        released_ = false;
        _start_workers();
    }

    // The first frame has been shown: the pictures put off until now may be decoded.
    void release_put_off() {
        std::lock_guard lock(mutex_);
        if (released_) return;
        released_ = true;
        _start_workers();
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
            // begun, while the others work from the first. Pictures put off until after the
            // first frame are left alone until then, or until they are asked for.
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

    // Whether a slot may be decoded now. What no first frame needs waits for the first frame,
    // unless it is asked for before.
    bool _may_start(const Slot& s) const {
        return !s.started && (!s.request.after_first_frame || released_ || s.taken);
    }

    // One thread for each slot that may start, as far as the cores go; none while enough run.
    void _start_workers() {
#ifdef __EMSCRIPTEN__
        // The browser build has no threads: take() decodes them all itself.
        const std::size_t cores = 0;
#else
        // The main thread goes on making the screens meanwhile: it keeps a core of its own.
        const std::size_t cores = std::max(2u, std::thread::hardware_concurrency()) - 1;
#endif
        const auto ready = static_cast<std::size_t>(std::count_if(
            slots_.begin(), slots_.end(), [this](const Slot& s) { return _may_start(s); }));
        const std::size_t wanted = std::min(cores, ready);
        for (auto running = static_cast<std::size_t>(running_); running < wanted; ++running) {
            ++running_;
            std::thread([this] { _work(); }).detach();
        }
    }

    void _work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto waiting = std::find_if(slots_.begin(), slots_.end(),
                                              [this](const Slot& s) { return _may_start(s); });
            if (waiting == slots_.end()) break;
            _decode(*waiting, lock);
        }
        --running_;
        done_.notify_all();
    }

    Slot* _last_waiting() {
        const auto waiting = std::find_if(slots_.rbegin(), slots_.rend(),
                                          [this](const Slot& s) { return _may_start(s); });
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
    bool released_ = false;
};

Preloader& preloader() {
    static auto* loader = new Preloader;  // never destroyed: its threads may outlive main
    return *loader;
}

// A picture handed out before it was decoded: its holders share `raw`, which is filled in
// when it is, and `owner` keeps the pixels for as long as any of them is there.
struct Later {
    SDL_Surface* raw = nullptr;
    Surface owner;
};
struct Pending {
    ImageRequest request;
    std::weak_ptr<Later> later;
};
// Only the main thread hands pictures out and completes them.
std::vector<Pending>& pending() {
    static auto* list = new std::vector<Pending>;
    return *list;
}

Decoded decoded_or_taken(const ImageRequest& request) {
    Decoded decoded;
    if (!preloader().take(request, decoded)) decoded = decode(request);
    return decoded;
}

[[noreturn]] void fail_to_load(const std::string& file, const std::string& reason) {
    fail("cannot load image '" + file + "': " + reason);
}

}  // namespace

void wait_for_decoding() {
    preloader().wait_until_idle();
}

void preload_images(const std::vector<ImageRequest>& requests) {
    preloader().start(requests);
}

Surface load_image(const std::string& file, int width, int height) {
    return load_image(ImageRequest{file, width, height});
}

Surface load_image(const ImageRequest& request) {
    if (!request.after_first_frame) {
        Decoded decoded = decoded_or_taken(request);
        if (!decoded.error.empty()) fail_to_load(request.file, decoded.error);
        return decoded.image;
    }
    // Read twice, now and when decoded, so that a bad file still stops start-up before
    // anything is drawn: reading is cheap beside decoding.
    check_image_files({request});
    auto later = std::make_shared<Later>();
    pending().push_back({request, later});
    return Surface::follow(std::shared_ptr<SDL_Surface*>(later, &later->raw));
}

void check_image_files(const std::vector<ImageRequest>& requests) {
#ifndef __EMSCRIPTEN__
    for (const ImageRequest& request : requests) {
        std::vector<unsigned char> bytes;
        if (std::string error = checked_file(request.file, bytes); !error.empty()) {
            fail_to_load(request.file, error);
        }
    }
#else
    (void)requests;
#endif
}

struct ShownPicture::Held {
    ImageRequest request;
    Surface pixels;
    std::uint64_t drawn_in = 0;  // the frame that last asked for the pixels
    bool asked_page = false;     // whether the page was asked for the file (in the browser)
};

namespace {

// The frames begun, and every ShownPicture there is; only the main thread draws and begins frames.
struct ShownPictures {
    std::uint64_t frame = 0;
    std::vector<std::weak_ptr<ShownPicture::Held>> all;
};
ShownPictures& shown_pictures() {
    static auto* pictures = new ShownPictures;
    return *pictures;
}

}  // namespace

ShownPicture::ShownPicture(ImageRequest request)
    : held_(std::make_shared<Held>(Held{std::move(request), {}, 0, false})) {
    // As for a picture put off: a bad file stops the program now, not when it is first shown.
    check_image_files({held_->request});
    shown_pictures().all.push_back(held_);
}

const Surface& ShownPicture::shown() const {
    static const Surface none;
    if (!held_) return none;
    Held& held = *held_;
    held.drawn_in = shown_pictures().frame;
    if (held.pixels) return held.pixels;
#ifdef __EMSCRIPTEN__
    // The page fetches these files after the first frame, some only when first drawn (the hall's
    // pictures, which it is told of once): until then, nothing to draw.
    if (!std::filesystem::exists(held.request.file)) {
        if (!held.asked_page) {
            held.asked_page = true;
            ask_page_for_file(held.request.file);
        }
        return held.pixels;
    }
#endif
    Decoded decoded = decode(held.request);
    if (!decoded.error.empty()) fail_to_load(held.request.file, decoded.error);
    held.pixels = std::move(decoded.image);
    return held.pixels;
}

bool ShownPicture::decoded() const {
    return held_ && held_->pixels;
}

void release_undrawn_pictures() {
    ShownPictures& pictures = shown_pictures();
    ++pictures.frame;
    std::erase_if(pictures.all, [&](const std::weak_ptr<ShownPicture::Held>& weak) {
        const std::shared_ptr<ShownPicture::Held> held = weak.lock();
        if (!held) return true;
        if (held->drawn_in + 1 < pictures.frame) held->pixels = {};
        return false;
    });
}

void finish_loading_images() {
    preloader().release_put_off();
    std::vector<Pending>& list = pending();
    if (list.empty()) return;
#ifdef __EMSCRIPTEN__
    // Until the page has fetched their files, the pictures stay empty and are drawn as nothing.
    // The files of one fetch appear together, between two frames.
    for (const Pending& p : list) {
        if (!std::filesystem::exists(p.request.file)) return;
    }
#endif
    for (const Pending& p : list) {
        // Taken even when nobody holds the picture any more, so that its decoding is not left
        // behind.
        Decoded decoded = decoded_or_taken(p.request);
        if (!decoded.error.empty()) fail_to_load(p.request.file, decoded.error);
        if (const std::shared_ptr<Later> later = p.later.lock()) {
            later->owner = decoded.image;
            later->raw = decoded.image.raw();
        }
    }
    list.clear();
}

}  // namespace platform
