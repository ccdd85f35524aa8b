// A friend's challenge on the main screen: a code opens its word under keys of its own, free play
// and the day's grid untouched; a bad code is refused; the end panel compares; « Défier un ami »,
// « Défi » and « Créer un défi » share and type codes on the game's own keyboard.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/challenge.h"
#include "harness.h"
#include "platform/commands.h"
#include "platform/scene_view.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/main/challenge_entry.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

// The seed is fixed at 1, so nothing in these codes varies from run to run. The result is
// unwrapped unchecked, so the word must have the form that makeChallengeCode takes: six to nine
// letters A to Z, with rows from 1 to 6 for a win. It need not be in the word lists.
std::string codeOf(const std::string& word, ChallengerResult result, std::int32_t rows) {
    return makeChallengeCode({word, result, rows}, 1).value();
}

// The code that a share text ends with, and what it carries.
Challenge challengeAtTheEndOf(const std::string& text) {
    // A share ends either with « Défi → CODE » or with a link in « #defi=CODE », so the code
    // starts after the last space or equals sign, whichever comes later. With neither present,
    // npos + 1 wraps to 0 and the whole text is read as a code.
    const std::size_t start = text.find_last_of(" =") + 1;
    const Result<Challenge> read = readChallengeCode(text.substr(start));
    EXPECT_TRUE(read) << text;
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded above,
    // and the empty Challenge keeps value() from being called on an error.
    return read ? read.value() : Challenge{};
}

// Runs the whole game headless on small fixture word lists. The tests press and type as a player
// would, then look at the screen, the clipboard and the store. SetUp gives each test a started
// game in free play; a test that needs another kind of launch replaces it.
class ChallengePlay : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // Any earlier Game is dropped for a fresh one on the same fixture directory. A failed ASSERT
    // here leaves this function alone, not the test that called it.
    void start(bool firstOpenDone = true) {
        game = std::make_unique<Game>(fixture.dir());
        ASSERT_TRUE(game->start("SampleScene", firstOpenDone));
        game->frames(1);
    }
    MainScreen& screen() { return game->screen<MainScreen>(); }
    // Takes the path of an opened link, with the code behind « defi= ». It asserts nothing itself,
    // because bad codes are sent through it too.
    void open(const std::string& code) {
        game->app().openLink("defi=" + code);
        game->frames(1);
    }
    // Everything the store holds under keys that are not a challenge's.
    std::map<std::string, SettingsStore::Value, std::less<>> notChallenge() {
        // This is a copy, so erasing from it leaves the game's store as it was.
        auto out = game->store.values();
        std::erase_if(out, [](const auto& kv) { return kv.first.starts_with("defi"); });
        return out;
    }

    // Declared before the game so that it is destroyed after it: the game is built on this
    // directory. Under these lists the free-play word of six letters is MAISON, which the tests
    // below count on.
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    std::unique_ptr<Game> game;
};

