"""The three browser engines that the page's tests run in, behind one small interface: open a
page, run a script in it, and a person's keys and clicks, which the browser trusts as real
input. Headless Chromium through its WebDriver (and the DevTools protocol where only Chromium
has what a test needs); Firefox ESR through its own remote protocol, Marionette, as Debian
has no geckodriver for it; WebKit through WebKitWebDriver with its MiniBrowser, on an X server
of its own.

    browser = open_browser("firefox")
    browser.open(url); browser.js("return document.title"); browser.press(["Tab"])
"""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import warnings

ENGINES = ("chromium", "firefox", "webkit")

CHROMIUM = os.environ.get("VANTRELLE_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("VANTRELLE_CHROMEDRIVER", "/usr/bin/chromedriver")
FIREFOX = os.environ.get("VANTRELLE_FIREFOX", "/usr/bin/firefox-esr")
WEBKIT_DRIVER = os.environ.get("VANTRELLE_WEBKIT_DRIVER", "/usr/bin/WebKitWebDriver")
MINIBROWSER = os.environ.get("VANTRELLE_MINIBROWSER",
                             "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
# A limit for a browser to start or answer, which only a hung one reaches.
LIMIT_SECONDS = 60

# WebDriver's codes of the keys a person presses; anything else is typed as it is.
KEYS = {"Tab": "\ue004", "Up": "\ue013", "Down": "\ue015", "Left": "\ue012", "Right": "\ue014",
        "Return": "\ue006", "Enter": "\ue007", "Space": "\ue00d", "Shift": "\ue008",
        "PageUp": "\ue00e", "PageDown": "\ue00f", "End": "\ue010", "Home": "\ue011",
        "Ctrl": "\ue009", "Alt": "\ue00a", "Escape": "\ue00c", "F10": "\ue03a"}
MODIFIERS = ("Ctrl", "Shift", "Alt")


def key_actions(keys):
    """WebDriver's key actions for the keys: names of KEYS, chords of modifiers and a key
    ("Shift+Tab", "Ctrl+C"), or text to type."""
    actions = []
    for key in keys:
        parts = key.split("+")
        if len(parts) > 1 and all(part in MODIFIERS for part in parts[:-1]) and parts[-1]:
            held = [KEYS[part] for part in parts[:-1]]
            last = KEYS.get(parts[-1], parts[-1].lower())
            actions += [{"type": "keyDown", "value": value} for value in held]
            actions += [{"type": "keyDown", "value": last}, {"type": "keyUp", "value": last}]
            actions += [{"type": "keyUp", "value": value} for value in reversed(held)]
            continue
        for character in [KEYS[key]] if key in KEYS else key:
            actions += [{"type": "keyDown", "value": character},
                        {"type": "keyUp", "value": character}]
    return actions


def pointer(kind, x, y, *actions):
    """A pointer's actions at a point of the viewport (CSS pixels, rounded as WebDriver
    takes them): "mouse" or "touch"."""
    return {"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
            "actions": [{"type": "pointerMove", "origin": "viewport", "x": round(x),
                         "y": round(y)}, *actions]}


class Browser:
    """What every engine does; an engine without a feature says so by returning False."""
    name = ""
    # Whether its remote control's touch actions reach the page as a finger's.
    has_touch = True
    # The folder where the browser saves a download without asking.
    downloads = None

    def open(self, url):
        raise NotImplementedError

    def js(self, script, *arguments):
        raise NotImplementedError

    def js_async(self, script, *arguments):
        """Runs the script with a function to call with its result as its last argument, and
        returns that result."""
        raise NotImplementedError

    def log_errors(self):
        """The errors the page's scripts reported, where the engine's remote control tells."""
        return []

    def press(self, keys):
        """Presses and releases each key on what has the focus, or types the text."""
        raise NotImplementedError

    def click(self, element):
        """A click of the mouse's left button in the middle of the element."""
        raise NotImplementedError

    def perform(self, source, release=True):
        """Performs one input source's actions; without `release`, what they left pressed
        stays pressed for the next."""
        raise NotImplementedError

    def click_at(self, x, y, button=0):
        """A click of the mouse's button (0 left, 2 right) at the point of the viewport."""
        self.perform(pointer("mouse", x, y, {"type": "pointerDown", "button": button},
                             {"type": "pointerUp", "button": button}))

    def touch_down(self, x, y):
        """A finger put on the point of the viewport, and kept there until touch_up."""
        self.perform(pointer("touch", x, y, {"type": "pointerDown", "button": 0}), False)

    def touch_up(self):
        self.perform({"type": "pointer", "id": "touch", "parameters": {"pointerType": "touch"},
                      "actions": [{"type": "pointerUp", "button": 0}]})

    def screenshot(self):
        """The viewport as the screen shows it, a PNG."""
        raise NotImplementedError

    def set_viewport(self, width, height):
        """Makes the page's viewport this size, as a person resizing the browser would."""
        raise NotImplementedError

    def use_dark_scheme(self, dark):
        """Makes the page's colour scheme dark or the browser's own; False when it cannot."""
        return False

    def close(self):
        raise NotImplementedError

    def outer_size(self, width, height):
        """The window's size that gives the viewport this size."""
        extra = self.js("return [outerWidth - innerWidth, outerHeight - innerHeight]")
        return width + max(extra[0], 0), height + max(extra[1], 0)


class SeleniumBrowser(Browser):
    """An engine behind Selenium's WebDriver client."""

    def __init__(self, driver):
        self.driver = driver

    def open(self, url):
        self.driver.get(url)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def js_async(self, script, *arguments):
        return self.driver.execute_async_script(script, *arguments)

    def press(self, keys):
        self.perform({"type": "key", "id": "keyboard", "actions": key_actions(keys)})

    def perform(self, source, release=True):
        self.driver.execute("actions", {"actions": [source]})
        if release:
            self.driver.execute("clearActionState")

    def click(self, element):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).move_to_element(element).click().perform()

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def set_viewport(self, width, height):
        self.driver.set_window_size(*self.outer_size(width, height))
        return True

    def close(self):
        self.driver.quit()


class Chromium(SeleniumBrowser):
    name = "chromium"

    def __init__(self, scale=1, prefs=None):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="vantrelle-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-extensions", "--no-first-run", "--hide-scrollbars",
                         "--disable-dev-shm-usage", "--window-size=1000,800",
                         "--force-device-scale-factor=%g" % scale,
                         "--user-data-dir=" + self.profile]:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if prefs:
            # The browser's own settings, such as a visitor's minimum font size.
            options.add_experimental_option("prefs", prefs)
        super().__init__(webdriver.Chrome(service=Service(CHROMEDRIVER), options=options))
        self.downloads = os.path.join(self.profile, "Downloads")
        os.mkdir(self.downloads)
        self.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.downloads)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def log_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def use_dark_scheme(self, dark):
        self.cdp("Emulation.setEmulatedMedia",
                 features=[{"name": "prefers-color-scheme", "value": "dark" if dark else ""}])
        return True

    def close(self):
        super().close()
        shutil.rmtree(self.profile, ignore_errors=True)


