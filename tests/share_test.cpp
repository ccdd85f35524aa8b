// Statistics, result sharing, advertisements and the store link on the main screen.

#include "platform/share.h"

#include <gtest/gtest.h>

#include "harness.h"
#include "platform/ads.h"
#include "platform/palette.h"
#include "platform/scene_view.h"
#include "platform/settings_file.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

// The share squares of the default palette, as the share text writes them.
const Palette& palette() {
    // The function-local static is built by the first call, which comes from the string constants
    // below while the program is still initialising. It then lasts until exit, so the reference
    // handed out stays valid for every test.
    static const Palettes palettes = loadPalettes(testing::sourceData() + "/layouts/palettes.json").take();
    return palettes.defaultPalette();
}
// These run before main, so palette() must be able to load the palettes without any test set-up.
// Note that kBlue holds the square of ColourState::Grey: it stands for a letter scored 0.
const std::string kRed = palette().square(ColourState::Red), kYellow = palette().square(ColourState::Yellow),
                  kBlue = palette().square(ColourState::Grey);

// Appends whole strings rather than characters, because a share square is several UTF-8 bytes
// long. A count of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Drives a whole game over a small set of word lists. GoogleTest builds a new object for each
// test, so counters, clipboard and opened addresses do not carry over. Tests that must change
// something between construction and start-up build the game themselves instead of calling
// start().
class Sharing : public ::testing::Test {
protected:
    // The ASSERT needs a void function, and a failure in it returns from start() only: the calling
    // test goes on to its next statement.
    void start(double adDelay = 5) {
        game = std::make_unique<Game>(fixture.dir(), adDelay);
        ASSERT_TRUE(game->start("SampleScene"));
        game->frames(1);
    }
    MainScreen& screen() { return game->screen<MainScreen>(); }

    // Declared before the game so that it is destroyed after it: the resource directory outlives
    // the game that was given its path.
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    std::unique_ptr<Game> game;
};

// Another palette brings its own squares: the share text reads the tiles' colour states and the
// palette, never a sprite.
TEST_F(Sharing, TheSquaresFollowThePaletteInUse) {
    start();
    // A copy, so the shared default palette and the squares taken from it stay as they are for the
    // other tests.
    Palette other = palette();
    other.name = "other";
    other.squares[static_cast<std::size_t>(ColourState::Red)] = "R";
    other.squares[static_cast<std::size_t>(ColourState::Grey)] = "g";
    ASSERT_TRUE(game->app().usePalette(other));
    // The hidden word is MAISON, whose only O is the fifth letter. MOUTON matches it there, so its
    // own second letter, also an O, scores 0 and not "present elsewhere". M, O and N in place give
    // the row RgggRR.
    game->play("MOUTON");  // 2 0 0 0 2 2
    game->play("MAISON");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
    // and anything else gives npos. The same idiom serves throughout these tests.
    EXPECT_EQ(game->clipboard.get().rfind("Grille n° 1 : 6 lettres, 2/6\nRgggRR\nRRRRRR\n", 0), 0u)
        << game->clipboard.get();
}

