// The guided tutorial and the practice screen.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/challenge.h"
#include "harness.h"
#include "platform/palette.h"
#include "platform/scene_view.h"
#include "platform/scroll_view.h"
#include "screens/common/look.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"
#include "screens/tutorial/guided_tutorial.h"
#include "screens/tutorial/practice_tutorial.h"

namespace kestrum {
namespace {

using testing::Game;

// Tells which help panels are active, in step order. In the cases below panel n is active at step
// n and stays through step n + 1, so {false, true, true} belongs to step 2.
std::vector<bool> helpPanels(Game& g) {
    return {g.object("aide_0")->active(), g.object("aide_1")->active(), g.object("aide_2")->active()};
}

TEST(GuidedTutorial, StepRules) {
    struct Step {
        const char* word;
        bool accepted;
        int step;                  // after Ok
        const char* expectedWord;  // after Ok
        std::vector<bool> panelsAfterReveal;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int win;
    };
    const Case cases[] = {
        {"the three words in order",
         {{"BLONDIR", true, 1, "BOURSES", {true, true, false}},
          {"BOURSES", true, 2, "BONJOUR", {false, true, true}},
          {"BONJOUR", true, 3, "BONJOUR", {false, false, true}}},
         1},
        {"BONJOUR at once wins", {{"BONJOUR", true, 1, "BOURSES", {true, true, false}}}, 1},
        {"BONJOUR at step 1 wins",
         {{"BLONDIR", true, 1, "BOURSES", {true, true, false}},
          {"BONJOUR", true, 2, "BONJOUR", {false, true, true}}},
         1},
        {"another known word is refused", {{"BOURSES", false, 0, "BLONDIR", {true, false, false}}}, 0},
        {"BLONDIR again at step 1 is refused",
         {{"BLONDIR", true, 1, "BOURSES", {true, true, false}},
          {"BLONDIR", false, 1, "BOURSES", {true, true, false}}},
         0},
        {"an incomplete row is refused", {{"BLO", false, 0, "BLONDIR", {true, false, false}}}, 0},
    };
    for (const Case& c : cases) {
        Game g;
        ASSERT_TRUE(g.start("Tuto", false));
        GuidedTutorial& s = g.screen<GuidedTutorial>();
        ASSERT_EQ(s.turn().gridSize(), 7);
        ASSERT_EQ(helpPanels(g), (std::vector<bool>{true, false, false}));
        int row = 0;
        for (const Step& step : c.steps) {
            g.type(std::string(step.word).substr(1));
            g.press("Ok");
            EXPECT_EQ(s.step(), step.step) << c.name << " " << step.word;
            EXPECT_EQ(s.expectedWord(), step.expectedWord) << c.name << " " << step.word;
            g.wait(3.0);
            EXPECT_EQ(helpPanels(g), step.panelsAfterReveal) << c.name << " " << step.word;
            if (step.accepted) {
                ++row;
            } else {
                // A refused row keeps its letters: clear them for the next try.
                for (int i = 0; i < 7; ++i) g.press("Supp");
            }
            EXPECT_EQ(s.turn().board().row(), row) << c.name << " " << step.word;
        }
        EXPECT_EQ(static_cast<int>(s.turn().board().outcome()), c.win) << c.name;
        EXPECT_EQ(g.object("win_canvas")->active(), c.win == 1) << c.name;
        EXPECT_EQ(g.store.getInt(keys::kFirstOpen, 0), c.win == 1 ? 1 : 0) << c.name;
    }
}

// What a help panel says: the colour it names for each letter of the row just revealed, and the
// letters it tells the player to type, the colours in the words of `palette`. Its sentences read
// "Rouge : B et R sont bien placées.",
// "U est ailleurs", "L, D et I n’y sont pas", "tape OURSES, puis OK".
struct HelpClaims {
    // Maps a letter to a sprite name. It holds one colour per letter: a later sentence about the
    // same letter overwrites the earlier one, so two copies of a letter with different scores
    // cannot both be described.
    std::map<char, std::string> colourOf;
    std::vector<std::string> typed;
    std::vector<std::string> problems;
};

HelpClaims readHelp(const std::string& text, const Palette& palette) {
    HelpClaims claims;
    const std::string letters = "((?:[A-Z], )*[A-Z](?: et [A-Z])?)";
    const std::pair<std::regex, std::string> phrases[] = {
        {std::regex(letters + " (?:est|sont) bien placées?"), names::kImgRed},
        {std::regex(letters + " (?:est|sont) ailleurs"), names::kImgYellow},
        {std::regex(letters + " n’y (?:est|sont) pas"), names::kImgGrey},
        {std::regex(letters + " (?:est|sont) absentes?"), names::kImgGrey},
    };
    const std::pair<std::string, std::string> colourWords[] = {
        {palette.word(ColourState::Red), names::kImgRed},
        {palette.word(ColourState::Yellow), names::kImgYellow},
        {palette.word(ColourState::Grey), names::kImgGrey}};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string lineColour;
        for (const auto& [word, sprite] : colourWords)
            if (line.rfind(word, 0) == 0) lineColour = sprite;
        for (const auto& [phrase, sprite] : phrases) {
            for (std::sregex_iterator m(line.begin(), line.end(), phrase), end; m != end; ++m) {
                if (!lineColour.empty() && lineColour != sprite)
                    claims.problems.push_back("\"" + line + "\" names two colours");
                for (char c : (*m)[1].str())
                    if (c >= 'A' && c <= 'Z') claims.colourOf[c] = sprite;
            }
        }
        static const std::regex type("[Tt]ape (?:maintenant )?([A-Z]+), puis OK");
        for (std::sregex_iterator m(line.begin(), line.end(), type), end; m != end; ++m)
            claims.typed.push_back((*m)[1]);
    }
    return claims;
}

TEST(GuidedTutorial, EachHelpPanelNamesTheLettersToTypeAndTheColoursAsScored) {
    Game g;
    ASSERT_TRUE(g.start("Tuto", false));
    GuidedTutorial& s = g.screen<GuidedTutorial>();
    snapScrollView(*g.object("scrollObj"), static_cast<int>(g.object("scroll_pages")->childCount()) - 1);
    g.wait(1);
    std::string revealed;  // the word of the row revealed last
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(s.step(), step);
        const std::string panel = "aide_" + std::to_string(step);
        ASSERT_TRUE(g.object(panel)->live()) << panel;
        const HelpClaims claims = readHelp(g.text(panel), s.turn().palette());
        EXPECT_TRUE(claims.problems.empty()) << panel << ": " << claims.problems.front();

        // Every letter of the row just revealed is named, with the colour that the scoring gave
        // it and that its tiles show.
        std::set<char> letters(revealed.begin(), revealed.end()), named;
        for (const auto& [letter, sprite] : claims.colourOf) named.insert(letter);
        EXPECT_EQ(named, letters) << panel << " names other letters than " << revealed << ": "
                                  << g.text(panel);
        const std::vector<Score> scores =
            revealed.empty() ? std::vector<Score>{} : s.turn().scoreRowLogged(revealed);
        for (std::size_t c = 0; c < revealed.size(); ++c) {
            const char* scored = scores[c] == Score::WellPlaced  ? names::kImgRed
                                 : scores[c] == Score::Misplaced ? names::kImgYellow
                                                                 : names::kImgGrey;
            const std::string shown =
                g.sprite(names::tile((step - 1) * names::kLayoutColumns + static_cast<int>(c)));
            EXPECT_EQ(shown, scored) << revealed << " column " << c;
            auto claim = claims.colourOf.find(revealed[c]);
            if (claim != claims.colourOf.end()) {
                EXPECT_EQ(claim->second, scored)
                    << panel << " on " << revealed[c] << " of " << revealed << ": " << g.text(panel);
            }
        }

        // The letters it says to type, after the first one that is given, make the step's word.
        ASSERT_EQ(claims.typed.size(), 1u) << panel << ": " << g.text(panel);
        const std::string word = g.text(names::tile(step * names::kLayoutColumns)) + claims.typed[0];
        EXPECT_EQ(word, s.expectedWord()) << panel;
        g.type(claims.typed[0]);
        g.press("Ok");
        EXPECT_EQ(s.turn().board().row(), step + 1) << claims.typed[0] << " is refused";
        g.wait(3);
        revealed = word;
    }
    EXPECT_EQ(s.turn().board().outcome(), Outcome::Won);
}

