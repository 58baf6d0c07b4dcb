// A hook on the Qt widget set's handling of messages, for tests that act in the middle of a
// drawing: it sees every handling from its making to its end, numbered from 1, nested
// drawings' ones included. One hook at a time: a hook takes the widget set's one slot for
// itself and empties it again when it goes.
#pragma once

#include <functional>

namespace WindowTest {

/// How often one drawing handles the waiting messages: after every seed whose index is a
/// multiple of 16, from 0 to 896, and not after the last seed, 900.
inline constexpr int MessageRoundsPerDrawing = 57;

class TMessageHook {
 public:
  explicit TMessageHook(std::function<void(int call)> onCall = {});
  ~TMessageHook();
  TMessageHook(const TMessageHook&) = delete;
  TMessageHook& operator=(const TMessageHook&) = delete;
  int Calls() const noexcept { return FCalls; }

 private:
  std::function<void(int call)> FOnCall;
  int FCalls = 0;
};

}  // namespace WindowTest
