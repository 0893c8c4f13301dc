#pragma once

#include "platform/forms/layout.h"
#include "platform/values/record.h"

namespace tavelorn {

class qvt02;

/// A page of the statement window: the controls of one plant type, how a saved statement fills them, and its
/// save. The window keeps the header, the plant and the loaded statement.
class StatementPage {
public:
    explicit StatementPage(qvt02& window) : window_(window) {}
    virtual ~StatementPage() = default;
    StatementPage(const StatementPage&) = delete;
    StatementPage& operator=(const StatementPage&) = delete;

    /// The plant type, which is the page's number.
    virtual int type() const = 0;
    /// The page's name in the frame, such as "tah".
    virtual QString name() const = 0;
    virtual Layout layout() = 0;
    /// Fills the page from a saved statement row.
    virtual void load(const Record& row) = 0;
    /// What the last-statement box names as the material of a row.
    QString material(const Record& row) const;
    /// Saves what the page holds: a new statement with its order, or the loaded one corrected. False when it
    /// refused, with the page kept.
    virtual bool save() = 0;
    /// Whether "<" and ">" show on the page.
    virtual bool browses() const { return true; }
    /// The ID of the statement that "Zrušit" cancels: the loaded one, or on a grid page that of its row.
    virtual int cancelled() const;
    /// Whether "Zrušit" cancels the page's current line, and the window stays open, in place of the whole
    /// loaded statement.
    virtual bool cancelsLines() const { return false; }
    /// Cancels the current line, once the user has confirmed it.
    virtual void cancelLine() {}

protected:
    qvt02& window() const { return window_; }
    /// The field of a statement row that names its material: the output's code, unless the page's statements
    /// are about their input.
    virtual QString materialField() const { return "OKOD"; }
    /// The stock location that the page's batches come from and its output goes to: the plant's.
    virtual QString location() const;

private:
    qvt02& window_;
};

} // namespace tavelorn
