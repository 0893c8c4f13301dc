/*
 * Switches one thread between its own stack and a mapped one. resume() saves the caller's context
 * and enters the fiber's, yield() does the reverse, and the first resume() lands in enter(), which
 * runs the body and jumps back to the latest caller.
 */
#include "support/driver/fiber.h"

#include <sys/mman.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

#include <new>

namespace tavelorn {
namespace {

constexpr std::size_t stackSize = 32 << 20;
constexpr std::size_t guardSize = 64 << 10;

Fiber* resumed = nullptr;

// The address sanitizer must be told of every change of stack.
#ifdef __SANITIZE_ADDRESS__
constexpr auto leaveStack = __sanitizer_start_switch_fiber;
constexpr auto arriveOnStack = __sanitizer_finish_switch_fiber;
#else
void leaveStack(void**, const void*, std::size_t) {}
void arriveOnStack(void*, const void**, std::size_t*) {}
#endif

} // namespace

Fiber::Fiber(std::function<void()> body)
    : body_(std::move(body)), stack_(mmap(nullptr, stackSize, PROT_READ | PROT_WRITE,
                                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0)) {
    if (stack_ == MAP_FAILED)
        throw std::bad_alloc();
    // Stacks grow downwards, so an overflow hits these lowest 64 KiB and faults at once instead of
    // overwriting other memory.
    mprotect(stack_, guardSize, PROT_NONE);
    getcontext(&own_);
    own_.uc_stack = {.ss_sp = stack_, .ss_size = stackSize};
    makecontext(&own_, enter, 0);
}

Fiber::~Fiber() {
#ifdef __SANITIZE_ADDRESS__
    // Later mappings may get the same addresses and must not inherit poisoned marks.
    ASAN_UNPOISON_MEMORY_REGION(stack_, stackSize);
#endif
    munmap(stack_, stackSize);
}

void Fiber::enter() {
    // makecontext() passes int arguments only, so the object comes through this variable.
    Fiber& fiber = *resumed;
    arriveOnStack(nullptr, &fiber.callerStack_, &fiber.callerStackSize_);
    fiber.body_();
    fiber.finished_ = true;
    // The null tells the sanitizer that this stack is never entered again.
    leaveStack(nullptr, fiber.callerStack_, fiber.callerStackSize_);
    setcontext(&fiber.caller_);
}

void Fiber::resume() {
    void* state = nullptr;
    resumed = this;
    inside_ = true;
    leaveStack(&state, stack_, stackSize);
    swapcontext(&caller_, &own_);
    arriveOnStack(state, nullptr, nullptr);
    inside_ = false;
}

void Fiber::yield() {
    void* state = nullptr;
    leaveStack(&state, callerStack_, callerStackSize_);
    swapcontext(&own_, &caller_);
    arriveOnStack(state, &callerStack_, &callerStackSize_);
}

} // namespace tavelorn
