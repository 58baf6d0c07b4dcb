"""The explorer's page in headless Chromium: a step of the turn by its slider's arrow key, at 901
seeds, to the finished picture with its counts (from the key's event to the animation frame
after the program's last drawing step; goal: one frame, 16 ms); and at 100,000 seeds, the same
step to the first picture shown (goal 150 ms), and a second step pressed while that drawing
runs, to the moment the program takes it (goal 50 ms). The keys go through the DevTools
protocol, so that they land at once, during a drawing too; the times are the page's own
performance.now() readings. Prints every run and the medians; with --write, puts the figures
into bench/README.md (bench/figures.py).

Usage: /usr/bin/python3 bench/web/measure-explorer-web.py [BUILD_DIR] [--runs N] [--write]
       (default build-web, 11; the 100,000 seeds' runs are a third as many, at least 3)
"""

import argparse
import os
import platform
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import figures  # noqa: E402
from browsers import CHROMIUM  # noqa: E402
from page_driver import PageDriver  # noqa: E402
from serve_web import SiteServer  # noqa: E402

STEP_GOAL, FIRST_PICTURE_GOAL, INPUT_GOAL = 16.0, 150.0, 50.0

# The page's clock at the first picture shown after `mark`, and when the program takes each
# event from the page's queue.
HOOKS = """
const page = VantrellePage, putImage = page.putImage, take = page.take;
page.bench = {mark: Infinity, putAt: 0, firstFrameAt: 0, takenAt: []};
page.putImage = function () {
  putImage.apply(page, arguments);
  const bench = page.bench;
  if (bench.putAt === 0 && performance.now() >= bench.mark) {
    bench.putAt = performance.now();
    requestAnimationFrame(() => { bench.firstFrameAt = performance.now(); });
  }
};
page.take = function () {
  const event = take.apply(page, arguments);
  if (event !== undefined) page.bench.takenAt.push(performance.now());
  return event;
};
"""


def press_right(page):
    for kind in ("rawKeyDown", "keyUp"):
        page.cdp("Input.dispatchKeyEvent", type=kind, key="ArrowRight", code="ArrowRight",
                 windowsVirtualKeyCode=39)


def finished(page, before):
    """Waits for the program to take the step and sleep, and for the frame after."""
    page.wait_idle(before["taken"] + 1)
    return page.wait_for(lambda: (lambda s: s["frameAt"] > s["idleAt"] and s)(page.status()),
                         "the frame after the drawing")


def steps(page, server, runs):
    page.open(server.url + "explore.html")
    times = []
    for run in range(runs + 1):
        before = page.status()
        press_right(page)
        status = finished(page, before)
        if run == 0:
            continue  # the warm-up
        times.append(status["frameAt"] - status["queuedAt"])
        print("901 seeds, run %2d: step to finished picture %.1f ms" % (run, times[-1]))
    return times


def many_seeds(page, server, runs):
    page.open(server.url + "explore.html?seeds=100000")
    page.js(HOOKS)
    firsts, inputs = [], []
    for run in range(runs):
        before = page.status()
        page.js("Object.assign(VantrellePage.bench, {mark: performance.now(), putAt: 0,"
                " firstFrameAt: 0, takenAt: []});")
        press_right(page)
        bench = page.wait_for(lambda: (lambda b: b["firstFrameAt"] > 0 and b)(
            page.js("return VantrellePage.bench")), "the first picture")
        # The step's event is the only one since the mark: the page's clock at its queuing.
        queued = page.status()["queuedAt"]
        firsts.append(bench["firstFrameAt"] - queued)
        # A second step while the drawing runs, which replaces it.
        drawing = not page.status()["idle"]
        press_right(page)
        second = page.status()["queuedAt"]
        page.wait_for(lambda: page.js("return VantrellePage.bench.takenAt.length") >= 2,
                      "the second step to be taken")
        taken = page.js("return VantrellePage.bench.takenAt[1]")
        finished(page, {"taken": before["taken"] + 1})
        if not drawing or second <= queued:
            print("100,000 seeds, run %2d: the drawing had ended before the second step; "
                  "not counted" % (run + 1))
            continue
        inputs.append(taken - second)
        print("100,000 seeds, run %2d: step to first picture %.1f ms, a step during the drawing "
              "taken after %.1f ms" % (run + 1, firsts[-1], inputs[-1]))
    return firsts, inputs


def chromium_version():
    return subprocess.run([CHROMIUM, "--version"], capture_output=True, text=True).stdout.strip()


def verdict(value, goal):
    return "met" if value <= goal else "NOT met"


def figures_text(runs, step, first, taken, many_runs):
    return "\n".join([
        "Written by `bench/web/measure-explorer-web.py --write` with %s on %s (%d cores):"
        % (chromium_version(), platform.machine(), os.cpu_count()), "", "```",
        "median                                                  ms    goal      result",
        "901 seeds: step to finished picture, %2d runs       %8.1f   <= %3.0f    %s" % (
            runs, step, STEP_GOAL, verdict(step, STEP_GOAL)),
        "100,000 seeds: step to first picture, %2d runs     %8.1f   <= %3.0f    %s" % (
            many_runs, first, FIRST_PICTURE_GOAL, verdict(first, FIRST_PICTURE_GOAL)),
        "100,000 seeds: a step during the drawing taken    %8.1f   <= %3.0f    %s" % (
            taken, INPUT_GOAL, verdict(taken, INPUT_GOAL)),
        "```"]) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--write", action="store_true")
    arguments = parser.parse_args()
    many_runs = max(3, arguments.runs // 3)

    server = SiteServer(os.path.join(arguments.build, "site"))
    page = PageDriver()
    try:
        step = statistics.median(steps(page, server, arguments.runs))
        firsts, inputs = many_seeds(page, server, many_runs)
    finally:
        page.close()
        server.close()
    if not inputs:
        sys.exit("measure-explorer-web: no drawing of 100,000 seeds outlasted its first picture")
    first, taken = statistics.median(firsts), statistics.median(inputs)
    text = figures_text(arguments.runs, step, first, taken, many_runs)
    print(text)
    if arguments.write:
        figures.write("measure-explorer-web", text)
        print("Figures written to bench/README.md")


if __name__ == "__main__":
    main()
