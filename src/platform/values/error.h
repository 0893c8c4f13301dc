#pragma once

#include <QString>

#include <stdexcept>

namespace tavelorn {

/// A failure: of storage, a rule, a formula. The message is Czech, because the user may be shown it.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace tavelorn
