// What the browser page is told of the picture and what it may ask, on the desktop build: the
// description of each screen, the narrator's lines and their pace, and the requests of the
// controls' HTML twins carried out as the program's own input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "page/narrator.h"
#include "page/page_bridge.h"
#include "page/page_description.h"
#include "platform/events.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/demo_driver.h"
#include "support/test_app.h"

namespace {

using Name = DemoControl::FocusName;

std::vector<std::string> names(const std::vector<FocusItem>& items) {
    std::vector<std::string> out;
    for (const FocusItem& item : items) out.push_back(item.name);
    return out;
}

// Both histograms given the uniform template on `n` values, so that a pass can begin.
void enter_uniform(test::DemoDriver& d, const std::string& n = "3") {
    d.enter_count(DemoControl::left_count, n);
    d.enter_count(DemoControl::right_count, n);
    d.choose(DemoControl::left_templates, Template::uniform);
    d.choose(DemoControl::right_templates, Template::uniform);
}

TEST(PageDescription, EveryScreenNamedWithItsControlsInBothLanguages) {
    struct Case {
        bool russian;
        int screen;  // the App's screens: title, credits, demonstration, theory
        const char* key;
        const char* name;
        const char* first_control;
    };
    const Case cases[] = {
        {true, 0, "menu", "Титульный экран", "Демонстрация"},
        {false, 0, "menu", "Title screen", "Demonstration"},
        {true, 1, "authors", "Авторы", "Назад"},
        {false, 3, "theory", "Theory, page 1 of 6", "Previous page"},
        {true, 2, "demo", "Демонстрация", "Кол-во значений случайной величины 1"},
        {false, 2, "demo", "Demonstration", "Number of random variable values 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = test::make_app();
        if (!c.russian) app->switch_language(app->menu_screen.get());
        const ActiveScreen screens[] = {app->menu_screen.get(), app->authors_screen.get(),
                                        app->demo_screen.get(), app->theory_screen.get()};
        app->active_screen = screens[c.screen];
        const PageDescription d = describe(*app);
        EXPECT_EQ(d.russian, c.russian);
        EXPECT_EQ(d.screen, c.key);
        EXPECT_EQ(d.screen_name, c.name);
        ASSERT_FALSE(d.controls.empty());
        EXPECT_EQ(d.controls.front().name, c.first_control);
        std::visit([&](auto* s) { EXPECT_EQ(names(d.controls), names(s->controls())); },
                   app->active_screen);
        EXPECT_NE(d.canvas_label.find(c.name), std::string::npos) << d.canvas_label;
    }
}

// Everything the picture says is there in words: the title's six lines and its emblems, the
// credits' names with their roles, the count boxes' labels, the step texts, the formula and the
// Gauss picture (the design's, or with the curve on its bands on the sum's values).
TEST(PageDescription, TheWordsOfEveryScreenAreThereInWords) {
    auto has = [](const std::vector<std::string>& words, const std::string& want) {
        for (const std::string& line : words) {
            if (line.find(want) != std::string::npos) return true;
        }
        return false;
    };
    for (const bool ru : {true, false}) {
        SCOPED_TRACE(ru ? "Russian" : "English");
        auto app = test::make_app();
        if (!ru) app->switch_language(app->menu_screen.get());
        const PageDescription title = describe(*app);
        const std::vector<std::string>& lines =
            ru ? app->menu_screen->strings : app->menu_screen->eng_strings;
        ASSERT_EQ(title.words.size(), 7u);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(title.words[i], lines[i]);
        EXPECT_TRUE(
            has(title.words, ru ? "Эмблемы: Велмарская академия" : "Emblems: Velmar Academy"));

        app->active_screen = app->authors_screen.get();
        const std::vector<std::string> credits = describe(*app).words;
        for (const char* want :
             ru ? std::vector<const char*>{"Лектор: Ерашов Тихон Велимирович",
                                           "Руководитель: Мирская Ульяна Тимуровна",
                                           "Авторы, на фотографиях: Збруев Лука, Тальцев Ермак"}
                : std::vector<const char*>{
                      "Lecturer: Erashov Tikhon Velimirovich", "Head: Ulyana Timurovna Mirskaya",
                      "Authors, in their photographs: Zbruev Luka, Taltsev Ermak"}) {
            EXPECT_TRUE(has(credits, want)) << want << " in " << ::testing::PrintToString(credits);
        }
    }

    test::DemoDriver d(1920, true);
    const PageDescription entry = describe(*d.app);
    EXPECT_TRUE(has(entry.words, "Распределение 1. Кол-во значений случайной величины:"));
    EXPECT_TRUE(has(entry.words, "Распределение 2. Кол-во значений случайной величины:"));
    EXPECT_FALSE(entry.formula);
    d.demo().toggle_formula();
    EXPECT_TRUE(describe(*d.app).formula);
    enter_uniform(d, "2");
    d.frame();
    d.finish_pass({}, 100000);
    d.frame();
    d.press_checkbox_2();
    d.frame();
    PageDescription sum = describe(*d.app);
    EXPECT_TRUE(has(sum.words, "Шаг: 1"));
    EXPECT_TRUE(has(sum.words, "Шагов доступно: "));
    EXPECT_FALSE(has(sum.words, "Кол-во значений"));
    EXPECT_TRUE(has(sum.words, "Нормальное распределение: φ(z)"));
    EXPECT_TRUE(has(sum.words, "P(|Z| < 2) = 95.4 %"));
    // Two values each, 0 and 1: the sum's mean 1, its σ 0.707.
    d.demo().toggle_bell();
    d.frame();
    sum = describe(*d.app);
    EXPECT_TRUE(
        has(sum.words, "Полосы под кривой вокруг E[S] = 1.0: ±1σ, от 0.293 до 1.71, 68.3 %"))
        << ::testing::PrintToString(sum.words);
    EXPECT_TRUE(has(sum.words, "±3σ, от -1.12 до 3.12, 99.7 %"));
    EXPECT_NE(page_json(sum).find(R"("words":["Шаг: 1",)"), std::string::npos);
}

TEST(PageDescription, TheoryPageFollowsThePageShown) {
    auto app = test::make_app();
    app->active_screen = app->theory_screen.get();
    app->theory_screen->next_page();
    app->theory_screen->next_page();
    const PageDescription d = describe(*app);
    EXPECT_EQ(d.theory_page, 3);
    EXPECT_EQ(d.screen_name, "Теория, страница 3 из 6");
}

// The values start at each histogram's first; the sum's at the sum of its operands' first.
TEST(PageDescription, TablesHoldTheValuesAndProbabilities) {
    test::DemoDriver d(1920, false);
    enter_uniform(d, "4");
    d.demo().left_graph.first_value = 1;
    d.demo().right_graph.first_value = 1;
    const Graph sum = d.demo().build_result_graph_plot();
    EXPECT_EQ(sum.first_value, 2);
    EXPECT_EQ(column_value(sum, 3), 5);
    PageDescription desc = describe(*d.app);
    ASSERT_EQ(desc.tables.size(), 2U) << "no sum before its pass";
    EXPECT_EQ(desc.tables[0].caption, "Distribution 1: 4 values from 1 to 4, total 1.0");
    ASSERT_EQ(desc.tables[0].rows.size(), 4U);
    EXPECT_EQ(desc.tables[0].rows[0].value, 1);
    EXPECT_EQ(desc.tables[0].rows[0].probability, "0.25");

    d.demo().left_graph.first_value = 0;
    d.demo().right_graph.first_value = 0;
    ASSERT_TRUE(d.frames_until([&] { return d.demo().result_graph.has_value(); }, 100, "a pass"));
    d.finish_pass();
    desc = describe(*d.app);
    ASSERT_EQ(desc.tables.size(), 3U);
    EXPECT_EQ(desc.tables[2].caption, "Sum: 7 values from 0 to 6, total 1.0");
    EXPECT_EQ(desc.tables[2].rows[3].value, 3);
    EXPECT_EQ(desc.tables[2].rows[3].probability, "0.25");
    EXPECT_EQ(desc.tables[2].rows[0].probability, "0.0625");
    EXPECT_NE(desc.canvas_label.find("The pass has ended"), std::string::npos) << desc.canvas_label;
}

// The word after a count agrees with it, as a Russian or English reader says it.
TEST(PageDescription, ACountOfValuesTakesTheWordItsNumberAsks) {
    const struct {
        std::size_t n;
        const char* ru;
        const char* en;
    } cases[] = {
        {1, "1 значение", "1 value"},        {2, "2 значения", "2 values"},
        {4, "4 значения", "4 values"},       {5, "5 значений", "5 values"},
        {11, "11 значений", "11 values"},    {12, "12 значений", "12 values"},
        {14, "14 значений", "14 values"},    {19, "19 значений", "19 values"},
        {21, "21 значение", "21 values"},    {22, "22 значения", "22 values"},
        {111, "111 значений", "111 values"}, {112, "112 значений", "112 values"},
        {201, "201 значение", "201 values"}, {399, "399 значений", "399 values"},
        {0, "0 значений", "0 values"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(count_of_values(true, c.n), c.ru);
        EXPECT_EQ(count_of_values(false, c.n), c.en);
    }
}

TEST(PageDescription, CanvasLabelSaysTheStateAndTheCurveReadout) {
    test::DemoDriver d(1920, true);
    EXPECT_NE(describe(*d.app).canvas_label.find("Шаг 1. Ввод распределений"), std::string::npos);
    d.app->show_bell = true;
    enter_uniform(d);
    ASSERT_TRUE(d.frames_until([&] { return d.demo().result_graph.has_value(); }, 100, "a pass"));
    d.demo().toggle_pause();
    const std::string paused = describe(*d.app).canvas_label;
    EXPECT_NE(paused.find("Пауза"), std::string::npos) << paused;
    d.demo().toggle_pause();
    d.finish_pass();
    d.frame();
    const std::string ended = describe(*d.app).canvas_label;
    EXPECT_NE(ended.find("Проход закончен"), std::string::npos) << ended;
    EXPECT_NE(ended.find("E[S] = "), std::string::npos) << ended;
    EXPECT_NE(ended.find("Отклонение от кривой"), std::string::npos) << ended;
}

TEST(PageDescription, JsonEscapesTextsAndListsEntries) {
    PageDescription d;
    d.screen = "demo";
    d.canvas_label = "a \"quoted\" \\ line\nnext";
    FocusItem item;
    item.id = 13;
    item.name = "Скорость";
    item.role = ControlRole::list;
    item.expanded = true;
    d.controls.push_back(item);
    d.lists.push_back({13, {"x1", "x2"}, 1});
    d.tables.push_back({"Sum", {{2, "0.25"}}, {}});
    // With draws, each row carries its frequency third.
    d.tables.push_back({"Sum", {{2, "0.25"}, {3, "0.75"}}, {"0.2", "0.8"}});
    const std::string json = page_json(d);
    EXPECT_NE(json.find(R"("label":"a \"quoted\" \\ line\u000anext")"), std::string::npos) << json;
    EXPECT_NE(
        json.find(
            R"({"id":13,"role":"list","name":"Скорость","value":"","pressed":false,"checked":false,"expanded":true,"unavailable":false})"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("lists":[{"id":13,"chosen":1,"rows":["x1","x2"]}])"), std::string::npos);
    EXPECT_NE(
        json.find(
            R"("tables":[{"caption":"Sum","rows":[[2,"0.25"]]},{"caption":"Sum","rows":[[2,"0.25","0.2"],[3,"0.75","0.8"]]}])"),
        std::string::npos)
        << json;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
}

// The narrator after each frame of a driver, on its clock.
struct Listener {
    Narrator narrator;
    std::vector<std::string> said;
    void hear(const App& app) {
        if (auto line = narrator.frame(app, app_now)) said.push_back(*line);
    }
    double app_now = 0;
};

// Random sums: the sum's table gains a frequency for each row, the label and the live region say
// N and the distance, and the first draws term by term; the next step drops them all.
TEST(PageDescription, RandomSumsInTheTableTheLabelAndTheLiveRegion) {
    test::DemoDriver d(1920, false);
    d.app->samples = 1000;
    d.app->draw_engine.seed(41);
    Listener l;
    l.hear(*d.app);
    enter_uniform(d, "6");
    ASSERT_TRUE(d.frames_until([&] { return d.demo().result_graph.has_value(); }, 100, "a pass"));
    d.finish_pass();
    for (int i = 0; i < 2; ++i) {
        d.frame();
        l.app_now += 2;
        l.hear(*d.app);
    }
    ASSERT_TRUE(d.demo().draws);
    PageDescription desc = describe(*d.app);
    const HistogramTable& sum = desc.tables.at(2);
    ASSERT_EQ(sum.frequencies.size(), sum.rows.size());
    for (std::size_t s = 0; s < sum.rows.size(); ++s) {
        EXPECT_EQ(sum.frequencies[s], probability_text(d.demo().draws->frequency(s)));
    }
    // The same seed as the draws' own test: its first draws, from 0 here.
    for (const char* part : {"Random sums: N = 1 000", "max |f − P| = 0.0211", "5 + 5 = 10",
                             "2 + 2 = 4", "5 + 4 = 9"}) {
        EXPECT_NE(desc.canvas_label.find(part), std::string::npos) << desc.canvas_label;
    }
    ASSERT_FALSE(l.said.empty());
    EXPECT_NE(l.said.back().find(
                  "Random sums: N = 1 000, largest gap between frequency and probability: 0.0211"),
              std::string::npos)
        << ::testing::PrintToString(l.said);

    d.demo().next_step();
    desc = describe(*d.app);
    for (const HistogramTable& table : desc.tables) EXPECT_TRUE(table.frequencies.empty());
    EXPECT_EQ(desc.canvas_label.find("Random sums"), std::string::npos);
}

TEST(PageNarrator, SaysTheLessonsChangesInItsLanguage) {
    test::DemoDriver d(1920, false);
    Listener l;
    auto frame = [&] {
        d.frame();
        l.app_now += 2;  // apart enough that no line waits for another
        l.hear(*d.app);
    };
    l.hear(*d.app);
    d.enter_count(DemoControl::left_count, "0");
    l.app_now += 2;
    l.hear(*d.app);
    d.enter_count(DemoControl::left_count, "3");
    d.choose(DemoControl::left_templates, Template::uniform);
    l.app_now += 2;
    l.hear(*d.app);
    d.enter_count(DemoControl::right_count, "3");
    d.choose(DemoControl::right_templates, Template::uniform);
    frame();
    d.demo().toggle_pause();
    frame();
    d.demo().toggle_pause();
    frame();
    d.finish_pass({}, 100000);
    frame();
    frame();
    d.demo().switch_language();
    frame();
    const std::vector<std::string> want = {
        "Enter a whole number from 1 to 399",
        "Distribution 1 entered: 3 values from 0 to 2, total 1.0",
        "The pass has begun",
        "Paused",
        "Resumed",
        "The pass has ended. Sum: 5 values from 0 to 4, total 1.0",
        "Русский язык"};
    // The second distribution's line and the pass's start come in one frame, said as one line.
    ASSERT_EQ(l.said.size(), want.size()) << ::testing::PrintToString(l.said);
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NE(l.said[i].find(want[i]), std::string::npos) << l.said[i];
    }
    EXPECT_NE(l.said[2].find("Distribution 2 entered"), std::string::npos) << l.said[2];
}

// With the distribution function shown, the picture's label, the sum's table and the line said
// at the pass's end carry the Berry–Esseen bound and the Kolmogorov distance (two dice: 0.430
// and 0.0833), and with the curve on the corrected distance too; not the curve's readout,
// which the distribution function takes the place of.
TEST(PageDescription, TheDistributionFunctionsNumbersAreSaid) {
    for (const bool curve : {false, true}) {
        SCOPED_TRACE(curve ? "with the curve" : "without the curve");
        test::DemoDriver d(1920, false);
        d.app->show_cdf = true;
        d.app->show_bell = curve;
        Listener l;
        l.hear(*d.app);
        enter_uniform(d, "6");
        d.frame();
        d.finish_pass([&] {
            l.app_now += 2;
            l.hear(*d.app);
        });
        for (int i = 0; i < 2; ++i) {
            d.frame();
            l.app_now += 2;
            l.hear(*d.app);
        }
        const PageDescription desc = describe(*d.app);
        ASSERT_EQ(desc.tables.size(), 3U);
        ASSERT_FALSE(l.said.empty());
        for (const std::string& text : {desc.canvas_label, desc.tables[2].caption, l.said.back()}) {
            EXPECT_NE(text.find("Berry–Esseen: d ≤ 0.430"), std::string::npos) << text;
            EXPECT_NE(text.find("Kolmogorov: d = 0.0833"), std::string::npos) << text;
            EXPECT_EQ(text.find("Continuity-corrected: d = ") != std::string::npos, curve) << text;
            EXPECT_EQ(text.find("E[S] ="), std::string::npos) << text;
        }
    }
}

// In slow motion, ½ as well as ¼, each stop's new sums are said as the pass reaches them; at
// full speed they come too fast to hear and only the pass's end is said. With the curve on,
// the end also says the readout: E, D and the gap to the curve.
TEST(PageNarrator, NewSumsOfEachStopInSlowMotionAndTheCurvesReadoutAtTheEnd) {
    struct Case {
        int slow_motion;
        std::vector<std::string> sums;
    };
    // Two values each: the sums 2, 1 and 0, the largest first, as the pass reaches them.
    const std::vector<std::string> each_stop = {"Сумма 2: 0.25", "Сумма 1: 0.5", "Сумма 0: 0.25"};
    const Case cases[] = {{1, {}}, {2, each_stop}, {4, each_stop}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slow motion 1/" + std::to_string(c.slow_motion));
        test::DemoDriver d(1920, true);
        d.app->slow_motion = c.slow_motion;
        d.app->show_bell = true;
        Listener l;
        l.hear(*d.app);
        enter_uniform(d, "2");
        d.frame();
        d.finish_pass([&] {
            l.app_now += 2;
            l.hear(*d.app);
        });
        for (int i = 0; i < 2; ++i) {
            l.app_now += 2;
            l.hear(*d.app);
            d.frame();
        }
        std::vector<std::string> sums;
        for (const std::string& line : l.said) {
            if (line.rfind("Сумма ", 0) == 0) sums.push_back(line);
        }
        EXPECT_EQ(sums, c.sums) << ::testing::PrintToString(l.said);
        ASSERT_FALSE(l.said.empty());
        for (const char* part : {"Проход закончен", "E[S] = 0.5 + 0.5 = 1.0",
                                 "D[S] = ", "Отклонение от кривой: Δ = "}) {
            EXPECT_NE(l.said.back().find(part), std::string::npos) << l.said.back();
        }
    }
}

// Every switch a viewer makes is said, with its new state, in the language of the moment: the
// curve, the values, slow motion, the hall's sizes, the letter keys, the speed chosen, the Gauss
// box, the formula, a step back; and the farewell at Exit.
TEST(PageNarrator, SaysEverySwitchAndStepBackInBothLanguages) {
    struct Said {
        std::vector<SDL_Keycode> keys;
        std::string russian, english;
    };
    const Said cases[] = {
        {{SDLK_g}, "Колокол над суммой: включено", "Bell curve over the sum: on"},
        {{SDLK_g}, "Колокол над суммой: выключено", "Bell curve over the sum: off"},
        {{SDLK_v}, "Значения на столбцах: включено", "Values on the columns: on"},
        {{SDLK_s}, "Замедление ×½", "Slow motion ×½"},
        {{SDLK_s}, "Замедление ×¼", "Slow motion ×¼"},
        {{SDLK_s}, "Замедление ×1", "Slow motion ×1"},
        {{SDLK_h}, "Крупный шрифт для аудитории: включено", "Lecture hall sizes: on"},
        {{SDLK_f}, "Формула показана", "The formula is shown"},
        {{SDLK_PAGEDOWN, SDLK_END}, "Шаг 2", "Step 2"},
        {{SDLK_PAGEUP}, "Шаг назад: шаг 1", "Back a step: step 1"},
    };
    for (const bool ru : {true, false}) {
        SCOPED_TRACE(ru ? "Russian" : "English");
        test::DemoDriver d(1920, ru);
        Listener l;
        l.hear(*d.app);
        enter_uniform(d, "2");
        d.frame();
        d.finish_pass({}, 100000);
        for (int i = 0; i < 2; ++i) {
            d.frame();
            l.app_now += 2;
            l.hear(*d.app);
        }
        auto heard = [&](const std::string& want) {
            l.app_now += 2;
            l.said.clear();
            l.hear(*d.app);
            ASSERT_EQ(l.said.size(), 1u) << want;
            EXPECT_NE(l.said[0].find(want), std::string::npos) << l.said[0];
        };
        for (const Said& c : cases) {
            for (const SDL_Keycode key : c.keys) test::push_key(key);
            d.frame();
            heard(ru ? c.russian : c.english);
        }
        d.choose(DemoControl::speed_box, 3);
        heard(DemoControl::name(Name::focus_speed, ru) + " x4");
        d.press_checkbox_2();
        heard(ru ? "Показать распределение Гаусса: отмечено" : "Show Gauss distribution: ticked");
        d.app->letter_keys = false;
        heard(ru ? "Клавиши-буквы: выключено" : "Letter keys: off");
        EXPECT_EQ(Narrator::farewell(ru),
                  ru ? "Выход: программа завершена" : "Exit: the program has ended");
    }
}

TEST(PageNarrator, AtMostALineASecondTheNewestKept) {
    auto app = test::make_app();
    Narrator n;
    EXPECT_FALSE(n.frame(*app, 10.0)) << "the first look says nothing";
    EXPECT_FALSE(n.frame(*app, 10.1)) << "nothing changed";
    app->active_screen = app->theory_screen.get();
    EXPECT_EQ(n.frame(*app, 10.2), "Теория, страница 1 из 6");
    app->theory_screen->next_page();
    EXPECT_FALSE(n.frame(*app, 10.5)) << "too soon after the last line";
    app->theory_screen->next_page();
    EXPECT_FALSE(n.frame(*app, 10.9));
    EXPECT_FALSE(n.frame(*app, 11.1));
    EXPECT_EQ(n.frame(*app, 11.2), "Теория, страница 3 из 6") << "the newest change waits";
    EXPECT_FALSE(n.frame(*app, 20.0)) << "said once";
}

TEST(PageBridge, ReadsTheRequestsThePageWrites) {
    struct Case {
        const char* line;
        bool read;
        PageAsk ask;
        int control;
        int row;
        platform::Key key;
        bool shift = false;
    };
    const Case cases[] = {
        {"activate\t3\t0\t", true, PageAsk::activate, 3, 0, platform::Key::other},
        {"key\t4\t0\tup", true, PageAsk::key, 4, 0, platform::Key::up},
        {"key\t5\t0\tshift_down", true, PageAsk::key, 5, 0, platform::Key::down, true},
        {"pick\t13\t4\t", true, PageAsk::pick, 13, 4, platform::Key::other},
        {"key\t-3\t0\tpage_up", true, PageAsk::key, -3, 0, platform::Key::page_up},
        {"key\t-3\t0\tc", true, PageAsk::key, -3, 0, platform::Key::c},
        {"focus\t-2\t0\t", true, PageAsk::focus, -2, 0, platform::Key::other},
        {"key\t-3\t0\tq", false, PageAsk::key, 0, 0, platform::Key::other},
        {"press\t1\t0\t", false, PageAsk::key, 0, 0, platform::Key::other},
        {"activate\tx\t0\t", false, PageAsk::key, 0, 0, platform::Key::other},
        {"activate\t1", false, PageAsk::key, 0, 0, platform::Key::other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<PageRequest> r = parse_page_request(c.line);
        ASSERT_EQ(r.has_value(), c.read);
        if (!r) continue;
        EXPECT_EQ(r->ask, c.ask);
        EXPECT_EQ(r->control, c.control);
        EXPECT_EQ(r->row, c.row);
        EXPECT_EQ(r->key, c.key);
        EXPECT_EQ(r->shift, c.shift);
    }
    EXPECT_EQ(parse_page_request("count\t0\t0\t12")->text, "12");
}

// A bridge whose page is a list of what it was sent.
struct TestPage {
    std::vector<std::string> published;
    std::vector<std::string> said;
    PageBridge bridge{[this](const std::string& json) { published.push_back(json); },
                      [this](const std::string& line, bool ru) {
                          said.push_back((ru ? "ru: " : "en: ") + line);
                      }};
    void ask(App& app, const char* line) {
        bridge.request(*parse_page_request(line));
        bridge.before_frame(app);
        app.run_frame();
    }
};

TEST(PageBridge, TwinsDriveTheProgramAsItsOwnInput) {
    auto app = test::make_app();
    TestPage page;
    page.ask(*app, "focus\t1\t0\t");
    EXPECT_EQ(app->menu_screen->focus.at, MenuControl::theory) << "the ring follows the twin";
    page.ask(*app, "activate\t0\t0\t");
    ASSERT_TRUE(std::holds_alternative<DemoScreen*>(app->active_screen));
    DemoScreen& demo = *app->demo_screen;
    page.ask(*app, "count\t0\t0\t0");
    EXPECT_EQ(demo.refused_count, DemoControl::left_count);
    page.ask(*app, "count\t0\t0\t5");
    EXPECT_EQ(demo.left_graph.number_of_values, 5);
    page.ask(*app, "key\t4\t0\tright");
    page.ask(*app, "key\t4\t0\tup");
    EXPECT_EQ(demo.focus.at, Name::focus_left_graph);
    EXPECT_EQ(demo.left_graph.columns_height[1], 0.01) << "the histogram's twin set no column";
    // Shift+Up by a tenth, and the page hears of the height at once.
    page.ask(*app, "key\t4\t0\tshift_up");
    EXPECT_EQ(demo.left_graph.columns_height[1], 0.11);
    page.bridge.after_frame(*app, 1);
    ASSERT_FALSE(page.published.empty());
    EXPECT_NE(page.published.back().find("\"1: 0.110000\""), std::string::npos)
        << page.published.back();
    page.ask(*app, "key\t4\t0\tshift_down");
    EXPECT_EQ(demo.left_graph.columns_height[1], 0.01);
    page.ask(*app, "pick\t2\t0\t");
    EXPECT_FALSE(demo.left_graph.active_filling) << "the uniform template was not picked";
    EXPECT_EQ(demo.focus.at, Name::focus_right_templates) << "the focus went with its list";
    page.ask(*app, "pick\t13\t3\t");
    EXPECT_EQ(demo.option_boxes[DemoControl::speed_box].selected, Speed::x8);
    EXPECT_EQ(demo.focus.at, Name::focus_speed);
    page.ask(*app, "key\t-3\t0\tg");
    EXPECT_TRUE(app->show_bell);
    page.ask(*app, "key\t-3\t0\ts");
    EXPECT_EQ(app->slow_motion, 2);
    page.ask(*app, "focus\t-1\t0\t");
    EXPECT_EQ(demo.focus.at, Name::focus_right_count) << "the first control shown now";
    page.ask(*app, "focus\t-2\t0\t");
    EXPECT_EQ(demo.focus.at, Name::focus_language);
    page.ask(*app, "leave\t0\t0\t");
    EXPECT_FALSE(demo.focus.at);
    // A twin of a control no longer shown asks nothing.
    page.ask(*app, "activate\t0\t0\t");
    EXPECT_EQ(demo.left_graph.number_of_values, 5);
}

// The events of the request that switches the screen run before the requests after it.
TEST(PageBridge, RequestsAfterAScreenSwitchWaitForTheNewScreen) {
    auto app = test::make_app();
    TestPage page;
    page.bridge.request(*parse_page_request("activate\t0\t0\t"));
    page.bridge.request(*parse_page_request("focus\t13\t0\t"));
    page.bridge.before_frame(*app);
    app->run_frame();
    ASSERT_TRUE(std::holds_alternative<DemoScreen*>(app->active_screen));
    page.bridge.before_frame(*app);
    EXPECT_EQ(app->demo_screen->focus.at, Name::focus_speed);
}

TEST(PageBridge, PublishesOnlyWhatChangedAndTheSumAtMostOnceASecond) {
    test::DemoDriver d(1920, true);
    TestPage page;
    double now = 0;
    auto frame = [&](double dt) {
        page.bridge.before_frame(*d.app);
        d.frame();
        now += dt;
        page.bridge.after_frame(*d.app, now);
    };
    frame(0.1);
    ASSERT_EQ(page.published.size(), 1U);
    EXPECT_NE(page.published[0].find(R"("lang":"ru","screen":"demo")"), std::string::npos);
    for (int i = 0; i < 5; ++i) frame(0.1);
    EXPECT_EQ(page.published.size(), 1U) << "frames at rest publish nothing";
    d.demo().toggle_formula();
    frame(0.1);
    EXPECT_EQ(page.published.size(), 2U) << "a button's state is published at once";
    enter_uniform(d, "40");
    d.app->slow_motion = 1;
    frame(0.1);
    const std::size_t before_pass = page.published.size();
    int frames = 0;
    d.finish_pass([&] {
        page.bridge.after_frame(*d.app, now += 1.0 / 60);
        ++frames;
    });
    frame(0.1);
    frame(2.0);
    const double seconds = frames / 60.0;
    EXPECT_LE(page.published.size() - before_pass, static_cast<std::size_t>(seconds) + 3)
        << "over " << frames << " frames";
    EXPECT_NE(page.published.back().find("Проход закончен"), std::string::npos)
        << "the pass's end is published";
}

// Left and Right on a histogram being entered move only its chosen column; the page is told at
// once which column its twin stands on, and nothing when the column stays.
TEST(PageBridge, PublishesTheFocusedHistogramsColumnAsItMoves) {
    test::DemoDriver d(1920, false);
    TestPage page;
    double now = 0;
    auto frame = [&] {
        page.bridge.before_frame(*d.app);
        d.frame();
        page.bridge.after_frame(*d.app, now += 0.1);
    };
    d.enter_count(DemoControl::left_count, "3");
    page.bridge.request(*parse_page_request("focus\t4\t0\t"));
    frame();
    ASSERT_EQ(d.demo().focus.at, Name::focus_left_graph);
    ASSERT_FALSE(page.published.empty());
    auto says = [&](const char* value) {
        return page.published.back().find(std::string(R"("name":"Distribution 1","value":")") +
                                          value) != std::string::npos;
    };
    EXPECT_TRUE(says("0: ")) << page.published.back();
    struct Case {
        SDL_Keycode key;
        const char* value;  // of the column chosen after the key; none when nothing is published
    };
    const Case cases[] = {
        {SDLK_RIGHT, "1: "}, {SDLK_RIGHT, "2: "}, {SDLK_RIGHT, nullptr}, {SDLK_LEFT, "1: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key == SDLK_RIGHT ? "Right" : "Left");
        const std::size_t before = page.published.size();
        test::push_key(c.key);
        frame();
        if (c.value == nullptr) {
            EXPECT_EQ(page.published.size(), before) << "at the last column";
            continue;
        }
        ASSERT_EQ(page.published.size(), before + 1) << "the page was not told";
        EXPECT_TRUE(says(c.value)) << page.published.back();
    }
}

// Each line reaches the page with its own language, and Exit says its line at once.
TEST(PageBridge, SaysEachLineInItsLanguageAndTheFarewell) {
    test::DemoDriver d(1920, true);
    TestPage page;
    page.bridge.after_frame(*d.app, 0);
    test::push_key(SDLK_g);
    d.frame();
    page.bridge.after_frame(*d.app, 2);
    d.demo().switch_language();
    d.frame();
    page.bridge.after_frame(*d.app, 4);
    page.bridge.farewell(*d.app);
    const std::vector<std::string> want = {"ru: Колокол над суммой: включено", "en: English",
                                           "en: Exit: the program has ended"};
    EXPECT_EQ(page.said, want);
}

// On the page a press acts when it is released over what it began on: a control, or a column of
// a histogram being entered, whose height the release then sets. Moving away first cancels it.
// The desktop keeps the design's press on the button's going down.
TEST(PagePointer, APressActsAtItsReleaseOverWhatItBeganOn) {
    auto release_at = [](App& app, platform::Point down, platform::Point up) {
        test::move_pointer(app, down);
        test::push_mouse_down(down);
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_RELEASED;
        event.button.x = up.x;
        event.button.y = up.y;
        test::move_pointer(app, up);
        SDL_PushEvent(&event);
        app.run_frame();
    };
    struct Case {
        const char* what;
        MenuControl::ButtonName down, up;
        bool opened;
    };
    const Case on_title[] = {
        {"released where it began", MenuControl::demonstration, MenuControl::demonstration, true},
        {"moved to another button", MenuControl::demonstration, MenuControl::theory, false}};
    for (const Case& c : on_title) {
        SCOPED_TRACE(c.what);
        auto app = test::make_app();
        App* shown = app.get();
        platform::act_on_release([shown](platform::Point a, platform::Point b) {
            return shown->press_target(a) == shown->press_target(b);
        });
        const auto& buttons = app->menu_screen->buttons;
        release_at(*app, buttons[c.down].rect.center(), buttons[c.up].rect.center());
        EXPECT_EQ(app->active_screen, c.opened ? ActiveScreen(app->demo_screen.get())
                                               : ActiveScreen(app->menu_screen.get()));
        // Moved off onto the background, it acts on nothing either.
        release_at(*app, buttons[MenuControl::demonstration].rect.center(), {5, 5});
        platform::act_on_release(nullptr);
    }

    test::DemoDriver d(1920, true);
    App* shown = d.app.get();
    platform::act_on_release([shown](platform::Point a, platform::Point b) {
        return shown->press_target(a) == shown->press_target(b);
    });
    const Graph& left = d.demo().left_graph;
    auto at_column = [&](int column, double t) {
        const double slot = left.size.x / left.number_of_values;
        return platform::truncated(
            {left.position.x + (column + 0.5) * slot, left.position.y + (1 - t) * left.size.y});
    };
    release_at(*d.app, at_column(2, 0.3), at_column(3, 0.3));
    EXPECT_EQ(total(d.demo().left_graph.columns_height), 0) << "moved to another column";
    release_at(*d.app, at_column(2, 0.3), at_column(2, 0.5));
    EXPECT_NEAR(d.demo().left_graph.columns_height[2], 0.5, 0.01) << "the release's height";
    EXPECT_EQ(total(d.demo().left_graph.columns_height), d.demo().left_graph.columns_height[2]);
    platform::act_on_release(nullptr);
    // The desktop's press acts as it goes down.
    test::click(*d.app, at_column(4, 0.2));
    d.frame();
    EXPECT_NEAR(d.demo().left_graph.columns_height[4], 0.2, 0.01);
}

}  // namespace
