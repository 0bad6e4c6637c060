#include "engine/services/LocalTranslate.h"
#include "engine/services/NewTranslate.h"
#include "quillora/Translate.h"

namespace {

constexpr int kLocalTranslator = 2;

}  // namespace

ITranslate* Trans_NewTranslate() {
    return new CNewTranslate();
}

ITranslate* Trans_CreateTranslate(int kind) {
    if (kind == kLocalTranslator) {
        return new CLocalTranslate();
    }
    return new CNewTranslate();
}

void Trans_DeleteTranslate(ITranslate* translator) {
    delete translator;
}
