#pragma once

#include <ucontext.h>

#include <cstddef>
#include <functional>

namespace tavelorn {

/// A second stack of the same thread. The body must not throw, and must have returned before the fiber goes.
class Fiber {
public:
    explicit Fiber(std::function<void()> body);
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;
    ~Fiber();

    /// From outside: runs the body until it yields or returns.
    void resume();
    /// From the body.
    void yield();

    bool isInside() const { return inside_; }
    bool isFinished() const { return finished_; }

private:
    static void enter();

    std::function<void()> body_;
    void* stack_;
    ucontext_t own_{};
    ucontext_t caller_{};
    const void* callerStack_ = nullptr;
    std::size_t callerStackSize_ = 0;
    bool inside_ = false;
    bool finished_ = false;
};

} // namespace tavelorn
