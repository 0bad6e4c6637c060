#include <gtest/gtest.h>

#include <vector>

#include "platform/com/EventSink.h"

namespace quillora::com {
namespace {

TEST(EventSinkTest, RunsItsHandlerForItsOwnEventOnly) {
    std::vector<std::uint32_t> calls;
    ComPtr<IDispatch> sink;
    ASSERT_EQ(CreateEventSink(
                  4,
                  [&](DISPPARAMS& params) {
                      calls.push_back(params.cArgs);
                      return S_OK;
                  },
                  sink.Put()),
              S_OK);
    VARIANT argument{};
    DISPPARAMS params{&argument, nullptr, 1, 0};
    // A source calls every advised sink with every event it raises.
    for (const DISPID event : {3, 4, 6, 8}) {
        const HRESULT hr = sink->Invoke(event, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                        &params, nullptr, nullptr, nullptr);
        EXPECT_EQ(hr, event == 4 ? S_OK : DISP_E_MEMBERNOTFOUND) << event;
    }
    EXPECT_EQ(calls, std::vector<std::uint32_t>{1});
    EXPECT_EQ(sink.As<IDispatch>().Get(), sink.Get());
}

}  // namespace
}  // namespace quillora::com
