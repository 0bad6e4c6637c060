#include "quillora/Login.h"

#include "quillora/Cipher.h"

std::u16string& CLogin::GetPassword() {
    if (!encryptedPassword.empty()) {
        quillora::engine::DecryptFromHex(encryptedPassword, password);
    }
    return password;
}

void CLogin::SetPassword(const std::u16string& text) {
    password = text;
    if (!text.empty()) {
        quillora::engine::EncryptToHex(text, encryptedPassword);
    }
}
