/*
 * Makes the peers behind controls from a table of factories keyed by peer class, and writes start
 * and usage errors to stderr. RegisterPeer fills the table, so it has to run before
 * CheckPeerClasses, which looks for gaps in it, and before CreatePeer, which calls the factory it
 * finds.
 */
#include "Toolkit/WidgetSet.h"

#include <cstdio>
#include <utility>

#include "Toolkit/ControlClasses.h"
#include "Toolkit/Controls.h"
#include "Toolkit/Exceptions.h"

namespace Toolkit {

void TWidgetSet::ShowStartFailure(const std::string& /*caption*/, const std::string& /*text*/,
                                  const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
  std::fflush(stderr);
}

namespace {

// The one pointer that SetUsageErrorBox changes and ShowUsageError reads; null, its first value,
// means stderr alone.
TUsageErrorBox& UsageErrorBox() noexcept {
  static TUsageErrorBox box = nullptr;
  return box;
}

}  // namespace

// Gives back the function set before, so that a caller can restore it later; null turns the box
// off.
TUsageErrorBox SetUsageErrorBox(TUsageErrorBox box) noexcept {
  return std::exchange(UsageErrorBox(), box);
}

void ShowUsageError(const std::string& caption, const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  if (const TUsageErrorBox box = UsageErrorBox()) box(caption, text);
}

std::unique_ptr<TControlPeer> TWidgetSet::CreatePeer(TControl& control) const {
  const std::string_view peerClass = control.PeerClass();
  const auto found = FPeerFactories.find(peerClass);
  if (found == FPeerFactories.end()) {
    const std::string name = control.Name().empty() ? "a control" : "control " + control.Name();
    throw Exception("The widget set has no peer for class " + std::string(peerClass) + " (" + name +
                    ")");
  }
  return found->second(control);
}

// Throws at the first class without a factory, so a gap shows here rather than when CreatePeer
// first meets such a control.
void TWidgetSet::CheckPeerClasses() const {
  for (const TControlClass& controlClass : ControlClasses()) {
    if (!FPeerFactories.contains(controlClass.Name)) {
      throw Exception("The widget set has no peer for class " + std::string(controlClass.Name));
    }
  }
}

// A backend that says it serves a command's service overrides its call; these are reached only
// by one that does not, and say so instead of doing nothing.
void TWidgetSet::CopyPicture(const TBitmap& /*picture*/) {
  throw Exception("This platform has no clipboard for pictures");
}

void TWidgetSet::SavePicture(const TBitmap& /*picture*/, const TSaveFileQuestion& /*question*/) {
  throw Exception("This platform cannot save pictures to files");
}

std::string TWidgetSet::AskSaveFile(const TSaveFileQuestion& /*question*/) {
  throw Exception("This platform has no save dialog");
}

// A second factory for the same class replaces the first.
void TWidgetSet::RegisterPeer(std::string_view peerClass, TPeerFactory factory) {
  FPeerFactories.insert_or_assign(std::string(peerClass), std::move(factory));
}

}  // namespace Toolkit
