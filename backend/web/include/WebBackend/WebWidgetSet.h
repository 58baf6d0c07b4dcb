// The web widget set: real HTML controls for the toolkit's controls, in the page the program
// runs in. The browser cannot re-enter its own event loop, so the message handling keeps the
// program's promise of re-entrancy itself: the page queues every event, ProcessMessages
// paints the changed pictures, yields to the browser for a moment and then handles what was
// queued (a click there starts a nested drawing), and HandleMessage sleeps until something is
// queued. A CSS pixel is a pixel of the layout, at 96 dots per inch.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Toolkit/WidgetSet.h"
#include "WebBackend/WebPage.h"

namespace WebBackend {

class TWebImagePeer;

class TWebWidgetSet : public Toolkit::TWidgetSet {
 public:
  TWebWidgetSet();
  ~TWebWidgetSet() override = default;
  TWebWidgetSet(const TWebWidgetSet&) = delete;
  TWebWidgetSet& operator=(const TWebWidgetSet&) = delete;

  /// Paints the changed pictures (unless the last paint has not reached the screen yet), lets
  /// the browser run, then handles every queued event.
  void ProcessMessages() override;
  /// Paints the changed pictures, sleeps until an event is queued, then handles the queue.
  void HandleMessage() override;
  void WaitMessages(std::int32_t milliseconds) override;
  /// The page's modal error box; returns once OK (or Escape) has closed it.
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  std::int32_t ScreenPixelsPerInch() override { return 96; }
  std::int32_t MeasureTextHeight(const Toolkit::TFont& font) override;
  /// The page's program has no file; its name is the desktop program's.
  std::string ProgramFilePath() override { return "Vantrelle"; }
  /// Downloads always; the clipboard where the browser lets a page write pictures to it; no
  /// second window, since another form is a page of its own.
  bool Serves(Toolkit::TCommandService service) const noexcept override;
  /// Hands the picture's PNG to the browser's clipboard, which answers later: a refusal shows
  /// the error box then.
  void CopyPicture(const Toolkit::TBitmap& picture) override;
  /// Hands the picture's PNG over as a download named question.FileName.
  void SavePicture(const Toolkit::TBitmap& picture,
                   const Toolkit::TSaveFileQuestion& question) override;
  /// The query of the address the page was opened with.
  std::optional<std::string> StartQuery() override { return Page::AddressQuery(); }
  /// Replaces the address's query in the page's history.
  void ShowQuery(const std::string& query) override { Page::ReplaceAddressQuery(query); }
  /// The detail of the event being handled (Page::TEvent::Detail).
  int EventDetail() const noexcept { return FDetail; }

  /// The handler of events of the type on the element.
  void Route(int element, Page::TEventType type, std::function<void()> handler);
  /// Drops every handler of the element.
  void Forget(int element);
  /// Paints the image's picture the next time messages are handled.
  void PictureChanged(TWebImagePeer& image);
  /// Forgets an image that goes.
  void ImageGone(TWebImagePeer& image);

 private:
  void PaintPictures();
  void HandleQueued();
  void ReportStatus(bool idle);

  std::map<std::pair<int, Page::TEventType>, std::function<void()>> FRoutes;
  std::vector<TWebImagePeer*> FChangedImages;
  bool FCanCopy = false;
  int FDetail = 0;
  int FDeepest = 0;
  int FHandlings = 0;
};

/// The widget set the application runs on, which must be this backend's.
TWebWidgetSet& TheWidgetSet();

}  // namespace WebBackend
