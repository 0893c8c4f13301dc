#pragma once

#include "platform/forms/controls/control.h"

namespace tavelorn {

/// Gives a kind of control the setters that layouts chain, each returning that kind:
///     class TextBox : public Fluent<TextBox>
/// A class that adds no setters of its own just derives from its kind.
///
/// A handler is a lambda that takes nothing or the control. One that returns nothing agrees.
template <class Self, class Base = Control>
class Fluent : public Base {
public:
    using Base::Base;
    using Control::caption;
    using Control::stretch;
    using Control::toolTip;
    using Control::width;

    Self& named(const QString& name) { return this->setName(name), self(); }
    Self& boundTo(Binding binding) { return this->bind(std::move(binding)), self(); }
    /// The value of an unbound control, and with it the type.
    Self& initially(const Value& value) { return this->setValue(value), self(); }
    Self& caption(Live<QString> text) { return this->setCaption(std::move(text)), self(); }
    Self& toolTip(Live<QString> text) { return this->setToolTip(std::move(text)), self(); }
    Self& visible(Live<bool> condition) { return this->setVisible(std::move(condition)), self(); }
    Self& enabled(Live<bool> condition) { return this->setEnabled(std::move(condition)), self(); }
    Self& readOnly(Live<bool> condition = true) { return this->setReadOnly(std::move(condition)), self(); }
    Self& color(Live<std::optional<Color>> text) { return this->setTextColor(std::move(text)), self(); }
    Self& bold() { return this->setBold(true), self(); }
    Self& width(int characters) { return this->setWidth(characters), self(); }
    Self& stretch(int share) { return this->setStretch(share), self(); }

    /// The entry test.
    template <class Handler>
    Self& when(Handler handler) {
        return this->handlers.when = adapted(std::move(handler)), self();
    }
    template <class Handler>
    Self& entered(Handler handler) {
        return this->handlers.entered = adapted(std::move(handler)), self();
    }
    /// After every change that the user makes.
    template <class Handler>
    Self& changed(Handler handler) {
        return this->handlers.changed = adapted(std::move(handler)), self();
    }
    /// The validation; it answers a Verdict.
    template <class Handler>
    Self& valid(Handler handler) {
        return this->handlers.valid = adapted(std::move(handler)), self();
    }
    /// A validation that lets an unchanged value pass unasked.
    template <class Handler>
    Self& validIfModified(Handler handler) {
        return valid([this, ask = adapted(std::move(handler))]() mutable {
            return this->isModified() ? Verdict(ask()) : Verdict(true);
        });
    }
    template <class Handler>
    Self& left(Handler handler) {
        return this->handlers.left = adapted(std::move(handler)), self();
    }
    /// Sees every key pressed in the control; true uses it up.
    Self& keys(std::function<bool(QKeyCombination)> handler) {
        return this->handlers.key = std::move(handler), self();
    }

protected:
    Self& self() { return static_cast<Self&>(*this); }

    /// The handler as a function without parameters that has an answer.
    template <class Handler>
    auto adapted(Handler handler) {
        if constexpr (!std::invocable<Handler>)
            return adapted([this, handler] { return handler(self()); });
        else if constexpr (std::is_void_v<std::invoke_result_t<Handler>>)
            return [handler] { return handler(), true; };
        else
            return handler;
    }
};

} // namespace tavelorn
