"""Runs the backends' behaviour suite (tests/backends/BackendTest.cpp, built for the page as
site-tests/backend.html) in each browser engine: every test in a page of its own, as the
desktop runs each in a process of its own. The page's driver asks for a person's keys and
clicks, which only the browser's remote control can make trusted; this harness takes each
request off the page, does it through WebDriver (or Marionette) and answers it. Whether a test
passed is what GoogleTest in the page said, never how long anything took.

    python3 tests/web/backend_suite.py BUILD_WEB_DIR [ENGINE...]   (default: all three)
"""

import base64
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browsers import ENGINES, open_browser  # noqa: E402
from page_driver import Server  # noqa: E402

# A limit for one test, which only a hung page reaches.
LIMIT_SECONDS = 180

# Decodes a screenshot of the viewport in the page and keeps the pixels inside the element's
# frame, as RGB bytes, for the driver; then answers the request.
KEEP_SHOT = """
const [png, element, id] = arguments;
const image = new Image();
image.onload = () => {
  const canvas = document.createElement('canvas');
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  // The box inside the frame, in device pixels; a narrowed box draws its frame narrower.
  const box = element.getBoundingClientRect(), ratio = devicePixelRatio;
  const scaleX = box.width / element.offsetWidth, scaleY = box.height / element.offsetHeight;
  const inside = [box.left + element.clientLeft * scaleX, box.top + element.clientTop * scaleY];
  inside.push(inside[0] + element.clientWidth * scaleX, inside[1] + element.clientHeight * scaleY);
  const [left, top] = inside.slice(0, 2).map(value => Math.ceil(value * ratio));
  const [right, bottom] = inside.slice(2).map(value => Math.floor(value * ratio));
  const bytes = context.getImageData(left, top, right - left, bottom - top).data;
  const shot = new Uint8Array(bytes.length / 4 * 3);
  for (let i = 0, j = 0; i < bytes.length; i += 4, j += 3) shot.set(bytes.subarray(i, i + 3), j);
  VantrelleSuite.shot = shot;
  VantrelleSuite.answer(id, 1);
};
image.onerror = () => VantrelleSuite.answer(id, 0);
image.src = 'data:image/png;base64,' + png;
"""


def test_names(browser, url):
    """The suite's tests, as GoogleTest lists them in the page."""
    output = run_page(browser, url + "?arg=--gtest_list_tests")[1]
    names, suite = [], ""
    for line in output:
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
        else:
            names.append(suite + line.split("#")[0].strip())
    return names


def run_page(browser, url):
    """Opens the suite's page at the address and answers its requests until the suite has
    run; returns its exit status and output."""
    browser.use_dark_scheme(False)
    browser.open(url)
    deadline = time.monotonic() + LIMIT_SECONDS
    while True:
        request, result, output = browser.js(
            "return [VantrelleSuite.take(), VantrelleSuite.result, VantrelleSuite.output]")
        if request is not None:
            answer(browser, request)
            continue
        if result is not None:
            return result, output
        if time.monotonic() > deadline:
            return -1, output + ["The suite did not finish within %d seconds" % LIMIT_SECONDS]
        time.sleep(0.005)


def answer(browser, request):
    kind, value, target = request["kind"], request["value"], request["target"]
    done = 1
    if kind == "press":
        browser.press([value])
    elif kind == "type":
        browser.press([value])
    elif kind == "click":
        browser.click(target)
    elif kind == "dark":
        done = 1 if browser.use_dark_scheme(True) else 0
    elif kind == "screenshot":
        png = base64.b64encode(browser.screenshot()).decode()
        browser.js(KEEP_SHOT, png, target, request["id"])
        return
    else:
        done = 0
    browser.js("VantrelleSuite.answer(arguments[0], arguments[1])", request["id"], done)


def run_engine(engine, site):
    """Runs every test of the suite in the engine; returns the names of those that failed."""
    browser = open_browser(engine)
    failed = []
    try:
        url = site.url + "backend.html"
        names = test_names(browser, url)
        if not names:
            return ["(no test listed)"]
        for name in names:
            result, output = run_page(browser, url + "?arg=--gtest_filter=" + name)
            skipped = any("[  SKIPPED ]" in line for line in output)
            print("%-8s %-4s %s" % (engine, "ok" if result == 0 and not skipped else
                                    "skip" if result == 0 else "FAIL", name), flush=True)
            if result != 0:
                failed.append(name)
                print("\n".join("    " + line for line in output), flush=True)
            elif skipped:
                # GoogleTest's line after "Skipped" is the reason.
                reasons = [output[i + 1] for i, line in enumerate(output[:-1])
                           if line.endswith("Skipped")]
                print("\n".join("    " + line for line in reasons), flush=True)
    finally:
        browser.close()
    return failed


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    engines = sys.argv[2:] or list(ENGINES)
    site = Server(os.path.join(build, "site-tests"))
    failed = []
    try:
        for engine in engines:
            failed += ["%s %s" % (engine, name) for name in run_engine(engine, site)]
    finally:
        site.close()
    if failed:
        print("Failed:\n  " + "\n  ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
