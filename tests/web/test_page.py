"""The program's page in headless Chromium, worked as a person works it: the behaviours every
backend shares, and the page end to end, its pictures held to the renderer's PNGs pixel for
pixel. Run by scripts/test-web.sh with the web build's folder and the Linux renderer:

    VANTRELLE_WEB_BUILD=build-web VANTRELLE_RENDER=build/tools/vantrelle-render \\
        python3 tests/web/test_page.py
"""

import itertools
import os
import subprocess
import sys
import tempfile
import unittest

# The source tree gets no compiled copies of the driver.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import read_layout  # noqa: E402
from page_driver import PageDriver, Server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB_BUILD = os.path.abspath(os.environ.get("VANTRELLE_WEB_BUILD", os.path.join(ROOT, "build-web")))
RENDER = os.environ.get("VANTRELLE_RENDER", os.path.join(ROOT, "build", "tools", "vantrelle-render"))
LAYOUT = read_layout(os.path.join(ROOT, "program", "U_Vantrelle.dfm"))
# The handling of waiting messages that one drawing does: after seeds 0, 16, ... 896.
ROUNDS_PER_DRAWING = 57
PAIRS = list(itertools.product(range(len(LAYOUT["RotateRBox"]["Items.Strings"])),
                               range(len(LAYOUT["StyleBox"]["Items.Strings"]))))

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


def place(name):
    control = LAYOUT[name]
    return [control["Left"], control["Top"], control["Width"], control["Height"]]


class PageTest(unittest.TestCase):
    """One browser for the tests of a class; each test opens its page afresh."""
    scale = 1
    dark = False

    @classmethod
    def setUpClass(cls):
        cls.page = PageDriver(scale=cls.scale, dark=cls.dark)

    @classmethod
    def tearDownClass(cls):
        cls.page.close()

    def open_program(self):
        self.page.open(site.url + "index.html")

    def open_reporting_page(self):
        self.page.open(tests_site.url + "reporting.html")

    def draw_and_wait(self, act):
        """Runs the action, which starts one drawing, and waits until it has finished."""
        before = self.page.status()
        act()
        after = self.page.wait_idle(before["taken"] + 1)
        self.assertEqual(after["handlings"] - before["handlings"], ROUNDS_PER_DRAWING)
        return after

    def assert_picture(self, rotation, style):
        expected, width, height = self.page.decode_png(pictures[rotation, style])
        self.assertEqual((width, height), (LAYOUT["Image1"]["Width"], LAYOUT["Image1"]["Height"]))
        shown = self.page.canvas_rgba()
        if shown != expected:
            differing = sum(1 for i in range(0, len(expected), 4)
                            if shown[i:i + 4] != expected[i:i + 4])
            self.fail("the canvas differs from the renderer's picture for rotation %d, style %d "
                      "in %d pixels" % (rotation, style, differing))

    def tearDown(self):
        self.assertEqual(self.page.errors(), [])


