// Ribbon commands whose work belongs to the translation runs, the bilingual markup, export and
// the checks. They accept their control and change nothing yet.

#include "addin/shell/CallbackGuard.h"
#include "addin/shell/Connect.h"
#include "addin/shell/RibbonControl.h"

namespace quillora::addin {

namespace {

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
HRESULT CConnect::RibbonShowHideTransColors(IDispatch* control, std::int16_t) {
    return AcceptCommand("RibbonShowHideTransColors", control);
}
HRESULT CConnect::RibbonExportResultClick(IDispatch* control) {
    return AcceptCommand("RibbonExportResultClick", control);
}
HRESULT CConnect::RibbonExportAllClick(IDispatch* control) {
    return AcceptCommand("RibbonExportAllClick", control);
}
HRESULT CConnect::RibbonDigitCheckClick(IDispatch* control, std::int16_t) {
    return AcceptCommand("RibbonDigitCheckClick", control);
}
HRESULT CConnect::RibbonDigitSelectColorClick(IDispatch* control, BSTR*, std::int32_t) {
    return AcceptCommand("RibbonDigitSelectColorClick", control);
}
HRESULT CConnect::RibbonPunctuateFullCheckClick(IDispatch* control, std::int16_t) {
    return AcceptCommand("RibbonPunctuateFullCheckClick", control);
}
HRESULT CConnect::RibbonPunctuateHalfCheckClick(IDispatch* control, std::int16_t) {
    return AcceptCommand("RibbonPunctuateHalfCheckClick", control);
}
HRESULT CConnect::RibbonPunctuateSelectColorClick(IDispatch* control, BSTR*, std::int32_t) {
    return AcceptCommand("RibbonPunctuateSelectColorClick", control);
}
HRESULT CConnect::RibbonAddTermClick(IDispatch* control) {
    return AcceptCommand("RibbonAddTermClick", control);
}
HRESULT CConnect::RibbonTermProffreadClick(IDispatch* control) {
    return AcceptCommand("RibbonTermProffreadClick", control);
}
HRESULT CConnect::RibbonTermCheckColorClick(IDispatch* control, BSTR*, std::int32_t) {
    return AcceptCommand("RibbonTermCheckColorClick", control);
}

}  // namespace quillora::addin
