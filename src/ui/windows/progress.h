#pragma once

#include "platform/values/decimal.h"

#include <QString>

#include <memory>

namespace tavelorn {

class ProgressWindow;
class Registry;

/// Shows the progress of long work for a scope:
///
///     sybott progress("Kontroluji doklady", headers.rowCount());
///     for (const Record& header : headers.all())
///         progress.advance();
///
/// It never waits, so it may be used inside a transaction, and with no display it only counts. One made while
/// another lives borrows its window, and gives it back as it was.
class sybott {
public:
    explicit sybott(const QString& text = {}, Decimal steps = 1);
    sybott(const sybott&) = delete;
    sybott& operator=(const sybott&) = delete;
    ~sybott();

    /// Begins another stage, counted from 0.
    void start(const QString& text, Decimal steps = 1);
    /// Says what is being done now, and keeps the count.
    void setText(const QString& text);
    /// Cheap enough to be called for every row.
    void advance(Decimal steps = 1);
    void setDone(Decimal steps);

    const QString& text() const { return text_; }
    Decimal done() const { return done_; }
    Decimal steps() const { return steps_; }

    /// The one made last of those that live, or null.
    static sybott* current();

private:
    void display(bool atOnce);

    QString text_;
    Decimal steps_;
    Decimal done_;
    std::shared_ptr<ProgressWindow> window_;
};

/// Formulas have no scopes, so for them "sybott" is the window itself, with `akce` and `prubeh`.
void registerProgressWindow(Registry& names);

} // namespace tavelorn
