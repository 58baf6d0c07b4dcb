"""The page on small screens, at a large zoom and with the visitor's own text settings: narrower
than the layout, or where the visitor's text no longer fits the layout's boxes, the controls
stack; nothing then scrolls sideways, nothing is cut off or covered, the text stays readable and
the targets large enough for a finger, and the picture is still the renderer's. Run by
scripts/test-web.sh beside tests/web/test_page.py, with the same environment.
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_page  # noqa: E402
from test_page import LAYOUT, PageTest  # noqa: E402

# The WCAG 2.1 text-spacing overrides (success criterion 1.4.12), as a visitor's style sheet.
TEXT_SPACING = """
* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
    word-spacing: 0.16em !important; }
p { margin-bottom: 2em !important; }
"""

# Every control's box, and every text inside one with the box it must stay in; the sizes of
# the texts and of the targets a finger presses.
MEASURE = """
const rect = e => { const b = e.getBoundingClientRect();
                    return [b.left, b.top, b.right, b.bottom]; };
const controls = [...document.querySelectorAll('#vantrelle .form > [data-name]')];
const texts = [];
for (const control of controls) {
  for (const part of control.querySelectorAll('legend, label, label > *'))
    texts.push([control.dataset.name + ' ' + part.textContent.trim(), rect(part),
                rect(part.parentElement.closest('label, [data-name]'))]);
}
const clipped = [...document.querySelectorAll(
    '#vantrelle button, #vantrelle label, #vantrelle span.label')]
  .filter(e => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
  .map(e => e.textContent.trim());
const fontSizes = [...document.querySelectorAll('#vantrelle .form *')]
  .filter(e => [...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim()) ||
               e.tagName === 'TEXTAREA')
  .map(e => parseFloat(getComputedStyle(e).fontSize));
const targets = [...document.querySelectorAll('#vantrelle button, #vantrelle input')]
  .map(e => { const b = e.getBoundingClientRect(); return Math.min(b.width, b.height); });
const s = document.scrollingElement;
return {controls: controls.map(c => [c.dataset.name, rect(c)]), texts: texts, clipped: clipped,
        smallestText: Math.min(...fontSizes), smallestTarget: Math.min(...targets),
        stacked: !!document.querySelector('#vantrelle .form.reflow'),
        sideways: s.scrollWidth > innerWidth, pageWidth: innerWidth, scrollY: scrollY};
"""


def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5


def within(inner, outer):
    return (inner[0] >= outer[0] - 0.5 and inner[1] >= outer[1] - 0.5 and
            inner[2] <= outer[2] + 0.5 and inner[3] <= outer[3] + 0.5)


class SmallScreenTest(PageTest):
    def open_at(self, width, height, scale=1, mobile=True, address=None):
        """Opens the page (or the site's page at the address) on a screen of the size in CSS
        pixels (a 200 % zoom halves a window's), waiting until the program first sleeps."""
        self.page.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=scale, mobile=mobile)
        self.addCleanup(self.page.cdp, "Emulation.clearDeviceMetricsOverride")
        if address is None:
            self.open_program()
        else:
            self.page.open(test_page.site.url + address)

    def assert_nothing_lost(self, measured):
        self.assertFalse(measured["sideways"], "the page scrolls sideways")
        self.assertEqual(measured["clipped"], [])
        controls = measured["controls"]
        for i, (name, box) in enumerate(controls):
            self.assertGreaterEqual(box[0], -0.5, name)
            self.assertLessEqual(box[2], measured["pageWidth"] + 0.5, name)
            for other, other_box in controls[i + 1:]:
                self.assertFalse(overlap(box, other_box), "%s covers %s" % (name, other))
        for what, box, holder in measured["texts"]:
            self.assertTrue(within(box, holder), "%r runs out of its box" % what)


class Phones(SmallScreenTest):
    def test_stacks_the_controls_readably_without_sideways_scrolling(self):
        # A phone (390 x 844 at three device pixels per pixel), the narrowest common phone,
        # and a 1000-pixel window at 200 % zoom.
        for width, height, scale, mobile in ((390, 844, 3, True), (320, 568, 2, True),
                                             (500, 400, 2, False)):
            with self.subTest(width=width):
                self.open_at(width, height, scale, mobile)
                measured = self.page.js(MEASURE)
                self.assertTrue(measured["stacked"])
                self.assert_nothing_lost(measured)
                self.assertGreaterEqual(measured["smallestText"], 12)
                self.assertGreaterEqual(measured["smallestTarget"], 24)
                # The start focus is on the button, and did not scroll the page to it.
                self.assertEqual(self.page.focus(), ("DrawBtn", -1))
                self.assertEqual(measured["scrollY"], 0)
                # The picture takes the page's width (the form's padding aside), up to its own
                # size, and stays square.
                picture = dict(measured["controls"])["Image1"]
                self.assertGreater(picture[2] - picture[0],
                                   min(width - 40, LAYOUT["Image1", "Width"] - 1))
                self.assertAlmostEqual(picture[2] - picture[0], picture[3] - picture[1], 0)

    def test_the_scaled_picture_is_the_renderers(self):
        self.open_at(390, 844, 3)
        self.draw_and_wait(lambda: self.page.press("Return"))
        self.assert_picture(0, 0)

    def test_the_memo_scrolls_by_wheel_and_by_touch(self):
        page = self.page
        memo_top = "return document.querySelector('textarea').scrollTop"
        for source in ("mouse", "touch"):
            with self.subTest(source=source):
                self.open_at(390, 844, 3)
                page.js("document.querySelector('textarea').scrollIntoView()")
                left, top, width, height = page.js(
                    "const b = document.querySelector('textarea').getBoundingClientRect();"
                    "return [b.left, b.top, b.width, b.height];")
                self.assertEqual(page.js(memo_top), 0)
                x, y = left + width / 2, top + height / 2
                if source == "mouse":
                    page.cdp("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y,
                             deltaX=0, deltaY=120)
                else:
                    page.cdp("Emulation.setTouchEmulationEnabled", enabled=True)
                    self.addCleanup(page.cdp, "Emulation.setTouchEmulationEnabled",
                                    enabled=False)
                    # A finger drawn up the memo.
                    page.cdp("Input.dispatchTouchEvent", type="touchStart",
                             touchPoints=[{"x": x, "y": y + 60}])
                    for step in range(1, 13):
                        page.cdp("Input.dispatchTouchEvent", type="touchMove",
                                 touchPoints=[{"x": x, "y": y + 60 - step * 10}])
                    page.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
                page.wait_for(lambda: page.js(memo_top) > 0, "the memo to scroll")


class ExplorerPhones(SmallScreenTest):
    def test_reads_from_the_controls_to_the_picture_and_the_table(self):
        # With a note to show (an address that cannot be read) and the table asked for: the
        # longest texts the explorer has.
        for width, height, scale in ((390, 844, 3), (320, 568, 2)):
            with self.subTest(width=width):
                self.open_at(width, height, scale, True, "explore.html?turn=abc")
                # The start focus (on the slider) did not scroll the page.
                self.assertEqual(self.page.js("return scrollY"), 0)
                before = self.page.status()
                self.page.click("TableBox")
                self.page.wait_idle(before["taken"] + 1)
                measured = self.page.js(MEASURE)
                self.assertTrue(measured["stacked"])
                self.assert_nothing_lost(measured)
                self.assertGreaterEqual(measured["smallestText"], 12)
                self.assertGreaterEqual(measured["smallestTarget"], 24)
                boxes = dict(measured["controls"])
                picture, table = boxes.pop("Picture"), boxes.pop("TableMemo")
                for name, box in boxes.items():
                    self.assertLessEqual(box[3], picture[1], name + " is below the picture")
                self.assertLessEqual(picture[3], table[1])
                self.assertAlmostEqual(picture[2] - picture[0], width - 16, delta=1)
                self.assertAlmostEqual(picture[2] - picture[0], picture[3] - picture[1], 0)
                # The three buttons share a row.
                self.assertEqual(len({round(boxes[name][1]) for name in
                                      ("GrowBtn", "SaveBtn", "CopyBtn")}), 1)


class LayoutWidth(SmallScreenTest):
    def test_as_laid_out_from_the_layouts_width(self):
        for width in (LAYOUT["Form1", "Width"], 1400):
            with self.subTest(width=width):
                self.open_at(width, 600, 1, False)
                measured = self.page.js(MEASURE)
                self.assertFalse(measured["stacked"])
                self.assertFalse(measured["sideways"])
                left, top = (round(v) for v in self.page.js(
                    "const box = n => document.querySelector(n).getBoundingClientRect();"
                    "return [box('[data-name=RotateRBox]').left - box('#vantrelle .form').left,"
                    " box('[data-name=RotateRBox]').top - box('#vantrelle .form').top];"))
                self.assertEqual((left, top), (LAYOUT["RotateRBox", "Left"],
                                               LAYOUT["RotateRBox", "Top"]))
        # One pixel narrower, the controls stack.
        self.open_at(LAYOUT["Form1", "Width"] - 1, 600, 1, False)
        self.assertTrue(self.page.js(MEASURE)["stacked"])

    def test_the_memos_narrower_face_keeps_its_box_and_its_border(self):
        self.open_program()
        page = self.page
        # The face is drawn 93 % as wide as the regular one, in a box that is not transformed.
        ratio, transform = page.js("""
            const memo = document.querySelector('textarea');
            const run = family => { const s = document.createElement('span');
              s.textContent = memo.value.split('\\n')[0];
              s.style.cssText = getComputedStyle(memo).font + ';white-space:pre';
              s.style.fontFamily = family; s.style.fontStretch = getComputedStyle(memo).fontStretch;
              document.body.appendChild(s); const w = s.getBoundingClientRect().width;
              s.remove(); return w; };
            return [run(getComputedStyle(memo).fontFamily) / run('"Liberation Sans"'),
                    getComputedStyle(memo).transform];""")
        self.assertAlmostEqual(ratio, 0.93, delta=0.005)
        self.assertEqual(transform, "none")
        # Its right border is one column of the border's colour, all the way down.
        left, top, width, height = (round(v) for v in page.js(
            "const b = document.querySelector('textarea').getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];"))
        border = [int(c) for c in page.js(
            "return getComputedStyle(document.querySelector('textarea')).borderRightColor"
            ".match(/\\d+/g)")]
        shot, shot_width, _ = page.screenshot_rgba()
        column = lambda x: {tuple(shot[((y * shot_width) + x) * 4:][:3])
                            for y in range(top + 1, top + height - 1)}
        self.assertEqual(column(left + width - 1), {tuple(border)})
        self.assertNotIn(tuple(border), column(left + width - 2) | column(left + width))

    def test_the_text_spacing_overrides_lose_nothing(self):
        self.open_program()
        page = self.page
        page.js("const s = document.createElement('style'); s.textContent = arguments[0];"
                "document.head.appendChild(s);", TEXT_SPACING)
        measured = page.wait_for(lambda: (lambda m: m["stacked"] and m)(page.js(MEASURE)),
                                 "the controls to stack for the wider text")
        self.assert_nothing_lost(measured)
        self.draw_and_wait(lambda: page.press("Return"))
        self.assert_picture(0, 0)


class LargeMinimumFontSize(SmallScreenTest):
    @classmethod
    def setUpClass(cls):
        cls.page = test_page.PageDriver(
            prefs={"webkit": {"webprefs": {"minimum_font_size": 16}}})

    def test_text_of_16_pixels_at_the_least_loses_nothing(self):
        self.open_program()
        measured = self.page.js(MEASURE)
        self.assertGreaterEqual(measured["smallestText"], 16)
        self.assertTrue(measured["stacked"])
        self.assert_nothing_lost(measured)


def setUpModule():
    test_page.setUpModule()


def tearDownModule():
    test_page.tearDownModule()


if __name__ == "__main__":
    unittest.main(verbosity=2)
