// The stopwatch of the window measurements, one X client that treats every program alike.
//   start TITLE [--log FILE] [--frame X,Y,RRGGBB] PROGRAM [ARG...]
//     starts PROGRAM and waits until its top-level window named TITLE is viewable (mapped, and
//     its frame too); prints "pid=N map_ms=T", the time from just before the fork. With
//     --frame it then waits until the pixel at X,Y of the window's inside shows RRGGBB, the
//     first frame painted, and adds "frame_ms=T".
//   draw TITLE --click X,Y --pixel X,Y,RRGGBB [--save X,Y,W,H,FILE]
//     clicks at X,Y of that window's inside with the XTEST extension, then reads the screen
//     pixel at --pixel until it shows RRGGBB; prints "draw_ms=T", the time from the click.
//     --save then writes that part of the screen as a binary PPM.
//   pixel TITLE X,Y
//     prints the RRGGBB that the screen shows at X,Y of that window's inside.
// Coordinates are the window's own, its frame left out. Waits are on the X server's answers,
// never on a sleep of guessed length, and fail with a message after 20 seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr auto Timeout = std::chrono::seconds(20);
// Between two readings of a screen pixel; one reading is a round trip of some tens of
// microseconds, so the probe adds little work to the X server that both programs draw through.
constexpr auto PixelPollInterval = std::chrono::microseconds(250);
// Lets the program handle the pointer's arrival on the button (a hover repaint) before the click.
constexpr auto SettleAfterMotion = std::chrono::milliseconds(200);

struct TPixel {
  int X = 0;
  int Y = 0;
  unsigned long Rgb = 0;
};

double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "vantrelle-window-probe: %s\n", message.c_str());
  std::exit(1);
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: vantrelle-window-probe start TITLE [--log FILE] [--frame X,Y,RRGGBB]"
               " PROGRAM [ARG...]\n"
               "       vantrelle-window-probe draw TITLE --click X,Y --pixel X,Y,RRGGBB"
               " [--save X,Y,W,H,FILE]\n"
               "       vantrelle-window-probe pixel TITLE X,Y\n");
  std::exit(2);
}

// Windows come and go while the programs start; a request on one that has gone is not an error
// of the probe's.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

Display* OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the X display");
  XSetErrorHandler(IgnoreXError);
  const Visual* visual = XDefaultVisual(display, XDefaultScreen(display));
  if (XDefaultDepth(display, XDefaultScreen(display)) != 24 || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0x00FF00 || visual->blue_mask != 0x0000FF) {
    Fail("the screen must have 24-bit RGB pixels");
  }
  return display;
}

std::string WindowName(Display* display, Window window) {
  const Atom names[] = {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME};
  for (const Atom property : names) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 256, False, AnyPropertyType,
                                          &type, &format, &count, &remaining, &data);
    std::string name;
    if (status == Success && data != nullptr && format == 8) {
      name.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    if (!name.empty()) return name;
  }
  return {};
}

bool IsOnScreen(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// Searches the tree below `parent`, where a reparenting window manager puts each top-level
// window inside a frame of its own.
Window FindOnScreen(Display* display, Window parent, const std::string& title, int depth) {
  Window root = None;
  Window up = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return None;
  Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    if (WindowName(display, children[i]) == title && IsOnScreen(display, children[i])) {
      found = children[i];
    } else if (depth > 0) {
      found = FindOnScreen(display, children[i], title, depth - 1);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

Window FindWindow(Display* display, const std::string& title) {
  const Window window = FindOnScreen(display, XDefaultRootWindow(display), title, 3);
  if (window == None) Fail("no viewable window named \"" + title + "\"");
  return window;
}

// Where the window's inside begins on the screen.
TPixel Origin(Display* display, Window window) {
  TPixel origin;
  Window child = None;
  XTranslateCoordinates(display, window, XDefaultRootWindow(display), 0, 0, &origin.X, &origin.Y,
                        &child);
  return origin;
}

unsigned long ScreenPixel(Display* display, int x, int y) {
  XImage* image = XGetImage(display, XDefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) Fail("cannot read the screen");
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFu;
  XDestroyImage(image);
  return pixel;
}

// Polls the pixel until it shows the colour; false when the time allowed runs out first.
bool WaitForPixel(Display* display, TPixel origin, TPixel pixel, TClock::time_point start) {
  while (ScreenPixel(display, origin.X + pixel.X, origin.Y + pixel.Y) != pixel.Rgb) {
    if (TClock::now() - start > Timeout) return false;
    std::this_thread::sleep_for(PixelPollInterval);
  }
  return true;
}

void SavePpm(Display* display, int x, int y, int width, int height, const char* path) {
  XImage* image =
      XGetImage(display, XDefaultRootWindow(display), x, y, static_cast<unsigned int>(width),
                static_cast<unsigned int>(height), AllPlanes, ZPixmap);
  if (image == nullptr) Fail("cannot read the screen");
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) Fail(std::string("cannot write ") + path);
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row);
      const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                    static_cast<unsigned char>(pixel >> 8),
                                    static_cast<unsigned char>(pixel)};
      std::fwrite(rgb, 1, 3, file);
    }
  }
  std::fclose(file);
  XDestroyImage(image);
}