TEST(GuidedTutorial, ARefusedRowSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"LO", "Pas assez de lettres"},
        {"", "Pas assez de lettres"},
        {"OURSES", "Suis la bulle d\u2019aide"},  // a known word, but not the one of this step
        {"ZZZZZZ", "Mot inconnu"},
    };
    for (const auto& [typed, notice] : cases) {
        Game g;
        ASSERT_TRUE(g.start("Tuto", false));
        g.type(typed);
        g.press("Ok");
        EXPECT_TRUE(g.object("notice")->live()) << typed;
        EXPECT_EQ(g.text("notice"), notice) << typed;
        EXPECT_EQ(g.screen<GuidedTutorial>().turn().board().row(), 0);
        g.wait(2.1);
        EXPECT_FALSE(g.object("notice")->live()) << typed;
    }
}

TEST(GuidedTutorial, BlondirThenBoursesScoreAndHintAsTaught) {
    Game g;
    ASSERT_TRUE(g.start("Tuto", false));
    GuidedTutorial& s = g.screen<GuidedTutorial>();
    EXPECT_EQ(s.turn().scoreRowLogged("BLONDIR"),
              (std::vector<Score>{Score::WellPlaced, Score::Absent, Score::Misplaced, Score::Misplaced,
                                  Score::Absent, Score::Absent, Score::WellPlaced}));
    g.play("BLONDIR");
    EXPECT_EQ(s.turn().board().rowText(1), "B     R");
    EXPECT_EQ(s.turn().scoreRowLogged("BOURSES"),
              (std::vector<Score>{Score::WellPlaced, Score::WellPlaced, Score::Misplaced, Score::Misplaced,
                                  Score::Absent, Score::Absent, Score::Absent}));
    g.play("BOURSES");
    EXPECT_EQ(s.turn().board().rowText(2), "BO    R");
    auto log = g.log.drain();
    EXPECT_NE(std::find(log.begin(), log.end(), "Changing colour index :0colour : 2 Lettre : B"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "win : 0"), log.end()) << "the tutorial does not log it";
}

