"""The site as a visitor's browser meets it: its files served precompressed, an installable web
app whose worker keeps it, so that after one visit it opens and draws with the network gone,
its two pages among what it keeps, and a page that says why when it cannot start (no JavaScript, no WebAssembly, the site's page
opened from a folder on disk). Run by scripts/test-web.sh beside tests/web/test_page.py.
"""

import gzip
import os
import subprocess
import sys
import tempfile
import unittest
import urllib.request

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import test_page  # noqa: E402
from serve_web import SiteServer  # noqa: E402
from test_page import WEB_BUILD, PageTest  # noqa: E402

SITE = os.path.join(WEB_BUILD, "site")


def setUpModule():
    test_page.setUpModule()


def tearDownModule():
    test_page.tearDownModule()


class Served(unittest.TestCase):
    def test_each_file_is_served_in_its_compressed_copy(self):
        server = SiteServer(SITE)
        self.addCleanup(server.close)
        names = [name for name in os.listdir(SITE) if not name.endswith((".gz", ".br"))]
        self.assertIn("service-worker.js", names)
        for name in names:
            with open(os.path.join(SITE, name), "rb") as file:
                original = file.read()
            for accepted, encoding in (("gzip, deflate, br", "br"), ("gzip", "gzip"),
                                       ("", None)):
                with self.subTest(name=name, accepted=accepted):
                    request = urllib.request.Request(server.url + name,
                                                     headers={"Accept-Encoding": accepted})
                    with urllib.request.urlopen(request) as response:
                        body = response.read()
                        sent = response.headers.get("Content-Encoding")
                        kind = response.headers.get("Content-Type")
                    if name.endswith((".woff2", ".png")):
                        encoding = None  # compressed in their own format already
                    self.assertEqual(sent, encoding)
                    self.assertNotIn(kind, (None, "application/octet-stream"))
                    if encoding == "br":
                        body = subprocess.run(["brotli", "-d", "-c"], input=body,
                                              capture_output=True, check=True).stdout
                    elif encoding == "gzip":
                        body = gzip.decompress(body)
                    self.assertEqual(body, original)


class Offline(PageTest):
    def test_installable_and_after_one_visit_it_opens_and_draws_offline(self):
        page = self.page
        server = SiteServer(SITE)
        try:
            page.open(server.url)
            # The worker has the whole site once it controls the page.
            page.wait_for(lambda: page.js("return !!navigator.serviceWorker.controller"),
                          "the service worker to take the page")
            self.assertEqual(page.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
            manifest = page.cdp("Page.getAppManifest")
            self.assertEqual(manifest["errors"], [])
        finally:
            server.close()
        # The network gone: the browser offline, and the server too.
        page.cdp("Network.enable")
        page.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
        try:
            page.open(server.url)
            self.draw_and_wait(lambda: page.press("Return"))
            self.assert_picture(0, 0)
            # The explorer's page too, by the link outside the form, from an address of its own.
            self.assertEqual(page.js("return document.querySelector('#vantrelle-pages a')"
                                     ".getAttribute('href')"), "explore.html")
            page.open(server.url + "explore.html?turn-fraction=13/34&seeds=2000")
            with tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "explorer.png")
                subprocess.run([test_page.RENDER, "--turn-fraction", "13/34", "--seeds", "2000",
                                "--output", path], check=True)
                with open(path, "rb") as png:
                    expected = page.decode_png(png.read())[0]
            self.assertEqual(page.canvas_rgba("Picture"), expected)
        finally:
            page.cdp("Network.emulateNetworkConditions", offline=False, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
            page.cdp("Network.disable")


class NoLayoutShift(PageTest):
    def test_nothing_moves_as_the_form_comes_on_either_page(self):
        # The browser's own record of what moved on the page since it began to load (the link
        # below the form among it), on a phone's width and the desktop's.
        for width, height, mobile in ((390, 844, True), (1000, 800, False)):
            for page in ("index.html", "explore.html"):
                with self.subTest(page=page, width=width):
                    self.page.cdp("Emulation.setDeviceMetricsOverride", width=width,
                                  height=height, deviceScaleFactor=1, mobile=mobile)
                    self.page.open(test_page.site.url + page)
                    shifts = self.page.js("""
                        const observer = new PerformanceObserver(() => {});
                        observer.observe({type: 'layout-shift', buffered: true});
                        return observer.takeRecords().map(entry => [entry.value,
                            entry.sources.map(source => source.node ?
                                source.node.nodeName + '#' + source.node.id : '')]);""")
                    self.assertEqual(shifts, [])
        self.page.cdp("Emulation.clearDeviceMetricsOverride")


class CannotStart(PageTest):
    def said(self):
        """What the page says of its start, once it has said anything."""
        return self.page.wait_for(lambda: self.page.js(
            "const p = document.getElementById('vantrelle-start');"
            "return !p.hidden && p.textContent"), "the page to say why it cannot start")

    def test_the_sites_page_from_a_folder_on_disk_points_to_the_one_file_page(self):
        self.page.browser.open("file://" + os.path.join(SITE, "index.html"))
        self.assertIn("open vantrelle.html, or serve this folder", self.said())
        self.page.errors()  # the failed fetch of its WebAssembly, as expected

    def test_without_webassembly(self):
        added = self.page.cdp("Page.addScriptToEvaluateOnNewDocument",
                              source="delete window.WebAssembly;")
        site = SiteServer(SITE)
        self.addCleanup(site.close)
        try:
            self.page.browser.open(site.url)
            self.assertIn("cannot run WebAssembly", self.said())
        finally:
            self.page.cdp("Page.removeScriptToEvaluateOnNewDocument",
                          identifier=added["identifier"])
        self.page.errors()  # the program's own report of its abort, as expected

    def test_without_javascript(self):
        site = SiteServer(SITE)
        self.addCleanup(site.close)
        self.page.cdp("Emulation.setScriptExecutionDisabled", value=True)
        try:
            self.page.browser.open(site.url)
            nodes = self.page.cdp("Accessibility.getFullAXTree")["nodes"]
            texts = [node.get("name", {}).get("value", "") for node in nodes]
            self.assertTrue(any("turn JavaScript on for this page" in text for text in texts),
                            texts)
        finally:
            self.page.cdp("Emulation.setScriptExecutionDisabled", value=False)


if __name__ == "__main__":
    unittest.main(verbosity=2)
