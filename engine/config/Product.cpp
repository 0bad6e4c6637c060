#include "quillora/Product.h"

#include "quillora/Cipher.h"

std::u16string& CProduct::GetApiKey() {
    if (!encryKey.empty()) {
        quillora::engine::DecryptFromHex(encryKey, apiKey);
    }
    return apiKey;
}

void CProduct::SetApiKey(const std::u16string& key) {
    apiKey = key;
    if (!key.empty()) {
        quillora::engine::EncryptToHex(key, encryKey);
    }
}
