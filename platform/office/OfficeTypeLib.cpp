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
          "params": [ { "name": "Height", "type": "long*", "dir": "out,retval" } ] } ] }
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