TPixel ParsePoint(const char* text) {
  TPixel point;
  if (std::sscanf(text, "%d,%d", &point.X, &point.Y) != 2) Usage();
  return point;
}

TPixel ParsePixel(const char* text) {
  TPixel pixel;
  unsigned int rgb = 0;
  if (std::sscanf(text, "%d,%d,%x", &pixel.X, &pixel.Y, &rgb) != 3) Usage();
  pixel.Rgb = rgb;
  return pixel;
}

int Start(int argc, char** argv) {
  const std::string title = argv[2];
  const char* logPath = "/dev/null";
  std::optional<TPixel> frame;
  int first = 3;
  for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
    if (std::strcmp(argv[first], "--log") == 0) {
      logPath = argv[first + 1];
    } else if (std::strcmp(argv[first], "--frame") == 0) {
      frame = ParsePixel(argv[first + 1]);
    } else {
      Usage();
    }
  }
  if (first >= argc) Usage();
  char** command = argv + first;

  Display* display = OpenDisplay();
  const Window root = XDefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const TClock::time_point start = TClock::now();
  const pid_t pid = fork();
  if (pid < 0) Fail("cannot fork");
  if (pid == 0) {
    // The program's output must not hold the pipe that the caller reads this probe's line from.
    const int log = open(logPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
      close(log);
    }
    close(XConnectionNumber(display));
    execvp(command[0], command);
    std::fprintf(stderr, "cannot run %s\n", command[0]);
    _exit(127);
  }

  // Every new top-level window is watched from its creation on, so its mapping and the title it
  // is given both arrive as events; each of those rechecks them all, since a window becomes
  // viewable only once its frame is mapped too.
  std::vector<Window> watched;
  Window shown = None;
  while (shown == None) {
    if (TClock::now() - start > Timeout) {
      kill(pid, SIGTERM);
      Fail("no viewable window named \"" + title + "\" within the time allowed");
    }
    while (shown == None && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
        watched.push_back(event.xcreatewindow.window);
      }
      if (event.type != CreateNotify && event.type != MapNotify && event.type != PropertyNotify) {
        continue;
      }
      for (const Window window : watched) {
        if (IsOnScreen(display, window) && WindowName(display, window) == title) shown = window;
      }
    }
    if (shown != None) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) Fail(std::string(command[0]) + " ended early");
    pollfd connection{XConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 10);
  }
  const double mapped = MillisecondsSince(start);

  std::printf("pid=%d map_ms=%.3f", static_cast<int>(pid), mapped);
  if (frame) {
    if (!WaitForPixel(display, Origin(display, shown), *frame, start)) {
      kill(pid, SIGTERM);
      Fail("the first frame did not show");
    }
    std::printf(" frame_ms=%.3f", MillisecondsSince(start));
  }
  std::printf("\n");
  XCloseDisplay(display);
  return 0;
}

int Draw(int argc, char** argv) {
  std::optional<TPixel> click;
  std::optional<TPixel> finished;
  int save[4] = {0, 0, 0, 0};
  char savePath[4096] = "";
  bool haveSave = false;
  if (argc % 2 == 0) Usage();
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--click") {
      click = ParsePoint(argv[i + 1]);
    } else if (option == "--pixel") {
      finished = ParsePixel(argv[i + 1]);
    } else if (option == "--save") {
      haveSave = std::sscanf(argv[i + 1], "%d,%d,%d,%d,%4095s", &save[0], &save[1], &save[2],
                             &save[3], savePath) == 5;
      if (!haveSave) Usage();
    } else {
      Usage();
    }
  }
  if (!click || !finished) Usage();

  Display* display = OpenDisplay();
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) == 0) {
    Fail("the X server has no XTEST extension");
  }
  const TPixel origin = Origin(display, FindWindow(display, argv[2]));

  XTestFakeMotionEvent(display, XDefaultScreen(display), origin.X + click->X, origin.Y + click->Y,
                       CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(SettleAfterMotion);
  if (ScreenPixel(display, origin.X + finished->X, origin.Y + finished->Y) == finished->Rgb) {
    Fail("the pixel shows the finished colour before the click");
  }

  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  const TClock::time_point start = TClock::now();
  XFlush(display);
  if (!WaitForPixel(display, origin, *finished, start)) Fail("the finished picture did not show");
  const double elapsed = MillisecondsSince(start);
  if (haveSave) {
    SavePpm(display, origin.X + save[0], origin.Y + save[1], save[2], save[3], savePath);
  }
  std::printf("draw_ms=%.3f\n", elapsed);
  XCloseDisplay(display);
  return 0;
}

int Pixel(int argc, char** argv) {
  if (argc != 4) Usage();
  const TPixel point = ParsePoint(argv[3]);
  Display* display = OpenDisplay();
  const TPixel origin = Origin(display, FindWindow(display, argv[2]));
  std::printf("%06lX\n", ScreenPixel(display, origin.X + point.X, origin.Y + point.Y));
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Usage();
  const std::string command = argv[1];
  if (command == "start") return Start(argc, argv);
  if (command == "draw") return Draw(argc, argv);
  if (command == "pixel") return Pixel(argc, argv);
  Usage();
}
