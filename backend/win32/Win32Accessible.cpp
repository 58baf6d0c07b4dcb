/*
 * Answers accessibility clients that ask a window for its client object, putting the toolkit
 * control's name, description, role, state and value in front of the system's standard proxy. A
 * subclass procedure catches WM_GETOBJECT and calls AccessibleObjectFor, which creates the proxy,
 * wraps it in a reference-counted COM object and turns that into the message's result. The wrapper
 * looks the control up by window on each question it answers itself; questions about child
 * elements, or ones the control cannot answer, go to the proxy. A window must be subclassed before
 * clients ask, and the same procedure and identifier take the subclass off again.
 */
#include "Win32Backend/Win32Accessible.h"

#include "Win32Backend/Win32ControlPeer.h"
#include "Win32Backend/Win32Text.h"

// After the project's headers, as windows.h is (Win32Api.h).
#include <oleacc.h>

namespace Win32Backend {

namespace {

// IAccessible's identifier, spelled out: the one in this toolchain's import library is not it.
constexpr GUID AccessibleId{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The variant's type is tested first because lVal means something only when vt is VT_I4.
bool IsSelf(const VARIANT& child) noexcept {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The proxy of one window, with the control's own words and states where it has them. A COM
// object is freed by its own Release, never through a pointer to its interface, which is why
// the interface has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TAccessibleWindow final : public IAccessible {
 public:
  // Takes over the caller's reference to the proxy without an AddRef; the destructor gives it
  // back.
  TAccessibleWindow(HWND window, LONG role, IAccessible* proxy) noexcept
      : FWindow(window), FRole(role), FProxy(proxy) {}
  // A copy would release the same proxy a second time.
  TAccessibleWindow(const TAccessibleWindow&) = delete;
  TAccessibleWindow& operator=(const TAccessibleWindow&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, AccessibleId)) {
      *out = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the caller must release.
      AddRef();
      return S_OK;
    }
    // The proxy's other faces (its children's enumeration, its window).
    return FProxy->QueryInterface(id, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    // Interlocked, so that calls from different threads cannot lose a count.
    return static_cast<ULONG>(InterlockedIncrement(&FReferences));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const auto left = static_cast<ULONG>(InterlockedDecrement(&FReferences));
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return FProxy->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return FProxy->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return FProxy->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return FProxy->Invoke(member, id, locale, flags, parameters, result, exception, argument);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    const Toolkit::TControl* control = Control();
    // A control without an accessible name leaves the proxy to name the window, as does a window
    // with no peer.
    if (name == nullptr || !IsSelf(child) || control == nullptr ||
        control->AccessibleName().empty()) {
      return FProxy->get_accName(child, name);
    }
    *name = SysAllocString(Widen(control->AccessibleName()).c_str());
    // The string passes to the caller, who frees it; null here means the allocation failed.
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    const Toolkit::TControl* control = Control();
    if (description == nullptr || !IsSelf(child) || control == nullptr) {
      return FProxy->get_accDescription(child, description);
    }
    // Unlike an empty name, an empty description is not passed to the proxy: S_FALSE with a null
    // string says there is none.
    if (control->AccessibleDescription().empty()) {
      *description = nullptr;
      return S_FALSE;
    }
    *description = SysAllocString(Widen(control->AccessibleDescription()).c_str());
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr || !IsSelf(child)) return FProxy->get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = FRole;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    // The proxy answers first, so that the states it reads from the window, such as focus, are
    // kept and only single bits are changed below.
    const HRESULT result = FProxy->get_accState(child, state);
    const Toolkit::TControl* control = Control();
    if (SUCCEEDED(result) && state != nullptr && state->vt == VT_I4 && IsSelf(child) &&
        control != nullptr) {
      // Busy only adds its bit; when the control is not busy, the proxy's answer stands.
      if (control->Busy()) state->lVal |= STATE_SYSTEM_BUSY;
      // A check box's state is the control's, whatever the proxy makes of its window.
      if (const auto* box = dynamic_cast<const Toolkit::TCheckBox*>(control)) {
        // Only the checked bit (0x10) changes: a focused, focusable box at 0x100004 becomes
        // 0x100014 when checked, and 0x100014 goes back to 0x100004 when not.
        state->lVal = box->Checked() ? (state->lVal | STATE_SYSTEM_CHECKED)
                                     : (state->lVal & ~LONG{STATE_SYSTEM_CHECKED});
      }
    }
    return result;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return FProxy->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return FProxy->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return FProxy->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    // An edit's value is its text, and a track bar's its position in the bar's units, which
    // their controls hold as the windows show them.
    const Toolkit::TControl* control = Control();
    // Casting a null control gives null, so a window without a peer ends at the proxy too.
    const auto* edit = dynamic_cast<const Toolkit::TEdit*>(control);
    const auto* bar = dynamic_cast<const Toolkit::TTrackBar*>(control);
    if (value == nullptr || !IsSelf(child) || (edit == nullptr && bar == nullptr))
      return FProxy->get_accValue(child, value);
    *value = SysAllocString(
        Widen(edit != nullptr ? edit->Text() : bar->UnitText(bar->Position())).c_str());
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return FProxy->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return FProxy->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return FProxy->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return FProxy->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return FProxy->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return FProxy->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return FProxy->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return FProxy->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return FProxy->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return FProxy->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return FProxy->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return FProxy->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return FProxy->put_accValue(child, value);
  }

