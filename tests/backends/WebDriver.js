// The behaviour suite's part of its page, before the program's script: the suite's arguments
// from the page's address (?arg=--gtest_filter=...), its output kept for the harness, and the
// requests that the driver (WebDriver.cpp) makes of the harness, which takes them with
// VantrelleSuite.take() and answers each with VantrelleSuite.answer(id, result).
var VantrelleSuite = (function () {
  const requests = [];
  const waiting = new Map();
  const kept = new Map();
  let nextRequest = 1;
  let nextKept = 1;
  let watcher = null;
  let seenBox = null;

  function errorBox() {
    return document.getElementById("vantrelle-error");
  }

  function noteBox() {
    const box = errorBox();
    if (!box.open || seenBox !== null) return;
    seenBox = [
      box.querySelector(".caption").textContent,
      box.querySelector(".message").textContent,
      box.querySelectorAll("svg polygon").length === 1 ? "1" : "0",
      [...box.querySelectorAll("button")].map(function (b) { return b.textContent; })
        .join() === "OK" ? "1" : "0",
    ];
    suite.ask("press", "Return", null);
  }

  const suite = {
    output: [],
    // The suite's exit status once it has run, else null.
    result: null,
    // The pixels of the last screenshot the harness gave, as RGB bytes, rows top down.
    shot: new Uint8Array(0),
    ask: function (kind, value, target) {
      return new Promise(function (resolve) {
        const id = nextRequest++;
        requests.push({ id: id, kind: kind, value: value, target: target });
        waiting.set(id, resolve);
      });
    },
    take: function () {
      return requests.shift() || null;
    },
    answer: function (id, result) {
      const resolve = waiting.get(id);
      waiting.delete(id);
      resolve(result);
    },
    // An element that the page's own map does not hold, as a number for a request.
    keep: function (element) {
      const id = -nextKept++;
      kept.set(id, element);
      return id;
    },
    element: function (id) {
      return id < 0 ? kept.get(id) : VantrellePage.element(id);
    },
    watchErrorBox: function () {
      seenBox = null;
      watcher = new MutationObserver(noteBox);
      watcher.observe(errorBox(), { attributes: true, attributeFilter: ["open"] });
    },
    stopWatchingErrorBox: function () {
      watcher.disconnect();
      watcher = null;
      return seenBox;
    },
    // A text for the driver to copy, and its length in UTF-8's bytes.
    text: "",
    keepText: function (text) {
      suite.text = text;
      return lengthBytesUTF8(text);
    },
    finish: function (result) {
      suite.result = result;
    },
  };
  return suite;
})();
if (typeof window !== "undefined") window.VantrelleSuite = VantrelleSuite;

Module.arguments = new URLSearchParams(location.search).getAll("arg");
Module.print = function (line) {
  VantrelleSuite.output.push(line);
};
Module.printErr = Module.print;
