#pragma once

#include "platform/files/life_sign.h"

#include <map>

namespace tavelorn::sqlite {

/// The signs of life of a store in a file: each is `<name>.UID` beside the store, held open while its owner
/// lives, so that the folder shows who works in it. All of it fails with Error.
class StoreSigns {
public:
    /// `folder` ends with a separator.
    explicit StoreSigns(QString folder) : folder_(std::move(folder)) {}

    bool tryHold(const QString& name);
    void release(const QString& name) { held_.erase(name); }
    /// A store that can only be read leaves what a dead owner left behind.
    bool lives(const QString& name, bool mayClear);

private:
    QString pathOf(const QString& name) const { return folder_ + name + ".UID"; }

    QString folder_;
    std::map<QString, std::unique_ptr<LifeSign>> held_;
};

} // namespace tavelorn::sqlite