 private:
  // Private, so that only Release can destroy the object and none can be made on the stack.
  ~TAccessibleWindow() { FProxy->Release(); }

  // Looked up anew each time instead of stored, since a client may hold this object longer than
  // the peer lives; callers must handle null.
  const Toolkit::TControl* Control() const noexcept {
    const TWin32ControlPeer* peer = TWin32ControlPeer::OfWindow(FWindow);
    return peer != nullptr ? &peer->Control() : nullptr;
  }

  HWND FWindow;
  LONG FRole;
  IAccessible* FProxy;
  // Starts at one, the creator's reference, which AccessibleObjectFor releases.
  LONG FReferences = 1;
};
#pragma GCC diagnostic pop

// Together with the procedure this identifies the subclass, so setting and removing must use the
// same value.
constexpr UINT_PTR AccessibleSubclassId = 0x4143;

// The role arrives as the subclass's reference data. A zero from AccessibleObjectFor means no
// answer, and the message goes on down the subclass chain.
LRESULT CALLBACK AnswerObjectProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR /*id*/, DWORD_PTR role) {
  if (message == WM_GETOBJECT) {
    if (const LRESULT object =
            AccessibleObjectFor(window, wParam, lParam, static_cast<LONG>(role))) {
      return object;
    }
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

// Must run on the window's own thread, as window subclassing requires. A second call for the same
// window replaces the role instead of adding another subclass.
void AnswerAccessibleObject(HWND window, LONG role) {
  SetWindowSubclass(window, AnswerObjectProcedure, AccessibleSubclassId,
                    static_cast<DWORD_PTR>(role));
}

void StopAnsweringAccessibleObject(HWND window) {
  RemoveWindowSubclass(window, AnswerObjectProcedure, AccessibleSubclassId);
}

LRESULT AccessibleObjectFor(HWND window, WPARAM wParam, LPARAM lParam, LONG role) {
  // Both sides are cut to 32 bits, because the identifier may arrive sign-extended or not:
  // 0xFFFFFFFC and 0xFFFFFFFFFFFFFFFC both compare as -4.
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
  IAccessible* proxy = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, static_cast<LONG>(OBJID_CLIENT), AccessibleId,
                                       reinterpret_cast<void**>(&proxy))) ||
      proxy == nullptr) {
    return 0;
  }
  auto* object = new TAccessibleWindow(window, role, proxy);
  // The marshalling takes the references it needs, so the creator's is dropped right after; had it
  // failed, that release would free the wrapper and, with it, the proxy.
  const LRESULT result = LresultFromObject(AccessibleId, wParam, object);
  object->Release();
  // A failure comes back as a negative error code, which becomes zero so that the caller treats
  // the request as unanswered.
  return result > 0 ? result : 0;
}

}  // namespace Win32Backend
