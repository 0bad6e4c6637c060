// Ribbon commands whose work belongs to the translation runs, the bilingual markup and export.
// They accept their control and change nothing yet.

#include "addin/shell/CallbackGuard.h"
#include "addin/shell/Connect.h"
#include "addin/shell/RibbonControl.h"

namespace quillora::addin {

namespace {

// Reads the control's id and answers S_OK whatever it is. Every command here goes through this
// function and differs only in the callback name passed to GuardCallback.
HRESULT AcceptCommand(std::string_view callback, IDispatch* control) {
    return GuardCallback(callback, [&] {
        RibbonControlId(control);
        return com::S_OK;
    });
}

}  // namespace

HRESULT CConnect::RibbonReadOrderClick(IDispatch* control) {
    return AcceptCommand("RibbonReadOrderClick", control);
}
HRESULT CConnect::RibbonTranslateSelClick(IDispatch* control) {
    return AcceptCommand("RibbonTranslateSelClick", control);
}
HRESULT CConnect::RibbonTranslateAllClick(IDispatch* control) {
    return AcceptCommand("RibbonTranslateAllClick", control);
}
HRESULT CConnect::RibbonShowSourceClick(IDispatch* control) {
    return AcceptCommand("RibbonShowSourceClick", control);
}
HRESULT CConnect::RibbonShowResultClick(IDispatch* control) {
    return AcceptCommand("RibbonShowResultClick", control);
}
HRESULT CConnect::RibbonShowAllClick(IDispatch* control) {
    return AcceptCommand("RibbonShowAllClick", control);
}
// The pressed state is accepted and ignored.
HRESULT CConnect::RibbonShowHideTransColors(IDispatch* control, std::int16_t) {
    return AcceptCommand("RibbonShowHideTransColors", control);
}
HRESULT CConnect::RibbonExportResultClick(IDispatch* control) {
    return AcceptCommand("RibbonExportResultClick", control);
}
HRESULT CConnect::RibbonExportAllClick(IDispatch* control) {
    return AcceptCommand("RibbonExportAllClick", control);
}

}  // namespace quillora::addin