TEST_F(ChallengePlay, ACodeOpensItsWordUnderKeysOfItsOwnAndLeavesTheOtherGridsAlone) {
    // A free-play row saved first, and a guess that is no hidden word as the friend's word.
    game->play("MOUTON");
    const auto before = notChallenge();
    ASSERT_TRUE(before.contains(keys::GridKeys::main(6).rowText(0)));

    const std::string code = codeOf("MARRON", ChallengerResult::Won, 3);
    open(code);
    EXPECT_EQ(screen().turn().board().hidden(), "MARRON");
    EXPECT_EQ(screen().turn().board().row(), 0) << "a new grid";
    EXPECT_EQ(game->text("Button (0)"), "M") << "its first letter is given";
    EXPECT_EQ(game->text(names::kDailyTitle), "Défi d\u2019un ami · 6 lettres");
    EXPECT_FALSE(game->object(names::kSizeSelector)->live()) << "the size is the word's";
    EXPECT_EQ(game->text(names::kDailyButton), "Revenir à la partie libre");

    game->play("MOUTON");
    game->play("MARRON");
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    EXPECT_EQ(game->text(names::kWinRecord),
              "Ton ami\u00a0: 3 essais. Toi\u00a0: 2 essais. Tu gagnes\u202f!");
    EXPECT_EQ(game->text(names::kWinChallenge), "Défier en retour") << "a challenge is not sent on";
    EXPECT_EQ(game->clipboard.get().substr(0, game->clipboard.get().find('\n')), "Défi Kestrum — 2/6");
    const keys::GridKeys K = keys::GridKeys::challenge();
    EXPECT_EQ(game->store.getString(K.word(), ""), "MARRON");
    EXPECT_EQ(game->store.getInt(K.win(), 0), 1);
    EXPECT_EQ(game->store.getString(K.rowText(0), ""), "MOUTON");
    EXPECT_EQ(game->store.getString(keys::kChallengeCode, ""), code);
    EXPECT_EQ(notChallenge(), before)
        << "free play, its record and the day's keys are byte for byte the same";
    // Counted in no record, the win stands out in none of its charts, not even beside free play's
    // wins on the same row.
    game->store.setInt(keys::statsWinRow(2, 6), 3);
    game->wait(1);
    game->press(names::kWinCanvas);
    game->frames(1);
    ASSERT_EQ(game->press(names::kStatsButton), App::Press::Pressed);
    for (const names::RecordChart chart : names::kRecordCharts)
        for (int r = 1; r <= names::kLostBarRow; ++r)
            EXPECT_NE(game->sprite(names::statsBar(chart, r)), "bar_highlight")
                << names::recordChartPart(chart) << " row " << r;
    game->press("stats_canvas");
    game->frames(1);
    ASSERT_TRUE(game->press(names::kResultButton) == App::Press::Pressed);
    game->frames(1);

    // Back to free play, from the end panel: the saved grid of six letters is there as it was.
    EXPECT_EQ(game->text(names::kWinNew), "Partie libre");
    game->press(names::kWinNew);
    EXPECT_EQ(screen().turn().board().hidden(), "MAISON");
    EXPECT_EQ(screen().turn().board().row(), 1);
    game->play("MAISON");
    EXPECT_EQ(game->text(names::kWinChallenge), "Défier un ami") << "free play's own button again";
    EXPECT_TRUE(game->object(names::kSizeSelector)->live());
}

// A link says it is the link that is wrong; a code typed in « Défi » says so of the code.
// The end panel tells the player who won; the text shared back speaks in the player's voice, to
// the friend, with the squares and none of the letters.
TEST_F(ChallengePlay, TheEndPanelSaysWhoWonAndTheShareSpeaksInTheSharersVoice) {
    const struct {
        Challenge challenge;
        const char* panel;
        const char* shared;
    } cases[] = {
        {{"MARRON", ChallengerResult::Won, 3},
         "Ton ami\u00a0: 3 essais. Toi\u00a0: 2 essais. Tu gagnes\u202f!",
         "Mon ami\u00a0: 3 essais. Moi\u00a0: 2 essais."},
        {{"MARRON", ChallengerResult::Won, 2},
         "Ton ami\u00a0: 2 essais. Toi\u00a0: 2 essais. Égalité",
         "Mon ami\u00a0: 2 essais. Moi\u00a0: 2 essais."},
        {{"MARRON", ChallengerResult::Won, 1},
         "Ton ami\u00a0: 1 essai. Toi\u00a0: 2 essais. Ton ami gagne",
         "Mon ami\u00a0: 1 essai. Moi\u00a0: 2 essais."},
        {{"MARRON", ChallengerResult::Lost, 0},
         "Ton ami\u00a0: pas trouvé. Toi\u00a0: 2 essais. Tu gagnes\u202f!",
         "Mon ami\u00a0: pas trouvé. Moi\u00a0: 2 essais."},
        {{"MARRON", ChallengerResult::None, 0}, "Toi\u00a0: 2 essais.", "Moi\u00a0: 2 essais."},
    };
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        open(makeChallengeCode(c.challenge, seed++).value());
        game->play("MOUTON");
        game->play("MARRON");
        ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
        EXPECT_EQ(game->text(names::kWinRecord), c.panel);
        const std::string shared = game->clipboard.get();
        EXPECT_EQ(shared.substr(shared.rfind('\n') + 1), c.shared) << shared;
        EXPECT_EQ(shared.find("MARRON"), std::string::npos) << "no letters: " << shared;
        EXPECT_EQ(shared.find("MOUTON"), std::string::npos) << "no letters: " << shared;
    }
}