class XServer:
    """An X server of its own on a display number that it picks itself, so that test runs
    side by side never clash over one."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as displayfd:
            number = displayfd.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        self.process.terminate()
        self.process.wait()


class WebKit(SeleniumBrowser):
    name = "webkit"
    # Its WebDriver takes touch actions, but no touch event reaches the page.
    has_touch = False

    def __init__(self):
        from selenium import webdriver
        self.server = XServer()
        os.environ["DISPLAY"] = self.server.display
        # The MiniBrowser saves a download in its home folder, without asking: a fresh one,
        # which holds nothing else but its caches.
        self.home = tempfile.mkdtemp(prefix="vantrelle-webkit-")
        self.downloads = self.home
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        home = os.environ.get("HOME")
        os.environ["HOME"] = self.home
        try:
            # Debian's Selenium warns of its own old ways of starting this driver.
            with warnings.catch_warnings():
                warnings.simplefilter("ignore", DeprecationWarning)
                driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options)
            super().__init__(driver)
        except Exception:
            self.server.close()
            shutil.rmtree(self.home, ignore_errors=True)
            raise
        finally:
            if home is None:
                del os.environ["HOME"]
            else:
                os.environ["HOME"] = home

    def close(self):
        try:
            super().close()
        finally:
            self.server.close()
            shutil.rmtree(self.home, ignore_errors=True)


class Firefox(Browser):
    """Firefox ESR headless, through Marionette: each message a JSON array after its length
    in bytes and a colon; a command [0, id, name, parameters], its answer [1, id, error,
    result]."""
    name = "firefox"

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="vantrelle-firefox-")
        self.downloads = os.path.join(self.profile, "Downloads")
        os.mkdir(self.downloads)
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            # Marionette on a free port, which it writes to the profile; no first-run pages;
            # downloads saved into the profile's folder without asking.
            for name, value in (("marionette.port", 0),
                                ("browser.download.folderList", 2),
                                ("browser.download.dir", self.downloads),
                                ("browser.download.useDownloadDir", True),
                                ("browser.download.always_ask_before_handling_new_types", False),
                                ("browser.download.alwaysOpenPanel", False),
                                ("browser.shell.checkDefaultBrowser", False),
                                ("browser.startup.homepage_override.mstone", "ignore"),
                                ("datareporting.policy.dataSubmissionEnabled", False),
                                ("toolkit.telemetry.reportingpolicy.firstRun", False)):
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--marionette", "--remote-allow-system-access", "--no-remote",
             "--profile", self.profile],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.socket = socket.create_connection(("127.0.0.1", self._port()))
            self.socket.settimeout(LIMIT_SECONDS)
            self.buffer = b""
            self.last = 0
            self._read()  # the server's greeting
            self.command("WebDriver:NewSession", {"capabilities": {}})
            self.command("WebDriver:SetWindowRect", {"width": 1000, "height": 800})
        except Exception:
            self._end()
            raise

    def _port(self):
        path = os.path.join(self.profile, "MarionetteActivePort")
        deadline = time.monotonic() + LIMIT_SECONDS
        while not os.path.exists(path):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("Firefox's Marionette did not start")
            time.sleep(0.05)
        with open(path) as port:
            return int(port.read())

    def _read(self):
        while b":" not in self.buffer:
            self.buffer += self._receive()
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            rest += self._receive()
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def _receive(self):
        data = self.socket.recv(1 << 16)
        if not data:
            raise RuntimeError("Firefox closed its Marionette connection")
        return data

    def command(self, name, parameters=None):
        self.last += 1
        data = json.dumps([0, self.last, name, parameters or {}]).encode()
        self.socket.sendall(str(len(data)).encode() + b":" + data)
        while True:
            _, number, error, result = self._read()
            if number == self.last:
                break
        if error:
            raise RuntimeError("Marionette %s: %s" % (name, error.get("message", error)))
        return result.get("value") if isinstance(result, dict) else result

    def open(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def js(self, script, *arguments):
        return self.command("WebDriver:ExecuteScript",
                            {"script": script, "args": list(arguments)})

    def js_async(self, script, *arguments):
        return self.command("WebDriver:ExecuteAsyncScript",
                            {"script": script, "args": list(arguments)})

    def perform(self, source, release=True):
        self.command("WebDriver:PerformActions", {"actions": [source]})
        if release:
            self.command("WebDriver:ReleaseActions")

    def press(self, keys):
        self.perform({"type": "key", "id": "keyboard", "actions": key_actions(keys)})

    def click(self, element):
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": [{"type": "pointerMove", "origin": element, "x": 0, "y": 0},
                                   {"type": "pointerDown", "button": 0},
                                   {"type": "pointerUp", "button": 0}]})

    def screenshot(self):
        return base64.b64decode(self.command("WebDriver:TakeScreenshot",
                                             {"full": False, "hash": False}))

    def set_viewport(self, width, height):
        width, height = self.outer_size(width, height)
        self.command("WebDriver:SetWindowRect", {"width": width, "height": height})
        return True

    def use_dark_scheme(self, dark):
        # The content's scheme, as the browser's settings set it: 0 dark, else the browser's.
        self.command("Marionette:SetContext", {"value": "chrome"})
        try:
            self.command("WebDriver:ExecuteScript", {"script": (
                "const name = 'layout.css.prefers-color-scheme.content-override';"
                "if (arguments[0]) Services.prefs.setIntPref(name, 0);"
                "else Services.prefs.clearUserPref(name);"), "args": [dark]})
        finally:
            self.command("Marionette:SetContext", {"value": "content"})
        # The page's processes learn of it a moment later.
        deadline = time.monotonic() + LIMIT_SECONDS
        while self.js("return matchMedia('(prefers-color-scheme: dark)').matches") != dark:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.01)
        return True

    def close(self):
        try:
            self.command("WebDriver:DeleteSession")
        finally:
            self._end()

    def _end(self):
        if getattr(self, "socket", None) is not None:
            self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(LIMIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def open_browser(engine, **options):
    """Starts the engine's browser ("chromium", "firefox" or "webkit")."""
    return {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[engine](**options)
