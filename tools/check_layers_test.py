#!/usr/bin/env python3
"""The layer check on small trees: each wrong include is caught, each allowed one passes.

    tools/check_layers_test.py
"""

import contextlib
import io
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layers.py")

# A tree in which every include is allowed.
CLEAN = {
    "base/result.h": "#include <variant>\n",
    "core/scoring.h": '#include <string>\n#include "base/result.h"\n',
    "core/scoring.cpp": '#include "core/scoring.h"\n#include <vector>\n',
    "platform/ui.h": '#include "base/result.h"\n',
    "frontends/headless/dump.cpp": '#include <nlohmann/json.hpp>\n#include "frontends/frontend.h"\n',
    "frontends/web/fields.cpp": '#include "frontends/frontend.h"\n#include <emscripten/emscripten.h>\n',
    "platform/store.cpp": '#include <sqlite3.h>\n// Kestrum keeps its settings here.\n',
    "effects/reveal.h": '#include "platform/ui.h"\n#include "core/scoring.h"\n',
    "screens/common/names.h": '#include "effects/reveal.h"\n',
    "screens/main/main_screen.cpp": '#include "screens/common/names.h"\n#include "screens/main/main_screen.h"\n',
    "screens/main/main_screen.h": "class MainScreen {\n    friend struct MainScreenTestAccess;\n};\n",
    "tests/main_screen_access.h": '#include "screens/main/main_screen.h"\nstruct MainScreenTestAccess {};\n',
    "screens/registry.cpp": '#include "screens/main/main_screen.h"\n',
    "screens/registry.h": '#include "platform/ui.h"\n',
    "frontends/frontend.h": '// It reads platform/store.h through the session.\n#include "frontends/common/session.h"\n'
                            '#include "platform/ui.h"\n',
    "frontends/sdl/scene.h": "",
    "frontends/common/session.cpp": '#include "screens/registry.h"\n',
    "frontends/common/session.h": '#include "platform/ui.h"\n',
    "frontends/sdl/window.cpp": '#include <SDL.h>\n#include "frontends/frontend.h"\n#include "frontends/sdl/keys.h"\n'
                                '#include "scene.h"\n#include <platform/ui.h>\n',
    "frontends/sdl/keys.h": "",
    "frontends/tty/terminal.cpp": '#include <ncursesw/curses.h>\n#include "platform/ui.h"\n'
                                  '#include "screens/common/texts.h"\n',
    "screens/common/texts.h": "",
    "app/main.cpp": '#include <CLI/CLI.hpp>\n#include "frontends/frontend.h"\n',
    "tests/harness.h": '#include "screens/main/main_screen.h"\n#include "frontends/sdl/keys.h"\n'
                       '#include <nlohmann/json.hpp>\n',
    "bench/report.cpp": '#include <nlohmann/json.hpp>\n',
}

