/*
 * Exercises CApertiumPipeline with cat, head and sleep as its programs. Concurrent texts must each
 * get their own reply, and a pipeline whose programs exit starts again. A hanging program is
 * abandoned within the timeout, a missing one fails to start, and ParseModeText turns a mode line
 * into null-flush command lists.
 */
#include <gtest/gtest.h>

#include <thread>

#include "service/ApertiumPipeline.h"

using namespace quillora::service;
using namespace std::chrono_literals;

namespace {

using Commands = std::vector<std::vector<std::string>>;

// cat passes every byte on as it comes, NULs included: the smallest null-flush pipeline.
TEST(ServicePipelineTest, GivesEveryConcurrentTextItsOwnOutput) {
    // Two chained cat processes serve 8 threads of 50 texts each, 400 in all. Every text is
    // unique, so any mix-up between callers shows as a mismatch.
    CApertiumPipeline pipeline(Commands{{"cat"}, {"cat"}});
    ASSERT_TRUE(pipeline.Start());
    std::vector<std::thread> threads;
    std::atomic<int> mismatches = 0;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&, thread] {
            for (int text = 0; text < 50; ++text) {
                const std::string sent =
                    "text " + std::to_string(thread) + "/" + std::to_string(text);
                if (pipeline.Translate(sent, 10s) != sent) {
                    ++mismatches;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ServicePipelineTest, StartsAgainAfterItsProgramsEnd) {
    // head ends after one short text, as a crashed engine would.
    CApertiumPipeline pipeline(Commands{{"head", "-c", "4"}});
    ASSERT_TRUE(pipeline.Start());
    EXPECT_EQ(pipeline.Translate("abc", 10s), "abc");
    // The pause lets head exit before the second text arrives, so the pipeline has to start again
    // for it.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(pipeline.Translate("xyz", 10s), "xyz");
}

TEST(ServicePipelineTest, GivesUpOnAHangingEngineAndRefusesWhatCannotStart) {
    CApertiumPipeline hanging(Commands{{"sleep", "30"}});
    ASSERT_TRUE(hanging.Start());
    const auto start = std::chrono::steady_clock::now();
    // Translate gives no value once 200 ms pass; the 10 s bound shows it did not wait for sleep to
    // end.
    EXPECT_FALSE(hanging.Translate("never", 200ms).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

    CApertiumPipeline missing(Commands{{"/nonexistent/program"}});
    // Start fails for a program that does not exist, and Translate afterwards gives no value.
    EXPECT_FALSE(missing.Start());
    EXPECT_FALSE(missing.Translate("x", 1s).has_value());
}

TEST(ServicePipelineTest, ReadsAModeIntoNullFlushCommands) {
    // Each stage becomes its own command with -z right after the program name. Quotes are removed
    // and their spaces kept, $2 is dropped, $1 becomes -n, and the pipe symbols separate the
    // stages.
    EXPECT_EQ(ParseModeText("lt-proc '/a b/x.bin' | apertium-tagger -g $2 'p' | lt-proc $1 g.bin"),
              (Commands{{"lt-proc", "-z", "/a b/x.bin"},
                        {"apertium-tagger", "-z", "-g", "p"},
                        {"lt-proc", "-z", "-n", "g.bin"}}));
}

}  // namespace
