// The page's side of the web backend. The program calls these functions; nothing here calls
// the program. Listeners only queue events, and the program takes them off the queue while it
// handles messages: a call into the program while it sleeps in the middle of a drawing would
// break it. The status tells anyone watching the page (the tests) what the message handling
// is doing, from what the program itself reported.
var VantrellePage = (function () {
  const elements = new Map();
  const queue = [];
  let nextElement = 1;
  let eventWaiter = null;

  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = function () {
    yielded.shift()();
  };

  let measuringContext = null;
  // Whether a picture was put on a canvas since the browser last drew a frame.
  let awaitingFrame = false;
  function frameDrawn() {
    awaitingFrame = false;
  }

  // A press outside the open error box lands on its backdrop, which would take the focus
  // from OK, where a desktop's modal box keeps it.
  function keepFocusInBox(event) {
    if (event.target === event.currentTarget) event.preventDefault();
  }

  function element(id) {
    if (id === 0) return document.getElementById("vantrelle");
    const found = elements.get(id);
    if (found === undefined) throw new Error("Vantrelle: no element " + id);
    return found;
  }

  function push(event) {
    const last = queue[queue.length - 1];
    // Typing makes one input event per key; the program reads the whole text anyway.
    if (event.type === "input" && last && last.type === "input" && last.element === event.element)
      return;
    queue.push(event);
    page.status.queuedAt = performance.now();
    if (eventWaiter !== null) {
      const waiter = eventWaiter;
      eventWaiter = null;
      waiter();
    }
  }

  const page = {
    // The times (performance.now(), in milliseconds since the navigation) are the
    // benchmark's: when the program first slept, when the last event was queued, when the
    // program last fell asleep, and the animation frame after that, which shows its picture.
    status: { idle: false, depth: 0, deepest: 0, handlings: 0, taken: 0, ready: false,
              readyAt: 0, queuedAt: 0, idleAt: 0, frameAt: 0 },
    element: element,
    create: function (tag, parent) {
      const made = document.createElement(tag);
      element(parent).appendChild(made);
      const id = nextElement++;
      elements.set(id, made);
      return id;
    },
    remove: function (id) {
      const removed = element(id);
      removed.remove();
      // The elements inside it go with it.
      elements.forEach(function (made, other) {
        if (removed.contains(made)) elements.delete(other);
      });
    },
    focus: function (id) {
      element(id).focus({ focusVisible: true });
    },
    // The program names the DOM's event type and the kind it takes the event back as.
    listen: function (id, type, kind) {
      element(id).addEventListener(type, function () {
        push({ element: id, type: type, kind: kind });
      });
    },
    take: function () {
      const event = queue.shift();
      if (event !== undefined) page.status.taken++;
      return event;
    },
    putImage: function (id, bytes, width, height) {
      element(id).getContext("2d").putImageData(new ImageData(bytes, width, height), 0, 0);
      if (!awaitingFrame) {
        awaitingFrame = true;
        requestAnimationFrame(frameDrawn);
      }
    },
    awaitingFrame: function () {
      return awaitingFrame;
    },
    queued: function () {
      return queue.length;
    },
    // A message to ourselves comes back as soon as the browser has run what waits, painting
    // included; a timer would be held back to 4 ms at the least.
    yieldToBrowser: function () {
      return new Promise(function (resolve) {
        yielded.push(resolve);
        channel.port2.postMessage(0);
      });
    },
    waitForEvent: function () {
      if (queue.length > 0) return Promise.resolve();
      return new Promise(function (resolve) {
        eventWaiter = resolve;
      });
    },
    waitForFonts: function () {
      if (!document.fonts) return Promise.resolve();
      return document.fonts.load('11px "Liberation Sans"').then(
        function () {},
        function () {}
      );
    },
    showErrorBox: function (caption, text) {
      return new Promise(function (resolve) {
        const box = document.getElementById("vantrelle-error");
        box.querySelector(".caption").textContent = caption;
        box.querySelector(".message").textContent = text;
        box.addEventListener("mousedown", keepFocusInBox);
        box.addEventListener("close", function () {
          box.removeEventListener("mousedown", keepFocusInBox);
          resolve();
        }, { once: true });
        box.showModal();
        box.querySelector("button").focus();
      });
    },
    lineHeight: function (style, size, family) {
      if (measuringContext === null)
        measuringContext = document.createElement("canvas").getContext("2d");
      const scale = 100;
      measuringContext.font = style + size * scale + "px " + family;
      const metrics = measuringContext.measureText("Hg");
      // A hundredth of a pixel less, for what the browser's rounding of the large size adds.
      const ceil = function (value) { return Math.ceil(value / scale - 0.01); };
      return ceil(metrics.fontBoundingBoxAscent) + ceil(metrics.fontBoundingBoxDescent);
    },
    schemeColor: function (color) {
      const probe = document.createElement("span");
      probe.style.color = color;
      document.body.appendChild(probe);
      const parts = getComputedStyle(probe).color.match(/\d+/g).map(Number);
      probe.remove();
      return parts[0] | (parts[1] << 8) | (parts[2] << 16);
    },
    setStatus: function (idle, depth, deepest, handlings) {
      const status = page.status;
      status.idle = idle;
      status.depth = depth;
      status.deepest = deepest;
      status.handlings = handlings;
      if (!idle) return;
      status.idleAt = performance.now();
      if (!status.ready) status.readyAt = status.idleAt;
      status.ready = true;
      requestAnimationFrame(function () {
        status.frameAt = performance.now();
      });
    },
  };
  return page;
})();
if (typeof window !== "undefined") window.VantrellePage = VantrellePage;
