#include "Toolkit/Forms.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Toolkit/EventLog.h"
#include "Toolkit/Exceptions.h"

namespace Toolkit {
namespace {

std::string ProgramPath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

void CallLoaded(TComponent& component) {
  component.Loaded();
  for (std::size_t i = 0; i < component.ComponentCount(); ++i) CallLoaded(*component.Components(i));
}

// Scales the bounds of every control inside `parent`, however deeply nested, by m / d. A
// nested control's bounds are relative to its parent's client area, which grows alike.
void ScaleControls(const TControl& parent, std::int32_t m, std::int32_t d) {
  for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
    TControl& control = *parent.Controls(i);
    control.SetBounds(MulDiv(control.Left(), m, d), MulDiv(control.Top(), m, d),
                      MulDiv(control.Width(), m, d), MulDiv(control.Height(), m, d));
    ScaleControls(control, m, d);
  }
}

TApplication& TheApplication() {
  static TApplication application;
  return application;
}

}  // namespace

TApplication* const Application = &TheApplication();

// ---- TForm ----

TForm::TForm(TComponent* owner) : TControl(owner) {}

TForm::~TForm() {
  if (Application->FMainForm == this) Application->FMainForm = nullptr;
}

bool TForm::ReadProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "PixelsPerInch") {
    FPixelsPerInch = LayoutInteger(value);
  } else if (name == "TextHeight") {
    FTextHeight = LayoutInteger(value);
  } else {
    return TControl::ReadProperty(name, value);
  }
  return true;
}

void TForm::InitializeFromLayout(const TFormClassInfo& info, TWidgetSet& widgetSet) {
  ReadFormLayout(*this, info);
  CallLoaded(*this);

  // The layout's pixels hold for its own screen. On another one the font keeps its size in
  // points, and the controls follow the height of a line of text in that font.
  const std::int32_t pixelsPerInch = widgetSet.ScreenPixelsPerInch();
  if (pixelsPerInch != FPixelsPerInch && FPixelsPerInch > 0) {
    TFont font = Font();
    font.Height = MulDiv(font.Height, pixelsPerInch, FPixelsPerInch);
    SetFont(font);
  }
  const std::int32_t textHeight = widgetSet.MeasureTextHeight(Font());
  if (textHeight != FTextHeight && FTextHeight > 0) ScaleControls(*this, textHeight, FTextHeight);
}