# (what the case breaks, file, its new text, the words its fault line holds)
WRONG = [
    ("core sees the platform", "core/scoring.cpp", '#include "platform/ui.h"\n', 'core/scoring.cpp:1: includes "platform/ui.h"'),
    ("a core header sees the screens", "core/scoring.h", '#include <string>\n#include "screens/common/names.h"\n',
     'core/scoring.h:2: includes "screens/common/names.h"'),
    ("core holds the browser's slices", "core/scoring.h", "void addSlice(int size, char letter) const;\n",
     "core/scoring.h:1: core names the browser's delivery of the lists (addSlice)"),
    ("core uses a library", "core/scoring.cpp", "#include <nlohmann/json.hpp>\n", "core/scoring.cpp:1: includes <nlohmann/json.hpp>"),
    # Result and Status are the base's: the platform sees no header of the game's rules.
    ("the platform sees the rules", "platform/ui.h", '#include "core/scoring.h"\n',
     'platform/ui.h:1: includes "core/scoring.h", which the layer of platform/ may not see'),
    ("the platform's outcomes come from core", "platform/store.cpp", '#include "core/result.h"\n',
     'platform/store.cpp:1: includes "core/result.h"'),
    ("the platform keeps the game's word lists", "platform/ui.h", '#include "core/word_table.h"\n',
     'platform/ui.h:1: includes "core/word_table.h", which the layer of platform/ may not see'),
    ("the base sees the rules", "base/result.h", '#include "core/scoring.h"\n',
     'base/result.h:1: includes "core/scoring.h", which the layer of base/ may not see'),
    ("the base sees the platform", "base/result.h", '#include "platform/ui.h"\n', 'base/result.h:1: includes "platform/ui.h"'),
    ("the base uses a library", "base/result.h", "#include <sqlite3.h>\n", "base/result.h:1: includes <sqlite3.h>"),
    ("the platform sees the effects", "platform/ui.h", '#include "effects/reveal.h"\n', 'platform/ui.h:1: includes "effects/reveal.h"'),
    ("the platform sees the screens", "platform/store.cpp", '  #  include "screens/registry.h"\n',
     'platform/store.cpp:1: includes "screens/registry.h"'),
    ("the platform names the game", "platform/store.cpp", 'const char* title = "Kestrum";\n',
     "platform/store.cpp:1: the platform names the game"),
    ("the platform names the game in lower case", "platform/store.cpp",
     'std::fprintf(stderr, "kestrum: %s\\n", why);\n', "platform/store.cpp:1: the platform names the game"),
    ("the platform names the game in capitals", "platform/store.cpp", 'auto provider = "KESTRUM-house";\n',
     "platform/store.cpp:1: the platform names the game"),
    # JSON is read by the platform's own reader, and only the headless host writes it with the library.
    ("the platform uses the JSON library", "platform/ui.h", "#include <nlohmann/json_fwd.hpp>\n",
     "platform/ui.h:1: includes <nlohmann/json_fwd.hpp>, which only frontends/headless/ may use"),
    ("a screen uses the JSON library", "screens/main/main_screen.cpp", "#include <nlohmann/json.hpp>\n",
     "screens/main/main_screen.cpp:1: includes <nlohmann/json.hpp>, which only frontends/headless/ may use"),
    ("the browser uses the JSON library", "frontends/web/fields.cpp", "#include <nlohmann/json.hpp>\n",
     "frontends/web/fields.cpp:1: includes <nlohmann/json.hpp>, which only frontends/headless/ may use"),
    ("the effects see the screens", "effects/reveal.h", '#include "screens/common/names.h"\n', 'effects/reveal.h:1: includes "screens/common/names.h"'),
    ("the common screen code sees one screen", "screens/common/names.h", '#include "screens/main/main_screen.h"\n',
     'screens/common/names.h:1: includes "screens/main/main_screen.h"'),
    ("a front-end sees a screen", "frontends/sdl/window.cpp", '#include "screens/main/main_screen.h"\n',
     'frontends/sdl/window.cpp:1: includes "screens/main/main_screen.h"'),
    ("a front-end sees the registry", "frontends/tty/terminal.cpp", '#include "screens/registry.h"\n',
     'frontends/tty/terminal.cpp:1: includes "screens/registry.h"'),
    ("a front-end sees a platform header that frontend.h does not name", "frontends/tty/terminal.cpp",
     '#include "platform/store.h"\n', 'frontends/tty/terminal.cpp:1: includes "platform/store.h"'),
    ("a front-end sees another", "frontends/tty/terminal.cpp", '#include "frontends/sdl/keys.h"\n',
     'frontends/tty/terminal.cpp:1: includes "frontends/sdl/keys.h"'),
    ("the terminal uses SDL", "frontends/tty/terminal.cpp", "#include <SDL_ttf.h>\n",
     "frontends/tty/terminal.cpp:1: includes <SDL_ttf.h>, which only frontends/sdl/ may use"),
    ("the executable uses curses", "app/main.cpp", "#include <curses.h>\n", "app/main.cpp:1: includes <curses.h>"),
    ("the executable sees the screens", "app/main.cpp", '#include "screens/registry.h"\n', 'app/main.cpp:1: includes "screens/registry.h"'),
    # The main screen's turn is reached from outside by the tests alone.
    ("the game reaches into the main screen's turn", "screens/registry.cpp",
     '#include "screens/main/main_screen.h"\nTurn& t = MainScreenTestAccess::turn(screen);\n',
     "screens/registry.cpp:2: reaches inside a screen through MainScreenTestAccess"),
    ("a front-end befriends itself the tests' way in", "frontends/sdl/window.cpp",
     '#include "frontends/frontend.h"\nstruct MainScreenTestAccess { };\n',
     "frontends/sdl/window.cpp:2: reaches inside a screen through MainScreenTestAccess"),
    ("a file in no layer", "tools/helper.cpp", "", "tools/helper.cpp: in no layer"),
    # Whatever the spelling of the include.
    ("a front-end sees a screen between angle brackets", "frontends/sdl/window.cpp",
     "#include <screens/registry.h>\n", "frontends/sdl/window.cpp:1: includes <screens/registry.h>"),
    ("a front-end sees a header that frontend.h names only in a comment", "frontends/tty/terminal.cpp",
     '#include "platform/store.h"\n', 'frontends/tty/terminal.cpp:1: includes "platform/store.h"'),
    ("a front-end sees the placement through a path with ..", "frontends/tty/terminal.cpp",
     '#include "platform/../platform/placement.h"\n',
     'frontends/tty/terminal.cpp:1: includes "platform/../platform/placement.h" (platform/placement.h)'),
    ("a front-end sees a screen through a path from its own folder", "frontends/tty/terminal.cpp",
     '#include "../../screens/registry.h"\n',
     'frontends/tty/terminal.cpp:1: includes "../../screens/registry.h" (screens/registry.h)'),
    ("core sees the platform from beside it", "core/scoring.cpp", '#include "../platform/ui.h"\n',
     'core/scoring.cpp:1: includes "../platform/ui.h" (platform/ui.h)'),
    ("a file whose name starts with build is checked", "frontends/sdl/build_info.cpp",
     '#include "screens/registry.h"\n', 'frontends/sdl/build_info.cpp:1: includes "screens/registry.h"'),
    ("a file in a folder named build below the root is checked", "frontends/web/build/x.cpp",
     '#include "screens/registry.h"\n', 'frontends/web/build/x.cpp:1: includes "screens/registry.h"'),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            target = pathlib.Path(root, path)
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
        result = subprocess.run([sys.executable, str(CHECK), root, "--no-exceptions"], capture_output=True, text=True)
        return result.returncode, result.stdout


class CheckLayers(unittest.TestCase):
    def test_a_tree_of_allowed_includes_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertIn("0 faults", out)

    def test_each_wrong_include_is_named(self):
        for name, path, text, fault in WRONG:
            with self.subTest(name):
                code, out = run({**CLEAN, path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)
                self.assertIn("1 faults", out)

    def test_build_trees_at_the_root_and_hidden_folders_are_not_read(self):
        wrong = '#include "screens/registry.h"\n'
        code, out = run({**CLEAN, "build/dev/gen.cpp": wrong, "build-asan/x.h": wrong, ".cache/y.cpp": wrong})
        self.assertEqual(code, 0, out)

    def test_a_known_fault_that_is_gone_is_reported(self):
        sys.path.insert(0, str(CHECK.parent))
        import check_layers

        with tempfile.TemporaryDirectory() as root:
            pathlib.Path(root, "core").mkdir()
            pathlib.Path(root, "core/a.h").write_text('#include "platform/ui.h"\n')
            pathlib.Path(root, "core/b.h").write_text("")
            known = {("core/a.h", "platform/ui.h"), ("core/b.h", "platform/ui.h")}
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = check_layers.main([root], exceptions=known)
        self.assertEqual(code, 1, out.getvalue())
        self.assertNotIn("core/a.h", out.getvalue())
        self.assertIn("core/b.h: no longer has platform/ui.h; remove its line from KNOWN", out.getvalue())

if __name__ == "__main__":
    unittest.main()
