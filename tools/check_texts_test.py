#!/usr/bin/env python3
"""The texts' check on small trees: each French literal outside texts.h is caught, the rest passes.

    tools/check_texts_test.py
"""

import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_texts  # noqa: E402

# A tree in which every player's text is at home.
CLEAN = {
    "screens/common/texts.h": 'inline constexpr const char* kRowTooShort = "Pas assez de lettres";\n'
                              'inline constexpr const char* kRecord = "{played} parties, record {best}";\n'
                              'inline constexpr const char* kQuit = "Quitter\\u00a0? o/n";\n',
    # Log lines stay where they are logged, in one call or across lines.
    "screens/common/game_core.cpp": 'log("Joueur a Gagné !");\n'
                                    'log("Mot de row : " + std::to_string(row) +\n    " est : " + word);\n'
                                    'platform_.log.write("Défi refusé : " + code);\n'
                                    'setText(ui, texts::kRowTooShort);\n',
    # English messages, names of the code, symbols, characters.
    "frontends/tty/view_parts.cpp": 'const char* on = unicode ? "▶ " : "> ";\n'
                                    'const char* border = "┌";\n'
                                    'find("aide_obj");\n'
                                    'fail("the record cannot be read: " + path);\n'
                                    "const char32_t e = U'é';\n",
    # A comment may say anything.
    "platform/app.cpp": '// Shows « Pas assez de lettres ».\n/* "Grille gagnée" */\nint x;\n',
    # The page's own texts, in its table.
    "frontends/web/site/page.js": "export const TEXTS = {\n  stopped: 'Kestrum s’est arrêté.',\n};\n"
                                 "// « Pas assez de lettres »\nfatal(TEXTS.stopped, `${url}: cannot be loaded`);\n",
    # Outside the game's code.
    "tests/texts_test.cpp": 'EXPECT_EQ(text, "Pas assez de lettres");\n',
}

# (what the case breaks, file, its new text, the words its fault line holds)
WRONG = [
    ("a letter outside ASCII", "frontends/tty/terminal_view.cpp", 'help = "Échap : quitter";\n',
     "frontends/tty/terminal_view.cpp:1:"),
    ("a French space, escaped", "screens/main/main_panels.cpp", 'int a;\nstd::string s = n + "\\u202f%";\n',
     "screens/main/main_panels.cpp:2:"),
    ("a word of the texts, in ASCII", "platform/app.cpp", 'label = std::to_string(n) + " lettres";\n',
     "« lettres »"),
    ("a raw string", "app/main.cpp", 'const char* help = R"(Trouve le mot caché)";\n', "app/main.cpp:1:"),
    ("a text built next to a log line, not in it", "screens/common/game_core.cpp",
     'log("Défi : " + code);\nshow(" parties");\n', "screens/common/game_core.cpp:2:"),
    ("a page's text outside its table", "frontends/web/site/page.js",
     "const TEXTS = {\n  stopped: 'Arrêté',\n};\nnote(\"Kestrum s’est arrêté.\");\n", "frontends/web/site/page.js:4:"),
    ("a page's template text", "frontends/web/site/sw.js", "const t = `${n} lettres`;\n", "frontends/web/site/sw.js:1:"),
    ("a text after a log call closed", "screens/main/daily_grid.cpp", 'log("x"), show("Pas de mot du jour");\n',
     "screens/main/daily_grid.cpp:1:"),
]


def run(tree):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for path, text in tree.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text, encoding="utf-8")
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_texts.main([str(root)])
        return code, out.getvalue()


class CheckTexts(unittest.TestCase):
    def test_a_tree_with_its_texts_at_home_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertIn("0 faults", out)

    def test_each_text_out_of_its_home_is_named(self):
        for what, path, text, named in WRONG:
            with self.subTest(what):
                code, out = run(dict(CLEAN, **{path: text}))
                self.assertEqual(code, 1, out)
                self.assertIn(named, out)
                self.assertIn("1 faults", out)

    def test_a_tree_without_texts_fails(self):
        tree = {k: v for k, v in CLEAN.items() if k != check_texts.HOME}
        code, out = run(tree)
        self.assertEqual(code, 1, out)


if __name__ == "__main__":
    unittest.main()