std::vector<TControl*> TForm::TabOrderList() const {
  std::vector<TControl*> list;
  for (std::size_t i = 0; i < ControlCount(); ++i) {
    if (Controls(i)->CanFocus()) list.push_back(Controls(i));
  }
  std::stable_sort(list.begin(), list.end(), [](const TControl* a, const TControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  return list;
}

void TForm::Show() {
  CreateHandles(Application->WidgetSet());
  FVisible = true;
  NotifyPeer(TPeerChange::Visible);
  const auto tabOrder = TabOrderList();
  if (!tabOrder.empty()) tabOrder.front()->SetFocus();
}

void TForm::Close() {
  LogEvent("close received");
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else if (FVisible) {
    FVisible = false;
    NotifyPeer(TPeerChange::Visible);
  }
}

// ---- TApplication ----

TApplication::TApplication() : TComponent(nullptr), FTitle(DefaultTitle(ProgramPath())) {}

TApplication::~TApplication() {
  // A program that never ran (the renderer, a test) ends here instead.
  Finish();
}

void TApplication::Initialize() {
  if (FFinished) throw Exception("The application has ended; its backend cannot start again");
  if (!FWidgetSet) {
    std::unique_ptr<TWidgetSet> widgetSet = CreateWidgetSet();
    widgetSet->CheckPeerClasses();
    FWidgetSet = std::move(widgetSet);
    // Where the program file cannot be found without the platform, its backend tells.
    if (FTitle.empty()) FTitle = DefaultTitle(FWidgetSet->ProgramFilePath());
  }
}

TWidgetSet& TApplication::WidgetSet() {
  Initialize();
  return *FWidgetSet;
}

void TApplication::Finish() noexcept {
  // A handler that still waits belongs to a control that is about to go.
  FWaitingHandlers.clear();
  // The forms and their controls go before the backend that shows them, so every peer is
  // freed while its backend still stands.
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  // From here on nothing can start the backend again, not even while it is being freed.
  FFinished = true;
  FWidgetSet.reset();
}

void TApplication::AddForm(TForm& form, const TFormClassInfo& info) {
  if (FMainForm == nullptr) FMainForm = &form;
  form.InitializeFromLayout(info, WidgetSet());
}

void TApplication::Run() {
  if (FMainForm != nullptr) {
    try {
      FMainForm->Show();
    } catch (const std::exception& error) {
      // Without its window there is nothing the program could do; the user is told why.
      const std::string reason = ErrorBoxText(error.what());
      WidgetSet().ShowStartFailure(FTitle, reason, FTitle + ": cannot start: " + reason);
      Finish();
      std::exit(EXIT_FAILURE);
    }
    while (!FTerminated) {
      WidgetSet().HandleMessage();
      RunWaitingHandlers();
    }
  }
  Finish();
}

void TApplication::ProcessMessages() {
  WidgetSet().ProcessMessages();
  // A handler under way at the limit has returned by now if one was waiting on it, so here,
  // below the limit, the handlers kept meanwhile run in its place.
  RunWaitingHandlers();
}

void TApplication::WaitMessages(std::int32_t milliseconds) {
  // Once the application is ending nothing is worth waiting for: what waits is handled, as
  // ProcessMessages does, and the caller sees Terminated at once.
  if (FTerminated) {
    WidgetSet().ProcessMessages();
  } else {
    WidgetSet().WaitMessages(milliseconds);
  }
  RunWaitingHandlers();
}

std::string TApplication::ErrorBoxText(const std::string& message) {
  return message.ends_with('.') ? message : message + '.';
}

void TApplication::HandleException(const std::exception& error) {
  WidgetSet().ShowErrorBox(FTitle, ErrorBoxText(error.what()));
}

void TApplication::Terminate() {
  if (!FTerminated) {
    const std::size_t dropped = std::erase_if(FWaitingHandlers, [](const TWaitingHandler& waiting) {
      return waiting.Kind == THandlerKind::Press;
    });
    if (dropped > 0) LogEvent("presses dropped " + std::to_string(dropped));
  }
  FTerminated = true;
}

void TApplication::CallHandler(std::function<void()> handler, THandlerKind kind) {
  const auto dropped = [this, kind] {
    if (!FTerminated || kind != THandlerKind::Press) return false;
    LogEvent("presses dropped 1");
    return true;
  };
  if (dropped()) return;
  if (FHandlerDepth >= MaxHandlerNesting) {
    FWaitingHandlers.push_back({std::move(handler), kind});
    return;
  }
  // The user's earlier actions come first, and one of them may have closed the window.
  RunWaitingHandlers();
  if (dropped()) return;
  RunHandler(handler);
}

void TApplication::RequestClose(TForm& form) {
  RunHandler([&form] { form.Close(); });
}

void TApplication::RunWaitingHandlers() {
  while (FHandlerDepth < MaxHandlerNesting && !FWaitingHandlers.empty()) {
    const std::function<void()> handler = std::move(FWaitingHandlers.front().Handler);
    FWaitingHandlers.pop_front();
    RunHandler(handler);
  }
}

void TApplication::RunHandler(const std::function<void()>& handler) {
  struct TLevel {
    std::int32_t& Depth;
    explicit TLevel(std::int32_t& depth) : Depth(depth) { ++Depth; }
    ~TLevel() { --Depth; }
    TLevel(const TLevel&) = delete;
    TLevel& operator=(const TLevel&) = delete;
  } level(FHandlerDepth);
  try {
    handler();
  } catch (const std::exception& error) {
    HandleException(error);
  }
}

std::string DefaultTitle(const std::string& programPath) {
  std::string name = std::filesystem::path(programPath).filename().string();
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 1; i < name.size(); ++i) {
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return name;
}

}  // namespace Toolkit
