#include "support/fingerprint.h"

#include <SDL.h>

namespace test {

std::uint64_t fingerprint(const platform::Surface& image) {
    SDL_Surface* s = image.raw();
    const SDL_PixelFormat* f = s->format;
    const Uint32 colour = f->Rmask | f->Gmask | f->Bmask;
    // FNV-1a over four interleaved runs of pixels, so that the multiplications overlap; the
    // runs are folded together at the end.
    constexpr std::uint64_t prime = 1099511628211ULL;
    std::uint64_t h[4] = {1469598103934665603ULL, 1, 2, 3};
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int x = 0;
        for (; x + 4 <= s->w; x += 4) {
            for (int i = 0; i < 4; ++i) h[i] = (h[i] ^ (row[x + i] & colour)) * prime;
        }
        for (; x < s->w; ++x) h[0] = (h[0] ^ (row[x] & colour)) * prime;
        h[0] = (h[0] ^ static_cast<std::uint64_t>(s->w)) * prime;  // where each row ends
    }
    SDL_UnlockSurface(s);
    std::uint64_t all = h[0];
    for (int i = 1; i < 4; ++i) all = (all ^ h[i]) * prime;
    return all;
}

}  // namespace test
