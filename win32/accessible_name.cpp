// An accessible object that passes everything to the system's proxy for the control, except its
// own name and description.
#include "win32/accessible_name.h"

#include <oleacc.h>

namespace {

// The accessibility and COM libraries are loaded when a screen reader first asks, not at start:
// most users never need them, and loading them costs start-up time.
struct AccessibilityFunctions {
    // A function that is not found stays null, which is how loaded() notices it.
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&CoCreateFreeThreadedMarshaler) createFreeThreadedMarshaler = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;
    // All four or nothing: namedAccessibleObject asks this before it makes an object, so the
    // object's methods can call through the pointers without checking them.
    bool loaded() const {
        return createStdAccessibleObject && lresultFromObject && createFreeThreadedMarshaler &&
               sysAllocStringLen;
    }
};

// Function is deduced from the field, so the address gets the signature its header declares. If
// the library did not load, the field is left null; if only the name is missing, it is set to
// null.
template <typename Function>
void find(HMODULE library, const char* name, Function& function) {
    if (library != nullptr)
        function =
            reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The libraries are loaded in the first call, and later calls get the same table, even when
// something was not found: there is no second try. They are never freed, so the pointers hold
// until the program ends.
const AccessibilityFunctions& accessibility() {
    static const AccessibilityFunctions functions = [] {
        AccessibilityFunctions f;
        // Only the system directory is searched, so a library of the same name beside the program
        // is not taken instead.
        const DWORD systemOnly = LOAD_LIBRARY_SEARCH_SYSTEM32;
        HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, systemOnly);
        HMODULE ole32 = LoadLibraryExW(L"ole32.dll", nullptr, systemOnly);
        HMODULE oleaut32 = LoadLibraryExW(L"oleaut32.dll", nullptr, systemOnly);
        find(oleacc, "CreateStdAccessibleObject", f.createStdAccessibleObject);
        find(oleacc, "LresultFromObject", f.lresultFromObject);
        find(ole32, "CoCreateFreeThreadedMarshaler", f.createFreeThreadedMarshaler);
        find(oleaut32, "SysAllocStringLen", f.sysAllocStringLen);
        return f;
    }();
    return functions;
}

