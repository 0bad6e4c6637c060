#include "platform/com/ErrorInfo.h"

#include <atomic>
#include <new>
#include <string>

namespace quillora::com {

namespace {

BSTR CopyOut(const std::u16string& text) {
    return SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::u16string FromNullable(const char16_t* text) {
    return text == nullptr ? u"" : text;
}

class CErrorInfo final : public IErrorInfo, public ICreateErrorInfo {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IUnknown::kIid || iid == IErrorInfo::kIid) {
            *object = static_cast<IErrorInfo*>(this);
        } else if (iid == ICreateErrorInfo::kIid) {
            *object = static_cast<ICreateErrorInfo*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++m_references; }
    std::uint32_t Release() override {
        const std::uint32_t left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT GetGUID(GUID* guid) override {
        if (guid == nullptr) {
            return E_INVALIDARG;
        }
        *guid = m_guid;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return Out(m_source, source); }
    HRESULT GetDescription(BSTR* description) override { return Out(m_description, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return Out(m_helpFile, helpFile); }
    HRESULT GetHelpContext(std::uint32_t* helpContext) override {
        if (helpContext == nullptr) {
            return E_INVALIDARG;
        }
        *helpContext = m_helpContext;
        return S_OK;
    }

    HRESULT SetGUID(const GUID& guid) override {
        m_guid = guid;
        return S_OK;
    }
    HRESULT SetSource(const char16_t* source) override {
        m_source = FromNullable(source);
        return S_OK;
    }
    HRESULT SetDescription(const char16_t* description) override {
        m_description = FromNullable(description);
        return S_OK;
    }
    HRESULT SetHelpFile(const char16_t* helpFile) override {
        m_helpFile = FromNullable(helpFile);
        return S_OK;
    }
    HRESULT SetHelpContext(std::uint32_t helpContext) override {
        m_helpContext = helpContext;
        return S_OK;
    }

private:
    static HRESULT Out(const std::u16string& text, BSTR* out) {
        if (out == nullptr) {
            return E_INVALIDARG;
        }
        *out = CopyOut(text);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    std::atomic<std::uint32_t> m_references{1};
    GUID m_guid{};
    std::u16string m_source;
    std::u16string m_description;
    std::u16string m_helpFile;
    std::uint32_t m_helpContext = 0;
};

// Each thread has its own last error, as each COM call reports on its caller's thread.
thread_local ComPtr<IErrorInfo> t_errorInfo;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
    if (info == nullptr) {
        return E_INVALIDARG;
    }
    auto* created = new (std::nothrow) CErrorInfo();
    *info = created;
    return created != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT SetErrorInfo(std::uint32_t reserved, IErrorInfo* info) {
    if (reserved != 0) {
        return E_INVALIDARG;
    }
    t_errorInfo = ComPtr<IErrorInfo>(info);
    return S_OK;
}

HRESULT GetErrorInfo(std::uint32_t reserved, IErrorInfo** info) {
    if (reserved != 0 || info == nullptr) {
        return E_INVALIDARG;
    }
    *info = t_errorInfo.Detach();
    return *info != nullptr ? S_OK : S_FALSE;
}

HRESULT ReportError(std::u16string_view source, std::u16string_view description, const IID& iid,
                    HRESULT result) {
    ComPtr<ICreateErrorInfo> create;
    if (Failed(CreateErrorInfo(create.Put()))) {
        return result;
    }
    const std::u16string sourceText(source);
    const std::u16string descriptionText(description);
    create->SetGUID(iid);
    create->SetSource(sourceText.c_str());
    create->SetDescription(descriptionText.c_str());
    SetErrorInfo(0, create.As<IErrorInfo>().Get());
    return result;
}

}  // namespace quillora::com