// « Défier en retour » on a finished challenge types a word of the player's own and makes its code,
// never the friend's word sent on.
TEST_F(ChallengePlay, DefierEnRetourSendsAWordOfThePlayersOwnChoice) {
    open(codeOf("MARRON", ChallengerResult::Won, 3));
    game->play("MOUTON");
    game->play("MARRON");
    ASSERT_TRUE(game->object(names::kWinChallenge)->live());
    game->press(names::kWinChallenge);
    EXPECT_TRUE(game->object(names::kChallengeEntry)->live());
    EXPECT_EQ(game->text(names::kChallengeEntryTitle), "Ton mot, de 6 à 9 lettres");
    game->type("MELONS");
    game->press(names::kOk);
    const std::string text = game->clipboard.get();
    EXPECT_EQ(challengeAtTheEndOf(text), (Challenge{"MELONS", ChallengerResult::None, 0})) << text;
    EXPECT_EQ(game->text(names::kChallengeEntryTitle), "Le code de ton défi");
    game->press(names::kChallengeEntryCancel);
    EXPECT_EQ(screen().turn().board().hidden(), "MARRON") << "the finished challenge stays on screen";
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won);
}

// A reload without the link (a home-screen icon) finds a challenge under way under « Défi en
// cours » in the header's control, until it is finished.
TEST_F(ChallengePlay, AChallengeUnderWayIsOfferedAfterAStartWithoutItsLink) {
    const std::string code = codeOf("MARRON", ChallengerResult::Won, 3);
    open(code);
    game->play("MOUTON");
    game->restart();
    game->frames(1);
    EXPECT_FALSE(dynamic_cast<const FriendChallenge*>(&screen().mode())) << "free play opens";
    EXPECT_EQ(game->text(names::kDailyButton), "Défi en cours");
    game->press(names::kDailyButton);
    ASSERT_TRUE(dynamic_cast<const FriendChallenge*>(&screen().mode()));
    EXPECT_EQ(screen().turn().board().hidden(), "MARRON");
    EXPECT_EQ(screen().turn().board().rowText(0), "MOUTON") << "where it was left";
    // Back to free play, the control is the day's again.
    game->press(names::kDailyButton);
    EXPECT_EQ(game->text(names::kDailyButton).rfind("Jouer le mot du jour", 0), 0u)
        << game->text(names::kDailyButton);
    // Finished, it is offered no more.
    open(code);
    game->play("MARRON");
    game->restart();
    game->frames(1);
    EXPECT_EQ(game->text(names::kDailyButton).rfind("Jouer le mot du jour", 0), 0u)
        << game->text(names::kDailyButton);
}

TEST_F(ChallengePlay, ALinkWithALetterChangedOrAWordOutOfTheListsIsRefusedAndChangesNothing) {
    std::string typo = codeOf("MARRON", ChallengerResult::Won, 3);
    typo[4] = typo[4] == 'A' ? 'B' : 'A';
    const std::string unknown = codeOf("ZZZZZZ", ChallengerResult::None, 0);
    for (const std::string& code : {typo, unknown, std::string("HELLO"), std::string("")}) {
        const auto stored = game->store.values();
        const std::string word = screen().turn().board().hidden();
        open(code);
        EXPECT_EQ(game->text("notice"), "Ce lien de défi n\u2019est pas valable") << code;
        EXPECT_FALSE(dynamic_cast<const FriendChallenge*>(&screen().mode())) << code;
        EXPECT_EQ(screen().turn().board().hidden(), word) << code;
        EXPECT_EQ(game->store.values(), stored) << code;
        game->wait(3);
    }
}

TEST_F(ChallengePlay, ARefusedCodeIsLoggedCutToItsFirstCharacters) {
    (void)game->log.drain();
    open(std::string(100000, 'A'));
    EXPECT_EQ(game->text("notice"), "Ce lien de défi n\u2019est pas valable");
    const std::vector<std::string> lines = game->log.drain();
    const auto refused = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.starts_with("Défi refusé : "); });
    ASSERT_NE(refused, lines.end());
    EXPECT_EQ(*refused,
              "Défi refusé : " + std::string(24, 'A') + "… (100000 characters) (a code has 9 to 12 letters)");
    // Cut between characters: a code of accented letters never leaves half a character.
    (void)game->log.drain();
    std::string accented = "A", kept = "A";
    for (int i = 0; i < 40; ++i) accented += "é";
    for (int i = 0; i < 11; ++i) kept += "é";
    open(accented);
    const std::vector<std::string> again = game->log.drain();
    EXPECT_TRUE(std::any_of(again.begin(), again.end(), [&](const std::string& l) {
        return l.starts_with("Défi refusé : " + kept + "… (81 characters)");
    }));
}

