#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "platform/win/Locale.h"
#include "tests/addin/AddInEnvironment.h"
#include "wordhost/OfficeHost.h"
#include "wordmodel/ModelDocument.h"

namespace quillora::addintest {

inline constexpr char16_t kProgId[] = u"QuilloraxPlugin.Connect";

// The add-in loaded by the Office stand-in through the registry, signed out, with the default
// colours, in the interface language the test names (English unless it starts otherwise).
class CAddInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the host in `language` (the fixture starts it in English).
    void Restart(win::LANGID language);
    // A document with these paragraphs, opened in the model application (DocumentOpen).
    com::ComPtr<wordmodel::CModelDocument> OpenDocument(
        std::u16string_view name, std::initializer_list<std::u16string_view> paragraphs);

    wordhost::COfficeHost m_host;
};

}  // namespace quillora::addintest