TEST_F(Sharing, AWinIsCountedOnceAndItsResultLandsOnTheClipboard) {
    start();
    game->play("MOUTON");  // 2 0 0 0 2 2
    game->play("MAISON");
    MemoryStore& store = game->store;
    EXPECT_EQ(store.getInt(keys::statsWin(6), 0), 1);
    EXPECT_EQ(store.getInt(keys::kStatsTotalWins, 0), 1);
    EXPECT_EQ(store.getInt(keys::kStatsTotalGames, 0), 1);
    // has() tells a key that was never written from one written as 0, which getInt with a default
    // of 0 could not. A win must not create the loss counter.
    EXPECT_FALSE(store.has(keys::kStatsTotalLosses));
    // Each row comes after its line feed, so the block ends without one and the next part of the
    // message brings its own. Row one is red, three greys, two reds, and row two is six reds.
    const std::string squares = "\n" + kRed + repeat(kBlue, 3) + kRed + kRed + "\n" + repeat(kRed, 6);
    // The default settings have no share link: the text ends with the game's name.
    const std::string message =
        "Grille n° 1 : 6 lettres, 2/6" + squares + "\nGrilles gagnées : 1\nGrilles perdues : 0\nKestrum";
    EXPECT_EQ(game->clipboard.get(), message);
    EXPECT_TRUE(game->dump()["shares"].empty()) << "a win only copies";
    // Reloading the finished grid counts nothing.
    game->restart();
    // The reference taken before the restart is still used here, so this relies on the game
    // keeping the same store object across restart().
    EXPECT_EQ(store.getInt(keys::kStatsTotalGames, 0), 1);

    // The share button hands subject, message and challenge line to the share facility.
    game->clipboard.set("");
    game->press("share_obj");
    auto shares = game->dump()["shares"];
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["subject"], "Kestrum");
    EXPECT_EQ(shares[0]["text"], message);
    // The number is the count of rows used, here 2. The escape is the narrow no-break space French
    // sets before a question mark.
    EXPECT_EQ(shares[0]["title"], "Peuvent-ils te battre en moins de 2 coups\u202f?");
    EXPECT_EQ(game->clipboard.get(), message) << "the clipboard copy stays";
    ASSERT_EQ(game->urls.opened.size(), 1u);
    // The expected prefix stops after the first square: %0A is the line feed before the rows and
    // %F0%9F%9F%A5 the four UTF-8 bytes of the red square. The degree sign takes two bytes,
    // %C2%B0.
    EXPECT_EQ(
        game->urls.opened[0].rfind(
            "mailto:?subject=Kestrum&body=Grille%20n%C2%B0%201%20%3A%206%20lettres%2C%202%2F6%0A%F0%9F%9F%A5",
            0),
        0u)
        << game->urls.opened[0];
}

TEST_F(Sharing, TheGameSaysForTwoSecondsThatTheResultWasCopied) {
    start();
    game->play("MAISON");
    EXPECT_TRUE(game->object("notice")->live()) << "a win copies the result";
    EXPECT_EQ(game->text("notice"), "Copié\u202f!");
    // Waiting exactly the two seconds is enough: the notice must be gone at the limit, not just
    // after it.
    game->wait(2);
    EXPECT_FALSE(game->object("notice")->live());
    game->press("share_obj");
    EXPECT_TRUE(game->object("notice")->live()) << "and so does the share button";
    game->wait(2);
    EXPECT_FALSE(game->object("notice")->live());
}

TEST_F(Sharing, ASecondPressBeforeFocusReturnsDoesNothing) {
    start();
    game->play("MAISON");
    game->frames(1);
    EXPECT_FALSE(game->dump()["fields"]["isProcessing"].get<bool>())
        << "with focus, the copy-only share ends at once";
    // Focus has to be lost before the press. With focus, as checked just above, the flag is
    // cleared again and a second press would not be held back.
    game->app().focus(false);  // the share sheet takes the focus
    game->press("share_obj");
    EXPECT_TRUE(game->dump()["fields"]["isProcessing"].get<bool>());
    // Passing frames alone must not release the button; only the return of focus does, which is
    // why the next press still leaves a single share.
    game->frames(5);
    game->press("share_obj");
    EXPECT_EQ(game->dump()["shares"].size(), 1u);
    game->app().focus(true);
    game->frames(1);
    EXPECT_FALSE(game->dump()["fields"]["isProcessing"].get<bool>());
    game->press("share_obj");
    EXPECT_EQ(game->dump()["shares"].size(), 2u);
}

