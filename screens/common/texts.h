#pragma once
// Every text of the game's code that a player reads: the screens', the front-ends' and the
// platform's (which is handed its own, the advertisement's). The layouts hold their own labels
// (tools/layouts/make_layouts.py), data/layouts/wording.json the words of the gestures that differ
// between front-ends (`{pages}`, `{copied}`), which the host puts in place once a text is shown.
// tools/check_texts.py keeps it so: a French literal anywhere else in the code is a fault.
//
// A text built from parts is one format, its parts named in braces (`fill`); a word that follows a
// count comes in its two forms (`plural`). French spacing: U+00A0 before « : », U+202F before
// « ! ? ; » and « % », and between the groups of three digits of a count (`number`).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace kestrum::texts {

// `format` with each `{name}` of `parts` replaced by its value; any other brace stays as written
// (the gesture names are filled later, by the host).
inline std::string fill(std::string_view format,
                        std::initializer_list<std::pair<std::string_view, std::string_view>> parts) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size();) {
        bool filled = false;
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view name = format.substr(i + 1, close - i - 1);
                for (const auto& [partName, value] : parts)
                    if (partName == name) {
                        out += value;
                        i = close + 1;
                        filled = true;
                        break;
                    }
            }
        }
        if (!filled) out += format[i++];
    }
    return out;
}

// A word that follows a count; French takes the singular for 0 and 1.
struct Plural {
    const char* one;
    const char* many;
};
inline const char* plural(std::int64_t count, Plural word) {
    return count > 1 ? word.many : word.one;
}

// A count as French prints it: « 1 283 », groups of three digits set apart by U+202F; a count
// below zero (a damaged store) is shown as 0.
inline constexpr const char* kDigitGroupSpace = "\u202f";
inline std::string number(std::int64_t n) {
    const std::string digits = std::to_string(n < 0 ? 0 : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += kDigitGroupSpace;
        out += digits[i];
    }
    return out;
}

// The notice beside the shake of a refused row.
inline constexpr const char* kRowTooShort = "Pas assez de lettres";
inline constexpr const char* kUnknownWord = "Mot inconnu";
// The guided tutorial refuses a known word that is not the one its help panel names.
inline constexpr const char* kFollowTheHelp = "Suis la bulle d\u2019aide";
// The rules' button under the pages: the next page, and on the last page to read, the way out.
inline constexpr const char* kRulesNext = "Suivant";
inline constexpr const char* kRulesStart = "C\u2019est parti\u202f!";
// The notice once the result is on the clipboard (at a win, and on "Partager").
// Its words differ between front-ends (the terminal only copies): data/layouts/wording.json.
inline constexpr const char* kResultCopied = "{copied}";

// The main screen's loss panel: this line, then the hidden word on the next.
inline constexpr const char* kHiddenWordWas = "Le mot était\u00a0:\n{word}";

// The house advertisement: the game's name, a line about it, and its close button.
inline constexpr const char* kAdvertisementTitle = "Kestrum";
inline constexpr const char* kAdvertisementText = "Un mot caché,\nsix essais.\n\nMerci de jouer\u202f!";
inline constexpr const char* kAdvertisementClose = "Fermer";
// The record, as the statistics panel and the end panels show it.
// A column of the record, one count a line (the wins in hard mode, when there are any, after the
// wins they are part of, with their line break), and the days' block, two counts a line.
inline constexpr const char* kRecordColumn =
    "Parties\u00a0: {played}\nGagnées\u00a0: {percent}\u202f%\n{hard}Série\u00a0: {streak}\nRecord\u00a0: "
    "{best}";
inline constexpr const char* kTheWordWas = "Le mot\u00a0: {word}";
// A record with no game counted yet.
inline constexpr const char* kNoGameYet = "Pas encore\nde partie";
inline constexpr const char* kLost = "Perdu";
// A share of games won: « 67 % ».
inline constexpr const char* kPercent = "{percent}\u202f%";
// The record in one line on the end panels: « 7 lettres : 12 parties, 67 % gagnées, série 3,
// record 5 » (free play, by size), « Mot du jour : … » (the day's grid).
inline constexpr const char* kRecordLine =
    "{played} {games}, {percent}\u202f% gagnées, série {streak}, record {best}";
