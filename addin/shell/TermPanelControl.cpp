/*
 * Builds the dispatch table once, from ICTermPanleControl's entry in the add-in module's type
 * library, and shares it among instances.
 */
#include "addin/shell/TermPanelControl.h"

#include "addin/shell/AddInModule.h"

namespace quillora::addin {

const com::CDispatchMap<ICTermPanleControl>& CCTermPanleControl::DispatchMap() const {
    static const com::CDispatchMap<ICTermPanleControl> map(CAddInModule::Instance().TypeLibrary(),
                                                           u"ICTermPanleControl");
    return map;
}

}  // namespace quillora::addin
