#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "platform/image_file.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/bad_pictures.h"
#include "support/demo_driver.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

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
    }
}

TEST(App, ClosingTheWindowQuitsOnEveryScreenAndHandlesNothingAfterIt) {
    auto app = test::make_app(1600);
    struct Case {
        ActiveScreen screen;
        platform::Point button;  // one that would leave the screen
    };
    const Case cases[] = {
        {app->menu_screen.get(),
         app->menu_screen->buttons[MenuControl::demonstration].rect.center()},
        {app->authors_screen.get(),
         app->authors_screen->buttons[AuthorsControl::back].rect.center()},
        {app->demo_screen.get(), app->demo_screen->buttons[DemoControl::back].rect.center()},
        {app->theory_screen.get(), app->theory_screen->buttons[TheoryControl::back].rect.center()},
    };
    for (const Case& c : cases) {
        app->quit = false;
        app->active_screen = c.screen;
        test::push_quit();
        test::click(*app, c.button);
        app->run_frame();
        EXPECT_TRUE(app->quit);
        EXPECT_EQ(app->active_screen, c.screen) << "a click after the close was handled";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

TEST(App, RunReturnsSuccessOnceQuit) {
    auto app = test::make_app(1600);
    test::push_quit();
    // A loop that did not end would be stopped here, the whole test program with it.
    alarm(20);
    EXPECT_EQ(app->run(0), 0);
    alarm(0);
    EXPECT_TRUE(app->quit);
}

// The window shows the title before the other screens are made. A press that comes before
// they are, in the very first frame, still reaches its screen, which that frame draws.
TEST(App, APressInTheFirstFrameReachesItsScreen) {
    struct Case {
        MenuControl::ButtonName press;
        std::size_t opens;  // its place in ActiveScreen
    };
    const Case cases[] = {
        {MenuControl::demonstration, 2}, {MenuControl::theory, 3}, {MenuControl::authors, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        auto app = test::make_app_before_first_frame(1600);
        ASSERT_FALSE(app->authors_screen || app->demo_screen || app->theory_screen);
        test::click(*app, app->menu_screen->buttons[c.press].rect.center());
        app->run_frame();
        const ActiveScreen owned[] = {app->menu_screen.get(), app->authors_screen.get(),
                                      app->demo_screen.get(), app->theory_screen.get()};
        ASSERT_EQ(app->active_screen, owned[c.opens]);
        // Back is the first button of each of the three, where the title has none.
        const platform::Rect back =
            std::visit([](auto* s) { return s->buttons.front().rect; }, app->active_screen);
        EXPECT_EQ(app->screen.pixel({back.x + 2, back.y + 2}), (platform::Color{240, 240, 240}))
            << "the screen opened is not drawn in the frame of the press";
    }
}

// Keys can press two of the title's buttons in one batch of events, which the title handles to
// its end: a screen opened, then "RUS/ENG", which replaces that very screen. The new one is
// shown, in the new language (a screen left shown after it was replaced was drawn from freed
// memory).
TEST(App, TheTitlesLanguageSwitchReplacingTheScreenJustOpenedShowsTheNewOne) {
    for (const MenuControl::ButtonName opened :
         {MenuControl::demonstration, MenuControl::authors}) {
        SCOPED_TRACE(opened);
        auto app = test::make_app(1600);
        // Tab to the button opened, Enter, Tab on to RUS/ENG, Enter: all in one frame.
        for (int i = 0; i <= static_cast<int>(opened); ++i) test::push_key(SDLK_TAB);
        test::push_key(SDLK_RETURN);
        for (int i = static_cast<int>(opened); i < static_cast<int>(MenuControl::language); ++i) {
            test::push_key(SDLK_TAB);
        }
        test::push_key(SDLK_RETURN);
        app->run_frame();
        EXPECT_FALSE(app->russian);
        const ActiveScreen shown = opened == MenuControl::demonstration
                                       ? ActiveScreen(app->demo_screen.get())
                                       : ActiveScreen(app->authors_screen.get());
        EXPECT_EQ(app->active_screen, shown);
        app->run_frame();
    }
}

// "RUS/ENG" on the title before the other screens are made: they come with the second frame,
// in the language the presses left.
TEST(App, ALanguageSwitchBeforeTheOtherScreensAreMadeGivesThemItsLanguage) {
    struct Case {
        int presses;
        bool russian;
        const char* back;
    };
    for (const Case& c : {Case{1, false, "Back"}, Case{2, true, "Назад"}}) {
        SCOPED_TRACE(c.presses);
        auto app = test::make_app_before_first_frame(1600);
        const platform::Point rus_eng =
            app->menu_screen->buttons[MenuControl::language].rect.center();
        test::move_pointer(*app, rus_eng);
        for (int i = 0; i < c.presses; ++i) test::push_mouse_down(rus_eng);
        app->run_frame();
        EXPECT_EQ(app->russian, c.russian);
        EXPECT_FALSE(app->authors_screen || app->demo_screen || app->theory_screen)
            << "made before the first frame was out";
        app->run_frame();
        ASSERT_TRUE(app->authors_screen && app->demo_screen && app->theory_screen);
        EXPECT_TRUE(test::labelled(app->demo_screen->buttons[DemoControl::back], c.back));
        EXPECT_TRUE(test::labelled(app->authors_screen->buttons[AuthorsControl::back], c.back));
        EXPECT_TRUE(test::labelled(app->theory_screen->buttons[TheoryControl::back], c.back));
        EXPECT_EQ(app->active_screen, ActiveScreen(app->menu_screen.get()));
    }
}

// A working directory with copies of every picture, one of which may then be broken.
class PictureFolder {
  public:
    PictureFolder()
        : dir_(std::filesystem::temp_directory_path() /
               ("sumdemo-pictures-" + std::to_string(getpid()))),
          old_(std::filesystem::current_path()) {
        std::filesystem::create_directories(dir_);
        for (const auto& entry : std::filesystem::directory_iterator(old_)) {
            std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::filesystem::current_path(dir_);
    }
    ~PictureFolder() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

    void write(const std::string& file, const test::Bytes& bytes) const {
        std::ofstream(dir_ / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void remove(const std::string& file) const { std::filesystem::remove(dir_ / file); }

  private:
    std::filesystem::path dir_;
    std::filesystem::path old_;
};

// Keeps what a dying program wrote, for the table, and asks for exactly one line.
class OneLine : public testing::MatcherInterface<const std::string&> {
  public:
    OneLine(std::string expected, std::string* seen)
        : expected_(std::move(expected)), seen_(seen) {}
    bool MatchAndExplain(const std::string& stderr_text,
                         testing::MatchResultListener*) const override {
        *seen_ = stderr_text;
        return stderr_text == expected_;
    }
    void DescribeTo(std::ostream* os) const override { *os << "is \"" << expected_ << "\""; }

  private:
    std::string expected_;
    std::string* seen_;
};

// Start-up in bounded time and memory: a decoder that hung would be killed, one that asked for
// gigabytes refused.
void start_up_within_bounds() {
    alarm(20);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer reserves far more address space itself
    const rlimit memory{1L << 30, 1L << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    App app(1600);
}

// Each picture of the program missing, empty, cut short, of another format, or claiming an
// absurd size: one clear line naming it and the reason, status 1, in bounded time and memory.
class BadPicture : public testing::TestWithParam<const char*> {};

TEST_P(BadPicture, StopsStartUpWithOneClearLine) {
    const std::string file = GetParam();
    const test::Bytes good = test::picture_bytes(file);
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* fault;
        std::optional<test::Bytes> bytes;  // none: the file is missing
        std::string reason;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "No such file or directory"},
        {"empty", test::Bytes{}, "the file is empty"},
        {"cut short", test::first_half(good), "the file is cut short"},
        {"another format", test::Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
         "it is not a PNG or JPEG picture"},
        {"absurd size", test::claiming_size(good, 60000, 60000),
         "the picture claims 60000 x 60000 pixels, far more than any picture of this program"},
    };
    for (const Case& c : cases) {
        PictureFolder folder;
        if (c.bytes) {
            folder.write(file, *c.bytes);
        } else {
            folder.remove(file);
        }
        const std::string line = "sumdemo: cannot load image '" + file + "': " + c.reason + "\n";
        std::string seen;
        EXPECT_EXIT(start_up_within_bounds(), testing::ExitedWithCode(1),
                    testing::MakeMatcher(new OneLine(line, &seen)))
            << c.fault;
        std::printf("%-16s %-15s status 1  %s", file.c_str(), c.fault, seen.c_str());
    }
}

// A theory page is decoded only when it is shown: garbled once start-up has checked it and every
// decoding thread has gone idle, it lets the program run on through the title and the pages
// before it, fails to decode in the frame that shows it, and ends the program with its one line
// and status 1 from the main thread (the PNG library says a line of its own before it).
TEST(AppDeathTest, APageIsDecodedOnlyWhenShownAndItsFailureStopsTheProgram) {
    PictureFolder folder;
    const test::Bytes garbled = test::with_garbled_pixels(test::picture_bytes("th3.png"));
    const auto run = [&](int pages_turned) {
        App app(1600);
        platform::wait_for_decoding();
        folder.write("th3.png", garbled);
        app.run_frame();
        app.run_frame();
        app.active_screen = app.theory_screen.get();
        for (int i = 0; i <= pages_turned; ++i) {
            app.run_frame();
            app.theory_screen->next_page();
        }
        std::exit(0);
    };
    EXPECT_EXIT(run(1), testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(run(2), testing::ExitedWithCode(1),
                testing::ContainsRegex(
                    "^(libpng[^\n]*\n)?sumdemo: cannot load image 'th3.png': [^\n]+\n$"));
}

std::string file_test_name(const testing::TestParamInfo<const char*>& file) {
    std::string name = file.param;
    for (char& ch : name) {
        if (ch == '.') ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, BadPicture,
                         testing::Values("orv_logo.jpg", "vma_logo.jpg", "me.jpg", "ermak.jpg",
                                         "CodeCogsEqn.png", "norm.png", "th1.png", "th2.png",
                                         "th3.png", "th4.png", "th5.png", "th6.png"),
                         file_test_name);

}  // namespace

namespace {

// Some window managers resize even a fixed-size window; SDL then refuses the old surface.
TEST(App, AWindowWhoseSizeChangesKeepsShowingFrames) {
    auto app = test::make_app(1600);
    app->run_frame();
    const platform::Rect demonstration = app->menu_screen->buttons[MenuControl::demonstration].rect;
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1500, 850}, Case{1700, 950}, Case{1600, 900}}) {
        SDL_SetWindowSize(platform::raw_window(app->window), c.width, c.height);
        app->run_frame();
        // Every holder of the window surface follows it, and the design layout stays.
        EXPECT_EQ(app->screen.width(), c.width);
        EXPECT_EQ(app->menu_screen->screen.height(), c.height);
        EXPECT_EQ(app->screen.pixel({demonstration.x + 2, demonstration.y + 2}),
                  (platform::Color{240, 240, 240}))
            << c.width;
        EXPECT_EQ(app->screen.pixel({c.width - 1, 1}), (platform::Color{255, 255, 255}));
        EXPECT_EQ(SDL_UpdateWindowSurface(platform::raw_window(app->window)), 0) << SDL_GetError();
        app->run_frame();  // the next frame, reusing what is shown
        EXPECT_EQ(app->screen.pixel({demonstration.x + 2, demonstration.y + 2}),
                  (platform::Color{240, 240, 240}));
    }
}

}  // namespace

namespace {

// The variables that choose a locale, set for a test and put back after it with the locale.
class LocaleEnvironment {
  public:
    LocaleEnvironment() : ctype_(std::setlocale(LC_CTYPE, nullptr)) {
        for (const char* name : names_) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (saved_[i]) {
                setenv(names_[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(names_[i]);
            }
        }
        std::setlocale(LC_CTYPE, ctype_.c_str());
    }
    // Only `name` set to `value` among LC_ALL, LC_CTYPE, LC_NUMERIC and LANG; none for null.
    void choose(const char* name, const char* value) const {
        for (const char* n : names_) {
            if (n != std::string_view("LOCPATH")) unsetenv(n);
        }
        if (name != nullptr) setenv(name, value, 1);
    }

  private:
    const std::vector<const char*> names_{"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LANG", "LOCPATH"};
    std::vector<std::optional<std::string>> saved_;
    std::string ctype_;
};

// The window's Cyrillic name needs the environment's characters, but only those: in a Russian
// locale the numbers of the lesson, and whatever the C library writes, keep their point. Run
// with the Russian locale that ctest makes in the build folder (tests/CMakeLists.txt).
TEST(App, TakesTheCharactersOfTheEnvironmentAndNumbersKeepTheirPoint) {
    const LocaleEnvironment environment;
    setenv("LOCPATH", SUMDEMO_TEST_LOCALES, 1);
    if (locale_t russian = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", nullptr)) {
        freelocale(russian);
    } else {
        GTEST_SKIP() << "no locale ru_RU.UTF-8 here, nor in " SUMDEMO_TEST_LOCALES
                        " (made by localedef from Debian's 'locales')";
    }
    struct Case {
        const char* variable;  // the one set, to ru_RU.UTF-8; none for null
        const char* characters;
    };
    const Case cases[] = {
        {"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "ru_RU.UTF-8"}, {"LC_NUMERIC", "C"}, {nullptr, "C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable ? c.variable : "none");
        environment.choose(c.variable, "ru_RU.UTF-8");
        test::DemoDriver driver(1600);
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), c.characters);
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        driver.app->show_bell = true;
        driver.choose(DemoControl::left_templates, Template::bernoulli);
        driver.choose(DemoControl::right_templates, Template::bernoulli);
        driver.finish_pass();
        driver.frame();
        ASSERT_TRUE(driver.demo().bell);
        EXPECT_EQ(driver.demo().bell->texts[0], "E[S] = 0.1 + 0.1 = 0.2");
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 0.5);
        EXPECT_STREQ(printed, "0.5");
    }
}

}  // namespace