class Behaviours(PageTest):
    """What every backend does, as the desktop's behaviour suite states it."""

    def test_starts_as_laid_out(self):
        self.open_program()
        page = self.page
        self.assertEqual(page.browser.title, LAYOUT["Form1"]["Caption"])
        form = page.js("const box = document.querySelector('#vantrelle .form')"
                       ".getBoundingClientRect(); return [box.width, box.height];")
        self.assertEqual(form, [LAYOUT["Form1"]["Width"], LAYOUT["Form1"]["Height"]])
        for name in ("Image1", "DrawBtn", "Memo1", "RotateRBox", "StyleBox"):
            with self.subTest(control=name):
                self.assertEqual([round(value) for value in page.place(name)], place(name))
        self.assertEqual(page.checked("RotateRBox"), [True, False, False])
        self.assertEqual(page.checked("StyleBox"), [True, False])
        self.assertEqual(page.focus(), ("DrawBtn", -1))
        # The picture shows nothing of its own before the first drawing.
        self.assertEqual(set(page.canvas_rgba()), {0})
        # The page's own face, served beside it, is the one the text is laid out in.
        self.assertEqual(page.js("return [...document.fonts].map(f => [f.family, f.status])"),
                         [["Liberation Sans", "loaded"]])
        # The picture is shown one canvas pixel to one CSS pixel, without smoothing.
        self.assertEqual(page.js("const c = document.querySelector('canvas');"
                                 "return [c.width, c.height, getComputedStyle(c).imageRendering]"),
                         [425, 425, "pixelated"])

    def test_shows_the_controls_texts(self):
        self.open_program()
        page = self.page
        self.assertEqual(page.element("DrawBtn").get_property("textContent"),
                         LAYOUT["DrawBtn"]["Caption"])
        for name in ("RotateRBox", "StyleBox"):
            with self.subTest(group=name):
                group = page.element(name)
                self.assertEqual(page.js("return arguments[0].querySelector('legend')"
                                         ".textContent", group), LAYOUT[name]["Caption"])
                self.assertEqual(page.js("return [...arguments[0].querySelectorAll('label')]"
                                         ".map(l => l.textContent)", group),
                                 LAYOUT[name]["Items.Strings"])
        # The memo's text, read back exactly: all 26 lines, trailing spaces and the two empty
        # lines at the end included.
        self.assertEqual(page.element("Memo1").get_property("value"),
                         "\n".join(LAYOUT["Memo1"]["Lines.Strings"]))

    def test_the_memo_is_yellow_wraps_and_shows_no_scroll_bars(self):
        self.open_program()
        style = self.page.js("const s = getComputedStyle(document.querySelector('textarea'));"
                             "return [s.backgroundColor, s.overflowX, s.overflowY, s.whiteSpace,"
                             " s.resize, s.lineHeight, s.color];")
        self.assertEqual(style, ["rgb(255, 255, 0)", "hidden", "hidden", "pre-wrap", "none",
                                 "13px", "rgb(0, 0, 0)"])
        # Wrapped, the text never runs out of the memo's side.
        memo = self.page.element("Memo1")
        self.assertLessEqual(memo.get_property("scrollWidth"), memo.get_property("clientWidth"))

    def test_tab_into_the_memo_selects_nothing_and_scrolls_nothing(self):
        # As on the desktop: the caret at the start, its first line in sight, since the memo has
        # no scroll bar to bring a hidden one back with.
        self.open_program()
        self.page.press("Tab")
        self.assertEqual(self.page.focus(), ("Memo1", -1))
        memo = self.page.element("Memo1")
        self.assertEqual([memo.get_property("selectionStart"), memo.get_property("selectionEnd"),
                          memo.get_property("scrollTop")], [0, 0, 0])

    def test_tab_and_the_arrows_move_the_focus_and_the_selection(self):
        self.open_program()
        page = self.page
        # The layout's tab order, from the button the page starts with.
        order = sorted((LAYOUT[name]["TabOrder"], name) for name in LAYOUT
                       if "TabOrder" in LAYOUT[name])
        names = [name for _, name in order]
        self.assertEqual(page.focus()[0], names[0])
        for name in names[1:]:
            page.press("Tab")
            focus = page.focus()
            self.assertEqual(focus[0], name)
        # In an option group the arrows move the focus and the selection together.
        page.press("Shift+Tab")
        self.assertEqual(page.focus(), ("RotateRBox", 0))
        page.press("Down")
        self.assertEqual(page.focus(), ("RotateRBox", 1))
        self.assertEqual(page.checked("RotateRBox"), [False, True, False])
        page.press("Up")
        self.assertEqual(page.checked("RotateRBox"), [True, False, False])
        # And round the group, from the first item to the last and back.
        page.press("Up")
        self.assertEqual(page.focus(), ("RotateRBox", 2))
        self.assertEqual(page.checked("RotateRBox"), [False, False, True])
        page.press("Down")
        self.assertEqual(page.focus(), ("RotateRBox", 0))
        # Tab then reaches the group at its selected item.
        page.press("Down", "Down", "Shift+Tab", "Tab")
        self.assertEqual(page.focus(), ("RotateRBox", 2))

    def test_edits_of_the_memo_reach_its_lines(self):
        self.open_reporting_page()
        page = self.page
        page.click("Memo1")
        page.js("arguments[0].setSelectionRange(0, 0)", page.element("Memo1"))
        page.press("Sunflowers. ")
        before = page.status()["taken"]
        page.click("DrawBtn")
        page.wait_for(lambda: page.js("return document.querySelector('dialog').open"),
                      "the error box")
        lines = list(LAYOUT["Memo1"]["Lines.Strings"])
        lines[0] = "Sunflowers. " + lines[0]
        self.assertEqual(page.js("return document.getElementById('vantrelle').dataset.lines"),
                         "\n".join(lines))
        page.press("Return")
        page.wait_idle(before + 1)

    def test_a_click_on_an_item_selects_it_and_the_programs_choice_shows(self):
        self.open_reporting_page()
        page = self.page
        page.click_item("RotateRBox", 2)
        page.click_item("StyleBox", 1)
        self.assertEqual(page.checked("RotateRBox"), [False, False, True])
        self.assertEqual(page.checked("StyleBox"), [False, True])
        page.click("DrawBtn")
        page.wait_for(lambda: page.js("return document.querySelector('dialog').open"),
                      "the error box")
        report = page.js("const d = document.getElementById('vantrelle').dataset;"
                         "return [d.rotation, d.style];")
        self.assertEqual(report, ["2", "1"])
        page.press("Return")

    def test_an_error_from_a_handler_shows_the_stop_box_and_the_page_goes_on(self):
        self.open_reporting_page()
        page = self.page
        before = page.status()
        page.click("DrawBtn")
        page.wait_for(lambda: page.js("return document.querySelector('dialog').open"),
                      "the error box")
        box = page.js("""
            const box = document.querySelector('dialog');
            return [box.querySelector('.caption').textContent,
                    box.querySelector('.message').textContent,
                    box.querySelectorAll('svg polygon').length,
                    [...box.querySelectorAll('button')].map(b => b.textContent),
                    document.activeElement.textContent];""")
        self.assertEqual(box, [page.browser.title, "Range check error.", 1, ["OK"], "OK"])
        # The program waits in the handler for the answer, as on the desktop, and the box is
        # modal: a click on the form does not reach the program.
        status = page.status()
        self.assertEqual((status["idle"], status["depth"]), (False, 1))
        page.mouse_click_now("DrawBtn")
        self.assertEqual(page.status()["queued"], 0)
        self.assertEqual(page.js("return document.activeElement.textContent"), "OK")
        page.press("Return")
        after = page.wait_idle(before["taken"] + 1)
        self.assertEqual(after["depth"], 0)
        self.assertFalse(page.js("return document.querySelector('dialog').open"))
        self.assertEqual(page.focus(), ("DrawBtn", -1))
        # The page goes on answering: a second failure shows the box again.
        page.press("Space")
        page.wait_for(lambda: page.js("return document.querySelector('dialog').open"),
                      "the second error box")
        page.press("Return")
        page.wait_idle(before["taken"] + 2)

    def test_scrolls_when_smaller_than_its_controls(self):
        self.open_program()
        page = self.page
        try:
            page.browser.set_window_size(400, 300)
            scrolls = page.js("const s = document.scrollingElement;"
                              "return [s.scrollWidth > innerWidth, s.scrollHeight > innerHeight]")
            self.assertEqual(scrolls, [True, True])
        finally:
            page.browser.set_window_size(1000, 800)

    def test_the_focused_control_scrolls_into_view(self):
        # In a window smaller than the form, Tab never moves onto a control out of sight: the
        # page shows the control that takes the focus, all of it where it fits, else its top
        # left part.
        self.open_program()
        page = self.page
        try:
            page.browser.set_window_size(400, 300)
            # Forwards from the button to the last group, then backwards to the button, which
            # lies below the others.
            steps = [("Tab", "Memo1"), ("Tab", "RotateRBox"), ("Tab", "StyleBox"),
                     ("Shift+Tab", "RotateRBox"), ("Shift+Tab", "Memo1"), ("Shift+Tab", "DrawBtn")]
            for key, name in steps:
                page.press(key)
                self.assertEqual(page.focus()[0], name)
                left, top, right, bottom, width, height = page.js(
                    "const box = document.querySelector('[data-name=\"' + arguments[0] + '\"]')"
                    ".getBoundingClientRect();"
                    "return [box.left, box.top, box.right, box.bottom, innerWidth, innerHeight];",
                    name)
                where = "%s at (%g, %g)-(%g, %g) in %d x %d" % (name, left, top, right, bottom,
                                                              width, height)
                # Along each axis: all of the control where it fits, else its start edge.
                for start, end, size in ((left, right, width), (top, bottom, height)):
                    if end - start <= size:
                        self.assertTrue(-1 <= start and end <= size + 1, where)
                    else:
                        self.assertTrue(-1 <= start < size, where)
        finally:
            page.browser.set_window_size(1000, 800)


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
        self.assertEqual(page.element("Image1").get_attribute("aria-busy"), "false")
        self.assertEqual(page.js("const a = document.querySelector('.announcer');"
                                 "return [a.getAttribute('aria-live'), a.textContent]"),
                         ["polite", said])


