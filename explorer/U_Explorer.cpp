#include "Explorer/U_Explorer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

#include "Program/SeedGeometry.h"
#include "Render/Growth.h"
#include "Spirals/SpiralColours.h"
#include "Spirals/SpiralPainter.h"
#include "Spirals/SpiralReport.h"
#include "Toolkit/EventLog.h"
#include "U_Explorer_dfm.h"
#ifdef VANTRELLE_HAS_PICTURE_FILES
#include "Render/Pictures.h"
#include "Toolkit/OutputFile.h"
#include "Toolkit/PictureFile.h"
#endif

using namespace Toolkit;

TExplorerForm* ExplorerForm = nullptr;

namespace {

// Thrown from a drawing's pause to give the drawing up: a newer state came, or the window went.
struct TDrawingGivenUp {};

// How often a drawing lets the window handle its messages, showing the picture so far: after
// so many of its pauses (1,024 seeds), or sooner once so long has passed: often enough that a
// drag is followed at once while many seeds are drawn, seldom enough that the window's 901
// seeds are drawn in one go.
constexpr std::int32_t PausesBetweenMessages = 64;
constexpr std::chrono::milliseconds MessagesEvery{30};
// The growth's pace: sixteen seeds a step, about 25 steps a second.
constexpr std::chrono::milliseconds GrowthStep{40};
// From so many seeds on, a drawing's spiral analysis (some 40 ms for 100,000) runs aside while
// the window handles its messages; below, it takes less than the handling would.
constexpr std::int32_t AnalysisAsideFrom = 10'000;
// How long the window handles its messages at a time while it waits for an analysis aside,
// and then waits for the analysis alone: the analysis's end is seen within the sum of the two.
constexpr std::int32_t AnalysisMessagesFor = 4;
constexpr std::chrono::milliseconds AnalysisWaitFor{1};

std::int64_t Milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Whether two options draw the same seeds, whose analysis therefore holds for both.
bool SameSeeds(const Render::TRenderOptions& a, const Render::TRenderOptions& b) {
  return a.Rotation == b.Rotation && a.Turn == b.Turn && a.Style == b.Style && a.Seeds == b.Seeds &&
         a.Size == b.Size;
}

// Sets a flag for as long as it lives, and puts its value back after.
class TFlagSet {
 public:
  explicit TFlagSet(bool& flag) : FFlag(flag), FOuter(std::exchange(flag, true)) {}
  ~TFlagSet() { FFlag = FOuter; }
  TFlagSet(const TFlagSet&) = delete;
  TFlagSet& operator=(const TFlagSet&) = delete;

 private:
  bool& FFlag;
  bool FOuter;
};

std::string TurnName(const Render::TRenderOptions& options) {
  if (options.Turn) return options.Turn->Name;
  return std::string(SeedGeometry::TurnNames.at(static_cast<std::size_t>(options.Rotation)));
}

// What a finished picture shows, in words, for a screen reader.
std::string Description(const Render::TRenderOptions& options, const std::string& counts) {
  std::string text = "Sunflower of " + std::to_string(options.Seeds) +
                     (options.Seeds == 1 ? " seed" : " seeds") + ", each turned " +
                     TurnName(options) + " from the one before, " +
                     (options.Style == 0 ? "seeds of one size on a square-root spiral"
                                         : "seeds that grow on a linear spiral");
  if (options.ColourBy != 0) {
    text += ", coloured by " + std::to_string(options.ColourBy) + " arms";
  }
  if (options.Spirals) text += ", the spirals drawn";
  return text + "; spirals near the rim: " + counts;
}

#ifdef VANTRELLE_HAS_PICTURE_FILES
bool EndsWith(std::string text, std::string_view end) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.ends_with(end);
}
#endif

