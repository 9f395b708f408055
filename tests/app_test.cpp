#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "authors_screen.h"
#include "demo_screen.h"
#include "menu_screen.h"
#include "support/test_app.h"
#include "theory_screen.h"

namespace {

TEST(App, WindowFollowsTheDesktopWidthAndTheSizeLineComesLast) {
    struct Case {
        int desktop;
        double scale;
        const char* line;
    };
    const Case cases[] = {{1600, 1600 / 1920.0, "(1600, 900)\n"},
                          {1920, 1.0, "(1920, 1080)\n"},
                          {1366, 1366 / 1920.0, "(1366, 768)\n"}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        auto app = test::make_app(c.desktop);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(app->scale, c.scale);
        EXPECT_TRUE(app->russian);
        EXPECT_TRUE(std::holds_alternative<MenuScreen*>(app->active_screen));
        EXPECT_EQ(std::get<MenuScreen*>(app->active_screen), app->menu_screen.get());
        EXPECT_TRUE(app->authors_screen && app->demo_screen && app->theory_screen);
        EXPECT_FALSE(app->active_screen_summing());
    }
}

TEST(AppDeathTest, ClosingTheWindowEndsTheProcessOnEveryScreen) {
    auto app = test::make_app(1600);
    const ActiveScreen screens[] = {app->menu_screen.get(), app->authors_screen.get(),
                                    app->demo_screen.get(), app->theory_screen.get()};
    for (const ActiveScreen& screen : screens) {
        app->active_screen = screen;
        // The close comes first; the click after it must not be handled.
        test::push_quit();
        test::click(*app, {1, 1});
        EXPECT_EXIT(app->run_frame(), testing::ExitedWithCode(0), "");
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// A working directory holding every image but one.
class MissingImage {
  public:
    explicit MissingImage(const std::string& missing)
        : dir_(std::filesystem::temp_directory_path() /
               ("sumdemo-missing-" + std::to_string(getpid()))),
          old_(std::filesystem::current_path()) {
        std::filesystem::create_directories(dir_);
        for (const auto& entry : std::filesystem::directory_iterator(old_)) {
            if (entry.path().filename() != missing) {
                std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        std::filesystem::current_path(dir_);
    }
    ~MissingImage() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

  private:
    std::filesystem::path dir_;
    std::filesystem::path old_;
};

TEST(AppDeathTest, AMissingImageStopsStartUpWithOneClearLine) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"vma_logo.jpg",
         "^sumdemo: cannot load image 'vma_logo\\.jpg': No such file or directory\n$"},
        {"ermak.jpg", "^sumdemo: cannot load image 'ermak\\.jpg': No such file or directory\n$"},
        {"norm.png", "^sumdemo: cannot load image 'norm\\.png': No such file or directory\n$"},
        {"th6.png", "^sumdemo: cannot load image 'th6\\.png': No such file or directory\n$"},
    };
    for (const Case& c : cases) {
        MissingImage dir(c.file);
        EXPECT_EXIT(App app(1600), testing::ExitedWithCode(1), c.message);
    }
}

TEST(AppDeathTest, AnUnreadableImageNamesTheDecodersReason) {
    MissingImage dir("orv_logo.jpg");
    {
        std::FILE* f = std::fopen("orv_logo.jpg", "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    EXPECT_EXIT(App app(1600), testing::ExitedWithCode(1),
                "^sumdemo: cannot load image 'orv_logo\\.jpg': .+\n$");
}

}  // namespace

namespace {

// Some window managers resize even a fixed-size window; SDL then refuses the old surface.
TEST(App, AWindowWhoseSizeChangesKeepsShowingFrames) {
    auto app = test::make_app(1600);
    app->run_frame();
    const platform::Rect demonstration = app->menu_screen->buttons[0].rect;
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1500, 850}, Case{1700, 950}, Case{1600, 900}}) {
        SDL_SetWindowSize(app->window.raw(), c.width, c.height);
        app->run_frame();
        // Every holder of the window surface follows it, and the design layout stays.
        EXPECT_EQ(app->screen.width(), c.width);
        EXPECT_EQ(app->menu_screen->screen.height(), c.height);
        EXPECT_EQ(app->screen.pixel({demonstration.x + 2, demonstration.y + 2}),
                  (platform::Color{240, 240, 240}))
            << c.width;
        EXPECT_EQ(app->screen.pixel({c.width - 1, 1}), (platform::Color{255, 255, 255}));
        EXPECT_EQ(SDL_UpdateWindowSurface(app->window.raw()), 0) << SDL_GetError();
        app->run_frame();  // the next frame, reusing what is shown
        EXPECT_EQ(app->screen.pixel({demonstration.x + 2, demonstration.y + 2}),
                  (platform::Color{240, 240, 240}));
    }
}

}  // namespace
