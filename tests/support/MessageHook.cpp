#include "MessageHook.h"

#include "ControlWidgets.h"

namespace WindowTest {

TMessageHook::TMessageHook(std::function<void(int call)> onCall) : FOnCall(std::move(onCall)) {
  QtWidgetSet().OnMessagesProcessed = [this] {
    ++FCalls;
    if (FOnCall) FOnCall(FCalls);
  };
}

TMessageHook::~TMessageHook() {
  // A hook may outlive the run, which takes the backend with it.
  if (!Toolkit::Application->Finished()) QtWidgetSet().OnMessagesProcessed = nullptr;
}

}  // namespace WindowTest
