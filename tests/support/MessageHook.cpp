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
  QtWidgetSet().OnMessagesProcessed = nullptr;
}

}  // namespace WindowTest