TEST(GuidedTutorial, WinningHandsOverToTheMainScreenForGood) {
    Game g;
    ASSERT_TRUE(g.start("SampleScene", false));
    ASSERT_EQ(g.app().screenName(), "Tuto");
    g.play("BLONDIR");
    g.play("BOURSES");
    g.play("BONJOUR");
    EXPECT_EQ(g.store.getInt(keys::kFirstOpen, 0), 1);
    EXPECT_FALSE(g.object("keyboard_obj")->active());
    EXPECT_EQ(g.press("win_canvas"), App::Press::Pressed);
    EXPECT_EQ(g.app().screenName(), "Tuto") << "the switch waits for the end of the frame";
    g.frames(1);
    EXPECT_EQ(g.app().screenName(), "SampleScene");
    // The rules learnt, the player lands on the day's word.
    const auto* day = dynamic_cast<const DayGrid*>(&g.screen<MainScreen>().mode());
    ASSERT_NE(day, nullptr) << "the tutorial leads to the day's grid";
    EXPECT_EQ(g.screen<MainScreen>().turn().board().hidden(), day->day().word);
    g.frames(10);
    EXPECT_EQ(g.app().screenName(), "SampleScene");
    // Later starts open as they always do, on free play.
    g.restart();
    EXPECT_EQ(g.app().screenName(), "SampleScene");
    EXPECT_NE(dynamic_cast<const FreePlay*>(&g.screen<MainScreen>().mode()), nullptr);
}

