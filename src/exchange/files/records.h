#pragma once

#include "platform/values/record.h"

#include <stdexcept>

namespace tavelorn {

// Reading the lines of an exchange file stands on values and formulas alone, so that it can be fuzzed by
// itself.

/// One field of a record line: what is written, what it fills on reading, and how it is encoded.
struct LayoutField {
    QString source; ///< a formula over the source row; "&." is gone from it
    QString target; ///< the field that reading fills, "&." gone; empty when the layout names none
    QChar type;     ///< C, N, D, or a logical value
    int width = 0;
    int decimals = 0;
    QString conversion; ///< a formula over the record being filled that replaces the value read; "&." gone
};
using RecordLayout = std::vector<LayoutField>;

/// A value that does not fit its field in the line. Numbers are never cut, since the receiver would read a
/// different amount.
class FieldTooWide : public std::runtime_error {
public:
    FieldTooWide(QString field, QString value, int width)
        : std::runtime_error("field too wide"), field(std::move(field)), value(std::move(value)),
          width(width) {}
    QString field;
    QString value;
    int width;
};

/// Fills the fields of `target` that the layout names and the record has; the others are passed over. Answers
/// the position after the last field, from 0.
int decodeRecord(const QString& line, const RecordLayout& layout, Record& target);
/// The version that a header line carries after its fields, 0 when it carries none.
qint64 versionAfter(const QString& line, int position);

/// The lines of a body, each at most 8192 characters; the rest of a longer line is a line of its own.
class BodyLines {
public:
    BodyLines(const QByteArray& file, int start);
    /// An empty line at the end; atEnd() tells that from an empty line of the body.
    QString next();
    bool atEnd() const { return position_ >= file_.size(); }
    qint64 position() const { return position_; }

private:
    QByteArray file_;
    qint64 position_;
};

} // namespace tavelorn
