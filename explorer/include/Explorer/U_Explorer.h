// The explorer: a form of its own (U_Explorer.dfm) that draws the sunflower for any turn per
// seed, any number of seeds and either style, as the renderer draws it, with its spirals
// counted, shown and coloured on request, the growth played sixteen seeds a step, and the
// picture saved or copied. Every change of a control draws the picture again at once; a change
// that comes while a picture is drawn (its messages handled on the way) is kept, and the drawing
// starts again with the newest state, so that drawings never nest and no stale one is left to
// finish. A value that cannot be read is answered in the form's note, and the last good
// picture stays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Explorer/ExplorerModel.h"
#include "Render/RenderOptions.h"
#include "Spirals/SpiralCounts.h"
#include "Toolkit/Forms.h"

class TExplorerForm : public Toolkit::TForm {
 public:
  explicit TExplorerForm(Toolkit::TComponent* owner);
  /// Waits for the analyses still running aside, whose results nobody takes any more.
  ~TExplorerForm() override;
  TExplorerForm(const TExplorerForm&) = delete;
  TExplorerForm& operator=(const TExplorerForm&) = delete;

  // Bound by name when the layout is read.
  Toolkit::TLabel* TurnLabel = nullptr;
  Toolkit::TEdit* TurnEdit = nullptr;
  Toolkit::TTrackBar* TurnBar = nullptr;
  Toolkit::TRadioGroup* TurnBox = nullptr;
  Toolkit::TRadioGroup* StyleBox = nullptr;
  Toolkit::TLabel* SeedsLabel = nullptr;
  Toolkit::TSpinEdit* SeedsEdit = nullptr;
  Toolkit::TCheckBox* SpiralsBox = nullptr;
  Toolkit::TRadioGroup* ColourBox = nullptr;
  Toolkit::TLabel* CountsLabel = nullptr;
  Toolkit::TCheckBox* TableBox = nullptr;
  Toolkit::TButton* GrowBtn = nullptr;
  Toolkit::TButton* SaveBtn = nullptr;
  Toolkit::TButton* CopyBtn = nullptr;
  Toolkit::TLabel* NoteLabel = nullptr;
  Toolkit::TImage* Picture = nullptr;
  Toolkit::TMemo* TableMemo = nullptr;

  void TurnEditChange(Toolkit::TObject* sender);
  void TurnBarChange(Toolkit::TObject* sender);
  void TurnBoxClick(Toolkit::TObject* sender);
  void StyleBoxClick(Toolkit::TObject* sender);
  void SeedsEditChange(Toolkit::TObject* sender);
  /// A number typed beyond the seeds' range was held at its end: the note says so.
  void SeedsEditHeld(Toolkit::TObject* sender);
  void SpiralsBoxClick(Toolkit::TObject* sender);
  void ColourBoxClick(Toolkit::TObject* sender);
  void TableBoxClick(Toolkit::TObject* sender);
  /// Starts the growth, or stops it while it plays: the rest of the picture is then drawn at
  /// once.
  void GrowBtnClick(Toolkit::TObject* sender);
  /// Asks for a file with the save dialog and writes the picture as PNG or SVG, or its growth
  /// as an animated GIF, by the name's extension: the renderer's bytes for the same options.
  void SaveBtnClick(Toolkit::TObject* sender);
  /// Puts the picture on the clipboard, as the picture's own Copy Picture does.
  void CopyBtnClick(Toolkit::TObject* sender);

  /// Shows the options in the controls, with the notes (such as the address's parameters that
  /// were left out) in the form, and draws them. The picture's size is the options' until the
  /// first drawing, and stays then.
  void Explore(const Render::TRenderOptions& options, const std::vector<std::string>& notes = {});

  /// The options the controls give, which the picture shows once its drawing has finished.
  const Render::TRenderOptions& Options() const noexcept { return FOptions; }
  /// Whether a drawing (or the growth) is under way.
  bool Drawing() const noexcept { return FDrawing; }
  bool Growing() const noexcept { return FGrowing; }
  /// How many pictures were finished, and how many drawings were given up for a newer state.
  std::int32_t FinishedDrawings() const noexcept { return FFinishedDrawings; }
  std::int32_t ReplacedDrawings() const noexcept { return FReplacedDrawings; }

  static const Toolkit::TFormClassInfo& ClassInfo();

 private:
  // Where a note in the form comes from; each source's note replaces its last one.
  enum class TNoteSource : std::size_t { Start, Turn, Seeds, Colours, File, Count };

  void SetNote(TNoteSource source, std::string note);
  // Which control gave a new turn; the others follow it.
  enum class TTurnSource { Edit, Bar, Box, Program };
  void SetTurn(const Explorer::TTurnSetting& turn, TTurnSource from);
  void ShowOptions();
  void OptionsChanged();
  void DrawNewest();
  void DrawOnce();
  void Pause();
  void ShowCounts();
  // The spiral analysis of the options' seeds, kept while they stay. Asked during a drawing
  // (`drawing`), an analysis of many seeds runs on a thread of its own while the window handles
  // its messages, and a newer state or the window's going gives the drawing up (TDrawingGivenUp)
  // and leaves that analysis to end aside.
  std::shared_ptr<const Spirals::TDrawingSpirals> AnalysisOf(const Render::TRenderOptions& options,
                                                             bool drawing = false);
  std::shared_ptr<const Spirals::TDrawingSpirals> AnalyseAside(
      const Render::TRenderOptions& options);
  // Gives the drawing up where a newer state has come, or the window has gone.
  void GiveUpIfReplaced();
  void FitPicture(std::int32_t size);

  Render::TRenderOptions FOptions = Explorer::DefaultOptions();
  std::array<std::string, static_cast<std::size_t>(TNoteSource::Count)> FNotes;
  // While the program sets a control itself, its handler leaves the options alone.
  bool FSyncing = false;
  bool FDrawing = false;
  bool FNewer = false;
  bool FGrowing = false;
  std::int32_t FFinishedDrawings = 0;
  std::int32_t FReplacedDrawings = 0;
  // The arms each item of the colour group stands for, 0 for none.
  std::vector<std::int32_t> FColourChoices{0};
  // The last analysis, kept for as long as the turn, style, seeds and size stay.
  std::shared_ptr<const Spirals::TDrawingSpirals> FAnalysis;
  std::optional<Render::TRenderOptions> FAnalysed;
  // The analyses running on threads of their own (U_Explorer.cpp), one for the drawing under
  // way and those that a newer state left to end.
  struct TAnalysisRun;
  std::vector<std::unique_ptr<TAnalysisRun>> FRuns;
  std::int64_t FLastMessages = 0;
  std::int32_t FPausesWithoutMessages = 0;
};

/// The one explorer form, once made.
extern TExplorerForm* ExplorerForm;
