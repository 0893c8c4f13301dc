#pragma once

#include <QString>
#include <QStringList>

namespace tavelorn {

/// The codes of a bar-code reader out of what its line brings: a code ends with a carriage return or a line
/// feed, in however many pieces it came, and one piece may end several codes. Characters that no reader puts
/// in a code (control bytes, and what a disturbed line turns into) are dropped, so noise gives no code.
class CodeFrames {
public:
    /// The codes that this piece has finished, in the order they came.
    QStringList add(const QString& piece);
    /// Forgets a code begun but not finished, as when the line is opened anew.
    void clear() { pending_.clear(), overrun_ = false; }

private:
    QString pending_;
    bool overrun_ = false; ///< the code begun is too long to be one; it is dropped at its end
};

} // namespace tavelorn
