"""The program's page worked as a person works it, in what only a page has: its pictures end
to end, held to the renderer's PNGs pixel for pixel, in each browser engine (every option pair
by keyboard and by mouse, a click during a drawing, the memo's rows, the picture's menu and
its commands), and in headless Chromium the page's own face, memo, scrolling, accessibility
tree and device pixel ratio. The behaviours that every
backend shares run in tests/backends' suite (backend_suite.py). Run by scripts/test-web.sh with
the web build's folder, the Linux renderer and the layout's places:

    VANTRELLE_WEB_BUILD=build-web VANTRELLE_RENDER=build/tools/vantrelle-render \\
        VANTRELLE_LAYOUT_PLACES=build/tests/support/vantrelle-layout-places \\
        python3 tests/web/test_page.py

VANTRELLE_WEB_ENGINES (a list apart by commas) picks the engines of the tests run in each.
"""

import base64
import itertools
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

# The source tree gets no compiled copies of the driver.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browsers import ENGINES  # noqa: E402
from page_driver import PageDriver, Server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB_BUILD = os.path.abspath(os.environ.get("VANTRELLE_WEB_BUILD", os.path.join(ROOT, "build-web")))
RENDER = os.environ.get("VANTRELLE_RENDER", os.path.join(ROOT, "build", "tools", "vantrelle-render"))
LAYOUT_PLACES = os.environ.get("VANTRELLE_LAYOUT_PLACES", os.path.join(
    ROOT, "build", "tests", "support", "vantrelle-layout-places"))
ENGINES_RUN = [engine for engine in os.environ.get("VANTRELLE_WEB_ENGINES", ",".join(ENGINES))
               .split(",") if engine]
# The handling of waiting messages that one drawing does: after seeds 0, 16, ... 896.
ROUNDS_PER_DRAWING = 57
CANVAS = "document.querySelector('[data-name=\"Image1\"]')"


def read_layout_places():
    """{(name, property): value} as the toolkit's own reader of the layout prints them."""
    output = subprocess.run([LAYOUT_PLACES], check=True, capture_output=True, text=True).stdout
    return {(name, prop): int(value) for name, prop, value in
            (line.split() for line in output.splitlines())}


LAYOUT = read_layout_places()
PAIRS = list(itertools.product(range(LAYOUT["RotateRBox", "Items"]),
                               range(LAYOUT["StyleBox", "Items"])))

site = tests_site = None
pictures = {}


def setUpModule():
    global site, tests_site
    site = Server(os.path.join(WEB_BUILD, "site"))
    tests_site = Server(os.path.join(WEB_BUILD, "site-tests"))
    folder = tempfile.mkdtemp(prefix="vantrelle-web-pictures-")
    for rotation, style in PAIRS:
        path = os.path.join(folder, "r%d-s%d.png" % (rotation, style))
        subprocess.run([RENDER, "--rotation", str(rotation), "--style", str(style),
                        "--output", path], check=True)
        with open(path, "rb") as png:
            pictures[rotation, style] = png.read()


def tearDownModule():
    site.close()
    tests_site.close()


class PageTest(unittest.TestCase):
    """One browser for the tests of a class; each test opens its page afresh."""
    engine = "chromium"
    scale = 1
    dark = False

    @classmethod
    def setUpClass(cls):
        cls.page = PageDriver(engine=cls.engine, scale=cls.scale, dark=cls.dark)

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def open_program(self):
        self.page.open(site.url + "index.html")

    def draw_and_wait(self, act):
        """Runs the action, which starts one drawing, and waits until it has finished."""
        before = self.page.status()
        act()
        after = self.page.wait_idle(before["taken"] + 1)
        self.assertEqual(after["handlings"] - before["handlings"], ROUNDS_PER_DRAWING)
        return after

    def assert_picture(self, rotation, style):
        expected, width, height = self.page.decode_png(pictures[rotation, style])
        self.assertEqual((width, height), (LAYOUT["Image1", "Width"], LAYOUT["Image1", "Height"]))
        shown = self.page.canvas_rgba()
        if shown != expected:
            differing = sum(1 for i in range(0, len(expected), 4)
                            if shown[i:i + 4] != expected[i:i + 4])
            self.fail("the canvas differs from the renderer's picture for rotation %d, style %d "
                      "in %d pixels in %s" % (rotation, style, differing, self.engine))

    def tearDown(self):
        self.assertEqual(self.page.errors(), [])


