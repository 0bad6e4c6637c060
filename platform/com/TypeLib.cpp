#include "platform/com/TypeLib.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/com/NameCompare.h"
#include "platform/json/Json.h"

namespace quillora::com {

namespace {

using Encoding = rapidjson::UTF16<char16_t>;
using Document = rapidjson::GenericDocument<Encoding>;
using Value = rapidjson::GenericValue<Encoding>;

// Thrown inside this file only, to end the reading of a malformed source.
struct SourceError {
    std::string message;
};

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

[[noreturn]] void Fail(std::string message) {
    throw SourceError{std::move(message)};
}

const Value* Member(const Value& object, const char16_t* name) {
    // Every element the reader looks into must be an object, wherever it sits.
    if (!object.IsObject()) {
        Fail("an element holding \"" + Narrow(name) + "\" is not an object");
    }
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::u16string String(const Value& object, const char16_t* name, bool required = false) {
    const Value* value = Member(object, name);
    if (value == nullptr) {
        if (required) {
            Fail("missing \"" + Narrow(name) + "\"");
        }
        return {};
    }
    if (!value->IsString()) {
        Fail("\"" + Narrow(name) + "\" is not a string");
    }
    return std::u16string(value->GetString(), value->GetStringLength());
}

const Value& Array(const Value& object, const char16_t* name) {
    static const Value kEmpty(rapidjson::kArrayType);
    const Value* value = Member(object, name);
    if (value == nullptr) {
        return kEmpty;
    }
    if (!value->IsArray()) {
        Fail("\"" + Narrow(name) + "\" is not an array");
    }
    return *value;
}

GUID Uuid(const Value& object) {
    const std::u16string text = String(object, u"uuid", true);
    const auto guid = ParseGuid(text);
    if (!guid) {
        Fail("malformed uuid " + Narrow(text));
    }
    return *guid;
}

std::uint32_t Flags(const Value& object) {
    static const std::pair<std::u16string_view, std::uint32_t> kFlags[] = {
        {u"dual", kTypeDual},           {u"oleautomation", kTypeOleAutomation},
        {u"creatable", kTypeCreatable}, {u"control", kTypeControl},
        {u"hidden", kTypeHidden},
    };
    std::uint32_t flags = 0;
    for (const Value& flag : Array(object, u"flags").GetArray()) {
        if (!flag.IsString()) {
            Fail("a flag is not a string");
        }
        const std::u16string_view name(flag.GetString(), flag.GetStringLength());
        const auto it = std::find_if(std::begin(kFlags), std::end(kFlags),
                                     [&](const auto& entry) { return entry.first == name; });
        if (it == std::end(kFlags)) {
            Fail("unknown flag " + Narrow(name));
        }
        flags |= it->second;
    }
    return flags;
}

std::optional<VARTYPE> ValueType(std::u16string_view name) {
    static const std::pair<std::u16string_view, VARTYPE> kTypes[] = {
        {u"long", VT_I4},
        {u"int", VT_I4},
        {u"short", VT_I2},
        {u"float", VT_R4},
        {u"double", VT_R8},
        {u"VARIANT_BOOL", VT_BOOL},
        {u"BSTR", VT_BSTR},
        {u"VARIANT", VT_VARIANT},
        {u"HRESULT", VT_ERROR},
        {u"SCODE", VT_ERROR},
        {u"SAFEARRAY(VARIANT)", VT_ARRAY | VT_VARIANT},
    };
    for (const auto& [typeName, type] : kTypes) {
        if (typeName == name) {
            return type;
        }
    }
    return std::nullopt;
}

// VT_DISPATCH for interfaces reached by late binding, VT_UNKNOWN for the others.
std::optional<VARTYPE> InterfaceType(std::u16string_view name, const TypeLibrary& library) {
    if (name == u"IUnknown") {
        return VT_UNKNOWN;
    }
    if (name == u"IDispatch" || name == u"IPictureDisp") {
        return VT_DISPATCH;
    }
    const TypeDescription* type = library.Find(name);
    if (type == nullptr || type->kind == TypeKind::CoClass) {
        return std::nullopt;
    }
    const bool late = type->kind == TypeKind::DispInterface || (type->flags & kTypeDual) != 0;
    return late ? VT_DISPATCH : VT_UNKNOWN;
}

ParamDescription ReadParam(const Value& source, const TypeLibrary& library) {
    ParamDescription param;
    param.name = String(source, u"name");
    std::u16string type = String(source, u"type", true);
    std::size_t stars = 0;
    while (!type.empty() && (type.back() == u'*' || type.back() == u' ')) {
        stars += type.back() == u'*' ? 1 : 0;
        type.pop_back();
    }
    if (const auto valueType = ValueType(type)) {
        param.type = *valueType;
    } else if (const auto interfaceType = InterfaceType(type, library);
               interfaceType && stars > 0) {
        param.type = *interfaceType;
        --stars;
    } else {
        Fail("unknown parameter type " + Narrow(String(source, u"type")));
    }
    if (stars > 1) {
        Fail("too many indirections in " + Narrow(String(source, u"type")));
    }
    param.byReference = stars == 1;

    const std::u16string direction = String(source, u"dir");
    if (direction.empty() || direction == u"in") {
        param.direction = ParamDirection::In;
    } else if (direction == u"out") {
        param.direction = ParamDirection::Out;
    } else if (direction == u"in,out") {
        param.direction = ParamDirection::InOut;
    } else if (direction == u"out,retval") {
        param.direction = ParamDirection::RetVal;
    } else {
        Fail("unknown direction " + Narrow(direction));
    }
    if (param.direction != ParamDirection::In && !param.byReference) {
        Fail("parameter " + Narrow(param.name) + " passes a value out but is not a pointer");
    }
    return param;
}

MemberDescription ReadMember(const Value& source, const TypeLibrary& library) {
    MemberDescription member;
    member.name = String(source, u"name", true);
    const Value* id = Member(source, u"id");
    if (id == nullptr || !id->IsInt()) {
        Fail("member " + Narrow(member.name) + " has no integer id");
    }
    member.id = id->GetInt();
    const std::u16string kind = String(source, u"kind");
    if (kind.empty() || kind == u"method") {
        member.kind = MemberKind::Method;
    } else if (kind == u"propget") {
        member.kind = MemberKind::PropertyGet;
    } else if (kind == u"propput") {
        member.kind = MemberKind::PropertyPut;
    } else {
        Fail("unknown member kind " + Narrow(kind));
    }
    for (const Value& param : Array(source, u"params").GetArray()) {
        member.params.push_back(ReadParam(param, library));
    }
    for (std::size_t i = 0; i + 1 < member.params.size(); ++i) {
        if (member.params[i].direction == ParamDirection::RetVal) {
            Fail("member " + Narrow(member.name) + " has a return value before its last parameter");
        }
    }
    return member;
}

TypeKind Kind(const Value& source) {
    const std::u16string kind = String(source, u"kind", true);
    if (kind == u"interface") {
        return TypeKind::Interface;
    }
    if (kind == u"dispinterface") {
        return TypeKind::DispInterface;
    }
    if (kind == u"coclass") {
        return TypeKind::CoClass;
    }
    Fail("unknown type kind " + Narrow(kind));
}

void CheckUniqueIds(const TypeDescription& type) {
    for (std::size_t i = 0; i < type.members.size(); ++i) {
        for (std::size_t j = i + 1; j < type.members.size(); ++j) {
            if (type.members[i].id == type.members[j].id &&
                type.members[i].kind == type.members[j].kind) {
                Fail("members " + Narrow(type.members[i].name) + " and " +
                     Narrow(type.members[j].name) + " share a dispatch id");
            }
        }
    }
}

void Read(const Document& document, TypeLibrary* library) {
    if (!document.IsObject()) {
        Fail("the library is not an object");
    }
    library->name = String(document, u"name", true);
    library->libid = Uuid(document);
    library->helpString = String(document, u"helpstring");
    const std::u16string version = String(document, u"version");
    if (!version.empty()) {
        const std::string text = Narrow(version);
        unsigned major = 0;
        unsigned minor = 0;
        if (std::sscanf(text.c_str(), "%u.%u", &major, &minor) != 2 || major > 0xFFFF ||
            minor > 0xFFFF) {
            Fail("malformed version " + text);
        }
        library->majorVersion = static_cast<std::uint16_t>(major);
        library->minorVersion = static_cast<std::uint16_t>(minor);
    }
    if (const Value* lcid = Member(document, u"lcid"); lcid != nullptr) {
        if (!lcid->IsUint()) {
            Fail("lcid is not a number");
        }
        library->lcid = lcid->GetUint();
    }

    // Names first, so that parameters may name any interface of the library.
    const Value& types = Array(document, u"types");
    for (const Value& source : types.GetArray()) {
        if (!source.IsObject()) {
            Fail("a type is not an object");
        }
        TypeDescription type;
        type.kind = Kind(source);
        type.name = String(source, u"name", true);
        type.uuid = Uuid(source);
        type.helpString = String(source, u"helpstring");
        type.flags = Flags(source);
        type.base = String(source, u"base");
        if (library->Find(type.name) != nullptr) {
            Fail("type " + Narrow(type.name) + " is declared twice");
        }
        library->types.push_back(std::move(type));
    }
    for (std::size_t i = 0; i < library->types.size(); ++i) {
        const Value& source = types[static_cast<rapidjson::SizeType>(i)];
        std::vector<MemberDescription> members;
        for (const Value& member : Array(source, u"members").GetArray()) {
            members.push_back(ReadMember(member, *library));
        }
        TypeDescription& type = library->types[i];
        type.members = std::move(members);
        CheckUniqueIds(type);
        for (const Value& implemented : Array(source, u"interfaces").GetArray()) {
            ImplementedInterface entry;
            entry.name = String(implemented, u"name", true);
            const Value* isDefault = Member(implemented, u"default");
            const Value* isSource = Member(implemented, u"source");
            entry.isDefault = isDefault != nullptr && isDefault->IsTrue();
            entry.isSource = isSource != nullptr && isSource->IsTrue();
            type.implemented.push_back(std::move(entry));
        }
    }
}

}  // namespace

const TypeDescription* TypeLibrary::Find(std::u16string_view typeName) const {
    const auto it = std::find_if(types.begin(), types.end(), [&](const TypeDescription& type) {
        return NamesEqual(type.name, typeName);
    });
    return it == types.end() ? nullptr : &*it;
}

const TypeDescription* TypeLibrary::Find(const GUID& uuid) const {
    const auto it = std::find_if(types.begin(), types.end(),
                                 [&](const TypeDescription& type) { return type.uuid == uuid; });
    return it == types.end() ? nullptr : &*it;
}

HRESULT LoadTypeLibrary(std::string_view source, TypeLibrary* library, std::string* error) {
    if (library == nullptr) {
        return E_POINTER;
    }
    Document document;
    const rapidjson::ParseResult parsed = json::Parse(source, document);
    TypeLibrary result;
    try {
        if (parsed.IsError()) {
            Fail(std::string("not JSON: ") + rapidjson::GetParseError_En(parsed.Code()));
        }
        Read(document, &result);
    } catch (const SourceError& failure) {
        if (error != nullptr) {
            *error = failure.message;
        }
        return TYPE_E_CANTLOADLIBRARY;
    }
    *library = std::move(result);
    return S_OK;
}

}  // namespace quillora::com