TEST_F(Sharing, ALostGameIsCountedAndCopiesNothing) {
    start();
    // Six accepted wrong words fill the six rows, which is what ends the game as lost.
    for (const char* w : {"MOUTON", "MARCHE", "MIMOSA", "MARRON", "MELONS", "MOTEUR"}) game->play(w);
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Lost);
    EXPECT_EQ(game->store.getInt(keys::statsLosses(6), 0), 1);
    EXPECT_EQ(game->store.getInt(keys::kStatsTotalLosses, 0), 1);
    EXPECT_EQ(game->store.getInt(keys::kStatsTotalGames, 0), 1);
    EXPECT_FALSE(game->store.has(keys::kStatsTotalWins));
    EXPECT_EQ(game->clipboard.get(), "");
    // Nothing was copied by the loss itself, so the text read next is wholly the button's work.
    game->press("share_obj");
    const std::string text = game->clipboard.get();
    EXPECT_EQ(text.rfind("Grille n° 1 : 6 lettres, X/6\n", 0), 0u) << "whoever receives it reads a loss";
    EXPECT_NE(text.find("\nGrilles gagnées : 0\nGrilles perdues : 1\nKestrum"), std::string::npos);
    // Six line feeds lead in the six rows, and three more lead in the lines for wins, losses and
    // the game's name. The text does not end with one, so the sum is 9.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6 + 3) << "six rows of squares";
    EXPECT_EQ(game->dump()["shares"][0]["title"], "Peuvent-ils te battre en moins de 6 coups\u202f?");
}

TEST_F(Sharing, TheShippedSettingsShowNoAdvertisementAfterAWinOrALoss) {
    // With no loading delay, and waits well past the pause after the end panel, lateness cannot
    // explain the absence of an advertisement.
    start(/*adDelay=*/0);
    game->play("MAISON");
    game->wait(10);
    EXPECT_TRUE(game->object("win_canvas")->live());
    game->press("reset_btn");
    for (const char* w : {"MOUTON", "MARCHE", "MIMOSA", "MARRON", "MELONS", "MOTEUR"}) game->play(w);
    game->wait(10);
    EXPECT_TRUE(game->object("loose_canvas")->live());
    const auto ads = game->dump()["ads"];
    EXPECT_EQ(ads["requests"], 0) << "an empty unit names no provider";
    EXPECT_EQ(ads["shown"], 0);
    ASSERT_NE(game->object(App::kAdvertisementPanel), nullptr);
    EXPECT_FALSE(game->object(App::kAdvertisementPanel)->live()) << "the layout's advertisement stays shut";
}

// Every screen's layout carries the advertisement, shut; when one is due it opens over the
// screen with the game's words, and « Fermer » (the host's own operation) shuts it again.
TEST(Advertisements, EveryScreenShowsTheHouseAdvertisementWithTheGamesWords) {
    for (const char* screen : {"SampleScene", "Tuto", "Practice"}) {
        SCOPED_TRACE(screen);
        // A new game for each screen, on the real resources rather than the fixture, since it is
        // the shipped layouts that must carry the panel.
        Game game{testing::sourceData(), /*adDelay=*/0};
        ASSERT_TRUE(game.start(screen, /*firstOpenDone=*/true));
        game.frames(1);
        UiObject* panel = game.object(App::kAdvertisementPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->live());
        EXPECT_EQ(game.press(App::kAdvertisementClose), App::Press::NotLive);
        // The advertisement is made straight from the service, so no game has to be finished. The
        // delay of 0 lets show() follow load() with no frame in between.
        const auto ad = game.platform().ads.create("kestrum-house/test");
        ad->load();
        ad->show();
        ASSERT_TRUE(panel->live());
        EXPECT_EQ(panel->role, Role::Advertisement);
        EXPECT_EQ(game.text(App::kAdvertisementTitle), "Kestrum");
        EXPECT_EQ(game.text(App::kAdvertisementText), "Un mot caché,\nsix essais.\n\nMerci de jouer\u202f!");
        EXPECT_EQ(game.text(App::kAdvertisementClose), "Fermer");
        EXPECT_EQ(game.object(App::kAdvertisementClose)->accessibleName, "Fermer");
        // Drawn over everything else, and a press on it reaches nothing beneath.
        SceneView view;
        // The scene gives the top overlay and its closing control as indices into its nodes, hence
        // the casts before the identifiers are compared.
        const Scene& scene = view.read(*game.app().layout());
        EXPECT_EQ(scene.nodes[static_cast<std::size_t>(scene.topOverlay())].id, App::kAdvertisementPanel);
        EXPECT_EQ(scene.nodes[static_cast<std::size_t>(scene.overlayCloser())].id, App::kAdvertisementClose);
        // NoOperation differs from the NotLive seen while the panel was shut: the panel now
        // receives the press but has nothing to do with it.
        EXPECT_EQ(game.press(App::kAdvertisementPanel), App::Press::NoOperation);
        EXPECT_EQ(game.press(App::kAdvertisementClose), App::Press::Pressed);
        EXPECT_FALSE(panel->live());
    }
}

