#include "Toolkit/HeadlessWidgetSet.h"

#include <cstdio>

#include "Toolkit/Controls.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"

namespace Toolkit {

std::unique_ptr<TControlPeer> THeadlessWidgetSet::CreatePeer(TControl& /*control*/) {
  return nullptr;
}

void THeadlessWidgetSet::ProcessMessages() {
  if (OnProcessMessages) OnProcessMessages();
}

void THeadlessWidgetSet::HandleMessage() {
  if (OnHandleMessage) {
    OnHandleMessage();
  } else {
    Application->Terminate();
  }
}

void THeadlessWidgetSet::ShowErrorBox(const std::string& caption, const std::string& text) {
  if (OnErrorBox) {
    OnErrorBox(caption, text);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
}

std::int32_t THeadlessWidgetSet::MeasureTextHeight(const TFont& font) {
  // A line of the classic 8-point face is 13 pixels for characters 11 pixels high; other
  // heights keep the same proportion.
  const std::int32_t pixels = font.Height < 0 ? -font.Height : font.Height;
  return (pixels * 13 + 5) / 11;
}

THeadlessWidgetSet& HeadlessWidgetSet() {
  auto* headless = dynamic_cast<THeadlessWidgetSet*>(&Application->WidgetSet());
  if (headless == nullptr) throw Exception("The headless widget set is not the one linked");
  return *headless;
}

std::unique_ptr<TWidgetSet> CreateWidgetSet() {
  return std::make_unique<THeadlessWidgetSet>();
}

}  // namespace Toolkit
