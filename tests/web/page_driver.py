"""A driver for the program's page in headless Chromium: it serves a folder over HTTP, opens
a page of it, works it as a person would (keys and clicks through WebDriver, or through the
DevTools protocol where they must land in the middle of a drawing) and reads what the page
shows. It decides from what the program reported to the page (VantrellePage.status: whether
its main loop sleeps, how deeply handlers nest, how many times messages were handled), never
from the time that passed."""

import base64
import functools
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

CHROMIUM = os.environ.get("VANTRELLE_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("VANTRELLE_CHROMEDRIVER", "/usr/bin/chromedriver")
# A limit for conditions that a healthy page meets in a fraction of a second; only a hung
# page reaches it, however busy the machine.
LIMIT_SECONDS = 60

KEYS = {"Tab": Keys.TAB, "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN,
        "Return": Keys.RETURN, "Enter": Keys.ENTER, "Space": Keys.SPACE}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".woff2": "font/woff2"}

    def log_message(self, *args):
        pass


class Server:
    """Serves a folder on a free port of the loopback interface while it lives."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class PageDriver:
    def __init__(self, scale=1, dark=False, prefs=None):
        self.profile = tempfile.mkdtemp(prefix="vantrelle-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-extensions", "--no-first-run", "--hide-scrollbars",
                         "--disable-dev-shm-usage",
                         "--window-size=1000,800", "--force-device-scale-factor=%g" % scale,
                         "--user-data-dir=" + self.profile]:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if prefs:
            # The browser's own settings, such as a visitor's minimum font size.
            options.add_experimental_option("prefs", prefs)
        self.browser = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.scale = scale
        if dark:
            self.cdp("Emulation.setEmulatedMedia",
                     features=[{"name": "prefers-color-scheme", "value": "dark"}])

    def close(self):
        self.browser.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, **parameters):
        return self.browser.execute_cdp_cmd(command, parameters)

    def js(self, script, *arguments):
        return self.browser.execute_script(script, *arguments)

    # ---- the page and its state

    def open(self, url):
        """Opens the page and waits until the program's main loop first sleeps."""
        self.browser.get(url)
        self.wait_for(lambda: self.js("return !!(window.VantrellePage && "
                                      "VantrellePage.status.ready)"), "the page to be ready")

    def status(self):
        return self.js("const s = VantrellePage.status;"
                       "return Object.assign({queued: VantrellePage.queued()}, s);")

    def wait_for(self, condition, what):
        deadline = time.monotonic() + LIMIT_SECONDS
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("Timed out waiting for " + what + "; browser log: " +
                                     repr(self.browser.get_log("browser")))
            time.sleep(0.01)

    def wait_idle(self, taken):
        """Waits until the program has taken `taken` events in all and sleeps again with
        nothing queued: every drawing they started has finished."""
        def settled():
            status = self.status()
            return (status["taken"] >= taken and status["idle"] and
                    status["queued"] == 0 and status)
        return self.wait_for(settled, "the program to take %d events and sleep" % taken)

    def errors(self):
        return [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]

    # ---- controls

    def element(self, name):
        return self.browser.find_element(By.CSS_SELECTOR, '[data-name="%s"]' % name)

    def item(self, name, index):
        return self.element(name).find_elements(By.CSS_SELECTOR, "input[type=radio]")[index]

    def place(self, name):
        """The control's box in CSS pixels, relative to the form's block."""
        return self.js("""
            const box = document.querySelector('[data-name="' + arguments[0] + '"]')
                .getBoundingClientRect();
            const form = document.querySelector('#vantrelle .form').getBoundingClientRect();
            return [box.left - form.left, box.top - form.top, box.width, box.height];""", name)

    def focus(self):
        """The name of the control with the focus, and the item for an option group."""
        return tuple(self.js("""
            const focused = document.activeElement;
            const control = focused.closest('[data-name]');
            if (!control) return [null, -1];
            const items = [...control.querySelectorAll('input[type=radio]')];
            return [control.dataset.name, items.indexOf(focused)];"""))

    def checked(self, name):
        return [item.is_selected() for item in
                self.element(name).find_elements(By.CSS_SELECTOR, "input[type=radio]")]

    # ---- input that waits for the page (WebDriver's own)

    def press(self, *keys):
        actions = ActionChains(self.browser)
        for key in keys:
            if key == "Shift+Tab":
                actions.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
            else:
                actions.send_keys(KEYS.get(key, key))
        actions.perform()

    def click(self, name):
        self.element(name).click()

    def click_item(self, name, index):
        self.item(name, index).click()

    # ---- input that lands at once, during a drawing too (the DevTools protocol)

    def mouse_click_now(self, name):
        left, top, width, height = self.js("""
            const box = document.querySelector('[data-name="' + arguments[0] + '"]')
                .getBoundingClientRect();
            return [box.left, box.top, box.width, box.height];""", name)
        x, y = left + width / 2, top + height / 2
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     clickCount=1)

    # ---- pixels

    def canvas_rgba(self, name="Image1"):
        """The canvas's pixels as RGBA bytes, rows top down."""
        encoded = self.js("""
            const canvas = document.querySelector('[data-name="' + arguments[0] + '"]');
            const bytes = canvas.getContext('2d')
                .getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return btoa(text);""", name)
        return base64.b64decode(encoded)

    def decode_png(self, png):
        """A PNG's pixels as RGBA bytes, decoded by the browser (a PNG without colour chunks
        is taken as it is, with no colour conversion), with its width and height."""
        encoded, width, height = self.browser.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const image = new Image();
            image.onload = () => {
              const canvas = document.createElement('canvas');
              canvas.width = image.naturalWidth;
              canvas.height = image.naturalHeight;
              const context = canvas.getContext('2d');
              context.drawImage(image, 0, 0);
              const bytes = context.getImageData(0, 0, canvas.width, canvas.height).data;
              let text = '';
              for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
              done([btoa(text), canvas.width, canvas.height]);
            };
            image.onerror = () => done([null, 0, 0]);
            image.src = 'data:image/png;base64,' + arguments[0];""",
            base64.b64encode(png).decode())
        if encoded is None:
            raise AssertionError("the browser could not decode the PNG")
        return base64.b64decode(encoded), width, height

    def screenshot_rgba(self):
        """The whole viewport as the screen shows it, in device pixels, with its width."""
        shot = self.cdp("Page.captureScreenshot", format="png")
        return self.decode_png(base64.b64decode(shot["data"]))
