#pragma once

#include <string>

#include "platform/surface.h"

namespace platform {

// Loads a JPEG or PNG from the working directory, stretched to exactly (width, height).
// A file that cannot be loaded ends the program with one line on stderr and status 1.
Surface load_image(const std::string& file, int width, int height);

}  // namespace platform