// Skipped, the tutorial leads to the day's word as finished; a friend's challenge waiting in the
// link the game was opened with opens instead.
TEST(GuidedTutorial, ItLeadsToTheDaysWordUnlessAChallengeWaits) {
    for (const bool challenge : {false, true}) {
        SCOPED_TRACE(challenge ? "a challenge waits" : "no link");
        Game g;
        ASSERT_TRUE(g.start("SampleScene", false));
        if (challenge) g.app().openLink("defi=" + makeChallengeCode(Challenge{"MAISON"}, 1).value());
        ASSERT_EQ(g.app().screenName(), "Tuto");
        ASSERT_EQ(g.press("rules_skip"), App::Press::Pressed);
        g.frames(3);
        ASSERT_EQ(g.app().screenName(), "SampleScene");
        const GridMode& mode = g.screen<MainScreen>().mode();
        if (challenge) {
            EXPECT_NE(dynamic_cast<const FriendChallenge*>(&mode), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<const DayGrid*>(&mode), nullptr);
        }
        EXPECT_EQ(g.platform().openedLink, "") << "the link is taken";
    }
}

TEST(GuidedTutorial, TheScreenItHandsOverToGetsItsFirstFrameBeforeTheLoopRests) {
    // The main screen's first update writes the line under the grid; a front-end that slept once
    // the switch was drawn showed the layout's own line until the next key. The day's grid, where
    // the tutorial leads, in hard mode: a line other than the layout's own.
    Game g;
    g.store.setInt(keys::kSettingsHardMode, 1);
    ASSERT_TRUE(g.start("SampleScene", false));
    ASSERT_EQ(g.press("tuto_skip"), App::Press::Pressed);
    g.frames(1);
    ASSERT_EQ(g.app().screenName(), "SampleScene");
    EXPECT_TRUE(g.app().animating()) << "the new screen has not had its first update";
    g.frames(1);
    EXPECT_FALSE(g.app().animating());
    EXPECT_EQ(g.object("txt")->text->text, "Mode difficile\u00a0: réutilise les indices");
}

// Pages count from 0, so pages - 1 is the closing page and pages - 2 the last one with text.
// Staying on the latter for 120 frames, two seconds, must not close the rules.
TEST(GuidedTutorial, TheRulesPanelHidesOnceItsLastPageIsCentred) {
    Game g;
    ASSERT_TRUE(g.start("Tuto", false));
    EXPECT_TRUE(g.object("scrollObj")->live());
    g.frames(5);
    EXPECT_TRUE(g.object("scrollObj")->active());
    // The last page of text stays to be read; the closing page after it closes the rules.
    const std::size_t pages = g.object("scroll_pages")->childCount();
    ASSERT_EQ(g.object("scroll_pages")->child(pages - 1), g.object("scroll_end"));
    snapScrollView(*g.object("scrollObj"), static_cast<int>(pages) - 2);
    g.frames(120);
    EXPECT_TRUE(g.object("scrollObj")->active());
    EXPECT_NE(g.text(g.object("scroll_pages")->child(pages - 2)->name()).find("À toi de jouer"),
              std::string::npos);
    snapScrollView(*g.object("scrollObj"), static_cast<int>(pages) - 1);
    g.frames(120);
    EXPECT_FALSE(g.object("scrollObj")->active());
}

