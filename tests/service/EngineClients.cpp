/*
 * Helpers that drive the engine's account client and online translator the way the add-in does, at
 * the addresses in the configuration's product record. SignIn connects the given login client to
 * those addresses before logging in. TranslateWithEngine sets the shared session's token, fills a
 * setting record, and returns the translated text and error code.
 */
#include "tests/service/EngineClients.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/text/Convert.h"
#include "quillora/Config.h"
#include "quillora/FixedText.h"
#include "quillora/Translate.h"

using quillora::engine::CopyToFixed;

namespace quillora::testsupport {
int SignIn(CLogin& login, const std::u16string& name, const std::u16string& password) {
    const CProduct* product = CConfig::GetConfig()->GetProduct();
    login.InitApi(product->init, product->login, product->logout, product->user);
    login.account = name;
    login.SetPassword(password);
    // The DoLogin result is passed back unchanged, so tests compare it to the service's codes
    // directly.
    return login.DoLogin(0);
}

TranslatorAnswer TranslateWithEngine(const std::u16string& text, const std::u16string& from,
                                     const std::u16string& to, const std::u16string& token,
                                     const std::u16string& termLibs,
                                     const std::u16string& memLibs) {
    // The token goes into the shared configuration singleton as well as the record, and stays
    // there after the call until another call replaces it.
    CConfig::GetConfig()->GetLogin()->accessToken = token;
    TransParam param{};
    CopyToFixed(from, param.fromCode, std::size(param.fromCode));
    CopyToFixed(to, param.toCode, std::size(param.toCode));
    CopyToFixed(u"common", param.professionCode, std::size(param.professionCode));
    CopyToFixed(token, param.authToken, std::size(param.authToken));
    CopyToFixed(termLibs, param.termLibs, std::size(param.termLibs));
    CopyToFixed(memLibs, param.memLibs, std::size(param.memLibs));
    ITranslate* translator = Trans_CreateTranslate(1);
    TranslatorAnswer answer;
    // A null result leaves answer.text empty, and the error code is read either way.
    if (char16_t* result = translator->TranslateWith(text.c_str(), &param)) {
        answer.text = result;
        translator->FreeResult(result);
    }
    answer.errorCode = translator->GetErrorCode();
    Trans_DeleteTranslate(translator);
    return answer;
}

}  // namespace quillora::testsupport