TEST(Advertisements, OnlyAUnitThatNamesTheHouseProviderLoads) {
    // A unit is a provider, a slash and a name, and both parts must be there. The last case starts
    // with the provider's name without being equal to it, so a mere prefix comparison would
    // wrongly let it through.
    for (const char* unit :
         {"", "kestrum-house", "kestrum-house/", "other/main", "/main", "kestrum-housex/a"}) {
        AdService service(0, "kestrum-house");
        auto ad = service.create(unit);
        ad->load();
        // Frame time is moved far ahead so that a unit still loading would have finished; not
        // loaded then means refused.
        service.setFrameTime(100);
        EXPECT_FALSE(ad->isLoaded()) << unit;
        EXPECT_EQ(service.counts().requests, 0) << unit;
    }
    AdService service(0, "kestrum-house");
    auto ad = service.create("kestrum-house/main");
    // With a delay of 0 the load completes inside the call, so no frame time is needed here.
    ad->load();
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(service.counts().requests, 1);
    // Settings that name no house provider serve no unit, not even one with an empty provider.
    AdService none(0, "");
    // The provider part of "/main" is empty, just like the one configured, so comparing the two
    // alone would accept it.
    for (const char* unit : {"kestrum-house/main", "/main"}) {
        auto other = none.create(unit);
        other->load();
        none.setFrameTime(100);
        EXPECT_FALSE(other->isLoaded()) << unit;
    }
    EXPECT_EQ(none.counts().requests, 0);
}

TEST_F(Sharing, AHouseAdvertisementShowsTwoSecondsAfterTheEndPanelAndNotOnTwoGamesInARow) {
    game = std::make_unique<Game>(fixture.dir(), /*adDelay=*/0);
    // Must come between construction and start-up, which is why start() is not used here.
    game->useHouseAdvertisements();
    ASSERT_TRUE(game->start("SampleScene"));
    game->frames(1);
    game->play("MOUTON");
    ASSERT_NE(game->object(App::kAdvertisementPanel), nullptr);
    EXPECT_FALSE(game->object(App::kAdvertisementPanel)->live()) << "no advertisement during a game";
    game->play("MAISON");
    // The end panel alone first, for two seconds.
    EXPECT_TRUE(game->object("win_canvas")->live());
    // The two waits bracket the limit: 1.8 seconds in nothing is shown, and at 2.1 seconds the
    // advertisement is.
    game->wait(Turn::kAdvertisementAfterPanelSeconds - 0.2);
    EXPECT_EQ(game->dump()["ads"]["shown"], 0);
    game->wait(0.3);
    EXPECT_EQ(game->dump()["ads"]["shown"], 1);
    UiObject* panel = game->object(App::kAdvertisementPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->live());
    EXPECT_TRUE(game->object("win_canvas")->active());
    EXPECT_EQ(game->press(App::kAdvertisementClose), App::Press::Pressed);
    EXPECT_FALSE(panel->active());
    // Every new grid asks for a new one; the next two games show none, the third does.
    const std::vector<int> expected{1, 1, 2};
    // The total already stands at 1 from the first game. Games two and three leave it there and
    // game four raises it to 2.
    for (int shown : expected) {
        game->press("reset_btn");
        game->frames(1);
        game->play("MAISON");
        game->wait(Turn::kAdvertisementAfterPanelSeconds + 0.1);
        EXPECT_EQ(game->dump()["ads"]["shown"], shown);
    }
    // One request for the first grid and one for each of the three resets, although only two
    // advertisements were shown.
    EXPECT_EQ(game->dump()["ads"]["requests"], 4);
}

