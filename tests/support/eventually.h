// Waiting in tests for what arrives later: a window activated or focused, a menu entry or key enabled, a
// repaint, a timer's tick, a reply from a socket, the simulator or a child process. Such a state comes
// through the event loop, and on a busy machine (a sanitizer build, a parallel compile beside the tests)
// it comes late: a test waits for the state itself, up to a deadline of seconds, and never for a fixed time.
// A wait ends as soon as the state holds, so the long deadline costs nothing while the test passes.
//
// The checks say on failure what they waited for and how long:
//   ASSERT_EVENTUALLY(editor() != nullptr);
//   EXPECT_EVENTUALLY_EQ(label->text(), QStringLiteral("Prog-Nr: 5"));
//   EXPECT_TRUE(fxtest::eventually([&] { return sent() == 3; }, "three commands sent"));
// What must not happen is shown by a condition that holds throughout a span long enough to make the point
// on a slow machine too (fxtest::holdsThroughout), best after a state that shows the cause had its chance.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <string>

namespace fxtest {

// The deadline for anything that arrives later: a sanitizer build on a busy two-core machine included.
inline constexpr int kDeadlineMs = 20000;

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kDeadlineMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for the given time. Only for what must not happen, or to let time pass on purpose
// (a timer's period that a test means to see expire); never before a check of something that comes later.
inline void pump(int ms) {
    waitUntil([] { return false; }, ms);
}

// Waits until the condition holds; the failure names what was waited for and how long.
inline ::testing::AssertionResult eventually(const std::function<bool()>& condition, const std::string& what,
                                             int timeoutMs = kDeadlineMs) {
    QElapsedTimer timer;
    timer.start();
    if (waitUntil(condition, timeoutMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << timer.elapsed() << " ms for: " << what;
}

// The condition holds at every look during ms of running the event loop; the failure says when it broke.
inline ::testing::AssertionResult holdsThroughout(const std::function<bool()>& condition, const std::string& what,
                                                  int ms) {
    QElapsedTimer timer;
    timer.start();
    bool broken = false;
    waitUntil([&] { return broken = !condition(); }, ms);
    if (!broken) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << timer.elapsed() << " ms no longer: " << what;
}

// Runs the event loop until an event posted now, at the lowest priority, has been delivered: every event
// posted before it (a queued call, a deferred rebuild, a widget's repaint, which Qt posts at that priority
// too) has been handled by then.
inline ::testing::AssertionResult postedEventsDone() {
    struct Mark : QObject {
        bool arrived = false;
        bool event(QEvent* e) override {
            if (e->type() != QEvent::User) return QObject::event(e);
            arrived = true;
            return true;
        }
    } mark;
    QCoreApplication::postEvent(&mark, new QEvent(QEvent::User), Qt::LowEventPriority);
    return eventually([&] { return mark.arrived; }, "the events posted before are handled");
}

}  // namespace fxtest

// Waits for the condition, then checks it; the failure message names the condition.
#define ASSERT_EVENTUALLY(condition) \
    ASSERT_TRUE(::fxtest::eventually([&] { return static_cast<bool>(condition); }, #condition))
#define EXPECT_EVENTUALLY(condition) \
    EXPECT_TRUE(::fxtest::eventually([&] { return static_cast<bool>(condition); }, #condition))

// Waits until both sides are equal, then compares them as ASSERT_EQ / EXPECT_EQ do, values printed.
#define ASSERT_EVENTUALLY_EQ(a, b)                                              \
    do {                                                                        \
        ::fxtest::waitUntil([&] { return (a) == (b); });                        \
        ASSERT_EQ(a, b) << "(waited up to " << ::fxtest::kDeadlineMs << " ms)"; \
    } while (false)
#define EXPECT_EVENTUALLY_EQ(a, b)                                              \
    do {                                                                        \
        ::fxtest::waitUntil([&] { return (a) == (b); });                        \
        EXPECT_EQ(a, b) << "(waited up to " << ::fxtest::kDeadlineMs << " ms)"; \
    } while (false)