inline constexpr Plural kGames{"partie", "parties"};
inline constexpr const char* kSizeRecordLine = "{size} lettres\u00a0: {record}";
// The title of the record's column of one size.
inline constexpr const char* kSizeColumnTitle = "{size} lettres";
// A bar of the wins by row, as a screen reader says it: « 3 essais : 2 victoires ».
inline constexpr const char* kWinsByRowSaid = "{row} {tries}\u00a0: {wins} {victories}";
inline constexpr Plural kTries{"essai", "essais"};
// A bar's count as a screen reader's table reads it under the bar's row: « 2 victoires ».
inline constexpr const char* kCountOf = "{count} {what}";
inline constexpr Plural kVictories{"victoire", "victoires"};

// The settings panel's choices (labelled by the layout): the chosen one is marked, and said so to a
// screen reader.
inline constexpr const char* kChosen = " (choisi)";
// The chosen one as it is drawn.
inline constexpr const char* kChosenMark = "\u2713 {choice}";
// A setting that changes between games (the hard mode) cannot change while a grid is under way,
// and says why.
inline constexpr const char* kHardModeLocked = " (entre deux parties)";
inline constexpr const char* kHardModeBetweenGames = "Le mode change entre deux parties";
// A row refused by the hard mode says why, beside the shake: a found letter left its column
// (« Le R doit rester en 7e position »), a letter seen in the word is missing, or is there too few
// times.
inline constexpr const char* kKeepInPlace = "Le {letter} doit rester en {place} position";
inline constexpr const char* kFirstPlace = "1re";
inline constexpr const char* kNthPlace = "{n}e";
inline constexpr const char* kUseLetter = "Il faut utiliser le {letter}";
inline constexpr const char* kUseLetterTimes = "Il faut utiliser {count} fois le {letter}";
// The record's wins in hard mode, after the wins they are part of.
inline constexpr const char* kHardWins = "dont {wins} en mode difficile";
// The same in a chart of the record, a third of a phone's width.
inline constexpr const char* kHardWinsInChart = "dont {wins} en\nmode difficile";
// Ends the first line of the share text of a game played in hard mode.
inline constexpr const char* kHardModeMark = "*";
// The share of a free-play grid: the games played, the hard mode's mark (after a space), the
// squares, the wins and the losses; and the question that goes with it, the rows it took.
inline constexpr const char* kShare =
    "Grille n° {games} : {size} lettres, {result}/{rows}{hard}{squares}\nGrilles gagnées : {wins}\nGrilles "
    "perdues : {losses}\nKestrum";
inline constexpr const char* kShareTitle = "Kestrum";
inline constexpr const char* kShareQuestion = "Peuvent-ils te battre en moins de {rows} coups\u202f?";
// In a share, the rows of a lost grid.
inline constexpr const char* kLostMark = "X";
// The share of the tutorial's grid, and the title of its share sheet.
inline constexpr const char* kTutorialShare =
    "Ma grille du jour :{squares}\nEssaie de faire mieux\u202f!\nKestrum";
inline constexpr const char* kTutorialShareTitle = "Partager";

// The analysis panel of the main screen: « Calcul… » while it computes; then for each row its
// mark, the words still possible before and after it, and how it compares with the best row at
// that point, in the same terms (what it left against what the best row would leave at most).
inline constexpr const char* kComputing = "Calcul\u2026";
inline constexpr const char* kMarkBest = "\u2605";
inline constexpr const char* kMarkGood = "\u2713";
inline constexpr const char* kMarkCouldDoBetter = "\u25bd";
inline constexpr const char* kMarkAfterKnown = "\u2717";
inline constexpr const char* kRowLeft = "il restait {before}, il en reste {after}";
inline constexpr const char* kRowFound = "il restait {before}\u00a0: trouvé\u202f!";
inline constexpr const char* kAsGoodAsBest = "aussi bien que le meilleur";
// The break keeps it within a phone's width; the terminal has room for it on one line.
inline constexpr const char* kLuckyRow =
    "le meilleur essai en laissait au plus {count}\u00a0:\nle tien a eu de la chance";