TEST_F(Sharing, ANewGridBeforeTheTwoSecondsLetsTheAdvertisementPass) {
    game = std::make_unique<Game>(fixture.dir(), /*adDelay=*/0);
    game->useHouseAdvertisements();
    ASSERT_TRUE(game->start("SampleScene"));
    game->frames(1);
    game->play("MAISON");
    // The new grid is asked for while the pause after the win is still running. The wait then goes
    // a second past the limit, so a leftover timer would show up.
    game->press("reset_btn");
    game->wait(Turn::kAdvertisementAfterPanelSeconds + 1);
    EXPECT_EQ(game->dump()["ads"]["shown"], 0);
}

TEST_F(Sharing, TheAdvertisementLoadsOnFrameTimeNotOnTheClocksOwnTime) {
    game = std::make_unique<Game>(fixture.dir(), /*adDelay=*/1);
    game->useHouseAdvertisements();
    ASSERT_TRUE(game->start("SampleScene"));
    game->frames(1);
    // The clock runs on (a front-end busy elsewhere) but no frame has seen that time yet.
    game->clock.set(100);
    // The clock already reads far beyond the one-second delay, so a service reading it directly
    // would report the unit as loaded.
    EXPECT_EQ(game->dump()["ads"]["loaded"], false);
    game->wait(1.0);
    EXPECT_EQ(game->dump()["ads"]["loaded"], true);
}

TEST_F(Sharing, InsideTheEditorTheShareButtonOnlyCopies) {
    start();
    game->setEditor(true);
    game->play("MAISON");
    game->frames(1);
    // The win has already copied its result. Clearing it makes the check below prove that the
    // button copies too.
    game->clipboard.set("");
    game->press("share_obj");
    EXPECT_EQ(game->clipboard.get().rfind("Grille n° 1 :", 0), 0u);
    EXPECT_TRUE(game->dump()["shares"].empty());
    EXPECT_TRUE(game->urls.opened.empty());
}

