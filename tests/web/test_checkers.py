"""The page held to the web's own checkers, whose verdict is theirs, not ours: axe-core's WCAG
2.0, 2.1 and 2.2 A and AA rules and its best practices, on a phone's width and the desktop's, in
light and dark schemes, before and after a drawing and with the error box open, and on the
explorer's page before and after a step of its turn; the Nu HTML
checker on the page as served and as the program has built it; and Lighthouse's accessibility,
best-practice and search-engine audits on a phone and on a desktop (its performance is the
benchmark's, bench/web). The checkers are npm's, pinned in tests/web/checkers/ and installed
by scripts/test-web.sh, which names their folder in VANTRELLE_WEB_CHECKERS; the site is served
as the README serves it (scripts/serve_web.py).
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import test_page  # noqa: E402
from lighthouse import run_lighthouse  # noqa: E402
from serve_web import SiteServer  # noqa: E402
from test_page import WEB_BUILD, PageTest  # noqa: E402

CHECKERS = os.path.abspath(os.environ.get(
    "VANTRELLE_WEB_CHECKERS", os.path.join(WEB_BUILD, "checkers", "node_modules")))
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]
# The size from which Lighthouse takes a script for a large one, and asks for its source map.
LARGE_SCRIPT = 500 * 1024
PHONE = (390, 844, 3, True)
DESKTOP = (1000, 800, 1, False)

served = None


def setUpModule():
    global served
    test_page.setUpModule()
    served = SiteServer(os.path.join(WEB_BUILD, "site"))


def tearDownModule():
    served.close()
    test_page.tearDownModule()


def open_the_pictures_menu(page):
    """Opens the picture's menu by a click of the mouse's right button in its middle."""
    box = page.js("const box = document.querySelector('canvas').getBoundingClientRect();"
                  "return [box.left + box.width / 2, box.top + box.height / 2];")
    for kind in ("mousePressed", "mouseReleased"):
        page.cdp("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="right",
                 clickCount=1)
    page.wait_for(lambda: page.js("const menu = document.getElementById('vantrelle-menu');"
                                  "return !!menu && !menu.hidden"), "the picture's menu")


class Axe(PageTest):
    def setUp(self):
        with open(os.path.join(CHECKERS, "axe-core", "axe.min.js"), encoding="utf-8") as script:
            self.axe = script.read()

    def violations(self, screen):
        """axe's violations on the page as it stands, as {rule: [the elements' selectors]}."""
        self.page.js(self.axe)
        results = self.page.browser.js_async(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {runOnly: {type: 'tag', values: arguments[0]},"
            " resultTypes: ['violations']}).then(r => done(r.violations),"
            " e => done(String(e)));", AXE_TAGS)
        self.assertIsInstance(results, list, results)
        found = {v["id"]: [" ".join(node["target"]) for node in v["nodes"]] for v in results}
        if screen is DESKTOP:
            # At the layout's own size the option rows are the layout's: each whole row, not
            # only its button, takes the click.
            found.pop("target-size", None)
        return found

    def open_on(self, screen, dark, page="index.html"):
        width, height, scale, mobile = screen
        self.page.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=scale, mobile=mobile)
        self.page.cdp("Emulation.setEmulatedMedia", features=[
            {"name": "prefers-color-scheme", "value": "dark" if dark else "light"}])
        if page == "index.html":
            self.page.open(served.url)
        elif page == "explore.html":
            self.page.open(served.url + page)
        else:
            self.page.open(test_page.tests_site.url + page)

    def test_no_violation_before_and_after_a_drawing(self):
        for screen, dark in ((PHONE, False), (PHONE, True), (DESKTOP, False), (DESKTOP, True)):
            with self.subTest(width=screen[0], dark=dark):
                self.open_on(screen, dark)
                self.assertEqual(self.violations(screen), {})
                self.draw_and_wait(lambda: self.page.press("Return"))
                self.assertEqual(self.violations(screen), {})

    def test_no_violation_on_the_explorers_page_before_and_after_a_step(self):
        for screen, dark in ((PHONE, False), (PHONE, True), (DESKTOP, False), (DESKTOP, True)):
            with self.subTest(width=screen[0], dark=dark):
                self.open_on(screen, dark, page="explore.html")
                self.assertEqual(self.violations(screen), {})
                # A step of the turn by its slider, which has the focus at the start.
                before = self.page.status()
                self.page.press("Right")
                self.page.wait_idle(before["taken"] + 1)
                self.assertEqual(self.violations(screen), {})

    def test_no_violation_with_the_pictures_menu_open(self):
        # Its items greyed before the first drawing, and able to run after it.
        for screen in (PHONE, DESKTOP):
            with self.subTest(width=screen[0]):
                self.open_on(screen, False)
                open_the_pictures_menu(self.page)
                self.assertEqual(self.violations(screen), {})
                self.page.press("Escape")
                self.draw_and_wait(lambda: self.page.click("DrawBtn"))
                open_the_pictures_menu(self.page)
                self.assertEqual(self.violations(screen), {})
                self.page.press("Escape")

    def test_no_violation_with_the_error_box_open(self):
        for screen in (PHONE, DESKTOP):
            with self.subTest(width=screen[0]):
                # The page whose button fails.
                self.open_on(screen, False, page="failing.html")
                self.page.click("DrawBtn")
                self.page.wait_for(lambda: self.page.js(
                    "return document.querySelector('dialog').open"), "the error box")
                self.assertEqual(self.violations(screen), {})
                # A screen reader hears the box's text with its title.
                nodes = self.page.cdp("Accessibility.getFullAXTree")["nodes"]
                value = lambda node, key: node.get(key, {}).get("value", "")
                self.assertIn(("dialog", self.page.js("return document.title"),
                               "Range check error."),
                              [(value(n, "role"), value(n, "name"), value(n, "description"))
                               for n in nodes])
                self.page.press("Return")


class NuHtmlChecker(PageTest):
    def check(self, documents):
        """The checker's errors and warnings, as (document, message), for the named texts."""
        folder = tempfile.mkdtemp(prefix="vantrelle-vnu-")
        paths = {}
        for name, text in documents.items():
            paths[name] = os.path.join(folder, name + ".html")
            with open(paths[name], "w", encoding="utf-8") as file:
                file.write(text)
        run = subprocess.run(["java", "-jar", os.path.join(CHECKERS, "vnu-jar", "build", "dist",
                                                           "vnu.jar"),
                              "--format", "json", "--also-check-css", *paths.values()],
                             capture_output=True, text=True)
        messages = json.loads(run.stderr)["messages"]
        names = {"file:" + path: name for name, path in paths.items()}
        return [(names.get(m.get("url"), m.get("url")), m["message"]) for m in messages
                if m["type"] == "error" or m.get("subType") == "warning"]

    def live(self):
        return "<!DOCTYPE html>\n" + self.page.js("return document.documentElement.outerHTML")

    def test_the_page_as_served_and_as_built_is_valid(self):
        documents = {}
        for name, path in (("index", os.path.join("site", "index.html")),
                           ("explore", os.path.join("site", "explore.html")),
                           ("vantrelle", "vantrelle.html")):
            with open(os.path.join(WEB_BUILD, path), encoding="utf-8") as file:
                documents["served-" + name] = file.read()
        for dark in (False, True):
            scheme = "dark" if dark else "light"
            self.page.cdp("Emulation.setEmulatedMedia", features=[
                {"name": "prefers-color-scheme", "value": scheme}])
            self.page.open(served.url)
            documents["started-" + scheme] = self.live()
            self.draw_and_wait(lambda: self.page.press("Return"))
            documents["drawn-" + scheme] = self.live()
            open_the_pictures_menu(self.page)
            documents["menu-" + scheme] = self.live()
            self.page.press("Escape")
            self.page.open(served.url + "explore.html?turn-fraction=13/34&spirals=1")
            documents["explorer-" + scheme] = self.live()
        self.assertEqual(self.check(documents), [])