inline constexpr const char* kBestLeftFewer = "le meilleur en laissait au plus {count} ({word})";
// A best row outside the hidden words, named only where no hidden word comes close.
inline constexpr const char* kBestLeftFewerRare =
    "le meilleur en laissait au plus {count}\n({word}, mot rare)";
inline constexpr const char* kWordKnown = "le mot était déjà connu\u00a0: {word}";
inline constexpr const char* kNoWordLeft = "aucun mot possible";
inline constexpr const char* kWordCount = "{count} {words}";
inline constexpr Plural kWords{"mot", "mots"};

// The header control of the word of the day: the day's number, or a day that began while the game
// was open; without a word that day, the third. Inside the day's grid it leads back to free play.
// The header's control, worded as where it leads: the day's grid, or back to free play.
inline constexpr const char* kDailyButton = "Jouer le mot du jour n°\u00a0{number}";
inline constexpr const char* kBackToFreePlay = "Revenir à la partie libre";
// On free play, after a start with a friend's challenge saved and not finished: leads back to it.
inline constexpr const char* kChallengeUnderWay = "Défi en cours";
inline constexpr const char* kNewDailyButton = "Nouveau\u00a0: mot du jour n°\u00a0{number}";
inline constexpr const char* kDailyButtonNoWord = "Mot du jour";
inline constexpr const char* kFreePlay = "Partie libre";
// The notice when the local date is outside the schedule.
inline constexpr const char* kNoDailyWord = "Pas de mot du jour à cette date";
// The days' record on the end panels of the day's grid: this, then the record's line.
inline constexpr const char* kDailyRecordLine = "Mot du jour\u00a0: {record}";
// The line above the day's board: its number, then its date in words.
inline constexpr const char* kDailyTitle = "Mot du jour n°\u00a0{number} — {date}";
// A date in words, « mercredi 23 décembre 2026 »; the first of a month is « 1er ».
inline constexpr const char* kDate = "{weekday} {day} {month} {year}";
inline constexpr const char* kFirstOfMonth = "1er";
inline constexpr std::array<const char*, 7> kWeekdays{"lundi",    "mardi",  "mercredi", "jeudi",
                                                      "vendredi", "samedi", "dimanche"};
inline constexpr std::array<const char*, 12> kMonths{"janvier",   "février", "mars",     "avril",
                                                     "mai",       "juin",    "juillet",  "août",
                                                     "septembre", "octobre", "novembre", "décembre"};
// The past days (« Jours passés »): the record's line of the days played after their date, the
// header control and the list's title, a day's line in the list and its states, the notice for a
// day not yet past.
inline constexpr const char* kPastDaysLine = "Jours passés\u00a0: {played} {playedWord}, {won} {wonWord}";
inline constexpr Plural kPlayed{"joué", "joués"};
inline constexpr Plural kWon{"gagné", "gagnés"};
inline constexpr const char* kPastDays = "Jours passés";
inline constexpr const char* kPastDayItem = "n°\u00a0{number} — {date} — {state}";
// The same on the list's row, in two lines that a small phone reads.
inline constexpr const char* kPastDayRow = "n°\u00a0{number} — {date}\n{state}";
inline constexpr const char* kPastDayNotPlayed = "pas joué";
inline constexpr const char* kPastDayInProgress = "en cours";
inline constexpr const char* kPastDayWon = "gagné en {rows}";
inline constexpr const char* kPastDayWonHard = "gagné en {rows} (difficile)";
inline constexpr const char* kPastDayLost = "perdu";
inline constexpr const char* kNotAPastDay = "Ce jour n'est pas encore passé";
// The list's line of the days shown among all, and the list of none.
inline constexpr const char* kPastDaysShown = "n°\u00a0{newest} à {oldest} · {count} {days}";
inline constexpr Plural kDays{"jour", "jours"};
inline constexpr const char* kPastDaysNoneShown = "Aucun jour passé pour l'instant";