class EndToEnd(PageTest):
    """The page as a visitor works it, in each engine."""

    def test_starts_with_its_own_face_and_an_empty_crisp_picture(self):
        self.open_program()
        page = self.page
        # The picture shows nothing of its own before the first drawing.
        self.assertEqual(set(page.canvas_rgba()), {0})
        # The page's own faces, served beside it, are the ones the text is laid out in.
        self.assertEqual(page.js("return [...document.fonts].map(f => "
                                 "[f.family.replace(/\"/g, ''), f.status])"),
                         [["Liberation Sans", "loaded"], ["Vantrelle Memo", "loaded"]])
        # The picture is shown one canvas pixel to one CSS pixel, without smoothing.
        self.assertEqual(page.js("const c = document.querySelector('canvas');"
                                 "return [c.width, c.height, getComputedStyle(c).imageRendering]"),
                         [LAYOUT["Image1", "Width"], LAYOUT["Image1", "Height"], "pixelated"])

    def test_the_face_has_every_character_shown_or_typed_and_others_fall_through(self):
        # A character the face has is drawn in it whatever family follows it; one it lacks
        # comes from the next family, the visitor's own, and is drawn all the same.
        page = self.page
        typed = "".join(map(chr, [*range(0x20, 0x7F), *range(0xA0, 0x100),
                                  *range(0x391, 0x3A2), *range(0x3A3, 0x3AA),
                                  *range(0x3B1, 0x3CA)])) + "φπ°×…–—‘’“”"
        lacking = """
            const c = document.createElement('canvas').getContext('2d');
            const width = (ch, next) => {
              c.font = '40px "Liberation Sans", ' + next; return c.measureText(ch).width; };
            return [...new Set(arguments[0])].filter(ch => /\\S/.test(ch) &&
              width(ch, 'serif') !== width(ch, 'monospace'));"""
        shown = """
            return document.title + document.body.textContent + [...document.querySelectorAll(
              'input, textarea')].map(e => e.value).join('');"""
        for address in ("index.html", "explore.html?turn=abc"):
            with self.subTest(address=address):
                page.open(site.url + address)
                self.assertEqual(page.js(lacking, page.js(shown) + typed), [])
        self.assertEqual(page.js(lacking, "Жж"), ["Ж", "ж"])

    def test_the_memos_lines_break_as_laid_out(self):
        # Each of the memo's lines fits its width in one row, as on the desktop, and the text
        # wraps nowhere else: read back from the memo itself (its whole height) and line by
        # line from a copy of it in the same place, which names a line that breaks early.
        self.open_program()
        rows, height, expected = self.page.js("""
            const memo = document.querySelector('textarea');
            const style = getComputedStyle(memo);
            const line = parseFloat(style.lineHeight);
            const padding = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
            const lines = memo.value.split('\\n');
            const copy = memo.cloneNode();
            copy.removeAttribute('data-name');
            copy.removeAttribute('id');
            copy.style.height = '0px';
            memo.parentNode.appendChild(copy);
            const rows = lines.map(text => {
              copy.value = text;
              return [text, Math.round((copy.scrollHeight - padding) / line)];
            });
            copy.remove();
            return [rows, memo.scrollHeight, lines.length * line + padding];""")
        self.assertEqual([text for text, count in rows if count != 1], [],
                         "lines that break early in " + self.engine)
        self.assertEqual(height, expected)

    def test_every_option_pair_by_keyboard(self):
        for rotation, style in PAIRS:
            with self.subTest(rotation=rotation, style=style):
                self.open_program()
                # From the button: the memo, the rotation group, the style group, and back.
                self.page.press("Tab", "Tab", *["Down"] * rotation, "Tab", *["Down"] * style,
                                "Shift+Tab", "Shift+Tab", "Shift+Tab")
                self.assertEqual(self.page.focus(), ("DrawBtn", -1))
                self.draw_and_wait(lambda: self.page.press("Return"))
                self.assert_picture(rotation, style)

    def test_every_option_pair_by_mouse(self):
        self.open_program()
        for rotation, style in PAIRS:
            with self.subTest(rotation=rotation, style=style):
                self.page.click_item("RotateRBox", rotation)
                self.page.click_item("StyleBox", style)
                self.draw_and_wait(lambda: self.page.click("DrawBtn"))
                self.assert_picture(rotation, style)

    def test_a_click_during_a_drawing_nests_and_both_finish(self):
        page = self.page
        self.open_program()
        # The program is held where its drawing lets the browser run, a few seeds in, so that
        # the second click surely comes during the first drawing, however fast the machine.
        before = page.status()
        page.hold_drawing(3)
        page.click("DrawBtn")
        page.wait_held()
        page.click("DrawBtn")
        self.assertEqual(page.status()["queued"], 1)
        page.release_drawing()
        after = page.wait_idle(before["taken"] + 2)
        self.assertEqual(after["deepest"], 2)
        # Both drawings ran to their last seed: the nested one whole, the outer one after it.
        self.assertEqual(after["handlings"] - before["handlings"], 2 * ROUNDS_PER_DRAWING)
        self.assertEqual(after["depth"], 0)
        self.assert_picture(0, 0)