TEST_F(ChallengePlay, TheSameCodeGoesBackToItsGridAndAnotherStartsANewOne) {
    const std::string code = codeOf("MARRON", ChallengerResult::Lost, 0);
    open(code);
    game->play("MOUTON");
    game->restart();
    game->frames(1);
    open(code);
    EXPECT_EQ(screen().turn().board().row(), 1) << "the row played is restored";
    EXPECT_EQ(game->text("Button (1)"), "O");
    open(codeOf("MELONS", ChallengerResult::None, 0));
    EXPECT_EQ(screen().turn().board().hidden(), "MELONS");
    EXPECT_EQ(screen().turn().board().row(), 0);
    // A loss on the challenge: the friend's loss and the player's are compared.
    open(code);
    for (const char* row : {"MOUTON", "MELONS", "MOINES", "MOTEUR", "MIMOSA"}) game->play(row);
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Lost);
    EXPECT_EQ(game->text(names::kLossRecord), "Ton ami\u00a0: pas trouvé. Toi\u00a0: pas trouvé. Égalité");
}

// A first visit by a challenge's link asks before the tutorial: « Jouer le défi » opens the
// challenge with the rules in short over it (the tutorial is not offered again), « Apprendre
// d'abord » the tutorial, then the challenge. Either way the link is taken once.
TEST_F(ChallengePlay, AFirstVisitByALinkIsInvitedBeforeTheTutorial) {
    for (const bool playAtOnce : {true, false}) {
        SCOPED_TRACE(playAtOnce ? "« Jouer le défi »" : "« Apprendre d'abord »");
        game = std::make_unique<Game>(fixture.dir());
        game->platform().openedLink = "defi=" + codeOf("MARRON", ChallengerResult::Won, 2);
        ASSERT_TRUE(game->start("SampleScene", false));
        game->frames(2);
        ASSERT_EQ(game->app().screenName(), names::kMainScreen) << "no tutorial before the question";
        ASSERT_TRUE(game->object(names::kChallengeInvitation)->live());
        EXPECT_EQ(game->text(names::kInvitationText), "Un ami te défie\u00a0: 6 lettres");
        EXPECT_FALSE(game->object(names::kGrid)->live());
        EXPECT_FALSE(game->object(names::kKeyboard)->live()) << "nothing to type before the choice";
        // Neither a code's entry nor a challenge made stands in for it.
        game->press(names::kStatsButton);
        game->frames(1);
        game->press(names::kChallengeButton);
        game->frames(1);
        EXPECT_FALSE(game->object(names::kChallengeEntry)->live());
        game->press(names::kStatsPanel);
        game->frames(1);
        if (playAtOnce) {
            game->press(names::kInvitationPlay);
            game->frames(1);
            EXPECT_EQ(game->app().screenName(), names::kMainScreen);
            EXPECT_TRUE(game->object(names::kRules)->live()) << "the rules, over the challenge";
            EXPECT_EQ(game->store.getInt(keys::kFirstOpen, 0), 1);
        } else {
            game->press(names::kInvitationLearn);
            game->frames(2);
            ASSERT_EQ(game->app().screenName(), names::kGuidedScreen);
            EXPECT_EQ(game->store.getInt(keys::kFirstOpen, 0), 0);
            // The tutorial passed: the main screen opens on the challenge.
            game->press("tuto_skip");
            game->frames(3);
            ASSERT_EQ(game->app().screenName(), names::kMainScreen);
        }
        EXPECT_EQ(screen().turn().board().hidden(), "MARRON");
        EXPECT_TRUE(dynamic_cast<const FriendChallenge*>(&screen().mode()));
        EXPECT_TRUE(game->object(names::kGrid)->live());
        EXPECT_FALSE(game->object(names::kChallengeInvitation)->live());
        EXPECT_EQ(game->platform().openedLink, "") << "taken once";
    }
}

