// The main screen: start-up, new grids, the turn and the end of a game.

#include "screens/main/main_screen.h"

#include <utility>

#include "screens/common/names.h"
#include "screens/common/saved_grid.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/opening_words.h"
#include "screens/main/past_days.h"

namespace kestrum {

namespace {

constexpr CoreVariant kMainVariant{.startWordSize = kFirstGridSize,
                                   .lossAfterLastRow = true,
                                   .tileEffects = true,
                                   .colourAtOnce = false,
                                   .logScoring = true,
                                   .logColourChanges = false,
                                   .logGridBuild = false,
                                   .logRevealDetails = true,
                                   .logListSizes = true};

}  // namespace

MainScreen::MainScreen(const Context& context)
    : GameScreen(context),
      turn_(context, kMainVariant, *this),
      hardMode_(turn_, platform.store),
      keeper_(turn_, platform, hardMode_, [this]() -> const GridMode& { return *mode_; }),
      challenges_(turn_, platform, [this](std::unique_ptr<GridMode> mode) { openMode(std::move(mode)); }),
      settings_(
          ui, layout, platform.store, routines,
          {.gridUnderWay = [this] { return gridUnderWay(); }, .applyLook = [this] { turn_.applyLook(); }},
          binder()),
      record_(
          ui, platform.store,
          [this] {
              // The row of a game just won stands out in the chart that counted it.
              const bool won = turn_.board().outcome() == Outcome::Won;
              return RecordPanel::Shown{turn_.gridSize(), header_.today(),
                                        won ? mode_->chartOfWin() : std::nullopt,
                                        won ? turn_.board().row() : 0};
          },
          binder()),
      resetQuestion_(ui,
                     {.gridInProgress = [this] { return gridUnderWay(); },
                      .revealDone = [this] { return turn_.revealDone(); },
                      .resetGrid = [this] { resetGrid(); },
                      .countAsLost = [this] { mode_->recordResult(platform.store, playedGrid()); }},
                     binder()),
      endPanel_(ui, turn_, spellings, platform,
                {.mode = [this]() -> const GridMode& { return *mode_; },
                 .playedGrid = [this] { return playedGrid(); },
                 .today = [this] { return header_.today(); },
                 .openFreePlay = [this] { header_.openFreePlay(); },
                 .resetGrid = [this] { resetGrid(); }},
                binder()),
      entry_(
          ui, layout, turn_, platform.clock,
          {.putGridAway =
               [this] {
                   for (const char* name : {names::kStatsPanel, names::kWinCanvas, names::kLossCanvas})
                       if (UiObject* panel = ui.findAny(name)) panel->setActive(false);
                   analysis_.hide();
                   resetQuestion_.close();
                   selector_.show(false);
                   header_.hideTitle();
               },
           .bringGridBack =
               [this] {
                   selector_.show(mode_->showsSelector());
                   header_.show();
               },
           .openChallenge = [this](const std::string& code) { return challenges_.open(code); },
           .shareOwnWord = [this](const std::string& code) { share_.shareChallenge(texts::kOwnWord, code); },
           .shareAgain = [this] { share_.shareChallengeAgain(); },
           .playInvitation = [this] { link_.playInvitation(); },
           .learnFirst = [this] { host.switchScreen(names::kGuidedScreen); }},
          binder()),
      analysis_(ui, layout, routines, turn_, spellings, binder()),
      share_(turn_, platform, routines,
             {.mode = [this]() -> const GridMode& { return *mode_; },
              .playedGrid = [this] { return playedGrid(); },
              .showNotice = [this](const std::string& text) { turn_.showNotice(text); },
              .askForOwnWord = [this] { entry_.openFor(ChallengeEntry::Kind::Word); },
              .showCode = [this](const std::string& code,
                                 const std::string& link) { entry_.showCode(code, link); }},
             binder()),
      header_(ui, platform.clock, schedule, turn_, spellings,
              {.mode = [this]() -> const GridMode& { return *mode_; },
               .entryOpen = [this] { return entry_.open(); },
               .closeEntry = [this] { entry_.close(); },
               .openMode = [this](std::unique_ptr<GridMode> mode) { openMode(std::move(mode)); },
               .challengeUnderWay = [this] { return challenges_.underWay(); },
               .openChallenge = [this](const std::string& code) { return challenges_.open(code); },
               .freePlaySize = [this] { return selector_.centredSize(); },
               .hardMode = [this] { return hardMode_.on(); },
               .gridLineSilent = [this] { return entry_.invites(); }},
              binder()),
      pastDaysPanel_(
          ui,
          {.days = [this] { return pastDays(platform.store, schedule, header_.today()); },
           .openDay = [this](std::int32_t number) { openPastDay(number); },
           .putPanelsAway =
               [this] {
                   for (const char* name : {names::kStatsPanel, names::kWinCanvas, names::kLossCanvas})
                       if (UiObject* panel = ui.findAny(name)) panel->setActive(false);
               },
           .revealUnderWay = [this] { return !turn_.revealDone(); }},
          binder()),
      rules_(ui, binder()),
      link_(turn_, platform,
            {.openDailyGrid = [this] { header_.openDailyGrid(); },
             .openPastDays = [this] { openPastDays(); },
             .openPastDay = [this](std::int32_t number) { return openPastDay(number); },
             .openChallenge =
                 [this](const std::string& code) {
                     entry_.close();
                     challenges_.open(code, ChallengeOpener::CodeFrom::Link);
                 },
             .invite = [this](const std::string& text) { entry_.invite(text); },
             .learnFirst = [this] { host.switchScreen(names::kGuidedScreen); },
             .openRules = [this] { rules_.open(); }}) {
    bindOperation("PanelDisp", [this] { turn_.closePressedPanel(); });
    bindOperation("OpenPlayStore", [this] { platform.urls.open(platform.settings.storePageUrl); });
    // A press on the record's, the settings' or « Jours passés »'s sheet closes that panel.
    bindOperation("ClosePanel", [this] {
        if (UiObject* pressed = ui.selected()) pressed->setActive(false);
    });
    // While a code or a word is typed, the keyboard types it in place of a row.
    bindOperation("Keyboard", [this] {
        if (entry_.open()) {
            entry_.key(selectedName());
        } else {
            turn_.pressKey();
        }
    });
}

Status MainScreen::start() {
    return turn_.start([this] { return bindScreen(); }, [this] { return openGame(); });
}

Status MainScreen::bindScreen() {
    if (Status s = requireObjects(
            ui, {names::kSizeItems, names::kSizeSelector, names::kDailyButton, names::kDailyTitle},
            layoutPath);
        !s)
        return s;
    selector_.find(ui);
    header_.find();
    analysis_.hide();
    // The switch to the tutorial takes effect after the start-up, which goes on to the end. A
    // challenge's link asks first, once the lists are read (openGame).
    if (platform.store.getInt(keys::kFirstOpen, 0) != 1 &&
        ChallengeOpener::linkedWord(platform.openedLink).empty())
        host.switchScreen(names::kGuidedScreen);
    return {};
}

Status MainScreen::openGame() {
    if (Status s = turn_.loadHiddenWords(); !s) return s;
    if (Status s = turn_.loadGuesses(); !s) return s;
    // The draw of a new grid stops only at a word of the grid's size: every size must have one.
    if (int missing =
            missingWordSize(turn_.hiddenWords(), {names::kWordSizes.begin(), names::kWordSizes.end()});
        missing != 0)
        return Error{platform.resources.pathOf("dicoDeviner") + ": has no hidden word of " +
                     std::to_string(missing) + " letters"};
    // The schedule is read with the lists, so a damaged one stops the start-up rather than the
    // first press on the header.
    auto scheduleText = platform.resources.read(kScheduleResource);
    if (!scheduleText) return Error{scheduleText.message()};
    auto parsed = DailySchedule::parse(scheduleText.value());
    if (!parsed) return Error{platform.resources.pathOf(kScheduleResource) + ": " + parsed.message()};
    schedule = std::move(parsed.value());
    if (Status s =
            checkListsAgainstEachOther(turn_.hiddenWords(), turn_.guessList(), schedule, platform.resources);
        !s)
        return s;
    // How French writes the words, for the end of a game; checked here, with the lists.
    auto loadedSpellings = Spellings::load(platform.resources);
    if (!loadedSpellings) return Error{loadedSpellings.message()};
    spellings = loadedSpellings.take();

    const std::string savedKey = keys::GridKeys::main(turn_.gridSize()).saved();
    log("DATE IS : " + platform.clock.today().format() +
        "  DATE SAVED : " + platform.store.getString(savedKey, ""));
    const std::string pref = platform.store.getString(savedKey, keys::kNoSave);
    log("Pref is : " + pref);
    mode_ = std::make_unique<FreePlay>(turn_.gridSize());
    openModeGrid();
    header_.offerChallengeUnderWay(challenges_.underWay().has_value());
    selector_.centreTheFirstSize();
    header_.watchTheDate();
    link_.take();
    link_.inviteToTheLinkedChallenge();
    return {};
}

void MainScreen::startGrid(const std::string& hiddenWord) {
    // The advertisement that may follow the grid's end, asked for as the grid starts.
    advertisement_ = platform.ads.create(platform.settings.mainInterstitialUnit);
    advertisement_->load();
    // Start-up refused lists lacking a size, so the draw ends.
    turn_.buildGrid(hiddenWord == keys::kNoWord
                        ? drawHiddenWord(turn_.hiddenWords(), platform.clock.tickCount(), turn_.gridSize())
                        : hiddenWord);
}

void MainScreen::update() {
    turn_.placeTypedLetter();
    // The selector is put away under the word of the day, whose size is the day's.
    if (mode_->showsSelector() && !entry_.open())
        selector_.follow([this](std::int32_t size) {
            clearGrid();
            mode_ = std::make_unique<FreePlay>(size);
            turn_.setGridSize(mode_->size());
            openModeGrid();
        });
    header_.watchTheDate();
    link_.take();
    rules_.update();
    endPanel_.showControls();
    header_.showTagline();
}

// The record counted the game when its last row was accepted (keepAcceptedRow).
void MainScreen::endGame() {
    if (turn_.board().outcome() == Outcome::Lost) {
        turn_.keyboard()->setActive(false);
        turn_.shareButton()->setActive(true);
        endPanel_.open();
    } else if (turn_.board().outcome() == Outcome::Won) {
        turn_.keyboard()->setActive(false);
        turn_.shareButton()->setActive(true);
        endPanel_.open();
        share_.copyResult();
    } else {
        return;
    }
    routines.start(turn_.showAdvertisementAfterPanel(advertisement_));
}

std::optional<double> MainScreen::secondsToNextChange() const {
    int wait = std::max(1, platform.clock.secondsToMidnight());
    if (const std::optional<int> countdown = endPanel_.secondsToCountdownChange())
        wait = std::min(wait, *countdown);
    // A little past the change, so the frame it wakes sees it.
    return wait + kPastTheChange;
}

// The header control goes away with the selector: a switch under a running reveal would save the
// row half in one grid, half in the other.
void MainScreen::onRevealOpened() {
    selector_.show(false);
    header_.showControl(false);
}
void MainScreen::onRevealClosed() {
    selector_.show(mode_->showsSelector());
    header_.showControl(true);
}

void MainScreen::dumpFields(FieldSink& out) const {
    dumpInterstitial(out, "interstitial", advertisement_);
    dumpName(out, "txt", ui.findAny(names::kTagline));
    dumpName(out, "txt2", ui.findAny(names::kSecondTagline));
    turn_.dumpFields(out);
    out.field("pre_win", 0);  // a field the dumps have always had
    share_.dumpFields(out);
    selector_.dumpFields(out);
    header_.dumpFields(out);
    out.field("schedule", schedule.days());
    if (mode_) mode_->dumpFields(out);
    out.field("hardGrid", hardMode_.playedHard());
    // The list of « Jours passés », while it is open: each day's line, newest first.
    if (pastDaysOpen())
        out.list("pastDays", [&](FieldList& days) {
            for (const PastDayEntry& day : pastDays(platform.store, schedule, header_.today()))
                days.text(day.line());
        });
}

UiObject* MainScreen::typingCursor() const {
    return entry_.open() ? nullptr : turn_.typingCursor();
}

}  // namespace kestrum
