#pragma once

#include "platform/values/value.h"

#include <functional>
#include <optional>
#include <span>
#include <tuple>

namespace tavelorn {

/// C++ as formulas call it. What it leaves in an argument passed by reference goes back to the caller.
using Routine = std::function<Value(std::span<Value> arguments)>;

namespace detail {

/// An argument that was left out is false, whatever type it should have had.
inline bool isLeftOut(std::span<Value> arguments, std::size_t index) {
    return index >= arguments.size() || arguments[index] == Value();
}

template <class T>
struct Argument {
    static T from(std::span<Value> all, std::size_t index) {
        return isLeftOut(all, index) ? T() : all[index].as<T>();
    }
};

/// A flag is any value that is not empty: data passes 1 as often as .T.
template <>
struct Argument<bool> {
    static bool from(std::span<Value> all, std::size_t index) {
        return index < all.size() && !all[index].isEmpty();
    }
};

template <class T>
struct Argument<std::optional<T>> {
    static std::optional<T> from(std::span<Value> all, std::size_t index) {
        return isLeftOut(all, index) ? std::nullopt : std::optional(Argument<T>::from(all, index));
    }
};

template <class Parameter, class T>
void handBack(const T& value, std::span<Value> all, std::size_t index) {
    if constexpr (std::is_same_v<Parameter, T&>) {
        if (index < all.size())
            all[index] = Value(value);
    }
}

/// Throws Error when there are more arguments than parameters.
void checkArgumentCount(std::size_t given, std::size_t accepted);

template <class Result, class... Parameters, std::size_t... index>
Value invoke(const std::function<Result(Parameters...)>& function, std::span<Value> arguments,
             std::index_sequence<index...>) {
    checkArgumentCount(arguments.size(), sizeof...(Parameters));
    std::tuple<std::remove_cvref_t<Parameters>...> values{
        Argument<std::remove_cvref_t<Parameters>>::from(arguments, index)...};
    Value result = true;
    if constexpr (std::is_void_v<Result>)
        std::apply(function, values);
    else
        result = Value(std::apply(function, values));
    (handBack<Parameters>(std::get<index>(values), arguments, index), ...);
    return result;
}

template <class Result, class... Parameters>
Routine wrap(std::function<Result(Parameters...)> function) {
    return [function = std::move(function)](std::span<Value> arguments) {
        return invoke(function, arguments, std::index_sequence_for<Parameters...>());
    };
}

inline Routine wrap(Routine function) {
    return function;
}

} // namespace detail

/// Wraps a function whose parameters are of the types that Value::as() gives.
///
/// An argument that is left out becomes the blank of its type, or nothing for std::optional. A `T&` parameter
/// is handed back to the caller. A function without a result gives true. One that takes std::span<Value>
/// gets its arguments as they are.
template <class Function>
Routine makeRoutine(Function function) {
    return detail::wrap(std::function(std::move(function)));
}

} // namespace tavelorn