// A link that asks nothing on a first visit: the tutorial first, as without a link, then the
// refusal on screen; the free-play grid stays.
TEST_F(ChallengePlay, AFirstVisitByALinkThatCannotOpenPlaysTheTutorialThenSaysSo) {
    const std::string code = codeOf("MARRON", ChallengerResult::Won, 2);
    for (const std::string& link :
         {"defi=" + code.substr(0, code.size() - 3), "defi=" + codeOf("MERCIS", ChallengerResult::Won, 2)}) {
        SCOPED_TRACE(link);
        game = std::make_unique<Game>(fixture.dir());
        game->platform().openedLink = link;
        ASSERT_TRUE(game->start("SampleScene", false));
        game->frames(2);
        ASSERT_EQ(game->app().screenName(), names::kGuidedScreen);
        game->press("tuto_skip");
        game->frames(3);
        ASSERT_EQ(game->app().screenName(), names::kMainScreen);
        EXPECT_EQ(game->text(names::kNotice), "Ce lien de défi n\u2019est pas valable");
        EXPECT_FALSE(dynamic_cast<const FriendChallenge*>(&screen().mode()));
        EXPECT_EQ(screen().turn().board().hidden(), "MAISON");
    }
}

TEST_F(ChallengePlay, DefierUnAmiSharesTheWordAndTheResultOfAFreePlayGrid) {
    game->play("MOUTON");
    game->play("MAISON");
    ASSERT_TRUE(game->object(names::kWinChallenge)->live());
    game->press(names::kWinChallenge);
    const std::string text = game->clipboard.get();
    EXPECT_EQ(
        text.rfind("Je l\u2019ai trouvé en 2 essais. Dans Kestrum\u00a0: \u25ae \u2192 Défi \u2192 ", 0), 0u)
        << text;
    const Challenge shared = challengeAtTheEndOf(text);
    EXPECT_EQ(shared, (Challenge{"MAISON", ChallengerResult::Won, 2}));
    EXPECT_EQ(game->text("notice"), "Défi copié");
    // The code on screen in the grid's place, grouped to be read out: the friend gets it whatever
    // the clipboard did.
    const std::string code = text.substr(text.find_last_of(' ') + 1);
    EXPECT_TRUE(game->object(names::kChallengeEntry)->live());
    EXPECT_FALSE(game->object(names::kGrid)->live());
    EXPECT_FALSE(game->object(names::kKeyboard)->live()) << "nothing to type under a code shown";
    EXPECT_EQ(game->text(names::kChallengeEntryTitle), "Le code de ton défi");
    EXPECT_EQ(game->text(names::kChallengeEntryText), groupedCode(code));
    EXPECT_EQ(readChallengeCode(game->text(names::kChallengeEntryText)).value(), shared)
        << "the code as shown opens the challenge";
    EXPECT_EQ(game->text(names::kChallengeEntryNote), "À taper dans Kestrum\u00a0: \u25ae \u2192 Défi");
    EXPECT_EQ(game->text(names::kChallengeEntryCancel), "Fermer");
    // « Partager » shares it again; « Fermer » puts the finished grid back.
    game->frames(2);
    game->clipboard.set("");
    game->press(names::kChallengeCodeShare);
    EXPECT_EQ(game->clipboard.get(), text);
    game->press(names::kChallengeEntryCancel);
    EXPECT_FALSE(game->object(names::kChallengeEntry)->live());
    EXPECT_TRUE(game->object(names::kGrid)->live());
    EXPECT_FALSE(game->object(names::kChallengeCodeShare)->live());
    // Typing a code afterwards shows the entry's own lines again.
    game->press(names::kStatsButton);
    game->press(names::kChallengeButton);
    EXPECT_EQ(game->text(names::kChallengeEntryTitle), "Code du défi");
    EXPECT_EQ(game->text(names::kChallengeEntryCancel), "Annuler");
    EXPECT_EQ(game->text(names::kChallengeEntryNote), "Tape-le avec le clavier, puis OK.");
    EXPECT_FALSE(game->object(names::kChallengeCodeShare)->live());
}

