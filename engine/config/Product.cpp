#include "quillora/Product.h"

#include "quillora/Cipher.h"

std::u16string& CProduct::GetApiKey() {
    apiKey = DecipheredApiKey();
    return apiKey;
}

std::u16string CProduct::DecipheredApiKey() const {
    std::u16string key = apiKey;
    if (!encryKey.empty()) {
        quillora::engine::DecryptFromHex(encryKey, key);
    }
    return key;
}

void CProduct::SetApiKey(const std::u16string& key) {
    apiKey = key;
    if (!key.empty()) {
        quillora::engine::EncryptToHex(key, encryKey);
    }
}
