#include "platform/office/OfficeTypeLib.h"

#include <cstdlib>
#include <string_view>

namespace quillora::office {

namespace {

constexpr std::string_view kSource = R"({
  "name": "Office", "uuid": "{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}", "version": "2.4",
  "types": [
    { "kind": "interface", "name": "IRibbonUI", "uuid": "{000C03A7-0000-0000-C000-000000000046}",
      "flags": ["dual", "oleautomation"], "base": "IDispatch",
      "members": [
        { "name": "Invalidate", "id": 1 },
        { "name": "InvalidateControl", "id": 2,
          "params": [ { "name": "ControlID", "type": "BSTR" } ] } ] },
    { "kind": "interface", "name": "IRibbonControl",
      "uuid": "{000C0395-0000-0000-C000-000000000046}",
      "flags": ["dual", "oleautomation"], "base": "IDispatch",
      "members": [
        { "name": "Id", "id": 1, "kind": "propget",
          "params": [ { "name": "Id", "type": "BSTR*", "dir": "out,retval" } ] } ] },
    { "kind": "dispinterface", "name": "Picture", "uuid": "{7BF80981-BF32-101A-8BBB-00AA00300CAB}",
      "members": [
        { "name": "Type", "id": 3, "kind": "propget",
          "params": [ { "name": "Type", "type": "short*", "dir": "out,retval" } ] },
        { "name": "Width", "id": 4, "kind": "propget",
          "params": [ { "name": "Width", "type": "long*", "dir": "out,retval" } ] },
        { "name": "Height", "id": 5, "kind": "propget",
          "params": [ { "name": "Height", "type": "long*", "dir": "out,retval" } ] } ] },
    { "kind": "interface", "name": "_IDTExtensibility2",
      "uuid": "{B65AD801-ABAF-11D0-BB8B-00A0C90F2744}",
      "flags": ["dual", "oleautomation"], "base": "IDispatch",
      "members": [
        { "name": "OnConnection", "id": 1,
          "params": [ { "name": "Application", "type": "IDispatch*" },
                      { "name": "ConnectMode", "type": "long" },
                      { "name": "AddInInst", "type": "IDispatch*" },
                      { "name": "custom", "type": "SAFEARRAY(VARIANT)*" } ] },
        { "name": "OnDisconnection", "id": 2,
          "params": [ { "name": "RemoveMode", "type": "long" },
                      { "name": "custom", "type": "SAFEARRAY(VARIANT)*" } ] },
        { "name": "OnAddInsUpdate", "id": 3,
          "params": [ { "name": "custom", "type": "SAFEARRAY(VARIANT)*" } ] },
        { "name": "OnStartupComplete", "id": 4,
          "params": [ { "name": "custom", "type": "SAFEARRAY(VARIANT)*" } ] },
        { "name": "OnBeginShutdown", "id": 5,
          "params": [ { "name": "custom", "type": "SAFEARRAY(VARIANT)*" } ] } ] },
    { "kind": "interface", "name": "IRibbonExtensibility",
      "uuid": "{000C0396-0000-0000-C000-000000000046}",
      "flags": ["dual", "oleautomation"], "base": "IDispatch",
      "members": [
        { "name": "GetCustomUI", "id": 1,
          "params": [ { "name": "RibbonID", "type": "BSTR" },
                      { "name": "RibbonXml", "type": "BSTR*", "dir": "out,retval" } ] } ] },
    { "kind": "interface", "name": "ICustomTaskPaneConsumer",
      "uuid": "{000C033E-0000-0000-C000-000000000046}",
      "flags": ["dual", "oleautomation"], "base": "IDispatch",
      "members": [
        { "name": "CTPFactoryAvailable", "id": 1,
          "params": [ { "name": "CTPFactoryInst", "type": "IDispatch*" } ] } ] }
  ] })";

}  // namespace

const com::TypeLibrary& OfficeTypeLibrary() {
    static const com::TypeLibrary library = [] {
        com::TypeLibrary loaded;
        if (com::Failed(com::LoadTypeLibrary(kSource, &loaded))) {
            std::abort();  // the source above is part of this library; it always loads
        }
        return loaded;
    }();
    return library;
}

}  // namespace quillora::office