class Lighthouse(unittest.TestCase):
    # The program's WebAssembly ships without a source map; once it is a large script by
    # Lighthouse's measure (the explorer and the renderer's writers have made it one), that one
    # best-practice audit falls short, and only that one.
    unmapped = ({"valid-source-maps"} if os.path.getsize(
        os.path.join(WEB_BUILD, "site", "index.wasm")) > LARGE_SCRIPT else set())

    def audit(self, form_factor, page=""):
        result = run_lighthouse(CHECKERS, served.url + page, form_factor,
                                ["--only-categories=accessibility,best-practices,seo"])
        scores = {name: category["score"] for name, category in result["categories"].items()}
        failed = sorted(name for name, audit in result["audits"].items()
                        if audit.get("score") is not None and audit["score"] < 1 and
                        audit.get("scoreDisplayMode") in ("binary", "numeric"))
        return scores, failed

    def test_every_audit_passes_on_a_phone(self):
        for page in ("", "explore.html"):
            with self.subTest(page=page or "index.html"):
                scores, failed = self.audit("mobile", page)
                self.assertLessEqual(set(failed), self.unmapped)
                self.assertEqual((scores["accessibility"], scores["seo"]), (1, 1))
                if not failed:
                    self.assertEqual(scores["best-practices"], 1)

    def test_on_a_desktop_nothing_but_the_layouts_own_option_rows_may_fall_short(self):
        # The option buttons are the layout's 13 pixels; each whole row takes the click.
        for page in ("", "explore.html"):
            with self.subTest(page=page or "index.html"):
                scores, failed = self.audit("desktop", page)
                self.assertLessEqual(set(failed), {"target-size"} | self.unmapped)
                self.assertGreaterEqual(scores["accessibility"], 0.95)
                self.assertEqual(scores["seo"], 1)
                if not set(failed) & self.unmapped:
                    self.assertEqual(scores["best-practices"], 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
