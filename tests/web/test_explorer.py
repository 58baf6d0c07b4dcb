"""The explorer's page (explore.html) worked as a person works it, in each browser engine: opened
from addresses with several sets of options, by the keyboard alone and by the mouse, a bad
address, and a drag of the slider while 100,000 seeds draw. Every picture it shows is held to
the Linux renderer's PNG for the options its address shows, pixel for pixel, so that the
address bar is checked to follow the controls at each step too. Whether a drawing has finished
is what the program reported to the page (its main loop asleep with nothing queued), never how
long anything took. Run by scripts/test-web.sh:

    VANTRELLE_WEB_BUILD=build-web VANTRELLE_RENDER=build/tools/vantrelle-render \\
        python3 tests/web/test_explorer.py

VANTRELLE_WEB_ENGINES (a list apart by commas) picks the engines.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browsers import ENGINES  # noqa: E402
from page_driver import PageDriver, Server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB_BUILD = os.path.abspath(os.environ.get("VANTRELLE_WEB_BUILD", os.path.join(ROOT, "build-web")))
RENDER = os.environ.get("VANTRELLE_RENDER",
                        os.path.join(ROOT, "build", "tools", "vantrelle-render"))
ENGINES_RUN = [engine for engine in os.environ.get("VANTRELLE_WEB_ENGINES", ",".join(ENGINES))
               .split(",") if engine]

# The renderer's flags, which the address gives as name=1.
FLAGS = ("spirals",)

site = None
folder = None
rendered = {}


def setUpModule():
    global site, folder
    site = Server(os.path.join(WEB_BUILD, "site"))
    folder = tempfile.mkdtemp(prefix="vantrelle-explorer-pictures-")


def tearDownModule():
    site.close()
    shutil.rmtree(folder, ignore_errors=True)


def render_arguments(query):
    """The renderer's options for an address's query: the same names, a flag as name=1."""
    arguments = []
    for name, value in urllib.parse.parse_qsl(query, keep_blank_values=True):
        arguments += ["--" + name] if name in FLAGS else ["--" + name, value]
    return arguments


def renderers_png(query):
    """The renderer's PNG for the options of the query, made once for each."""
    arguments = tuple(render_arguments(query))
    if arguments not in rendered:
        path = os.path.join(folder, "picture-%d.png" % len(rendered))
        subprocess.run([RENDER, *arguments, "--output", path], check=True)
        with open(path, "rb") as png:
            rendered[arguments] = png.read()
    return rendered[arguments]