TEST(ChallengeCode, IsShownInGroupsOfFour) {
    EXPECT_EQ(groupedCode("QVTJLEFQUV"), "QVTJ LEFQ UV");
    EXPECT_EQ(groupedCode("ABCDEFGHIJKL"), "ABCD EFGH IJKL");
    EXPECT_EQ(groupedCode("ABCDEFGHI"), "ABCD EFGH I");
}

TEST_F(ChallengePlay, WithAShareLinkTheShareCarriesTheLinkToTheChallenge) {
    game = std::make_unique<Game>(fixture.dir());
    game->settings().shareLink = "https://kestrum.example/jeu/#old";
    ASSERT_TRUE(game->start("SampleScene"));
    game->frames(1);
    for (const char* row : {"MOUTON", "MELONS", "MOINES", "MOTEUR", "MIMOSA", "MARRON"}) game->play(row);
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Lost);
    game->press(names::kLossChallenge);
    const std::string text = game->clipboard.get();
    EXPECT_EQ(text.rfind("Je ne l\u2019ai pas trouvé. À toi\u00a0: https://kestrum.example/jeu/#defi=", 0),
              0u)
        << text;
    EXPECT_EQ(challengeAtTheEndOf(text), (Challenge{"MAISON", ChallengerResult::Lost, 0}));
    EXPECT_EQ(game->text(names::kChallengeEntryNote), text.substr(text.find("https://")))
        << "the link under the code";
    ASSERT_FALSE(game->dump()["shares"].empty());
    EXPECT_EQ(game->dump()["shares"].back()["text"], text);
}

TEST_F(ChallengePlay, DefiTypesACodeOnTheKeyboardInTheGridsPlace) {
    game->press(names::kStatsButton);
    game->press(names::kChallengeButton);
    EXPECT_FALSE(game->object(names::kStatsPanel)->live());
    EXPECT_TRUE(game->object(names::kChallengeEntry)->live());
    EXPECT_FALSE(game->object(names::kGrid)->live());
    EXPECT_EQ(game->text(names::kChallengeEntryTitle), "Code du défi");
    const std::string code = codeOf("MARRON", ChallengerResult::Won, 4);
    std::string typo = code;
    typo[2] = typo[2] == 'Z' ? 'Y' : 'Z';
    game->type(typo);
    EXPECT_EQ(game->text(names::kChallengeEntryText), typo);
    EXPECT_EQ(screen().turn().board().rowText(0), "M     ") << "the grid beneath is not typed into";
    game->press(names::kOk);
    EXPECT_EQ(game->text("notice"), "Ce code de défi n\u2019est pas valable");
    EXPECT_TRUE(game->object(names::kChallengeEntry)->live()) << "kept, to be corrected";
    for (std::size_t i = 0; i < typo.size(); ++i) game->press(names::kBackspace);
    game->type(code);
    game->press(names::kOk);
    EXPECT_FALSE(game->object(names::kChallengeEntry)->live());
    EXPECT_TRUE(game->object(names::kGrid)->live());
    EXPECT_EQ(screen().turn().board().hidden(), "MARRON");
}

TEST_F(ChallengePlay, EscapeBacksOutOfTypingACodeInsteadOfAskingToQuit) {
    SceneView view;
    EXPECT_EQ(plan(view.read(*game->app().layout()), Command::key(Command::Kind::Escape)).does,
              Plan::Does::FrontEnd)
        << "with the grid on screen, Escape is the front-end's (the terminal asks to quit)";
    game->press(names::kStatsButton);
    game->press(names::kChallengeButton);
    game->type("MA");
    EXPECT_EQ(game->commands().apply(Command::key(Command::Kind::Escape)), Plan::Does::PressShortcut);
    game->frames(2);
    EXPECT_FALSE(game->object(names::kChallengeEntry)->live());
    EXPECT_TRUE(game->object(names::kGrid)->live());
    EXPECT_EQ(screen().turn().board().rowText(0), "M     ") << "nothing typed reached the grid";
}

