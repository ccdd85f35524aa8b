#pragma once
// The player's texts that the screens write themselves; every other text is in the layouts
// (tools/layouts/make_layouts.py). French spacing: U+00A0 before « : », U+202F before « ! ? ; ».

namespace kestrum::texts {

// The notice beside the shake of a refused row.
inline constexpr const char* kRowTooShort = "Pas assez de lettres";
inline constexpr const char* kUnknownWord = "Mot inconnu";
// The guided tutorial refuses a known word that is not the one its help panel names.
inline constexpr const char* kFollowTheHelp = "Suis la bulle d\u2019aide";
// The notice once the result is on the clipboard (at a win, and on "Partager").
// Its words differ between front-ends (the terminal only copies): data/layouts/wording.json.
inline constexpr const char* kResultCopied = "{copied}";

// The main screen's loss panel: this line, then the hidden word.
inline constexpr const char* kHiddenWordWas = "Le mot était\u00a0:";

// The house advertisement: the game's name, a line about it, and its close button.
inline constexpr const char* kAdvertisementTitle = "Kestrum";
inline constexpr const char* kAdvertisementText = "Un mot caché,\nsix essais.\n\nMerci de jouer\u202f!";
inline constexpr const char* kAdvertisementClose = "Fermer";
// The record, as the statistics panel and the end panels show it.
inline constexpr const char* kStatsPlayed = "Parties\u00a0: ";
inline constexpr const char* kStatsWon = "Gagnées\u00a0: ";
inline constexpr const char* kStatsStreak = "Série\u00a0: ";
inline constexpr const char* kStatsBestStreak = "Record\u00a0: ";
inline constexpr const char* kTheWordWas = "Le mot\u00a0: ";
// A record with no game counted yet.
inline constexpr const char* kNoGameYet = "Pas encore de partie";
inline constexpr const char* kLost = "Perdu";

// The settings panel's choices; the chosen one is marked, and said so to a screen reader.
inline constexpr const char* kThemeDark = "Sombre";
inline constexpr const char* kThemeLight = "Clair";
inline constexpr const char* kThemeSystem = "Comme le système";
inline constexpr const char* kPaletteStandard = "Couleurs standard";
inline constexpr const char* kPaletteContrast = "Contraste élevé";
inline constexpr const char* kChosen = " (choisi)";
// The hard mode's choice; while a grid is under way it cannot change, and says why.
inline constexpr const char* kHardMode = "Mode difficile";
inline constexpr const char* kHardModeLocked = " (entre deux parties)";
inline constexpr const char* kHardModeBetweenGames = "Le mode change entre deux parties";
// The record's wins in hard mode: this, the count, then the next.
inline constexpr const char* kHardWinsBefore = "dont ";
inline constexpr const char* kHardWinsAfter = " en mode difficile";
// Ends the first line of the share text of a game played in hard mode.
inline constexpr const char* kHardModeMark = "*";

// The analysis panel of the main screen: while it computes, then for each row played its counts
// (the panel's header says what they are), then one line: how it compares with the best row at
// that point, or that it found the word; and where a single word was left, a line that says so.
inline constexpr const char* kComputing = "Calcul\u2026";
inline constexpr const char* kAsGoodAsBest = "\u2713";
inline constexpr const char* kPastTheLastWord = "\u2717";
inline constexpr const char* kLucky = "Chanceux\u202f!";
inline constexpr const char* kFound = "trouvé\u202f!";
inline constexpr const char* kBestRow = "meilleur\u00a0: ";
inline constexpr const char* kWouldHaveLeft = ", aurait laissé au plus ";
inline constexpr const char* kPlayedTheBest = "le meilleur essai possible";
inline constexpr const char* kOnlyWordWas = "il ne restait que ";
inline constexpr const char* kNoWordLeft = "aucun mot possible";
inline constexpr const char* kAfterRow = "Après l\u2019essai ";
inline constexpr const char* kOneWordLeft = ", il ne restait qu\u2019un mot\u00a0: ";

// The header control of the word of the day: the day's number follows the first two; the third
// names a day that began while the game was open. Inside the day's grid it leads back to free play.
inline constexpr const char* kDailyButton = "Mot du jour n°\u00a0";
inline constexpr const char* kNewDailyButton = "Nouveau\u00a0: mot du jour n°\u00a0";
inline constexpr const char* kDailyButtonNoWord = "Mot du jour";
inline constexpr const char* kFreePlay = "Partie libre";
// The notice when the local date is outside the schedule.
inline constexpr const char* kNoDailyWord = "Pas de mot du jour à cette date";
// The days' record, in the statistics and on the end panels of the day's grid: this, then the counts.
inline constexpr const char* kDailyRecord = "Mot du jour\u00a0: ";
// The line above the day's board: this, the number, a dash, then the date in words.
inline constexpr const char* kDailyTitle = "Mot du jour n°\u00a0";
// On the day's finished grid: the time left until local midnight follows, « 5 h 12 » (« 42 min »
// in its last hour); once midnight has passed, the other line.
inline constexpr const char* kNextWordIn = "Prochain mot dans ";
inline constexpr const char* kNextWordHere = "Le mot du jour suivant est là";
// The end panel's « Nouvelle grille » resets the size; under the word of the day, where there is
// no other grid that day, it leads to free play instead.
inline constexpr const char* kNewGrid = "Nouvelle grille";

// A friend's challenge. The notice for a code that does not open; the line above its board; the
// comparison on its end panels (« Ton ami : 3 essais. Toi : 4 essais. »).
inline constexpr const char* kBadChallengeCode = "Ce code de défi n\u2019est pas valable";
inline constexpr const char* kChallengeTitle = "Défi d\u2019un ami — ";
inline constexpr const char* kLetters = " lettres";
inline constexpr const char* kYourFriend = "Ton ami\u00a0: ";
inline constexpr const char* kYou = "Toi\u00a0: ";
inline constexpr const char* kNotFound = "pas trouvé";
// The share of a challenge: the player's result, then the way to it (a link, or the code to type
// where the game has no page).
inline constexpr const char* kFoundIn = "Je l\u2019ai trouvé en ";
inline constexpr const char* kNotFoundMine = "Je ne l\u2019ai pas trouvé.";
inline constexpr const char* kOwnWord = "Trouveras-tu mon mot\u202f?";
inline constexpr const char* kYourTurn = " À toi\u00a0: ";
inline constexpr const char* kTypeTheCode = " Dans Kestrum\u00a0: \u25ae \u2192 Défi \u2192 ";
inline constexpr const char* kChallengeSubject = "Un défi Kestrum";
// The entry of a code or of a word of one's own, typed on the game's keyboard.
inline constexpr const char* kEnterCode = "Code du défi";
inline constexpr const char* kEnterWord = "Ton mot, de 6 à 9 lettres";
inline constexpr const char* kWordSizeWanted = "Un mot de 6 à 9 lettres";

}  // namespace kestrum::texts
