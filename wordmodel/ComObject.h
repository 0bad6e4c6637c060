#pragma once

#include <utility>

#include "platform/HResult.h"
#include "platform/com/ComObject.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/TypeLib.h"
#include "platform/com/Unknown.h"

namespace quillora::wordmodel {

// A model object implementing Interfaces: platform/com's object base does the reference counting
// and QueryInterface. The model's objects are used through their own interfaces; those that also
// travel as an IDispatch (the application, documents, event sinks) name no members for late
// binding, so their dispatch map is empty: every name is unknown, every call a missing member.
template <typename First, typename... Rest>
class CComObject : public com::CComObjectBase<CComObject<First, Rest...>, First, Rest...> {
public:
    // The (empty) members offered for late binding; used when an interface derives from IDispatch.
    template <typename Dispatch = typename com::detail::FirstDispatch<First, Rest...>::Type>
    const com::CDispatchMap<Dispatch>& DispatchMap() const {
        static const com::CDispatchMap<Dispatch> kNoMembers(com::TypeLibrary{}, u"");
        return kNoMembers;
    }

protected:
    CComObject() = default;
};

// A new model object, held by the reference it is created with.
template <typename T, typename... Args>
com::ComPtr<T> MakeObject(Args&&... args) {
    return com::ComPtr<T>::Attach(new T(std::forward<Args>(args)...));
}

// Hands a reference to the caller through a COM out-parameter.
template <typename I, typename T>
com::HRESULT HandOut(com::ComPtr<T> object, I** out) {
    if (out == nullptr) {
        return com::E_POINTER;
    }
    *out = object.Detach();
    return com::S_OK;
}

// Stores a value into a COM out-parameter.
template <typename T, typename V>
com::HRESULT Output(T* out, V&& value) {
    if (out == nullptr) {
        return com::E_POINTER;
    }
    *out = std::forward<V>(value);
    return com::S_OK;
}

}  // namespace quillora::wordmodel