// A whole number with its thousands grouped, as a person writes it: "100,000".
std::string Grouped(std::int32_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t left = digits.size() - i;
    if (i > 0 && digits[i - 1] != '-' && left % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// Whether an analysis can run on a thread of its own: not in a page built without threads.
constexpr bool AnalysisCanGoAside() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

std::shared_ptr<const Spirals::TDrawingSpirals> Analyse(const Render::TRenderOptions& options) {
  return std::make_shared<const Spirals::TDrawingSpirals>(
      Spirals::AnalyseDrawing(Render::TurnOf(options), options.Style,
                              TPoint{options.Size / 2, options.Size / 2}, options.Seeds));
}

}  // namespace

// One analysis on a thread of its own. The thread writes the result (or what it threw) and
// then marks it done; the window's thread reads them only once it is done.
struct TExplorerForm::TAnalysisRun {
  explicit TAnalysisRun(const Render::TRenderOptions& options) : Options(options) {}
  ~TAnalysisRun() {
    if (Worker.joinable()) Worker.join();
  }
  TAnalysisRun(const TAnalysisRun&) = delete;
  TAnalysisRun& operator=(const TAnalysisRun&) = delete;

  // Throws std::system_error where no thread can be started.
  void Start() {
    Worker = std::thread([this] {
      try {
        Result = Analyse(Options);
      } catch (...) {
        Fault = std::current_exception();
      }
      const std::lock_guard lock(Mutex);
      Done = true;
      Ended.notify_all();
    });
  }
  bool Finished() {
    const std::lock_guard lock(Mutex);
    return Done;
  }
  // Waits up to `time` for the analysis to end; whether it has.
  bool WaitFor(std::chrono::milliseconds time) {
    std::unique_lock lock(Mutex);
    return Ended.wait_for(lock, time, [this] { return Done; });
  }
  // The result, once Finished; what the analysis threw is thrown here.
  std::shared_ptr<const Spirals::TDrawingSpirals> Take() {
    Worker.join();
    if (Fault) std::rethrow_exception(Fault);
    return Result;
  }

  const Render::TRenderOptions Options;
  std::shared_ptr<const Spirals::TDrawingSpirals> Result;
  std::exception_ptr Fault;
  std::mutex Mutex;
  std::condition_variable Ended;
  bool Done = false;
  std::thread Worker;
};

TExplorerForm::TExplorerForm(TComponent* owner) : TForm(owner) {}

TExplorerForm::~TExplorerForm() = default;

const TFormClassInfo& TExplorerForm::ClassInfo() {
  using F = TExplorerForm;
  static const TFormClassInfo info{
      "TExplorerForm",
      U_Explorer_dfm,
      {PublishedField("TurnLabel", &F::TurnLabel), PublishedField("TurnEdit", &F::TurnEdit),
       PublishedField("TurnBar", &F::TurnBar), PublishedField("TurnBox", &F::TurnBox),
       PublishedField("StyleBox", &F::StyleBox), PublishedField("SeedsLabel", &F::SeedsLabel),
       PublishedField("SeedsEdit", &F::SeedsEdit), PublishedField("SpiralsBox", &F::SpiralsBox),
       PublishedField("ColourBox", &F::ColourBox), PublishedField("CountsLabel", &F::CountsLabel),
       PublishedField("TableBox", &F::TableBox), PublishedField("GrowBtn", &F::GrowBtn),
       PublishedField("SaveBtn", &F::SaveBtn), PublishedField("CopyBtn", &F::CopyBtn),
       PublishedField("NoteLabel", &F::NoteLabel), PublishedField("Picture", &F::Picture),
       PublishedField("TableMemo", &F::TableMemo)},
      {PublishedMethod("TurnEditChange", &F::TurnEditChange),
       PublishedMethod("TurnBarChange", &F::TurnBarChange),
       PublishedMethod("TurnBoxClick", &F::TurnBoxClick),
       PublishedMethod("StyleBoxClick", &F::StyleBoxClick),
       PublishedMethod("SeedsEditChange", &F::SeedsEditChange),
       PublishedMethod("SeedsEditHeld", &F::SeedsEditHeld),
       PublishedMethod("SpiralsBoxClick", &F::SpiralsBoxClick),
       PublishedMethod("ColourBoxClick", &F::ColourBoxClick),
       PublishedMethod("TableBoxClick", &F::TableBoxClick),
       PublishedMethod("GrowBtnClick", &F::GrowBtnClick),
       PublishedMethod("SaveBtnClick", &F::SaveBtnClick),
       PublishedMethod("CopyBtnClick", &F::CopyBtnClick)}};
  return info;
}

void TExplorerForm::Explore(const Render::TRenderOptions& options,
                            const std::vector<std::string>& notes) {
  FOptions = options;
  FOptions.Output.clear();
  if (Picture->Picture() == nullptr) {
    FitPicture(FOptions.Size);
  } else {
    FOptions.Size = Picture->Picture()->Width();
  }
  std::string start;
  for (const std::string& note : notes) start += (start.empty() ? "" : " ") + note;
  for (std::string& note : FNotes) note.clear();
  SetNote(TNoteSource::Start, start);
  ShowOptions();
  OptionsChanged();
}

void TExplorerForm::FitPicture(std::int32_t size) {
  // The picture is the renderer's, pixel for pixel, so it keeps its size on every screen; the
  // window grows with it, and the table below moves down.
  const std::int32_t grow = std::max(size - Picture->Width(), 0);
  Picture->SetBounds(Picture->Left(), Picture->Top(), size, size);
  TableMemo->SetBounds(TableMemo->Left(), TableMemo->Top() + grow, TableMemo->Width() + grow,
                       TableMemo->Height());
  SetBounds(Left(), Top(), Width() + grow, Height() + grow);
}

void TExplorerForm::SetNote(TNoteSource source, std::string note) {
  FNotes[static_cast<std::size_t>(source)] = std::move(note);
  std::string text;
  for (const std::string& each : FNotes) {
    if (each.empty()) continue;
    if (!text.empty()) text += ' ';
    text += each;
  }
  NoteLabel->SetCaption(text);
}

void TExplorerForm::ShowOptions() {
  const TFlagSet syncing(FSyncing);
  const Explorer::TTurnSetting turn{FOptions.Turn ? 0 : FOptions.Rotation, FOptions.Turn};
  TurnEdit->SetText(Explorer::TurnText(turn));
  TurnBar->SetPosition(Explorer::TurnPosition(Render::TurnOf(FOptions)));
  TurnBox->SetItemIndex(turn.Turn ? -1 : turn.Rotation);
  StyleBox->SetItemIndex(FOptions.Style);
  SeedsEdit->SetValue(FOptions.Seeds);
  SpiralsBox->SetChecked(FOptions.Spirals);
  if (std::find(FColourChoices.begin(), FColourChoices.end(), FOptions.ColourBy) ==
      FColourChoices.end()) {
    FColourChoices.push_back(FOptions.ColourBy);
    TStrings items = ColourBox->Items();
    std::vector<std::string> lines = items.Lines();
    lines.push_back(std::to_string(FOptions.ColourBy) + " arms");
    items.Assign(lines);
    ColourBox->SetItems(items);
  }
  ColourBox->SetItemIndex(static_cast<std::int32_t>(
      std::find(FColourChoices.begin(), FColourChoices.end(), FOptions.ColourBy) -
      FColourChoices.begin()));
}

void TExplorerForm::SetTurn(const Explorer::TTurnSetting& turn, TTurnSource from) {
  FOptions.Rotation = turn.Turn ? 0 : turn.Rotation;
  FOptions.Turn = turn.Turn;
  SetNote(TNoteSource::Turn, {});
  const TFlagSet syncing(FSyncing);
  if (from != TTurnSource::Edit) TurnEdit->SetText(Explorer::TurnText(turn));
  if (from != TTurnSource::Bar) {
    TurnBar->SetPosition(Explorer::TurnPosition(Render::TurnOf(FOptions)));
  }
  if (from != TTurnSource::Box) TurnBox->SetItemIndex(turn.Turn ? -1 : turn.Rotation);
}

void TExplorerForm::TurnEditChange(TObject* /*sender*/) {
  if (FSyncing) return;
  const auto read = Explorer::ReadTurn(TurnEdit->Text());
  if (const auto* fault = std::get_if<std::string>(&read)) {
    SetNote(TNoteSource::Turn, *fault + " The picture keeps the last turn that could be read.");
    return;
  }
  SetTurn(std::get<Explorer::TTurnSetting>(read), TTurnSource::Edit);
  OptionsChanged();
}

void TExplorerForm::TurnBarChange(TObject* /*sender*/) {
  if (FSyncing) return;
  SetTurn(Explorer::PositionTurn(TurnBar->Position()), TTurnSource::Bar);
  OptionsChanged();
}

void TExplorerForm::TurnBoxClick(TObject* /*sender*/) {
  if (FSyncing || TurnBox->ItemIndex() < 0) return;
  SetTurn(Explorer::TTurnSetting{TurnBox->ItemIndex(), std::nullopt}, TTurnSource::Box);
  OptionsChanged();
}

void TExplorerForm::StyleBoxClick(TObject* /*sender*/) {
  if (FSyncing || StyleBox->ItemIndex() < 0) return;
  FOptions.Style = StyleBox->ItemIndex();
  OptionsChanged();
}

void TExplorerForm::SeedsEditChange(TObject* /*sender*/) {
  // The number edit holds its value from 1 to 100,000 itself, and tells when it did
  // (SeedsEditHeld, after this).
  if (FSyncing) return;
  const std::int32_t seeds = SeedsEdit->Value();
  FOptions.Seeds = seeds;
  SetNote(TNoteSource::Seeds, {});
  if (FOptions.ColourBy > seeds) {
    SetNote(TNoteSource::Colours, "Colouring by " + std::to_string(FOptions.ColourBy) +
                                      " arms needs as many seeds; the seeds are yellow again.");
    FOptions.ColourBy = 0;
    const TFlagSet syncing(FSyncing);
    ColourBox->SetItemIndex(0);
  }
  OptionsChanged();
}

void TExplorerForm::SeedsEditHeld(TObject* /*sender*/) {
  const std::int32_t seeds = SeedsEdit->Value();
  SetNote(TNoteSource::Seeds, "Seeds go from " + Grouped(SeedsEdit->MinValue()) + " to " +
                                  Grouped(SeedsEdit->MaxValue()) +
                                  ": the number typed is drawn as " + Grouped(seeds) +
                                  (seeds == 1 ? " seed." : " seeds."));
}

void TExplorerForm::SpiralsBoxClick(TObject* /*sender*/) {
  if (FSyncing) return;
  FOptions.Spirals = SpiralsBox->Checked();
  OptionsChanged();
}

void TExplorerForm::ColourBoxClick(TObject* /*sender*/) {
  const std::int32_t index = ColourBox->ItemIndex();
  if (FSyncing || index < 0 || static_cast<std::size_t>(index) >= FColourChoices.size()) return;
  FOptions.ColourBy = FColourChoices[static_cast<std::size_t>(index)];
  SetNote(TNoteSource::Colours, {});
  OptionsChanged();
}

void TExplorerForm::TableBoxClick(TObject* /*sender*/) {
  // While many seeds are drawn their analysis is still to come, and the drawing's end shows
  // the table as the box says.
  if (FDrawing && FOptions.Seeds >= AnalysisAsideFrom &&
      !(FAnalysis && FAnalysed && SameSeeds(*FAnalysed, FOptions))) {
    return;
  }
  ShowCounts();
}

void TExplorerForm::GrowBtnClick(TObject* /*sender*/) {
  if (FGrowing) {
    // Stop: the drawing under way finishes the picture without waiting.
    FGrowing = false;
    GrowBtn->SetCaption("Grow");
    return;
  }
  FGrowing = true;
  GrowBtn->SetCaption("Stop");
  if (FDrawing) {
    FNewer = true;  // the drawing under way starts again as the growth
    return;
  }
  DrawNewest();
}

void TExplorerForm::OptionsChanged() {
  Application->WidgetSet().ShowQuery(Explorer::QueryOf(FOptions));
  if (FDrawing) {
    // The drawing under way sees this at its next pause and starts again with these options;
    // a new value ends the growth, which would otherwise replay at every step of a drag.
    FNewer = true;
    if (FGrowing) {
      FGrowing = false;
      GrowBtn->SetCaption("Grow");
    }
    return;
  }
  DrawNewest();
}

void TExplorerForm::DrawNewest() {
  const TFlagSet drawing(FDrawing);
  const bool busyBefore = Picture->Busy();
  Picture->SetBusy(true);
  struct TEndDrawing {
    TExplorerForm& Form;
    bool Busy;
    ~TEndDrawing() {
      Form.Picture->SetBusy(Busy);
      if (Form.FGrowing) {
        Form.FGrowing = false;
        Form.GrowBtn->SetCaption("Grow");
      }
    }
  } end{*this, busyBefore};
  for (;;) {
    FNewer = false;
    FLastMessages = Milliseconds();
    FPausesWithoutMessages = 0;
    try {
      DrawOnce();
    } catch (const TDrawingGivenUp&) {
      if (!FNewer) return;  // the window went
    }
    if (!FNewer) break;
    ++FReplacedDrawings;
  }
  ++FFinishedDrawings;
  ShowCounts();
  Picture->SetAccessibleDescription(
      Description(FOptions, Explorer::CountsWords(*AnalysisOf(FOptions))));
  LogEvent("explorer drawing finished", Picture->Picture());
}

void TExplorerForm::DrawOnce() {
  // A copy: a change handled in a pause replaces the options, and this drawing with them.
  const Render::TRenderOptions options = FOptions;
  const Spirals::TTurn turn = Render::TurnOf(options);
  TCanvas& canvas = Picture->Canvas();
  TBitmap& bitmap = *Picture->Picture();
  // The renderer draws on a new canvas.
  canvas.Pen = TPen{};
  canvas.Brush = TBrush{};
  canvas.PenPos = TPoint{};
  const auto pause = [this] { Pause(); };
  if (options.ColourBy != 0) {
    // Each seed in its colour from the start gives the picture the renderer's colouring of
    // the finished drawing gives.
    const std::shared_ptr<const Spirals::TDrawingSpirals> spirals = AnalysisOf(options, true);
    const std::vector<TColor> colours = Spirals::ArmColours(spirals->Seeds, options.ColourBy);
    Render::DrawGrowth(bitmap, spirals->Seeds, colours, pause);
  } else if (FAnalysis && FAnalysed && SameSeeds(*FAnalysed, options)) {
    const std::shared_ptr<const Spirals::TDrawingSpirals> spirals = FAnalysis;
    Render::DrawGrowth(bitmap, spirals->Seeds, {}, pause);
  } else {
    // The seeds first and their count after, so that a picture of many seeds shows while it
    // is drawn.
    Render::DrawGrowth(bitmap, Render::TGrowth{turn.Theta, options.Style, options.Seeds}, {},
                       pause);
  }
  const std::shared_ptr<const Spirals::TDrawingSpirals> spirals = AnalysisOf(options, true);
  if (options.Spirals) {
    Spirals::DrawFamilyLines(canvas, spirals->Seeds, spirals->Rings,
                             Spirals::OuterFamilies(spirals->Rings));
  }
}

void TExplorerForm::Pause() {
  if (FGrowing) {
    // The growth's pace: the picture so far shows, and messages are handled while the step
    // lasts.
    Application->WaitMessages(static_cast<std::int32_t>(GrowthStep.count()));
  } else if (++FPausesWithoutMessages >= PausesBetweenMessages ||
             Milliseconds() - FLastMessages >= MessagesEvery.count()) {
    Application->ProcessMessages();
  } else {
    return;
  }
  FPausesWithoutMessages = 0;
  FLastMessages = Milliseconds();
  GiveUpIfReplaced();
}

void TExplorerForm::GiveUpIfReplaced() {
  if (FNewer || Application->Terminated() || (Peer() != nullptr && !Visible())) {
    throw TDrawingGivenUp{};
  }
}

std::shared_ptr<const Spirals::TDrawingSpirals> TExplorerForm::AnalysisOf(
    const Render::TRenderOptions& options, bool drawing) {
  if (FAnalysis && FAnalysed && SameSeeds(*FAnalysed, options)) return FAnalysis;
  std::shared_ptr<const Spirals::TDrawingSpirals> analysis;
  if (drawing && AnalysisCanGoAside() && options.Seeds >= AnalysisAsideFrom) {
    analysis = AnalyseAside(options);
  }
  // In one piece where no thread could take it, or it is small.
  if (!analysis) analysis = Analyse(options);
  FAnalysis = std::move(analysis);
  FAnalysed = options;
  return FAnalysis;
}

std::shared_ptr<const Spirals::TDrawingSpirals> TExplorerForm::AnalyseAside(
    const Render::TRenderOptions& options) {
  // Handled here only: the window's messages, handled below, never ask for an analysis aside,
  // since the explorer's drawings do not nest.
  for (;;) {
    // An analysis that a newer state left behind is let go once it has ended, unless it is
    // of these seeds, which the drawing then takes.
    std::erase_if(FRuns, [&options](const std::unique_ptr<TAnalysisRun>& run) {
      return !SameSeeds(run->Options, options) && run->Finished();
    });
    const auto mine = std::find_if(FRuns.begin(), FRuns.end(), [&options](const auto& run) {
      return SameSeeds(run->Options, options);
    });
    if (mine != FRuns.end() && (*mine)->Finished()) {
      const std::unique_ptr<TAnalysisRun> run = std::move(*mine);
      FRuns.erase(mine);
      return run->Take();
    }
    if (mine == FRuns.end() && FRuns.empty()) {
      // One analysis at a time: one left behind still running would only slow this one.
      auto run = std::make_unique<TAnalysisRun>(options);
      try {
        run->Start();
      } catch (const std::system_error&) {
        return nullptr;
      }
      FRuns.push_back(std::move(run));
    }
    // The messages that come meanwhile are handled (at least once after the seeds, however
    // soon the analysis ends); a newer value among them gives this drawing up, and its analysis
    // ends aside.
    Application->WaitMessages(AnalysisMessagesFor);
    GiveUpIfReplaced();
    const auto waited = std::find_if(FRuns.begin(), FRuns.end(), [&options](const auto& run) {
      return SameSeeds(run->Options, options);
    });
    (waited != FRuns.end() ? *waited : FRuns.front())->WaitFor(AnalysisWaitFor);
  }
}

void TExplorerForm::ShowCounts() {
  const std::shared_ptr<const Spirals::TDrawingSpirals> spirals = AnalysisOf(FOptions);
  CountsLabel->SetCaption("Spirals near the rim: " + Explorer::CountsWords(*spirals));
  TableMemo->SetLines(TableBox->Checked() ? SplitLines(Spirals::CountsTable(*spirals), "\n")
                                          : TStrings{});

  // The colours offered: none, or by the arms of either family near the rim, and the arms
  // chosen last whatever the families.
  std::vector<std::int32_t> choices{0};
  for (const Spirals::TFamily& family : Spirals::OuterFamilies(spirals->Rings)) {
    if (family.Count > 0 && family.Count <= FOptions.Seeds &&
        std::find(choices.begin(), choices.end(), family.Count) == choices.end()) {
      choices.push_back(family.Count);
    }
  }
  if (std::find(choices.begin(), choices.end(), FOptions.ColourBy) == choices.end()) {
    choices.push_back(FOptions.ColourBy);
  }
  if (choices == FColourChoices) return;
  FColourChoices = choices;
  std::vector<std::string> lines;
  for (const std::int32_t arms : choices) {
    lines.push_back(arms == 0 ? std::string("No colours") : std::to_string(arms) + " arms");
  }
  TStrings items;
  items.Assign(lines);
  const TFlagSet syncing(FSyncing);
  ColourBox->SetItems(items);
  ColourBox->SetItemIndex(static_cast<std::int32_t>(
      std::find(choices.begin(), choices.end(), FOptions.ColourBy) - choices.begin()));
}

void TExplorerForm::SaveBtnClick(TObject* /*sender*/) {
#ifdef VANTRELLE_HAS_PICTURE_FILES
  TSaveFileQuestion question = PictureSaveQuestion();
  question.Title = "Save Sunflower As";
  question.MoreTypes = {{"SVG pictures", "svg"}, {"GIF animations of the growth", "gif"}};
  const std::string chosen = AskSaveFile(question);
  if (chosen.empty()) return;
  Render::TRenderOptions options = FOptions;
  std::string path = chosen;
  if (EndsWith(path, ".svg")) {
    options.Output = path;
    options.Format = Render::TPictureFormat::Svg;
  } else if (EndsWith(path, ".gif")) {
    options.Animation = path;
  } else {
    path = PathWithExtension(path, "png");
    options.Output = path;
    options.Format = Render::TPictureFormat::Png;
  }
  const std::shared_ptr<const Spirals::TDrawingSpirals> spirals =
      options.ColourBy != 0 || options.Spirals ? AnalysisOf(options) : nullptr;
  try {
    Render::DrawPicture(options, Render::TurnOf(options), spirals.get());
  } catch (const EWriteError& error) {
    std::string reason = error.Reason();
    if (!reason.empty()) {
      reason.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(reason.front())));
    }
    SetNote(TNoteSource::File, "The picture could not be saved as \"" + path + "\": " + reason +
                                   ". The file was left as it was.");
    return;
  }
  RememberSaveFolder(path);
  SetNote(TNoteSource::File, "Saved as \"" + path + "\".");
#else
  // Without files of its own the platform hands the picture over as it saves pictures.
  if (Picture->Picture() != nullptr && Application->WidgetSet().Serves(TCommandService::SaveFile)) {
    Application->WidgetSet().SavePicture(*Picture->Picture(), PictureSaveQuestion());
  }
#endif
}

void TExplorerForm::CopyBtnClick(TObject* /*sender*/) {
  for (const TCommand& command : *Picture->Commands()) {
    if (command.Needs == TCommandService::Clipboard) {
      if (!RunCommand(command)) {
        SetNote(TNoteSource::File, Picture->Picture() == nullptr
                                       ? "There is no picture to copy yet."
                                       : "This platform has no clipboard for pictures.");
      }
      return;
    }
  }
}
