#pragma once

#include <QString>

#include <concepts>
#include <functional>

namespace tavelorn {

/// A property that is given either as a value or as a lambda, which is asked again on every refresh.
template <class T>
class Live {
public:
    Live() = default;
    template <std::convertible_to<T> Fixed>
    requires(!std::invocable<Fixed>) Live(Fixed value) : value_(std::move(value)) {}
    template <std::invocable Function>
    Live(Function compute) : compute_(std::move(compute)) {}

    T get() const { return compute_ ? compute_() : value_; }

private:
    T value_{};
    std::function<T()> compute_;
};

/// What a validation answers. False or 0 holds the focus, true or 1 lets it go on, a greater number moves it
/// that many controls on and a negative one back.
struct Verdict {
    Verdict(bool accepted) : steps(accepted) {}
    Verdict(int steps) : steps(steps) {}

    explicit operator bool() const { return steps != 0; }

    int steps;
};

} // namespace tavelorn