# The end-to-end tests once for each engine.
for _engine in ENGINES_RUN:
    globals()["EndToEnd_" + _engine] = type("EndToEnd_" + _engine, (EndToEnd,),
                                             {"engine": _engine})
del EndToEnd


class ChromiumPage(PageTest):
    """What Chromium's DevTools protocol lets a test see of the page: its styles, its
    accessibility tree, a click that lands at once."""

    def test_the_memo_is_yellow_wraps_and_shows_no_scroll_bars(self):
        self.open_program()
        # It scrolls under the wheel and a finger, but draws no scroll bar, as the layout asks.
        style = self.page.js("const s = getComputedStyle(document.querySelector('textarea'));"
                             "return [s.backgroundColor, s.overflowX, s.overflowY,"
                             " s.scrollbarWidth, s.whiteSpace, s.resize, s.lineHeight, s.color];")
        self.assertEqual(style, ["rgb(255, 255, 0)", "hidden", "auto", "none", "pre-wrap", "none",
                                 "13px", "rgb(0, 0, 0)"])
        # Wrapped, the text never runs out of the memo's side.
        self.assertTrue(self.page.js("const memo = document.querySelector('textarea');"
                                     "return memo.scrollWidth <= memo.clientWidth"))

    def test_tab_into_the_memo_selects_nothing_and_scrolls_nothing(self):
        # As on the desktop: the caret at the start, its first line in sight, since the memo has
        # no scroll bar to bring a hidden one back with.
        self.open_program()
        self.page.press("Tab")
        self.assertEqual(self.page.focus(), ("Memo1", -1))
        self.assertEqual(self.page.js("const memo = document.querySelector('textarea');"
                                      "return [memo.selectionStart, memo.selectionEnd,"
                                      " memo.scrollTop]"), [0, 0, 0])

    def test_scrolls_down_but_never_sideways_when_smaller_than_its_controls(self):
        # Narrower than the layout the controls stack (tests/web/test_small_screens.py).
        self.open_program()
        page = self.page
        try:
            page.browser.set_viewport(400, 300)
            scrolls = page.wait_for(lambda: page.js(
                "const s = document.scrollingElement;"
                "return document.querySelector('.form.reflow') &&"
                " [s.scrollWidth > innerWidth, s.scrollHeight > innerHeight]"), "the reflow")
            self.assertEqual(scrolls, [False, True])
        finally:
            page.browser.set_viewport(1000, 800)

    def test_the_focused_control_scrolls_into_view(self):
        # In a window smaller than the form, Tab never moves onto a control out of sight: the
        # page shows the control that takes the focus, all of it where it fits, else its top
        # left part. (The behaviour suite states it where a window can be resized from it.)
        self.open_program()
        page = self.page
        try:
            page.browser.set_viewport(400, 300)
            # Forwards from the button to the last group, then backwards to the button, which
            # lies below the others.
            steps = [("Tab", "Memo1"), ("Tab", "RotateRBox"), ("Tab", "StyleBox"),
                     ("Shift+Tab", "RotateRBox"), ("Shift+Tab", "Memo1"), ("Shift+Tab", "DrawBtn")]
            for key, name in steps:
                page.press(key)
                self.assertEqual(page.focus()[0], name)
                left, top, right, bottom, width, height = page.js(
                    "const box = document.querySelector('[data-name=\"' + arguments[0] + '\"]')"
                    ".getBoundingClientRect(); const page = document.scrollingElement;"
                    "return [box.left, box.top, box.right, box.bottom, page.clientWidth,"
                    " page.clientHeight];", name)
                where = "%s at (%g, %g)-(%g, %g) in %d x %d" % (name, left, top, right, bottom,
                                                              width, height)
                # Along each axis: all of the control where it fits, else its start edge.
                for start, end, size in ((left, right, width), (top, bottom, height)):
                    if end - start <= size:
                        self.assertTrue(-1 <= start and end <= size + 1, where)
                    else:
                        self.assertTrue(-1 <= start < size, where)
        finally:
            page.browser.set_viewport(1000, 800)

    def test_the_error_box_is_modal_and_the_program_waits_in_it(self):
        # The page whose button fails as a drawing that left the range would; the behaviour
        # suite holds the box's texts, its icon and button and the page going on after it.
        self.page.open(tests_site.url + "failing.html")
        page = self.page
        before = page.status()
        page.click("DrawBtn")
        page.wait_for(lambda: page.js("return document.querySelector('dialog').open"),
                      "the error box")
        # The program waits in the handler for the answer, as on the desktop, and the box is
        # modal: a click on the form does not reach the program, and OK keeps the focus.
        status = page.status()
        self.assertEqual((status["idle"], status["depth"]), (False, 1))
        page.mouse_click_now("DrawBtn")
        self.assertEqual(page.status()["queued"], 0)
        self.assertEqual(page.js("return document.activeElement.textContent"), "OK")
        page.press("Return")
        after = page.wait_idle(before["taken"] + 1)
        self.assertEqual(after["depth"], 0)
        self.assertFalse(page.js("return document.querySelector('dialog').open"))

    def accessible_nodes(self):
        """The page's accessibility tree as Chromium hands it to a screen reader: (role, name,
        description) of every node that has a name."""
        nodes = self.page.cdp("Accessibility.getFullAXTree")["nodes"]
        value = lambda node, key: node.get(key, {}).get("value", "")
        return [(value(n, "role"), value(n, "name"), value(n, "description"))
                for n in nodes if value(n, "name")]

    def test_a_screen_reader_finds_every_control_and_hears_a_drawing_end(self):
        self.open_program()
        page = self.page
        nodes = self.accessible_nodes()
        for role, name in (("image", "Sunflower"), ("button", "Draw Sunflower"),
                           ("textbox", "About Fibonacci numbers and \u03c6"),
                           ("group", "Rotate for each seed"), ("group", "Style"),
                           # An accessible name is the text with its outer blanks taken off.
                           ("radio", "360*(21/34) degress"), ("radio", "Increasing")):
            self.assertIn((role, name), [(r, n) for r, n, _ in nodes])
        self.assertIn(("image", "Sunflower", "Empty"), nodes)
        self.assertEqual(page.js("return document.querySelector('.announcer').textContent"), "")

        page.click_item("RotateRBox", 1)
        page.click_item("StyleBox", 1)
        self.draw_and_wait(lambda: page.click("DrawBtn"))
        said = ("Sunflower of 901 seeds, each turned 360\u00b0 \u00d7 21/34 from the one before, "
                "seeds that grow on a linear spiral")
        self.assertIn(("image", "Sunflower", said), self.accessible_nodes())
        self.assertEqual(page.js("return arguments[0].getAttribute('aria-busy')",
                                 page.element("Image1")), "false")
        self.assertEqual(page.js("const a = document.querySelector('.announcer');"
                                 "return [a.getAttribute('aria-live'), a.textContent]"),
                         ["polite", said])

        # A second drawing with the same options is news too: the region is emptied as it
        # starts and says the same words again at its end.
        page.js("""window.announced = [];
                   new MutationObserver(records => records.forEach(r => announced.push(
                       r.addedNodes.length > 0 ? r.addedNodes[0].textContent : "")))
                       .observe(document.querySelector('.announcer'), {childList: true});""")
        self.draw_and_wait(lambda: page.click("DrawBtn"))
        self.assertEqual(page.js("return announced"), ["", said])

    def test_the_single_file_page_opens_from_a_folder_on_disk(self):
        # Its font is inside, and loads where a served file could not: the page's own face,
        # not one the machine has, and the layout keeps its 13-pixel lines.
        self.page.open("file://" + os.path.join(WEB_BUILD, "vantrelle.html"))
        self.assertEqual(self.page.js("return [...document.fonts].map(f => [f.family, f.status])"),
                         [["Liberation Sans", "loaded"], ["Vantrelle Memo", "loaded"]])
        self.assertEqual(self.page.js("return getComputedStyle(document.querySelector("
                                      "'textarea')).lineHeight"), "13px")
        self.draw_and_wait(lambda: self.page.press("Return"))
        self.assert_picture(0, 0)


