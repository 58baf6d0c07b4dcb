/*
 * Stands in for a windowing system by recording what controls ask of it. The constructor registers
 * one peer factory for each entry of ControlClasses(), and the peers made append their events to
 * the set's shared PeerEvents, so the order across controls is kept. Message, error-box and
 * picture calls go to hooks or lists on the same object, which callers reach through
 * HeadlessWidgetSet().
 */
#include "Toolkit/HeadlessWidgetSet.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Toolkit/ControlClasses.h"
#include "Toolkit/Controls.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"

namespace Toolkit {
namespace {

class TRecordingPeer : public TControlPeer {
 public:
  TRecordingPeer(THeadlessWidgetSet& widgetSet, const TControl& control)
      : FWidgetSet(widgetSet), FControl(control) {
    Record(TPeerEvent::TKind::Made);
  }
  // The control is being freed, but its name is still there.
  ~TRecordingPeer() override { Record(TPeerEvent::TKind::Freed); }
  TRecordingPeer(const TRecordingPeer&) = delete;
  TRecordingPeer& operator=(const TRecordingPeer&) = delete;

  void Changed(TPeerChange what) override { Record(TPeerEvent::TKind::Changed, what); }
  void SetFocus() override { Record(TPeerEvent::TKind::Focused); }

 private:
  // The name is read at each event, so a renamed control appears under its new name from then on.
  // For kinds other than Changed, the Bounds default is only filler.
  void Record(TPeerEvent::TKind kind, TPeerChange what = TPeerChange::Bounds) {
    FWidgetSet.PeerEvents.push_back(TPeerEvent{kind, FControl.Name(), what});
  }

  THeadlessWidgetSet& FWidgetSet;
  const TControl& FControl;
};

}  // namespace

THeadlessWidgetSet::THeadlessWidgetSet() {
  for (const TControlClass& controlClass : ControlClasses()) {
    // The factory captures this and each peer keeps a reference to the set, so the set must
    // outlive its peers.
    RegisterPeer(controlClass.Name, [this](TControl& control) {
      return std::make_unique<TRecordingPeer>(*this, control);
    });
  }
}

void THeadlessWidgetSet::ProcessMessages() {
  if (OnProcessMessages) OnProcessMessages();
}

// Returns without sleeping, whatever the timeout; the hook runs once per call.
void THeadlessWidgetSet::WaitMessages(std::int32_t /*milliseconds*/) {
  ProcessMessages();
}

void THeadlessWidgetSet::HandleMessage() {
  Application->Terminate();
}

void THeadlessWidgetSet::ShowErrorBox(const std::string& caption, const std::string& text) {
  if (OnErrorBox) {
    OnErrorBox(caption, text);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
}

std::int32_t THeadlessWidgetSet::MeasureTextHeight(const TFont& font) {
  if (LineHeight > 0) return LineHeight;
  // A line of the classic 8-point face is 13 pixels for characters 11 pixels high; other
  // heights keep the same proportion.
  const std::int32_t pixels = font.Height < 0 ? -font.Height : font.Height;
  // Adding 5 before dividing by 11 rounds to the nearest pixel: height -16 gives (208 + 5) / 11 =
  // 19.
  return (pixels * 13 + 5) / 11;
}

bool THeadlessWidgetSet::Serves(TCommandService service) const noexcept {
  return std::find(Services.begin(), Services.end(), service) != Services.end();
}

void THeadlessWidgetSet::CopyPicture(const TBitmap& picture) {
  // Only the address is kept, so an entry is usable only while the caller's bitmap lives.
  CopiedPictures.push_back(&picture);
}

void THeadlessWidgetSet::SavePicture(const TBitmap& /*picture*/,
                                     const TSaveFileQuestion& question) {
  SaveQuestions.push_back(question);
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
