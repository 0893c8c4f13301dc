#pragma once

#include "platform/forms/controls/choices.h"
#include "platform/forms/controls/text_box.h"

namespace tavelorn {

namespace detail {
/// The class asked for, or else the one that suits the type.
template <class Kind, class T>
using KindFor = std::conditional_t<!std::is_void_v<Kind>, Kind,
                                   std::conditional_t<std::is_same_v<T, bool>, CheckBox, TextBox>>;
} // namespace detail

/// A control for a field of the window's record, named after it: a check box for a logical field and a text
/// box for any other. Another class is named first: field<Spinner>(sypohb::priorita).
template <class Kind = void, class T>
auto& field(Field<T> handle) {
    auto& control = make<detail::KindFor<Kind, T>>();
    control.setName(handle.name());
    control.setValue(T());
    return control;
}

/// For a field of another record, or of a cursor's current row.
template <class Kind = void, class Source, class T>
requires std::same_as<Source, Record> || std::same_as<Source, Cursor>
auto& field(Source& source, Field<T> handle) {
    auto& control = field<Kind>(handle);
    control.bind(Binding::field(source, handle.name()));
    return control;
}

/// For a member of the window.
template <class Kind = void, class T>
auto& field(const QString& name, T& member) {
    auto& control = make<detail::KindFor<Kind, T>>();
    control.setName(name);
    control.bind(Binding::member(member));
    if constexpr (std::is_same_v<T, int> && std::derived_from<detail::KindFor<Kind, T>, TextBox>)
        control.length(9).decimals(0);
    return control;
}

/// For a field of the window's record that is known only by name, or for a value of the control's own.
template <class Kind = TextBox>
Kind& field(const QString& name) {
    Kind& control = make<Kind>();
    control.setName(name);
    return control;
}

/// A read-only box with what the lambda gives.
TextBox& computed(const QString& name, std::function<Value()> compute);

} // namespace tavelorn