// The share of the day's grid: its number, the rows it took (or kLostMark), the hard mode's mark,
// then the squares.
inline constexpr const char* kDailyShare = "Kestrum n° {number} — {result}/{rows}{hard}{squares}";
// On the day's finished grid: the time left until local midnight follows, « 5 h 12 » (« 42 min »
// in its last hour); once midnight has passed, the other line.
inline constexpr const char* kNextWordIn = "Prochain mot dans ";
inline constexpr const char* kNextWordHere = "Le mot du jour suivant est là";
inline constexpr const char* kHoursLeft = "{hours}\u00a0h\u00a0{minutes}";
inline constexpr const char* kMinutesLeft = "{minutes}\u00a0min";
// The end panel's « Nouvelle grille » resets the size; under the word of the day, where there is
// no other grid that day, it leads to free play instead.
inline constexpr const char* kNewGrid = "Nouvelle grille";

// A friend's challenge. The notice for a code that does not open; the line above its board; the
// comparison on its end panels (« Ton ami : 3 essais. Toi : 4 essais. »).
inline constexpr const char* kBadChallengeCode = "Ce code de défi n\u2019est pas valable";
inline constexpr const char* kBadChallengeLink = "Ce lien de défi n\u2019est pas valable";
inline constexpr const char* kChallengeTitle = "Défi d\u2019un ami · {size} lettres";
// The line under the grid: the grid played while it is under way, how it ended once finished.
inline constexpr const char* kTagline = "Trouve le mot caché en six essais";
inline constexpr const char* kFreePlayTagline = "Partie libre · {size} lettres";
// The line under a grid played in hard mode says so: the mode's own line with the mark, or, for
// the line every mode shares, the mode and its rule.
inline constexpr const char* kHardModeTagline = "{line} · mode difficile";
inline constexpr const char* kHardModeRule = "Mode difficile\u00a0: réutilise les indices";
inline constexpr const char* kTaglineWon = "Trouvé en {rows} {tries}";
inline constexpr const char* kTaglineLost = "Pas trouvé\u00a0: c\u2019était {word}";
// The rows a grid took: « 3 essais ».
inline constexpr const char* kRowsTaken = "{rows} {tries}";
inline constexpr const char* kYourFriend = "Ton ami\u00a0: {result}. ";
inline constexpr const char* kYou = "Toi\u00a0: {result}.";
// Who did better: fewer rows, or a win against a loss.
inline constexpr const char* kYouWin = "Tu gagnes\u202f!";
inline constexpr const char* kDraw = "Égalité";
inline constexpr const char* kFriendWins = "Ton ami gagne";
// The comparison in the share text, in the voice of the player who sends it back.
inline constexpr const char* kMyFriend = "Mon ami\u00a0: {result}. ";
inline constexpr const char* kMe = "Moi\u00a0: {result}.";
inline constexpr const char* kNotFound = "pas trouvé";
// The share of a challenge: the player's result, then the way to it (a link, or the code to type
// where the game has no page).
inline constexpr const char* kFoundIn = "Je l\u2019ai trouvé en {tries}.";
inline constexpr const char* kNotFoundMine = "Je ne l\u2019ai pas trouvé.";
inline constexpr const char* kOwnWord = "Trouveras-tu mon mot\u202f?";
// The end panels' button that makes a challenge: of a free-play grid's word, or, on a friend's
// challenge, of a word of the player's own sent back.
inline constexpr const char* kChallengeFriend = "Défier un ami";
inline constexpr const char* kChallengeBack = "Défier en retour";
inline constexpr const char* kYourTurn = "{result} À toi\u00a0: {link}";
inline constexpr const char* kTypeTheCode = "{result} Dans Kestrum\u00a0: \u25ae \u2192 Défi \u2192 {code}";
inline constexpr const char* kChallengeSubject = "Un défi Kestrum";
// The share of a challenge's grid: the rows it took, the hard mode's mark, the squares, then the
// comparison with the friend's.
inline constexpr const char* kChallengeShare = "Défi Kestrum — {result}/{rows}{hard}{squares}\n{comparison}";
// The entry of a code or of a word of one's own, typed on the game's keyboard.
inline constexpr const char* kEnterCode = "Code du défi";
// What the entry shows before the first letter: a dot that holds the line's place.
inline constexpr const char* kEntryEmpty = "\u00b7";
inline constexpr const char* kEnterWord = "Ton mot, de 6 à 9 lettres";
// The name a screen reader gives the field while a word of one's own is typed.
inline constexpr const char* kOwnWordField = "Ton mot";
inline constexpr const char* kWordSizeWanted = "Un mot de 6 à 9 lettres";
// The entry's way back and the line under the letters, as the layout has them.
inline constexpr const char* kCancelEntry = "Annuler";
inline constexpr const char* kEntryNote = "Tape-le avec le clavier, puis OK.";
// A challenge made: its code on screen, then the link, or where a friend types the code.
inline constexpr const char* kChallengeCodeTitle = "Le code de ton défi";
inline constexpr const char* kChallengeCodeWhere = "À taper dans Kestrum\u00a0: \u25ae \u2192 Défi";
inline constexpr const char* kCloseCode = "Fermer";
// A first visit by a challenge's link, before the tutorial: the size of the friend's word.
inline constexpr const char* kInvited = "Un ami te défie\u00a0: {size} lettres";
// What a screen reader says of the code shown.
inline constexpr const char* kShownCodeName = "Code du défi\u00a0: {code}";
// The notice once a challenge is copied: its words differ between front-ends (the terminal cannot
// know whether its clipboard took it): data/layouts/wording.json.
inline constexpr const char* kChallengeCopied = "{challengeCopied}";