// On every screen the rules close once their closing page has come to rest in the centre: not while
// a drag holds it there, nor while a snap is still on its way.
TEST(Rules, TheyCloseWhenTheViewRestsOnTheClosingPage) {
    for (const char* screen : {"Tuto", "Practice", "SampleScene"}) {
        Game g;
        ASSERT_TRUE(g.start(screen, std::string(screen) != "Tuto")) << screen;
        g.frames(2);
        if (std::string(screen) == "SampleScene") {
            g.press("help_btn");
            g.frames(1);
        }
        UiObject& rules = *g.object("scrollObj");
        ASSERT_TRUE(rules.live()) << screen;
        const int last = static_cast<int>(g.object("scroll_pages")->childCount()) - 1;
        // Starts one page short, so that a drag of one page spacing puts the closing page in the
        // centre.
        jumpScrollView(*g.app().tree(), rules, last - 1);
        g.frames(1);
        // Dragged by a whole page and held: the closing page is in the centre, the view is not at rest.
        dragScrollView(rules, -rules.scroll->spacing);
        g.frames(5);
        EXPECT_TRUE(rules.live()) << screen << ": held by the drag";
        releaseScrollView(rules, 0);
        g.frames(1);
        // Fails only if the rules are gone while the view still moves; being still open, or closed
        // at rest, both pass.
        EXPECT_TRUE(rules.live() || !scrollViewMoving(rules)) << screen << ": closed while it still moved";
        g.frames(120);
        EXPECT_FALSE(g.object("scrollObj")->active()) << screen << ": at rest on the closing page";
    }
}

class Practice : public ::testing::Test {
protected:
    void SetUp() override {
        game.useHouseAdvertisements();
        ASSERT_TRUE(game.start("Practice"));
        game.frames(1);
    }
    PracticeTutorial& screen() { return game.screen<PracticeTutorial>(); }
    // Leaves out the first letter, which must be the B already given. No wait is needed, as this
    // screen colours a row within the press.
    void ok(const std::string& word) {
        game.type(word.substr(1));
        game.press("Ok");
    }
    Game game{testing::sourceData(), /*adDelay=*/0};
};

TEST_F(Practice, RowsAreColouredAtOnceAndSavedInTheTutorialFormat) {
    ok("BLONDIR");
    EXPECT_EQ(game.sprite("Button (0)"), "img_red");
    EXPECT_EQ(game.sprite("Button (2)"), "img_yellow");
    EXPECT_EQ(screen().turn().board().rowText(1), "B     R");
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_EQ(screen().turn().board().cursor(), 1);
    EXPECT_EQ(game.object("Button (1)")->scale, (Vec3{1, 1, 1})) << "no tile effects";
    EXPECT_EQ(game.store.getString(keys::GridKeys::tutorial().rowText(0), ""), "BLONDIR");
    EXPECT_EQ(game.store.getInt(keys::GridKeys::tutorial().row(), 0), 1);
    EXPECT_EQ(game.store.getInt(keys::GridKeys::tutorial().hintColumn(0, 'R'), -1), 6);
    // A word outside the guess list is refused in silence.
    game.type("ZZZZZZ");
    game.press("Ok");
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_EQ(game.sprite("Button (10)"), "img_white");
}

TEST_F(Practice, AWinShowsTheWinPanelAndTheAdvertisementAfterIt) {
    game.wait(0.1);
    ok("BONJOUR");
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won);
    EXPECT_TRUE(game.object("win_canvas")->active());
    EXPECT_FALSE(game.object("keyboard_obj")->active());
    EXPECT_TRUE(game.object("share_obj")->active());
    EXPECT_EQ(game.dump()["ads"]["shown"], 0) << "the win panel comes first";
    game.wait(Turn::kAdvertisementAfterPanelSeconds);
    EXPECT_EQ(game.dump()["ads"]["shown"], 1);
    EXPECT_EQ(game.store.getInt(keys::GridKeys::tutorial().win(), 0), 1);
    EXPECT_EQ(screen().turn().board().rowText(1), "       ") << "no hints after a win";
    game.press("share_obj");
    const std::string text = game.clipboard.get();
    const std::string red = game.app().layout()->palette.square(ColourState::Red);
    EXPECT_EQ(text.rfind("Ma grille du jour :\n" + red, 0), 0u);
    const std::string tail = "\nEssaie de faire mieux\u202f!\nKestrum";  // no store that does not exist
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), tail.size())), tail) << text;
    EXPECT_EQ(game.dump()["shares"][0]["subject"], "Partager");
    EXPECT_TRUE(game.object("notice")->live());
    EXPECT_EQ(game.text("notice"), "Copié\u202f!");
}

