#include "platform/image_file.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/draw.h"
#include "platform/system.h"

namespace platform {

Surface load_image(const std::string& file, int width, int height) {
    // Ask the file system first: its reason ("No such file or directory") says more than the
    // decoder's.
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        std::fclose(f);
    } else {
        fail("cannot load image '" + file + "': " + std::strerror(errno));
    }
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (raw == nullptr) fail("cannot load image '" + file + "': " + IMG_GetError());
    return scaled(Surface::adopt(raw), width, height);
}

}  // namespace platform
