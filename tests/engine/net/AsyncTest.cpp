/*
 * Checks how results from other threads get back to the main thread. A worker posts calls to a
 * MainThreadQueue, and run_pending, called directly or through a loop's frame_begin signal, runs
 * them on the thread that drains the queue. HttpAsync reports through the same queue, so a test
 * must keep pumping it before a callback can arrive. The HTTP tests use a local server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.hpp"
#include "engine/net/HttpAsync.hpp"
#include "engine/net/MainThreadQueue.hpp"
#include "engine/net/WorkerThread.hpp"
#include "engine/scene/Signal.hpp"

namespace {

TEST(MainThreadQueue, RunsPostedCallsInOrderAndLaterPostsNextTime) {
    MainThreadQueue q;
    std::vector<int> ran;
    WorkerThread w;
    ASSERT_TRUE(w.start([&] {
        // i is captured by value because the loop has moved on by the time the call runs. `ran`
        // needs no lock, since the worker only posts and the calls themselves run on this thread.
        for (int i = 0; i < 3; ++i) q.post([&ran, i] { ran.push_back(i); });
    }));
    // Joining first ensures the worker's three posts are queued ahead of 99.
    w.join();
    q.post([&] {
        ran.push_back(99);
        q.post([&] { ran.push_back(100); });  // waits for the next frame
    });
    // Three calls from the worker plus the one adding 99. The call posted during the run is left
    // waiting, so a call that keeps posting itself cannot hold up a frame for ever.
    EXPECT_EQ(q.run_pending(), 4);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
    EXPECT_EQ(q.pending(), 1u);
    EXPECT_EQ(q.run_pending(), 1);
    EXPECT_EQ(ran.back(), 100);
}

TEST(MainThreadQueue, RunsAtTheStartOfEachFrameOnceAttached) {
    struct Loop {
        Signal<> frame_begin;
    } loop;
    MainThreadQueue q;
    q.attach(loop);
    int ran = 0;
    q.post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    loop.frame_begin.emit();
    EXPECT_EQ(ran, 1);
}

TEST(WorkerThread, RunsOneJobAtATimeUntilJoined) {
    WorkerThread w;
    std::atomic<bool> go{false};
    ASSERT_TRUE(w.start([&] {
        while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    EXPECT_TRUE(w.running());
    // The first job is still spinning on `go`, so a second start is refused rather than queued.
    EXPECT_FALSE(w.start([] {}));
    go = true;
    w.join();
    EXPECT_FALSE(w.busy());
    EXPECT_TRUE(w.start([] {}));
}

// Frames of the main loop until `done` or about five seconds.
template <typename F>
void pump_until(MainThreadQueue& q, F done) {
    // Gives up without reporting anything, so callers must check their condition afterwards.
    for (int i = 0; i < 1000 && !done(); ++i) {
        q.run_pending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(HttpAsync, ReportsOnTheMainThreadThroughTheQueue) {
    LocalHttpServer server({200, "hello"});
    MainThreadQueue q;
    HttpAsync http(q);
    HttpRequest req;
    req.url = server.url("/v");
    bool called = false;
    std::thread::id caller;
    HttpResult got;
    ASSERT_TRUE(http.start(req, [&](const HttpResult& r) {
        called = true;
        caller = std::this_thread::get_id();
        got = r;
    }));
    // The queue has not been pumped since the first start, so that request's report is still
    // undelivered, however fast the server answers.
    EXPECT_FALSE(http.start(req, [](const HttpResult&) {}));  // one at a time
    pump_until(q, [&] { return called; });
    ASSERT_TRUE(called);
    EXPECT_EQ(caller, std::this_thread::get_id());
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.body, "hello");
    EXPECT_FALSE(http.busy());
    EXPECT_TRUE(http.start(req, [](const HttpResult&) {}));  // free again
}

TEST(HttpAsync, DestroyingItCancelsTheExchangeAndDropsTheReport) {
    LocalHttpServer server({200, "", true});
    MainThreadQueue q;
    bool called = false;
    {
        // Lives in an inner block so that it is destroyed while the queue still exists.
        HttpAsync http(q);
        HttpRequest req;
        req.url = server.url("/never");
        req.timeout_seconds = 30;  // far longer than the test may take
        ASSERT_TRUE(http.start(req, [&](const HttpResult&) { called = true; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // mid-exchange
    }  // must return promptly: the exchange is cancelled
    // Had a report been left in the queue, it would run here and set `called`.
    q.run_pending();
    EXPECT_FALSE(called);
}

TEST(HttpAsync, CancelReportsCancelled) {
    LocalHttpServer server({200, "", true});
    MainThreadQueue q;
    HttpAsync http(q);
    HttpRequest req;
    req.url = server.url("/never");
    req.timeout_seconds = 30;
    HttpResult got;
    bool called = false;
    ASSERT_TRUE(http.start(req, [&](const HttpResult& r) {
        called = true;
        got = r;
    }));
    // Unlike destroying the object, cancelling still delivers a report: it arrives through the
    // queue with the failure set to CANCELLED.
    http.cancel();
    pump_until(q, [&] { return called; });
    ASSERT_TRUE(called);
    EXPECT_EQ(got.failure, HttpResult::CANCELLED);
}

}  // namespace