TEST_F(Practice, SixWrongRowsLoseAndTheLossPanelGetsTheWord) {
    for (int i = 0; i < 6; ++i) ok("BLONDIR");
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Lost);
    EXPECT_EQ(game.store.getInt(keys::GridKeys::tutorial().row(), 0), 6);
    EXPECT_EQ(game.store.getInt(keys::GridKeys::tutorial().win(), 0), 2);
    EXPECT_TRUE(game.object("loose_canvas")->active());
    EXPECT_EQ(game.text("loose_canvas"), "Perdu\u202f! Le mot était\u00a0:\nBONJOUR");
    game.press("loose_canvas");
    EXPECT_FALSE(game.object("loose_canvas")->active());
}

// Earlier lines are drained first, so that the press accounts for the single line left. The
// control's name is joined to "Fin tuto" without a space.
TEST_F(Practice, ReglesFinLogsThePressedControl) {
    game.log.drain();
    game.press("regles_btn");
    auto log = game.log.drain();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Fin tutoregles_btn");
}

}  // namespace
}  // namespace kestrum

namespace kestrum {
namespace {

// « Passer le tutoriel », on the rules' first page and beside the help bubbles, leaves for the
// main screen and stores FirstOpen as finishing does, so the tutorial does not open again.
TEST(GuidedTutorial, PasserLeTutorielLeavesForTheMainScreenAsFinishingDoes) {
    const struct {
        const char* from;
        const char* button;
        bool rulesRead;  // the rules closed first, the help bubbles up
    } cases[] = {{"the rules", "rules_skip", false}, {"the help bubbles", "tuto_skip", true}};
    for (const auto& c : cases) {
        Game g;
        ASSERT_TRUE(g.start("Tuto", false)) << c.from;
        g.frames(2);
        ASSERT_EQ(g.store.getInt(keys::kFirstOpen, 0), 0);
        if (c.rulesRead) {
            UiObject& rules = *g.object("scrollObj");
            jumpScrollView(*g.app().tree(), rules, scrollItemCount(*g.app().tree(), rules) - 1);
            g.frames(2);
            ASSERT_FALSE(rules.live()) << c.from;
            ASSERT_TRUE(g.object("aide_0")->live()) << c.from;
        }
        ASSERT_TRUE(g.object(c.button)->live()) << c.from;
        EXPECT_EQ(g.text(c.button), "Passer le tutoriel") << c.from;
        EXPECT_EQ(g.press(c.button), App::Press::Pressed) << c.from;
        g.frames(3);
        EXPECT_EQ(g.app().screenName(), "SampleScene") << c.from;
        EXPECT_EQ(g.store.getInt(keys::kFirstOpen, 0), 1) << c.from;
    }
}

// On every screen that shows the rules, « Suivant » turns them page by page, reads « C'est
// parti ! » on the last page to read, and closes them from there; the way out closes them at once.
TEST(Rules, SuivantTurnsToTheEndAndTheWayOutClosesThem) {
    const struct {
        const char* screen;
        const char* wayOut;  // its words; the tutorial's leaves the tutorial (above)
    } screens[] = {{"SampleScene", "Fermer"}, {"Practice", "Passer"}, {"Tuto", "Passer le tutoriel"}};
    for (const auto& s : screens) {
        Game g;
        ASSERT_TRUE(g.start(s.screen, std::string(s.screen) != "Tuto")) << s.screen;
        g.frames(2);
        if (std::string(s.screen) == "SampleScene") g.press("help_btn");
        g.frames(2);
        UiObject& rules = *g.object("scrollObj");
        ASSERT_TRUE(rules.live()) << s.screen;
        EXPECT_EQ(g.text("rules_skip"), s.wayOut) << s.screen;
        const int pages = scrollItemCount(*g.app().tree(), rules);
        for (int page = 0; page < pages - 1; ++page) {
            ASSERT_TRUE(rules.live()) << s.screen << " closed before page " << page;
            EXPECT_EQ(centredItem(*g.app().tree(), rules), page) << s.screen;
            EXPECT_EQ(g.text("rules_next"), page == pages - 2 ? "C\u2019est parti\u202f!" : "Suivant")
                << s.screen << " page " << page;
            EXPECT_EQ(g.object("rules_next")->accessibleName, g.text("rules_next")) << s.screen;
            EXPECT_EQ(g.press("rules_next"), App::Press::Pressed) << s.screen;
            g.wait(1);
        }
        EXPECT_FALSE(rules.live()) << s.screen << ": « C'est parti ! » on the last page closes the rules";
        EXPECT_EQ(g.app().screenName(), s.screen);

        if (std::string(s.screen) == "Tuto") continue;
        // Opened again (the main screen's « ? »; the practice's from the start), « Passer » or
        // « Fermer » closes them from the first page.
        if (std::string(s.screen) == "SampleScene") {
            g.press("help_btn");
        } else {
            g.restart(s.screen);
        }
        g.frames(2);
        ASSERT_TRUE(g.object("scrollObj")->live()) << s.screen;
        g.press("rules_skip");
        g.frames(2);
        EXPECT_FALSE(g.object("scrollObj")->live()) << s.screen << ": the way out did not close them";
    }
}

}  // namespace
}  // namespace kestrum

