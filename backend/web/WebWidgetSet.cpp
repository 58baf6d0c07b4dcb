#include "WebBackend/WebWidgetSet.h"

#include <algorithm>
#include <chrono>

#include "Toolkit/Colors.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Forms.h"
#include "Toolkit/PngEncoder.h"
#include "WebBackend/WebButtonPeer.h"
#include "WebBackend/WebCheckBoxPeer.h"
#include "WebBackend/WebControlPeer.h"
#include "WebBackend/WebEditPeer.h"
#include "WebBackend/WebFormPeer.h"
#include "WebBackend/WebImagePeer.h"
#include "WebBackend/WebLabelPeer.h"
#include "WebBackend/WebMemoPeer.h"
#include "WebBackend/WebRadioGroupPeer.h"
#include "WebBackend/WebSpinEditPeer.h"
#include "WebBackend/WebTrackBarPeer.h"

namespace WebBackend {

TWebWidgetSet& TheWidgetSet() {
  auto* widgetSet = dynamic_cast<TWebWidgetSet*>(&Toolkit::Application->WidgetSet());
  if (widgetSet == nullptr) throw Toolkit::Exception("The web widget set is not the one linked");
  return *widgetSet;
}

TWebWidgetSet::TWebWidgetSet() {
  // The page's colours follow the visitor's scheme, dark ones included, through CSS's own
  // system colours; the toolkit's readability rule then keeps the memo's text dark on yellow.
  Toolkit::SetSystemColor(Toolkit::clBtnFace, Page::SchemeColor("ButtonFace"));
  Toolkit::SetSystemColor(Toolkit::clWindowText, Page::SchemeColor("CanvasText"));
  Toolkit::SetSystemColor(Toolkit::clWindow, Page::SchemeColor("Canvas"));
  // Text is measured once the page's face is there, or the layout would scale for another.
  Page::WaitForFonts();
  RegisterPeer<Toolkit::TForm, TWebFormPeer>();
  RegisterPeer<Toolkit::TImage, TWebImagePeer>();
  RegisterPeer<Toolkit::TButton, TWebButtonPeer>();
  RegisterPeer<Toolkit::TMemo, TWebMemoPeer>();
  RegisterPeer<Toolkit::TRadioGroup, TWebRadioGroupPeer>();
  RegisterPeer<Toolkit::TLabel, TWebLabelPeer>();
  RegisterPeer<Toolkit::TCheckBox, TWebCheckBoxPeer>();
  RegisterPeer<Toolkit::TEdit, TWebEditPeer>();
  RegisterPeer<Toolkit::TTrackBar, TWebTrackBarPeer>();
  RegisterPeer<Toolkit::TSpinEdit, TWebSpinEditPeer>();
  FCanCopy = Page::CanCopyPictures();
  // The clipboard's refusal arrives after CopyPicture has returned; it is reported as the
  // desktop reports a clipboard it cannot have, in the error box.
  Route(Page::Root, Page::TEventType::Refused, [] {
    Toolkit::Application->CallHandler([] {
      throw Toolkit::Exception(
          "The picture could not be put on the clipboard, which the "
          "browser refused");
    });
  });
}

bool TWebWidgetSet::Serves(Toolkit::TCommandService service) const noexcept {
  switch (service) {
    case Toolkit::TCommandService::Clipboard:
      return FCanCopy;
    case Toolkit::TCommandService::SaveFile:
      return true;
    case Toolkit::TCommandService::SecondWindow:
      // The page is the main form's block; another form is a page of its own, which a link
      // opens.
      return false;
  }
  return false;
}

void TWebWidgetSet::CopyPicture(const Toolkit::TBitmap& picture) {
  Page::CopyPng(Toolkit::EncodePng(picture));
}

void TWebWidgetSet::SavePicture(const Toolkit::TBitmap& picture,
                                const Toolkit::TSaveFileQuestion& question) {
  Page::DownloadPng(Toolkit::EncodePng(picture), question.FileName);
}

void TWebWidgetSet::ProcessMessages() {
  ++FHandlings;
  // The screen shows one picture a frame: in the middle of a drawing the bitmap is copied to
  // the canvas only once the last copy has been shown, which spares most of the 57 copies of
  // a drawing on a fast machine and none of what the screen shows. Before the program sleeps
  // the last picture is always put.
  if (!Page::AwaitingFrame()) PaintPictures();
  ReportStatus(false);
  Page::Yield();
  HandleQueued();
}

void TWebWidgetSet::HandleMessage() {
  PaintPictures();
  ReportStatus(Toolkit::Application->HandlerDepth() == 0);
  Page::WaitForEvent();
  ReportStatus(false);
  HandleQueued();
}

void TWebWidgetSet::WaitMessages(std::int32_t milliseconds) {
  using TClock = std::chrono::steady_clock;
  const TClock::time_point end = TClock::now() + std::chrono::milliseconds(milliseconds);
  ProcessMessages();
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - TClock::now()).count();
    if (Toolkit::Application->Terminated() || left <= 0) break;
    // The picture as it is now shows while the program sleeps.
    PaintPictures();
    ReportStatus(false);
    Page::WaitForEventFor(static_cast<std::int32_t>(left));
    HandleQueued();
  }
}

void TWebWidgetSet::HandleQueued() {
  Page::TEvent event;
  while (Page::TakeEvent(event)) {
    const auto route = FRoutes.find({event.Element, event.Type});
    if (route == FRoutes.end()) continue;
    // A copy, since the handler may take its own control's peer away.
    const std::function<void()> handler = route->second;
    FDetail = event.Detail;
    handler();
    ReportStatus(false);
  }
}

void TWebWidgetSet::ReportStatus(bool idle) {
  // The nesting is the application's own; every handling of messages inside a handler reports
  // it, which is where the deepest is reached.
  const std::int32_t depth = Toolkit::Application->HandlerDepth();
  FDeepest = std::max(FDeepest, depth);
  Page::SetStatus(idle, depth, FDeepest, FHandlings);
}

void TWebWidgetSet::ShowErrorBox(const std::string& caption, const std::string& text) {
  PaintPictures();
  ReportStatus(false);
  Page::ShowErrorBox(caption, text);
}

std::int32_t TWebWidgetSet::MeasureTextHeight(const Toolkit::TFont& font) {
  const TCssFont css = CssFont(font);
  return Page::LineHeight(css.Style, css.PixelSize, css.Family);
}

void TWebWidgetSet::Route(int element, Page::TEventType type, std::function<void()> handler) {
  FRoutes[{element, type}] = std::move(handler);
}

void TWebWidgetSet::Forget(int element) {
  std::erase_if(FRoutes, [element](const auto& route) { return route.first.first == element; });
}

void TWebWidgetSet::PictureChanged(TWebImagePeer& image) {
  if (std::find(FChangedImages.begin(), FChangedImages.end(), &image) == FChangedImages.end())
    FChangedImages.push_back(&image);
}

void TWebWidgetSet::ImageGone(TWebImagePeer& image) {
  std::erase(FChangedImages, &image);
}

void TWebWidgetSet::PaintPictures() {
  for (TWebImagePeer* image : FChangedImages) image->Paint();
  FChangedImages.clear();
}

}  // namespace WebBackend

std::unique_ptr<Toolkit::TWidgetSet> Toolkit::CreateWidgetSet() {
  return std::make_unique<WebBackend::TWebWidgetSet>();
}