def png_chunks(png):
    """The PNG's chunks as (type, data), in their order."""
    chunks, at = [], 8
    while at + 8 <= len(png):
        size = struct.unpack(">I", png[at:at + 4])[0]
        chunks.append((png[at + 4:at + 8], png[at + 8:at + 8 + size]))
        at += 12 + size
    return chunks


class PictureCommands(PageTest):
    """The picture's own menu and its commands in each engine, by the mouse, the keys and a
    finger where its remote control makes them: the PNGs the page hands to the clipboard
    (navigator.clipboard.write, as the page called it) and as a real download."""

    MENU = """
        const menu = document.getElementById('vantrelle-menu');
        if (!menu || menu.hidden) return null;
        const box = menu.getBoundingClientRect();
        return {role: menu.getAttribute('role'), left: box.left, top: box.top,
                focused: menu.contains(document.activeElement) ?
                    document.activeElement.textContent : null,
                items: [...menu.children].map(item => [item.getAttribute('role'),
                    item.firstChild.textContent,
                    item.querySelector('.shortcut') ?
                        item.querySelector('.shortcut').textContent : '',
                    item.getAttribute('aria-disabled') === 'true'])};"""

    def setUp(self):
        self.open_program()
        self.downloads = self.page.browser.downloads
        self.remove_downloads()
        # The clipboard's write as the page calls it, kept for the test: a headless browser's
        # clipboard is out of the harness's reach. `refuse` makes it refuse as a browser does
        # without the visitor's leave.
        self.page.js("""
            window.copied = [];
            window.refuse = false;
            navigator.clipboard.write = function (items) {
              if (window.refuse) return Promise.reject(new DOMException('No', 'NotAllowedError'));
              return items[0].getType('image/png').then(blob => blob.arrayBuffer())
                .then(buffer => {
                  const bytes = new Uint8Array(buffer);
                  let text = '';
                  for (let i = 0; i < bytes.length; i += 0x8000)
                    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
                  window.copied.push([items[0].types, btoa(text)]);
                });
            };""")

    def tearDown(self):
        super().tearDown()
        self.remove_downloads()

    def remove_downloads(self):
        for name in os.listdir(self.downloads):
            if name.startswith("sunflower"):
                os.remove(os.path.join(self.downloads, name))

    def menu(self):
        return self.page.js(self.MENU)

    def canvas_box(self):
        return self.page.js("const box = " + CANVAS + ".getBoundingClientRect();"
                            "return [box.left, box.top, box.width, box.height];")

    def right_click(self, x, y):
        self.page.browser.click_at(x, y, button=2)

    def menu_keys(self):
        """The keys that open the menu where the picture has the focus, as the engine's
        remote control can press them: Shift+F10 everywhere, the Menu key, which WebDriver
        has no code for, through Chromium's DevTools protocol."""
        keys = [("Shift+F10", lambda: self.page.press("Shift+F10"))]
        if self.engine == "chromium":
            def menu_key():
                for kind in ("rawKeyDown", "keyUp"):
                    self.page.cdp("Input.dispatchKeyEvent", type=kind, key="ContextMenu",
                                  code="ContextMenu", windowsVirtualKeyCode=93)
            keys.append(("the Menu key", menu_key))
        return keys

    def assert_same_picture(self, png):
        """The PNG holds the renderer's pixels for the first options, in the renderer's own
        format: the same header and palette; the page's deflate stores the rows uncompressed."""
        expected = pictures[0, 0]
        self.assertEqual(self.page.decode_png(png), self.page.decode_png(expected))
        header = [chunk for chunk in png_chunks(png) if chunk[0] != b"IDAT"]
        self.assertEqual(header, [chunk for chunk in png_chunks(expected) if chunk[0] != b"IDAT"])

    def test_the_menu_by_mouse_and_keys_greyed_before_the_first_drawing(self):
        page = self.page
        left, top, width, height = (round(value) for value in self.canvas_box())
        x, y = left + 40, top + 30
        self.right_click(x, y)
        menu = page.wait_for(self.menu, "the picture's menu")
        self.assertEqual(menu["role"], "menu")
        self.assertEqual(menu["items"], [["menuitem", "Copy Picture", "Ctrl+C", True],
                                         ["menuitem", "Save Picture As\u2026", "Ctrl+S", True]])
        self.assertEqual((round(menu["left"]), round(menu["top"])), (x, y))
        # Greyed, the items run nothing.
        page.press("Return")
        self.assertIsNotNone(self.menu())
        page.press("Escape")
        self.assertIsNone(self.menu())
        self.assertEqual(page.focus(), ("Image1", -1))

        self.draw_and_wait(lambda: page.click("DrawBtn"))
        for name, open_menu in self.menu_keys():
            with self.subTest(keys=name):
                page.click("Image1")
                open_menu()
                menu = page.wait_for(self.menu, "the picture's menu by " + name)
                self.assertEqual([item[3] for item in menu["items"]], [False, False])
                self.assertEqual(menu["focused"], "Copy PictureCtrl+C")
                # By the keyboard, in the middle of the picture.
                self.assertEqual((round(menu["left"]), round(menu["top"])),
                                 (round(left + width / 2), round(top + height / 2)))
                page.press("Down")
                self.assertEqual(self.menu()["focused"], "Save Picture As\u2026Ctrl+S")
                page.press("Escape")
                self.assertIsNone(self.menu())
                self.assertEqual(page.focus(), ("Image1", -1))
        self.assertEqual(page.js("return copied.length"), 0)

    def test_a_long_press_opens_the_menu_where_the_finger_is(self):
        if not self.page.browser.has_touch:
            self.skipTest("this engine's remote control makes no touch that reaches the page")
        page = self.page
        left, top, _, _ = (round(value) for value in self.canvas_box())
        x, y = left + 60, top + 50
        page.browser.touch_down(x, y)
        try:
            menu = page.wait_for(self.menu, "the picture's menu by a long press")
        finally:
            page.browser.touch_up()
        self.assertEqual([item[1] for item in menu["items"]],
                         ["Copy Picture", "Save Picture As\u2026"])
        self.assertEqual((round(menu["left"]), round(menu["top"])), (x, y))

    def test_copy_and_save_hand_over_the_renderers_picture(self):
        page = self.page
        self.draw_and_wait(lambda: page.click("DrawBtn"))
        left, top, width, height = self.canvas_box()
        self.right_click(left + width / 2, top + height / 2)
        page.wait_for(self.menu, "the picture's menu")
        page.press("Return")
        copied = page.wait_for(lambda: page.js("return copied"), "the copy")
        self.assertEqual(len(copied), 1)
        self.assertEqual(copied[0][0], ["image/png"])
        self.assert_same_picture(base64.b64decode(copied[0][1]))
        self.assertIsNone(self.menu())

        self.right_click(left + width / 2, top + height / 2)
        page.wait_for(self.menu, "the picture's menu")
        page.press("Down", "Return")
        path = os.path.join(self.downloads, "sunflower.png")

        def saved():
            # Whole once the browser has given it its name and its last chunk is there.
            names = sorted(name for name in os.listdir(self.downloads)
                           if name.startswith("sunflower"))
            if names != ["sunflower.png"]:
                return None
            with open(path, "rb") as png:
                data = png.read()
            return png_chunks(data)[-1:] == [(b"IEND", b"")] and data
        self.assert_same_picture(page.wait_for(saved, "the download"))

    def test_a_refused_clipboard_shows_the_error_box(self):
        page = self.page
        self.draw_and_wait(lambda: page.click("DrawBtn"))
        page.js("window.refuse = true")
        page.press("Ctrl+C")
        page.wait_for(lambda: page.js("return document.querySelector('dialog').open"),
                      "the error box")
        self.assertEqual(page.js("return document.querySelector('dialog .message').textContent"),
                         "The picture could not be put on the clipboard, which the browser "
                         "refused.")
        before = page.status()
        page.press("Return")
        page.wait_idle(before["taken"])
        self.assertFalse(page.js("return document.querySelector('dialog').open"))
        self.assertEqual(page.focus(), ("DrawBtn", -1))


