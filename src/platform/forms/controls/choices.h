#pragma once

#include "platform/forms/controls/fluent.h"

namespace tavelorn {

/// A control that is validated as soon as the user chooses, and goes back when the choice is refused.
class Choice : public Control {
public:
    /// False when it is read-only or the choice was refused.
    bool choose(const Value& value);

protected:
    /// Leaving has nothing more to check.
    bool validatesOnLeaving() const override { return false; }
};

/// Its value is logical, or a number that is 0 or 1.
class CheckBox : public Fluent<CheckBox, Choice> {
public:
    CheckBox() { setValue(false); }

    bool isChecked() const { return !value().isEmpty(); }
    void click() override;
    void access() override;

protected:
    ControlView* createView() override;
};

struct Option {
    Option(const char* caption) : caption(QString::fromUtf8(caption)) {}
    Option(QString caption) : caption(std::move(caption)) {}
    Option(QString caption, Value value, Live<bool> enabled = true)
        : caption(std::move(caption)), value(std::move(value)), enabled(std::move(enabled)) {}

    /// Shown over the option alone.
    Option& withToolTip(QString text) { return toolTip = std::move(text), *this; }

    QString caption;
    std::optional<Value> value; ///< its number from 1 when not given
    Live<bool> enabled = true;
    QString toolTip;
};

/// One of a few options, all in view. The arrow keys go from one to the next.
class OptionGroup : public Fluent<OptionGroup, Choice> {
public:
    OptionGroup() { setValue(1); }

    OptionGroup& options(std::vector<Option> options);
    /// Side by side, not one below another.
    OptionGroup& horizontal();

    const std::vector<Option>& options() const { return options_; }
    bool isHorizontal() const { return horizontal_; }
    /// From 0; -1 when the value is none of the options.
    int chosenIndex() const;
    bool chooseIndex(int index);
    std::vector<QString> accessCaptions() const override;

protected:
    ControlView* createView() override;
    bool onKey(QKeyCombination key) override;
    std::function<void()> accessedBy(QChar letter) override;

private:
    Value valueOf(int index) const;

    std::vector<Option> options_;
    bool horizontal_ = false;
};

} // namespace tavelorn
