// The form and the application object. A form is a top-level window made from its layout;
// the application makes forms, runs the message loop until it is marked as ending, handles
// waiting messages on request and shows the default error report for an exception that
// leaves an event handler. `Application` is the toolkit's one application object.
//
// Event handlers nest: one that handles waiting messages (a drawing) lets the user's next
// action run its handler inside it. Every platform has a limit to that nesting (the stack, the
// window system's own depth of nested calls), so the application lets handlers nest
// MaxHandlerNesting deep and no deeper. A handler the user starts beyond it is not lost: it
// waits, in the order it came, and runs as soon as a handler at the limit has returned, nested
// in the one below it; no handler that has started is held up by it. A close request is not
// one of them: it runs at once, however deep the nesting, and once it has marked the
// application as ending, the presses of buttons that wait and those that come later never
// start, so that the window goes as soon as the handlers under way have returned.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Toolkit/Controls.h"
#include "Toolkit/Layout.h"
#include "Toolkit/WidgetSet.h"

namespace Toolkit {

class TApplication;

/// What a handler the backend calls stands for, which decides whether it still runs once the
/// application is ending: a press of a button (which starts a drawing) starts nothing then;
/// any other command (an option chosen, an edit, a save the user has chosen) runs even after a
/// close, so that what the window shows and what the user asked for stay as they were.
enum class THandlerKind { Command, Press };

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  static constexpr std::string_view ClassName = "TForm";
  std::string_view PeerClass() const noexcept override { return ClassName; }

  /// The layout's pixels per inch and line height, which the scaling rule compares against.
  std::int32_t PixelsPerInch() const noexcept { return FPixelsPerInch; }
  std::int32_t TextHeight() const noexcept { return FTextHeight; }

  /// Makes the window and shows it (maximised when asked), focusing the first control in the
  /// tab order when it first becomes active; a form shown already comes to the front.
  void Show();
  /// Asks the form to close; for the main form that marks the application as ending, any
  /// other form's window is hidden, to be shown again by Show.
  void Close();
  /// Whether the form's window is to be seen: from Show to Close.
  bool Visible() const noexcept { return FVisible; }

  /// The focusable child controls in tab order.
  std::vector<TControl*> TabOrderList() const;

  bool ReadProperty(const std::string& name, const TLayoutValue& value) override;

  /// Reads the layout, then scales the controls for the screen: the font's height by the
  /// screen's dots per inch over PixelsPerInch, then the bounds of every control inside the
  /// form, however deeply nested, by a measured line over TextHeight. The form's own bounds
  /// are its window's outer box and keep the layout's size.
  void InitializeFromLayout(const TFormClassInfo& info, TWidgetSet& widgetSet);

 private:
  std::int32_t FPixelsPerInch = 96;
  std::int32_t FTextHeight = 13;
  bool FVisible = false;
};

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  /// Starts the backend. Called once, before any form is made; a form made without it starts
  /// the backend itself.
  void Initialize();

  /// Makes a form of class F owned by the application, stores it in `reference` and builds it
  /// from its layout (F::ClassInfo()). The first form made becomes the main form.
  template <class F>
  void CreateForm(F*& reference) {
    auto* form = new F(this);
    reference = form;
    AddForm(*form, F::ClassInfo());
  }

  /// Shows the main form and handles messages until the application is marked as ending;
  /// a main form whose window cannot be made ends the program with exit code 1, after one
  /// line on standard error that says why (and a box, where the platform can show one);
  /// commands still waiting beyond the nesting limit run before it stops (presses do not). Then the
  /// run ends the program's use of the toolkit: it frees the forms with their controls, last made
  /// first, and then the backend. Without a main form only that ending is left to do. Afterwards no
  /// form can be made.
  void Run();
  /// Handles every waiting message, then returns; then, below the nesting limit, the handlers
  /// that waited for it.
  void ProcessMessages();
  /// Handles the messages that come for `milliseconds`, as a paced animation does between its
  /// steps, returning early when one marks the application as ending; then, as ProcessMessages,
  /// the handlers that waited for it.
  void WaitMessages(std::int32_t milliseconds);
  /// Marks the application as ending. The presses that wait beyond the nesting limit are
  /// dropped, and a press that comes from then on never starts.
  void Terminate();
  bool Terminated() const noexcept { return FTerminated; }
  /// Whether the run is over: the forms and the backend are freed.
  bool Finished() const noexcept { return FFinished; }

  TForm* MainForm() const noexcept { return FMainForm; }
  /// The program file's name up to its first full stop, every character after the first in
  /// lower case.
  const std::string& Title() const noexcept { return FTitle; }

  /// The default error report for an exception that left an event handler: a stop box,
  /// captioned with the title, with the message and a full stop added when it lacks one.
  void HandleException(const std::exception& error);
  /// The text the error report shows for a message.
  static std::string ErrorBoxText(const std::string& message);

  /// How deep event handlers nest at most: each level is a handler, with the message handling
  /// it may do, on the stack and inside the platform's dispatch of the event that started it.
  /// The figure stays well inside the smallest of the platforms' own limits.
  static constexpr std::int32_t MaxHandlerNesting = 16;

  /// Runs an event handler, reporting any exception that leaves it; or, while MaxHandlerNesting
  /// handlers are under way, keeps it to run, after the ones kept before it, when one of them
  /// has returned. Backends call handlers only through this. A press does nothing once the
  /// application is ending.
  void CallHandler(std::function<void()> handler, THandlerKind kind = THandlerKind::Command);
  /// The platform asks the form to close (the close button, Alt+F4, the window manager): the
  /// form's Close runs at once, at any depth of nesting and before the handlers that wait, since
  /// it handles no messages and must not wait behind the presses it makes pointless.
  void RequestClose(TForm& form);
  /// How many handlers are under way, one inside the other.
  std::int32_t HandlerDepth() const noexcept { return FHandlerDepth; }
  /// How many handlers wait for the nesting to come below its limit.
  std::size_t WaitingHandlers() const noexcept { return FWaitingHandlers.size(); }

  /// The backend; throws once the run has ended it.
  TWidgetSet& WidgetSet();

 private:
  friend class TForm;
  void AddForm(TForm& form, const TFormClassInfo& info);
  /// Frees the forms, last made first, and then the backend.
  void Finish() noexcept;
  void RunHandler(const std::function<void()>& handler);
  /// Runs the waiting handlers in order while the nesting is below its limit.
  void RunWaitingHandlers();

  std::unique_ptr<TWidgetSet> FWidgetSet;
  TForm* FMainForm = nullptr;
  std::string FTitle;
  struct TWaitingHandler {
    std::function<void()> Handler;
    THandlerKind Kind;
  };
  std::deque<TWaitingHandler> FWaitingHandlers;
  std::int32_t FHandlerDepth = 0;
  bool FTerminated = false;
  bool FFinished = false;
};

/// The toolkit's application object, made before the program's own code runs.
extern TApplication* const Application;

/// The default title for a program file path: the file name up to its first full stop, every
/// character after the first in lower case.
std::string DefaultTitle(const std::string& programPath);

}  // namespace Toolkit
