// The form and the application object. A form is a top-level window made from its layout;
// the application makes forms, runs the message loop until it is marked as ending, handles
// waiting messages on request and shows the default error report for an exception that
// leaves an event handler. `Application` is the toolkit's one application object.
#pragma once

#include <cstdint>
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
  /// tab order when it first becomes active.
  void Show();
  /// Asks the form to close; for the main form that marks the application as ending.
  void Close();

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

  /// Shows the main form and handles messages until the application is marked as ending.
  /// Then the run ends the program's use of the toolkit: it frees the forms with their
  /// controls, last made first, and then the backend. Without a main form only that ending is
  /// left to do. Afterwards no form can be made.
  void Run();
  /// Handles every waiting message, then returns.
  void ProcessMessages();
  /// Marks the application as ending.
  void Terminate() noexcept { FTerminated = true; }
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

  /// Runs an event handler, reporting any exception that leaves it. Backends call handlers
  /// only through this.
  void CallHandler(const std::function<void()>& handler);

  /// The backend; throws once the run has ended it.
  TWidgetSet& WidgetSet();

 private:
  friend class TForm;
  void AddForm(TForm& form, const TFormClassInfo& info);
  /// Frees the forms, last made first, and then the backend.
  void Finish() noexcept;

  std::unique_ptr<TWidgetSet> FWidgetSet;
  TForm* FMainForm = nullptr;
  std::string FTitle;
  bool FTerminated = false;
  bool FFinished = false;
};

/// The toolkit's application object, made before the program's own code runs.
extern TApplication* const Application;

/// The default title for a program file path: the file name up to its first full stop, every
/// character after the first in lower case.
std::string DefaultTitle(const std::string& programPath);

}  // namespace Toolkit
