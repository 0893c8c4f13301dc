#pragma once

#include "ui/windows/progress.h"

#include <chrono>
#include <optional>

namespace tavelorn {

/// The progress window of work that is most often short, as the answer to a save is: it shows only once the
/// work has run for a while. Made for every answer, it would cost more than writing or applying the answer's
/// few rows.
class LateProgress {
public:
    explicit LateProgress(QString title) : title_(std::move(title)) {}

    /// Begins another stage, counted from 0.
    void start(const QString& text, Decimal steps = 1) {
        text_ = text;
        steps_ = steps;
        if (window_)
            window_->start(text, steps);
    }
    void setText(const QString& text) {
        text_ = text;
        if (shown())
            window_->setText(text);
    }
    void setDone(Decimal steps) {
        if (shown())
            window_->setDone(steps);
    }

private:
    static constexpr std::chrono::milliseconds showAfter{250};

    bool shown() {
        if (!window_ && std::chrono::steady_clock::now() - started_ >= showAfter) {
            window_.emplace(title_);
            window_->start(text_, steps_);
        }
        return window_.has_value();
    }

    QString title_;
    QString text_;
    Decimal steps_ = 1;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::optional<sybott> window_;
};

} // namespace tavelorn