# The picture's commands once for each engine.
for _engine in ENGINES_RUN:
    globals()["PictureCommands_" + _engine] = type(
        "PictureCommands_" + _engine, (PictureCommands,), {"engine": _engine})
del PictureCommands


class DevicePixelRatio2(PageTest):
    scale = 2

    def test_the_picture_is_crisp_at_two_device_pixels_per_pixel(self):
        self.open_program()
        self.assertEqual(self.page.js("return devicePixelRatio"), 2)
        self.draw_and_wait(lambda: self.page.press("Return"))
        self.assert_picture(0, 0)
        expected, width, height = self.page.decode_png(pictures[0, 0])
        shot, shotWidth, _ = self.page.screenshot_rgba()
        left, top = (round(value) for value in self.page.js(
            "const b = document.querySelector('canvas').getBoundingClientRect();"
            "return [b.left, b.top];"))
        # Every pixel of the picture is a square of 2 x 2 device pixels of its own colour.
        differing = 0
        for y in range(height * 2):
            row = ((top * 2 + y) * shotWidth + left * 2) * 4
            for x in range(width * 2):
                source = ((y // 2) * width + x // 2) * 4
                if shot[row + x * 4:row + x * 4 + 3] != expected[source:source + 3]:
                    differing += 1
        self.assertEqual(differing, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
