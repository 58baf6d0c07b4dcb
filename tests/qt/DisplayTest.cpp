// Whether the program finds a graphical display before Qt looks for one: the environments a
// person may start it in, and what the program makes of each.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "QtBackend/QtDisplay.h"

namespace {

struct TCase {
  const char* Name;
  std::map<std::string, std::string> Environment;
  bool Missing;
};

TEST(MissingDisplayReason, JudgesOnlyThePlatformsThatNeedADisplayServer) {
  const TCase cases[] = {
      {"nothing set", {}, true},
      {"empty variables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},
      {"an X display", {{"DISPLAY", ":0"}}, false},
      {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {"xcb asked for, no display", {{"QT_QPA_PLATFORM", "xcb"}}, true},
      {"xcb with options", {{"QT_QPA_PLATFORM", "xcb:nograb"}}, true},
      {"wayland then xcb", {{"QT_QPA_PLATFORM", "wayland;xcb"}}, true},
      {"wayland-egl", {{"QT_QPA_PLATFORM", "wayland-egl"}}, true},
      {"xcb with a display", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, false},
      // Platforms without a display server are Qt's to start or to refuse.
      {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, false},
      {"vnc", {{"QT_QPA_PLATFORM", "vnc"}}, false},
      {"wayland, else a frame buffer", {{"QT_QPA_PLATFORM", "wayland;linuxfb"}}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string reason = QtBackend::MissingDisplayReason([&c](const char* name) {
      const auto found = c.Environment.find(name);
      return found != c.Environment.end() ? found->second : std::string();
    });
    if (c.Missing) {
      EXPECT_NE(reason.find("graphical display"), std::string::npos) << reason;
      EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    } else {
      EXPECT_EQ(reason, "");
    }
  }
}

}  // namespace
