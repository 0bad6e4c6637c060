// Reading and writing product.json.
#include "common/Guard.h"
#include "engine/json/JsonFile.h"
#include "engine/json/JsonMembers.h"
#include "engine/json/JsonWriter.h"
#include "platform/win/Resources.h"
#include "quillora/Config.h"

namespace {

using quillora::engine::FindObject;
using quillora::engine::FindObjectOrEmpty;
using quillora::engine::JsonValue;
using quillora::engine::Presence;
using quillora::engine::ReadInt;
using quillora::engine::ReadString;

constexpr int kProductResource = 130;

void ParseApi(const JsonValue& api, CProduct& product) {
    struct Address {
        std::u16string_view key;
        std::u16string CProduct::*field;
    };
    static constexpr Address kAddresses[] = {
        {u"init", &CProduct::init},
        {u"login", &CProduct::login},
        {u"logout", &CProduct::logout},
        {u"user", &CProduct::user},
        {u"lanDetect", &CProduct::lanDetect},
        {u"lanTranslate", &CProduct::lanTranslate},
        {u"las", &CProduct::las},
        {u"lasAdd", &CProduct::lasAdd},
        {u"exportLas", &CProduct::exportLas},
        {u"encryKey", &CProduct::encryKey},
        {u"update", &CProduct::update},
    };
    for (const Address& address : kAddresses) {
        ReadString(api, address.key, product.*address.field, Presence::Optional);
    }
}

}  // namespace

void CConfig::ReadProductFile() {
    quillora::RunGuarded("CConfig::ReadProductFile", [&] {
        const auto bytes = quillora::engine::ReadFileBytes(GetProductFilePath());
        if (!bytes) {
            InitProductFile();
            return;
        }
        quillora::engine::JsonDocument document;
        if (quillora::engine::ParseJson(*bytes, document)) {
            ParseProductFile(document, m_product);
        }
    });
}

void CConfig::InitProductFile() {
    quillora::RunGuarded("CConfig::InitProductFile", [&] {
        const auto resource = quillora::win::ModuleResources().Find("JSON", kProductResource);
        if (!resource) {
            return;
        }
        quillora::engine::JsonDocument document;
        if (!quillora::engine::ParseJson(*resource, document)) {
            return;
        }
        ParseProductFile(document, m_product);
        WriteProductFile();
    });
}

void CConfig::ParseProductFile(const JsonValue& document, CProduct& product) {
    if (!document.IsObject()) {
        return;
    }
    const JsonValue* products = FindObjectOrEmpty(document, u"products");
    const JsonValue* plugin = products ? FindObjectOrEmpty(*products, u"wordPlugin") : nullptr;
    if (plugin == nullptr) {
        return;
    }
    ReadString(*plugin, u"name", product.name, Presence::Required);
    ReadString(*plugin, u"appId", product.appId, Presence::Optional);
    ReadInt(*plugin, u"type", product.type, Presence::Optional);
    ReadString(*plugin, u"productVersion", product.productVersion, Presence::Required);
    ReadString(*plugin, u"releaseTime", product.releaseTime, Presence::Required);
    ReadString(*plugin, u"homePage", product.homePage, Presence::Required);
    ReadString(*plugin, u"fileUrl", product.fileUrl, Presence::Required);
    ReadString(*plugin, u"copyright", product.copyright, Presence::Required);
    ReadString(*plugin, u"updateTime", product.updateTime, Presence::Optional);
    if (const JsonValue* api = FindObject(*plugin, u"api")) {
        ParseApi(*api, product);
    }
}

// appId and type are written back too, so that the update check still sees them after the
// first start.
void CConfig::WriteProductFile() {
    quillora::RunGuarded("CConfig::WriteProductFile", [&] {
        const CProduct& product = m_product;
        quillora::engine::CJsonWriter writer;
        writer.StartObject();
        writer.Key(u"products");
        writer.StartObject();
        writer.Key(u"wordPlugin");
        writer.StartObject();
        writer.Member(u"name", product.name);
        writer.Member(u"appId", product.appId);
        writer.Member(u"type", product.type);
        writer.Member(u"productVersion", product.productVersion);
        writer.Member(u"fileVersion", product.fileVersion);
        writer.Member(u"releaseTime", product.releaseTime);
        writer.Member(u"homePage", product.homePage);
        writer.Member(u"fileUrl", product.fileUrl);
        writer.Member(u"copyright", product.copyright);
        writer.Member(u"updateTime", product.updateTime);
        writer.Key(u"api");
        writer.StartObject();
        writer.Member(u"lanDetect", product.lanDetect);
        writer.Member(u"lanTranslate", product.lanTranslate);
        writer.Member(u"encryKey", product.encryKey);
        writer.Member(u"init", product.init);
        writer.Member(u"login", product.login);
        writer.Member(u"logout", product.logout);
        writer.Member(u"user", product.user);
        writer.Member(u"update", product.update);
        writer.Member(u"las", product.las);
        writer.Member(u"lasAdd", product.lasAdd);
        writer.Member(u"exportLas", product.exportLas);
        writer.EndObject();
        writer.EndObject();
        writer.EndObject();
        writer.EndObject();
        quillora::engine::ReplaceFile(GetProductFilePath(), writer.GetText(),
                                      quillora::engine::FileAccess::OwnerOnly);
    });
}
