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
    // Bytes for the driver to copy (VtCopyBytes), and how many.
    bytes: new Uint8Array(0),
    keepBytes: function (bytes) {
      suite.bytes = bytes;
      return bytes.length;
    },
    // What the page gave navigator.clipboard.write and its last download, read back here: a
    // browser without a person at it may keep its clipboard from the harness.
    clipboard: null,
    clipboardPng: function () {
      return suite.clipboard === null ? Promise.resolve(new Uint8Array(0)) : suite.clipboard;
    },
    clearClipboard: function () {
      suite.clipboard = null;
    },
    download: null,
    downloadPng: function () {
      return suite.download === null ? Promise.resolve(new Uint8Array(0)) : suite.download.png;
    },
    downloadName: function () {
      return suite.download === null ? "" : suite.download.name;
    },
    clearDownloads: function () {
      suite.download = null;
    },
    finish: function (result) {
      suite.result = result;
    },
  };
  return suite;
})();
if (typeof window !== "undefined") window.VantrelleSuite = VantrelleSuite;

// The clipboard's write keeps the PNG it was given for the suite; a download is kept in place
// of the browser's, which would ask where or fill a folder.
function bytesOf(blob) {
  return blob.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
}
if (typeof navigator !== "undefined" && navigator.clipboard) {
  navigator.clipboard.write = function (items) {
    const png = items[0].getType("image/png").then(bytesOf);
    VantrelleSuite.clipboard = png;
    return png.then(function () {});
  };
}
if (typeof document !== "undefined") {
  document.addEventListener("click", function (event) {
    const link = event.target;
    if (!(link instanceof HTMLAnchorElement) || !link.hasAttribute("download")) return;
    event.preventDefault();
    VantrelleSuite.download = {
      name: link.download,
      png: fetch(link.href).then(function (answer) { return answer.blob(); }).then(bytesOf),
    };
  }, true);
}

Module.arguments = new URLSearchParams(location.search).getAll("arg");
Module.print = function (line) {
  VantrelleSuite.output.push(line);
};
Module.printErr = Module.print;
