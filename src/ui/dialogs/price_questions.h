#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// A question with one box, whose value is the result when it is confirmed.
class ValueQuestion : public Window {
protected:
    /// `unanswered` is the result of a window that is only closed.
    ValueQuestion(const QString& caption, const Value& unanswered);
    Layout around(const QString& prompt, Control& box);
};

/// Asks for a discount to be applied to many prices.
class vratslevu : public ValueQuestion {
public:
    /// Nothing when the user cancels.
    static std::optional<Decimal> ask();

    vratslevu();

private:
    Layout layout() override;
};

/// Asks for the date at which to re-price.
class vratdatum : public ValueQuestion {
public:
    /// The empty date when the user cancels.
    static Date ask(Date proposed);

    explicit vratdatum(Date proposed);

private:
    Layout layout() override;

    Date proposed_;
};

} // namespace tavelorn
