"""A driver for the program's page in one of the browser engines (browsers.py): it serves a
folder over HTTP, opens a page of it, works it as a person would (keys and clicks through the
engine's remote control, or through Chromium's DevTools protocol where they must land at once)
and reads what the page shows. It decides from what the program reported to the page
(VantrellePage.status: whether its main loop sleeps, how deeply handlers nest, how many times
messages were handled), never from the time that passed."""

import base64
import functools
import http.server
import threading
import time

from browsers import open_browser

# A limit for conditions that a healthy page meets in a fraction of a second; only a hung
# page reaches it, however busy the machine.
LIMIT_SECONDS = 60

# The page's control of a name, for the scripts below.
CONTROL = "document.querySelector('[data-name=\"' + arguments[0] + '\"]')"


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
    def __init__(self, engine="chromium", scale=1, dark=False):
        self.browser = open_browser(engine, **({"scale": scale} if engine == "chromium" else {}))
        self.engine = engine
        self.scale = scale
        if dark:
            self.browser.use_dark_scheme(True)

    def close(self):
        self.browser.close()

    def cdp(self, command, **parameters):
        """A command of Chromium's DevTools protocol."""
        return self.browser.cdp(command, **parameters)

    def js(self, script, *arguments):
        return self.browser.js(script, *arguments)

    # ---- the page and its state

    def open(self, url):
        """Opens the page and waits until the program's main loop first sleeps."""
        self.browser.open(url)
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
                raise AssertionError("Timed out waiting for " + what + " in " + self.engine +
                                     "; errors: " + repr(self.errors()))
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
        return self.browser.log_errors()

    # ---- controls

    def element(self, name):
        return self.js("return " + CONTROL, name)

    def item(self, name, index):
        return self.js("return " + CONTROL + ".querySelectorAll('input[type=radio]')"
                       "[arguments[1]]", name, index)

    def focus(self):
        """The name of the control with the focus, and the item for an option group."""
        return tuple(self.js("""
            const focused = document.activeElement;
            const control = focused.closest('[data-name]');
            if (!control) return [null, -1];
            const items = [...control.querySelectorAll('input[type=radio]')];
            return [control.dataset.name, items.indexOf(focused)];"""))

    def checked(self, name):
        return self.js("return [..." + CONTROL + ".querySelectorAll('input[type=radio]')]"
                       ".map(item => item.checked)", name)

    # ---- input that waits for the page (the engine's remote control)

    def press(self, *keys):
        self.browser.press(list(keys))

    def click(self, name):
        self.browser.click(self.element(name))

    def click_item(self, name, index):
        self.browser.click(self.item(name, index))

    # ---- input that lands at once, during a drawing too (Chromium's DevTools protocol)

    def mouse_click_now(self, name):
        left, top, width, height = self.js(
            "const box = " + CONTROL + ".getBoundingClientRect();"
            "return [box.left, box.top, box.width, box.height];", name)
        x, y = left + width / 2, top + height / 2
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     clickCount=1)

    # ---- the program held in the middle of a drawing

    def hold_drawing(self, after):
        """Makes the program, once it has handled messages `after` times more, wait there
        (where it lets the browser run) until release_drawing: the page stays live, and a
        click then is queued as one during a drawing is. wait_held waits until it waits."""
        self.js("""
            const page = VantrellePage, yieldToBrowser = page.yieldToBrowser;
            const at = page.status.handlings + arguments[0];
            page.held = null;
            page.yieldToBrowser = function () {
              if (page.status.handlings < at) return yieldToBrowser();
              page.yieldToBrowser = yieldToBrowser;
              return new Promise(function (resolve) { page.held = resolve; });
            };""", after)

    def wait_held(self):
        self.wait_for(lambda: self.js("return VantrellePage.held !== null"),
                      "the drawing to be held")

    def release_drawing(self):
        self.js("VantrellePage.held(); VantrellePage.held = null;")

    # ---- pixels

    def canvas_rgba(self, name="Image1"):
        """The canvas's pixels as RGBA bytes, rows top down."""
        encoded = self.js("""
            const canvas = """ + CONTROL + """;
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
        encoded, width, height = self.browser.js_async("""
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