namespace kestrum {
namespace {

// The fill a node of the live tree is drawn with, as every front-end reads it.
std::optional<Colour> fillOf(Game& g, const std::string& name) {
    SceneView view;
    const Scene& scene = view.read(*g.app().layout());
    for (const SceneNode& n : scene.nodes)
        if (n.id == name && n.filled) return n.fill;
    return std::nullopt;
}

// Every text of the live tree that still names a colour as the layout writes it.
std::string unnamedColours(Game& g) {
    std::string found;
    for (UiObject* o : g.app().tree()->texts())
        for (const char* name : {"{red}", "{yellow}", "{grey}"})
            if (o->text->text.find(name) != std::string::npos) found += o->name() + " ";
    return found;
}

// In each theme and palette, the rules' page of the colours names them in the palette's words,
// each beside a tile drawn in it, and the tutorial's help panels name them so too; an absent
// letter's key is drawn in its tile's colour.
TEST(Rules, TheColoursAreNamedInThePalettesWordsBesideTilesDrawnInThem) {
    auto palettes = loadPalettes(testing::sourceData() + "/layouts/palettes.json");
    ASSERT_TRUE(palettes) << palettes.message();
    const ColourState states[] = {ColourState::Red, ColourState::Yellow, ColourState::Grey};
    for (std::int32_t palette : {kPaletteStandard, kPaletteContrast}) {
        for (std::int32_t theme : {kThemeDark, kThemeLight}) {
            const Palette& drawn = *palettes.value().find(lookPaletteName(theme, palette, false));
            for (const char* screen : {"SampleScene", "Tuto", "Practice"}) {
                SCOPED_TRACE(drawn.name + " " + screen);
                Game g;
                g.store.setInt(keys::kSettingsTheme, theme);
                g.store.setInt(keys::kSettingsPalette, palette);
                ASSERT_TRUE(g.start(screen, std::string(screen) != "Tuto"));
                g.frames(2);
                if (std::string(screen) == "SampleScene") g.press("help_btn");
                EXPECT_EQ(unnamedColours(g), "");
                for (ColourState state : states) {
                    const std::string name(colourStateName(state));
                    ASSERT_FALSE(drawn.word(state).empty()) << name;
                    EXPECT_EQ(g.text("rules_colour_" + name).rfind(drawn.word(state) + "\u00a0:", 0), 0u)
                        << g.text("rules_colour_" + name);
                    EXPECT_EQ(fillOf(g, "rules_tile_" + name), drawn.find("tile_" + name)->rgb) << name;
                }
                if (std::string(screen) != "Tuto") continue;
                // The help panels after BLONDIR and BOURSES open their lines with the same words.
                for (const char* help : {"aide_1", "aide_2"})
                    for (ColourState state : states)
                        EXPECT_NE(g.text(help).find(drawn.word(state) + "\u00a0: "), std::string::npos)
                            << help << ": " << g.text(help);
                // BLONDIR against BONJOUR: L is absent, its tile and its key the same colour.
                snapScrollView(*g.object("scrollObj"),
                               static_cast<int>(g.object("scroll_pages")->childCount()) - 1);
                g.wait(1);
                g.play("BLONDIR");
                ASSERT_EQ(g.sprite(names::tile(1)), names::kImgGrey);
                EXPECT_EQ(fillOf(g, "L"), fillOf(g, names::tile(1))) << "the key of an absent letter";
                EXPECT_EQ(fillOf(g, "L"), drawn.find("tile_grey")->rgb);
            }
        }
    }
}

// Another palette chosen in the settings: the rules opened again name its colours.
TEST(Rules, TheyNameTheColoursOfAPaletteChosenSinceTheStart) {
    Game g;
    ASSERT_TRUE(g.start("SampleScene"));
    g.frames(2);
    EXPECT_EQ(g.text("rules_colour_red").rfind("Rouge", 0), 0u) << g.text("rules_colour_red");
    g.press("settings_btn");
    ASSERT_EQ(g.press("palette_contrast"), App::Press::Pressed);
    g.frames(2);
    g.press("help_btn");
    g.frames(2);
    EXPECT_EQ(g.text("rules_colour_red").rfind("Orange", 0), 0u) << g.text("rules_colour_red");
    EXPECT_EQ(g.text("rules_colour_yellow").rfind("Bleu", 0), 0u) << g.text("rules_colour_yellow");
    EXPECT_EQ(g.text("rules_colour_grey").rfind("Gris", 0), 0u) << g.text("rules_colour_grey");
}

}  // namespace
}  // namespace kestrum