// The interface's identifier from its declaration: the IID_IAccessible that mingw-w64's
// libraries link in is another one, and the system's objects refuse it.

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Gives the caller a BSTR of its own to free, as COM expects of a returned string. An empty text
// is still an allocated string and a success; only a failed allocation gives null.
HRESULT copied(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = accessibility().sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Stands in front of the system's proxy and counts its own references. Only questions about the
// control itself are answered from name_ and description_; questions about its children go to the
// proxy.
class NamedAccessible final : public IAccessible {
  public:
    // Takes over the caller's reference to the proxy, without an AddRef; the destructor gives it
    // back. The proxy must not be null, as the forwarding methods do not check it.
    NamedAccessible(IAccessible* proxy, std::wstring name, std::wstring description)
        : proxy_(proxy), name_(std::move(name)), description_(std::move(description)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        // One pointer serves all three, since IAccessible derives from IDispatch and that from
        // IUnknown. COM also needs the same IUnknown pointer each time, to tell whether two
        // interfaces belong to one object.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Marshalled through the free-threaded marshaller: a client in this process gets the
        // object itself, one in another process the system's standard proxy.
        if (iid == IID_IMarshal) {
            // Made on the first request and kept for later ones. This object is passed as the
            // outer one, so an IMarshal pointer handed out counts on this object's references and
            // keeps it alive, while marshaller_ holds the inner object without a cycle.
            if (marshaller_ == nullptr && FAILED(accessibility().createFreeThreadedMarshaler(
                                              static_cast<IAccessible*>(this), &marshaller_)))
                return E_NOINTERFACE;
            return marshaller_->QueryInterface(iid, out);
        }
        *out = nullptr;
        // Not passed on to the proxy: an interface from there would lead the client to the proxy
        // itself, past the names given here.
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local, because references_ is gone once the object is deleted.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return proxy_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
        return proxy_->GetTypeInfo(i, l, t);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l,
                                            DISPID* d) override {
        return proxy_->GetIDsOfNames(r, n, c, l, d);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v,
                                     EXCEPINFO* e, UINT* a) override {
        return proxy_->Invoke(d, r, l, f, p, v, e, a);
    }

    // IAccessible: the name and description are the window's own.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // A child of type VT_I4 and value 0 (CHILDID_SELF) is the control itself and gets name_;
        // child 1 would be answered by the proxy.
        return isSelf(child) ? copied(name_, name) : proxy_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return isSelf(child) ? copied(description_, text) : proxy_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override {
        return proxy_->get_accParent(p);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* c) override {
        return proxy_->get_accChildCount(c);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT v, IDispatch** d) override {
        return proxy_->get_accChild(v, d);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT v, BSTR* b) override {
        return proxy_->get_accValue(v, b);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT v, VARIANT* r) override {
        return proxy_->get_accRole(v, r);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT v, VARIANT* s) override {
        return proxy_->get_accState(v, s);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT v, BSTR* b) override {
        return proxy_->get_accHelp(v, b);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* b, VARIANT v, long* t) override {
        return proxy_->get_accHelpTopic(b, v, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT v, BSTR* b) override {
        return proxy_->get_accKeyboardShortcut(v, b);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* v) override { return proxy_->get_accFocus(v); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* v) override {
        return proxy_->get_accSelection(v);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT v, BSTR* b) override {
        return proxy_->get_accDefaultAction(v, b);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT v) override {
        return proxy_->accSelect(f, v);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT v) override {
        return proxy_->accLocation(x, y, w, h, v);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* e) override {
        return proxy_->accNavigate(d, s, e);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* v) override {
        return proxy_->accHitTest(x, y, v);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT v) override {
        return proxy_->accDoDefaultAction(v);
    }
    // Refused, so the name stays the one given at construction.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT v, BSTR b) override {
        return proxy_->put_accValue(v, b);
    }

  private:
    // Private, so the object can only end through Release, never by a delete from outside or on
    // the stack.
    ~NamedAccessible() {
        if (marshaller_ != nullptr) marshaller_->Release();
        proxy_->Release();
    }

    IAccessible* proxy_;
    // Null until a client first asks for IMarshal.
    IUnknown* marshaller_ = nullptr;
    std::wstring name_;
    std::wstring description_;
    // Starts at 1 for whoever creates the object, who must release it without a prior AddRef.
    ULONG references_ = 1;
};

}  // namespace

IAccessible* namedAccessibleObject(HWND control, const std::wstring& name,
                                   const std::wstring& description) {
    if (!accessibility().loaded()) return nullptr;
    IAccessible* proxy = nullptr;
    if (FAILED(accessibility().createStdAccessibleObject(
            control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&proxy))))
        return nullptr;
    // The proxy's reference passes into the new object, whose own first reference goes to the
    // caller.
    return new NamedAccessible(proxy, name, description);
}

LRESULT answerWithAccessibleName(HWND control, WPARAM wParam, LPARAM lParam,
                                 const std::wstring& name, const std::wstring& description) {
    // Compared as 32-bit values: OBJID_CLIENT is -4, and in a 64-bit program lParam may hold it as
    // 0xFFFFFFFC with the upper half zero, which would not equal -4 at full width.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    IAccessible* named = namedAccessibleObject(control, name, description);
    if (named == nullptr) return 0;
    const LRESULT answer = accessibility().lresultFromObject(__uuidof(IAccessible), wParam, named);
    // The answer keeps the object alive for the client by itself, so the reference from creation
    // is given back here, whether or not the call succeeded.
    named->Release();
    // Errors come back as negative values. They become 0, on which handleFieldMessage leaves the
    // request to the control.
    return answer > 0 ? answer : 0;
}
