"""Takes the README's screenshots of the page in each browser engine: the form's block after a
drawing (Return on the button that has the focus at the start), cropped from the engine's own
screenshot of the viewport, into docs/window-web.png (Chromium), docs/window-web-firefox.png
and docs/window-web-webkit.png; and in Chromium the explorer's page opened from an address,
docs/explorer-web.png, and on a phone, docs/explorer-web-phone.png.

    python3 tests/web/screenshots.py [BUILD_WEB_DIR [ENGINE...]]   (default build-web, all three)
"""

import base64
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browsers import ENGINES  # noqa: E402
from page_driver import PageDriver, Server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAMES = {"chromium": "window-web.png", "firefox": "window-web-firefox.png",
         "webkit": "window-web-webkit.png"}

# The screenshot decoded in the page, the element's box cut out of it and encoded again.
CROP = """
const [png, element] = [arguments[0], arguments[1]];
const done = arguments[arguments.length - 1];
const image = new Image();
image.onload = () => {
  const box = element.getBoundingClientRect(), ratio = devicePixelRatio;
  const canvas = document.createElement('canvas');
  canvas.width = Math.round(box.width * ratio);
  canvas.height = Math.round(box.height * ratio);
  canvas.getContext('2d').drawImage(image, Math.round(box.left * ratio),
      Math.round(box.top * ratio), canvas.width, canvas.height, 0, 0, canvas.width,
      canvas.height);
  done(canvas.toDataURL('image/png').split(',')[1]);
};
image.onerror = () => done(null);
image.src = 'data:image/png;base64,' + png;
"""


# The explorer's page as a link opens it: 1,500 seeds at 360° × φ, coloured by 89, the spirals.
EXPLORER = "explore.html?seeds=1500&spirals=1&colour-by=89"


def take(engine, site, folder, address="index.html", name=None):
    page = PageDriver(engine)
    try:
        page.browser.set_viewport(1000, 800)
        page.open(site.url + address)
        if address == "index.html":
            before = page.status()
            page.press("Return")
            page.wait_idle(before["taken"] + 1)
        form = page.js("return document.querySelector('#vantrelle .form')")
        shot = base64.b64encode(page.browser.screenshot()).decode()
        cropped = page.browser.js_async(CROP, shot, form)
        if cropped is None:
            raise RuntimeError("the browser could not decode its own screenshot")
        path = os.path.join(folder, name or NAMES[engine])
        with open(path, "wb") as png:
            png.write(base64.b64decode(cropped))
        print(path)
    finally:
        page.close()


def take_phone(site, folder, address, name):
    """The whole page in Chromium on a phone 390 pixels wide, as tall as the page."""
    page = PageDriver("chromium")
    try:
        metrics = {"width": 390, "deviceScaleFactor": 1, "mobile": True}
        page.cdp("Emulation.setDeviceMetricsOverride", height=844, **metrics)
        page.open(site.url + address)
        height = page.js("return document.scrollingElement.scrollHeight")
        page.cdp("Emulation.setDeviceMetricsOverride", height=height, **metrics)
        shot = page.cdp("Page.captureScreenshot", format="png")["data"]
        path = os.path.join(folder, name)
        with open(path, "wb") as png:
            png.write(base64.b64decode(shot))
        print(path)
    finally:
        page.close()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    site = Server(os.path.join(build, "site"))
    try:
        engines = sys.argv[2:] or list(ENGINES)
        for engine in engines:
            take(engine, site, os.path.join(ROOT, "docs"))
        if "chromium" in engines:
            take("chromium", site, os.path.join(ROOT, "docs"), EXPLORER, "explorer-web.png")
            take_phone(site, os.path.join(ROOT, "docs"), EXPLORER, "explorer-web-phone.png")
    finally:
        site.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