namespace kestrum {
namespace {

// A tap above or below the card closes the rules the player opened from « ? », as « Fermer »
// does; the first launch's rules, which lead into the tutorial, stay (its sides still turn them).
TEST(Rules, ATapOutsideTheCardClosesThemOnlyWhenThePlayerOpenedThem) {
    const struct {
        const char* screen;
        bool closes;
    } cases[] = {{"SampleScene", true}, {"Tuto", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        Game g;
        ASSERT_TRUE(g.start(c.screen, std::string(c.screen) != "Tuto"));
        g.frames(2);
        if (c.closes) g.press("help_btn");
        g.frames(2);
        UiObject& rules = *g.object("scrollObj");
        ASSERT_TRUE(rules.live());
        double ms = 1000;
        auto tap = [&](float x, float y) {
            g.commands().apply(Command::pointer(Command::Kind::PointerDown, x, y, ms));
            g.commands().apply(Command::pointer(Command::Kind::PointerUp, x, y, ms += 80));
            g.frames(1);
            g.wait(1);
        };
        // The page's right side turns it, on both screens.
        tap(1040, 870);
        EXPECT_EQ(centredItem(*g.app().tree(), rules), 1);
        // Above the card, then below it (between it and its buttons, clear of them).
        tap(540, 60);
        EXPECT_EQ(rules.live(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(centredItem(*g.app().tree(), rules), 1) << "the page stays";
            tap(540, 1870);
            EXPECT_TRUE(rules.live());
        }
    }
}

}  // namespace
}  // namespace kestrum
