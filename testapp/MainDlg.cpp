#include "testapp/MainDlg.h"

#include "common/Log.h"
#include "generated/TestappResourceIds.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Shell.h"
#include "platform/win/Locale.h"
#include "platform/win/Resources.h"
#include "quillora/quillora.h"
#include "testapp/EngineSelfTests.h"
#include "testapp/TextTranslation.h"

using namespace quillora::testapp;
using namespace quillora::testapp_ids::main_dialog;
using namespace quillora::testapp_ids::main_menu;
using namespace quillora::testapp_ids::engine_test_menu;
namespace ui = quillora::ui;
namespace win = quillora::win;

namespace {

// Fills a drop-down list with the languages' names, selects the one with `code` (else the first)
// and returns the codes in list order.
template <typename Languages>
std::vector<std::u16string> FillLanguages(ui::CDialog& dialog, int listId,
                                          const Languages& languages, std::u16string& code) {
    std::vector<std::u16string> codes;
    dialog.ComboResetContent(listId);
    int selected = 0;
    for (const auto& language : languages) {
        if (language == nullptr) {
            continue;
        }
        if (language->GetCode() == code) {
            selected = static_cast<int>(codes.size());
        }
        dialog.ComboAddString(listId, language->GetName());
        codes.push_back(language->GetCode());
    }
    if (!codes.empty()) {
        dialog.ComboSetCurSel(listId, selected);
        code = codes[static_cast<std::size_t>(selected)];
    }
    return codes;
}

}  // namespace

CMainDlg::CMainDlg()
    : CDialog(win::ModuleResources(), quillora::testapp_ids::main_dialog::kTemplate) {}

bool CMainDlg::OnInitDialog() {
    m_sourceCode = u"none";
    m_targetCode = u"none";

    m_config = CConfig::GetConfig();
    // Failed sign-ins and service errors are shown with the server's message texts.
    CConfig::InitMessage();
    m_config->ReadProductFile();
    m_config->ReadDictFile();
    const CProduct* product = m_config->GetProduct();
    m_config->GetLogin()->InitApi(product->init, product->login, product->logout, product->user);

    CenterWindow();
    if (auto icon = win::ModuleResources().Find("ICON", kIconId)) {
        SetIcon(*icon);
    }
    FillLanguageLists();

    SetDlgItemText(kSourceEdit, m_source);
    SetDlgItemText(kTranslationEdit, m_translation);
    SetDlgItemText(kUiLanguageLabel,
                   win::GetUserDefaultUILanguage() == win::kLangChinesePRC ? u"中文" : u"");
    MakeHyperLink(kAboutLink, u"", ui::LinkAction::NotifyOwner, ui::LinkStyle::Underlined);
    SetMenu(quillora::testapp_ids::main_menu::kTemplate);
    Trans_Init();
    return true;
}

void CMainDlg::FillLanguageLists() {
    CTranslateConfig* catalogue = m_config->GetTranslateConfig();
    m_sourceCodes =
        FillLanguages(*this, kSourceLanguageList, catalogue->GetAllLanguages(), m_sourceCode);
    m_targetCodes = FillLanguages(*this, kTargetLanguageList,
                                  catalogue->GetToLanguages(m_sourceCode), m_targetCode);
}

void CMainDlg::OnCommand(int id, ui::CommandCode) {
    switch (id) {
        case ui::IDCANCEL:
            Close(id);
            break;
        case kTranslateButton:
            Translate();
            break;
        case kCommandAccount:
            ShowAccount();
            break;
        case kCommandSettings:
            Trans_ShowSettingDlg();
            break;
        case kCommandAbout:
            Trans_ShowAboutDlg();
            break;
        case kCommandLogFolder:
            OpenLogFolder();
            break;
        case kCommandJsonTest:
            ShowTranslation(JsonSampleText());
            break;
        case kCommandRangeMergeTest:
            ShowTranslation(MergedRangesText(SampleRanges()));
            break;
        case kCommandWriteProductFile:
            m_config->WriteProductFile();
            break;
        case kCommandReadProductFile:
            m_config->ReadProductFile();
            break;
        case kCommandWriteDictFile:
            m_config->WriteDictFile();
            break;
        case kCommandReadDictFile:
            m_config->ReadDictFile();
            break;
        default:
            // Menu items without a handler do nothing.
            break;
    }
}

int CMainDlg::OnNotify(const ui::Notification& notification) {
    if (notification.controlId == kAboutLink && notification.code == ui::NotifyCode::Click) {
        Trans_ShowAboutDlg();
        return 0;
    }
    return CDialog::OnNotify(notification);
}

void CMainDlg::Translate() {
    std::u16string source = GetDlgItemText(kSourceEdit);
    if (source.empty()) {
        ui::MessageBoxEx(GetHwnd(), u"请输入要翻译的原文", u"", ui::MB_OK, 0);
        return;
    }
    if (source.size() > kMaxSourceLength) {
        ui::MessageBoxEx(
            GetHwnd(),
            quillora::text::Format(u"最多输入%d个字符", static_cast<int>(kMaxSourceLength)),
            u"RarezodEzozi2", ui::MB_OK | ui::MB_ICONWARNING, 0);
        source = LimitSourceText(source);
    }
    m_source = source;
    m_translation = TranslateIntoEnglish(m_source);
    SetDlgItemText(kSourceEdit, m_source);
    SetDlgItemText(kTranslationEdit, m_translation);
}

void CMainDlg::ShowAccount() {
    if (Trans_IsLoginOk() != 0) {
        Trans_ShowUserInforDlg();
    }
    if (Trans_IsLoginOk() == 0) {
        Trans_ShowLoginDlg();
    }
}

void CMainDlg::OpenLogFolder() {
    const std::u16string folder = quillora::GetLogFolder();
    if (!folder.empty()) {
        ui::OpenFolder(folder);
    }
}

void CMainDlg::Close(int exitCode) {
    Trans_Destroy();
    DestroyWindow();
    ui::PostQuitMessage(exitCode);
}

void CMainDlg::ShowTranslation(const std::u16string& text) {
    m_translation = text;
    SetDlgItemText(kTranslationEdit, m_translation);
}
