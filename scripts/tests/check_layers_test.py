#!/usr/bin/env python3
"""scripts/check-layers against small scratch trees: a clean tree passes, and
each wrong include or link, added alone, fails with its file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-layers")

# A tree that follows the table: every folder uses one allowed lower folder.
CLEAN = {
    "platform/core/Rect.h": "",
    "platform/x11/Screen.h": '#include "platform/core/Rect.h"\n',
    "platform/x11/tests/TestWindow.h": '#include "platform/x11/Screen.h"\n',
    "settings/Store.h": '#include "platform/core/Rect.h"\n',
    "common/Texts.h": '#include "settings/Store.h"\n',
    "imaging/XImage.h": '#include "common/Texts.h"\n',
    "imaging/tests/DibBuilder.h": '#include "imaging/XImage.h"\n',
    "imaging/tests/DibTest.cpp": '#include "DibBuilder.h"\n#include "platform/x11/tests/TestWindow.h"\n',
    "annotation/Doc.h": '#include "imaging/XImage.h"\n',
    "annotation/tests/TestSupport.h": '#include "imaging/tests/DibBuilder.h"\n',
    "printing/Print.h": '#include "imaging/XImage.h"\n',
    "capture/Capture.h": '#include "annotation/Doc.h"\n#include "printing/Print.h"\n',
    "appui/Skin.h": '#include "annotation/Doc.h"\n',
    "hooks/Hooks.h": '#include "platform/core/Rect.h"\n',
    "shell/App.h": '#include "capture/Capture.h"\n#include "appui/Skin.h"\n#include "hooks/Hooks.h"\n',
    "tools/ToolsApp.h": '#include "appui/Skin.h"\n#include <QString>\n',
    "setup/Setup.h": '#include "appui/Skin.h"\n',
    "bench/Bench.cpp": '#include "shell/App.h"\n#include "annotation/tests/TestSupport.h"\n',
    "platform/core/CMakeLists.txt": "add_library(qv_platform_core STATIC Rect.h)\n",
    "settings/CMakeLists.txt": "add_library(qv_settings STATIC Store.h)\n"
                               "target_link_libraries(qv_settings PUBLIC qv_platform_core Qt6::Core)\n",
    "imaging/CMakeLists.txt": "add_library(qv_imaging STATIC XImage.h)\n"
                              "target_link_libraries(qv_imaging PUBLIC qv_settings) # not qv_shell\n"
                              "qv_add_test_executable(imaging_tests LABEL imaging SOURCES tests/DibTest.cpp\n"
                              "  LIBS qv_imaging)\n",
    "capture/CMakeLists.txt": "add_library(qv_capture STATIC Capture.h)\n",
    "shell/CMakeLists.txt": "add_library(qv_shell STATIC App.h)\n"
                            "target_link_libraries(qv_shell PUBLIC qv_capture qv_imaging)\n",
    # A configured build tree inside the source tree is not part of it.
    "build/CMakeCache.txt": "",
    "build/moc/Anything.cpp": '#include "shell/App.h"\n',
}

# (file, text appended to it, the problem's line in the output)
WRONG = [
    ("imaging/XImage.h", '#include "shell/App.h"\n', 'imaging/XImage.h:2: #include "shell/App.h"'),
    ("annotation/Doc.h", '#include "capture/Capture.h"\n', 'annotation/Doc.h:2: #include "capture/Capture.h"'),
    ("printing/Print.h", '#include "annotation/Doc.h"\n', 'printing/Print.h:2: #include "annotation/Doc.h"'),
    ("platform/x11/Screen.h", '#include "settings/Store.h"\n', 'platform/x11/Screen.h:2: #include "settings/Store.h"'),
    ("hooks/Hooks.h", '#include "common/Texts.h"\n', 'hooks/Hooks.h:2: #include "common/Texts.h"'),
    ("tools/ToolsApp.h", '#include "capture/Capture.h"\n', 'tools/ToolsApp.h:3: #include "capture/Capture.h"'),
    ("setup/Setup.h", '#include "shell/App.h"\n', 'setup/Setup.h:2: #include "shell/App.h"'),
    ("shell/App.h", '#include "tools/ToolsApp.h"\n', 'shell/App.h:4: #include "tools/ToolsApp.h"'),
    ("shell/App.h", '#include "bench/Bench.cpp"\n', 'shell/App.h:4: #include "bench/Bench.cpp"'),
    ("common/Texts.h", '#include "platform/x11/tests/TestWindow.h"\n',
     'common/Texts.h:2: #include "platform/x11/tests/TestWindow.h"'),
    ("imaging/tests/DibTest.cpp", '#include "annotation/tests/TestSupport.h"\n',
     'imaging/tests/DibTest.cpp:3: #include "annotation/tests/TestSupport.h"'),
    ("settings/CMakeLists.txt", "target_link_libraries(qv_settings PRIVATE\n  qv_imaging)\n",
     "settings/CMakeLists.txt:4: links qv_imaging"),
    ("imaging/CMakeLists.txt", "qv_add_test_executable(imaging_more_tests LABEL imaging X11\n"
     "  SOURCES tests/DibTest.cpp LIBS qv_imaging qv_capture)\n",
     "imaging/CMakeLists.txt:6: links qv_capture"),
    ("capture/Capture.h", "#include <shell/App.h>\n", "capture/Capture.h:3: #include <shell/App.h>"),
    ("scratch/Notes.cpp", "", "scratch/: a folder the layer table does not place"),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            result = check(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertEqual(result.stdout, "")

    def test_each_wrong_use_fails_at_its_line(self):
        for path, added, expected in WRONG:
            with self.subTest(path=path, added=added), tempfile.TemporaryDirectory() as root:
                files = dict(CLEAN)
                files[path] = files.get(path, "") + added
                write_tree(root, files)
                result = check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(expected), result.stdout)


if __name__ == "__main__":
    unittest.main()
