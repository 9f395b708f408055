#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// An image file of the working directory and the size it is to be stretched to.
struct ImageRequest {
    std::string file;
    int width = 0;
    int height = 0;
};

// Starts decoding these images on other threads, so that start-up does not wait for them one
// after the other; load_image then takes each of them from there, once.
void preload_images(const std::vector<ImageRequest>& requests);

// Loads a JPEG or PNG from the working directory, stretched to exactly (width, height).
// A file that cannot be loaded ends the program with one line on stderr and status 1.
Surface load_image(const std::string& file, int width, int height);
inline Surface load_image(const ImageRequest& request) {
    return load_image(request.file, request.width, request.height);
}

}  // namespace platform