TEST_F(ChallengePlay, CreerUnDefiSharesAWordOfOnesOwnAndAnnulerPutsTheGridBack) {
    game->play("MOUTON");  // T absent
    ASSERT_EQ(game->object("T")->colourState, ColourState::Grey);
    game->press(names::kStatsButton);
    game->press(names::kCreateChallengeButton);
    EXPECT_EQ(game->object("T")->colourState, ColourState::White) << "the keys say nothing of a word typed";
    EXPECT_EQ(game->object(names::kChallengeEntryText)->accessibleName, "Ton mot")
        << "the field is named for what it asks, not « Code du défi »";
    game->type("MARCHX");
    game->press(names::kOk);
    EXPECT_EQ(game->text("notice"), "Mot inconnu");
    game->press(names::kBackspace);
    game->type("E");
    game->press(names::kOk);
    const std::string text = game->clipboard.get();
    EXPECT_EQ(text.rfind("Trouveras-tu mon mot\u202f? Dans Kestrum", 0), 0u) << text;
    EXPECT_EQ(challengeAtTheEndOf(text), (Challenge{"MARCHE", ChallengerResult::None, 0}));
    EXPECT_EQ(game->text(names::kChallengeEntryTitle), "Le code de ton défi");
    game->press(names::kChallengeEntryCancel);
    EXPECT_FALSE(game->object(names::kChallengeEntry)->live());
    EXPECT_EQ(screen().turn().board().hidden(), "MAISON") << "the player's own grid goes on";

    game->press(names::kStatsButton);
    game->press(names::kCreateChallengeButton);
    game->type("MAI");
    game->press(names::kChallengeEntryCancel);
    EXPECT_FALSE(game->object(names::kChallengeEntry)->live());
    EXPECT_TRUE(game->object(names::kGrid)->live());
    EXPECT_TRUE(game->object(names::kSizeSelector)->live());
    EXPECT_EQ(game->object("T")->colourState, ColourState::Grey) << "the keys are the grid's again";
    game->play("MAISON");
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won) << "the keyboard types rows again";
}

// One result per challenge: however the code comes back (a link, typed in « Défi », on a restart),
// a finished challenge opens finished, and no row can be played on it again.
TEST_F(ChallengePlay, AFinishedChallengeReopensFinishedHoweverItsCodeComesBack) {
    const std::string code = codeOf("MARRON", ChallengerResult::Won, 3);
    open(code);
    game->play("MOUTON");
    game->play("MARRON");
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    const auto finished = game->store.values();
    std::string spaced = code;
    for (char& c : spaced) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    spaced.insert(4, " ");
    spaced.insert(0, "\t");
    spaced += "\r\n";
    const std::vector<std::function<void()>> comebacks = {
        [&] { open(code); },
        [&] {
            game->press(names::kWinNew);  // back to free play first
            game->press(names::kStatsButton);
            game->press(names::kChallengeButton);
            game->type(code);
            game->press(names::kOk);
        },
        [&] {
            game->press(names::kStatsButton);
            game->press(names::kChallengeButton);
            game->type(code);
            game->press(names::kOk);
        },
        [&] {
            game->restart();
            game->frames(1);
            open(spaced);
        },
        // Another challenge played between takes the keys the first was played under.
        [&] {
            open(codeOf("MELONS", ChallengerResult::None, 0));
            game->play("MOUTON");
            open(code);
        },
    };
    for (std::size_t i = 0; i < comebacks.size(); ++i) {
        comebacks[i]();
        game->frames(2);
        EXPECT_EQ(screen().turn().board().hidden(), "MARRON") << i;
        EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won) << i;
        EXPECT_EQ(screen().turn().board().row(), 2) << i;
        EXPECT_EQ(screen().turn().board().rowText(0), "MOUTON") << i;
        EXPECT_FALSE(game->object(names::kChallengeEntry)->live()) << i;
        if (i < 4) {
            EXPECT_EQ(game->store.values(), finished) << "the first result stands: " << i;
        }
        // A row typed on it goes nowhere.
        game->type("MELONS");
        game->press(names::kOk);
        game->frames(2);
        EXPECT_EQ(screen().turn().board().row(), 2) << i;
        if (i < 4) {
            EXPECT_EQ(game->store.values(), finished) << i;
        }
        const keys::GridKeys kept = keys::GridKeys::finishedChallenge(code);
        EXPECT_EQ(game->store.getInt(kept.win(), 0), 1) << i;
        EXPECT_EQ(game->store.getString(kept.rowText(1), ""), "MARRON") << i;
    }
}

}  // namespace
}  // namespace kestrum
