#include "platform/picture_check.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/image_file.h"
#include "platform/system.h"
#include "support/bad_pictures.h"

namespace {

using test::Bytes;
using test::claiming_size;
using test::first_half;

TEST(PictureCheck, TellsWhatIsWrongBeforeAnyDecoderSees) {
    const Bytes png = test::picture_bytes("th1.png");
    const Bytes jpeg = test::picture_bytes("me.jpg");
    ASSERT_GT(png.size(), 100u);
    ASSERT_GT(jpeg.size(), 100u);
    Bytes damaged = png;
    damaged[png.size() / 2] ^= 0x55;  // inside the picture data
    Bytes without_end = jpeg;
    without_end.resize(jpeg.size() - 2);  // no end marker

    struct Case {
        const char* what;
        Bytes bytes;
        const char* problem;  // a part of the answer; "" for none
    };
    const Case cases[] = {
        {"a whole PNG", png, ""},
        {"a whole JPEG", jpeg, ""},
        {"an empty file", {}, "the file is empty"},
        {"half a PNG", first_half(png), "cut short"},
        {"half a JPEG", first_half(jpeg), "cut short"},
        {"a JPEG without its end", without_end, "cut short"},
        {"a PNG with a changed byte", damaged, "checksum"},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG or JPEG"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {"a PNG of 100000 x 100000", claiming_size(png, 100000, 100000), "100000 x 100000"},
        {"a PNG of 0 x 5", claiming_size(png, 0, 5), "no pixels"},
        {"a PNG of 9000 x 9000", claiming_size(png, 9000, 9000), "9000 x 9000"},
        {"a JPEG of 65000 x 65000", claiming_size(jpeg, 65000, 65000), "65000 x 65000"},
        {"a PNG of 4000 x 3000", claiming_size(png, 4000, 3000), ""},
    };
    for (const Case& c : cases) {
        const std::string problem = platform::picture_problem(c.bytes);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        }
    }
}

// Opaque pictures are converted to the window's format without SDL's converter, which is
// several times slower for them; pictures with transparency (the theory pages, whose parts under
// the screen's heading and page label are transparent) keep their alpha: every pixel of every
// picture as SDL's conversion gives it.
TEST(Pictures, EveryPictureKeepsEveryPixel) {
    platform::init_graphics();
    for (const char* file : {"CodeCogsEqn.png",
                             "ermak.jpg",
                             "me.jpg",
                             "norm.png",
                             "orv_logo.jpg",
                             "th1.png",
                             "th2.png",
                             "th3.png",
                             "th4.png",
                             "th5.png",
                             "th6.png",
                             "vma_logo.jpg",
                             "CodeCogsEqn_hall.png",
                             "th1_hall.png",
                             "th2_hall.png",
                             "th3_hall.png",
                             "th4_hall.png",
                             "th5_hall.png",
                             "th6_hall.png",
                             "norm_hall.png"}) {
        SCOPED_TRACE(file);
        SDL_Surface* raw = IMG_Load(file);
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        const Uint32 format =
            raw->format->Amask != 0 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(raw, format, 0);
        SDL_FreeSurface(raw);
        const platform::Surface loaded = platform::load_image(file, expected->w, expected->h);
        ASSERT_EQ(loaded.raw()->format->format, format);
        int wrong = 0;
        for (int y = 0; y < expected->h; ++y) {
            for (int x = 0; x < expected->w; ++x) {
                Uint8 r, g, b, a;
                const Uint32 v =
                    static_cast<const Uint32*>(expected->pixels)[y * expected->pitch / 4 + x];
                SDL_GetRGBA(v, expected->format, &r, &g, &b, &a);
                if (loaded.pixel({x, y}) != platform::Color{r, g, b, a}) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(expected);
    }
}

// The normal picture lies over the middle of the sum's histogram and lets its columns show
// through: stretched to its size on the screen and drawn over each colour it can lie on, every
// pixel is its own colour blended by its alpha. SDL's blitters divide by 256 rather than 255, a
// step or two off; a picture whose alpha were dropped would be off by up to 255.
TEST(Pictures, PartlyTransparentPictureIsBlended) {
    platform::init_graphics();
    struct Case {
        double scale;
        platform::Color ground;
    };
    const Case cases[] = {
        {1.0, {255, 255, 255}}, {1600.0 / 1920, {100, 100, 100}}, {1366.0 / 1920, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const platform::Surface norm = platform::load_image(
            "norm.png", static_cast<int>(420 * c.scale), static_cast<int>(300 * c.scale));
        const platform::Surface target = platform::Surface::create(norm.width(), norm.height());
        platform::fill(target, c.ground);
        platform::blit(target, norm, {0, 0});
        int clear = 0, partial = 0, wrong = 0;
        for (int y = 0; y < norm.height(); ++y) {
            for (int x = 0; x < norm.width(); ++x) {
                const platform::Color src = norm.pixel({x, y});
                const platform::Color got = target.pixel({x, y});
                if (src.a == 0) ++clear;
                if (src.a > 0 && src.a < 255) ++partial;
                auto blended = [&](int s, int g) { return (s * src.a + g * (255 - src.a)) / 255; };
                if (std::abs(got.r - blended(src.r, c.ground.r)) > 3 ||
                    std::abs(got.g - blended(src.g, c.ground.g)) > 3 ||
                    std::abs(got.b - blended(src.b, c.ground.b)) > 3) {
                    ++wrong;
                }
            }
        }
        const int all = norm.width() * norm.height();
        EXPECT_GT(clear, all / 4) << "the ground no longer shows through most of the picture";
        EXPECT_GT(partial, all / 20) << "the bands are no longer tinted";
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