class Explorer(unittest.TestCase):
    """One browser for the tests of an engine; each test opens the page afresh."""
    engine = "chromium"

    @classmethod
    def setUpClass(cls):
        cls.page = PageDriver(engine=cls.engine)

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def tearDown(self):
        self.assertEqual(self.page.errors(), [])

    def open(self, query=""):
        self.page.open(site.url + "explore.html" + ("?" + query if query else ""))

    def query(self):
        return self.page.js("return location.search.replace(/^\\?/, '')")

    def settled(self, before):
        """Waits until the program has taken an event more than `before` showed, and sleeps
        with nothing queued: the drawings they started have finished, the newest last."""
        def done():
            status = self.page.status()
            return (status["taken"] > before["taken"] and status["idle"] and
                    status["queued"] == 0 and status)
        return self.page.wait_for(done, "the explorer to take the input and finish drawing")

    def act(self, action):
        before = self.page.status()
        action()
        self.settled(before)

    def assert_picture_of_the_address(self):
        """The picture is the renderer's for the options the address bar shows."""
        query = self.query()
        expected, width, height = self.page.decode_png(renderers_png(query))
        size = self.page.js("const c = " + CONTROL + "; return [c.width, c.height]", "Picture")
        self.assertEqual(size, [width, height], "the picture's size for " + repr(query))
        shown = self.page.canvas_rgba("Picture")
        if shown != expected:
            differing = sum(1 for i in range(0, len(expected), 4)
                            if shown[i:i + 4] != expected[i:i + 4])
            self.fail("the picture for %r differs from the renderer's in %d pixels in %s"
                      % (query, differing, self.engine))

    def note(self):
        return self.page.js("const n = " + CONTROL + "; return n ? n.textContent : null",
                            "NoteLabel")

    def value(self, name):
        return self.page.js("return " + CONTROL + ".value", name)

    def test_an_address_opens_the_same_picture_and_is_kept(self):
        for query in ["", "turn-fraction=13/34&style=1&seeds=2000&size=500",
                      "turn=137.3&seeds=5000&size=300", "rotation=1&spirals=1",
                      "turn-fraction=21/34&seeds=400&colour-by=21"]:
            with self.subTest(query=query):
                self.open(query)
                # The state shown is the one asked for, in the same words.
                self.assertEqual(dict(urllib.parse.parse_qsl(self.query())),
                                 dict(urllib.parse.parse_qsl(query)))
                self.assert_picture_of_the_address()
                self.assertEqual(self.note(), "")
        # The way back to the sunflower's page, outside the explorer's form.
        self.assertEqual(self.page.js("const link = document.querySelector('#vantrelle-pages a');"
                                      "return [link.getAttribute('href'),"
                                      " !!link.closest('#vantrelle')]"), ["index.html", False])

    def test_the_keyboard_alone_with_the_address_following(self):
        page = self.page
        self.open()
        self.assertEqual(page.focus(), ("TurnBar", -1))
        # The slider, in degrees: a hundredth of a degree by an arrow, a degree by Page Up.
        start = round(float(self.value("TurnBar")) * 100)
        for keys, moved in ((["Right"], 1), (["PageUp"], 101), (["Left", "Left"], 99)):
            with self.subTest(keys=keys):
                self.act(lambda: page.press(*keys))
                self.assertEqual(round(float(self.value("TurnBar")) * 100), start + moved)
                turn = dict(urllib.parse.parse_qsl(self.query()))["turn"]
                self.assertEqual(round(float(turn) * 100), start + moved)
                self.assert_picture_of_the_address()
        # The turn typed as a fraction, then the style and the seeds, by Tab and the arrows.
        page.press("Tab")
        self.assertEqual(page.focus(), ("TurnEdit", -1))
        page.press("Ctrl+A")
        for key in "13/34":
            self.act(lambda: page.press(key))
        self.assertEqual(dict(urllib.parse.parse_qsl(self.query()))["turn-fraction"], "13/34")
        page.press("Tab", "Tab")
        self.assertEqual(page.focus()[0], "StyleBox")
        self.act(lambda: page.press("Down"))
        page.press("Tab")
        self.assertEqual(page.focus(), ("SeedsEdit", -1))
        # A number edit takes what was typed with Enter.
        page.press("Ctrl+A", "1500")
        self.act(lambda: page.press("Return"))
        self.assertEqual(dict(urllib.parse.parse_qsl(self.query())),
                         {"turn-fraction": "13/34", "style": "1", "seeds": "1500"})
        self.assert_picture_of_the_address()

    def test_the_mouse_with_the_address_following(self):
        page = self.page
        self.open()
        for action, expected in (
                (lambda: page.click_item("TurnBox", 1), {"rotation": "1"}),
                (lambda: page.click_item("StyleBox", 1), {"rotation": "1", "style": "1"}),
                (lambda: page.click("SpiralsBox"),
                 {"rotation": "1", "style": "1", "spirals": "1"}),
                (lambda: page.click_item("TurnBox", 0), {"style": "1", "spirals": "1"})):
            with self.subTest(expected=expected):
                self.act(action)
                self.assertEqual(dict(urllib.parse.parse_qsl(self.query())), expected)
                self.assert_picture_of_the_address()

    def test_a_bad_address_opens_the_default_with_a_note(self):
        for query in ["turn=abc", "bogus=1", "seeds=-5", "turn-fraction=0/0",
                      "turn-fraction=34/21", "turn=360", "seeds=100001&size=x"]:
            with self.subTest(query=query):
                self.open(query)
                note = self.note()
                self.assertTrue(note, "no note for " + query)
                self.assertTrue(self.page.js("const n = " + CONTROL + ";"
                                             "return n.getBoundingClientRect().height > 0 &&"
                                             " getComputedStyle(n).visibility === 'visible'",
                                             "NoteLabel"))
                # The whole note shows, wrapped in its box as on the desktop.
                self.assertTrue(self.page.js("const n = " + CONTROL + "; return"
                                             " n.scrollHeight <= n.clientHeight &&"
                                             " n.scrollWidth <= n.clientWidth", "NoteLabel"),
                                "the note is cut off: " + note)
                # Never blank: what could be read is drawn, the renderer's picture of it.
                self.assertNotEqual(set(self.page.canvas_rgba("Picture")), {0})
                self.assert_picture_of_the_address()

    def test_a_drag_of_the_slider_while_100000_seeds_draw(self):
        page = self.page
        self.open("seeds=100000")
        left, top, width, height = page.js(
            "const b = " + CONTROL + ".getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];", "TurnBar")
        # A step of the turn starts a new drawing, which is held a few pauses in; the drag
        # comes while it waits there, and its values are queued as during any drawing.
        # Each finished drawing describes the picture anew, its turn among the words.
        described = page.js("""
            const picture = """ + CONTROL + """;
            window.descriptions = [];
            new MutationObserver(records => records.forEach(record => descriptions.push(
                record.target.getAttribute('aria-description'))))
                .observe(picture, {attributeFilter: ['aria-description']});
            return picture.getAttribute('aria-description');""", "Picture")
        before = page.status()
        page.hold_drawing(3)
        page.press("Right")
        page.wait_held()
        y = top + height / 2
        page.browser.perform({"type": "pointer", "id": "mouse",
                              "parameters": {"pointerType": "mouse"}, "actions": [
                                  {"type": "pointerMove", "origin": "viewport",
                                   "x": round(left + width * 0.3), "y": round(y)},
                                  {"type": "pointerDown", "button": 0},
                                  *[{"type": "pointerMove", "origin": "viewport",
                                     "x": round(left + width * (0.3 + step / 20)),
                                     "y": round(y)} for step in range(1, 6)],
                                  {"type": "pointerUp", "button": 0}]})
        self.assertGreater(page.status()["queued"], 0)
        page.release_drawing()
        after = self.settled(before)
        # Each value replaced the drawing under way: the one drawing finished is the newest's,
        # and none of the turns between was drawn to its end.
        self.assertEqual(after["queued"], 0)
        descriptions = page.js("return descriptions")
        final = page.js("return " + CONTROL + ".getAttribute('aria-description')", "Picture")
        self.assertNotEqual(final, described)
        self.assertEqual(descriptions[-1], final)
        self.assertEqual(set(descriptions) - {described, final}, set())
        query = dict(urllib.parse.parse_qsl(self.query()))
        self.assertEqual(query["seeds"], "100000")
        self.assertEqual(float(query["turn"]), float(self.value("TurnBar")))
        self.assert_picture_of_the_address()


CONTROL = "document.querySelector('[data-name=\"' + arguments[0] + '\"]')"

# The tests once for each engine.
for _engine in ENGINES_RUN:
    globals()["Explorer_" + _engine] = type("Explorer_" + _engine, (Explorer,),
                                            {"engine": _engine})
del Explorer


if __name__ == "__main__":
    unittest.main(verbosity=2)
