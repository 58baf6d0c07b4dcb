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

  // The arrows go round an option group, from the last item to the first and back, as on the
  // desktop; not every browser's radio buttons do. The item reached is checked as a click
  // would check it, and its change event queued like any other.
  const arrowSteps = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 };
  document.addEventListener("keydown", function (event) {
    const item = event.target;
    if (!(event.key in arrowSteps) || event.altKey || event.ctrlKey || event.metaKey ||
        event.shiftKey || !(item instanceof HTMLInputElement) || item.type !== "radio")
      return;
    const group = Array.from(document.getElementsByName(item.name));
    const next = group[(group.indexOf(item) + arrowSteps[event.key] + group.length) % group.length];
    event.preventDefault();
    next.focus();
    if (!next.checked) {
      next.checked = true;
      next.dispatchEvent(new Event("change", { bubbles: true }));
    }
  });

  // The kinds of event of the page's own making, as the program numbers them (TEventType).
  const Kind = { Menu: 3, Command: 4, ShortCut: 5, Refused: 6, Step: 7 };

  // The number of the innermost element of the map that holds `node`; 0 for none.
  function idOf(node) {
    for (let at = node; at !== null; at = at.parentElement) {
      let found = 0;
      elements.forEach(function (made, id) {
        if (made === at) found = id;
      });
      if (found !== 0) return found;
    }
    return 0;
  }

  // A picture that has the focus shows it with a line of the platform's highlight colour on the
  // rectangle the program gave (data-focus-cue: left top right bottom), over its picture.
  function highlightColour() {
    const probe = document.createElement("span");
    probe.style.color = "Highlight";
    document.body.appendChild(probe);
    const colour = getComputedStyle(probe).color;
    probe.remove();
    return colour;
  }
  function showPicture(canvas) {
    const context = canvas.getContext("2d");
    if (canvas.vantrellePicture) context.putImageData(canvas.vantrellePicture, 0, 0);
    const cue = canvas.vantrelleFocusCue;
    if (!cue || document.activeElement !== canvas) return;
    const left = cue[0];
    const top = cue[1];
    const right = cue[2];
    const bottom = cue[3];
    context.fillStyle = highlightColour();
    context.fillRect(left, top, right - left, 1);
    context.fillRect(left, bottom - 1, right - left, 1);
    context.fillRect(left, top, 1, bottom - top);
    context.fillRect(right - 1, top, 1, bottom - top);
  }

  // The picture's menu: the commands the program lists when it is asked for, at the mouse's
  // place, or in the middle of the picture for the keyboard's request. It is not modal: a
  // drawing under way goes on, and a press elsewhere closes it.
  let menu = null;
  let menuOwner = null;
  let menuAt = null;
  function menuBox() {
    if (menu === null) {
      menu = document.createElement("div");
      menu.id = "vantrelle-menu";
      menu.setAttribute("role", "menu");
      menu.tabIndex = -1;
      menu.hidden = true;
      menu.addEventListener("keydown", menuKey);
      menu.addEventListener("click", function (event) {
        const item = event.target.closest("[role=menuitem]");
        if (item) choose(item);
      });
      menu.addEventListener("contextmenu", function (event) {
        event.preventDefault();
      });
      (document.querySelector("main") || document.body).appendChild(menu);
      document.addEventListener("pointerdown", function (event) {
        if (!menu.hidden && !menu.contains(event.target)) closeMenu(false);
      }, true);
    }
    return menu;
  }
  function menuItems() {
    return Array.from(menuBox().querySelectorAll("[role=menuitem]"));
  }
  function closeMenu(refocus) {
    if (menu === null || menu.hidden) return;
    menu.hidden = true;
    const owner = menuOwner;
    menuOwner = null;
    if (refocus && owner !== null) element(owner).focus({ preventScroll: true });
  }
  function choose(item) {
    if (item.getAttribute("aria-disabled") === "true") return;
    const owner = menuOwner;
    closeMenu(true);
    push({ element: owner, type: "command", kind: Kind.Command,
           detail: Number(item.dataset.index) });
  }
  function menuKey(event) {
    const items = menuItems();
    const at = items.indexOf(document.activeElement);
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (step !== undefined && items.length > 0) {
      items[(at + step + items.length) % items.length].focus();
    } else if (event.key === "Home" || event.key === "End") {
      if (items.length > 0) items[event.key === "Home" ? 0 : items.length - 1].focus();
    } else if (event.key === "Enter" || event.key === " ") {
      if (at >= 0) choose(items[at]);
    } else if (event.key === "Escape" || event.key === "Tab") {
      closeMenu(true);
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  }
  function askForMenu(id, event, fromKeyboard) {
    if (menuOwner === id) return;
    const canvas = element(id);
    const box = canvas.getBoundingClientRect();
    let x = box.left + box.width / 2;
    let y = box.top + box.height / 2;
    if (!fromKeyboard && event.clientX >= box.left && event.clientX < box.right &&
        event.clientY >= box.top && event.clientY < box.bottom) {
      x = event.clientX;
      y = event.clientY;
    }
    menuAt = { x: x + scrollX, y: y + scrollY };
    push({ element: id, type: "menu", kind: Kind.Menu });
  }
  function listenForMenu(id) {
    const canvas = element(id);
    canvas.addEventListener("contextmenu", function (event) {
      event.preventDefault();
      askForMenu(id, event, event.button !== 2 && event.clientX === 0 && event.clientY === 0);
    });
    canvas.addEventListener("keydown", function (event) {
      const menuKey = event.key === "ContextMenu" && !event.shiftKey && !event.ctrlKey &&
                      !event.altKey && !event.metaKey;
      const shiftF10 = event.key === "F10" && event.shiftKey && !event.ctrlKey && !event.altKey &&
                       !event.metaKey;
      if (!menuKey && !shiftF10) return;
      event.preventDefault();
      askForMenu(id, event, true);
    });
    // A long press of a finger, where the browser makes no context-menu event of its own.
    let press = null;
    canvas.addEventListener("pointerdown", function (event) {
      if (event.pointerType !== "touch") return;
      const start = { x: event.clientX, y: event.clientY };
      press = setTimeout(function () {
        press = null;
        askForMenu(id, { clientX: start.x, clientY: start.y }, false);
      }, 500);
    });
    const cancel = function () {
      if (press !== null) clearTimeout(press);
      press = null;
    };
    canvas.addEventListener("pointerup", cancel);
    canvas.addEventListener("pointercancel", cancel);
    canvas.addEventListener("pointermove", function (event) {
      if (event.pointerType === "touch" && (Math.abs(event.movementX) > 8 ||
                                            Math.abs(event.movementY) > 8))
        cancel();
    });
    canvas.addEventListener("focus", function () { showPicture(canvas); });
    canvas.addEventListener("blur", function () { showPicture(canvas); });
  }

  // The form's shortcut keys (data-shortcuts, as "Ctrl+C Ctrl+S") pressed anywhere in its
  // block but in a control that takes them itself (data-own-shortcuts) are the program's: the
  // browser's own use of them (Ctrl+S saves the page) is kept back.
  function shortCutText(event) {
    if (event.metaKey || event.key.length !== 1) return "";
    const key = event.key.toUpperCase();
    if (!/^[A-Z0-9]$/.test(key)) return "";
    return (event.ctrlKey ? "Ctrl+" : "") + (event.shiftKey ? "Shift+" : "") +
           (event.altKey ? "Alt+" : "") + key;
  }
  function listenForShortCuts(id) {
    const block = element(id);
    block.addEventListener("keydown", function (event) {
      const text = shortCutText(event);
      if (text === "" || event.target.closest("[data-own-shortcuts]")) return;
      const keys = (block.dataset.shortcuts || "").split(" ");
      if (!keys.includes(text)) return;
      event.preventDefault();
      const modifiers = (event.ctrlKey ? 1 : 0) | (event.shiftKey ? 2 : 0) | (event.altKey ? 4 : 0);
      const key = text.charCodeAt(text.length - 1);
      push({ element: id, type: "shortcut", kind: Kind.ShortCut,
             detail: (idOf(document.activeElement) << 16) | (modifiers << 8) | key });
    });
  }

  // A track bar moves by the toolkit's keys and steps, which the browsers' range inputs do
  // not share (their Page Up and Page Down go a tenth of the range, or nowhere): Up and Right a
  // line step towards the greatest position, Down and Left towards the least, Page Up and Page
  // Down a page step, Home and End to the ends. The move is an input event like a drag's. The
  // input shows the bar's units (data-positions-per-unit of its whole positions to one), and
  // the steps are worked out in whole positions.
  const trackSteps = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1 };
  const trackPages = { PageUp: 1, PageDown: -1 };
  document.addEventListener("keydown", function (event) {
    const bar = event.target;
    if (!(bar instanceof HTMLInputElement) || bar.type !== "range" || event.altKey ||
        event.ctrlKey || event.metaKey || event.shiftKey)
      return;
    const perUnit = Number(bar.dataset.positionsPerUnit || 1);
    const least = Math.round(Number(bar.min) * perUnit);
    const greatest = Math.round(Number(bar.max) * perUnit);
    const at = Math.round(Number(bar.value) * perUnit);
    let position;
    if (event.key in trackSteps) {
      position = at + trackSteps[event.key] * Number(bar.dataset.lineSize || 1);
    } else if (event.key in trackPages) {
      position = at + trackPages[event.key] * Number(bar.dataset.pageSize || 1);
    } else if (event.key === "Home") {
      position = least;
    } else if (event.key === "End") {
      position = greatest;
    } else {
      return;
    }
    event.preventDefault();
    position = Math.min(Math.max(position, least), greatest);
    if (position === at) return;
    // The shortest decimal of the quotient, as the program writes it.
    bar.value = String(position / perUnit);
    bar.dispatchEvent(new Event("input", { bubbles: true }));
  });

  // A number edit steps by the toolkit's rule, which the browsers' number inputs do not share
  // (they step onto a grid from min, and Page Up and Page Down go nowhere): Up and Down one
  // increment, Page Up and Page Down ten, from the text as typed. The program does the step;
  // the page only keeps the browser's own back and queues the count. Enter commits the text,
  // which not every browser tells of by itself.
  const spinSteps = { ArrowUp: 1, ArrowDown: -1, PageUp: 10, PageDown: -10, Enter: 0 };
  document.addEventListener("keydown", function (event) {
    const box = event.target;
    if (!(box instanceof HTMLInputElement) || box.type !== "number" || !(event.key in spinSteps) ||
        event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)
      return;
    const id = idOf(box);
    if (id === 0) return;
    event.preventDefault();
    push({ element: id, type: "step", kind: Kind.Step, detail: spinSteps[event.key] });
  });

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

  // The form as laid out where the page is as wide as the layout and the visitor's text fits
  // the layout's boxes; the controls stacked otherwise (the "reflow" class, in the page's CSS).
  function form() {
    return document.querySelector("#vantrelle .form");
  }
  function inside(inner, outer) {
    const a = inner.getBoundingClientRect();
    const b = outer.getBoundingClientRect();
    const slack = 0.5;
    return a.left >= b.left - slack && a.top >= b.top - slack && a.right <= b.right + slack &&
           a.bottom <= b.bottom + slack;
  }
  function textFits(block) {
    for (const button of block.querySelectorAll("button")) {
      if (button.scrollWidth > button.clientWidth || button.scrollHeight > button.clientHeight)
        return false;
    }
    for (const group of block.querySelectorAll("fieldset")) {
      const legend = group.querySelector("legend");
      if (legend && !inside(legend, group)) return false;
      for (const label of group.querySelectorAll("label")) {
        if (!inside(label, group)) return false;
        for (const part of label.children) {
          if (!inside(part, label)) return false;
        }
      }
    }
    return true;
  }
  function fit() {
    const block = form();
    if (!block) return;
    const layoutWidth = parseFloat(block.style.width);
    // Narrower than the layout, the form is stacked without a look at it as laid out: a
    // layout of the form that no frame shows would count as a shift of its controls.
    if (document.documentElement.clientWidth < layoutWidth) {
      block.classList.add("reflow");
      return;
    }
    block.classList.remove("reflow");
    if (!textFits(block)) block.classList.add("reflow");
  }
  let fitting = null;
  function watchFit() {
    if (fitting !== null || typeof ResizeObserver === "undefined") return;
    // The page's width, and the texts' own boxes, which grow with the visitor's spacing.
    fitting = new ResizeObserver(function () {
      fit();
    });
    fitting.observe(document.documentElement);
    const block = form();
    if (block) {
      for (const text of block.querySelectorAll("legend, label > span")) fitting.observe(text);
    }
    fit();
  }

  // A control that the visitor moves the focus to is shown whole where it fits the window,
  // else from its top left corner; a browser's own scrolling leaves a control that is partly
  // in sight where it is, which the stacked form's tall controls often are.
  let programFocus = false;
  function showFocused(event) {
    if (programFocus) return;
    const block = form();
    const control = block && event.target.closest("#vantrelle .form > *");
    if (!control || control.parentElement !== block) return;
    const box = control.getBoundingClientRect();
    const view = document.scrollingElement;
    const fits = box.width <= view.clientWidth && box.height <= view.clientHeight;
    control.scrollIntoView(fits ? { block: "nearest", inline: "nearest" }
                                : { block: "start", inline: "start" });
  }
  if (typeof document !== "undefined") document.addEventListener("focusin", showFocused);

  // A page that cannot start says why, in the page.
  function startFailed(what) {
    const said = document.getElementById("vantrelle-start");
    if (!said) return;
    let text;
    if (typeof WebAssembly !== "object")
      text = "This browser cannot run WebAssembly, which Vantrelle is made of: open the page " +
             "in a browser that can, or turn WebAssembly on.";
    else if (location.protocol === "file:")
      text = "Vantrelle cannot start from a folder on disk this way: " +
             "open vantrelle.html, or serve this folder.";
    else
      text = "Vantrelle could not start: " + what;
    said.textContent = text;
    said.hidden = false;
  }
  if (typeof Module !== "undefined") Module.onAbort = startFailed;
  // The site's page fetches its WebAssembly, which a browser does not do from a folder on
  // disk; the page that is one file carries it inside.
  if (typeof VantrelleSite !== "undefined" && VantrelleSite && location.protocol === "file:")
    startFailed("");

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
    // The program's focus never scrolls the page, as a window's focus moves no screen: at a
    // large zoom the start focus on the button would hide the memo's first lines.
    focus: function (id) {
      programFocus = true;
      try {
        element(id).focus({ focusVisible: true, preventScroll: true });
      } finally {
        programFocus = false;
      }
    },
    // The tab order is the document's: the element goes before the first of its siblings that
    // comes later in the layout's order, after those that have no place in it.
    setTabOrder: function (id, order) {
      const placed = element(id);
      placed.dataset.tabOrder = order;
      const parent = placed.parentNode;
      for (const sibling of parent.children) {
        if (sibling !== placed && sibling.dataset.tabOrder !== undefined &&
            Number(sibling.dataset.tabOrder) > order) {
          parent.insertBefore(placed, sibling);
          return;
        }
      }
      parent.appendChild(placed);
    },
    addressQuery: function () {
      return window.location.search.replace(/^\?/, "");
    },
    replaceQuery: function (query) {
      const address = new URL(window.location.href);
      address.search = query;
      if (address.href === window.location.href) return;
      // A page opened from a file may not rewrite its address; it then keeps the one it has.
      try {
        history.replaceState(history.state, "", address.href);
      } catch (refused) {
        console.warn("the address cannot show the state: " + refused);
      }
    },
    setTitle: function (title) {
      document.title = title;
      const heading = document.getElementById("vantrelle-title");
      if (heading) heading.textContent = title;
    },
    // The program names the DOM's event type and the kind it takes the event back as.
    listen: function (id, type, kind) {
      if (type === "vantrelle-menu") return listenForMenu(id);
      if (type === "vantrelle-shortcut") return listenForShortCuts(id);
      // The page queues the others of its own kinds itself.
      if (type.startsWith("vantrelle-")) return;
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
      const canvas = element(id);
      // A copy, since the program's memory under `bytes` changes with its next drawing.
      canvas.vantrellePicture = new ImageData(new Uint8ClampedArray(bytes), width, height);
      showPicture(canvas);
      if (!awaitingFrame) {
        awaitingFrame = true;
        requestAnimationFrame(frameDrawn);
      }
    },
    setFocusCue: function (id, cue) {
      const canvas = element(id);
      canvas.vantrelleFocusCue = cue;
      showPicture(canvas);
    },
    // The items come one a line: caption, shortcut and "1" or "0" for enabled, apart by tabs.
    openMenu: function (id, items) {
      const box = menuBox();
      box.replaceChildren();
      items.split("\n").filter(function (line) { return line !== ""; }).forEach(
        function (line, index) {
          const parts = line.split("\t");
          const caption = parts[0];
          const shortCut = parts[1];
          const enabled = parts[2];
          const item = document.createElement("div");
          item.setAttribute("role", "menuitem");
          item.tabIndex = -1;
          item.dataset.index = index;
          if (enabled !== "1") item.setAttribute("aria-disabled", "true");
          const name = document.createElement("span");
          name.textContent = caption;
          item.appendChild(name);
          if (shortCut !== "") {
            const key = document.createElement("span");
            key.className = "shortcut";
            key.textContent = shortCut;
            item.setAttribute("aria-keyshortcuts", shortCut.replace("Ctrl", "Control"));
            item.appendChild(key);
          }
          box.appendChild(item);
        });
      menuOwner = id;
      box.setAttribute("aria-label", element(id).getAttribute("aria-label") || "Picture");
      box.hidden = false;
      // Inside the page's visible part, where the request was.
      const view = document.scrollingElement;
      const x = Math.min(menuAt.x, scrollX + view.clientWidth - box.offsetWidth);
      const y = Math.min(menuAt.y, scrollY + view.clientHeight - box.offsetHeight);
      box.style.left = Math.max(scrollX, x) + "px";
      box.style.top = Math.max(scrollY, y) + "px";
      const first = box.querySelector("[role=menuitem]:not([aria-disabled])") ||
                    box.querySelector("[role=menuitem]") || box;
      first.focus({ preventScroll: true });
    },
    canCopyPictures: function () {
      return typeof navigator !== "undefined" && !!navigator.clipboard &&
             typeof navigator.clipboard.write === "function" &&
             typeof ClipboardItem !== "undefined";
    },
    copyPng: function (png) {
      const refused = function () {
        push({ element: 0, type: "refused", kind: Kind.Refused });
      };
      try {
        const item = new ClipboardItem({ "image/png": new Blob([png], { type: "image/png" }) });
        navigator.clipboard.write([item]).catch(refused);
      } catch (error) {
        refused();
      }
    },
    downloadPng: function (png, name) {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([png], { type: "image/png" }));
      link.download = name;
      link.hidden = true;
      document.body.appendChild(link);
      link.click();
      link.remove();
      // The browser has taken the file once the click is over; the address is let go later,
      // for a browser that reads it only then.
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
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
    waitForEventFor: function (milliseconds) {
      if (queue.length > 0) return Promise.resolve();
      return new Promise(function (resolve) {
        const timer = setTimeout(function () {
          if (eventWaiter === woken) eventWaiter = null;
          resolve();
        }, milliseconds);
        function woken() {
          clearTimeout(timer);
          resolve();
        }
        eventWaiter = woken;
      });
    },
    waitForFonts: function () {
      if (!document.fonts) return Promise.resolve();
      // The regular face and the memo's narrower one.
      return Promise.all([document.fonts.load('11px "Liberation Sans"'),
                          document.fonts.load('11px "Vantrelle Memo"')]).then(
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
    textWidth: function (font, stretch, text) {
      const probe = document.createElement("span");
      probe.style.cssText = "position: absolute; visibility: hidden; white-space: pre";
      probe.style.font = font;
      probe.style.fontStretch = stretch;
      probe.textContent = text;
      document.body.appendChild(probe);
      const width = probe.getBoundingClientRect().width;
      probe.remove();
      return width;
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
      // Until the program first sleeps, the form may be shown before any frame: it is fitted
      // to the page each time, so that no frame shows it as laid out and then stacked.
      if (!status.ready) fit();
      if (!idle) return;
      status.idleAt = performance.now();
      if (!status.ready) {
        status.readyAt = status.idleAt;
        watchFit();
        // The links to the site's other page, below the form, which no longer moves them.
        const pages = document.getElementById("vantrelle-pages");
        if (pages) pages.hidden = false;
      }
      status.ready = true;
      requestAnimationFrame(function () {
        status.frameAt = performance.now();
      });
    },
  };
  return page;
})();
if (typeof window !== "undefined") window.VantrellePage = VantrellePage;