// The terminal's own texts. Its key line: the keys that work now, each with what it does
// (« Entrée : OK »), set apart by three spaces; a letter or Échap that presses a control says the
// control's label.
inline constexpr const char* kKeysQuitQuestion = "o : quitter   n ou Échap : continuer";
inline constexpr const char* kKeysCloseNotice = "Entrée ou Échap : fermer ce message";
inline constexpr const char* kKeyShortcut = "{key} : {does}";
inline constexpr const char* kKeysMoveRing = "Tab, ⇧Tab : choisir";
inline constexpr const char* kKeysPressRinged = "Entrée ou Espace : {does}";
inline constexpr const char* kPressNameless = "appuyer";
inline constexpr const char* kKeysType = "Lettres : taper";
inline constexpr const char* kKeysValidate = "Entrée : OK";
inline constexpr const char* kKeysErase = "⌫ : effacer";
inline constexpr const char* kKeysTurnPage = "← → : page";
inline constexpr const char* kKeysSize = "← → : taille";
inline constexpr const char* kKeysScrollList = "↑ ↓ : défiler";
inline constexpr const char* kKeysSkipRules = "Échap : passer les règles";
inline constexpr const char* kKeysCloseEither = "Entrée ou Échap : fermer";
inline constexpr const char* kKeysClose = "Échap : fermer";
inline constexpr const char* kKeysRing = "Tab : boutons";
inline constexpr const char* kKeysEscapeShortcut = "Échap : {does}";
inline constexpr const char* kKeysQuit = "Échap : quitter";
inline constexpr const char* kKeysQuitOrQ = "q ou Échap : quitter";
// Boxed over everything: the question before quitting (o answers yes, n no), and an address the
// terminal cannot open, followed by the address.
inline constexpr const char* kQuitQuestion = "Quitter\u00a0? o/n";
inline constexpr const char* kLinkNotOpened = "Impossible d\u2019ouvrir ce lien ici\u202f; le voici\u00a0:";
// A terminal smaller than the game: the size it needs, then its own.
inline constexpr const char* kTerminalTooSmall = "Agrandis le terminal : {columns} × {lines} au moins";
inline constexpr const char* kTerminalSize = "(il fait {columns} × {lines})";

}  // namespace kestrum::texts
