#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// An image file of the working directory and the size it is to be stretched to.
struct ImageRequest {
    std::string file;
    int width = 0;
    int height = 0;
    // Decoded only after the first frame has been shown (pictures that no first frame needs);
    // the file is still checked at once.
    bool after_first_frame = false;
    // Drawn through a ShownPicture, decoded only while shown: never decoded ahead.
    bool while_shown = false;
};

// Starts decoding these images on other threads, so that start-up does not wait for them one
// after the other; load_image then takes each of them from there, once.
void preload_images(const std::vector<ImageRequest>& requests);

// Returns when no other thread decodes a picture any more. The program must not end under one:
// pictures no first frame needs may still be decoding when it is closed.
void wait_for_decoding();

// Loads a JPEG or PNG from the working directory, stretched to exactly (width, height).
// A file that cannot be loaded ends the program with one line on stderr and status 1.
Surface load_image(const std::string& file, int width, int height);
// A picture whose request is decoded after the first frame comes back empty, and its pixels
// appear in it when finish_loading_images has run; its file is read and checked now, and a bad
// one ends the program at once, as above. (In the browser the page fetches these files after the
// first frame: they are checked when decoded.)
Surface load_image(const ImageRequest& request);

// Reads and checks each file as load_image does for a picture decoded after the first frame,
// and ends the program the same way at a bad one; for the pictures of screens made after the
// first frame, checked before it. (In the browser it does nothing: the page fetches these files
// after the first frame.)
void check_image_files(const std::vector<ImageRequest>& requests);

// A picture that holds its pixels only while frames draw it: for the large pictures that a screen
// shows one at a time, or only at the hall's sizes (the theory pages, the hall's formula), which
// kept all together would take more memory than the rest of the program. The first frame that
// draws it decodes it; the start of a frame after one that did not draw it lets the pixels go.
// Decoded again, the file gives the same pixels, so no frame shows a difference. Its file is read
// and checked when it is made, and a bad one ends the program at once, as for load_image; one
// that still fails to decode when it is shown ends it the same way.
class ShownPicture {
  public:
    ShownPicture() = default;
    explicit ShownPicture(ImageRequest request);

    // The pixels, for a frame that draws them: decoded now unless the frame before drew them
    // too. (In the browser: empty, and drawn as nothing, until the page has fetched the file.)
    const Surface& shown() const;
    // Whether it holds its pixels now.
    bool decoded() const;

    struct Held;  // image_file.cpp

  private:
    std::shared_ptr<Held> held_;
};

// A frame begins (FrameRecording): the pictures of ShownPicture that the last frame did not draw
// let go of their pixels.
void release_undrawn_pictures();

// Completes every picture whose decoding was put off, waiting for it where it is not ready; a
// picture that cannot be decoded ends the program with the same one line. Does nothing when none
// is outstanding. The main loop calls it after its first frame, and a picture drawn before then
// is completed where it is drawn. In the browser it does nothing until the page has fetched the
// files, and those pictures are drawn as nothing until then.
void finish_loading_images();

}  // namespace platform
