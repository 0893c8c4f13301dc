#pragma once

#include "platform/forms/timer.h"

#include <QLabel>

namespace tavelorn {

/// The transient notice, in the top right corner of its parent.
class NoticeLabel : public QLabel {
public:
    explicit NoticeLabel(QWidget* parent);

    void display(const QString& text, std::chrono::milliseconds timeout);
    /// Until the notice has gone. Takes the key or click that ends it, and gives the key's character.
    QString wait();
    void dismiss();

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void place();

    Timer timeout_{{}, [this] { dismiss(); }};
    bool awaited_ = false;
    QString typed_;
};

} // namespace tavelorn