TEST_F(Sharing, AShareLinkSetInTheSettingsFollowsTheGamesName) {
    game = std::make_unique<Game>(fixture.dir());
    // Changed before start-up, so that the game runs with the link from its first frame.
    game->settings().shareLink = "https://kestrum.org/jouer";
    ASSERT_TRUE(game->start("SampleScene"));
    game->frames(1);
    game->play("MAISON");
    const std::string text = game->clipboard.get();
    const std::string tail = "\nGrilles perdues : 0\nKestrum\nhttps://kestrum.org/jouer";
    // The sizes are unsigned: with a text shorter than the tail the subtraction below would wrap
    // round and substr would throw, so the test stops here first.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

TEST_F(Sharing, TheStoreButtonOpensTheGamesPageInTheSoftwareCentre) {
    start();
    game->press("store_btn");
    ASSERT_EQ(game->urls.opened.size(), 1u);
    EXPECT_EQ(game->urls.opened[0], "appstream://org.kestrum.game");
}

// The settings file may point the store link at the web or at a software-centre page, and the
// share link at the web or nowhere; any other address is refused at start-up.
TEST(SettingsFile, AcceptsOnlyWebAddressesAndTheSoftwareCentrePage) {
    struct Case {
        const char* store;
        const char* share;
        const char* refusedWith;  // null when accepted
    };
    // The two addresses follow different rules: an empty share link is accepted but an empty store
    // link is not, and the software-centre scheme suits the store only. Plain http is refused for
    // both, the scheme must be in lower case, and nothing may follow the page's identifier, such
    // as a query or a semicolon.
    const Case cases[] = {
        {"appstream://org.kestrum.game", "", nullptr},
        {"https://kestrum.org/", "https://kestrum.org/jouer", nullptr},
        {"http://kestrum.org/", "", "store_page_url"},
        {"appstream://", "", "store_page_url"},
        {"appstream://org.kestrum.game?x=1", "", "store_page_url"},
        {"appstream://org.kestrum.game;rm -rf", "", "store_page_url"},
        {"APPSTREAM://org.kestrum.game", "", "store_page_url"},
        {"file:///etc/passwd", "", "store_page_url"},
        {"", "", "store_page_url"},
        {"appstream://org.kestrum.game", "appstream://org.kestrum.game", "share_link"},
        {"appstream://org.kestrum.game", "http://kestrum.org/", "share_link"},
        {"appstream://org.kestrum.game", "mailto:a@b.c", "share_link"},
    };
    // The process number keeps test programs running at the same time from writing to each other's
    // file.
    const auto path =
        std::filesystem::temp_directory_path() / ("kestrum-settings-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        nlohmann::json j = {
            {"advertisements",
             {{"main_interstitial_unit", "m"}, {"practice_interstitial_unit", "p"}, {"load_seconds", 5}}},
            {"store_page_url", c.store},
            {"share_link", c.share}};
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before it is loaded. Opening it also empties the file left by the previous case.
        std::ofstream(path) << j.dump();
        auto loaded = loadGameSettings(path.string());
        if (!c.refusedWith) {
            ASSERT_TRUE(loaded) << c.store << " / " << c.share << ": " << loaded.message();
            EXPECT_EQ(loaded.value().storePageUrl, c.store);
            EXPECT_EQ(loaded.value().shareLink, c.share);
        } else {
            ASSERT_FALSE(loaded) << c.store << " / " << c.share << " was accepted";
            // The message must name both the setting at fault and, below, the file it came from,
            // so that a user can find what to correct.
            EXPECT_NE(loaded.message().find(c.refusedWith), std::string::npos) << loaded.message();
            EXPECT_NE(loaded.message().find(path.string()), std::string::npos) << loaded.message();
        }
    }
    std::filesystem::remove(path);
}

TEST(ShareFacility, PercentEncodesUtf8ByteByByte) {
    // Plain letters pass through, while a space and a slash become one escape each. The accented
    // letter gives two, C3 A9, and the red square four.
    EXPECT_EQ(percentEncode("a b/é" + kRed), "a%20b%2F%C3%A9%F0%9F%9F%A5");
    // An unescaped & or = in the texts would be read as a separator between the address's fields.
    // The third part, the title, does not appear in the address.
    EXPECT_EQ(mailtoAddress({"S&", "x=y", "t"}), "mailto:?subject=S%26&body=x%3Dy");
}

TEST(ShareFacility, OnlyTheMailModeHandsAnAddressToTheOpener) {
    RecordingUrlOpener urls;
    // Both facilities write to one recorder, so the copy-only share must come first: the empty
    // list then speaks for it alone, and the single entry later belongs to the mail share.
    ShareFacility mail(urls, ShareMode::Mail), copyOnly(urls, ShareMode::CopyOnly);
    copyOnly.share({"Kestrum", "Grille", "Peuvent-ils"});
    EXPECT_TRUE(urls.opened.empty()) << "a terminal never shows a percent-encoded mailto: address";
    EXPECT_EQ(copyOnly.requests().size(), 1u);
    mail.share({"Kestrum", "Grille", "Peuvent-ils"});
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0].rfind("mailto:", 0), 0u);
}

}  // namespace
}  // namespace kestrum
