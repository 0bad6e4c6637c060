#include "testapp/TestProgram.h"

#include "platform/ui/MessageLoop.h"
#include "platform/win/Locale.h"
#include "quillora/Config.h"
#include "testapp/MainDlg.h"

namespace quillora::testapp {

int RunTestProgram() {
    // The engine's dialogs and texts come in the language its configuration names.
    const win::LANGID language = CConfig::GetConfig()->GetLanguage();
    win::SetThreadLocale(language);
    win::SetThreadUILanguage(language);

    ui::CAppModule module;
    module.Init();
    ui::CMessageLoop loop;
    module.AddMessageLoop(&loop);

    int exitCode = 0;
    {
        CMainDlg window;
        if (window.Create()) {
            window.ShowWindow(ui::ShowCommand::Show);
            exitCode = loop.Run();
        }
    }

    module.RemoveMessageLoop();
    module.Term();
    return exitCode;
}

}  // namespace quillora::testapp
