#include "quillora/Translate.h"

ITranslate::~ITranslate() = default;

void ITranslate::Destory() {
    delete this;
}
