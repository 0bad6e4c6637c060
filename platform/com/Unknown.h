#pragma once

#include <cstdint>
#include <utility>

#include "platform/HResult.h"
#include "platform/com/Guid.h"

namespace quillora::com {

// The root of every COM interface: identity by interface id and a reference count.
// Every interface names its id as `kIid`, so that code can ask for it by type.
class IUnknown {
public:
    static constexpr IID kIid = GuidLiteral("00000000-0000-0000-C000-000000000046");

    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// Counted reference to a COM object: adds a reference on copy, releases it on destruction.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to `p`.
    explicit ComPtr(T* p) : m_p(p) {
        if (m_p != nullptr) {
            m_p->AddRef();
        }
    }
    ComPtr(const ComPtr& other) : ComPtr(other.m_p) {}
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <typename U>
    ComPtr(const ComPtr<U>& other) : ComPtr(static_cast<T*>(other.Get())) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }

    // Adopts a reference the caller already owns (as an out-parameter hands one over).
    static ComPtr Attach(T* p) {
        ComPtr result;
        result.m_p = p;
        return result;
    }
    // Gives up the reference without releasing it.
    T* Detach() { return std::exchange(m_p, nullptr); }
    void Reset() {
        if (T* p = std::exchange(m_p, nullptr)) {
            p->Release();
        }
    }
    // Releases what is held and offers the slot to a call that hands out a reference.
    T** Put() {
        Reset();
        return &m_p;
    }

    // Asks the object for interface U; empty when it does not offer it.
    template <typename U>
    ComPtr<U> As() const {
        ComPtr<U> result;
        if (m_p != nullptr) {
            m_p->QueryInterface(U::kIid, reinterpret_cast<void**>(result.Put()));
        }
        return result;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.m_p == b.m_p; }

private:
    T* m_p = nullptr;
};

}  // namespace quillora::com
