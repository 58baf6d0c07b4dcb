#include "WebBackend/WebImagePeer.h"

#include <algorithm>

#include "Toolkit/Commands.h"
#include "WebBackend/WebWidgetSet.h"

namespace WebBackend {

using Toolkit::TPeerChange;

TWebImagePeer::TWebImagePeer(Toolkit::TImage& image)
    : TWebControlPeer(image, "canvas"),
      FImage(image),
      FAnnouncer(CreateChild(
          "div", Of(image.Parent()) != nullptr ? Of(image.Parent())->Element() : Page::Root)) {
  Page::SetAttribute(Element(), "class", "picture");
  Page::SetAttribute(Element(), "role", "img");
  Page::SetAttribute(FAnnouncer, "class", "announcer");
  Page::SetAttribute(FAnnouncer, "aria-live", "polite");
  if (!HasMenu()) return;
  // A click gives the picture the focus, where its commands' keys and its menu's key work,
  // while the tab order goes past it as the layout's does.
  Page::SetAttribute(Element(), "tabindex", "-1");
  Listen(Element(), Page::TEventType::Menu, [this] { OpenMenu(); });
  Listen(Element(), Page::TEventType::Command, [this] { RunChosen(TheWidgetSet().EventDetail()); });
}

bool TWebImagePeer::HasMenu() const {
  const std::vector<Toolkit::TCommand>* commands = FImage.Commands();
  return commands != nullptr &&
         std::any_of(commands->begin(), commands->end(), [](const Toolkit::TCommand& command) {
           return Toolkit::CommandOffered(command);
         });
}

void TWebImagePeer::OpenMenu() {
  // The commands this page serves, in their order, greyed where they cannot run now; an item
  // reports its place in the menu, which FMenuCommands maps to its command.
  std::vector<Page::TMenuItem> items;
  FMenuCommands.clear();
  const std::vector<Toolkit::TCommand>& commands = *FImage.Commands();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const Toolkit::TCommand& command = commands[i];
    if (!Toolkit::CommandOffered(command)) continue;
    items.push_back({command.Caption, command.ShortCut.Text(), Toolkit::CommandEnabled(command)});
    FMenuCommands.push_back(i);
  }
  Page::OpenMenu(Element(), items);
}

void TWebImagePeer::RunChosen(int item) {
  if (item < 0 || static_cast<std::size_t>(item) >= FMenuCommands.size()) return;
  const std::vector<Toolkit::TCommand>& commands = *FImage.Commands();
  const std::size_t index = FMenuCommands[static_cast<std::size_t>(item)];
  if (index < commands.size()) Toolkit::RunCommand(commands[index]);
}

TWebImagePeer::~TWebImagePeer() {
  TheWidgetSet().ImageGone(*this);
  RemoveChild(FAnnouncer);
}

void TWebImagePeer::ApplyChange(TPeerChange what) {
  switch (what) {
    case TPeerChange::Bounds:
      TWebControlPeer::ApplyChange(what);
      // A canvas's own size is its number of pixels; setting it clears the canvas.
      Page::SetAttribute(Element(), "width", std::to_string(FImage.Width()));
      Page::SetAttribute(Element(), "height", std::to_string(FImage.Height()));
      if (const Toolkit::TRect cue = Toolkit::FocusCueRect(FImage); HasMenu())
        Page::SetFocusCue(Element(), cue.Left, cue.Top, cue.Right, cue.Bottom);
      TheWidgetSet().PictureChanged(*this);
      break;
    case TPeerChange::Picture:
      TheWidgetSet().PictureChanged(*this);
      break;
    case TPeerChange::Accessibility:
      TWebControlPeer::ApplyChange(what);
      // The polite live region says what is put in it: it is emptied as a drawing starts, so
      // that the words of the next finished one are news even when they are the same.
      switch (const Toolkit::TNotice notice = FFinishNotice.Changed(FImage); notice.Action) {
        case Toolkit::TNoticeAction::Withdraw:
          Page::SetText(FAnnouncer, "");
          break;
        case Toolkit::TNoticeAction::Announce:
          Page::SetText(FAnnouncer, notice.Text);
          break;
        case Toolkit::TNoticeAction::None:
          break;
      }
      break;
    case TPeerChange::Color:
    case TPeerChange::Font:
      // The picture shows nothing of the control's own colour where it has no bitmap.
      break;
    default:
      TWebControlPeer::ApplyChange(what);
      break;
  }
}

void TWebImagePeer::Paint() {
  const Toolkit::TBitmap* picture = FImage.Picture();
  if (picture == nullptr || picture->Width() <= 0 || picture->Height() <= 0) {
    Page::SetAttribute(Element(), "width", std::to_string(FImage.Width()));
    return;
  }
  const std::size_t count =
      static_cast<std::size_t>(picture->Width()) * static_cast<std::size_t>(picture->Height());
  FRgba.resize(count * 4);
  const std::uint32_t* pixels = picture->Pixels();
  std::uint8_t* out = FRgba.data();
  for (std::size_t i = 0; i < count; ++i, out += 4) {
    const std::uint32_t pixel = pixels[i];  // 0xAARRGGBB
    out[0] = static_cast<std::uint8_t>(pixel >> 16);
    out[1] = static_cast<std::uint8_t>(pixel >> 8);
    out[2] = static_cast<std::uint8_t>(pixel);
    out[3] = 0xFF;
  }
  Page::PutImage(Element(), FRgba.data(), picture->Width(), picture->Height());
}

}  // namespace WebBackend
