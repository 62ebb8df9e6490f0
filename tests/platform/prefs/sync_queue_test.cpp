#include "platform/prefs/sync_queue.h"

#include <gtest/gtest.h>

namespace wingle {
namespace {

TEST(SyncQueue, OneSyncAtATimeAndTheLastRequestAlwaysGetsOne) {
    sync_queue q;
    EXPECT_TRUE(q.request());   // idle: start now
    EXPECT_FALSE(q.request());  // one runs: later
    EXPECT_FALSE(q.request());  // requests during one run fold into one more
    EXPECT_TRUE(q.finished());  // the folded request starts now
    EXPECT_TRUE(q.running());
    EXPECT_FALSE(q.finished());  // nothing asked meanwhile: idle
    EXPECT_FALSE(q.running());
    EXPECT_TRUE(q.request());
}

TEST(SyncQueue, AFinishWithoutARequestStaysIdle) {
    sync_queue q;
    EXPECT_FALSE(q.finished());
    EXPECT_FALSE(q.running());
    EXPECT_TRUE(q.request());
}

}  // namespace
}  // namespace wingle
