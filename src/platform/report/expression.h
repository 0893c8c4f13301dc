#pragma once

#include "platform/formula/formula.h"
#include "platform/report/run.h"

namespace tavelorn::report {

/// A formula of the layout, compiled once, whose failure names the layout and its own text.
class Expression {
public:
    Expression() = default;
    Expression(const QString& text, const QString& layout) : text_(text.trimmed()), layout_(layout) {
        try {
            formula_ = Formula(text_);
        } catch (const Error& error) {
            throw LayoutError(layout_, text_, error.message());
        }
    }
    /// One that the caller compiled, with its bound values.
    Expression(Formula formula, const QString& layout)
        : text_(formula.text().trimmed()), layout_(layout), formula_(std::move(formula)) {}

    bool isEmpty() const { return text_.isEmpty(); }
    const QString& text() const { return text_; }

    Value evaluate() const {
        try {
            return formula_.evaluate();
        } catch (const LayoutError&) {
            throw;
        } catch (const Error& error) {
            throw LayoutError(layout_, text_, error.message());
        }
    }
    /// A mask and a picture's file are text, and what a total adds up is a number; a value of another type is
    /// the layout's fault.
    template <class T>
    T evaluateAs() const {
        const Value value = evaluate();
        try {
            return value.as<T>();
        } catch (const Error& error) {
            throw LayoutError(layout_, text_, error.message());
        }
    }
    /// The empty condition holds.
    bool holds() const {
        if (isEmpty())
            return true;
        const Value value = evaluate();
        if (!value.is(ValueType::Logical))
            throw LayoutError(layout_, text_, "Podmínka nedává logickou hodnotu.");
        return value.logical();
    }

private:
    QString text_, layout_;
    Formula formula_;
};

} // namespace tavelorn::report