class DarkScheme(PageTest):
    dark = True

    def test_text_on_a_fixed_ground_stays_readable(self):
        self.open_program()
        colours = self.page.js("""
            const luminance = c => { const [r, g, b] = c.match(/\\d+/g).map(Number);
                                     return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255; };
            const memo = getComputedStyle(document.querySelector('textarea'));
            const form = getComputedStyle(document.querySelector('#vantrelle .form'));
            const legend = getComputedStyle(document.querySelector('legend'));
            return [memo.backgroundColor, memo.color, luminance(form.backgroundColor),
                    luminance(legend.color)];""")
        memoGround, memoText, formGround, legendText = colours
        self.assertEqual((memoGround, memoText), ("rgb(255, 255, 0)", "rgb(0, 0, 0)"))
        # The form follows the dark scheme, and its own text stays the scheme's light one.
        self.assertLess(formGround, 0.5)
        self.assertGreater(legendText, 0.5)


class EndToEnd(PageTest):
    def test_enter_right_after_load_draws_the_start_picture(self):
        self.open_program()
        self.draw_and_wait(lambda: self.page.press("Return"))
        self.assert_picture(0, 0)

    def test_the_single_file_page_opens_from_a_folder_on_disk(self):
        # Its font is inside, and loads where a served file could not: the page's own face,
        # not one the machine has, and the layout keeps its 13-pixel lines.
        self.page.open("file://" + os.path.join(WEB_BUILD, "vantrelle.html"))
        self.assertEqual(self.page.js("return [...document.fonts].map(f => [f.family, f.status])"),
                         [["Liberation Sans", "loaded"]])
        self.assertEqual(self.page.js("return getComputedStyle(document.querySelector("
                                      "'textarea')).lineHeight"), "13px")
        self.draw_and_wait(lambda: self.page.press("Return"))
        self.assert_picture(0, 0)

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
        # A slower processor makes the drawing last long enough to click into; the click goes
        # through the DevTools protocol, which does not wait for the page to settle.
        for throttling in (4, 10, 20):
            page.cdp("Emulation.setCPUThrottlingRate", rate=throttling)
            before = page.status()
            page.mouse_click_now("DrawBtn")
            page.wait_for(lambda: page.status()["handlings"] > before["handlings"] + 2,
                          "the drawing to get under way")
            page.mouse_click_now("DrawBtn")
            after = page.wait_idle(before["taken"] + 2)
            if after["deepest"] >= 2:
                break
        page.cdp("Emulation.setCPUThrottlingRate", rate=1)
        self.assertGreaterEqual(after["deepest"], 2, "the second click never came during the first drawing")
        # Both drawings ran to their last seed: the nested one whole, the outer one after it.
        self.assertEqual(after["handlings"] - before["handlings"], 2 * ROUNDS_PER_DRAWING)
        self.assertEqual(after["depth"], 0)
        self.assert_picture(0, 0)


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
