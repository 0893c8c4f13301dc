#include "platform/files/code_frames.h"

namespace tavelorn {
namespace {

/// Readers send the printable characters of ASCII; the longest code of a stock card is far below this, so a
/// longer run without an end is a line gone wrong.
constexpr qsizetype longestCode = 64;

bool inCode(QChar c) {
    return c.unicode() > 0x20 && c.unicode() < 0x7f;
}

} // namespace

QStringList CodeFrames::add(const QString& piece) {
    QStringList codes;
    for (const QChar c : piece) {
        if (c == u'\r' || c == u'\n') {
            if (!pending_.isEmpty() && !overrun_)
                codes << pending_;
            pending_.clear();
            overrun_ = false;
        } else if (inCode(c)) {
            pending_ += c;
            overrun_ = overrun_ || pending_.size() > longestCode;
        }
    }
    return codes;
}

} // namespace tavelorn
